#include "engine/WordRendering.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct DrawCase {
    const char* family;
    int size; // points
    double angle10;
    QRgb colour;
    const char* text;
};

// Words small enough for Qt's glyph cache and large ones it fills as outlines, straight,
// vertical and slanted, in opaque colours on a coloured ground.
const DrawCase kCases[] = {
    {"Liberation Sans", 9, 0, 0xFF102030u, "small words"},
    {"Liberation Sans", 30, 900, 0xFFC01020u, "vertical"},
    {"Liberation Serif", 47, -900, 0xFF20A040u, "Verbolith"},
    {"Liberation Sans", 64, 335, 0xFF000000u, "slanted"},
    {"Lobster", 120, -450, 0xFFFFFFFFu, "Lexait"},
    {"Liberation Serif", 300, 0, 0xFF3050F0u, "Big"},
};

QImage Ground(QRgb ground)
{
    QImage image(900, 700, QImage::Format_ARGB32);
    image.fill(ground);
    return image;
}

void DrawCaseOn(QImage& image, const DrawCase& c)
{
    DrawRotatedText(image, WordFont(c.family, c.size, false, false), QColor::fromRgba(c.colour), c.angle10, 450, 350,
                    QString::fromUtf8(c.text));
}

} // namespace

// The words drawn on an opaque picture through the target are the bytes drawn on it directly.
TEST(OpaquePaintTarget, DrawsTheSameBytesOnAnOpaquePicture)
{
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.text);
        QImage direct = Ground(0xFFE8D8C0u);
        DrawCaseOn(direct, c);
        QImage through = Ground(0xFFE8D8C0u);
        {
            OpaquePaintTarget target(through);
            // drawn on as the premultiplied picture it equals, which Qt blends on this thread
            EXPECT_EQ(through.format(), QImage::Format_ARGB32_Premultiplied);
            DrawCaseOn(through, c);
        }
        ASSERT_EQ(through.format(), QImage::Format_ARGB32);
        EXPECT_EQ(through, direct);
    }
}

// A picture with transparent pixels is drawn on as it is: its bytes would differ otherwise.
TEST(OpaquePaintTarget, LeavesAPictureWithTransparencyAsItIs)
{
    QImage direct = Ground(0xFFFFFFFFu);
    direct.setPixel(3, 3, 0x00000000u);
    QImage through = direct.copy();
    DrawCaseOn(direct, kCases[3]);
    {
        OpaquePaintTarget target(through);
        EXPECT_EQ(through.format(), QImage::Format_ARGB32);
        DrawCaseOn(through, kCases[3]);
    }
    EXPECT_EQ(through, direct);
}
