/*
 * Holds the arithmetic shared by the print preview and the print job. InitiatePrintOptions must
 * run first, since it sets the area, base scale and bar limits that the preview routines read from
 * PrintOptionsState. PlanPrint uses none of that state: it takes the scale, pages and centring as
 * arguments and returns the sheet, the picture's place and the tiles, and FitToPage then places a
 * tile on its page.
 */
#include "PrintLayout.h"

#include "session/Session.h"

#include <algorithm>
#include <cmath>

namespace {
// The short side of a previewed page over its long side.
const double kRootHalf = 1.0 / std::sqrt(2.0);
}

void InitiatePrintOptions(PrintOptionsState& st, QSize panel, int areaInset, int outlineMargin, int pictureWidth)
{
    st.OutlineMargin = outlineMargin;
    st.AreaWidth = std::max(1, panel.width() - areaInset);
    st.AreaHeight = std::max(1, panel.height() - areaInset);
    st.PagesAcross = 1;
    st.PagesDown = 1;
    // For an area 400 wide and a picture 1000 wide the base scale is 0.4, so the bar runs from 4
    // to 40.
    st.BaseScale = double(st.AreaWidth) / std::max(1, pictureWidth);
    // a picture far wider than the area still keeps a bar of at least one step
    st.ScaleMax = std::max(1, RoundHalfEven(st.BaseScale * 100.0));
    st.ScaleMin = std::clamp(RoundHalfEven(st.BaseScale * 10.0), 1, st.ScaleMax);
    st.ScalePosition = st.ScaleMax;
}

void SetPageFill(PrintOptionsState& st)
{
    if (st.PageFill)
        st.ScalePosition = st.ScaleMax;
}

double PreviewScale(const PrintOptionsState& st)
{
    return st.ScalePosition / 100.0;
}

double PrintScale(const PrintOptionsState& st)
{
    // The bar's maximum is the base scale rounded to whole percents, which may lie a little
    // under it: at the maximum the picture is printed as large as the page allows.
    if (st.ScalePosition >= st.ScaleMax)
        return 1.0;
    // Dividing by the base scale makes the result relative to the full print size: with base 0.4,
    // position 20 gives 0.2 / 0.4 = 0.5.
    return std::min(PreviewScale(st) / st.BaseScale, 1.0);
}

QString ScaleLabelText(const PrintOptionsState& st)
{
    return QString::asprintf("%2.0f%%", PrintScale(st) * 100.0);
}

bool PrintLandscape(const PrintOptionsState& st)
{
    if (st.PagesAcross == st.PagesDown)
        return st.Landscape;
    // An area of 500 x 400 with 1 page across and 2 down compares 500 with 200 and gives
    // landscape; 2 across and 1 down compares 250 with 400 and gives portrait.
    return double(st.AreaWidth) / st.PagesAcross > double(st.AreaHeight) / st.PagesDown;
}

QRect PreviewPageRect(const PrintOptionsState& st, QSize panel, int offset)
{
    if (st.Landscape) {
        const int h = RoundHalfEven(st.AreaWidth * kRootHalf);
        return {offset, (panel.height() - h) / 2, st.AreaWidth, h};
    }
    const int w = RoundHalfEven(st.AreaHeight * kRootHalf);
    return {(panel.width() - w) / 2, offset, w, st.AreaHeight};
}

int OutlineInset(int extent, int margin)
{
    // For extent 400 and margin 5 this is round(58.58 - 10) = 49.
    return RoundHalfEven(extent * (1.0 - kRootHalf) / 2.0 - 2.0 * margin);
}

QRect PageOutlineFrame(QSize outline, int margin, bool landscape)
{
    const int w = outline.width();
    const int h = outline.height();
    if (landscape) {
        const int inset = OutlineInset(h, margin);
        return {margin, inset + margin, w - 2 * margin, h - 2 * (inset + margin)};
    }
    const int inset = OutlineInset(w, margin);
    return {inset + margin, margin, w - 2 * (inset + margin), h - 2 * margin};
}

std::vector<int> PageTickPositions(int start, int extent, int count)
{
    std::vector<int> ticks;
    // Only inner borders get a tick, so a count of 1 gives none. Start 10, extent 100 and count 3
    // give 43 and 77.
    for (int k = 1; k < count; ++k)
        ticks.push_back(start + RoundHalfEven(double(k) * extent / count));
    return ticks;
}

PrintPlan PlanPrint(QSize picture, QSizeF page, double s, bool center, int across, int down)
{
    PrintPlan plan;
    const int w = std::max(1, picture.width());
    const int h = std::max(1, picture.height());
    const double pw = page.width();
    const double ph = page.height();
    across = std::clamp(across, 1, kMaxPrintPages);
    down = std::clamp(down, 1, kMaxPrintPages);
    s = std::clamp(s, 0.0, 1.0);
    // The smaller ratio lets the whole picture fit at scale 1. A 1000 x 500 picture on a 2000 x
    // 3000 page gives f = 2 and a sheet of 1000 x 1500; centring then sets oy to 500.
    const float f = std::min(float(pw) / float(w), float(ph) / float(h));
    plan.pageFactor = f;
    int ox = 0;
    int oy = 0;
    if (center) {
        if (ph / pw > double(h) / w)
            oy = RoundHalfEven((ph / f - h) / 2.0);
        else
            ox = RoundHalfEven((pw / f - w) / 2.0);
    }
    // Half of what scaling takes away is added on each axis, with or without centring. In the
    // example above, s = 0.5 puts a 500 x 250 picture at (250, 625).
    ox += RoundHalfEven((1.0 - s) * w / 2.0);
    oy += RoundHalfEven((1.0 - s) * h / 2.0);
    plan.picture = QRect(ox, oy, RoundHalfEven(w * s), RoundHalfEven(h * s));
    plan.sheet = QSize(RoundHalfEven(pw / f), RoundHalfEven(ph / f));
    const int sw = plan.sheet.width();
    const int sh = plan.sheet.height();
    plan.tileSize = QSize(RoundHalfEven(double(sw) / across), RoundHalfEven(double(sh) / down));
    for (int i = 1; i <= across; ++i)
        for (int j = 1; j <= down; ++j) {
            // Both edges are rounded from the sheet size, not added up from tileSize, so
            // neighbouring tiles share an edge without gap or overlap. A sheet 100 wide over 3
            // pages has edges 0, 33, 67 and 100.
            const QPoint from(RoundHalfEven(double(sw) * (i - 1) / across), RoundHalfEven(double(sh) * (j - 1) / down));
            const QPoint to(RoundHalfEven(double(sw) * i / across), RoundHalfEven(double(sh) * j / down));
            plan.tiles.emplace_back(from, QSize(to.x() - from.x(), to.y() - from.y()));
        }
    return plan;
}

QRectF FitToPage(QSizeF tile, QSizeF page)
{
    if (tile.isEmpty() || page.isEmpty())
        return {};
    // One factor for both axes keeps the shape: a 500 x 500 tile on a 2000 x 3000 page becomes
    // 2000 x 2000 at (0, 500).
    const double k = std::min(page.width() / tile.width(), page.height() / tile.height());
    const QSizeF fitted(tile.width() * k, tile.height() * k);
    return {(page.width() - fitted.width()) / 2.0, (page.height() - fitted.height()) / 2.0, fitted.width(), fitted.height()};
}
