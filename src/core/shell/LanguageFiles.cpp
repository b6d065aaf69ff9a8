#include "LanguageFiles.h"

#include "files/IniFile.h"
#include "language/RunTimeLists.h"
#include "session/Session.h"

#include <QDir>

namespace {
const char* const kSections[] = {"interface", "interactions", "tooltips", "information"};

bool HasLanguageSection(const IniFile& ini)
{
    for (const char* name : kSections)
        if (ini.hasSection(QString::fromLatin1(name)))
            return true;
    return false;
}
} // namespace

QStringList LanguageNames(const QString& folder)
{
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.lan")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        names << f.completeBaseName();
    return names;
}

void FillLanguageList(Session& s)
{
    const QString folder = s.folders.Languages();
    QStringList names = LanguageNames(folder);
    if (names.isEmpty()) {
        s.LogActivity(QStringLiteral("Language file does not exist. Backup translation has been copied"));
        QDir().mkpath(folder);
        SaveWholeFile(folder + QStringLiteral("/English.lan"), LanguageTexts::builtInEnglishFile());
        s.prefs.Language = QStringLiteral("English");
        names = QStringList{QStringLiteral("English")};
    }
    s.form.setItems(Ctl::LangCombo, names);
    s.form.setMaximum(Ctl::LangCombo, int(names.size()) - 1);
    s.form.setValue(Ctl::LangCombo, int(names.indexOf(s.prefs.Language)));
}

void LoadLanguage(Session& s)
{
    const QString fileName = s.folders.Languages() + QLatin1Char('/') + s.prefs.Language + QStringLiteral(".lan");
    IniFile ini;
    if (ini.load(fileName) && HasLanguageSection(ini)) {
        s.lang.loadFrom(ini);
        return;
    }
    s.LogActivity(QStringLiteral("The language file \"%1\" could not be read; English is used").arg(fileName));
    s.lang.loadBuiltInEnglish();
    s.prefs.Language = QStringLiteral("English");
    s.form.setValue(Ctl::LangCombo, int(s.form.items(Ctl::LangCombo).indexOf(s.prefs.Language)));
}

void FillLanguageLists(Session& s)
{
    const int sizeMethod = s.form.value(Ctl::SizeEngineCombo);
    const int quality = s.form.value(Ctl::QualityCombo);
    const int optimisation = s.form.value(Ctl::OptimCombo);
    const int effect = s.form.value(Ctl::DynamicCombo);
    const int morphPath = s.form.value(Ctl::MorphPathCombo);
    const int maskPath = s.form.value(Ctl::MaskPathCombo);
    FillRunTimeLists(s);
    FillEffectLists(s);
    s.form.setValue(Ctl::SizeEngineCombo, sizeMethod);
    s.form.setValue(Ctl::QualityCombo, quality);
    s.form.setValue(Ctl::OptimCombo, optimisation);
    s.form.setValue(Ctl::DynamicCombo, effect);
    s.form.setValue(Ctl::MorphPathCombo, morphPath);
    s.form.setValue(Ctl::MaskPathCombo, maskPath);
}
