#include "Settings.h"

#include "engine/CanvasSetup.h"
#include "engine/ProgramFonts.h"
#include "support/AtomicFile.h"
#include "support/IniFile.h"
#include "files/ProjectFile.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kAdmin = QStringLiteral("Admin");
const QString kFolders = QStringLiteral("Folders");
const QString kFiles = QStringLiteral("Files");

constexpr int kMorphFilesMax = 8;

// A copy that is either complete or absent: written beside the target, then renamed.
bool CopyWhole(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// The files of an installed folder that the target folder does not have yet.
void CopyMissingFiles(const QString& fromFolder, const QString& toFolder)
{
    if (fromFolder.isEmpty())
        return;
    const QFileInfoList files = QDir(fromFolder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& fi : files) {
        const QString target = toFolder + QLatin1Char('/') + fi.fileName();
        if (!QFileInfo::exists(target))
            CopyWhole(fi.absoluteFilePath(), target);
    }
}

// The language files that come with the program, at every start: a copy in the data root
// that is older than the program's own file is replaced, so an updated program brings its new
// texts (an old copy would leave every new caption empty); a copy changed after the program's
// file was installed, a user's own edit, is kept, and so is a language of the user's own.
void RefreshLanguageFiles(const Folders& f)
{
    const QString from = f.InstalledData + QStringLiteral("/languages");
    if (f.InstalledData.isEmpty() || !QDir(from).exists() || !QDir().mkpath(f.Languages()))
        return;
    for (const QFileInfo& shipped : QDir(from).entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        const QString target = f.Languages() + QLatin1Char('/') + shipped.fileName();
        const QFileInfo copy(target);
        if (!copy.exists()) {
            CopyWhole(shipped.absoluteFilePath(), target);
            continue;
        }
        if (copy.lastModified() >= shipped.lastModified())
            continue;
        QFile in(shipped.absoluteFilePath());
        AtomicFile out(target);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
            out.write(in.readAll());
            out.commit();
        }
    }
}

// The program's fonts: each font of the installed font list under its family's name, so the
// Fonts folder names its fonts as the font lists show them; and any font file installed with
// the data.
void CopyProgramFonts(const Session& s)
{
    const QString fonts = s.folders.Fonts();
    for (const auto& [family, path] : InstalledFontList()) {
        const QFileInfo source(path);
        if (!source.exists())
            continue;
        QString name = family;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString target = fonts + QLatin1Char('/') + name + QLatin1Char('.') + source.suffix().toLower();
        if (!QFileInfo::exists(target))
            CopyWhole(source.absoluteFilePath(), target);
    }
    if (!s.folders.InstalledData.isEmpty())
        for (const QString& path : FontFilesOf(s.folders.InstalledData + QStringLiteral("/fonts"))) {
            const QString target = fonts + QLatin1Char('/') + QFileInfo(path).fileName();
            if (!QFileInfo::exists(target))
                CopyWhole(path, target);
        }
}

QByteArray InstalledOrBuiltIn(const QString& installed, const QString& resource)
{
    QFile f(installed);
    if (!installed.isEmpty() && f.open(QIODevice::ReadOnly))
        return f.readAll();
    QFile r(resource);
    if (r.open(QIODevice::ReadOnly))
        return r.readAll();
    return {};
}

// The settings file of a first start: the installed one, else the built-in one.
QByteArray DefaultSettingsFile(const Folders& f)
{
    return InstalledOrBuiltIn(f.InstalledData.isEmpty() ? QString() : f.InstalledData + QStringLiteral("/settings/Verbolith.ini"),
                              QStringLiteral(":/settings/Verbolith.ini"));
}

// The user's settings file could not be read, or only with lines cut short: it is never
// written over. It is kept beside as "Verbolith.ini.damaged" (replacing an older one) and the
// user is told; an unreadable one is replaced by the default settings, which `ini` then
// holds. False when the file could not be kept: then it must not be written this run.
bool KeepDamagedSettings(Session& s, const QString& file, bool read, IniFile& ini)
{
    const QString aside = file + QStringLiteral(".damaged");
    const QString asideName = QFileInfo(aside).fileName();
    QFile::remove(aside);
    const bool kept = read ? QFile::copy(file, aside) : QFile::rename(file, aside);
    if (!kept) {
        s.LogActivity(QStringLiteral("The settings file could not be read fully nor kept as %1; it is left as it is").arg(asideName));
        s.host.showMessage(MessageKind::Warning,
                           QStringLiteral("The settings file %1 could not be read. It is left as it is, and the settings "
                                          "of this session will not be saved.")
                               .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    if (!read) {
        s.LogActivity(QStringLiteral("The settings file could not be read; it was kept as %1 and the defaults are used").arg(asideName));
        SaveWholeFile(file, DefaultSettingsFile(s.folders));
        ini.load(file);
        s.host.showMessage(MessageKind::Warning,
                           QStringLiteral("The settings file could not be read. It was kept as %1, and the program "
                                          "starts with the default settings.")
                               .arg(QDir::toNativeSeparators(aside)));
    } else {
        s.LogActivity(QStringLiteral("%1 over-long line(s) of the settings file were shortened; the file as it was is kept as %2")
                          .arg(ini.cutLines())
                          .arg(asideName));
        s.host.showMessage(MessageKind::Warning,
                           QStringLiteral("Some lines of the settings file were too long and have been shortened. The "
                                          "file as it was is kept as %1.")
                               .arg(QDir::toNativeSeparators(aside)));
    }
    return true;
}

bool ReadBool(const IniFile& ini, const QString& section, const QString& key, bool fallback)
{
    return ini.intValue(section, key, fallback ? 1 : 0) != 0;
}

QString ReadFolder(const IniFile& ini, const QString& key, const QString& fallback)
{
    const QString v = ini.value(kFolders, key, QString()).trimmed();
    return v.isEmpty() ? fallback : v;
}

} // namespace

namespace {

// The temporary folder is the user's own and private (0700). A fresh one is made when someone
// else's folder or a link stands in its place, or when the folder was open to others: what
// others could put in it meanwhile (a link to a file elsewhere) is never used.
bool PrivateFolder(const QByteArray& path, bool* ownButOpen = nullptr)
{
    struct stat st {};
    const bool own = ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    if (ownButOpen)
        *ownButOpen = own && (st.st_mode & 077) != 0;
    return own && (st.st_mode & 077) == 0;
}

void PrepareTempFolder(Folders& f)
{
    const QByteArray path = QFile::encodeName(f.TempFolder);
    ::mkdir(path.constData(), 0700);
    bool open = false;
    bool own = PrivateFolder(path, &open);
    if (open) {
        // our folder, open to others: it goes aside and is emptied (links in it are removed,
        // not followed), and a new private one takes its name
        QByteArray aside = QFile::encodeName(QFileInfo(f.TempFolder).absolutePath() + QStringLiteral("/Verbolith-aside-XXXXXX"));
        if (::mkdtemp(aside.data()) && ::rename(path.constData(), aside.constData()) == 0) {
            QDir(QFile::decodeName(aside)).removeRecursively();
            own = ::mkdir(path.constData(), 0700) == 0 && PrivateFolder(path);
        } else {
            ::rmdir(aside.constData());
        }
    }
    if (!own) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/Verbolith-XXXXXX"));
        if (const char* made = mkdtemp(pattern.data()))
            f.TempFolder = QFile::decodeName(made);
    }
}

} // namespace

bool PrepareDataRoot(Session& s)
{
    const Folders& f = s.folders;
    if (f.DataRoot.isEmpty())
        return false;
    const bool firstStart = !QFileInfo::exists(f.SettingsFile());
    for (const QString& dir : {f.DataRoot, f.Projects(), f.Masks(), f.Fonts(), f.Colours(), f.Settings()})
        if (!QDir().mkpath(dir))
            return false;
    PrepareTempFolder(s.folders);
    if (!f.DocumentsRoot.isEmpty()) {
        QDir().mkpath(f.Sources());
        QDir().mkpath(f.Pictures());
    }
    RefreshLanguageFiles(f);
    if (!firstStart)
        return true;

    const QString installed = f.InstalledData;
    if (!installed.isEmpty()) {
        CopyMissingFiles(installed + QStringLiteral("/projects"), f.Projects());
        CopyMissingFiles(installed + QStringLiteral("/masks"), f.Masks());
        CopyMissingFiles(installed + QStringLiteral("/colours"), f.Colours());
    }
    const QString defaultProject = f.Projects() + QStringLiteral("/Default.mpr");
    if (!QFileInfo::exists(defaultProject))
        SaveWholeFile(defaultProject, DefaultMpr());
    CopyProgramFonts(s);
    // The settings file last: a first start that was interrupted is done again.
    if (!SaveWholeFile(f.SettingsFile(), DefaultSettingsFile(f)))
        return false;
    s.LogActivity(QStringLiteral("The data folder was set up in ") + f.DataRoot);
    s.prefs.FirstStart = true;
    return true;
}

bool LoadSettings(Session& s)
{
    FormModel& form = s.form;
    SettingsState& p = s.prefs;
    const QString file = s.folders.SettingsFile();
    if (!QFileInfo::exists(file)) {
        s.host.showMessage(MessageKind::Error, s.lang.message({Msg::FatalErrorTheApplicationIs}));
        return false;
    }
    IniFile ini;
    const bool read = ini.load(file);
    const bool writable = (read && ini.cutLines() == 0) || KeepDamagedSettings(s, file, read, ini);
    s.settings = ini;
    s.SettingsFileName = writable ? file : QString();

    form.setChecked(Ctl::SWHighDPI, ReadBool(ini, kSettings, QStringLiteral("UseHighDPI"), true));
    const qint64 starts = ini.intValue(kSettings, QStringLiteral("Starts"), 0);
    p.Starts = static_cast<int>(std::clamp<qint64>(starts + 1, 0, INT_MAX));
    s.storeSetting(kSettings, QStringLiteral("Starts"), QString::number(p.Starts));

    p.Language = ini.value(kSettings, QStringLiteral("Language"), QString()).trimmed();
    if (p.Language.isEmpty())
        p.Language = QStringLiteral("English");
    p.ShowAdmin = ReadBool(ini, kSettings, QStringLiteral("ShowAdmin"), false);
    form.setChecked(Ctl::SWSysfonts, ReadBool(ini, kSettings, QStringLiteral("LoadSystemFonts"), false));
    form.setChecked(Ctl::SWConfirmUndo, ReadBool(ini, kSettings, QStringLiteral("ConfirmUndo"), false));
    form.setChecked(Ctl::SWUpdate, ReadBool(ini, kSettings, QStringLiteral("CheckAtStart"), true));
    form.setChecked(Ctl::SWDataType, ReadBool(ini, kSettings, QStringLiteral("PaperType"), true));
    form.setChecked(Ctl::SWEducat, ReadBool(ini, kSettings, QStringLiteral("Educational"), false));
    form.setChecked(Ctl::SWNoCols, ReadBool(ini, kSettings, QStringLiteral("NoColours"), false));
    p.ActualFont = ini.intValue(kSettings, QStringLiteral("ActualFont"), 0);
    p.ActualFontName = ini.value(kSettings, QStringLiteral("ActualFontName"), QString());
    form.setChecked(Ctl::SWExitSave, ReadBool(ini, kSettings, QStringLiteral("SaveAtExit"), true));
    form.setChecked(Ctl::SWShowTips, ReadBool(ini, kSettings, QStringLiteral("SaveToolTips"), true));
    form.setChecked(Ctl::SWAnimate, ReadBool(ini, kSettings, QStringLiteral("AnimateWords"), false));
    form.setChecked(Ctl::CBCopy, ReadBool(ini, kSettings, QStringLiteral("CopyMask"), true));
    p.ShowLog = ReadBool(ini, kAdmin, QStringLiteral("ShowLog"), false);
    p.ImAnAdmin = ReadBool(ini, kAdmin, QStringLiteral("ImAnAdmin"), false);
    p.UseVisualStyles = ReadBool(ini, kSettings, QStringLiteral("UseVisualStyles"), true);
    p.VisualStyle = ini.value(kSettings, QStringLiteral("VisualStyle"), QStringLiteral("Sky"));
    // an empty passphrase is taken as none given
    p.RawLayoutPassphrase = ini.value(kSettings, QStringLiteral("RawLayoutPassphrase"), QString());
    if (p.RawLayoutPassphrase.isEmpty())
        p.RawLayoutPassphrase = SettingsState().RawLayoutPassphrase;
    SelectMeasureSystem(s); // what a change of SWDataType does

    s.setProgramTitle(form.checked(Ctl::SWEducat));
    form.setText(Ctl::MainCaption, s.ProgramTitle);

    Folders& f = s.folders;
    f.SaveFolder = ReadFolder(ini, QStringLiteral("SaveFolder"), f.StartSaveFolder);
    f.TextFolder = ReadFolder(ini, QStringLiteral("TextFolder"), f.StartTextFolder);
    f.PictureFolder = ReadFolder(ini, QStringLiteral("PictureFolder"), f.StartPictureFolder);
    f.ProjectFolder = ReadFolder(ini, QStringLiteral("ProjectFolder"), f.StartProjectFolder);
    form.setText(Ctl::EduSaveEdit, f.SaveFolder);
    form.setText(Ctl::EduTextEdit, f.TextFolder);
    form.setText(Ctl::EduPictEdit, f.PictureFolder);
    form.setText(Ctl::EduProjEdit, f.ProjectFolder);
    return true;
}

void SaveSettings(Session& s)
{
    const FormModel& form = s.form;
    if (!form.checked(Ctl::SWExitSave))
        return;
    const SettingsState& p = s.prefs;
    IniFile& ini = s.settings;
    auto put = [&](const QString& key, int v) { ini.setValue(kSettings, key, v); };
    ini.setValue(kSettings, QStringLiteral("Language"), p.Language);
    put(QStringLiteral("LoadSystemFonts"), form.checked(Ctl::SWSysfonts));
    put(QStringLiteral("ConfirmUndo"), form.checked(Ctl::SWConfirmUndo));
    put(QStringLiteral("Educational"), form.checked(Ctl::SWEducat));
    put(QStringLiteral("NoColours"), form.checked(Ctl::SWNoCols));
    put(QStringLiteral("ShowAdmin"), p.ShowAdmin);
    put(QStringLiteral("PaperType"), form.checked(Ctl::SWDataType));
    put(QStringLiteral("ActualFont"), form.value(Ctl::FontsCombo));
    ini.setValue(kSettings, QStringLiteral("ActualFontName"), form.items(Ctl::FontsCombo).value(form.value(Ctl::FontsCombo)));
    put(QStringLiteral("CheckAtStart"), form.checked(Ctl::SWUpdate));
    put(QStringLiteral("SaveAtExit"), form.checked(Ctl::SWExitSave));
    put(QStringLiteral("SaveToolTips"), form.checked(Ctl::SWShowTips));
    put(QStringLiteral("AnimateWords"), form.checked(Ctl::SWAnimate));
    put(QStringLiteral("CopyMask"), form.checked(Ctl::CBCopy));
    put(QStringLiteral("UseHighDPI"), form.checked(Ctl::SWHighDPI));
    const QStringList styles = form.items(Ctl::StyleCombo);
    const int style = form.value(Ctl::StyleCombo);
    ini.setValue(kSettings, QStringLiteral("VisualStyle"),
                 style >= 0 && style < styles.size() ? styles[style] : p.VisualStyle);
    if (!s.SettingsFileName.isEmpty() && !ini.saveIfChanged(s.SettingsFileName))
        s.LogActivity(QStringLiteral("The settings could not be saved"));
}

void RestoreMorphFiles(Session& s)
{
    s.prefs.MorphFiles.clear();
    for (int i = 1; i <= kMorphFilesMax; ++i) {
        const QString key = QStringLiteral("MorphFile%1").arg(i);
        const auto file = s.settings.value(kFiles, key);
        if (!file)
            continue;
        if (!file->isEmpty() && QFileInfo(*file).isFile())
            s.prefs.MorphFiles.append(*file);
        else
            s.removeSetting(kFiles, key);
    }
}

void SetSystemFonts(Session& s)
{
    if (s.StartupFinished)
        s.host.showMessage(MessageKind::Information, s.mtext(Msg::YouNeedToRestartThe) + QStringLiteral("     "));
}

void ChangeHighDPI(Session& s)
{
    if (s.StartupFinished)
        s.host.showMessage(MessageKind::Information, s.mtext(Msg::YouNeedToRestartThe));
}

void FillFontListsOnFirstShow(Session& s)
{
    const QStringList selected = s.fonts.SelFontsList;
    NarrowFontLists(s);
    s.form.setValue(Ctl::FontsCombo, StoredFontIndex(s.form.items(Ctl::FontsCombo), s.prefs.ActualFontName, s.prefs.ActualFont));
    // The lists were narrowed and sorted, so indexes selected before mean other fonts now:
    // the font shown is the selected font, and a selection of several fonts (the default
    // project's) is taken again by the fonts' names.
    FontsComboChange(s);
    if (selected.size() > 1)
        ReselectFontsByName(s, selected);
}
