// verbolith-make-masks: draws the built-in masks ("m_*.jpg", 725 x 513) into a folder.
// White takes words, black stays empty, middle grey (128, 128, 128) is the second mask.
// Shapes are filled without smoothing so the files hold only those three values (apart from
// the JPEG's own small ripples along the edges).
//
//   verbolith-make-masks OUTDIR

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int W = 725;
constexpr int H = 513;
constexpr double Pi = 3.14159265358979323846;
const QPointF Centre(W / 2.0, H / 2.0);

const QColor White(255, 255, 255);
const QColor Grey(128, 128, 128);

// Every straight-edged shape goes through here. addPolygon leaves its outline open, so
// closeSubpath joins the last point back to the first; callers list each corner once and need not
// repeat the start.
QPainterPath Polygon(const std::vector<QPointF>& points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    p.closeSubpath();
    return p;
}

QPainterPath Circle(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// Corners sit at equal angles on a circle around Centre. Because y grows downwards in the image,
// rising angles run clockwise, and startDegrees 0 puts the first corner at the far right. The
// hexagon's radius of 250 gives (612.5, 256.5) first and then one corner every 60 degrees, which
// leaves flat edges at the top and bottom.
QPainterPath RegularPolygon(int corners, double radius, double startDegrees)
{
    std::vector<QPointF> pts;
    for (int i = 0; i < corners; ++i) {
        const double a = (startDegrees + 360.0 * i / corners) * Pi / 180;
        pts.emplace_back(Centre.x() + radius * std::cos(a), Centre.y() + radius * std::sin(a));
    }
    return Polygon(pts);
}

// Ten points, 36 degrees apart, alternate between the tips (even i) and the notches (odd i),
// beginning at -90 degrees so that one tip points straight up. Such a star reaches further above
// its centre than below it, hence the shift of 12 downwards: with outer 265 the top tip lands at y
// = 3.5 instead of -8.5, which would be off the canvas.
QPainterPath Star(double outer, double inner)
{
    std::vector<QPointF> pts;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = (-90 + 36.0 * i) * Pi / 180;
        pts.emplace_back(Centre.x() + r * std::cos(a), Centre.y() + 12 + r * std::sin(a));
    }
    return Polygon(pts);
}

// Samples a closed parametric curve in 720 half-degree steps, fine enough for the polygon to look
// round. The curve's y axis points up, so y is subtracted to keep the lobes on top. It reaches 17
// units below its origin but only about 12 above, which is why the whole shape is raised by 20
// pixels.
QPainterPath Heart(double height)
{
    std::vector<QPointF> pts;
    const double scale = height / 30.0; // the curve spans about 29 units high
    for (int i = 0; i < 720; ++i) {
        const double t = 2 * Pi * i / 720;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.emplace_back(Centre.x() + x * scale, Centre.y() - 20 - y * scale);
    }
    return Polygon(pts);
}

// A glyph of DejaVu Sans Bold, scaled to fill 90 % of the height, centred.
QPainterPath Glyph(const QRawFont& font, QChar c)
{
    const QList<quint32> ids = font.glyphIndexesForString(QString(c));
    // If the font returns no glyph index, value(0) yields index 0, the font's missing-glyph entry,
    // instead of reading past an empty list.
    QPainterPath p = font.pathForGlyph(ids.value(0));
    const QRectF box = p.boundingRect();
    // The smaller factor wins, so the glyph fits inside 652.5 x 461.7 pixels without distortion; a
    // very wide glyph is limited by its width and stays lower than 90 % of the height.
    const double s = std::min(H * 0.9 / box.height(), W * 0.9 / box.width());
    QTransform t;
    // QTransform applies the last call first: the box centre moves to the origin, the outline is
    // scaled there, and the result moves to Centre. In another order the scale would also stretch
    // the offset and push the glyph off centre.
    t.translate(Centre.x(), Centre.y());
    t.scale(s, s);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(p);
}

// The name is the file name without folder or extension, which main adds. Nothing is drawn until
// main calls draw with a painter on a black image.
struct Shape {
    const char* name;
    std::function<void(QPainter&)> draw;
};

void Fill(QPainter& p, const QPainterPath& path, const QColor& colour = White) { p.fillPath(path, colour); }

// Overlapping parts are merged with united rather than added to one path, because QPainterPath
// fills by the odd-even rule by default and a doubly covered area would stay black. The letter and
// digit entries capture the font by value, so they remain usable after the argument is gone.
std::vector<Shape> Shapes(const QRawFont& font)
{
    return {
        {"m_Circle", [](QPainter& p) { Fill(p, Circle(Centre, 240)); }},
        {"m_Ellipse", [](QPainter& p) { QPainterPath e; e.addEllipse(Centre, 340, 235); Fill(p, e); }},
        {"m_Heart", [](QPainter& p) { Fill(p, Heart(490)); }},
        {"m_Star", [](QPainter& p) { Fill(p, Star(265, 118)); }},
        {"m_Cloud", [](QPainter& p) {
             QPainterPath c;
             // The radius of 85 is half the slab's height, so its ends are half circles. The three
             // puffs end at y = 385 or higher, above the slab's lower edge at 420, which keeps the
             // base flat.
             c.addRoundedRect(QRectF(90, 250, 545, 170), 85, 85);
             c = c.united(Circle({215, 270}, 115)).united(Circle({360, 205}, 150)).united(Circle({510, 265}, 120));
             Fill(p, c);
         }},
        {"m_SpeechBubble", [](QPainter& p) {
             QPainterPath b;
             b.addRoundedRect(QRectF(70, 40, 585, 340), 90, 90);
             // The tail starts at y = 360, 20 pixels inside the bubble's lower edge at 380, so the
             // two merge without a gap.
             b = b.united(Polygon({{190, 360}, {300, 360}, {140, 485}}));
             Fill(p, b);
         }},
        {"m_Apple", [](QPainter& p) {
             QPainterPath a = Circle({300, 295}, 175).united(Circle({425, 295}, 175));
             QPainterPath bite = Circle({362, 92}, 60);
             // The dip is cut before the stem and leaf are added, since both reach into the bite
             // circle and would lose a piece if it were subtracted later.
             a = a.subtracted(bite);
             a = a.united(Polygon({{352, 140}, {370, 140}, {392, 40}, {376, 36}}));
             QPainterPath leaf;
             leaf.addEllipse(QPointF(0, 0), 62, 26);
             // The leaf is drawn around the origin so that the rotation turns it about its own
             // middle; only then is it moved into place. Minus 30 degrees lifts its right end.
             a = a.united(QTransform().translate(440, 80).rotate(-30).map(leaf));
             Fill(p, a);
         }},
        {"m_Tree", [](QPainter& p) {
             QPainterPath t = Circle({362, 170}, 150).united(Circle({250, 240}, 110)).united(Circle({474, 240}, 110));
             t = t.united(Circle({362, 290}, 110));
             QPainterPath trunk;
             trunk.addRect(QRectF(322, 330, 80, 170));
             Fill(p, t.united(trunk));
         }},
        {"m_House", [](QPainter& p) {
             QPainterPath h;
             h.addRect(QRectF(160, 230, 405, 265));
             h = h.united(Polygon({{110, 245}, {362, 25}, {615, 245}}));
             QPainterPath chimney;
             chimney.addRect(QRectF(470, 60, 55, 140));
             h = h.united(chimney);
             QPainterPath door;
             door.addRect(QRectF(330, 385, 65, 110));
             // The door is taken out last and ends at y = 495, level with the walls, so it stays a
             // black opening down to the ground.
             Fill(p, h.subtracted(door));
         }},
        {"m_Arrow", [](QPainter& p) {
             Fill(p, Polygon({{40, 180}, {420, 180}, {420, 50}, {690, 256}, {420, 463}, {420, 332}, {40, 332}}));
         }},
        {"m_Diamond", [](QPainter& p) { Fill(p, Polygon({{362, 10}, {640, 256}, {362, 503}, {85, 256}})); }},
        {"m_Hexagon", [](QPainter& p) { Fill(p, RegularPolygon(6, 250, 0)); }},
        {"m_Triangle", [](QPainter& p) { Fill(p, Polygon({{362, 15}, {660, 495}, {65, 495}})); }},
        {"m_Moon", [](QPainter& p) { Fill(p, Circle(Centre, 240).subtracted(Circle({470, 200}, 200))); }},
        {"m_Drop", [](QPainter& p) {
             QPainterPath d = Circle({362, 330}, 170);
             // At y = 290 the circle is about 165 pixels wide on either side of its centre and the
             // triangle 168, so the straight sides run into the round part almost without a step.
             d = d.united(Polygon({{362, 15}, {530, 290}, {194, 290}}));
             Fill(p, d);
         }},
        {"m_RoundedRectangle", [](QPainter& p) { QPainterPath r; r.addRoundedRect(QRectF(40, 40, 645, 433), 70, 70); Fill(p, r); }},
        {"m_Cross", [](QPainter& p) {
             QPainterPath c;
             c.addRect(QRectF(272, 20, 180, 473));
             QPainterPath bar;
             bar.addRect(QRectF(110, 166, 505, 180));
             Fill(p, c.united(bar));
         }},
        {"m_LetterA", [font](QPainter& p) { Fill(p, Glyph(font, QLatin1Char('A'))); }},
        {"m_LetterM", [font](QPainter& p) { Fill(p, Glyph(font, QLatin1Char('M'))); }},
        {"m_LetterS", [font](QPainter& p) { Fill(p, Glyph(font, QLatin1Char('S'))); }},
        {"m_Number2", [font](QPainter& p) { Fill(p, Glyph(font, QLatin1Char('2'))); }},
        {"m_Number8", [font](QPainter& p) { Fill(p, Glyph(font, QLatin1Char('8'))); }},
        // two masks: a star to fill first ("Mask 1"), the grey disc around it second ("Mask 2")
        {"m_TwoMasks", [](QPainter& p) {
             // The disc must come first: painted after the star, it would cover it. The star's
             // tips stay within about 207 pixels of the disc's centre, leaving grey all around.
             Fill(p, Circle({362, 262}, 248), Grey);
             Fill(p, Star(200, 88));
         }},
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Must run before the application object is built, because that is when Qt picks its platform
    // plugin. Offscreen lets the tool run without a display; a value already set by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after Qt has removed its own options from argc, so only the folder should remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: verbolith-make-masks OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const QRawFont font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), 400);
    if (!font.isValid()) {
        std::fprintf(stderr, "verbolith-make-masks: DejaVu Sans Bold is needed (fonts-dejavu-core)\n");
        return 1;
    }
    int written = 0;
    for (const Shape& shape : Shapes(font)) {
        QImage img(W, H, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the background has to be painted explicitly.
        img.fill(Qt::black);
        {
            // The inner block ends the painter before the image is handed to the writer.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            shape.draw(p);
        }
        const QString file = out + QLatin1Char('/') + QLatin1String(shape.name) + QStringLiteral(".jpg");
        QImageWriter writer(file, "jpeg");
        writer.setQuality(95);
        // The first failure ends the run; masks written before it stay in the folder.
        if (!writer.write(img)) {
            std::fprintf(stderr, "verbolith-make-masks: cannot write %s\n", qPrintable(file));
            return 1;
        }
        ++written;
    }
    std::printf("%d masks written to %s\n", written, qPrintable(out));
    return 0;
}
