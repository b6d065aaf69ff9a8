/*
 * Builds a metafile in memory: drawing calls append binary records to body_ and count them, and
 * finish puts a header in front, whose totals are known only then. Each drawing call makes its own
 * pen, brush or font in a fixed slot, selects it, draws, selects a stock object back and deletes
 * its own, so the slot is free for the next call. Records are played back in the order of the
 * calls, so the ground has to be filled before what lies on it. finish adds the end record to
 * body_, so it is to be called once, after the last drawing call.
 */
#include "EmfWriter.h"

#include <QRect>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Record types of the EMF format. The numbers go into the file as they stand, so they must not
// change.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYLINETO = 6,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_RECTANGLE = 43,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_STROKEPATH = 64,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// Stock objects selected back before a made object is deleted.
constexpr std::uint32_t kWhiteBrush = 0x80000000u;
constexpr std::uint32_t kBlackPen = 0x80000007u;
constexpr std::uint32_t kSystemFont = 0x8000000Du;

// Object table slots (0 is the metafile's own).
constexpr std::uint32_t kPenSlot = 1;
constexpr std::uint32_t kBrushSlot = 2;
constexpr std::uint32_t kFontSlot = 3;
// Counts slots 0 to 3. The header announces this number, so a further slot needs it raised.
constexpr std::uint16_t kHandles = 4;

// The reference device: a screen of exactly 96 pixels an inch (4800 pixels are 1270 mm).
constexpr std::int32_t kDeviceX = 4800, kDeviceY = 2880, kDeviceMmX = 1270, kDeviceMmY = 762;

// A little-endian buffer for record data. The order of the calls is the layout of the record, and
// nothing here checks it, so a field left out shifts those behind it.
class Bytes {
public:
    void u8(std::uint8_t v) { b.append(char(v)); }
    void u16(std::uint16_t v)
    {
        char raw[2];
        qToLittleEndian(v, raw);
        b.append(raw, 2);
    }
    void u32(std::uint32_t v)
    {
        char raw[4];
        qToLittleEndian(v, raw);
        b.append(raw, 4);
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void f32(float v)
    {
        // The bit pattern is copied, not the value converted, because the format stores
        // single-precision floats.
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t bo)
    {
        i32(l);
        i32(t);
        i32(r);
        i32(bo);
    }
    // UTF-16LE code units, `units` of them: the text cut or padded with zeros.
    void utf16(const QString& s, int units)
    {
        for (int i = 0; i < units; ++i)
            u16(i < s.size() ? s[i].unicode() : 0);
    }
    // Counts from the start of this buffer. That also aligns the finished record, since the type
    // and size put in front take 8 bytes.
    void padTo4()
    {
        while (b.size() % 4)
            b.append('\0');
    }
    QByteArray b;
};

std::int32_t HundredthsOfMm(int pixels)
{
    // 96 pixels give 2540, and 100 pixels give 2645.83, rounded to 2646.
    return std::int32_t(std::lround(pixels * 2540.0 / 96.0));
}

} // namespace

// Sizes below 1 are raised to 1, so the inclusive edges width_ - 1 and height_ - 1 are never
// negative. The three state records come before any drawing and hold for the whole picture.
EmfWriter::EmfWriter(int width, int height)
    : width_(std::max(width, 1))
    , height_(std::max(height, 1))
{
    Bytes b;
    b.u32(1); // MM_TEXT: one logical unit is one pixel
    record(EMR_SETMAPMODE, b.b);
    Bytes mode;
    mode.u32(1); // TRANSPARENT
    record(EMR_SETBKMODE, mode.b);
    // This alignment makes the x and y of a text item the top-left corner of its cell and not a
    // point on the baseline.
    Bytes align;
    align.u32(0); // TA_LEFT | TA_TOP | TA_NOUPDATECP
    record(EMR_SETTEXTALIGN, align.b);
}

// The size field counts the whole record with its own 8 bytes: a pen body of 20 bytes gives 28.
// The body has to be a multiple of four bytes long already, since no padding is added here.
void EmfWriter::record(std::uint32_t type, const QByteArray& body)
{
    Bytes b;
    b.u32(type);
    b.u32(std::uint32_t(8 + body.size()));
    body_ += b.b;
    body_ += body;
    ++records_;
}

void EmfWriter::fillCanvas(std::uint32_t colour)
{
    // The top byte of a colour reference has to be zero.
    colour &= 0xFFFFFF;
    Bytes pen;
    pen.u32(kPenSlot);
    pen.u32(0); // PS_SOLID
    pen.i32(1); // one pixel wide
    pen.i32(0);
    pen.u32(colour);
    record(EMR_CREATEPEN, pen.b);
    Bytes brush;
    brush.u32(kBrushSlot);
    brush.u32(0); // BS_SOLID
    brush.u32(colour);
    brush.u32(0);
    record(EMR_CREATEBRUSHINDIRECT, brush.b);
    auto select = [&](std::uint32_t object) {
        Bytes s;
        s.u32(object);
        record(EMR_SELECTOBJECT, s.b);
    };
    select(kPenSlot);
    select(kBrushSlot);
    // the pen of the ground's colour draws the edge pixels, so the box is inclusive
    Bytes box;
    box.rect(0, 0, width_ - 1, height_ - 1);
    record(EMR_RECTANGLE, box.b);
    // An object cannot be deleted while it is selected, so the stock ones take its place first.
    select(kBlackPen);
    select(kWhiteBrush);
    for (std::uint32_t slot : {kPenSlot, kBrushSlot}) {
        Bytes d;
        d.u32(slot);
        record(EMR_DELETEOBJECT, d.b);
    }
}

void EmfWriter::strokePolygons(const std::vector<QPolygonF>& polygons, int width, std::uint32_t colour)
{
    std::vector<std::vector<QPoint>> figures;
    QRect bounds;
    for (const QPolygonF& polygon : polygons) {
        std::vector<QPoint> points;
        for (const QPointF& q : polygon) {
            // Rounding can put neighbouring points on the same pixel. Each is compared with the
            // last one kept, so (0.2, 0) and (0.4, 0) become a single point, and a polygon that
            // shrinks to one point is left out.
            const QPoint p = q.toPoint();
            if (points.empty() || points.back() != p)
                points.push_back(p);
        }
        if (points.size() < 2)
            continue;
        // A rectangle of one pixel is used because uniting with an empty one would add nothing.
        // right() and bottom() then equal the largest coordinates.
        for (const QPoint& p : points)
            bounds |= QRect(p, QSize(1, 1));
        figures.push_back(std::move(points));
    }
    // Leaves before a record is written, so no pen is made for nothing.
    if (figures.empty())
        return;
    // Half the pen width, rounded up, is how far the line reaches beyond its points: widths 1, 3
    // and 4 give 1, 2 and 2.
    const int half = (std::max(width, 1) + 1) / 2;
    bounds.adjust(-half, -half, half, half);
    const auto rectOf = [&](Bytes& b) { b.rect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom()); };
    Bytes pen;
    pen.u32(kPenSlot);
    pen.u32(0); // PS_SOLID: a wide pen has round ends and joins
    pen.i32(std::max(width, 1));
    pen.i32(0);
    pen.u32(colour & 0xFFFFFF);
    record(EMR_CREATEPEN, pen.b);
    Bytes select;
    select.u32(kPenSlot);
    record(EMR_SELECTOBJECT, select.b);
    // Up to the end of the path the lines are collected and not drawn; one stroke then draws the
    // figures together.
    record(EMR_BEGINPATH, {});
    for (const std::vector<QPoint>& points : figures) {
        Bytes move;
        move.i32(points.front().x());
        move.i32(points.front().y());
        record(EMR_MOVETOEX, move.b);
        Bytes line;
        rectOf(line);
        // The count leaves out the first point, which the move record has already set as the
        // current position.
        line.u32(std::uint32_t(points.size() - 1));
        for (size_t i = 1; i < points.size(); ++i) {
            line.i32(points[i].x());
            line.i32(points[i].y());
        }
        record(EMR_POLYLINETO, line.b);
        // Joins the last point to the first with a proper join instead of two line ends.
        record(EMR_CLOSEFIGURE, {});
    }
    record(EMR_ENDPATH, {});
    Bytes stroke;
    rectOf(stroke);
    record(EMR_STROKEPATH, stroke.b);
    Bytes back;
    back.u32(kBlackPen);
    record(EMR_SELECTOBJECT, back.b);
    Bytes d;
    d.u32(kPenSlot);
    record(EMR_DELETEOBJECT, d.b);
}

void EmfWriter::text(const Text& item)
{
    if (item.text.isEmpty())
        return;
    // EMR_EXTCREATEFONTINDIRECTW with a LogFontPanose
    Bytes f;
    f.u32(kFontSlot);
    f.i32(-std::max(item.pixelHeight, 1)); // negative: the character height
    f.i32(0);
    // Escapement and orientation: the compatible graphics mode set below needs the same angle in
    // both.
    f.i32(item.escapement);
    f.i32(item.escapement);
    f.i32(item.bold ? 800 : 0);
    f.u8(item.italic ? 1 : 0);
    f.u8(0);    // underline
    f.u8(0);    // strike-out
    f.u8(1);    // DEFAULT_CHARSET
    f.u8(4);    // OUT_TT_PRECIS
    f.u8(0);    // CLIP_DEFAULT_PRECIS
    f.u8(4);    // ANTIALIASED_QUALITY
    f.u8(0);    // DEFAULT_PITCH | FF_DONTCARE
    // The fields have fixed sizes of 32 and 64 units. Cutting the name at 31 and 63 keeps room for
    // the closing zero.
    f.utf16(item.family.left(31), 32);
    f.utf16(item.family.left(63), 64); // full name
    f.utf16(QString(), 32);            // style
    for (int i = 0; i < 6; ++i)        // version, style size, match, reserved, vendor, culture
        f.u32(0);
    for (int i = 0; i < 10; ++i)       // PANOSE: any
        f.u8(0);
    // Padding: with these two bytes the body comes to 324, a multiple of four.
    f.u16(0);
    record(EMR_EXTCREATEFONTINDIRECTW, f.b);

    Bytes sel;
    sel.u32(kFontSlot);
    record(EMR_SELECTOBJECT, sel.b);
    Bytes col;
    col.u32(item.colour & 0xFFFFFF);
    record(EMR_SETTEXTCOLOR, col.b);

    // EMR_EXTTEXTOUTW: the fixed part is 76 bytes with the record's type and size
    const int units = int(item.text.size());
    const std::uint32_t offString = 76;
    // Rounded up to four so that the advances start aligned: 3 units are 6 bytes, take 8, and
    // offDx becomes 84. padTo4 below has to add the same padding, or offDx would point beside the
    // advances.
    const std::uint32_t stringBytes = std::uint32_t((units * 2 + 3) / 4 * 4);
    const std::uint32_t offDx = offString + stringBytes;
    Bytes t;
    // bounds: the turned text cell, worked out from its advance and its line height
    double advance = 0;
    for (int a : item.advances)
        advance += a;
    // Without a line height the cell is taken as 1.25 times the character height.
    const double cellHeight = item.lineHeight > 0 ? item.lineHeight : item.pixelHeight * 1.25;
    const double th = item.escapement / 1800.0 * std::numbers::pi;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The fourth corner is the origin, which the zero start values cover. y grows downwards, so a
    // counter-clockwise turn lifts the end of the text. With an advance of 100, a cell height of
    // 20 and an escapement of 900, the box spans x from 0 to 20 and y from -100 to 0.
    for (auto [u, v] : {std::pair{advance, 0.0}, std::pair{0.0, cellHeight}, std::pair{advance, cellHeight}}) {
        const double x = u * std::cos(th) + v * std::sin(th);
        const double y = -u * std::sin(th) + v * std::cos(th);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    t.rect(item.x + std::int32_t(std::floor(minX)), item.y + std::int32_t(std::floor(minY)),
           item.x + std::int32_t(std::ceil(maxX)), item.y + std::int32_t(std::ceil(maxY)));
    t.u32(1);                    // GM_COMPATIBLE
    t.f32(float(2540.0 / 96.0)); // page units to hundredths of a millimetre
    t.f32(float(2540.0 / 96.0));
    t.i32(item.x);
    t.i32(item.y);
    t.u32(std::uint32_t(units));
    t.u32(offString);
    t.u32(0);                    // no options: no clipping, no opaque box
    t.rect(0, 0, -1, -1);
    t.u32(offDx);
    t.utf16(item.text, units);
    t.padTo4();
    // The record holds exactly one advance for each unit: a short list is filled up with zeros, a
    // longer one cut.
    for (int i = 0; i < units; ++i)
        t.i32(i < int(item.advances.size()) ? item.advances[size_t(i)] : 0);
    record(EMR_EXTTEXTOUTW, t.b);

    Bytes back;
    back.u32(kSystemFont);
    record(EMR_SELECTOBJECT, back.b);
    Bytes del;
    del.u32(kFontSlot);
    record(EMR_DELETEOBJECT, del.b);
}

QByteArray EmfWriter::finish()
{
    Bytes eof;
    // The end record repeats its size in its last field: 8 bytes of type and size and these 12
    // make 20.
    eof.u32(0);  // no palette
    eof.u32(16); // where a palette would start
    eof.u32(20); // this record's size
    record(EMR_EOF, eof.b);

    // Two strings, each closed by a zero, and one more zero for the end of the list. The length in
    // the header counts these zeros too: 18 units are 36 bytes, so the header is 144 bytes long.
    const QString description = QStringLiteral("Verbolith") + QChar(0) + QStringLiteral("Lexait") + QChar(0) + QChar(0);
    Bytes h;
    const std::uint32_t fixed = 108;
    const std::uint32_t descBytes = std::uint32_t((description.size() * 2 + 3) / 4 * 4);
    const std::uint32_t headerSize = fixed + descBytes;
    h.u32(EMR_HEADER);
    h.u32(headerSize);
    h.rect(0, 0, width_ - 1, height_ - 1);                                    // bounds, pixels
    h.rect(0, 0, HundredthsOfMm(width_) - 1, HundredthsOfMm(height_) - 1);   // frame, 0.01 mm
    h.u32(0x464D4520);                                                        // " EMF"
    h.u32(0x00010000);
    // Both totals include the header. It is not written through record, so records_ lacks it and
    // needs the 1 added; the end record is already counted.
    h.u32(std::uint32_t(headerSize + body_.size()));
    h.u32(std::uint32_t(records_ + 1));
    h.u16(kHandles);
    h.u16(0);
    h.u32(std::uint32_t(description.size()));
    h.u32(fixed);
    h.u32(0); // palette entries
    h.i32(kDeviceX);
    h.i32(kDeviceY);
    h.i32(kDeviceMmX);
    h.i32(kDeviceMmY);
    h.u32(0); // no pixel format
    h.u32(0);
    h.u32(0); // no OpenGL records
    // The device size again, in micrometres: 1270 mm become 1270000.
    h.u32(std::uint32_t(kDeviceMmX * 1000));
    h.u32(std::uint32_t(kDeviceMmY * 1000));
    h.utf16(description, int(description.size()));
    h.padTo4();
    return h.b + body_;
}
