#include "PlacedWords.h"

#include "engine/BentText.h"
#include "support/LargeImage.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QImage>

QColor ColourOf(std::uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString FontFamily(const QStringList& families, int index)
{
    return index >= 0 && index < families.size() ? families[index] : QStringLiteral("Liberation Sans");
}

QFont PlacedWordFont(const QStringList& families, const CanvasState& c, const TPlaced& w)
{
    return WordFont(FontFamily(families, w.FontID), std::max(w.FontSize, 1), c.BoldFlag != 0, c.ItalicFlag != 0);
}

void DrawPlacedWord(const PlacedWordsView& v, PlacementState& pl, QImage& bitmap, int wordNumber, QColor colour)
{
    if (wordNumber < 1 || wordNumber >= int(pl.PlacedWords.size()))
        return;
    const TPlaced& w = pl.PlacedWords[size_t(wordNumber)];
    const QFont font = PlacedWordFont(v.families, v.canvas, w);
    if (v.rc.SWBend) {
        // The word's bent characters take the colour: from its first record up to the next word's.
        const int first = w.Index;
        const int last = wordNumber + 1 < int(pl.PlacedWords.size()) ? pl.PlacedWords[size_t(wordNumber + 1)].Index - 1
                                                                       : pl.BentCharCount;
        const std::uint32_t t = std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8)
                                | (std::uint32_t(colour.blue()) << 16);
        for (int i = std::max(first, 1); i <= last && i < int(pl.BentChars.size()); ++i)
            pl.BentChars[size_t(i)].Color = t;
        DrawBentText(pl, bitmap, CurrentBendStyle(v.rc, v.gen.StartFontSize), w.Angle, w.X, w.Y, w.FontID, font, w.FontSize, colour, w.Tekst);
    } else {
        DrawRotatedText(bitmap, font, colour, w.Angle * 10, w.X, w.Y, w.Tekst);
    }
}

void FillBack(CanvasState& c)
{
    if (c.LayeredMask && !c.PictureImg.isNull()) {
        // a layered mask brings its own ground: the layer below the mask, stretched smoothly
        c.ResultBitmap = c.PictureImg.convertToFormat(QImage::Format_ARGB32)
                             .scaled(c.CanvasWidth, c.CanvasHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    // A picture of this size that nothing else shares is painted over where it is; one that is
    // shared (the viewer's copy, the previous pass) is left to its holders and a new one made.
    QImage& out = c.ResultBitmap;
    if (!(out.isDetached() && out.format() == QImage::Format_ARGB32 && out.size() == QSize(c.CanvasWidth, c.CanvasHeight)))
        out = NewLargeImage(c.CanvasWidth, c.CanvasHeight, QImage::Format_ARGB32);
    out.fill(ColourOf(c.BackColour));
}
