#include "ProjectFile.h"

#include "state/Folders.h"
#include "support/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

namespace {

const QString kVersion = QStringLiteral("Version");
const QString kProject = QStringLiteral("Project");
const QString kFonts = QStringLiteral("Fonts");
const QString kFiles = QStringLiteral("Files");

constexpr int kFadeBarKey = 71;
constexpr int kFadeBarAgainKey = 87;

// Fonts/Amount beyond this is damage: three-digit font keys end at 999.
constexpr int kMaxFontKeys = 999;

// The exclusion characters of a project that lacks them: the ASCII ones that older versions had
// alone, then their kin of other scripts.
const std::array<QString, 4> kCharsAscii = {QStringLiteral("@#$%&!?"), QStringLiteral("*_-+=^<>"),
                                            QStringLiteral("(){[]|\\/"), QStringLiteral(":;\",.'")};
const std::array<QString, 4> kCharsOther = {QStringLiteral("¡¿！？§¶©®™€£¥"), QStringLiteral("‐‑–—―−•·×÷±～"),
                                            QStringLiteral("（）［］｛｝【】〔〕〈〉《》「」『』"),
                                            QStringLiteral("«»‹›„“”‚‘’…、。，．：；・")};

QString CharsFallback(size_t group) { return kCharsAscii[group] + kCharsOther[group]; }

// A group saved as the ASCII group of earlier versions (the fallback above, or the window's
// default, whose third group also has '}') gets the kin of its characters in other scripts; a
// group the user changed stays as it was saved.
QString WithOtherScripts(size_t group, const QString& stored)
{
    const QString bare = QString(stored).remove(QLatin1Char(' '));
    if (bare != kCharsAscii[group] && !(group == 2 && bare == QStringLiteral("(){[}]|\\/")))
        return stored;
    if (!stored.contains(QLatin1Char(' ')))
        return stored + kCharsOther[group];
    QString out = stored;
    for (const QChar c : kCharsOther[group])
        out += QLatin1Char(' ') + c;
    return out;
}

// Data key number -> control, from the project-key column of the control table.
const std::array<std::optional<Ctl>, ProjectReadKeys + 1>& KeyControls()
{
    static const auto table = [] {
        std::array<std::optional<Ctl>, ProjectReadKeys + 1> out{};
        for (int i = 0; i < ControlCount; ++i) {
            const QString key = QString::fromLatin1(ControlTable()[i].projectKey);
            if (!key.startsWith(QLatin1String("Data")))
                continue;
            bool ok = false;
            const int n = key.mid(4).toInt(&ok);
            if (ok && n >= 1 && n <= ProjectReadKeys)
                out[static_cast<size_t>(n)] = static_cast<Ctl>(i);
        }
        return out;
    }();
    return table;
}

// "Font007": the key of the i-th selected font (1 .. kMaxFontKeys), the names made once.
const QString& FontKeyName(int i)
{
    static const auto names = [] {
        std::vector<QString> out(kMaxFontKeys + 1);
        for (int k = 1; k <= kMaxFontKeys; ++k)
            out[static_cast<size_t>(k)] = QString::asprintf("Font%3.3d", k);
        return out;
    }();
    return names[static_cast<size_t>(std::clamp(i, 1, kMaxFontKeys))];
}

ProjectContents ContentsOf(const IniFile& ini)
{
    ProjectContents p;
    // every key, with the built-in default where a key is missing or not a number
    for (int k = 1; k <= ProjectReadKeys; ++k)
        p.data[static_cast<size_t>(k)] = ini.intValue(kProject, ProjectKeyName(k), DefaultProjectValue(k));
    // FadeBar's second key only counts where a file has it
    p.hasFadeBarAgain = ini.hasKey(kProject, ProjectKeyName(kFadeBarAgainKey));
    if (!p.hasFadeBarAgain)
        p.data[kFadeBarAgainKey] = p.data[kFadeBarKey];
    p.fontName = ini.value(kProject, QStringLiteral("Font"), QString());
    const int amount = ini.intValue(kFonts, QStringLiteral("Amount"), 1);
    if (amount > 1)
        for (int i = 1; i <= std::min(amount, kMaxFontKeys); ++i)
            p.selectedFonts.append(ini.value(kFonts, FontKeyName(i), QStringLiteral("Arial")));
    p.colourSet = ini.value(kFiles, QStringLiteral("ColourSet"), QString());
    for (size_t i = 0; i < 4; ++i)
        p.chars[i] = WithOtherScripts(i, ini.value(kProject, QStringLiteral("Chars%1").arg(i + 1), CharsFallback(i)));
    return p;
}

} // namespace

QString ProjectKeyName(int key)
{
    // Every load and save asks for each of the names: they are made once.
    static const auto names = [] {
        std::array<QString, ProjectReadKeys + 1> out;
        for (int k = 1; k <= ProjectReadKeys; ++k)
            out[static_cast<size_t>(k)] = QString::asprintf("Data%3.3d", k);
        return out;
    }();
    if (key >= 1 && key <= ProjectReadKeys)
        return names[static_cast<size_t>(key)];
    return QString::asprintf("Data%3.3d", key);
}

std::optional<Ctl> ProjectKeyControl(int key)
{
    if (key < 1 || key > ProjectReadKeys)
        return std::nullopt;
    return KeyControls()[static_cast<size_t>(key)];
}

QByteArray DefaultMpr()
{
    QFile f(QStringLiteral(":/projects/Default.mpr"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

int DefaultProjectValue(int key)
{
    static const auto values = [] {
        std::array<int, ProjectReadKeys + 1> out{};
        IniFile ini;
        ini.parse(IniFile::decode(DefaultMpr()));
        for (int k = 1; k <= ProjectReadKeys; ++k)
            out[static_cast<size_t>(k)] = ini.intValue(kProject, ProjectKeyName(k), 0);
        return out;
    }();
    if (key < 1 || key > ProjectReadKeys)
        return 0;
    return values[static_cast<size_t>(key)];
}

QString ProjectBuildText(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return version;
    return parts[0] + QLatin1Char('.') + parts[1];
}

QString ProjectPath(const Folders& folders, const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute() || fileName.contains(QLatin1Char('/')))
        return fileName;
    return folders.Projects() + QLatin1Char('/') + fileName;
}

std::optional<ProjectContents> ReadProjectFile(const QString& path)
{
    IniFile ini;
    if (QFileInfo::exists(path) && !ini.load(path))
        return std::nullopt;
    return ContentsOf(ini);
}

bool WriteProjectFile(const QString& pathWithoutExtension, const ProjectContents& contents)
{
    const QString path = pathWithoutExtension + QStringLiteral(".mpr");
    IniFile ini;
    if (QFileInfo::exists(path))
        ini.load(path); // an unreadable old file is replaced as a whole
    ini.setValue(kVersion, QStringLiteral("Build"), ProjectBuildText(QStringLiteral(VERBOLITH_VERSION)));
    for (size_t i = 0; i < 4; ++i)
        ini.setValue(kProject, QStringLiteral("Chars%1").arg(i + 1), contents.chars[i]);
    const QStringList& fonts = contents.selectedFonts;
    ini.setValue(kFonts, QStringLiteral("Amount"), static_cast<int>(fonts.size()));
    if (fonts.size() > 1)
        for (int i = 0; i < fonts.size() && i < kMaxFontKeys; ++i)
            ini.setValue(kFonts, FontKeyName(int(i) + 1), fonts[i]);
    for (int k = 1; k <= ProjectDataKeys; ++k)
        ini.setValue(kProject, ProjectKeyName(k), contents.data[static_cast<size_t>(k)]);
    ini.setValue(kProject, QStringLiteral("Font"), contents.fontName);
    ini.setValue(kFiles, QStringLiteral("ColourSet"), contents.colourSet);
    return ini.save(path);
}

bool WriteDefaultProject(const Folders& folders, const QString& target)
{
    const QString backup = folders.ProgramFolder + QStringLiteral("/Default.mpr");
    if (!folders.ProgramFolder.isEmpty() && QFileInfo::exists(backup)) {
        QFile::remove(target);
        if (QFile::copy(backup, target))
            return true;
    }
    return SaveWholeFile(target, DefaultMpr());
}
