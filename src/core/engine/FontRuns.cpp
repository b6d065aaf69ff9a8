#include "FontRuns.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace {

// Whether the font itself, not one of its fallbacks, has every character.
bool FontHasEvery(const QRawFont& raw, const QString& text)
{
    for (char32_t c : text.toUcs4())
        if (!raw.supportsCharacter(c))
            return false;
    return true;
}

// A text laid out on one line, as the painter lays it out.
void LayOut(QTextLayout& layout)
{
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
}

} // namespace

bool FontDrawsAll(const QFont& font, const QString& text)
{
    return FontHasEvery(QRawFont::fromFont(font), text);
}

LineExtent TextLineExtent(const QFont& font, const QString& text)
{
    if (FontDrawsAll(font, text)) {
        const QFontMetricsF m(font);
        return {m.ascent(), m.descent(), false};
    }
    QTextLayout layout(text, font);
    LayOut(layout);
    const QFontMetricsF m(font);
    const QTextLine line = layout.lineAt(0);
    return {std::max(m.ascent(), line.ascent()), std::max(m.descent(), line.descent()), true};
}

std::vector<FontRun> FontRuns(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return {};
    const QRawFont own = QRawFont::fromFont(font);
    if (FontHasEvery(own, text))
        return {{0, text.size(), font.family()}};
    QTextLayout layout(text, font);
    LayOut(layout);
    std::vector<FontRun> runs;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = graphemes.toNextBoundary();
        if (to <= from)
            to = text.size();
        const QString piece = text.mid(from, to - from);
        QString family = font.family();
        if (!FontHasEvery(own, piece)) {
            const QList<QGlyphRun> glyphs = layout.glyphRuns(int(from), int(to - from));
            // (a character no font has is drawn as a box by an engine without a font file,
            // whose family Qt cannot tell: it keeps the word's family)
            const QRawFont raw = glyphs.isEmpty() ? QRawFont() : glyphs.first().rawFont();
            if (raw.isValid() && !raw.fontTable("head").isEmpty())
                family = raw.familyName();
        }
        if (!runs.empty() && runs.back().family == family)
            runs.back().length += to - from;
        else
            runs.push_back({from, to - from, family});
        from = to;
    }
    return runs;
}

QStringList DrawingFamilies(const QFont& font, const QString& text)
{
    QStringList families{font.family()};
    for (const FontRun& run : FontRuns(font, text))
        if (!families.contains(run.family))
            families << run.family;
    return families;
}

namespace {

// Whether every glyph Qt shapes `text` into is the glyph of one of its characters.
bool GlyphsAreCharacterGlyphs(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    LayOut(layout);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> own = run.rawFont().glyphIndexesForString(text);
        const QSet<quint32> allowed(own.begin(), own.end());
        for (quint32 g : run.glyphIndexes())
            if (!allowed.contains(g))
                return false;
    }
    return true;
}

} // namespace

QFont PdfTextFont(const QFont& font, const QString& text)
{
    QFont f = font;
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    if (!GlyphsAreCharacterGlyphs(f, text))
        f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}
