#include "PictureFiles.h"

#include "masks/JpegScans.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

QImage Read(QImageReader& reader, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return fail(reader.errorString().isEmpty() ? QStringLiteral("not a picture") : reader.errorString());
    // Each scan of a progressive JPEG is a pass over the whole picture.
    if (reader.format() == "jpeg" && reader.device() && !reader.device()->isSequential()
        && CountJpegScans(*reader.device()) > kJpegMaxScans)
        return fail(QStringLiteral("the picture is too complex (more than %1 scans)").arg(kJpegMaxScans));
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (declared.width() <= 0 || declared.height() <= 0)
            return fail(QStringLiteral("the picture has no pixels"));
        if (declared.width() > kPictureMaxSide || declared.height() > kPictureMaxSide
            || qint64(declared.width()) * declared.height() > kPictureMaxPixels)
            return fail(QStringLiteral("the picture is too large (%1 x %2)").arg(declared.width()).arg(declared.height()));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(reader.errorString().isEmpty() ? QStringLiteral("the picture could not be decoded") : reader.errorString());
    if (image.width() > kPictureMaxSide || image.height() > kPictureMaxSide)
        return fail(QStringLiteral("the picture is too large (%1 x %2)").arg(image.width()).arg(image.height()));
    if (error)
        error->clear();
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage ReadPicture(const QString& fileName, QString* error)
{
    if (!QFileInfo(fileName).isFile()) {
        if (error)
            *error = QStringLiteral("the file does not exist");
        return {};
    }
    QImageReader reader(fileName);
    return Read(reader, error);
}

QImage ReadPictureData(const QByteArray& bytes, QString* error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Read(reader, error);
}

bool SaveMaskPicture(const QImage& image, const QString& fileName)
{
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(95);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return false;
    return file.commit();
}
