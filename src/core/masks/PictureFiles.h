#pragma once
// Reading pictures that come from outside (mask files, opened pictures) and writing mask files.
//
// The decoders are the picture library's; this layer decides the format from the content, not
// the file name, and refuses a picture whose declared size is too large, or a JPEG with too
// many scans, before anything is decoded, so a damaged or hostile file gives an error text
// instead of a huge allocation or a long decode.

#include <QByteArray>
#include <QImage>
#include <QString>

inline constexpr int kPictureMaxSide = 16384;
inline constexpr qint64 kPictureMaxPixels = qint64(64) << 20;
// Larger pictures than this are not even read scaled.
inline constexpr int kPictureMaxScaledSide = 65535;

// Why a picture could not be read, for the message the user gets.
enum class PictureFault { None, Missing, Unreadable, TooLarge, Damaged };

// The picture as ARGB32, or a null image, a short reason in `error` and its kind in `fault`.
// A picture with more pixels than the limits is read at a reduced size where its format can
// be decoded scaled (JPEG); the program resamples every picture to its own size anyway.
QImage ReadPicture(const QString& fileName, QString* error = nullptr, PictureFault* fault = nullptr);
QImage ReadPictureData(const QByteArray& bytes, QString* error = nullptr, PictureFault* fault = nullptr);

// Writes a mask as a JPEG of high quality (few artefacts along the shapes); the file is
// replaced only when the whole picture has been written.
bool SaveMaskPicture(const QImage& image, const QString& fileName);
