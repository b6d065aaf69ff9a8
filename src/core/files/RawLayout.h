#pragma once
// The raw layout file (".dat"): a finished Lexait kept exactly — the colour settings that made
// it and every placed word with its position, colour, text, font, size and whole-degree angle —
// as enciphered lines of Latin-1 text. Reopening a project reads it back and draws the same
// picture again instead of a new placement.
//
// The plain text: 33 header lines (background, canvas size, word count, palette name, the
// colour controls, the ten custom colours), then one line per word:
//   i,X,Y,"RRGGBB","text",Frequency,FontID,"font name",FontSize,Angle
// A double quote inside a quoted field is written twice ("say ""hi""") and read back as one,
// so lines without quotes are unchanged.

#include <QByteArray>
#include <QString>
#include <QStringList>

class Session;

constexpr int RawLayoutHeaderLines = 33;

// The plain content of the layout of the current Lexait.
QByteArray RawLayoutText(const Session& s);
// One line split into its comma-separated fields; quoted fields keep their commas and spaces.
QStringList SplitRawLayoutLine(const QString& line);

// Writes the layout to `RawLayoutPath`, replacing a file atomically. False when it could not
// be written (an existing file stays as it was).
bool WriteRawLayout(Session& s);
// Reads `RawLayoutPath` and draws its words again on the canvas of the current settings. A file
// that cannot be read, does not decipher into a layout of this canvas size, or has a field
// that does not parse changes nothing, draws nothing and gives the bad-file warning; false then.
bool ReadRawLayout(Session& s);
// Menu "Save raw data": the save dialog, then WriteRawLayout.
void SaveAsRaw(Session& s);
