#pragma once
// Picture operations of the masks: bringing a picture to the mask size, flattening its
// transparency, and the edge, negative and threshold steps that turn a picture into masks.
// All of them work on copies and return opaque ARGB32 pictures.

#include <QImage>
#include <QSize>

// The size every mask and picture in the editor is brought to: landscape, ratio of sqrt(2).
inline constexpr int kMaskWidth = 725;
inline constexpr int kMaskHeight = 513;

inline constexpr QRgb kMaskBlack = 0xFF000000u;
inline constexpr QRgb kMaskWhite = 0xFFFFFFFFu;
inline constexpr QRgb kMaskGrey = 0xFF808080u; // the second mask region

// Nearest-pixel resampling (no filter); a null picture gives a black one of that size.
QImage ResampleBitmap(const QImage& bitmap, int width, int height);

// Brings a picture to 725 x 513. A picture within 2 % of the sqrt(2) ratio is resampled straight
// to that size; any other is fitted inside it (nearest pixel, aspect kept) and centred on a
// ground of `padColour`. Masks are padded black (no words), pictures white.
QImage NormaliseMask(const QImage& image, QRgb padColour);

// The picture drawn over an opaque ground of `ground`: transparent parts take the ground.
QImage FlattenOnto(const QImage& image, QRgb ground);

// The transparency channel as grey levels: opaque is white, fully transparent black.
QImage AlphaToMask(const QImage& image);

// A canvas of width x height, filled with `fill`, with the picture drawn centred on it
// without scaling (what does not fit is cut off).
QImage ChangeCanvasCentred(const QImage& image, int width, int height, QRgb fill);

// Grey level of a pixel (0..255), as the threshold and the edge detection see it.
int GreyLevel(QRgb pixel);

// Sobel edge strength of the grey levels, as a grey picture (strong edges bright).
QImage SobelEdges(const QImage& image);
// Every colour channel inverted; the picture stays opaque.
QImage Negative(const QImage& image);
// Black and white: grey levels above `threshold` become white, the others black.
QImage BlackAndWhite(const QImage& image, int threshold);

// The band around every pixel none of whose colour channels is 255: each such pixel blackens
// the square from (x - b, y - b) to (x + b, y + b), right and bottom edges exclusive. The
// result is the picture with its dark pixels grown into that band.
QImage GrowDarkPixels(const QImage& image, int b);

// The three masks made from a picture (opaque; white takes words).
struct PictureMaskSet {
    QImage picture; // the grey-point mask: dark parts of the picture
    QImage outline; // a band along the edges of the picture
    QImage inner;   // the grey-point mask without the band
    int band = 0;   // the half-size b of the band
};

// The picture masks of a picture at its file size (transparent parts count as white ground).
// `grayPoint` is the grey level that parts the dark from the light; `invert` swaps them.
PictureMaskSet MakePictureMaskImages(const QImage& picture, int grayPoint, bool invert);
