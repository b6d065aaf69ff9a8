#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

Folders Folders::standard()
{
    Folders f;
    f.ProgramFolder = QCoreApplication::applicationDirPath();
    f.DataRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Verbolith");
    f.PersonalDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    f.DocumentsRoot = f.PersonalDocuments + QStringLiteral("/Verbolith");
    f.TempFolder = QDir::tempPath() + QStringLiteral("/Verbolith");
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
    return f;
}
