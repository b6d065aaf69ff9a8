#pragma once
// The folder set of a session (program, data root, documents, temporary folder).

#include <QString>

struct Folders {
    QString ProgramFolder;
    QString DataRoot;
    QString DocumentsRoot;
    QString PersonalDocuments; // the user's documents folder
    QString MyPictures;        // the user's pictures folder
    QString Desktop;
    QString TempFolder;

    QString Masks() const { return DataRoot + QStringLiteral("/Masks"); }
    QString Fonts() const { return DataRoot + QStringLiteral("/Fonts"); }
    QString Colours() const { return DataRoot + QStringLiteral("/Colours"); }
    QString Projects() const { return DataRoot + QStringLiteral("/Projects"); }
    QString Settings() const { return DataRoot + QStringLiteral("/Settings"); }
    QString Sources() const { return DocumentsRoot + QStringLiteral("/Sources"); }
    QString Pictures() const { return DocumentsRoot + QStringLiteral("/Pictures"); }
    QString Languages() const { return DataRoot + QStringLiteral("/Languages"); }
    QString SettingsFile() const { return Settings() + QStringLiteral("/Verbolith.ini"); }
    // The installed data folder (language file, default project, masks, palettes, font list).
    QString InstalledData;

    // The working folders the dialogs start in (the settings file may change them), and the
    // values they started with.
    QString SaveFolder;
    QString TextFolder;
    QString PictureFolder;
    QString ProjectFolder;
    QString StartSaveFolder;
    QString StartTextFolder;
    QString StartPictureFolder;
    QString StartProjectFolder;
    // Where and as what the last picture of this run of the program was saved (not stored).
    QString LastPictureFolder;
    int LastPictureFilter = 0;
    // Both sets := My Pictures, the Sources folder, the Pictures folder, the Projects folder.
    void resetWorkingFolders();

    // The standard Linux locations (XDG data home, ~/Documents, $TMPDIR).
    static Folders standard();
    // Every folder below one root (tests and throw-away sessions).
    static Folders under(const QString& root);
};
