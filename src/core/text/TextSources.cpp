#include "TextSources.h"

#include "session/Session.h"
#include "text/FrequencyData.h"
#include "text/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/WordAnalysis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString ReplacementText()
{
    QFile f(QStringLiteral(":/samples/replacement.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool WriteReplacementText(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(ReplacementText().toUtf8());
    return f.commit();
}

bool OpenTextSource(Session& s, const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    try {
        if (suffix == QLatin1String("txt"))
            return LoadPlainText(s, fileName);
    } catch (const std::exception&) {
        return false;
    }
    s.warn({163});
    return false;
}

bool LoadPlainText(Session& s, const QString& requested)
{
    QString fileName = requested;
    const QFileInfo info(fileName);
    if (s.StartupFinished && info.exists() && info.size() > 1000000 && !s.askYesNo({82, 83, 84}))
        return true;
    if (!info.exists() || !info.isFile()) {
        fileName = s.folders.PersonalDocuments + QStringLiteral("/EmergencyText.txt");
        WriteReplacementText(fileName);
        s.warn({160, 161});
    }
    QFile f(fileName);
    QStringList lines;
    if (f.open(QIODevice::ReadOnly))
        lines = SplitTextLines(DecodeText(f.readAll()));
    else
        lines = SplitTextLines(ReplacementText());
    if (lines.size() < 2) {
        s.warn({64, 65});
        s.gen.TooFewLines = true;
        return true;
    }
    TakeLoadedText(s, lines, fileName, true);
    return true;
}

void TakeLoadedText(Session& s, const QStringList& lines, const QString& fileName, bool setCaption)
{
    s.text.TextLines = lines;
    DetectDataMode(s);
    if (s.gen.DataMode)
        for (QString& line : s.text.TextLines)
            line.replace(QLatin1String(": "), QLatin1String(":"));
    s.text.SourceLines = s.text.TextLines;
    s.text.LineCount = static_cast<int>(s.text.TextLines.size());
    AnalyseWords(s);
    FillFrequencyGrid(s);

    const int amount = std::clamp(s.form.maximum(Ctl::AmountBar), 1, 250);
    s.form.setValue(Ctl::AmountBar, amount);
    s.form.setText(Ctl::AmountLbl, s.itext(3) + QString::asprintf(": %d", s.form.value(Ctl::AmountBar)));
    s.form.setText(Ctl::Label3, s.itext(102) + QString::asprintf(": %d", s.text.LineCount));
    if (setCaption)
        s.form.setText(Ctl::MainCaption, s.ProgramTitle + QStringLiteral(" - ") + QFileInfo(fileName).fileName());
    if (s.text.LineCount > 1)
        s.gen.TooFewLines = false;
}
