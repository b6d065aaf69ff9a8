/*
 * Reads pictures from a file or from bytes and writes masks as JPEG. Both ways of reading end in
 * Read, which checks format, scan count and declared size before it decodes, so that a picture
 * beyond the limits is refused or scaled down before its pixels take memory. A failure gives a
 * null picture, with the reason and its kind for callers that ask for them.
 */
#include "PictureFiles.h"

#include "support/AtomicFile.h"
#include "masks/JpegScans.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QImage Read(QImageReader& reader, QString* error, PictureFault* fault)
{
    // Both pointers may be null; the null picture alone already tells the caller of the failure.
    auto fail = [&](PictureFault kind, const QString& why) {
        if (error)
            *error = why;
        if (fault)
            *fault = kind;
        return QImage();
    };
    // Qt's own cap on a decoded picture (128 MB in Qt 6.4, a 33-megapixel photo) is below what
    // the program reads: allow the largest picture within the limits, in 32 bits a pixel.
    QImageReader::setAllocationLimit(int(kPictureMaxPixels * 4 / (1 << 20)) + 64);
    // The format is taken from the bytes, so a PNG named ".jpg" is still read as a PNG. This must
    // be set before canRead, which picks the decoder.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return fail(PictureFault::Damaged, reader.errorString().isEmpty() ? QStringLiteral("not a picture") : reader.errorString());
    // Each scan of a progressive JPEG is a pass over the whole picture.
    if (reader.format() == "jpeg" && reader.device() && !reader.device()->isSequential()
        && CountJpegScans(*reader.device()) > kJpegMaxScans)
        return fail(PictureFault::Damaged, QStringLiteral("the picture is too complex (more than %1 scans)").arg(kJpegMaxScans));
    // A format that does not declare its size gives an invalid one here and skips this block; the
    // check after decoding still limits its sides.
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (declared.width() <= 0 || declared.height() <= 0)
            return fail(PictureFault::Damaged, QStringLiteral("the picture has no pixels"));
        const bool fits = declared.width() <= kPictureMaxSide && declared.height() <= kPictureMaxSide
                          && qint64(declared.width()) * declared.height() <= kPictureMaxPixels;
        // Only a JPEG can be saved by scaling, and only up to kPictureMaxScaledSide on each side;
        // any other picture beyond the limits is refused.
        if (!fits) {
            // decoded at a reduced size where the format can (a JPEG is scaled while decoding)
            const bool scalable = reader.supportsOption(QImageIOHandler::ScaledSize) && reader.format() == "jpeg";
            if (!scalable || declared.width() > kPictureMaxScaledSide || declared.height() > kPictureMaxScaledSide)
                return fail(PictureFault::TooLarge,
                            QStringLiteral("the picture is too large (%1 x %2)").arg(declared.width()).arg(declared.height()));
            // The factor applies to both sides, hence the root: four times the allowed pixels
            // gives 0.5. The smallest factor wins, so both limits hold.
            const double byPixels = std::sqrt(double(kPictureMaxPixels) / (double(declared.width()) * declared.height()));
            const double bySide = double(kPictureMaxSide) / std::max(declared.width(), declared.height());
            const double f = std::min({1.0, byPixels, bySide});
            // Cutting off the fraction keeps the size within the limits, and the lower bound of 1
            // keeps a very thin picture from losing a side.
            reader.setScaledSize(QSize(std::max(1, int(declared.width() * f)), std::max(1, int(declared.height() * f))));
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(PictureFault::Damaged,
                    reader.errorString().isEmpty() ? QStringLiteral("the picture could not be decoded") : reader.errorString());
    if (image.width() > kPictureMaxSide || image.height() > kPictureMaxSide)
        return fail(PictureFault::TooLarge, QStringLiteral("the picture is too large (%1 x %2)").arg(image.width()).arg(image.height()));
    // Success clears both, so a caller that uses the same variables again does not see an old
    // reason.
    if (error)
        error->clear();
    if (fault)
        *fault = PictureFault::None;
    // Converted in place where Qt can (a decoded RGB32 picture only changes its format's name):
    // no copy of the whole picture for that.
    const QImage::Format first = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return std::move(image).convertToFormat(first).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage ReadPicture(const QString& fileName, QString* error, PictureFault* fault)
{
    QFile file(fileName);
    // A folder of that name also counts as missing, since isFile is false for it.
    const bool missing = !QFileInfo(fileName).isFile();
    if (missing || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = missing ? QStringLiteral("the file does not exist") : QStringLiteral("the file cannot be opened");
        if (fault)
            *fault = missing ? PictureFault::Missing : PictureFault::Unreadable;
        return {};
    }
    // The reader only borrows the file, which must stay open until Read returns; the decoded
    // picture no longer needs it.
    QImageReader reader(&file);
    return Read(reader, error, fault);
}

QImage ReadPictureData(const QByteArray& bytes, QString* error, PictureFault* fault)
{
    // QBuffer wants a QByteArray it could change, so it gets a copy; QByteArray shares its data,
    // so the bytes themselves are not duplicated for reading.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Read(reader, error, fault);
}

// Creates the folder if needed and returns true only when the commit succeeds. A failed write
// returns before the commit.
bool SaveMaskPicture(const QImage& image, const QString& fileName)
{
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    AtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(95);
    // JPEG stores no transparency, so the alpha channel is dropped here; a picture that needs a
    // ground has to be flattened by the caller.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return false;
    return file.commit();
}
