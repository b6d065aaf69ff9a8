// The layered Photoshop reader on arbitrary bytes, and placing the layers it returns.
#include "FuzzReach.h"
#include "masks/PsdReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<PsdDocument> doc = ReadPsd(bytes, &error);
    if (!doc) {
        if (error.isEmpty())
            __builtin_trap();  // every refusal names its reason
        return 0;
    }
    FuzzInputTaken();
    for (const PsdLayer& layer : doc->layers) {
        if (!layer.image.isNull() && layer.image.size() != layer.bounds.size())
            __builtin_trap();
        // A small canvas is cheap to place on; the reader allows canvases far larger than the input.
        if (qint64(doc->size.width()) * doc->size.height() <= 1 << 20)
            PsdLayerOnCanvas(layer, doc->size);
    }
    if (!doc->composite.isNull() && doc->composite.size() != doc->size)
        __builtin_trap();
    return 0;
}
