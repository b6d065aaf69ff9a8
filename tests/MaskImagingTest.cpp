// Bringing pictures to the mask size, reading mask files, and the masks made from a picture.
#include "TestSupport.h"

#include "masks/MaskImaging.h"
#include "masks/MaskList.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

QImage Filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// The box of the pixels that are not `ground`.
QRect ContentBox(const QImage& img, QRgb ground)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != ground)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(MaskImaging, NormaliseMaskFitsEveryPictureInto725By513)
{
    struct Case {
        int w, h;
        QRect content; // where the picture lands; the rest is padding
    };
    const Case cases[] = {
        {725, 513, {0, 0, 725, 513}},   // the mask size itself
        {100, 72, {0, 0, 725, 513}},    // ratio 1.018 of sqrt(2): stretched, no padding
        {1000, 700, {0, 0, 725, 513}},  // 0.99
        {300, 400, {170, 0, 385, 513}}, // portrait: 513 high, padded left and right
        {1000, 400, {0, 112, 725, 290}},// wide: 725 wide, padded above and below
        {1, 5000, {362, 0, 1, 513}},    // a thin line keeps one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const QImage out = NormaliseMask(Filled(c.w, c.h, 0xFFFFFFFFu), kMaskBlack);
        ASSERT_EQ(out.size(), QSize(725, 513));
        EXPECT_EQ(ContentBox(out, kMaskBlack), c.content);
    }
    // pictures are padded white
    const QImage picture = NormaliseMask(Filled(300, 400, 0xFF000000u), kMaskWhite);
    EXPECT_EQ(picture.pixel(0, 0), kMaskWhite);
    EXPECT_EQ(picture.pixel(362, 256), kMaskBlack);
}

TEST(MaskImaging, LoadMaskBitmapTakesTheImperialProportionOnlyDuringARun)
{
    TestSession t;
    Session& s = t.s();
    QImage mask = Filled(725, 513, kMaskWhite);
    const QString file = t.dir.path() + "/m_White.jpg";
    ASSERT_TRUE(mask.save(file, "JPEG", 95));
    const auto load = [&s](const QString& name, QString* error = nullptr) {
        return LoadMaskBitmap(name, MaskProportion(s.gen, s.canvas, s.form.checked(Ctl::SWDataType)), error);
    };

    s.canvas.CanvasWidth = 1650; // imperial ANSI A
    s.canvas.CanvasHeight = 1275;
    s.form.setChecked(Ctl::SWDataType, false);
    EXPECT_EQ(load(file).size(), QSize(725, 513)); // no run: as stored

    s.gen.RunActive = true;
    const QImage during = load(file);
    ASSERT_EQ(during.size(), QSize(725, 560)); // round(725 * 1275 / 1650)
    // centred: round(47 / 2) = 24 black rows above, 23 below
    EXPECT_EQ(qRed(during.pixel(362, 23)), 0);
    EXPECT_GT(qRed(during.pixel(362, 24)), 240);
    EXPECT_GT(qRed(during.pixel(362, 536)), 240);
    EXPECT_EQ(qRed(during.pixel(362, 537)), 0);

    s.form.setChecked(Ctl::SWDataType, true); // metric: unchanged even in a run
    EXPECT_EQ(load(file).size(), QSize(725, 513));

    QString error;
    EXPECT_TRUE(load(t.dir.path() + "/missing.jpg", &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// Reference for the band: every dark pixel blackens its square, one by one.
QImage GrowByHand(const QImage& in, int b)
{
    QImage out = in.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            const QRgb p = in.pixel(x, y);
            if (qRed(p) != 255 && qGreen(p) != 255 && qBlue(p) != 255)
                for (int v = y - b; v < y + b; ++v)
                    for (int u = x - b; u < x + b; ++u)
                        if (u >= 0 && v >= 0 && u < in.width() && v < in.height())
                            out.setPixel(u, v, kMaskBlack);
        }
    return out;
}

TEST(MaskImaging, GrownBandMatchesTheSquareByPixelReference)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        QImage img = Filled(37 + round * 5, 23 + round * 3, kMaskWhite);
        for (int i = 0; i < 4 + round * 3; ++i) {
            const QRgb dark[] = {kMaskBlack, qRgb(254, 0, 200), qRgb(10, 20, 30)};
            img.setPixel(int(rng() % img.width()), int(rng() % img.height()), dark[rng() % 3]);
        }
        img.setPixel(0, 0, qRgb(255, 0, 0)); // one channel at 255: not dark
        for (int b : {1, 4, 7})
            EXPECT_EQ(GrowDarkPixels(img, b), GrowByHand(img, b)) << "round " << round << " b " << b;
    }
}

// A dark grey rectangle (grey 100) on white, at a fifth of the mask size.
QImage RectanglePicture()
{
    QImage img = Filled(145, 103, kMaskWhite);
    QPainter p(&img);
    p.fillRect(QRect(40, 30, 65, 43), QColor(100, 100, 100)); // 200..525 x 150..365 once normalised
    return img;
}

bool White(const QImage& img, int x, int y) { return img.pixel(x, y) == kMaskWhite; }
bool Black(const QImage& img, int x, int y) { return img.pixel(x, y) == kMaskBlack; }

TEST(MaskImaging, PictureMasksOfARectangle)
{
    const PictureMaskSet set = MakePictureMaskImages(RectanglePicture(), 160, false);
    ASSERT_EQ(set.picture.size(), QSize(725, 513));
    EXPECT_EQ(set.band, 7); // round(513 / 75)

    // grey point 160: the rectangle (grey 100) is dark and takes words, the white ground not
    EXPECT_TRUE(White(set.picture, 362, 256));
    EXPECT_TRUE(White(set.picture, 205, 155));
    EXPECT_TRUE(Black(set.picture, 100, 100));
    EXPECT_TRUE(Black(set.picture, 5, 5));

    // the outline: a white band along the rectangle's sides, black far from them
    for (auto [x, y] : {std::pair{200, 256}, {525, 256}, {362, 150}, {362, 365}})
        EXPECT_TRUE(White(set.outline, x, y)) << x << "," << y;
    EXPECT_TRUE(Black(set.outline, 362, 256));
    EXPECT_TRUE(Black(set.outline, 60, 60));
    // the band reaches b = 7 beyond the edge line and no further
    int left = 0;
    while (left < 200 && !White(set.outline, left, 256))
        ++left;
    EXPECT_GE(left, 180);
    EXPECT_LE(left, 195);

    // the inner mask is the grey-point mask without the band
    EXPECT_TRUE(White(set.inner, 362, 256));
    EXPECT_TRUE(Black(set.inner, 200, 256));
    EXPECT_TRUE(Black(set.inner, 100, 100));
    for (int y = 0; y < 513; y += 3)
        for (int x = 0; x < 725; x += 3)
            if (White(set.inner, x, y)) {
                ASSERT_TRUE(White(set.picture, x, y) && !White(set.outline, x, y)) << x << "," << y;
            }

    // a grey point below the rectangle's grey: nothing is dark
    const PictureMaskSet low = MakePictureMaskImages(RectanglePicture(), 90, false);
    EXPECT_TRUE(Black(low.picture, 362, 256));
    EXPECT_EQ(ContentBox(low.picture, kMaskBlack), QRect());

    // "Invert mask": the light ground takes the words instead
    const PictureMaskSet inverted = MakePictureMaskImages(RectanglePicture(), 160, true);
    EXPECT_TRUE(Black(inverted.picture, 362, 256));
    EXPECT_TRUE(White(inverted.picture, 100, 100));
}

TEST(MaskImaging, TransparencyBecomesGreyLevels)
{
    QImage img = Filled(4, 1, 0x00FF0000u);
    img.setPixel(1, 0, 0x80FF0000u);
    img.setPixel(2, 0, 0xFF00FF00u);
    const QImage mask = AlphaToMask(img);
    EXPECT_EQ(mask.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(mask.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(FlattenOnto(img, kMaskWhite).pixel(0, 0), kMaskWhite);
}

} // namespace
