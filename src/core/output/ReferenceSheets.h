#pragma once
// The two reference sheets: the font map (every font of the font list with its name and a
// line of sample characters) and the palette sheet (every palette with its name).

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

class Session;

// One font of the font map: its name written at `nameSize` points in the `name` box, in the
// font itself or, for a font that cannot write its own name (a symbol font), in
// `nameFamily`; the sample characters in the font at `sampleSize` points in the `sample` box
// (cut at the column).
struct FontMapEntry {
    QString family;
    QString nameFamily;
    int nameSize = 0;
    int sampleSize = 0;
    QRect name;
    QRect sample;
};
// Where every font goes: four columns of equal slots filled from the top; a name is written
// smaller where it would not fit its slot or its column.
std::vector<FontMapEntry> FontMapLayout(const Session& s);
// Whether a font writes `text` in letters a reader knows: false for a font that covers only
// symbols, or whose glyphs for the text leave no ink (such fonts map their symbols onto the
// letters' codes).
bool FontWritesReadably(const QString& family, const QString& text);
// The font the font map writes a symbol font's name in.
inline constexpr const char* kFontMapNameFallback = "DejaVu Sans";
// The font map: 4843 pixels wide, round(n x 80 / 508 x 300) high for n fonts, four columns,
// 150 dpi. Null when the font list is empty.
QImage FontMapPicture(const Session& s);
// The palette sheet: three palettes a row, each its name then its picture, on white.
QImage PaletteSheetPicture(const Session& s);

// "Print font examples" and "Print colour patches": the save dialog, then the sheet as JPEG
// (quality 80) with the extension ".jpg". A folder that does not exist saves nothing and says
// nothing; a file that cannot be written gives the error box.
void PrintFontExamples(Session& s);
void PrintColourPatches(Session& s);
