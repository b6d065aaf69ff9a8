// Printing over pages: the print options' sums, and the printed pages read back by poppler
// (pdfinfo, pdftoppm, pdftotext) from a PDF device.
#include "PdfTools.h"
#include "TestSupport.h"

#include "files/PartFile.h"
#include "output/LexaitPrinting.h"
#include "output/PdfInfo.h"
#include "output/PrintLayout.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// Colours of a page picture: the PDF may keep the picture with a lossy compression.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 && std::abs(qBlue(a) - qBlue(b)) <= 12;
}

PrintOptionsState SquareArea(bool landscape, int across, int down)
{
    PrintOptionsState st;
    InitiatePrintOptions(st, QSize(460, 460), 60, 5, 1600);
    st.Landscape = landscape;
    st.PagesAcross = across;
    st.PagesDown = down;
    return st;
}

} // namespace

TEST(PrintLayout, OptionsWindowSums)
{
    // a 400 x 400 area for a picture 1600 wide: the bar runs from 2 (2.5 rounded to even) to 25
    PrintOptionsState st = SquareArea(true, 1, 1);
    EXPECT_EQ(st.AreaWidth, 400);
    EXPECT_EQ(st.AreaHeight, 400);
    EXPECT_DOUBLE_EQ(st.BaseScale, 0.25);
    EXPECT_EQ(st.ScaleMin, 2);
    EXPECT_EQ(st.ScaleMax, 25);
    EXPECT_EQ(st.ScalePosition, 25);
    EXPECT_EQ(ScaleLabelText(st), QStringLiteral("100%"));

    st.PageFill = false;
    st.ScalePosition = 12;
    EXPECT_DOUBLE_EQ(PrintScale(st), 0.48);
    EXPECT_EQ(ScaleLabelText(st), QStringLiteral("48%"));
    st.PageFill = true;
    SetPageFill(st);
    EXPECT_EQ(st.ScalePosition, 25);

    // a base scale that rounds down to the bar's maximum still prints at full size
    PrintOptionsState odd;
    InitiatePrintOptions(odd, QSize(1100, 800), 60, 5, 2400); // 1040 / 2400 = 0.4333
    EXPECT_EQ(odd.ScaleMax, 43);
    EXPECT_DOUBLE_EQ(PrintScale(odd), 1.0);
    odd.ScalePosition = 22;
    EXPECT_NEAR(PrintScale(odd), 0.22 / (1040.0 / 2400), 1e-12);

    // the page outline: inset round(400 x (1 - 1/sqrt 2) / 2 - 10) = 49 at the long sides
    EXPECT_EQ(OutlineInset(400, 5), 49);
    EXPECT_EQ(PageOutlineFrame(QSize(400, 400), 5, true), QRect(5, 54, 390, 292));
    EXPECT_EQ(PageOutlineFrame(QSize(400, 400), 5, false), QRect(54, 5, 292, 390));
    EXPECT_EQ(PageTickPositions(5, 390, 3), (std::vector<int>{135, 265}));
    EXPECT_TRUE(PageTickPositions(5, 390, 1).empty());
    // the preview's page: landscape 400 x 283, 30 from the left; portrait 283 x 400, 30 from the top
    EXPECT_EQ(PreviewPageRect(st, QSize(460, 460), 30), QRect(30, 88, 400, 283));
    st.Landscape = false;
    EXPECT_EQ(PreviewPageRect(st, QSize(460, 460), 30), QRect(88, 30, 283, 400));
}

TEST(PrintLayout, OrientationFollowsUnequalPageCounts)
{
    struct Case { bool chosen; int across, down; bool landscape; };
    for (const Case& c : std::vector<Case>{{true, 1, 1, true},
                                           {false, 1, 1, false},
                                           {false, 2, 2, false},
                                           {true, 3, 1, false}, // three tall tiles side by side
                                           {false, 1, 3, true},
                                           {true, 1, 2, true},
                                           {false, 4, 3, false}})
        EXPECT_EQ(PrintLandscape(SquareArea(c.chosen, c.across, c.down)), c.landscape)
            << c.chosen << ' ' << c.across << 'x' << c.down;
}

TEST(PrintLayout, SheetOffsetsAndTiles)
{
    struct Case {
        QSize picture; QSizeF page; double s; bool center; QSize sheet; QRect placed;
    };
    for (const Case& c : std::vector<Case>{
             // page fill: the picture as large as the page allows, at the top left
             {{1000, 500}, {2000, 1400}, 1.0, false, {1000, 700}, {0, 0, 1000, 500}},
             // centred in the direction the page has room in
             {{1000, 500}, {2000, 1400}, 1.0, true, {1000, 700}, {0, 100, 1000, 500}},
             {{500, 1000}, {2000, 1400}, 1.0, true, {1429, 1000}, {464, 0, 500, 1000}},
             // half size: shifted by a quarter of the width and height towards the middle
             {{1000, 500}, {2000, 1400}, 0.5, true, {1000, 700}, {250, 225, 500, 250}},
             {{1000, 600}, {1000, 600}, 0.5, false, {1000, 600}, {250, 150, 500, 300}}}) {
        const PrintPlan plan = PlanPrint(c.picture, c.page, c.s, c.center, 1, 1);
        EXPECT_EQ(plan.sheet, c.sheet);
        EXPECT_EQ(plan.picture, c.placed);
        ASSERT_EQ(plan.tiles.size(), 1u);
        EXPECT_EQ(plan.tiles[0], QRect(QPoint(0, 0), c.sheet));
    }

    // column by column, top to bottom within a column
    const PrintPlan two = PlanPrint({1000, 500}, {2000, 1400}, 1.0, false, 2, 2);
    EXPECT_EQ(two.tileSize, QSize(500, 350));
    EXPECT_EQ(two.tiles, (std::vector<QRect>{{0, 0, 500, 350}, {0, 350, 500, 350}, {500, 0, 500, 350}, {500, 350, 500, 350}}));
    // uneven parts: the edges are rounded, every column meets the next
    const PrintPlan three = PlanPrint({1000, 500}, {2000, 1400}, 1.0, false, 3, 1);
    EXPECT_EQ(three.tileSize, QSize(333, 700));
    EXPECT_EQ(three.tiles, (std::vector<QRect>{{0, 0, 333, 700}, {333, 0, 334, 700}, {667, 0, 333, 700}}));

    EXPECT_EQ(FitToPage({500, 350}, {1000, 1000}), QRectF(0, 150, 1000, 700));
}

// A picture whose quarters differ, printed on 2 x 2 PDF pages: the pages come in the order
// top left, bottom left, top right, bottom right, each filled by its quarter.
TEST(Printing, TwoByTwoPagesInColumnOrder)
{
    QTemporaryDir dir;
    QImage picture(1414, 1000, QImage::Format_RGB32); // about the shape of a landscape A4 page
    const QColor quarter[2][2] = {{Qt::red, Qt::blue}, {Qt::green, Qt::yellow}}; // [column][row]
    QPainter paint(&picture);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r)
            paint.fillRect(c * 707, r * 500, 707, 500, quarter[c][r]);
    paint.end();

    const QString pdf = dir.path() + "/tiles.pdf";
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageOrientation(QPageLayout::Landscape);
    const QSizeF page = writer.pageLayout().fullRectPixels(writer.resolution()).size();
    const PrintPlan plan = PlanPrint(picture.size(), page, 1.0, false, 2, 2);
    ASSERT_TRUE(PrintTiles(writer, plan, picture.size(), [&](QPainter& p) { p.drawImage(0, 0, picture); }));

    ASSERT_EQ(PdfPageSizes(pdf), QStringList(4, QStringLiteral("842 x 595")));
    const QColor expected[4] = {Qt::red, Qt::blue, Qt::green, Qt::yellow};
    for (int k = 0; k < 4; ++k) {
        const QImage shot = PdfPagePicture(pdf, k + 1);
        ASSERT_FALSE(shot.isNull());
        // every quarter of the page shows the same colour: the page holds one quarter of the picture
        for (QPoint at : {QPoint(shot.width() / 4, shot.height() / 4), QPoint(shot.width() * 3 / 4, shot.height() * 3 / 4)})
            EXPECT_TRUE(Near(shot.pixel(at), expected[k].rgb())) << "page " << k + 1 << ": " << std::hex << shot.pixel(at);
    }
}

// The Lexait on a PDF device: words as text, the orientation switched for 3 x 1, nothing
// without a Lexait.
TEST(Printing, LexaitPagesKeepTheirWordsAsText)
{
    TestSession t;
    Session& s = t.s();
    QPdfWriter none(t.dir.path() + "/none.pdf");
    EXPECT_EQ(PrintBmp(s, none, SquareArea(true, 1, 1)), PrintResult::NothingToPrint);
    EXPECT_EQ(NothingToPrintText(s), QStringLiteral("There is nothing to print! Please first create a word cloud.     "));

    MakeLexait(t);
    for (auto [across, down, size] : std::vector<std::tuple<int, int, QString>>{{1, 1, "842 x 595"}, {3, 1, "595 x 842"}}) {
        const QString pdf = t.dir.path() + QStringLiteral("/cloud%1x%2.pdf").arg(across).arg(down);
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            ASSERT_EQ(PrintBmp(s, writer, SquareArea(true, across, down)), PrintResult::Printed);
        }
        EXPECT_EQ(PdfPageSizes(pdf), QStringList(across * down, size));
        EXPECT_FALSE(s.edit.RedrawBusy);
        const QString text = PdfText(pdf);
        if (across != 1)
            continue;
        // the whole picture on one page: every word is there as text
        for (int i = 1; i <= s.gen.PlacedCount; ++i) {
            const QString word = s.placement.PlacedWords[size_t(i)].Tekst;
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
        }
    }
}

// The PDF printer writes under a temporary name: the target changes only on commit.
TEST(Printing, PartFileReplacesTheTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString target = dir.path() + "/out.pdf";
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto write = [](const QString& name, const QByteArray& bytes) {
        QFile f(name);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    {
        PartFile abandoned(target);
        ASSERT_TRUE(write(abandoned.partName(), "half"));
    }
    const auto whole = [](const QByteArray& bytes) { return bytes.endsWith("new"); };
    {
        PartFile empty(target);
        EXPECT_FALSE(empty.commit(whole)); // nothing was written into it
    }
    {
        PartFile cut(target);
        ASSERT_TRUE(write(cut.partName(), "ne"));
        EXPECT_FALSE(cut.commit(whole)); // the writer did not finish it
    }
    EXPECT_EQ(ReadAll(target), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
    PartFile done(target);
    ASSERT_TRUE(write(done.partName(), "new"));
    EXPECT_TRUE(done.commit(whole));
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
    EXPECT_TRUE(PartFile(dir.path() + "/none/out.pdf").partName().isEmpty());
}

// A PDF cut short or missing a block in its middle (writes that failed on a full disk) is not
// taken for a complete one; our own PDFs, with their information update, are.
TEST(Printing, CompletePdfsAreToldFromDamagedOnes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        QPainter paint(&pdf);
        for (int page = 0; page < 3; ++page) {
            if (page)
                pdf.newPage();
            paint.setFont(QFont(QStringLiteral("DejaVu Sans"), 30));
            for (int i = 0; i < 40; ++i)
                paint.drawText(100, 100 + 60 * i, QStringLiteral("Page %1 line %2 of the printed words").arg(page).arg(i));
        }
    }
    const QByteArray whole = buffer.data();
    ASSERT_GT(whole.size(), 3 * 4096);
    QByteArray informed = whole;
    ASSERT_TRUE(AddPdfInformation(informed, QDateTime::currentDateTime()));
    struct Case {
        const char* what;
        QByteArray bytes;
        bool complete;
    };
    const Case cases[] = {
        {"as written", whole, true},
        {"with its information", informed, true},
        {"cut after the first block", whole.left(4096), false},
        {"cut before its end", whole.left(whole.size() - 8), false},
        {"a block missing in the middle", whole.left(4096) + whole.mid(8192), false},
        {"empty", QByteArray(), false},
        {"not a PDF", QByteArray("%%EOF"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCompletePdf(c.bytes), c.complete) << c.what;
}

// A picture whose ground lives only in its pixels (a layered mask's) is printed as the picture.
TEST(Printing, PixelOnlyPicturesArePrintedAsThePicture)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    ASSERT_TRUE(PrintWordsAsText(s));
    s.canvas.LayeredMask = true;
    EXPECT_FALSE(PrintWordsAsText(s));
    // a ground the words cannot carry: a red left half
    QPainter paint(&s.canvas.ResultBitmap);
    paint.fillRect(0, 0, s.canvas.ResultBitmap.width() / 2, s.canvas.ResultBitmap.height(), Qt::red);
    paint.end();
    s.form.setImage(Ctl::Viewer, s.canvas.ResultBitmap);

    const QString pdf = t.dir.path() + "/picture.pdf";
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_EQ(PrintBmp(s, writer, SquareArea(true, 1, 1)), PrintResult::Printed);
    }
    EXPECT_TRUE(PdfText(pdf).trimmed().isEmpty());
    const QImage page = PdfPagePicture(pdf, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(Near(page.pixel(page.width() / 5, page.height() / 3), qRgb(255, 0, 0)));
}
