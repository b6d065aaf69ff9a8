#pragma once
// Opening a text source and making it the current one.

#include <QString>
#include <QStringList>

class Session;

// Opens a file by its extension (".txt" now); true when a loader ran.
bool OpenTextSource(Session& s, const QString& fileName);
bool LoadPlainText(Session& s, const QString& fileName);
// The common end of the loaders. `setCaption`: the window caption names the file.
void TakeLoadedText(Session& s, const QStringList& lines, const QString& fileName, bool setCaption);

// The built-in replacement text used when a chosen text file is missing.
QString ReplacementText();
// Writes it to `fileName`; false when that fails.
bool WriteReplacementText(const QString& fileName);
