#include "GlyphStamps.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

void GlyphStamps::setFont(const QFont& font)
{
    if (font != font_ || font.pixelSize() != font_.pixelSize()) {
        font_ = font;
        stamps_.clear();
    }
}

const GlyphStamps::Stamp& GlyphStamps::stampOf(const QString& glyph, int degrees)
{
    const QPair<QString, int> key(glyph, degrees);
    auto it = stamps_.constFind(key);
    if (it != stamps_.constEnd())
        return *it;
    const QFontMetrics fm(font_);
    // room for the character turned any way round its box's corner
    const int pad = fm.height() + fm.horizontalAdvance(glyph);
    QImage image(2 * pad + 1, 2 * pad + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font_);
        p.setPen(Qt::white);
        p.translate(pad, pad);
        p.rotate(degrees);
        p.drawText(QPointF(0, fm.ascent()), glyph);
    }
    QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    int top = alpha.height(), bottom = -1, left = alpha.width(), right = -1;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* row = alpha.constScanLine(y);
        for (int x = 0; x < alpha.width(); ++x)
            if (row[x] != 0) {
                top = std::min(top, y);
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    Stamp st;
    if (bottom >= 0) {
        st.coverage = alpha.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
        st.offset = QPoint(left - pad, top - pad);
    }
    return *stamps_.insert(key, st);
}

void GlyphStamps::stamp(QImage& frame, const QString& glyph, QPoint corner, std::uint32_t colour, int degrees)
{
    const Stamp& st = stampOf(glyph, ((degrees % 360) + 360) % 360);
    if (st.coverage.isNull())
        return;
    const int r = int(colour & 0xFF);
    const int g = int((colour >> 8) & 0xFF);
    const int b = int((colour >> 16) & 0xFF);
    // The clipping is worked out in 64 bits: a corner may lie anywhere, far off the frame.
    const qint64 ax = qint64(corner.x()) + st.offset.x();
    const qint64 ay = qint64(corner.y()) + st.offset.y();
    if (ax >= frame.width() || ay >= frame.height() || ax + st.coverage.width() <= 0 || ay + st.coverage.height() <= 0)
        return;
    const QPoint at{int(ax), int(ay)};
    const int x0 = std::max(0, -at.x());
    const int y0 = std::max(0, -at.y());
    const int x1 = std::min(st.coverage.width(), frame.width() - at.x());
    const int y1 = std::min(st.coverage.height(), frame.height() - at.y());
    for (int y = y0; y < y1; ++y) {
        const uchar* src = st.coverage.constScanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(frame.scanLine(at.y() + y)) + at.x();
        for (int x = x0; x < x1; ++x) {
            const int a = src[x];
            if (a == 0)
                continue;
            const QRgb d = dst[x];
            if (a == 255) {
                dst[x] = qRgb(r, g, b);
                continue;
            }
            const int dr = qRed(d), dg = qGreen(d), db = qBlue(d);
            dst[x] = qRgb(dr + ((r - dr) * a + 127) / 255, dg + ((g - dg) * a + 127) / 255, db + ((b - db) * a + 127) / 255);
        }
    }
}
