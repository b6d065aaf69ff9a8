/*
 * Spreads the picture over the pages of a paged device. PrintBmp checks, locks and sets up the
 * device and gets the plan; PrintTiles then makes one page for each tile and calls back for the
 * content. The callback draws the whole picture in canvas pixels each time: the painter's
 * transform places it, and the clip leaves the part that belongs to the page.
 */
#include "LexaitPrinting.h"

#include "output/PictureExport.h"
#include "output/VectorExport.h"
#include "session/Session.h"

#include <QPagedPaintDevice>
#include <QPainter>

bool CanPrint(const Session& s)
{
    // PrintBmp holds the same RedrawBusy flag, so this also turns down a second job while one is
    // running.
    return s.gen.HasLexait && !s.edit.RedrawBusy && !PrintPictureSize(s).isEmpty();
}

QString NothingToPrintText(const Session& s)
{
    return s.lang.message({Msg::ThereIsNothingToPrint});
}

QSize PrintPictureSize(const Session& s)
{
    return LexaitCanvasSize(s);
}

bool PrintWordsAsText(const Session& s)
{
    const FormModel& f = s.form;
    // Black outlines rule out text only together with the mask; CBBlackOutline alone does not.
    return !f.checked(Ctl::SWPicture) && !s.canvas.LayeredMask && !(f.checked(Ctl::CBAsMask) && f.checked(Ctl::CBBlackOutline));
}

void DrawLexaitForPrint(QPainter& p, const Session& s)
{
    if (PrintWordsAsText(s)) {
        // a copy: the painter's own transform changes with every word
        const QTransform toDevice = p.transform();
        DrawWordsAsText(p, toDevice, s);
        return;
    }
    const QImage picture = ViewerPictureForSaving(s);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched to the canvas size whatever its own pixel size, because the transform expects
    // canvas pixels.
    p.drawImage(QRect(QPoint(0, 0), PrintPictureSize(s)), picture);
}

bool PrintTiles(QPagedPaintDevice& device, const PrintPlan& plan, QSize picture,
                const std::function<void(QPainter&)>& drawPicture)
{
    const QSizeF page = device.pageLayout().fullRectPixels(device.logicalDpiX()).size();
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRectF target = FitToPage(plan.tileSize, page);
    for (size_t k = 0; k < plan.tiles.size(); ++k) {
        // The first page exists after begin, so a new one is asked for from the second tile on.
        if (k > 0 && !device.newPage()) {
            p.end();
            return false;
        }
        const QRect& tile = plan.tiles[k];
        // Skips sizes that would divide by zero or draw nothing. The page has been started by then
        // and stays blank, so later tiles keep their page.
        if (tile.isEmpty() || target.isEmpty() || plan.picture.isEmpty() || picture.isEmpty())
            continue;
        p.save();
        // The clip is set while the transform is the identity, since target is in device pixels.
        p.resetTransform();
        p.setClipRect(target);
        // the part of the sheet stretched onto the fitted page area
        QTransform sheetToPage;
        // The last call acts on a point first. With a tile from x = 500, 500 wide, and a target
        // from 0, 1000 wide, sheet x 750 becomes 250 and then 500.
        sheetToPage.translate(target.x(), target.y());
        sheetToPage.scale(target.width() / tile.width(), target.height() / tile.height());
        sheetToPage.translate(-tile.x(), -tile.y());
        QTransform pictureToSheet;
        pictureToSheet.translate(plan.picture.x(), plan.picture.y());
        pictureToSheet.scale(double(plan.picture.width()) / picture.width(), double(plan.picture.height()) / picture.height());
        // The left factor is applied first: picture to sheet, then sheet to page.
        p.setTransform(pictureToSheet * sheetToPage);
        drawPicture(p);
        p.restore();
    }
    return p.end();
}

namespace {
// Holds RedrawBusy while the job runs: the picture does not change under the printer.
struct RedrawLock {
    // CanPrint has found the flag false before, so clearing it restores the earlier state, also
    // when an exception leaves the job.
    explicit RedrawLock(bool& flag) : flag_(flag) { flag_ = true; }
    ~RedrawLock() { flag_ = false; }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;
    bool& flag_;
};
} // namespace

PrintResult PrintBmp(Session& s, QPagedPaintDevice& device, const PrintOptionsState& st)
{
    if (!CanPrint(s))
        return PrintResult::NothingToPrint;
    RedrawLock lock(s.edit.RedrawBusy);
    try {
        device.setPageMargins(QMarginsF(0, 0, 0, 0));
        device.setPageOrientation(st.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The page for the plan is measured in the chosen orientation before the device is turned
        // to the one PrintLandscape gives. PrintTiles measures the turned page anew, so swapping
        // these steps would change the plan.
        const QSizeF page = device.pageLayout().fullRectPixels(device.logicalDpiX()).size();
        device.setPageOrientation(PrintLandscape(st) ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QSize picture = PrintPictureSize(s);
        const PrintPlan plan = PlanPrint(picture, page, PrintScale(st), !st.PageFill, st.PagesAcross, st.PagesDown);
        s.LogActivity(QStringLiteral("Printing %1 x %2 pages, %3 %").arg(st.PagesAcross).arg(st.PagesDown).arg(RoundHalfEven(PrintScale(st) * 100)));
        const bool printed = PrintTiles(device, plan, picture, [&s](QPainter& p) { DrawLexaitForPrint(p, s); });
        return printed ? PrintResult::Printed : PrintResult::Failed;
    } catch (...) {
        return PrintResult::Failed;
    }
}
