/*
 * Carries out the session's services: start-up, log lines, messages, progress, stored settings and
 * the program title. Texts are composed from the language tables and then go to the form or to the
 * host.
 */
#include "Session.h"


#include <QDateTime>
#include <cmath>

Session::Session(Host& h, Folders f) : host(h), folders(std::move(f))
{
    clock_.start();
    // The texts must be loaded before setStatusReady, which reads the "ready" text from them.
    lang.loadBuiltInEnglish();
    setStatusReady();
    seedFromClock();
}

void Session::LogActivity(const QString& message)
{
    const QString line = log.add(message, QTime::currentTime(), form.checked(Ctl::SWDataType));
    host.logLine(line);
}

void Session::warn(std::initializer_list<int> interactionKeys)
{
    host.showMessage(MessageKind::Warning, lang.message(interactionKeys));
}

bool Session::askYesNo(std::initializer_list<int> interactionKeys)
{
    return host.askYesNo(lang.message(interactionKeys));
}

void Session::setProgressStatus(int percent)
{
    setStatus(mtext(Msg::Progress) + QString::asprintf(": %d ", percent) + QStringLiteral("%"));
}

void Session::showProgress(const QString& caption, const QString& label, int maximum, int value)
{
    // Starting from a fresh state resets the fields not set here. It is kept in progress as well
    // as shown, for later readers.
    ProgressState p;
    p.visible = true;
    p.caption = caption;
    p.label = label;
    p.maximum = maximum;
    p.value = value;
    progress = p;
    host.showProgress(p);
}

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void Session::storeSetting(const QString& section, const QString& key, const QString& value)
{
    // The value changes in memory first; the file is written only when a file name is set.
    settings.setValue(section, key, value);
    if (!SettingsFileName.isEmpty())
        settings.saveIfChanged(SettingsFileName);
}

void Session::removeSetting(const QString& section, const QString& key)
{
    settings.removeKey(section, key);
    if (!SettingsFileName.isEmpty())
        settings.saveIfChanged(SettingsFileName);
}

void Session::setProgramTitle(bool educational)
{
    const QString old = ProgramTitle;
    ProgramTitle = educational ? QStringLiteral("Verbolith Educational") : QStringLiteral("Verbolith");
    // Only the title part is exchanged: "Verbolith - a.txt" becomes "Verbolith Educational -
    // a.txt". A caption that does not begin with the old title is left alone.
    const QString caption = form.text(Ctl::MainCaption);
    if (caption == old || caption.startsWith(old + QStringLiteral(" - ")))
        form.setText(Ctl::MainCaption, ProgramTitle + caption.mid(old.size()));
}
