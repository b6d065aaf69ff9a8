#pragma once
// The folder set of a session (program, data root, documents, temporary folder).

#include <QString>

struct Folders {
    QString ProgramFolder;
    QString DataRoot;
    QString DocumentsRoot;
    QString PersonalDocuments; // the user's documents folder
    QString TempFolder;

    QString Masks() const { return DataRoot + QStringLiteral("/Masks"); }
    QString Fonts() const { return DataRoot + QStringLiteral("/Fonts"); }
    QString Colours() const { return DataRoot + QStringLiteral("/Colours"); }
    QString Projects() const { return DataRoot + QStringLiteral("/Projects"); }
    QString Settings() const { return DataRoot + QStringLiteral("/Settings"); }
    QString Sources() const { return DocumentsRoot + QStringLiteral("/Sources"); }
    QString Pictures() const { return DocumentsRoot + QStringLiteral("/Pictures"); }
    // The installed data folder (language file, default project, masks, palettes, font list).
    QString InstalledData;

    // The standard Linux locations (XDG data home, ~/Documents, $TMPDIR).
    static Folders standard();
    // Every folder below one root (tests and throw-away sessions).
    static Folders under(const QString& root);
};
