// The outline of the shape: traced from the mask as the run uses it, drawn around the words in
// the picture and as a path in the vector files, and kept in projects.
#include "TestSupport.h"

#include "PdfTools.h"
#include "engine/CanvasSetup.h"
#include "files/ProjectFile.h"
#include "shell/ProjectApply.h"
#include "masks/MaskList.h"
#include "output/PictureExport.h"
#include "output/ShapeOutlineDrawing.h"
#include "output/SvgWriter.h"
#include "output/VectorExport.h"
#include "support/ContourTrace.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The outline's colour: no palette gives a word this one.
constexpr std::uint32_t kLineTColor = 0x123456; // TColor: red 0x56, green 0x34, blue 0x12
constexpr QRgb kLine = 0xFF563412u;

// The box the fixture mask leaves free, in pixels of the smallest canvas (877 x 618), which the
// mask has exactly.
const QRect kBox(200, 150, 477, 318);

QRectF PolygonsBox(const std::vector<QPolygonF>& polygons)
{
    QRectF box;
    for (const QPolygonF& p : polygons)
        box |= p.boundingRect();
    return box;
}

// A Lexait of the ten words in a mask of white box on black, with the outline on.
void MakeBoxedLexait(TestSession& t, std::vector<std::pair<Ctl, int>> settings = {})
{
    Session& s = t.s();
    QImage mask(877, 618, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter(&mask).fillRect(kBox, Qt::white);
    QDir().mkpath(s.folders.Masks());
    ASSERT_TRUE(mask.save(s.folders.Masks() + "/m_Box.jpg", "JPEG", 95));
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    ASSERT_TRUE(SelectMaskByName(s, "m_Box"));
    settings.insert(settings.begin(), {{Ctl::CBShapeOutline, 1}, {Ctl::ShapeOutlineBar, 5}, {Ctl::ShapeOutlinePanel, int(kLineTColor)}});
    MakeLexait(t, settings);
}

struct LineCount {
    int inBox = 0;  // on the box the words fill
    int near = 0;   // in the frame around it
    int far = 0;    // beyond
};

// The line's pixels (the exact colour of its inside) counted on the box, in the frame of
// `frame` pixels around it, and beyond.
LineCount CountLine(const QImage& picture, QRect box, int frame)
{
    LineCount n;
    const QRect outer = box.adjusted(-frame, -frame, frame, frame);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != kLine)
                continue;
            if (box.contains(x, y))
                ++n.inBox;
            else if (outer.contains(x, y))
                ++n.near;
            else
                ++n.far;
        }
    return n;
}

int CountNear(const QImage& picture, QRgb colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace

TEST(ShapeOutline, TracedEdgesCloseRoundTheRegionAndMoveOutOfIt)
{
    // a box, a ring (its hole an edge of its own) and a box on the picture's border
    struct Case {
        const char* name;
        QRect white;
        QRect black;
        int edges;
    };
    const Case cases[] = {
        {"box", QRect(10, 10, 20, 10), QRect(), 1},
        {"ring", QRect(10, 10, 30, 30), QRect(20, 20, 10, 10), 2},
        {"on the border", QRect(0, 0, 15, 50), QRect(), 1},
    };
    // between a white and a black pixel the level 186 lies 0.27 pixels from the white one's
    // edge (the picture counts as black beyond its border)
    const double in = 185.5 / 255 - 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage grey(50, 50, QImage::Format_Grayscale8);
        grey.fill(0);
        QPainter p(&grey);
        p.fillRect(c.white, Qt::white);
        p.fillRect(c.black, Qt::black);
        p.end();
        const std::vector<QPolygonF> edges = TraceRegionEdges(grey, 186);
        ASSERT_EQ(int(edges.size()), c.edges);
        const QRectF box = PolygonsBox(edges);
        const QRectF want = QRectF(c.white).adjusted(in, in, -in, -in);
        EXPECT_NEAR(box.left(), want.left(), 0.01);
        EXPECT_NEAR(box.right(), want.right(), 0.01);
        EXPECT_NEAR(box.top(), want.top(), 0.01);
        EXPECT_NEAR(box.bottom(), want.bottom(), 0.01);
        // moved out of the region: the outer edge encloses more, a hole's edge less, and each
        // point of the outer one lies the distance away from the edge
        for (const QPolygonF& e : edges) {
            const QPolygonF moved = OffsetClosed(e, 2);
            const bool hole = e.boundingRect().width() < 12;
            EXPECT_EQ(std::abs(SignedArea(moved)) > std::abs(SignedArea(e)), !hole);
            for (const QPointF& q : hole ? QPolygonF() : moved) {
                double nearest = 1e9;
                for (qsizetype i = 0; i < e.size(); ++i) {
                    const QPointF a = e[i], b = e[(i + 1) % e.size()], d = b - a;
                    const double t = std::clamp(QPointF::dotProduct(q - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
                    const QPointF f = a + d * t;
                    nearest = std::min(nearest, std::hypot(q.x() - f.x(), q.y() - f.y()));
                }
                // (a corner's point lies further out, on the corner's bisector)
                EXPECT_GE(nearest, 1.95);
                EXPECT_LE(nearest, 2.0 / std::cos(std::numbers::pi / 8) + 0.05);
            }
        }
    }
}

TEST(ShapeOutline, PictureHasTheLineRoundTheWordsOnlyWhenOn)
{
    TestSession t;
    MakeBoxedLexait(t);
    Session& s = t.s();
    ASSERT_EQ(QSize(s.canvas.CanvasWidth, s.canvas.CanvasHeight), QSize(877, 618));
    // the line clears the cells of the grid round the box (the run's mask is that coarse)
    const int frame = s.canvas.GridStepX + 5 + 2;
    const QString png = t.dir.path() + "/boxed.png";
    ASSERT_TRUE(WriteLexaitPicture(s, s.canvas.ResultBitmap, png, PictureFormat::Png));
    const QImage picture(png);
    // (a pixel or two of the box's corners lie under the line's rounded corner)
    const LineCount on = CountLine(picture, kBox.adjusted(2, 2, -2, -2), frame + 2);
    EXPECT_EQ(on.inBox, 0);
    // no word loses a pixel to the line
    const QImage words = s.canvas.ResultBitmap.convertToFormat(QImage::Format_RGB32);
    int covered = 0;
    for (int y = 0; y < words.height(); ++y)
        for (int x = 0; x < words.width(); ++x)
            covered += words.pixel(x, y) != 0xFFFFFFFFu && picture.pixel(x, y) != words.pixel(x, y);
    EXPECT_EQ(covered, 0);
    EXPECT_GT(on.near, 2 * (kBox.width() + kBox.height()) * 2); // all round, some pixels thick
    EXPECT_EQ(on.far, 0);
    // the words stay inside the line, and the result picture itself has no line
    EXPECT_EQ(CountLine(s.canvas.ResultBitmap, kBox, frame).near, 0);
    for (const PictureFormat f : {PictureFormat::Jpeg, PictureFormat::Bmp}) {
        const QString file = t.dir.path() + "/boxed" + PictureExtension(f);
        ASSERT_TRUE(WriteLexaitPicture(s, s.canvas.ResultBitmap, file, f));
        EXPECT_GT(CountNear(QImage(file), kLine, 12), on.near / 2) << file.toStdString();
    }

    s.form.setChecked(Ctl::CBShapeOutline, false);
    ASSERT_TRUE(WriteLexaitPicture(s, s.canvas.ResultBitmap, png, PictureFormat::Png));
    EXPECT_EQ(CountLine(QImage(png), kBox, frame).near, 0);
}

TEST(ShapeOutline, FollowsTheMaskOfTheRun)
{
    // a rotated paper stands the box upright in the middle square; no mask, no outline
    struct Case {
        const char* name;
        std::vector<std::pair<Ctl, int>> settings;
        bool upright;
    };
    const Case cases[] = {
        {"landscape", {}, false},
        {"rotated paper", {{Ctl::CBRotate, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        MakeBoxedLexait(t, c.settings);
        Session& s = t.s();
        const QRectF box = PolygonsBox(OutlineLines(s.canvas, OutlinePenOf(s.form)));
        ASSERT_FALSE(box.isEmpty());
        EXPECT_EQ(box.height() > box.width(), c.upright) << box.width() << " x " << box.height();
        // around the words
        QRect ink;
        for (int i = 1; i <= s.gen.PlacedCount; ++i)
            ink |= QRect(s.placement.PlacedWords[size_t(i)].X, s.placement.PlacedWords[size_t(i)].Y, 1, 1);
        EXPECT_TRUE(box.contains(QRectF(ink))) << c.name;
    }
    TestSession t;
    MakeLexait(t, {{Ctl::CBShapeOutline, 1}});
    EXPECT_TRUE(t.s().canvas.MaskOutline.empty());
}

TEST(ShapeOutline, VectorFilesDrawItAsAPath)
{
    TestSession t;
    MakeBoxedLexait(t);
    Session& s = t.s();
    const QString colour = QStringLiteral("#563412");

    // the SVG of the words: a stroked path after the words
    const QString words = QString::fromUtf8(VectorSvg(s));
    const QRegularExpression path(QStringLiteral("<path d=\"M[-0-9. LZM]+\" fill=\"none\" stroke=\"%1\" stroke-width=\"5\"").arg(colour));
    EXPECT_TRUE(path.match(words).hasMatch()) << words.right(400).toStdString();
    EXPECT_GT(words.indexOf(QStringLiteral("<path")), words.lastIndexOf(QStringLiteral("<text")));
    // the SVG that carries the picture: the picture without the line, the path over it
    const QString svgFile = t.dir.path() + "/boxed.svg";
    ASSERT_TRUE(WriteLexaitPicture(s, s.canvas.ResultBitmap, svgFile, PictureFormat::Svg));
    const QString raster = QString::fromUtf8(ReadAll(svgFile));
    EXPECT_TRUE(path.match(raster).hasMatch());
    const QString base64 = raster.section(QStringLiteral("base64,"), 1).section(QLatin1Char('"'), 0, 0);
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "PNG");
    ASSERT_FALSE(embedded.isNull());
    EXPECT_EQ(CountNear(embedded, kLine, 0), 0);
    QImage drawn(embedded.size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    QSvgRenderer(raster.toUtf8()).render(&painter);
    painter.end();
    EXPECT_GT(CountNear(drawn, kLine, 12), 1000);

    // the metafile: a pen of the line's width and colour strokes a path of closed figures
    const QString emf = t.dir.path() + "/boxed.emf";
    ASSERT_EQ(WriteMetafileFile(s, emf), VectorWrite::Written);
    const QByteArray bytes = ReadAll(emf);
    std::vector<std::uint32_t> types;
    bool pen = false;
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const auto type = qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
        const auto size = qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 4);
        ASSERT_GE(size, 8u);
        types.push_back(type);
        if (type == 38) // EMR_CREATEPEN: slot, style, width, 0, colour
            pen = pen || (qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 16) == 5
                          && qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 24) == kLineTColor);
        at += size;
    }
    EXPECT_TRUE(pen);
    const auto find = [&](std::uint32_t type) { return std::find(types.begin(), types.end(), type) - types.begin(); };
    const auto begin = find(59), end = find(60), stroke = find(64);
    ASSERT_LT(begin, end);
    EXPECT_EQ(stroke, end + 1);
    EXPECT_EQ(types[size_t(begin + 1)], 27u); // EMR_MOVETOEX
    EXPECT_EQ(types[size_t(begin + 2)], 6u);  // EMR_POLYLINETO
    EXPECT_EQ(types[size_t(end - 1)], 61u);   // EMR_CLOSEFIGURE

    // the PDF: no picture in it, the line drawn where the picture has it
    const QString pdf = t.dir.path() + "/boxed.pdf";
    ASSERT_EQ(WritePdfFile(s, pdf), VectorWrite::Written);
    const QString images = PopplerTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString(); // the heading only
    EXPECT_GT(CountNear(PdfPagePicture(pdf, 1, 72), kLine, 12), 300);
    s.form.setChecked(Ctl::CBShapeOutline, false);
    ASSERT_EQ(WritePdfFile(s, pdf), VectorWrite::Written);
    EXPECT_EQ(CountNear(PdfPagePicture(pdf, 1, 72), kLine, 12), 0);
    EXPECT_FALSE(QString::fromUtf8(VectorSvg(s)).contains(QStringLiteral("<path")));
}

TEST(ShapeOutline, ProjectsKeepItAndOlderProjectsLoadWithoutIt)
{
    TestSession t;
    Session& s = t.s();
    s.form.setChecked(Ctl::CBShapeOutline, true);
    s.form.setValue(Ctl::ShapeOutlineBar, 12);
    s.form.setValue(Ctl::ShapeOutlinePanel, int(kLineTColor));
    const QString base = t.dir.path() + "/outlined";
    ASSERT_TRUE(SaveProject(s, base));
    const QString saved = QString::fromUtf8(ReadAll(base + ".mpr"));
    // after the keys of before, the random Data115 included
    EXPECT_GT(saved.indexOf("Data116=1"), saved.indexOf("Data115="));
    EXPECT_TRUE(saved.contains("Data117=12"));
    EXPECT_TRUE(saved.contains(QStringLiteral("Data118=%1").arg(kLineTColor)));

    QString older = saved;
    older.remove(QRegularExpression("Data11[678]=[0-9]+\\r?\\n"));
    ASSERT_FALSE(older.contains("Data116"));
    t.writeText("older.mpr", older);

    TestSession fresh;
    Session& f = fresh.s();
    ASSERT_TRUE(LoadProject(f, base + ".mpr"));
    EXPECT_TRUE(f.form.checked(Ctl::CBShapeOutline));
    EXPECT_EQ(f.form.value(Ctl::ShapeOutlineBar), 12);
    EXPECT_EQ(f.form.value(Ctl::ShapeOutlinePanel), int(kLineTColor));
    ASSERT_TRUE(LoadProject(f, t.dir.path() + "/older.mpr"));
    EXPECT_FALSE(f.form.checked(Ctl::CBShapeOutline));
    EXPECT_EQ(f.form.value(Ctl::ShapeOutlineBar), 4);
    EXPECT_EQ(f.form.value(Ctl::ShapeOutlinePanel), 0);
}
