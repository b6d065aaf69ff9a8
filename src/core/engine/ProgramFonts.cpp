#include "ProgramFonts.h"

#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace {

// Fonts registered by this process, per font file; a file is registered once however many
// sessions ask for it.
struct RegisteredFont {
    int id = -1;
    QStringList families;
};

QHash<QString, RegisteredFont>& RegisteredFiles()
{
    static QHash<QString, RegisteredFont> files;
    return files;
}

QStringList Register(const QString& path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    auto& files = RegisteredFiles();
    const auto it = files.constFind(key);
    if (it != files.constEnd())
        return it->families;
    RegisteredFont font;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return font.families;
    font.id = QFontDatabase::addApplicationFont(key);
    if (font.id >= 0)
        font.families = QFontDatabase::applicationFontFamilies(font.id);
    files.insert(key, font);
    return font.families;
}

// Registers the fonts of a folder that holds nothing but font files (.ttf, .otf) at once, as
// fontconfig application fonts: fontconfig keeps a cache of what it read from a folder, so a
// start takes the fonts' names from there instead of opening every file. Only while the
// platform's font list is not made yet (Qt reads fontconfig's fonts when it makes the list);
// false when that route is not open, and the files are then registered one by one.
bool RegisterFolderThroughFontconfig(const QString& folder, const QStringList& files)
{
    static bool platformListMade = false;
    if (platformListMade || files.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // (a folder with more in it than these files is registered file by file: fontconfig would
    // also take fonts from its subfolders and other kinds of font files)
    const QDir dir(folder);
    if (dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size() != files.size())
        return false;
    const QByteArray path = QFile::encodeName(dir.absolutePath());
    if (!FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(path.constData())))
        return false;
    QHash<QString, RegisteredFont> found;
    if (FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            const QString key = QFileInfo(QFile::decodeName(reinterpret_cast<const char*>(file))).absoluteFilePath();
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
                if (!found[key].families.contains(name))
                    found[key].families.append(name);
            }
        }
    }
    // Qt makes its list of the platform's fonts now, with these among them; a font it does not
    // list (the list was made before after all) leaves the files to the one-by-one route. (Qt
    // names a family that more than one foundry makes "family [foundry]".)
    const QStringList platform = QFontDatabase::families();
    platformListMade = true;
    QSet<QString> listed;
    for (const QString& name : platform)
        listed.insert(name.section(QStringLiteral(" ["), 0, 0));
    for (const QString& path : files) {
        const auto it = found.constFind(QFileInfo(path).absoluteFilePath());
        if (it == found.constEnd() || it->families.isEmpty() || !listed.contains(it->families.first()))
            return false;
    }
    auto& registered = RegisteredFiles();
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        registered.insert(it.key(), it.value());
    return true;
}

QSet<QString> AllRegisteredFamilies()
{
    QSet<QString> out;
    for (const RegisteredFont& font : RegisteredFiles())
        for (const QString& f : font.families)
            out.insert(f);
    return out;
}

// The family a file stands for: its own name when it registered a family of that name (the
// Fonts folder names its files after their families), else the first family it registered.
QString FamilyOf(const QString& preferred, const QStringList& registered)
{
    for (const QString& f : registered)
        if (f.compare(preferred, Qt::CaseInsensitive) == 0)
            return f;
    return registered.isEmpty() ? QString() : registered.first();
}

void SetFontItems(Session& s, const QStringList& items)
{
    for (Ctl list : {Ctl::FontsCombo, Ctl::FontsSelBox}) {
        s.form.setItems(list, items);
        s.form.setMaximum(list, std::max<int>(0, static_cast<int>(items.size()) - 1));
    }
}

// The fonts of the platform; none without a GUI application (the font database needs one).
QStringList PlatformFamilies()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QFontDatabase::families();
}

} // namespace

const QStringList& BuiltInFontNames()
{
    static const QStringList names = {
        QStringLiteral("Arial"), QStringLiteral("Black Chancery"), QStringLiteral("Book Antiqua"),
        QStringLiteral("Bookman Old Style"), QStringLiteral("Century Gothic"), QStringLiteral("Comic Sans MS"),
        QStringLiteral("Courier New"), QStringLiteral("Garamond"), QStringLiteral("Georgia"),
        QStringLiteral("Lucinda Console"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Palatino Linotype"),
        QStringLiteral("Sylfaen"), QStringLiteral("Tahoma"), QStringLiteral("Thickhead"),
        QStringLiteral("Times New Roman"), QStringLiteral("Trebuchet MS"), QStringLiteral("Typewriter"),
        QStringLiteral("Verdana")};
    return names;
}

std::vector<std::pair<QString, QString>> InstalledFontList()
{
    std::vector<std::pair<QString, QString>> out;
    QFile f(QStringLiteral(":/fonts/fonts.list"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() == 2 && !parts[0].trimmed().isEmpty())
            out.emplace_back(parts[0].trimmed(), parts[1].trimmed());
    }
    return out;
}

QStringList FontFilesOf(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QStringList out;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                                  QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : files)
        out.append(fi.absoluteFilePath());
    return out;
}

void UnloadProgramFonts(const QString& folder)
{
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    auto& files = RegisteredFiles();
    for (auto it = files.begin(); it != files.end();) {
        if (it.key().startsWith(root)) {
            if (it->id >= 0)
                QFontDatabase::removeApplicationFont(it->id);
            it = files.erase(it);
        } else {
            ++it;
        }
    }
}

void LoadProgramFonts(Session& s)
{
    FontLists& ft = s.fonts;
    const QStringList folderFiles = FontFilesOf(s.folders.Fonts());
    // (before the platform's fonts are listed: the folder's fonts are then among them)
    RegisterFolderThroughFontconfig(s.folders.Fonts(), folderFiles);
    const QSet<QString> ours = AllRegisteredFamilies();
    ft.SystemFontNames.clear();
    const QStringList platform = PlatformFamilies();
    for (const QString& family : platform)
        if (!ours.contains(family))
            ft.SystemFontNames.append(family);

    ft.FontFiles.clear();
    ft.ProgramFamilies.clear();
    auto add = [&](const QString& preferred, const QString& path) {
        ft.FontFiles.append(QFileInfo(path).fileName());
        const QString family = FamilyOf(preferred, Register(path));
        // a file that cannot be registered is simply not offered
        if (!family.isEmpty() && !ft.ProgramFamilies.contains(family, Qt::CaseInsensitive))
            ft.ProgramFamilies.append(family);
    };
    if (!folderFiles.isEmpty()) {
        for (const QString& path : folderFiles)
            add(QFileInfo(path).completeBaseName(), path);
    } else {
        for (const auto& [family, path] : InstalledFontList())
            if (QFileInfo::exists(path))
                add(family, path);
    }
    ft.LastFontFileIndex = std::max<int>(0, static_cast<int>(ft.FontFiles.size()) - 1);

    QStringList items = ft.ProgramFamilies;
    for (const QString& family : platform)
        if (!items.contains(family, Qt::CaseInsensitive))
            items.append(family);
    SetFontItems(s, items);
    if (ft.ProgramFamilies.isEmpty())
        s.LogActivity(QStringLiteral("No program fonts were found; the default font is used"));
}

void NarrowFontLists(Session& s)
{
    FormModel& f = s.form;
    if (!f.checked(Ctl::SWSysfonts)) {
        QSet<QString> keep;
        for (const QString& name : BuiltInFontNames())
            keep.insert(name.toLower());
        for (const QString& file : s.fonts.FontFiles)
            keep.insert(QFileInfo(file).completeBaseName().toLower());
        // the program's fonts also when a file is not named after its family
        for (const QString& family : s.fonts.ProgramFamilies)
            keep.insert(family.toLower());
        QStringList items = f.items(Ctl::FontsCombo);
        for (qsizetype i = items.size() - 1; i >= 0; --i)
            if (!keep.contains(items[i].toLower()))
                items.removeAt(i);
        std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        SetFontItems(s, items);
        const int pick = s.random(static_cast<int>(items.size()) - 1);
        f.setValue(Ctl::FontsCombo, pick);
        f.setValue(Ctl::FontsSelBox, pick);
    }
    f.setMaximum(Ctl::FontBar, static_cast<int>(f.items(Ctl::FontsSelBox).size()));
}

void AddOrDelFont(Session& s, FontButton button, int selectedEntry)
{
    FormModel& f = s.form;
    FontLists& ft = s.fonts;
    const QStringList offered = f.items(Ctl::FontsSelBox);
    auto append = [&](int index) {
        if (index < 0 || index >= offered.size())
            return;
        ft.SelFontsList.append(offered[index]);
        ft.SelIndexList.append(QString::number(index));
    };
    switch (button) {
    case FontButton::Add:
        append(f.value(Ctl::FontsSelBox));
        break;
    case FontButton::Delete:
        if (ft.SelFontsList.size() > 1) {
            const qsizetype i = selectedEntry < 0 ? ft.SelFontsList.size() - 1 : selectedEntry;
            if (i < ft.SelFontsList.size()) {
                ft.SelFontsList.removeAt(i);
                ft.SelIndexList.removeAt(i);
            }
        }
        break;
    case FontButton::AddAll: {
        // Adds FontBar fonts not yet selected, and stops early once every offered font is in.
        const int wanted = f.value(Ctl::FontBar);
        QSet<QString> distinct(offered.begin(), offered.end());
        int added = 0;
        while (added < wanted) {
            bool allIn = true;
            for (const QString& name : distinct)
                if (!ft.SelFontsList.contains(name)) {
                    allIn = false;
                    break;
                }
            if (allIn)
                break;
            const int index = s.random(static_cast<int>(offered.size()));
            if (ft.SelFontsList.contains(offered[index]))
                continue;
            append(index);
            ++added;
        }
        break;
    }
    case FontButton::DeleteAll:
        FontsComboChange(s);
        break;
    }
    ShowSelectedFonts(s);
}

void FontsComboChange(Session& s)
{
    FontLists& ft = s.fonts;
    ft.SelFontsList.clear();
    ft.SelIndexList.clear();
    s.form.setValue(Ctl::FontsSelBox, s.form.value(Ctl::FontsCombo));
    const int index = s.form.value(Ctl::FontsSelBox);
    const QStringList offered = s.form.items(Ctl::FontsSelBox);
    if (index >= 0 && index < offered.size()) {
        ft.SelFontsList.append(offered[index]);
        ft.SelIndexList.append(QString::number(index));
    }
    ShowSelectedFonts(s);
}

void ShowSelectedFonts(Session& s)
{
    s.form.setItems(Ctl::SelFontsBox, s.fonts.SelFontsList);
    s.form.setMaximum(Ctl::SelFontsBox, static_cast<int>(s.fonts.SelFontsList.size()) - 1);
    s.form.setValue(Ctl::SelFontsBox, static_cast<int>(s.fonts.SelFontsList.size()) - 1);
}

void ReselectFontsByName(Session& s, const QStringList& names)
{
    FontLists& ft = s.fonts;
    ft.SelFontsList.clear();
    ft.SelIndexList.clear();
    const QStringList offered = s.form.items(Ctl::FontsSelBox);
    for (const QString& name : names) {
        const qsizetype index = offered.indexOf(name);
        if (index >= 0 && !ft.SelFontsList.contains(name)) {
            ft.SelFontsList.append(name);
            ft.SelIndexList.append(QString::number(index));
        }
    }
    if (ft.SelFontsList.isEmpty())
        FontsComboChange(s);
    else
        ShowSelectedFonts(s);
}

int WordFontIndex(int fontIndex, const FontLists& fonts, RandomSource& rng)
{
    int index = fontIndex;
    const QStringList& selection = fonts.SelIndexList;
    if (selection.size() > 1) {
        bool ok = false;
        const int chosen = selection[rng.next(static_cast<int>(selection.size()))].toInt(&ok);
        if (ok)
            index = chosen;
    }
    return index;
}

int StoredFontIndex(const QStringList& fonts, const QString& name, int index)
{
    const qsizetype named = name.isEmpty() ? -1 : fonts.indexOf(name);
    if (named >= 0)
        return static_cast<int>(named);
    return std::clamp(index, 0, std::max(0, static_cast<int>(fonts.size()) - 1));
}
