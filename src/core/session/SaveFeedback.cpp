/*
 * Tells the user how a save ended: the file's absolute path goes to the status bar and the log,
 * the nothing-to-save text to a warning box.
 */
#include "SaveFeedback.h"

#include "session/Session.h"

#include <QDir>
#include <QFileInfo>

void ReportSaved(Session& s, const QString& file)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    s.setStatus(s.mtext(Msg::Saved) + QLatin1Char(' ') + shown);
    // The log keeps a fixed English word, whereas the status bar uses the language text.
    s.LogActivity(QStringLiteral("Saved ") + shown);
}

QString NothingToSaveText(const Session& s) { return s.lang.message({Msg::ThereIsNothingToSave}); }

void WarnNothingToSave(Session& s) { s.host.showMessage(MessageKind::Warning, NothingToSaveText(s)); }
