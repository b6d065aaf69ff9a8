// Layered masks and pictures opened as masks, through the session as the program uses them.
#include "TestSupport.h"

#include "PsdTestWriter.h"
#include "engine/CanvasSetup.h"
#include "masks/LayeredMasks.h"
#include "masks/MaskFiles.h"
#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "masks/PictureFiles.h"
#include "masks/PictureMasks.h"
#include "shell/ControlHandlers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Filled(QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// A read picture is converted in place where Qt can: every kind of file must still give the
// ARGB32 pixels of the plain conversions (transparent parts kept, opaque ones opaque).
TEST(PictureFiles, ReadPicturesAreArgbAsThePlainConversionsMakeThem)
{
    QImage colours(23, 9, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgba(x * 11, y * 28, 255 - x * 11, x % 3 == 0 ? 40 : 255));
    struct Case { const char* format; QImage picture; };
    const Case cases[] = {
        {"PNG", colours},
        {"PNG", colours.convertToFormat(QImage::Format_RGB32)},
        {"PNG", colours.convertToFormat(QImage::Format_Grayscale8)},
        {"JPEG", colours.convertToFormat(QImage::Format_RGB32)},
        {"BMP", colours.convertToFormat(QImage::Format_RGB888)},
        {"PNG", colours.convertToFormat(QImage::Format_Indexed8)},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(c.picture.save(&buffer, c.format)) << c.format;
        QString error;
        const QImage read = ReadPictureData(bytes, &error);
        ASSERT_FALSE(read.isNull()) << c.format << error.toStdString();
        const QImage decoded = QImage::fromData(bytes);
        const QImage plain = decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(read.format(), QImage::Format_ARGB32) << c.format;
        ASSERT_EQ(read.size(), plain.size()) << c.format;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                ASSERT_EQ(read.pixel(x, y), plain.pixel(x, y)) << c.format << " at " << x << "," << y;
    }
}

TEST(LayeredMask, TheUpperLayerIsTheMaskAndTheLowerThePicture)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.form.setChecked(Ctl::CBCopy, false); // the editor keeps the layer's own size
    ASSERT_TRUE(OpenLayeredMaskFile(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/psd/two-layers.psd")));
    EXPECT_TRUE(s.canvas.LayeredMask);
    EXPECT_TRUE(t.host.messages.isEmpty());
    // upper layer: a grey ellipse on transparency, which turns black
    const QImage& mask = s.canvas.MaskImgView;
    ASSERT_EQ(mask.size(), QSize(40, 30));
    EXPECT_EQ(mask.pixel(20, 15), qRgb(128, 128, 128));
    EXPECT_EQ(mask.pixel(1, 1), kMaskBlack);
    EXPECT_EQ(s.masks.AlphaMaskBitmap, mask);
    // lower layer: white
    ASSERT_EQ(s.canvas.PictureImg.size(), QSize(40, 30));
    EXPECT_EQ(s.canvas.PictureImg.pixel(1, 1), kMaskWhite);
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), OnTheFlyIndex(s.form));
    EXPECT_EQ(QImage(WorkingMaskFile(s.folders)).size(), QSize(40, 30));
    EXPECT_EQ(s.canvas.MaskImg32.size(), QSize(40, 30));

    // the canvas takes the layer's proportion
    SetUpCanvas(s);
    EXPECT_EQ(s.canvas.CanvasWidth, 877);
    EXPECT_EQ(s.canvas.CanvasHeight, 658); // round(30 / 40 * 877)

    RemoveLayeredMask(s);
    EXPECT_FALSE(s.canvas.LayeredMask);
    EXPECT_TRUE(s.canvas.PictureImg.isNull());
    SetUpCanvas(s);
    EXPECT_EQ(s.canvas.CanvasHeight, 618);
}

TEST(LayeredMask, TheTwoUpperLayersCountAndOneLayerIsNotEnough)
{
    TestSession t;
    Session& s = t.s();
    const QSize canvas(30, 20);
    QImage square = Filled({10, 10}, 0xFFFFFFFFu);
    const QByteArray three = psdtest::WritePsd(
        canvas,
        {{"Red", QRect({0, 0}, canvas), Filled(canvas, 0xFFFF0000u)},
         {"Green", QRect({0, 0}, canvas), Filled(canvas, 0xFF00FF00u)},
         {"Square", QRect(5, 5, 10, 10), square}},
        Filled(canvas, 0xFFFFFFFFu), false);
    ASSERT_TRUE(OpenLayeredMaskFile(s, t.writeFile("three.psd", three)));
    EXPECT_EQ(s.canvas.PictureImg.pixel(0, 0), 0xFF00FF00u);
    ASSERT_EQ(s.masks.LayerHolder.size(), 2u);
    EXPECT_EQ(s.masks.LayerHolder[1].pixel(6, 6), kMaskWhite);
    EXPECT_EQ(s.masks.LayerHolder[1].pixel(20, 6), kMaskBlack);

    const QByteArray one = psdtest::WritePsd(canvas, {{"Only", QRect({0, 0}, canvas), Filled(canvas, 0xFFFFFFFFu)}},
                                             Filled(canvas, 0xFFFFFFFFu), true);
    EXPECT_FALSE(OpenLayeredMaskFile(s, t.writeFile("one.psd", one)));
    EXPECT_FALSE(s.canvas.LayeredMask);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], s.lang.message({Msg::TheLayeredMaskCouldNot, Msg::PleaseSelectADifferentFile}));

    // the dialog: cancelled, nothing happens
    EXPECT_FALSE(OpenLayeredMask(s));
    EXPECT_EQ(t.host.messages.size(), 1);
}

// A grey rectangle (grey 100) on white, 145 x 103.
QImage RectanglePicture()
{
    QImage img = Filled({145, 103}, 0xFFFFFFFFu);
    QPainter p(&img);
    p.fillRect(QRect(40, 30, 65, 43), QColor(100, 100, 100));
    return img;
}

TEST(PictureMask, AnOpenedPictureGivesItsMasksAndAsMaskUsesThem)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.form.setChecked(Ctl::CBAsMask, true);
    const QString file = t.dir.path() + "/rect.png";
    ASSERT_TRUE(RectanglePicture().save(file));
    ASSERT_TRUE(OpenPictureFile(s, file));
    EXPECT_TRUE(s.canvas.PictureOpened);
    EXPECT_TRUE(s.form.enabled(Ctl::SWPicture));
    EXPECT_FALSE(s.form.checked(Ctl::CBAsMask));
    EXPECT_EQ(s.canvas.PictureImg.size(), QSize(725, 513));
    EXPECT_EQ(s.masks.PictureWidth, 725);
    EXPECT_EQ(s.masks.PictureOriginal.size(), QSize(145, 103));
    EXPECT_EQ(s.canvas.OutlineMask.size(), QSize(725, 513));
    EXPECT_EQ(s.canvas.InnerMask.size(), QSize(725, 513));
    // an opaque picture leaves the editor's mask as it was (here: a fresh black one)
    EXPECT_EQ(s.canvas.MaskImgView.pixel(362, 256), kMaskBlack);
    EXPECT_EQ(s.canvas.MaskImg32, s.canvas.MaskImgView);

    // a click of "As mask": the dark parts become the on-the-fly mask
    s.form.setChecked(Ctl::CBAsMask, true);
    RunControlHandler(s, Ctl::CBAsMask);
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), OnTheFlyIndex(s.form));
    EXPECT_EQ(s.canvas.MaskImgView.pixel(362, 256), kMaskWhite);
    EXPECT_EQ(s.canvas.MaskImgView.pixel(50, 50), kMaskBlack);
    EXPECT_GT(qRed(QImage(WorkingMaskFile(s.folders)).pixel(362, 256)), 240);

    // the grey point moves below the rectangle's grey: no dark part is left
    s.form.setValue(Ctl::GrayPointBar, 90);
    RunControlHandler(s, Ctl::GrayPointBar);
    EXPECT_EQ(s.canvas.MaskImgView.pixel(362, 256), kMaskBlack);
    s.form.setChecked(Ctl::CBInvertMask, true);
    RunControlHandler(s, Ctl::CBInvertMask);
    EXPECT_EQ(s.canvas.MaskImgView.pixel(362, 256), kMaskWhite);
    EXPECT_EQ(s.canvas.MaskImgView.pixel(50, 50), kMaskWhite);
}

TEST(PictureMask, TransparencyBecomesTheMaskEvenOverAnOlderWorkingMask)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    // an older drawing in the working file
    QImage old = Filled({725, 513}, 0xFFFFFFFFu);
    QDir().mkpath(s.folders.Masks());
    ASSERT_TRUE(old.save(WorkingMaskFile(s.folders), "JPEG"));

    QImage logo = Filled({300, 400}, 0x00FFFFFFu); // portrait, transparent around a red disc
    {
        QPainter p(&logo);
        p.setBrush(QColor(255, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(150, 200), 100, 100);
    }
    const QString file = t.dir.path() + "/logo.png";
    ASSERT_TRUE(logo.save(file));
    ASSERT_TRUE(OpenPictureFile(s, file));
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), OnTheFlyIndex(s.form));
    // the disc is the mask (fitted 513 high: centre 362, 256), the transparent ground is black
    EXPECT_GT(qRed(s.canvas.MaskImg32.pixel(362, 256)), 240);
    EXPECT_LT(qRed(s.canvas.MaskImg32.pixel(362, 40)), 10);
    EXPECT_LT(qRed(s.canvas.MaskImg32.pixel(40, 256)), 10);
    EXPECT_EQ(s.masks.AlphaMaskBitmap.size(), QSize(725, 513));
    // the picture, padded white, is the picture view
    EXPECT_EQ(s.canvas.PictureImg.pixel(40, 256), kMaskWhite);
    EXPECT_EQ(s.canvas.PictureImg.pixel(362, 256), 0xFFFF0000u);
}

TEST(PictureMask, EducationalPickers)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    const int circle = static_cast<int>(s.masks.MaskNames.indexOf("m_Circle"));
    ASSERT_GE(circle, 0);
    s.form.setChecked(Ctl::SWPicture, true);
    ASSERT_TRUE(MultiMaskImageSelect(s, circle));
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), circle + 1);
    EXPECT_GT(qRed(s.canvas.MaskImgView.pixel(362, 256)), 240);
    EXPECT_FALSE(s.form.checked(Ctl::SWPicture));
    EXPECT_FALSE(s.form.enabled(Ctl::SWPicture));
    s.form.setChecked(Ctl::CBEduNoShape, true);
    ASSERT_TRUE(MultiMaskImageSelect(s, circle));
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), 0);
    EXPECT_FALSE(MultiMaskImageSelect(s, 999));

    const QString file = t.dir.path() + "/rect.png";
    ASSERT_TRUE(RectanglePicture().save(file));
    ASSERT_TRUE(MultiPictImageSelect(s, file));
    EXPECT_TRUE(s.form.checked(Ctl::SWPicture));
    EXPECT_EQ(s.canvas.PictureImg.size(), QSize(725, 513));
}

} // namespace

namespace {

// A 16-bit two-layer Photoshop file, as Photoshop writes one, is a layered mask like an 8-bit one.
TEST(LayeredMask, SixteenBitFileIsUsedAsAnEightBitOne)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.form.setChecked(Ctl::CBCopy, false);
    const QSize canvas(40, 30);
    QImage shape = Filled(QSize(20, 14), 0);
    for (int y = 2; y < 12; ++y)
        for (int x = 4; x < 16; ++x)
            shape.setPixel(x, y, qRgb(128, 128, 128));
    const QString file = t.writeFile("deep.psd", psdtest::WritePsd(canvas,
        {{"Background", QRect(QPoint(0, 0), canvas), Filled(canvas, 0xFFFFFFFF), false}, {"Shape", QRect(10, 8, 20, 14), shape}},
        Filled(canvas, 0xFFFFFFFF), true, nullptr, true));
    ASSERT_TRUE(OpenLayeredMaskFile(s, file)) << t.host.messages.join('|').toStdString();
    EXPECT_TRUE(t.host.messages.isEmpty());
    EXPECT_EQ(s.canvas.MaskImgView.pixel(20, 15), qRgb(128, 128, 128));
    EXPECT_EQ(s.canvas.MaskImgView.pixel(1, 1), kMaskBlack);
    EXPECT_EQ(s.canvas.PictureImg.pixel(1, 1), kMaskWhite);
}

// Photos above Qt's own 128 MB decoding cap are read; one above the program's pixel limit is
// read at a reduced size (JPEG); the messages tell a missing, a too large and a damaged file apart.
TEST(PictureMask, LargePicturesAreReadAndFaultsAreToldApart)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    {
        QImage photo(6000, 6000, QImage::Format_RGB888); // 36 megapixels: 144 MB once decoded to 32 bits
        photo.fill(qRgb(90, 160, 220));
        ASSERT_TRUE(photo.save(t.dir.path() + "/photo.jpg", "JPEG", 20));
    }
    QString error;
    PictureFault fault = PictureFault::Damaged;
    const QImage photo = ReadPicture(t.dir.path() + "/photo.jpg", &error, &fault);
    EXPECT_EQ(photo.size(), QSize(6000, 6000)) << error.toStdString();
    EXPECT_EQ(fault, PictureFault::None);
    EXPECT_TRUE(LoadMaskFromFile(s, t.dir.path() + "/photo.jpg"));
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join('|').toStdString();
    {
        QImage huge(8200, 8200, QImage::Format_Grayscale8); // over the 64-megapixel limit
        huge.fill(200);
        ASSERT_TRUE(huge.save(t.dir.path() + "/huge.jpg", "JPEG", 20));
    }
    const QImage reduced = ReadPicture(t.dir.path() + "/huge.jpg", &error, &fault);
    ASSERT_FALSE(reduced.isNull()) << error.toStdString();
    EXPECT_LE(qint64(reduced.width()) * reduced.height(), kPictureMaxPixels);
    EXPECT_NEAR(reduced.width(), reduced.height(), 1);

    // a GIF that declares 20000 x 20000 pixels is refused before it is decoded
    QByteArray gif("GIF89a");
    auto put16 = [&](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    put16(20000);
    put16(20000);
    gif.append("\x80\x00\x00", 3).append("\x00\x00\x00\xff\xff\xff", 6); // two colours
    gif.append(',');
    put16(0);
    put16(0);
    put16(20000);
    put16(20000);
    gif.append("\x00\x02\x02\x4c\x01\x00;", 7);
    struct Case { const char* name; QString file; PictureFault fault; int message; };
    const Case cases[] = {
        {"missing", t.dir.path() + "/nothing.jpg", PictureFault::Missing, 304},
        {"too large", t.writeFile("wide.gif", gif), PictureFault::TooLarge, 306},
        {"damaged", t.writeFile("broken.png", QByteArray("\x89PNG\r\n\x1a\n-not-really", 19)), PictureFault::Damaged, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ReadPicture(c.file, &error, &fault).isNull());
        EXPECT_EQ(fault, c.fault) << error.toStdString();
        t.host.messages.clear();
        EXPECT_FALSE(OpenPictureFile(s, c.file));
        ASSERT_EQ(t.host.messages.size(), 1);
        EXPECT_EQ(t.host.messages[0], s.lang.message({c.message, Msg::PleaseSelectADifferentFile}));
        if (c.fault != PictureFault::Damaged) { // a text of its own, not the damaged file's
            EXPECT_NE(s.lang.message({c.message}), s.lang.message({Msg::ThePictureCouldNotBe}));
        }
    }
    // a language file from before the new texts: the general text, never an empty line
    ASSERT_TRUE(s.lang.load(t.writeText("Old.lan", "[Interactions]\n301=Not readable.\n302=Choose another.\n")));
    t.host.messages.clear();
    EXPECT_FALSE(OpenPictureFile(s, t.dir.path() + "/nothing.jpg"));
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], s.lang.message({Msg::ThePictureCouldNotBe, Msg::PleaseSelectADifferentFile}));
}

} // namespace
