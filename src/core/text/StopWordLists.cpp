/*
 * Finds the stop-word files in the data folder and opens one as an exclusion list. Listing and
 * lookup share the folder and the rule for codes. Opening goes through the lookup and then the
 * recent exclusion files.
 */
#include "StopWordLists.h"

#include "session/Session.h"
#include "text/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
QString StopWordFolder(const Folders& folders)
{
    const QString data = folders.InstalledData.isEmpty() ? QStringLiteral(VERBOLITH_DATA_DIR) : folders.InstalledData;
    return data + QStringLiteral("/stopwords");
}

// The size test comes first, so the indexing stays in range. The 128 limit is needed because
// isLower() also accepts letters such as "é".
bool IsLanguageCode(const QString& code)
{
    return code.size() == 2 && code[0].isLower() && code[1].isLower() && code[0].unicode() < 128 && code[1].unicode() < 128;
}
} // namespace

QStringList StopWordLanguages(const Folders& folders)
{
    QStringList codes;
    const QStringList files = QDir(StopWordFolder(folders)).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString code = QFileInfo(file).completeBaseName();
        if (IsLanguageCode(code))
            codes.append(code);
    }
    return codes;
}

QString StopWordListFile(const Folders& folders, const QString& code)
{
    const QString lower = code.toLower();
    if (!IsLanguageCode(lower))
        return {};
    const QString file = StopWordFolder(folders) + QLatin1Char('/') + lower + QStringLiteral(".txt");
    return QFileInfo(file).isFile() ? file : QString();
}

QString StopWordLanguageName(const QString& code)
{
    const QLocale locale(code);
    // QLocale falls back to the C locale for a code it does not know; the code itself then serves
    // as the name.
    QString name = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    if (name.isEmpty())
        return code;
    name[0] = name[0].toUpper();
    return name;
}

bool OpenStopWordList(Session& s, const QString& code)
{
    const QString file = StopWordListFile(s.folders, code);
    if (file.isEmpty())
        return false;
    AddRecentExclusionFile(s, file);
    return true;
}
