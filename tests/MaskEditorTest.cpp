// Drawing a mask in the editor: pen colours, strokes, the working mask file and undo.
#include "TestSupport.h"

#include "masks/MaskDrawing.h"
#include "masks/MaskFiles.h"
#include "masks/MaskImaging.h"
#include "masks/MaskList.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A stroke from a to b in view pixels, with the picture shown at 50 % from (10, 20).
void Stroke(Session& s, QPointF a, QPointF b)
{
    MaskViewMouseDown(s, a, {10, 20}, 50);
    MaskViewMouseMove(s, (a + b) / 2, {10, 20}, 50);
    MaskViewMouseMove(s, b, {10, 20}, 50);
    MaskViewMouseUp(s);
}

TEST(MaskEditor, ViewPointsMapThroughOriginAndZoom)
{
    EXPECT_EQ(MaskEditor::ImagePoint({110, 220}, {10, 20}, 50), QPoint(200, 400));
    EXPECT_EQ(MaskEditor::ImagePoint({10, 20}, {10, 20}, 200), QPoint(0, 0));
    EXPECT_EQ(MaskEditor::ImagePoint({15, 20}, {10, 20}, 200), QPoint(2, 0)); // 2.5 rounds to even
}

// An opaque ARGB32 picture is taken without conversions: every kind of picture must end as
// the two conversions (to RGB32 and back to ARGB32) make it, bit for bit.
TEST(MaskEditor, ANewPictureIsOpaqueArgbAsTheConversionsMakeIt)
{
    QImage opaque(31, 7, QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgba(x * 8, y * 30, 200, 255));
    QImage translucent = opaque;
    translucent.setPixel(30, 6, qRgba(10, 20, 30, 254)); // the last pixel only
    QImage clear = opaque;
    clear.fill(0x00123456u);
    const QImage pictures[] = {opaque, translucent, clear, opaque.convertToFormat(QImage::Format_RGB32),
                               translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                               opaque.convertToFormat(QImage::Format_Grayscale8), QImage()};
    QImage target;
    MaskEditor editor(target);
    for (const QImage& picture : pictures) {
        editor.setPicture(picture);
        const QImage plain = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(target.format(), plain.format());
        ASSERT_EQ(target.size(), plain.size());
        for (int y = 0; y < plain.height(); ++y)
            ASSERT_EQ(0, std::memcmp(target.constScanLine(y), plain.constScanLine(y), size_t(plain.width()) * 4)) << y;
    }
}

TEST(MaskEditor, DrawModesGiveThePenColours)
{
    TestSession t;
    Session& s = t.s();
    struct Case {
        Ctl mode, mask;
        QRgb colour;
    };
    const Case cases[] = {
        {Ctl::RBDraw, Ctl::RBMask1, kMaskWhite},
        {Ctl::RBDraw, Ctl::RBMask2, kMaskGrey},
        {Ctl::RBErase, Ctl::RBMask1, kMaskBlack},
        {Ctl::RBErase, Ctl::RBMask2, kMaskBlack},
    };
    for (const Case& c : cases) {
        s.form.setChecked(c.mode, true);
        s.form.setChecked(c.mask, true);
        SetDrawMode(s);
        s.masks.editor.setPicture(QImage());
        s.form.setValue(Ctl::PenThickBar, 20);
        Stroke(s, {60, 120}, {260, 120}); // image points (100, 200) to (500, 200)
        const QImage& pic = s.canvas.MaskImgView;
        ASSERT_EQ(pic.size(), QSize(725, 513)); // a fresh editor starts black at the view size
        EXPECT_EQ(pic.pixel(300, 200), c.colour);
        EXPECT_EQ(pic.pixel(300, 209), c.colour); // 20 wide
        EXPECT_EQ(pic.pixel(300, 215), kMaskBlack);
        EXPECT_EQ(pic.pixel(50, 200), kMaskBlack);
    }

    // Shift erases; letting go gives back the pen of the chosen mode ("Mask 2": grey)
    s.form.setChecked(Ctl::RBDraw, true);
    s.form.setChecked(Ctl::RBMask2, true);
    SetDrawMode(s);
    MaskShiftDown(s.masks);
    EXPECT_EQ(s.masks.editor.penColour(), kMaskBlack);
    MaskKeyUp(s);
    EXPECT_EQ(s.masks.editor.penColour(), kMaskGrey);
}

TEST(MaskEditor, AStrokeBecomesTheOnTheFlyMask)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    s.form.setValue(Ctl::MaskCombo, 3);
    Stroke(s, {60, 120}, {260, 120});
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), OnTheFlyIndex(s.form));
    EXPECT_EQ(s.masks.MaskIndex, OnTheFlyIndex(s.form));
    EXPECT_FALSE(s.masks.MouseDragging);
    EXPECT_FALSE(s.form.visible(Ctl::NoMaskLbl));
    EXPECT_EQ(s.canvas.MaskImg32, s.canvas.MaskImgView);
    const QImage saved(WorkingMaskFile(s.folders));
    ASSERT_EQ(saved.size(), QSize(725, 513));
    EXPECT_GT(qRed(saved.pixel(300, 200)), 240);

    // once the working file is listed, strokes choose its entry
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    const int listed = static_cast<int>(s.masks.MaskNames.indexOf("m_OnTheFly")) + 1;
    ASSERT_GT(listed, 0);
    Stroke(s, {60, 160}, {260, 160});
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), listed);

    // a move without a pressed button draws nothing
    const QImage before = s.canvas.MaskImgView;
    MaskViewMouseMove(s, {100, 100}, {10, 20}, 50);
    MaskViewMouseUp(s);
    EXPECT_EQ(s.canvas.MaskImgView, before);
}

TEST(MaskEditor, UndoGoesBackTenStrokes)
{
    TestSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::PenThickBar, 10);
    std::vector<QImage> states;
    for (int i = 0; i < 12; ++i) {
        states.push_back(s.canvas.MaskImgView);
        const double y = 30 + i * 20;
        Stroke(s, {20, y}, {300, y});
    }
    EXPECT_EQ(s.masks.editor.undoSteps(), MaskEditor::UndoLimit);
    for (int i = 11; i >= 2; --i) {
        ASSERT_TRUE(MaskUndo(s));
        EXPECT_EQ(s.canvas.MaskImgView, states[static_cast<size_t>(i)]) << "back to before stroke " << i;
        EXPECT_EQ(s.canvas.MaskImg32, s.canvas.MaskImgView);
    }
    EXPECT_FALSE(MaskUndo(s)); // the two oldest strokes are beyond the ten steps
    EXPECT_EQ(s.canvas.MaskImgView, states[2]);
    // the working file follows the undo: strokes 0 and 1 (image rows 20 and 60) stay, 2 (row 100) went
    const QImage saved(WorkingMaskFile(s.folders));
    EXPECT_GT(qRed(saved.pixel(300, 60)), 240);
    EXPECT_LT(qRed(saved.pixel(300, 100)), 10);
}

TEST(MaskEditor, ResetAndReloadReplaceThePictureUndoably)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    Stroke(s, {60, 120}, {260, 120});
    const QImage drawn = s.canvas.MaskImgView;

    ResetMaskBtnClick(s);
    EXPECT_EQ(s.canvas.MaskImgView.pixel(300, 200), kMaskBlack);
    EXPECT_LT(qRed(s.canvas.MaskImg32.pixel(300, 200)), 10);
    EXPECT_LT(qRed(QImage(WorkingMaskFile(s.folders)).pixel(300, 200)), 10);
    ASSERT_TRUE(MaskUndo(s));
    EXPECT_EQ(s.canvas.MaskImgView, drawn);

    // a double click on the preview loads the chosen mask into the editor
    ASSERT_TRUE(SelectMaskByName(s, "m_Circle"));
    s.masks.editor.setPicture(QImage(100, 100, QImage::Format_ARGB32));
    MaskImg32DblClick(s);
    ASSERT_EQ(s.canvas.MaskImgView.size(), QSize(725, 513));
    EXPECT_GT(qRed(s.canvas.MaskImgView.pixel(362, 256)), 240);
    EXPECT_LT(qRed(s.canvas.MaskImgView.pixel(5, 5)), 10);
    s.form.setValue(Ctl::MaskCombo, 0);
    MaskImg32DblClick(s);
    EXPECT_EQ(s.canvas.MaskImgView.pixel(362, 256), kMaskBlack);
}

} // namespace
