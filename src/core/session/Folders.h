#pragma once
// The folder set of a session (program, data root, documents, temporary folder).

#include <QString>

struct Folders {
    QString ProgramFolder;
    QString DataRoot;
    QString DocumentsRoot;
    QString PersonalDocuments; // the user's documents folder
    QString TempFolder;

    // The standard Linux locations (XDG data home, ~/Documents, $TMPDIR).
    static Folders standard();
    // Every folder below one root (tests and throw-away sessions).
    static Folders under(const QString& root);
};
