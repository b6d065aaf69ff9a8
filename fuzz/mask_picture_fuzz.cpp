// Pictures from outside as masks: reading them (format from the content, size limits), then
// bringing them to the mask size and making the picture masks.
#include "FuzzReach.h"
#include "masks/MaskImaging.h"
#include "masks/PictureFiles.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const size_t hash = qHash(bytes);
    // A few hundred bytes can declare a picture of many megapixels, which the reader decodes
    // (scaled down to the program's limit where it is larger): from milliseconds to seconds
    // under the sanitizers, in fresh memory each time, and such inputs soon fill the corpus.
    // Above a quarter of a megapixel a picture is read for one input in (its megapixels x 4),
    // up to one in 4096, chosen by its bytes so that a run replays alike: the large pictures
    // cost about as much in all as the small ones.
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize declared = QImageReader(&buffer).size();
        const qint64 share = std::min<qint64>((qint64(declared.width()) * declared.height()) >> 18, 4096);
        if (share > 1 && hash % size_t(share) != 0)
            return 0;
    }
    QString error;
    const QImage picture = ReadPictureData(bytes, &error);
    if (picture.isNull()) {
        if (error.isEmpty())
            __builtin_trap(); // every refusal names its reason
        return 0;
    }
    FuzzInputTaken();
    if (picture.width() > kPictureMaxSide || picture.height() > kPictureMaxSide)
        __builtin_trap();
    // The masks are the same amount of pixel work whatever the picture (under the sanitizers
    // about a hundred times a small picture's reading), so they are made for one input in 1024
    // (chosen by its bytes, so that a run replays alike) and for pictures up to a megapixel:
    // most of the time goes to the readers, where the input decides the path.
    if (qint64(picture.width()) * picture.height() > (1 << 20) || hash % 1024 != 0)
        return 0;
    if (NormaliseMask(FlattenOnto(picture, kMaskBlack), kMaskBlack).size() != QSize(kMaskWidth, kMaskHeight))
        __builtin_trap();
    const PictureMaskSet set = MakePictureMaskImages(picture, 160, size % 2 == 1);
    for (const QImage* m : {&set.picture, &set.outline, &set.inner})
        if (m->size() != QSize(kMaskWidth, kMaskHeight))
            __builtin_trap();
    return 0;
}
