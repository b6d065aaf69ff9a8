// Picture colours: after a run the words take the colours of the picture.
#include "colours/PictureColours.h"

#include <QImage>

#include <QPainter>

void BlendPictureColours(CanvasState& c, std::uint32_t ground, bool black)
{
    if (c.PictureImg.isNull() || c.ResultBitmap.isNull())
        return;
    QImage fitted(c.ResultBitmap.size(), QImage::Format_RGB32);
    // The low byte of `ground` is red. This fill shows as bars where the picture's proportions
    // differ from the bitmap's.
    fitted.fill(QColor(ground & 0xFF, (ground >> 8) & 0xFF, (ground >> 16) & 0xFF));
    {
        const QImage scaled = c.PictureImg.scaled(fitted.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter p(&fitted);
        p.drawImage((fitted.width() - scaled.width()) / 2, (fitted.height() - scaled.height()) / 2, scaled);
    }
    QImage& out = c.ResultBitmap;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* pic = reinterpret_cast<const QRgb*>(fitted.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The red channel alone serves as the mask. On black, w = 255 gives the picture's
            // colour and w = 0 gives black; otherwise w = 0 gives the picture and w = 255 white.
            // Between them, p = 200 and w = 128 give 73 on black.
            const int w = qRed(line[x]);
            auto blend = [&](int p) { return black ? std::max(0, p + w - 255) : std::min(255, p + w); };
            line[x] = qRgb(blend(qRed(pic[x])), blend(qGreen(pic[x])), blend(qBlue(pic[x])));
        }
    }
}
