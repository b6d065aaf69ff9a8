#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

Folders Folders::standard()
{
    Folders f;
    f.ProgramFolder = QCoreApplication::applicationDirPath();
    // An unknown home leaves the roots empty; the start-up then reports the installation fault
    // instead of writing below the file system's root.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    f.DataRoot = dataHome.isEmpty() ? QString() : dataHome + QStringLiteral("/Verbolith");
    f.PersonalDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    f.MyPictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    f.Desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    f.DocumentsRoot = f.PersonalDocuments.isEmpty() ? QString() : f.PersonalDocuments + QStringLiteral("/Verbolith");
    // each user has a temporary folder of their own (made private when the data root is set up)
    f.TempFolder = QDir::tempPath() + QStringLiteral("/Verbolith-") + QString::number(getuid());
    // next to the program in an installation (share/verbolith), else the source tree it was
    // built from
    for (const QString& candidate : {f.ProgramFolder + QStringLiteral("/../share/verbolith"),
                                     f.ProgramFolder + QStringLiteral("/../../data"),
                                     f.ProgramFolder + QStringLiteral("/../data"),
                                     QStringLiteral(VERBOLITH_DATA_DIR)})
        if (QDir(candidate).exists(QStringLiteral("projects/Default.mpr"))) {
            f.InstalledData = QDir(candidate).canonicalPath();
            break;
        }
    f.resetWorkingFolders();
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
    f.MyPictures = root + QStringLiteral("/pictures");
    f.Desktop = root + QStringLiteral("/desktop");
    f.DocumentsRoot = f.PersonalDocuments + QStringLiteral("/Verbolith");
    f.TempFolder = root + QStringLiteral("/temp");
    f.InstalledData = QStringLiteral(VERBOLITH_DATA_DIR);
    f.resetWorkingFolders();
    return f;
}

void Folders::resetWorkingFolders()
{
    StartSaveFolder = SaveFolder = MyPictures;
    StartTextFolder = TextFolder = Sources();
    StartPictureFolder = PictureFolder = Pictures();
    StartProjectFolder = ProjectFolder = Projects();
}
