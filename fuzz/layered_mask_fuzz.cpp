// Photoshop files as layered masks: the reader, then the choice of the two upper layers and
// their placing on the document's canvas.
#include "FuzzReach.h"
#include "masks/LayeredMasks.h"
#include "masks/MaskImaging.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<PsdDocument> doc = ReadPsd(bytes);
    if (!doc || qint64(doc->size.width()) * doc->size.height() > (1 << 20))
        return 0;
    QString error;
    const std::optional<LayeredMaskPictures> layers = LayeredMaskLayers(*doc, &error);
    if (!layers) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    FuzzInputTaken();
    if (layers->mask.size() != doc->size || layers->ground.size() != doc->size)
        __builtin_trap();
    if (NormaliseMask(layers->mask, kMaskBlack).size() != QSize(kMaskWidth, kMaskHeight))
        __builtin_trap();
    return 0;
}
