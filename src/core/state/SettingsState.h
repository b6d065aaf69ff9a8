#pragma once
// What the settings file holds besides the controls: preferences, the program language, counts.

#include <QString>
#include <QStringList>

// What the settings file holds besides the controls.
struct SettingsState {
    QString Language = QStringLiteral("English");
    bool ShowAdmin = false;      // true: the administrator notice is not shown
    int ActualFont = 0;          // FontsCombo entry selected when the main window is first shown
    QString ActualFontName;      // its name, which wins where the list has it
    bool ShowLog = false;        // the activity-log tab
    bool ImAnAdmin = false;      // diagnostic lines in the activity log
    bool UseVisualStyles = true;
    QString VisualStyle = QStringLiteral("Sky");
    int Starts = 0;              // program starts, this one included
    bool FirstStart = false;     // this start set the data root up
    QStringList MorphFiles;      // morph sources of the settings file that still exist
    // The passphrase of the raw layout files; files read only with the value they were written with.
    QString RawLayoutPassphrase = QStringLiteral("vexmolp2q58tnbwrc");
};
