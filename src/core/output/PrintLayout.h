#pragma once
// The sums of printing. The print options window keeps its choices in PrintOptionsState and
// asks these routines for its preview (page outline, tick marks, scale bar and label); the
// print job takes its sheet, the picture's place and scale and the tiles from PlanPrint.

#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <vector>

struct PrintOptionsState {
    // the preview: its margin, the area the page outline may take, the scale at which the
    // picture's width fits that area, and the scale bar (positions in percent)
    int OutlineMargin = 5;
    int AreaWidth = 0;
    int AreaHeight = 0;
    double BaseScale = 1.0;
    int ScaleMin = 10;
    int ScaleMax = 100;
    int ScalePosition = 100;
    // the choices
    bool Landscape = true; // Orient1 (else Orient2, portrait)
    bool PageFill = true;  // FillBox (else CenterBox, "Center the picture")
    int PagesAcross = 1;
    int PagesDown = 1;
};

inline constexpr int kMaxPrintPages = 20;

// FormInitiate: the area is the panel less `areaInset` each way; the pages go back to 1 x 1;
// the scale bar runs from a tenth to the whole of the scale at which the picture's width fits
// the area, and stands at its maximum.
void InitiatePrintOptions(PrintOptionsState& st, QSize panel, int areaInset, int outlineMargin, int pictureWidth);

// SetPageFill: with "Page fill" the scale bar goes to its maximum.
void SetPageFill(PrintOptionsState& st);

// The preview's scale (the bar's position / 100) and the scale the picture is printed at: the
// preview scale against the base scale, at most 1; the bar at its maximum prints at full size.
double PreviewScale(const PrintOptionsState& st);
double PrintScale(const PrintOptionsState& st);
// The scale label: the print scale in percent, "%2.0f%".
QString ScaleLabelText(const PrintOptionsState& st);

// The orientation the printer gets: the chosen one, or, when the pages across and down differ,
// landscape exactly when a page's share of the preview area is wider than high.
bool PrintLandscape(const PrintOptionsState& st);

// The page area of the preview inside the panel: landscape AreaWidth wide and AreaWidth / sqrt 2
// high, `offset` from the left and centred vertically; portrait AreaHeight high and
// AreaHeight / sqrt 2 wide, `offset` from the top and centred horizontally.
QRect PreviewPageRect(const PrintOptionsState& st, QSize panel, int offset);

// The page outline of an outline picture of `outline` size: the frame of the portrait or the
// landscape page, inset by round(extent x (1 - 1/sqrt 2) / 2 - 2 x margin) at its long sides.
int OutlineInset(int extent, int margin);
QRect PageOutlineFrame(QSize outline, int margin, bool landscape);
// Where the tick marks between the pages stand along one edge: start + round(k x extent / count)
// for k = 1 .. count - 1.
std::vector<int> PageTickPositions(int start, int extent, int count);

// One print job. The sheet is the page's shape in picture pixels (the picture fits it at its
// full size); the picture stands in it at `picture` (its scaled size); the tiles are the parts
// of the sheet that go on the pages, column by column, top to bottom within a column, each
// stretched to `tileSize` and fitted to its page.
struct PrintPlan {
    QSize sheet;
    QRect picture;
    QSize tileSize;
    std::vector<QRect> tiles;
    double pageFactor = 1.0; // f: page pixels per picture pixel
};

// The plan for a w x h picture on pages of `page` pixels at scale s (at most 1), centred or at
// the top left, over `across` x `down` pages.
PrintPlan PlanPrint(QSize picture, QSizeF page, double s, bool center, int across, int down);

// A tile of `tile` size fitted to a page of `page` size, centred, without margins.
QRectF FitToPage(QSizeF tile, QSizeF page);
