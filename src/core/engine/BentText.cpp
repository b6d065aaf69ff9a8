/*
 * Lays the characters of a word along a circle, a wave or a parabola, or straight down, and draws
 * them one by one. CurrentBendStyle turns the controls into a style, BendGlyphs picks the layout
 * that computes positions and angles, and DrawBentText records and draws the result. BentTextReach
 * runs the same layout around (0, 0) without drawing, to tell how much room the word needs.
 * CropToInk trims a bitmap to its ink, and the functions after it keep the bend controls and the
 * sample preview in line with the chosen type.
 */
#include "BentText.h"

#include "engine/CanvasSetup.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// Red sits in the lowest byte, the reverse of QRgb: pure red gives 255, pure blue 255 << 16 =
// 16711680.
std::uint32_t ToTColor(QColor c) { return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// One piece of text to draw: a single character, or the whole word when Crossword leaves it
// unbent.
struct Glyph {
    QString text;
    double x;
    double y;
    double angle; // degrees
};

void DrawGlyphs(PlacementState& pl, QImage& bitmap, const std::vector<Glyph>& glyphs, int fontIndex, const QFont& font,
                int size, QColor colour)
{
    for (const Glyph& g : glyphs) {
        // The record gets whole pixels, while the drawing below uses the position as the layout
        // gave it.
        RecordBentChar(pl, RoundHalfEven(g.x), RoundHalfEven(g.y), static_cast<float>(g.angle), fontIndex, ToTColor(colour),
                       size, g.text);
        // The angle is passed in tenths of a degree, so 45 becomes 450.
        DrawRotatedText(bitmap, font, colour, g.angle * 10, g.x, g.y, g.text);
    }
}

// Characters of a text (a surrogate pair stays one character).
QStringList Characters(const QString& text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bounds test lets a high surrogate at the very end count as a character of its own.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(text.mid(i, 1));
        }
    }
    return out;
}

// Walks clockwise round a circle centred on (cx, cy); angle 0 is the top. The radius grows with
// the font size: curvature 100 at size 12 with startSize 24 gives r = 50. Kerning equal to r
// leaves the spacing unstretched (k = 1), while kerning 200 at r = 50 gives k = 1.2.
std::vector<Glyph> Circular(const BendStyle& st, double a, int cx, int cy, const QFontMetricsF& m, int size,
                            const QStringList& chars)
{
    std::vector<Glyph> out;
    float b = static_cast<float>(a * kPi / 180.0);
    // The lower limits keep both divisions, by startSize here and by r below, away from zero.
    const double r = std::max(1e-6, double(size) * st.curvature / std::max(1, st.startSize));
    const double k = (st.kerning - r) * 0.2 / 150 + 1;
    double g = a;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const double x = RoundHalfEven(cx + r * std::sin(b));
        const double y = RoundHalfEven(cy - r * std::cos(b));
        out.push_back({chars[i], x, y, g});
        const double next = i + 1 < chars.size() ? m.horizontalAdvance(chars[i + 1]) : 0.0;
        // The step is half this character's width plus half the next one's, as an arc on the
        // radius. Two widths of 10 at r = 50 and k = 1.2 give 1.2 * (0.1 + 0.1) = 0.24 radians, so
        // the next character is turned by 14 degrees from a start at 0.
        b = static_cast<float>(b + k * (m.horizontalAdvance(chars[i]) / r / 2 + next / r / 2));
        g = RoundHalfEven(b * 180 / kPi);
    }
    return out;
}

// Follows a sine whose period is the width of the sample text times k, not the width of the word
// itself. The height scales with the font size: curvature 100 at the start size gives an amplitude
// of 50, and a negative curvature turns the wave over.
std::vector<Glyph> Wave(const BendStyle& st, double a, int cx, int cy, const QFontMetricsF& m, int size,
                        const QStringList& chars)
{
    std::vector<Glyph> out;
    const double k = st.kerning * 0.6 / 150 + 1;
    const double amp = double(size) * st.curvature / std::max(1, st.startSize) / 2;
    // At least 1, because an empty sample text would otherwise make wave() divide by zero.
    const double length = std::max(1.0, k * m.horizontalAdvance(st.sampleText));
    auto wave = [&](double v) { return amp * std::sin(2 * kPi * v / length); };
    double u = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const double t = i == 0 ? 0 : m.horizontalAdvance(chars[i - 1]) / 2 + m.horizontalAdvance(chars[i]);
        const double d = k * t;
        double v = u;
        // Moves right in steps of 2 until the straight distance from the previous point reaches d,
        // so on a steep part the characters come closer together in x. On a flat line d = 15 stops
        // at 16. The first character has d = 0 and stays at the start.
        while (std::hypot(v - u, wave(u) - wave(v)) < d)
            v += 2;
        const double x = RoundHalfEven(cx + v);
        const double y = RoundHalfEven(cy + wave(v));
        // The next search starts from the rounded position, the one really used for drawing.
        u = x - cx;
        // The angle given here lasts only for a text of one character; longer ones get theirs
        // below.
        out.push_back({chars[i], x, y, a});
    }
    if (out.size() > 1)
        for (size_t i = 0; i < out.size(); ++i) {
            // Each character is turned along the line from its predecessor. The first has none and
            // takes the direction to the second, which is why at least two are needed.
            const Glyph& from = out[i == 0 ? 0 : i - 1];
            const Glyph& to = out[i == 0 ? 1 : i];
            out[i].angle = std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi;
        }
    return out;
}

// Follows y = u * u / (e * e) - u / f from the starting point. As y grows downwards on the bitmap,
// this is a hill: e = 10 and f = 1 put its top at u = 50, 25 pixels up. A curvature below 100
// mirrors it into a valley. Neither the word's angle nor its font size is a parameter; the size
// acts only through the character widths.
std::vector<Glyph> Parabolic(const BendStyle& st, int cx, int cy, const QFontMetricsF& m, const QStringList& chars)
{
    std::vector<Glyph> out;
    const bool flip = st.curvature < 100;
    // Both halves of the bar cover the same span of e: curvature 40 gives a valley with e = 14,
    // curvature 150 a hill with e = 15.
    const double e = (flip ? st.curvature + 100 : st.curvature) / 10.0;
    const double f = st.angleBar == 0 ? 0.1 : st.angleBar / 10.0; // the ranges keep the angle bar above 0
    const double k = (st.kerning - st.angleBar) * 0.6 / 150 + 1;
    const double sign = flip ? -1 : 1;
    auto y = [&](double u) { return sign * (u * u / (e * e) - u / f); };
    // The derivative of y, which gives the tangent each character is turned to.
    auto slope = [&](double u) { return sign * (2 * u / (e * e) - 1 / f); };
    double u = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const double t = i == 0 ? 0 : m.horizontalAdvance(chars[i - 1]) / 2 + m.horizontalAdvance(chars[i]);
        const double d = k * t;
        double v = u;
        while (std::hypot(v - u, y(u) - y(v)) < d)
            v += 1;
        u = RoundHalfEven(v);
        out.push_back({chars[i], double(cx + u), double(cy + RoundHalfEven(y(u))),
                       double(RoundHalfEven(std::atan(slope(u)) * 180 / kPi))});
    }
    return out;
}

// Top and bottom ink rows of a character drawn at (0, 0) on a probe of the size of "M".
std::pair<int, int> InkRows(const QFont& font, QColor colour, const QString& ch)
{
    // A blank leaves no ink to measure, so it counts as a fixed ten rows high.
    if (ch == QLatin1String(" "))
        return {0, 10};
    const QFontMetrics m(font);
    const int w = std::max(1, m.horizontalAdvance(QStringLiteral("M")));
    const int h = std::max(1, m.height());
    QImage probe(w, h, QImage::Format_RGB32);
    probe.fill(0xFFFFFFFFu);
    {
        QPainter p(&probe);
        p.setFont(font);
        // White would not show on the white probe, so it is measured in black.
        p.setPen(colour == Qt::white ? QColor(Qt::black) : colour);
        p.drawText(QPointF(0, m.ascent()), ch);
    }
    int top = h;
    int bottom = 0;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        // The top byte is forced to full first, so only the colour bits decide what is ink. One
        // such pixel settles the row.
        for (int x = 0; x < w; ++x)
            if ((line[x] | 0xFF000000u) != 0xFFFFFFFFu) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    }
    return {top, bottom};
}

// Stacks upright characters below each other by their ink rather than by line height, which closes
// the gaps around low letters.
std::vector<Glyph> Crossword(const BendStyle& st, double a, int cx, int cy, const QFont& font, QColor colour,
                             const QStringList& chars, const QString& text)
{
    // At exactly 45 the word is not split but returned whole and level.
    if (a == 45)
        return {{text, double(cx), double(cy), 0}};
    std::vector<Glyph> out;
    const double k = st.kerning * 0.2 / 150 + 1;
    double y = cy;
    int previousBottom = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // With k = 1 the next character's first ink row lands on the previous one's last: a bottom
        // of 20 and a top of 6 move y down by 14. Kerning 150 makes k = 1.2 and the step 17.
        const auto [top, bottom] = InkRows(font, colour, chars[i]);
        if (i > 0)
            y += RoundHalfEven(k * (previousBottom - top));
        out.push_back({chars[i], double(cx), y, 0});
        previousBottom = bottom;
    }
    return out;
}

} // namespace

BendStyle CurrentBendStyle(const RunControls& rc, int startFontSize)
{
    BendStyle st;
    // Circular is also the fallback when none of the three tested buttons is on.
    st.type = rc.RBWave ? BendType::Wave
              : rc.RBPara ? BendType::Parabolic
              : rc.RBCros ? BendType::Crossword
                          : BendType::Circular;
    st.curvature = rc.BendBar1;
    st.angleBar = rc.BendBar2;
    st.kerning = rc.BendBar3;
    st.startSize = startFontSize;
    st.sampleText = rc.BendText;
    return st;
}

namespace {
// Shared by drawing and measuring, so both use the same layout rules. The colour matters only to
// Crossword, which probes the ink of its characters.
std::vector<Glyph> BendGlyphs(const BendStyle& style, double angle, int cx, int cy, const QFont& font, int size,
                              QColor colour, const QString& text)
{
    const QFontMetricsF m(font);
    const QStringList chars = Characters(text);
    switch (style.type) {
    case BendType::Circular: return Circular(style, angle, cx, cy, m, size, chars);
    case BendType::Wave: return Wave(style, angle, cx, cy, m, size, chars);
    case BendType::Parabolic: return Parabolic(style, cx, cy, m, chars);
    case BendType::Crossword: return Crossword(style, angle, cx, cy, font, colour, chars, text);
    }
    return {};
}
} // namespace

void DrawBentText(PlacementState& pl, QImage& bitmap, const BendStyle& style, double angle, int cx, int cy, int fontIndex,
                  const QFont& font, int size, QColor colour, const QString& text)
{
    DrawGlyphs(pl, bitmap, BendGlyphs(style, angle, cx, cy, font, size, colour, text), fontIndex, font, size, colour);
}

int BentTextReach(const BendStyle& style, double angle, const QFont& font, int size, const QString& text)
{
    const QFontMetricsF m(font);
    double reach = 0;
    for (const Glyph& g : BendGlyphs(style, angle, 0, 0, font, size, Qt::black, text)) {
        // Half the diagonal of the character's box covers it at any turn: width 12 and height 16
        // give 10, so a character at x = 30 reaches 40. An empty text reaches 0.
        const double half = std::hypot(m.horizontalAdvance(g.text), m.height()) / 2;
        reach = std::max({reach, std::abs(g.x) + half, std::abs(g.y) + half});
    }
    return static_cast<int>(std::ceil(reach));
}

// Reads the pixels as QRgb, so the bitmap must have 32 bits per pixel. The result is how far the
// ink's middle lies from the middle of the uncropped bitmap; topLeft, if given, receives the
// crop's corner in the old coordinates.
QPoint CropToInk(QImage& bitmap, QPoint* topLeft)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    // The limits start crossed over, so they stay that way if no ink is found.
    int xmin = w, xmax = 0, ymin = h, ymax = 0;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if ((line[x] | 0xFF000000u) != 0xFFFFFFFFu) {
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
    }
    if (xmax < xmin || ymax < ymin) { // no ink: keep one white pixel
        bitmap = QImage(1, 1, QImage::Format_RGB32);
        bitmap.fill(0xFFFFFFFFu);
        if (topLeft)
            *topLeft = {w / 2, h / 2};
        return {0, 0};
    }
    // Positive when the ink sits left of or above the middle: width 100 with ink in columns 20 to
    // 59 gives 50 - 20 - 19.5 = 10.5, rounded to the even 10.
    const QPoint offset(RoundHalfEven(w / 2.0 - xmin - (xmax - xmin) / 2.0), RoundHalfEven(h / 2.0 - ymin - (ymax - ymin) / 2.0));
    // the last inked column and row belong to the word too: a crop that left them out would
    // leave their ink without cells
    bitmap = bitmap.copy(xmin, ymin, xmax - xmin + 1, ymax - ymin + 1);
    if (topLeft)
        *topLeft = {xmin, ymin};
    return offset;
}

void UpdatePreview(Session& s)
{
    if (!s.StartupFinished)
        return;
    QImage preview(250, 250, QImage::Format_RGB32);
    preview.fill(0xFFFFFFFFu);
    const QString family = s.form.items(Ctl::FontsCombo).value(s.form.value(Ctl::FontsCombo));
    const QString text = s.form.text(Ctl::BendText);
    int size = 24;
    QFont font = WordFont(family, size, false, false);
    // Shrinks the font from 24 until the sample is at most 28 pixels high, or the size reaches 1.
    while (size > 1 && TextSize(font, text).height() > 28)
        font = WordFont(family, --size, false, false);
    BendStyle st = CurrentBendStyle(ReadRunControls(s.form), s.gen.StartFontSize);
    const int p = RoundHalfEven(st.curvature / 4.0);
    // The divisor is ten times pi, and the rest turns radians into degrees: a bar at 10 gives 18
    // degrees.
    const double angle = RoundHalfEven(st.angleBar / 31.41592653589793 * 180 / kPi);
    // The circle's centre moves away from the corner as the curvature grows: 100 gives (45, 45).
    // The other types start from fixed points.
    QPoint at(p + 20, p + 20);
    if (st.type == BendType::Crossword) at = {120, 10};
    if (st.type == BendType::Parabolic) at = {20, 100};
    if (st.type == BendType::Wave) at = {10, 100};
    // Recording is off while the sample is drawn, as it is no word of the picture, and is then put
    // back to what it was.
    const bool recording = s.placement.RecordBentChars;
    s.placement.RecordBentChars = false;
    DrawBentText(s.placement, preview, st, angle, at.x(), at.y(), s.form.value(Ctl::FontsCombo), font, size, Qt::black, text);
    s.placement.RecordBentChars = recording;
    s.form.setImage(Ctl::Viewer32, preview);
}

void BendBarChange(Session& s)
{
    FormModel& f = s.form;
    // The bound is the number of fonts in the list, capped at 18: a maximum of 5 gives 6, a
    // maximum of 40 gives 18.
    if (f.checked(Ctl::RandomFontBox))
        f.setValue(Ctl::FontsCombo, s.random(std::min(18, f.maximum(Ctl::FontsCombo) + 1)));
    QString sample = f.text(Ctl::BendText);
    // Padding to 12 characters also widens the period of Wave, which is measured on this text with
    // its blanks.
    while (sample.size() < 12)
        sample += QLatin1Char(' ');
    f.setText(Ctl::BendText, sample);
    UpdatePreview(s);
}

void SelectBendType(Session& s)
{
    FormModel& f = s.form;
    // The type chosen before may have switched these off, so they all go on first and the switch
    // below turns off what the new type does not use.
    for (Ctl c : {Ctl::BendBar1, Ctl::BendLbl1, Ctl::BendBar2, Ctl::BendLbl2})
        f.setEnabled(c, true);
    struct Range { int lo, hi; };
    auto setRange = [&](Ctl c, Range r) {
        // The minimum is lowered first, because setMaximum would raise a maximum that lies below
        // the old minimum. The final minimum comes last, once the new maximum allows it. From -100
        // to 50 up to 50 to 200, the minimum stays at -100, the maximum becomes 200, then the
        // minimum 50.
        f.setMinimum(c, std::min(r.lo, f.minimum(c)));
        f.setMaximum(c, r.hi);
        f.setMinimum(c, r.lo);
    };
    const BendType type = CurrentBendStyle(ReadRunControls(s.form), s.gen.StartFontSize).type;
    if (type == BendType::Circular) {
        f.setEnabled(Ctl::WordAngleLbl, true);
        f.setEnabled(Ctl::WordAngleBar, true);
    } else {
        f.setEnabled(Ctl::WordAngleLbl, false);
        f.setEnabled(Ctl::WordAngleBar, false);
        SizeShapeChange(s);
        // the shape's rules give the bar back unless the angle is random; its label follows
        f.setEnabled(Ctl::WordAngleLbl, f.enabled(Ctl::WordAngleBar));
    }
    switch (type) {
    case BendType::Circular:
        setRange(Ctl::BendBar1, {30, 320}); setRange(Ctl::BendBar2, {-180, 180}); setRange(Ctl::BendBar3, {50, 200});
        break;
    case BendType::Wave:
        setRange(Ctl::BendBar1, {-100, 100}); f.setEnabled(Ctl::BendBar2, false); f.setEnabled(Ctl::BendLbl2, false);
        setRange(Ctl::BendBar3, {-100, 50});
        break;
    case BendType::Parabolic:
        setRange(Ctl::BendBar1, {0, 200}); setRange(Ctl::BendBar2, {5, 20}); setRange(Ctl::BendBar3, {-100, 50});
        break;
    case BendType::Crossword:
        f.setEnabled(Ctl::BendBar1, false); f.setEnabled(Ctl::BendLbl1, false);
        f.setEnabled(Ctl::BendBar2, false); f.setEnabled(Ctl::BendLbl2, false);
        setRange(Ctl::BendBar3, {-100, 150});
        break;
    }
    // Comes last, since the new ranges may have moved the bars the preview reads.
    UpdatePreview(s);
}
