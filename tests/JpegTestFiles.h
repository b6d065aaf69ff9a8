#pragma once
// JPEG files made for the tests: progressive ones, and ones with many scans as a hostile file
// has them.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

inline QByteArray ProgressiveJpeg(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    writer.write(img);
    return bytes;
}

// The file with its last scan (marker, header and data) repeated `extra` more times: each
// repetition is one more pass over the whole picture for the decoder.
inline QByteArray WithRepeatedLastScan(const QByteArray& jpeg, int extra)
{
    const qsizetype sos = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype eoi = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (sos < 0 || eoi < sos)
        return jpeg;
    const QByteArray scan = jpeg.mid(sos, eoi - sos);
    return jpeg.left(eoi) + scan.repeated(extra) + jpeg.mid(eoi);
}
