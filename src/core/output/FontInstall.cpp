/*
 * Finds out whether the system has the font of the result picture and, if not, offers to copy the
 * program's own file of it into the user's fonts folder. OfferFontInstall leads: it asks the
 * session's list of names, looks for the file, asks the place's systemHas, and last the user. A
 * family found or accepted joins that list, so later calls return early; after a No nothing is
 * noted.
 */
#include "FontInstall.h"

#include "engine/ProgramFonts.h"
#include "output/VectorExport.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>

FontInstallPlace UserFontInstallPlace()
{
    FontInstallPlace place;
    place.folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts");
    place.systemHas = [](const QString& family) { return FontconfigFamilies().contains(family, Qt::CaseInsensitive); };
    return place;
}

QStringList FontconfigFamilies()
{
    QProcess fc;
    // The format passes a backslash and an n, which fc-list itself turns into a line break.
    fc.start(QStringLiteral("fc-list"), {QStringLiteral("--format=%{family}\\n")});
    // Blocks for up to 20 seconds. A missing tool, a timeout or a crash gives an empty list, as if
    // no family were there.
    if (!fc.waitForFinished(20000) || fc.exitStatus() != QProcess::NormalExit)
        return {};
    QStringList families;
    // one line a font; a font with several names lists them separated by commas
    for (const QString& line : QString::fromUtf8(fc.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const QString& name : line.split(QLatin1Char(',')))
            families.append(name.trimmed());
    families.removeDuplicates();
    return families;
}

QString ProgramFontFile(const Session& s, const QString& family)
{
    const QStringList files = FontFilesOf(s.folders.Fonts());
    // File names are compared first, which needs no font to be opened; a match here wins over a
    // family name registered by another file.
    for (const QString& path : files)
        if (QFileInfo(path).completeBaseName().compare(family, Qt::CaseInsensitive) == 0)
            return path;
    for (const QString& path : files)
        if (QRawFont(path, 12).familyName().compare(family, Qt::CaseInsensitive) == 0)
            return path;
    return {};
}

void OfferFontInstall(Session& s, const FontInstallPlace& place)
{
    const QString family = ResultPictureFont(s);
    if (family.isEmpty() || s.fonts.SystemFontNames.contains(family, Qt::CaseInsensitive))
        return;
    const QString source = ProgramFontFile(s, family);
    if (source.isEmpty())
        return; // not a font of ours: nothing to install
    if (place.systemHas && place.systemHas(family)) {
        s.fonts.SystemFontNames.append(family);
        return;
    }
    const QString question = LanguageTexts::composeMessage(
        {s.mtext(Msg::ThisMetafileUsesAFont) + QLatin1Char(':'), QLatin1Char('"') + family + QStringLiteral(".ttf\""), s.mtext(Msg::DoYouWantToInstall)});
    if (!s.host.askYesNo(question))
        return;
    s.fonts.SystemFontNames.append(family);
    // the file keeps its own name; an existing file of that name is not replaced
    const QString target = place.folder + QLatin1Char('/') + QFileInfo(source).fileName();
    // Stops at the first failure, so the cache is refreshed only after a real copy.
    if (!QDir().mkpath(place.folder) || QFileInfo::exists(target) || !QFile::copy(source, target))
        return;
    QProcess::execute(QStringLiteral("fc-cache"), {place.folder});
}
