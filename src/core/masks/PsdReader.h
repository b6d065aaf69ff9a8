#pragma once
// Our own reader of layered Photoshop files (.psd), enough for two-layer masks: 8-bit and
// 16-bit RGB documents with their layers (raw or PackBits channels) and the merged picture;
// 16-bit channels are read as 8-bit ones.
//
// Every length and offset in the file is checked against the bytes at hand, so a truncated or
// damaged file gives an error message instead of a crash, and sizes are capped before anything
// is allocated (canvas at most 30000 x 30000, all decoded pictures together at most 1 GiB).

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

struct PsdLayer {
    QString name;          // the Unicode name when the file has one, else the Pascal name
    QRect bounds;          // in canvas pixels; may reach outside the canvas
    QImage image;          // ARGB32 (not premultiplied) at bounds.size(); null for empty bounds
    int opacity = 255;     // 0..255
    bool visible = true;
    QByteArray blendMode;  // four characters, "norm" for normal
    int sectionType = 0;   // 0 a plain layer; 1, 2 an open or closed group; 3 the end of a group
};

struct PsdDocument {
    QSize size;
    std::vector<PsdLayer> layers;  // bottom layer first, as stored in the file
    QImage composite;              // merged picture (ARGB32); null when the file has none
};

// Limits of what the reader accepts.
inline constexpr int kPsdMaxSide = 30000;
inline constexpr qint64 kPsdMaxDecodedBytes = qint64(1) << 30;

// Parses a whole file. On failure returns nullopt and, when error is given, a short reason.
std::optional<PsdDocument> ReadPsd(const QByteArray& bytes, QString* error = nullptr);

// The layer's pixels placed on a transparent picture of the given canvas size.
QImage PsdLayerOnCanvas(const PsdLayer& layer, QSize canvas);
