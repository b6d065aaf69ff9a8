/*
 * Builds SVG text in two ways: WriteRasterSvg streams a picture as an embedded PNG to a device,
 * and VectorSvg assembles a document of text elements in memory from the session's placed words.
 * VectorSvg hands each word, or each character of a bent word, to TextElement, which works out the
 * baseline, the font list and the rotation. Font names and words pass through XmlEscaped before
 * they enter the markup. The shape's outline comes after the words, so it lies on top.
 */
#include "SvgWriter.h"

#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "engine/FontRuns.h"
#include "output/ShapeOutlineDrawing.h"
#include "session/Session.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QIODevice>
#include <QImage>

namespace {

// Red sits in the lowest byte, so the bytes are written lowest first: 0x2040FF becomes #ff4020.
QString Hex(std::uint32_t tcolor)
{
    return QString::asprintf("#%02x%02x%02x", tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

// A family as a quoted CSS name inside an attribute.
QString QuotedFamily(const QString& family)
{
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // for a quote would be doubled too. XML escaping comes last, so A'B ends as A\&apos;B, which
    // an XML parser turns back into the CSS form A\'B.
    QString css = family;
    css.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + XmlEscaped(css) + QLatin1Char('\'');
}

// Seven significant digits without trailing zeros, with a point as decimal separator whatever the
// locale: 110.50 is written as 110.5.
QString Number(double v)
{
    return QString::number(v, 'g', 7);
}

// One <text> drawn as DrawRotatedText draws it: the unrotated box of advance x height centred
// on (cx, cy), its baseline `ascent` below the box's top, turned clockwise about the centre.
QString TextElement(const QFont& font, const QString& family, std::uint32_t colour, double angle, int cx, int cy,
                    const QString& text)
{
    // SVG places text by its baseline, not its centre. With cy 100, a height of 40 and an ascent
    // of 30, the box's top is at 80 and the baseline at 110.
    const double baseline = cy - TextSize(font, text).height() / 2.0 + TextAscent(font, text);
    // the fonts that draw characters the word's font lacks follow it, so a viewer falls back as
    // the picture did
    QStringList families{QuotedFamily(family)};
    // Starts at 1 because the word's own family already heads the list.
    const QStringList drawing = DrawingFamilies(font, text);
    for (qsizetype i = 1; i < drawing.size(); ++i)
        families << QuotedFamily(drawing[i]);
    // The font must be sized in pixels: pixelSize() returns -1 for a font sized in points.
    QString e = QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4px\" fill=\"%5\" text-anchor=\"middle\"")
                    .arg(cx)
                    .arg(Number(baseline), families.join(QLatin1Char(',')))
                    .arg(font.pixelSize())
                    .arg(Hex(colour));
    // Every weight above normal, medium included, is written as bold.
    if (font.weight() > QFont::Normal)
        e += QStringLiteral(" font-weight=\"bold\"");
    if (font.italic())
        e += QStringLiteral(" font-style=\"italic\"");
    if (angle != 0)
        e += QStringLiteral(" transform=\"rotate(%1 %2 %3)\"").arg(Number(angle)).arg(cx).arg(cy);
    // The word is appended rather than passed through arg(), so a word containing "%1" is not
    // taken for a placeholder.
    return e + QLatin1Char('>') + XmlEscaped(text) + QStringLiteral("</text>\n");
}

} // namespace

QString XmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole and its second half skipped, so the test below
        // meets only unpaired halves.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r'))
            continue;
        switch (u) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&apos;"); break;
        // kept as characters by attribute normalisation only when written as references
        case u'\t': out += QStringLiteral("&#9;"); break;
        case u'\n': out += QStringLiteral("&#10;"); break;
        case u'\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

bool WriteRasterSvg(QIODevice& device, const QImage& picture, const QString& overlay)
{
    if (picture.isNull())
        return false;
    // The PNG is encoded in memory first, so a failed encoding leaves the device untouched. A
    // failed write further down can leave part of the document behind, which the caller has to
    // discard.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            return false;
    }
    const QByteArray w = QByteArray::number(picture.width());
    const QByteArray h = QByteArray::number(picture.height());
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                            " version=\"1.1\" width=\"" + w + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + " " + h + "\">\n"
                            "<image x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" xlink:href=\"data:image/png;base64,";
    if (device.write(head) != head.size())
        return false;
    // base64 in pieces of whole three-byte groups, so that the pieces join into one encoding
    constexpr qsizetype kPiece = 3 * 65536;
    // A full piece of 196608 bytes becomes 262144 characters without padding. A PNG of 500000
    // bytes goes out as two full pieces and one of 106784 bytes, and only the last may end in "=".
    for (qsizetype at = 0; at < png.size(); at += kPiece) {
        const QByteArray piece = QByteArray::fromRawData(png.constData() + at, std::min(kPiece, png.size() - at)).toBase64();
        if (device.write(piece) != piece.size())
            return false;
    }
    const QByteArray tail = "\"/>\n" + overlay.toUtf8() + "</svg>\n";
    return device.write(tail) == tail.size();
}

QByteArray VectorSvg(const Session& s)
{
    const int w = s.canvas.CanvasWidth > 0 ? s.canvas.CanvasWidth : s.canvas.ResultBitmap.width();
    const int h = s.canvas.CanvasHeight > 0 ? s.canvas.CanvasHeight : s.canvas.ResultBitmap.height();
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1px\" height=\"%2px\""
                                 " viewBox=\"0 0 %1 %2\" xml:space=\"preserve\">\n"
                                 "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
                      .arg(w)
                      .arg(h)
                      .arg(Hex(s.canvas.BackColour));
    const PlacementState& pl = s.placement;
    // Records count from 1, entry 0 being passed over. The smaller number wins: a PlacedCount of
    // 12 with 10 entries stops at 9, and an empty list gives -1, so the loop does not run.
    const int count = std::min(s.gen.PlacedCount, int(pl.PlacedWords.size()) - 1);
    const bool bent = s.form.checked(Ctl::SWBend);
    for (int i = 1; i <= count; ++i) {
        const TPlaced& word = pl.PlacedWords[size_t(i)];
        const QFont font = PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, word);
        const QString family = FontFamily(s.form.items(Ctl::FontsCombo), word.FontID);
        // a bent word: its characters as they were drawn along the curve
        const int first = std::max(word.Index, 1);
        // A word's characters end just before the next word's first: with Index 5 here and 9 on
        // the next word, they are 5 to 8. The last entry runs to BentCharCount, and neither case
        // reads past the end of BentChars.
        const int last = std::min(i + 1 < int(pl.PlacedWords.size()) ? pl.PlacedWords[size_t(i + 1)].Index - 1 : pl.BentCharCount,
                                  int(pl.BentChars.size()) - 1);
        // A word without recorded characters has first above last and is written straight, even
        // with bending on.
        if (bent && first <= last) {
            svg += QStringLiteral("<g>\n");
            for (int k = first; k <= last; ++k) {
                const TPlaced& c = pl.BentChars[size_t(k)];
                // Colour, angle and position come from the character's own record, while the font
                // is that of the whole word.
                svg += TextElement(font, family, c.Color, c.Angle, c.X, c.Y, c.Tekst);
            }
            svg += QStringLiteral("</g>\n");
        } else {
            svg += TextElement(font, family, word.Color, word.Angle, word.X, word.Y, word.Tekst);
        }
    }
    svg += OutlineSvgElement(OutlineLines(s.canvas, OutlinePenOf(s.form)), OutlinePenOf(s.form));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
