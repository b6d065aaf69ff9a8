/*
 * Sizes a run's canvas, picks its grid step, background and mask, and turns the mask into a byte
 * map of the cells words may fill. SetUpCanvas reads the form and writes the canvas state that the
 * other steps start from; ChooseCellSize has to set the cell size before BuildProbabilityMap
 * divides by it. FreeSecondPassCells later opens further cells in the same map, and TraceRunShape
 * outlines the unreduced mask kept beside the reduced one. Black means blocked, in the masks and
 * in the padding put around them. The last functions keep the form's size and angle controls
 * consistent.
 */
#include "CanvasSetup.h"

#include "controls/ControlRules.h"
#include "support/CellMap.h"
#include "support/LargeImage.h"
#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "masks/MaskOutline.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {
// Neighbouring entries are the two sides of one paper, so nine sides make eight papers: metric
// paper 3 is 1754 x 1236. The label tables run in the same order and the name tables hold one
// entry per paper, so the six tables must change together.
constexpr int kMetricSides[9] = {618, 877, 1236, 1754, 2480, 3508, 4961, 7024, 9930};
constexpr int kImperialSides[9] = {638, 825, 1275, 1650, 2550, 3300, 5100, 6600, 10200};
const char* const kMetricLabels[9] = {"10.5", "14.8", "21", "29.7", "42", "59.4", "84.1", "118.9", "168.2"};
const char* const kImperialLabels[9] = {"4.25", "5.5", "8.5", "11", "17", "22", "34", "44", "68"};
const char* const kMetricNames[8] = {"A6", "A5", "A4", "A3", "A2", "A1", "A0", "2A0"};
const char* const kImperialNames[8] = {"Quarter A", "Half A", "ANSI A", "ANSI B", "ANSI C", "ANSI D", "ANSI E", "Double E"};

constexpr QRgb kBlocked = 0xFF000000u;

} // namespace

QSize PaperCanvasSize(int p, bool metric)
{
    // The clamp keeps both p and p - 1 inside the nine sides; the larger side comes first, hence
    // landscape.
    p = std::clamp(p, 1, 8);
    const int* sides = metric ? kMetricSides : kImperialSides;
    return {sides[p], sides[p - 1]};
}

QString PaperName(int p, bool metric)
{
    p = std::clamp(p, 1, 8);
    return QString::fromLatin1(metric ? kMetricNames[p - 1] : kImperialNames[p - 1]);
}

QString PaperLabelSide(int index, bool metric)
{
    // Paper p has the labels p and p + 1: metric paper 3 gives "21" and "29.7".
    index = std::clamp(index, 1, 9);
    return QString::fromLatin1(metric ? kMetricLabels[index - 1] : kImperialLabels[index - 1]);
}

void SetUpCanvas(Session& s)
{
    FormModel& f = s.form;
    CanvasState& c = s.canvas;
    c.SizeMultiplier = static_cast<float>(f.value(Ctl::FontSizeBar)) / 20.0f;
    const double S = s.gen.StartFontSize;
    const int p = f.value(Ctl::CanvasSizeBar);
    const QSize paper = f.checked(Ctl::CBUseVidSize) ? QSize(s.VideoWidth, s.VideoHeight)
                                                     : PaperCanvasSize(p, f.checked(Ctl::SWDataType));
    c.CanvasWidth = paper.width();
    c.CanvasHeight = paper.height();
    // The height follows the picture's proportions at the chosen width; a layered mask, tested
    // after it, replaces that height with its own.
    if (f.checked(Ctl::SWPicture) && !c.PictureImg.isNull())
        c.CanvasHeight = RoundHalfEven(double(c.CanvasWidth) * c.PictureImg.height() / c.PictureImg.width());
    if (c.LayeredMask && !c.MaskImgView.isNull())
        c.CanvasHeight = RoundHalfEven(double(c.MaskImgView.height()) / c.MaskImgView.width() * c.CanvasWidth);

    // The step grows with paper and start size and shrinks as the density or size range rises.
    // With p 3, size range 5, density 50 and start size 40, a is 90, b is 2 and the factor 9.05,
    // so g is 724 / 90, rounded to 8.
    const double a = (f.value(Ctl::SizeRangeBar) + 2.5) * 12;
    const double b = std::pow(2.0, (p - 1) / 2.0);
    const float densityFactor = 17.15f - 0.162f * static_cast<float>(f.value(Ctl::DensityBar));
    int g = RoundHalfEven(b * densityFactor * S / a);
    // The later bound wins: at least 2, then at most a quarter of the start size, then at least 1
    // because the step is a divisor below. Start size 4 ends at 1; start size 1 rounds its quarter
    // to 0 and is lifted to 1.
    if (g <= 1)
        g = 2;
    if (RoundHalfEven(S / 4) < g)
        g = RoundHalfEven(S / 4);
    g = std::max(g, 1);
    c.GridStepX = c.GridStepY = g;

    // Each test that holds overwrites the colour before it, so the order is the precedence: "no
    // colours" beats the rest with white.
    std::uint32_t back = static_cast<std::uint32_t>(f.value(Ctl::BackPanel));
    if (f.checked(Ctl::SWColorFX)) back = static_cast<std::uint32_t>(f.value(Ctl::Panel11));
    if (f.checked(Ctl::SWVariations)) back = static_cast<std::uint32_t>(f.value(Ctl::Panel12));
    if (f.checked(Ctl::SWScheme)) back = static_cast<std::uint32_t>(f.value(Ctl::SchemePanel));
    if (f.checked(Ctl::SWCustom)) back = static_cast<std::uint32_t>(f.value(Ctl::Panel5));
    if (f.checked(Ctl::SWPicture) && f.checked(Ctl::RBBlack)) back = 0;
    if (f.checked(Ctl::SWPicture) && f.checked(Ctl::RBWhite)) back = 0xFFFFFF;
    if (f.checked(Ctl::SWNoCols)) back = 0xFFFFFF;
    c.BackColour = back;

    const int mask = f.value(Ctl::MaskCombo);
    // Entry 0 means no mask and leaves an earlier MaskBitmap and MaskSource in place, which is why
    // BuildProbabilityMap tests MaskCombo as well as the bitmap.
    if (mask != 0) {
        const QString file = ListedMaskFile(s.form, s.masks, mask);
        if (!file.isEmpty()) {
            // a listed mask is read from its file at every run (with the imperial proportion)
            QString error;
            QImage loaded = LoadMaskBitmap(file, MaskProportion(s.gen, c, f.checked(Ctl::SWDataType)), &error);
            // An unreadable mask ends the set-up here, with the canvas size, grid step and
            // background already written.
            if (loaded.isNull())
                throw std::runtime_error(QStringLiteral("mask %1: %2").arg(file, error).toStdString());
            c.MaskBitmap = std::move(loaded);
        } else if (mask == OnTheFlyIndex(s.form) && !c.MaskImgView.isNull()) {
            c.MaskBitmap = c.MaskImgView.convertToFormat(QImage::Format_ARGB32); // the drawn mask
        } else if (!c.MaskImg32.isNull()) {
            c.MaskBitmap = c.MaskImg32.convertToFormat(QImage::Format_ARGB32);
        }
        // "As mask" replaces the choice above with the picture for the current pass; if that
        // picture is null, the choice stands.
        if (f.checked(Ctl::CBAsMask)) {
            const QImage& picture = s.gen.PassNumber == 2 ? c.InnerMask : c.OutlineMask;
            if (!picture.isNull())
                c.MaskBitmap = picture.convertToFormat(QImage::Format_ARGB32);
        }
        // With an opened picture, MaskImg32 takes precedence over the pass pictures, in both
        // passes.
        if (c.PictureOpened && f.checked(Ctl::CBAsMask) && !c.MaskImg32.isNull())
            c.MaskBitmap = c.MaskImg32.convertToFormat(QImage::Format_ARGB32);
        // Padding comes before the resampling, which brings the mask to the grid's width and
        // height whatever its own proportions and would otherwise distort it.
        if (f.checked(Ctl::CBUseVidSize))
            FitMaskToCanvasAspect(c, c.MaskBitmap);
        // Taken after the padding and before the reduction, so that TraceRunShape sees the same
        // framing at full resolution.
        c.MaskSource = c.MaskBitmap; // the shape's outline is traced from it (a shallow copy)
        c.MaskBitmap = ResampleBitmap(c.MaskBitmap, RoundHalfEven(double(c.CanvasWidth) / c.GridStepX),
                                      RoundHalfEven(double(c.CanvasHeight) / c.GridStepY));
    }
    s.LogActivity(QString::asprintf("Paper factor: %3.2f", static_cast<double>(densityFactor)));
    s.LogActivity(QString::asprintf("Dimensions: %d x %d", c.CanvasWidth, c.CanvasHeight));
    s.LogActivity(QString::asprintf("Grid: %d x %d", c.GridStepX, c.GridStepY));
}

void ChooseCellSize(const RunControls& rc, const GenerationState& g, CanvasState& c)
{
    // Quality 1 to 5 gives cells of 5 down to 1 pixels; a higher value would reach 0, a divisor in
    // BuildProbabilityMap. Quality 0 follows the start size by whole division: 100 gives 4, and
    // anything below 48 gives 1.
    const int k = rc.QualityCombo;
    c.CellSize = k > 0 ? 6 - k : std::max(1, g.StartFontSize / 24);
}

namespace {

// The mask pixel that nearest-pixel resampling to a `width` x `height` map puts on each map
// column and row (as ResampleBitmap picks them).
std::vector<int> NearestSources(int size, int sourceSize)
{
    std::vector<int> at(static_cast<size_t>(size));
    // The product is formed in 64 bits before dividing, so large maps don't overflow. Size 4 over
    // 10 source pixels picks 0, 2, 5 and 7.
    for (int i = 0; i < size; ++i)
        at[static_cast<size_t>(i)] = std::min(static_cast<int>(static_cast<long long>(i) * sourceSize / size), sourceSize - 1);
    return at;
}

} // namespace

void BuildProbabilityMap(const RunControls& rc, CanvasState& c)
{
    const int w = std::max(1, RoundHalfEven(double(c.CanvasWidth) / c.CellSize));
    const int h = std::max(1, RoundHalfEven(double(c.CanvasHeight) / c.CellSize));
    if (rc.MaskCombo == 0 || c.MaskBitmap.isNull()) {
        c.ProbabilityMap = NewCellMap(w, h, kCellFree);
        return;
    }
    // The mask is sampled cell by cell, the threshold straight into the byte map: no copy of
    // the mask at map size.
    const QImage mask = c.MaskBitmap.convertToFormat(QImage::Format_ARGB32);
    const std::vector<int> columns = NearestSources(w, mask.width());
    const bool mask2 = rc.RBMask2 != 0;
    c.ProbabilityMap = NewCellMap(w, h, kCellBlocked);
    for (int y = 0; y < h; ++y) {
        const int sy = std::min(static_cast<int>(static_cast<long long>(y) * mask.height() / h), mask.height() - 1);
        const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(sy));
        uchar* line = c.ProbabilityMap.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int r = qRed(in[columns[static_cast<size_t>(x)]]);
            // Only the red channel is read, so masks are taken as grey. Grey 128 is blocked for
            // the first mask and free for "Mask 2"; white 255 is the reverse, and black is blocked
            // in both.
            const bool blocked = mask2 ? (r < 76 || r > 174) : r < 186;
            line[x] = blocked ? kCellBlocked : kCellFree;
        }
    }
}

// Only ever opens cells: those already free in the map stay usable whatever the second mask holds.
void FreeSecondPassCells(const RunControls& rc, CanvasState& c)
{
    if (c.ProbabilityMap.isNull())
        BuildProbabilityMap(rc, c);
    c.ProbabilityMap = ToCellMap(c.ProbabilityMap);
    const int w = c.ProbabilityMap.width();
    const int h = c.ProbabilityMap.height();
    const QImage second = c.MaskBitmap.convertToFormat(QImage::Format_ARGB32);
    if (second.isNull()) {
        // nothing to sample: the mask as resampled from nothing is black everywhere
        return;
    }
    const std::vector<int> columns = NearestSources(w, second.width());
    // The words of the first pass keep their cells even where the second mask is free (a drawn
    // two-mask shape has its grey region in both masks); the index map still holds them.
    const bool indexFits = c.IndexMap.format() == QImage::Format_Grayscale16 && c.IndexMap.size() == c.ProbabilityMap.size();
    for (int y = 0; y < h; ++y) {
        const int sy = std::min(static_cast<int>(static_cast<long long>(y) * second.height() / h), second.height() - 1);
        const auto* in = reinterpret_cast<const QRgb*>(second.constScanLine(sy));
        uchar* line = c.ProbabilityMap.scanLine(y);
        const auto* words = indexFits ? reinterpret_cast<const quint16*>(c.IndexMap.constScanLine(y)) : nullptr;
        for (int x = 0; x < w; ++x) {
            const bool firstPassWord = words && words[x] != 0 && words[x] != 0xFFFF;
            // Any colour but pure black frees the cell, with alpha masked off so that opaque black
            // still counts as black.
            if ((in[columns[static_cast<size_t>(x)]] & 0xFFFFFF) != 0 && !firstPassWord)
                line[x] = kCellFreed;
        }
    }
}

int FreeAreaPercent(const CanvasState& c)
{
    // Counts the cells freed for the second pass too: 5000 open cells in a 200 x 100 map give 25.
    // A null map gives 0.
    const QImage m = ToCellMap(c.ProbabilityMap);
    if (m.isNull())
        return 0;
    long long count = 0;
    for (int y = 0; y < m.height(); ++y) {
        const uchar* line = m.constScanLine(y);
        for (int x = 0; x < m.width(); ++x)
            if (line[x] == kCellFree || line[x] == kCellFreed)
                ++count;
    }
    return RoundHalfEven(count * 100.0 / m.width() / m.height());
}

// Turns the mask a quarter while keeping the bitmap's size. A 60 x 40 mask becomes 40 x 60, drawn
// at (10, -10): its top and bottom 10 rows are cut off, and columns 0 to 9 and 50 to 59 are
// blocked.
void RotatePaperMask(CanvasState& c)
{
    QImage& m = c.MaskBitmap;
    if (m.isNull())
        return;
    const int w = m.width();
    const int h = m.height();
    const QImage turned = m.transformed(QTransform().rotate(-90), Qt::FastTransformation);
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(kBlocked);
    {
        QPainter painter(&out);
        painter.drawImage(RoundHalfEven((w - turned.width()) / 2.0), RoundHalfEven((h - turned.height()) / 2.0), turned);
    }
    const int left = RoundHalfEven((w - h) / 2.0);
    const int right = RoundHalfEven((w + h) / 2.0);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < std::min(left, w); ++x)
            line[x] = kBlocked;
        for (int x = std::max(right, 0); x < w; ++x)
            line[x] = kBlocked;
    }
    m = out;
}

void TraceRunShape(CanvasState& c, const ShapeOutlineRun& run)
{
    if (!run.hasMask || c.MaskSource.isNull() || c.CanvasWidth <= 0 || c.CanvasHeight <= 0) {
        c.RunShape = QImage();
        c.MaskOutline.clear();
        return;
    }
    // the grid the mask was brought down to, and a picture of the shape up to eight times finer
    // (at most the canvas's own pixels, and about four million of them)
    const QSize grid(std::max(1, RoundHalfEven(double(c.CanvasWidth) / c.GridStepX)),
                     std::max(1, RoundHalfEven(double(c.CanvasHeight) / c.GridStepY)));
    // For a 3508 x 2480 canvas with step 8 the grid is 438 x 310; scale 8 would need about 8.7
    // million pixels, so it drops to 5, about 3.4 million.
    int scale = std::clamp(std::min(c.GridStepX, c.GridStepY), 1, 8);
    while (scale > 1 && double(grid.width()) * grid.height() * scale * scale > 4e6)
        --scale;
    // The second pass outranks "Mask 2", and its rule matches the not-black test of
    // FreeSecondPassCells.
    const ShapeRule rule = run.secondPass ? ShapeRule::NotBlack : run.secondMask ? ShapeRule::SecondMask : ShapeRule::FirstMask;
    const QImage shape = FineShape(c.MaskSource, grid, scale, rule, run.rotated);
    // The union needs the first pass's RunShape still in place, so the passes must be traced in
    // order.
    c.RunShape = run.secondPass ? UnitedShape(c.RunShape, shape) : shape;
    // A grid cell takes the mask's value at its top left corner, so the cells the words fill lie
    // half a cell right of and below the picture's shape (left of and below it once turned);
    // half a cell further out the line clears every cell the run could fill.
    const double cellX = double(c.CanvasWidth) / grid.width();
    const double cellY = double(c.CanvasHeight) / grid.height();
    const QPointF shift(cellX / 2, run.rotated ? -cellY / 2 : cellY / 2);
    c.MaskOutline = ShapeOutline(c.RunShape, QSize(c.CanvasWidth, c.CanvasHeight), shift, std::max(cellX, cellY) / 2);
}

void FitMaskToCanvasAspect(const CanvasState& c, QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    const int w = bitmap.width();
    const int h = bitmap.height();
    const double target = double(c.CanvasWidth) / c.CanvasHeight;
    QImage out;
    QPoint at;
    // Pads with black on one axis and never crops or scales. On a 1754 x 1236 canvas a 500 x 500
    // mask becomes 710 x 500, drawn at x 105.
    if (target > double(w) / h) {
        out = QImage(RoundHalfEven(target * h), h, QImage::Format_ARGB32);
        at = QPoint(RoundHalfEven((out.width() - w) / 2.0), 0);
    } else {
        out = QImage(w, RoundHalfEven(double(c.CanvasHeight) / c.CanvasWidth * w), QImage::Format_ARGB32);
        at = QPoint(0, RoundHalfEven((out.height() - h) / 2.0));
    }
    out.fill(kBlocked);
    QPainter painter(&out);
    painter.drawImage(at, bitmap);
    painter.end();
    bitmap = out;
}

void SizeShapeChange(Session& s, ShapeSender sender)
{
    FormModel& f = s.form;
    // the labels follow their bars by themselves; here they take the language of now
    f.refreshLabels();
    if (sender == ShapeSender::MaskCombo)
        ChooseMask(s);
    // Below 10 the random angle is unticked before it is disabled, so the test further down then
    // finds it off and enables the angle bar.
    if (f.value(Ctl::WordAngleBar) < 10) {
        f.setChecked(Ctl::RandomAngleBox, false);
        f.setEnabled(Ctl::RandomAngleBox, false);
    } else {
        f.setEnabled(Ctl::RandomAngleBox, true);
    }
    if (!f.checked(Ctl::RandomAngleBox))
        f.setEnabled(Ctl::WordAngleBar, true);
}

void SelectMeasureSystem(Session& s) { SizeShapeChange(s); }

void OverrideAmount(Session& s)
{
    const int last = s.gen.LastWordIndex;
    // The index counts from 0, so a last index of 11 is passed on as 12 words.
    s.form.setMaximum(Ctl::AmountBar, AmountMaximum(last + 1, s.form.checked(Ctl::SWOverride)));
    SizeShapeChange(s);
}
