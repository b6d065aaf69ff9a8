#pragma once
// Which font draws which characters of a word. Qt draws a character that the word's font lacks
// (Chinese in a Latin font, say) with a fallback font of the platform that has it, and measures
// it with that font too; the vector files name those fonts, so that a viewer draws the same
// glyphs at the same places.

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

struct FontRun {
    qsizetype start = 0;  // first UTF-16 unit
    qsizetype length = 0; // UTF-16 units
    QString family;       // the font's own family, or the fallback that draws these characters
};

// Whether the font itself, not a fallback, has every character of `text`.
bool FontDrawsAll(const QFont& font, const QString& text);

// The ascent and descent of the line of `text`: the largest of the fonts that draw it (the
// font's own when it has every character, `fallback` false then).
struct LineExtent {
    double ascent = 0;
    double descent = 0;
    bool fallback = false;
};
LineExtent TextLineExtent(const QFont& font, const QString& text);

// The runs of `text` in logical order, whole characters each; one run of the font's family
// when the font has every character.
std::vector<FontRun> FontRuns(const QFont& font, const QString& text);

// The families that draw `text`: the font's own first, then each fallback in order of use.
QStringList DrawingFamilies(const QFont& font, const QString& text);

// The font a word is written with as PDF text. A PDF gives a glyph its letters through the
// font's character map, so a ligature ("fi", "ff") or a contextual alternate, which the map
// does not reach, is lost to search and copy. Ligatures are switched off (a letter spacing of
// 100 % does that and keeps kerning); a word that still shapes into glyphs outside the map is
// written unshaped. Scripts that need shaping (Arabic, the Indic scripts) stay shaped.
QFont PdfTextFont(const QFont& font, const QString& text);
