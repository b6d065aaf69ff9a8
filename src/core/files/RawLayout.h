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

#include "engine/Placement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Session;

constexpr int RawLayoutHeaderLines = 33;

// The plain content of the layout of the current Lexait.
QByteArray RawLayoutText(const Session& s);
// One line split into its comma-separated fields; quoted fields keep their commas and spaces.
QStringList SplitRawLayoutLine(const QString& line);

// The deciphered text as it stands: the header lines and the placed words (1-based, entry 0
// empty) with their position, colour, text, frequency, font number, size and angle.
struct RawLayoutContent {
    QStringList header;
    std::vector<TPlaced> words;
};
// The plain text as a layout for a canvas of `width` x `height`; nullopt when it is not one
// (too few header lines, another canvas size, a field that does not parse, a size beyond the
// canvas). ReadRawLayout takes exactly what this accepts.
std::optional<RawLayoutContent> ParseRawLayout(const QByteArray& plain, int width, int height);

// Writes the layout to `RawLayoutPath`, replacing a file atomically. False when it could not
// be written (an existing file stays as it was).
bool WriteRawLayout(Session& s);
// Reads `RawLayoutPath` and draws its words again on the canvas of the current settings. A file
// that cannot be read, does not decipher into a layout of this canvas size, or has a field
// that does not parse changes nothing, draws nothing and gives the bad-file warning; false then.
bool ReadRawLayout(Session& s);
// Menu "Save raw data": the save dialog, then WriteRawLayout.
void SaveAsRaw(Session& s);
