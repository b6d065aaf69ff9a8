/*
 * Finds the ".lan" files of the languages folder, reads the one named in the preferences into the
 * session's texts, and refreshes the lists and captions already on the form. FillLanguageList may
 * replace the preferred language, so LoadLanguage, which builds its path from that preference,
 * runs after it. Both fall back to English when there is nothing usable to read. RecomposeLabels
 * compares the old texts with those in the session, so the new language must be loaded before it
 * is called.
 */
#include "LanguageFiles.h"

#include "support/IniFile.h"
#include "language/LanguageTexts.h"
#include "session/RunTimeLists.h"
#include "session/Session.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace {
const char* const kSections[] = {"interface", "interactions", "tooltips", "information"};

// The captions composed as language text + value, with the table and key of their text.
struct ComposedLabel {
    Ctl control;
    TextTable table;
    int key;
};
// A control whose caption has two possible texts has two rows, such as DynaBtn with stop and play.
// RecomposeLabels tries them in this order and uses the first that the shown caption starts with.
const ComposedLabel kComposedLabels[] = {
    {Ctl::ColorsLbl, TextTable::Interface, Ui::AmountOfColours},      {Ctl::RandomLbl, TextTable::Interface, Ui::Variety},
    {Ctl::ColorDistanceLbl, TextTable::Interface, Ui::ColourVariation}, {Ctl::Label3, TextTable::Interface, Ui::Lines},
    {Ctl::Label5, TextTable::Interface, Ui::UniqueWords},        {Ctl::Label14, TextTable::Interactions, Msg::AmountOfColours},
    {Ctl::Label35, TextTable::Interactions, Msg::AmountOfColours},     {Ctl::DataPanel, TextTable::Interactions, Msg::PlacedWords},
    {Ctl::BendLbl1, TextTable::Interface, Ui::Curvature},       {Ctl::BendLbl2, TextTable::Interface, Ui::Angle},
    {Ctl::BendLbl3, TextTable::Interface, Ui::Kerning},       {Ctl::Label46, TextTable::Interactions, Msg::AdditionFreq},
    {Ctl::Label42, TextTable::Interactions, Msg::AdditionSpeed},    {Ctl::CBExclude, TextTable::Interactions, Msg::NoExclusionList},
    {Ctl::CBExclude, TextTable::Interface, Ui::ExclusionList},      {Ctl::DynaBtn, TextTable::Interface, Ui::StopAnimation},
    {Ctl::DynaBtn, TextTable::Interface, Ui::PlayAnimation},       {Ctl::ProResetBtn, TextTable::Interface, Ui::Reset},
    {Ctl::Label41, TextTable::Interactions, Msg::PlacedWords_145},    {Ctl::Label48, TextTable::Interactions, Msg::MissedPlacement},
};

bool HasLanguageSection(const IniFile& ini)
{
    // One known section is enough; a partly filled language file is accepted.
    for (const char* name : kSections)
        if (ini.hasSection(QString::fromLatin1(name)))
            return true;
    return false;
}
} // namespace

QStringList LanguageNames(const QString& folder)
{
    // The files of the folder (as QDir lists them) whose names end in ".lan" in any case, by
    // name: what the name filter "*.lan" gives, without a pattern compiled at every call.
    const QLatin1String extension(".lan");
    QStringList names;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
        it.next();
        const QString name = it.fileName();
        if (name.endsWith(extension, Qt::CaseInsensitive))
            names << name;
    }
    // The directory iterator promises no order, hence the sort. It compares character codes with
    // the extension still attached, so "Zulu" comes before "english".
    std::sort(names.begin(), names.end());
    for (QString& name : names)
        name.chop(extension.size());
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
        // Set together with the list, so that the LoadLanguage that follows looks for the file
        // just written.
        s.prefs.Language = QStringLiteral("English");
        names = QStringList{QStringLiteral("English")};
    }
    s.form.setItems(Ctl::LangCombo, names);
    // Positions count from 0: three languages give a maximum of 2.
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
    // The preference and the combo box follow the fallback, so both name the language really in
    // use.
    s.prefs.Language = QStringLiteral("English");
    s.form.setValue(Ctl::LangCombo, int(s.form.items(Ctl::LangCombo).indexOf(s.prefs.Language)));
}

void FillLanguageLists(Session& s)
{
    // Read before the lists are refilled. Positions are kept, not item texts, because the texts
    // change with the language; this relies on the items keeping their order.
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

void RecomposeLabels(Session& s, const LanguageTexts& before)
{
    // Holds only controls already rewritten. Without it, a new caption that happens to start with
    // the old text of a second row would be translated twice.
    QList<Ctl> done;
    for (const ComposedLabel& l : kComposedLabels) {
        if (done.contains(l.control))
            continue;
        const QString old = before.text(l.table, l.key);
        const QString shown = s.form.text(l.control);
        // Every string starts with an empty one, so an empty old text would put the new text in
        // front of any caption.
        if (old.isEmpty() || !shown.startsWith(old))
            continue;
        // "Lines: 12" or the bare caption; a longer word that only starts alike stays.
        const QStringView rest = QStringView(shown).mid(old.size());
        if (!rest.isEmpty() && rest.front().isLetterOrNumber())
            continue;
        // With old "Lines" and shown "Lines: 12", rest is ": 12"; a new text "Zeilen" gives
        // "Zeilen: 12".
        s.form.setText(l.control, s.lang.text(l.table, l.key) + rest.toString());
        done.append(l.control);
    }
}
