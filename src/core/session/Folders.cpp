/*
 * Puts together the folder set of a session, either from the user's standard locations or below
 * one given root. Only path strings are built and existing folders looked up; no folder is created
 * here.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

Folders Folders::standard()
{
    Folders f;
    // Qt knows this path only once the application object exists, so that object has to be made
    // first.
    f.ProgramFolder = QCoreApplication::applicationDirPath();
    f.DataRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Verbolith");
    f.PersonalDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    f.DocumentsRoot = f.PersonalDocuments + QStringLiteral("/Verbolith");
    f.TempFolder = QDir::tempPath() + QStringLiteral("/Verbolith");
    // next to the program in a build tree or an installation (share/verbolith)
    for (const QString& candidate : {f.ProgramFolder + QStringLiteral("/../share/verbolith"),
                                     f.ProgramFolder + QStringLiteral("/../../data"),
                                     f.ProgramFolder + QStringLiteral("/../data")})
        if (QDir(candidate).exists()) {
            // The first candidate that exists wins, so their order is a priority. canonicalPath
            // resolves the ".." parts and symbolic links.
            f.InstalledData = QDir(candidate).canonicalPath();
            break;
        }
    if (f.InstalledData.isEmpty()) // run from the build tree
        f.InstalledData = QStringLiteral(VERBOLITH_DATA_DIR);
    return f;
}

Folders Folders::under(const QString& root)
{
    Folders f;
    f.ProgramFolder = root + QStringLiteral("/program");
    f.DataRoot = root + QStringLiteral("/data");
    f.PersonalDocuments = root + QStringLiteral("/documents");
    f.DocumentsRoot = f.PersonalDocuments + QStringLiteral("/Verbolith");
    f.TempFolder = root + QStringLiteral("/temp");
    // The installed data is the exception: it stays at the compiled-in path, outside root.
    f.InstalledData = QStringLiteral(VERBOLITH_DATA_DIR);
    return f;
}
