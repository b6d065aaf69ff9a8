// Whole runs in masks: built-in masks, a drawn two-mask shape with "As mask", a layered mask
// and a mask made from a picture. The words must stay on the mask's free area.
#include "TestSupport.h"

#include "PsdTestWriter.h"
#include "engine/CanvasSetup.h"
#include "engine/GenerationRun.h"
#include "masks/LayeredMasks.h"
#include "masks/MaskDrawing.h"
#include "masks/MaskFiles.h"
#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "masks/PictureMasks.h"
#include "shell/ControlHandlers.h"
#include "text/TextSources.h"
#include "controls/RunControls.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

void OpenSample(Session& s)
{
    ASSERT_TRUE(OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt")));
    s.form.setValue(Ctl::AmountBar, 100);
    s.form.setValue(Ctl::CanvasSizeBar, 2);
}

// White where a mask lets words in ("Mask 1": red at least 186), grown by `margin` pixels: the
// grid and the cells of the placement are coarser than the mask's pixels.
QImage FreeArea(const QImage& mask, int margin)
{
    QImage free = mask.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < free.height(); ++y)
        for (int x = 0; x < free.width(); ++x)
            free.setPixel(x, y, qRed(free.pixel(x, y)) >= 186 ? kMaskWhite : kMaskBlack);
    return Negative(GrowDarkPixels(Negative(free), margin));
}

struct Ink {
    int inside = 0;
    int outside = 0;
};

// The pixels of the result that differ from the ground, counted on and off the free area.
Ink CountInk(const QImage& result, const QImage& freeArea, QRgb ground)
{
    Ink ink;
    for (int y = 0; y < result.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(result.constScanLine(y));
        const int my = y * freeArea.height() / result.height();
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (ground & 0xFFFFFF))
                continue;
            const int mx = x * freeArea.width() / result.width();
            (freeArea.pixel(mx, my) == kMaskWhite ? ink.inside : ink.outside) += 1;
        }
    }
    return ink;
}

TEST(MaskRun, WordsStayOnTheWhiteOfBuiltInMasks)
{
    for (const char* name : {"m_Star", "m_LetterS", "m_Moon", "m_TwoMasks"}) {
        SCOPED_TRACE(name);
        TestSession t;
        Session& s = t.s();
        OpenSample(s);
        FillMaskList(s.masks, s.form, s.folders, s.lang);
        ASSERT_TRUE(SelectMaskByName(s, name));
        StartLexait(s);
        ASSERT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join("\n").toStdString();
        EXPECT_GT(s.gen.PlacedCount, 15);
        const QImage mask(ListedMaskFile(s.form, s.masks, s.form.value(Ctl::MaskCombo)));
        const Ink ink = CountInk(s.canvas.ResultBitmap, FreeArea(mask, 6), 0xFFFFFFFFu);
        EXPECT_GT(ink.inside, 5000);
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST(MaskRun, ADrawnTwoMaskShapeFillsTheGreyFirstWithAsMask)
{
    TestSession t;
    Session& s = t.s();
    OpenSample(s);
    s.form.setValue(Ctl::PenThickBar, 100);
    // the view shows the picture at 50 % from (10, 20): image y = (view y - 20) * 2
    auto stroke = [&](double imageY) {
        MaskViewMouseDown(s, {60, 20 + imageY / 2}, {10, 20}, 50);
        MaskViewMouseMove(s, {322, 20 + imageY / 2}, {10, 20}, 50);
        MaskViewMouseUp(s);
    };
    s.form.setChecked(Ctl::RBMask1, true);
    RunControlHandler(s, Ctl::RBMask1);
    stroke(330); // white band, rows 280..380
    s.form.setChecked(Ctl::RBMask2, true);
    RunControlHandler(s, Ctl::RBMask2);
    stroke(130); // grey band, rows 80..180
    ASSERT_EQ(s.canvas.MaskImgView.pixel(362, 130), kMaskGrey);
    ASSERT_EQ(s.canvas.MaskImgView.pixel(362, 330), kMaskWhite);

    s.form.setChecked(Ctl::CBAsMask, true);
    StartLexait(s);
    EXPECT_EQ(s.gen.PassNumber, 2);
    const auto& placed = s.placement.PlacedWords;
    ASSERT_GT(placed.size(), 20u);
    auto row = [&](const TPlaced& w) { return w.Y * 513.0 / s.canvas.CanvasHeight; };
    size_t greyFirst = 1;
    while (greyFirst < placed.size() && row(placed[greyFirst]) > 70 && row(placed[greyFirst]) < 190)
        ++greyFirst;
    EXPECT_GT(greyFirst, 6u); // the first pass fills the grey band
    int white = 0;
    for (size_t i = 1; i < placed.size(); ++i) {
        EXPECT_TRUE((row(placed[i]) > 70 && row(placed[i]) < 190) || (row(placed[i]) > 270 && row(placed[i]) < 390))
            << placed[i].Tekst.toStdString() << " at row " << row(placed[i]);
        white += row(placed[i]) > 270;
    }
    EXPECT_GT(white, 5); // the second pass adds the white band
}

// The second pass frees the cells of its mask, but not those the first pass's words cover:
// in a drawn two-mask shape the grey region belongs to both masks.
TEST(MaskRun, TheSecondPassKeepsTheCellsOfTheFirstPassWords)
{
    TestSession t;
    Session& s = t.s();
    CanvasState& c = s.canvas;
    c.CanvasWidth = 40;
    c.CanvasHeight = 20;
    c.CellSize = 1;
    c.MaskBitmap = QImage(40, 20, QImage::Format_ARGB32);
    c.MaskBitmap.fill(kMaskGrey);
    c.MaskBitmap.setPixel(30, 10, kMaskBlack);
    c.ProbabilityMap = QImage(40, 20, QImage::Format_ARGB32);
    c.ProbabilityMap.fill(0xFF000000u);
    c.IndexMap = QImage(40, 20, QImage::Format_Grayscale16);
    c.IndexMap.fill(0);
    reinterpret_cast<quint16*>(c.IndexMap.scanLine(5))[5] = 7; // word 7 of the first pass
    FreeSecondPassCells(ReadRunControls(s.form), s.canvas);
    EXPECT_EQ(c.ProbabilityMap.pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(c.ProbabilityMap.pixel(6, 5), 0x00FFFFFFu);
    EXPECT_EQ(c.ProbabilityMap.pixel(30, 10), 0xFF000000u); // black in the second mask
}

TEST(MaskRun, ALayeredMaskPlacesWordsOnItsLowerLayer)
{
    TestSession t;
    Session& s = t.s();
    OpenSample(s);
    const QSize canvas(200, 100); // a wider proportion than the paper's
    QImage ground(canvas, QImage::Format_ARGB32);
    ground.fill(0xFF3060C0u);
    QImage disc(canvas, QImage::Format_ARGB32);
    disc.fill(0x00000000u);
    {
        QPainter p(&disc);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(100, 50), 45, 45);
    }
    const QByteArray psd = psdtest::WritePsd(
        canvas, {{"Ground", QRect({0, 0}, canvas), ground}, {"Disc", QRect({0, 0}, canvas), disc}}, ground, true);
    s.form.setChecked(Ctl::CBCopy, false);
    ASSERT_TRUE(OpenLayeredMaskFile(s, t.writeFile("layered.psd", psd)));
    StartLexait(s);
    EXPECT_EQ(s.canvas.CanvasHeight, RoundHalfEven(s.canvas.CanvasWidth / 2.0));
    EXPECT_EQ(s.canvas.ResultBitmap.pixel(3, 3), 0xFF3060C0u); // the lower layer is the ground
    EXPECT_GT(s.gen.PlacedCount, 10);
    const Ink ink = CountInk(s.canvas.ResultBitmap, FreeArea(s.canvas.MaskImgView, 3), 0xFF3060C0u);
    EXPECT_GT(ink.inside, 3000);
    EXPECT_EQ(ink.outside, 0);
}

TEST(MaskRun, APictureMaskTakesTheDarkPartsOfThePicture)
{
    TestSession t;
    Session& s = t.s();
    OpenSample(s);
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    QImage picture(290, 206, QImage::Format_RGB32); // ratio within 2 % of sqrt(2): no padding
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setBrush(QColor(40, 40, 90));
        p.setPen(Qt::NoPen);
        p.drawPie(QRect(40, 20, 210, 170), 30 * 16, 300 * 16); // a dark "pac-man"
    }
    const QString file = t.dir.path() + "/pie.jpg";
    ASSERT_TRUE(picture.save(file, "JPEG", 95));
    ASSERT_TRUE(OpenPictureFile(s, file));
    s.form.setChecked(Ctl::CBAsMask, true);
    RunControlHandler(s, Ctl::CBAsMask);
    StartLexait(s);
    ASSERT_TRUE(t.host.messages.isEmpty());
    EXPECT_GT(s.gen.PlacedCount, 10);
    const Ink ink = CountInk(s.canvas.ResultBitmap, FreeArea(s.masks.PictureMask, 6), 0xFFFFFFFFu);
    EXPECT_GT(ink.inside, 5000);
    EXPECT_EQ(ink.outside, 0);
}

} // namespace
