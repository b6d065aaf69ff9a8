/*
 * Turns palette pictures into colour lists and back, with giflib working on byte arrays in memory.
 * Reading copies the table out of giflib's structures and reports failure as nullopt; a separate
 * filter then drops black, white and surplus entries. Writing encodes the whole picture into a
 * buffer and only then goes to disk. The writer puts white and black first in the table and pads
 * with black, so the filter removes these extras when such a file is read back.
 */
#include "PaletteFile.h"

#include "support/AtomicFile.h"

#include <gif_lib.h>

#include <cstring>

namespace {

struct ReadCursor {
    const QByteArray* bytes;
    qsizetype at;
};

// giflib's read callback: hands over at most what is left, so a truncated file gives a short count
// and then 0, which giflib takes as a read error.
int ReadFromMemory(GifFileType* gif, GifByteType* into, int length)
{
    auto* cursor = static_cast<ReadCursor*>(gif->UserData);
    const qsizetype n = std::min<qsizetype>(length, cursor->bytes->size() - cursor->at);
    if (n <= 0)
        return 0;
    std::memcpy(into, cursor->bytes->constData() + cursor->at, static_cast<size_t>(n));
    cursor->at += n;
    return static_cast<int>(n);
}

int WriteToMemory(GifFileType* gif, const GifByteType* from, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(from), length);
    return length;
}

} // namespace

std::optional<std::vector<TColor>> ReadGifColourTable(const QByteArray& bytes, QString* error)
{
    auto fail = [&](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))
        return fail("not a GIF picture");
    ReadCursor cursor{&bytes, 0};
    int code = 0;
    GifFileType* gif = DGifOpen(&cursor, ReadFromMemory, &code);
    if (!gif)
        return fail("the GIF picture cannot be read");
    const ColorMapObject* map = gif->SColorMap;
    if (!map) {
        // no global table: the first picture's own table (only the descriptor is read)
        GifRecordType type;
        while (DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
            if (type == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif) == GIF_OK)
                    map = gif->Image.ColorMap;
                break;
            }
            if (type == EXTENSION_RECORD_TYPE) {
                int ext = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(gif, &ext, &block) != GIF_OK)
                    break;
                // An extension is a chain of sub-blocks ended by a null block, and must be walked
                // to its end before the next record type can be read. A block still set afterwards
                // means a read failed.
                while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
                }
                if (block)
                    break;
            }
        }
    }
    std::vector<TColor> table;
    if (map && map->Colors)
        for (int i = 0; i < map->ColorCount; ++i)
            table.push_back(RgbToTColor(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    // Closing frees the colour maps that `map` points into, so the colours are copied out before
    // this.
    DGifCloseFile(gif, &code);
    if (table.empty())
        return fail("the GIF picture has no colour table");
    return table;
}

std::vector<TColor> UsablePaletteColours(const std::vector<TColor>& table, int limit)
{
    std::vector<TColor> out;
    // The 242 counts table entries, skipped ones included; `limit` counts only the colours kept.
    const size_t walk = std::min<size_t>(table.size(), 242);
    for (size_t i = 0; i < walk && static_cast<int>(out.size()) < limit; ++i)
        if (table[i] != 0 && table[i] != 0xFFFFFF)
            out.push_back(table[i]);
    return out;
}

bool WritePaletteGif(const QString& fileName, const std::vector<TColor>& colours)
{
    const int n = static_cast<int>(colours.size());
    const int width = 28 * n + 4;
    const int height = 32;
    // table: white, black, the colours; padded with black to a power of two
    std::vector<GifColorType> entries{{255, 255, 255}, {0, 0, 0}};
    for (TColor c : colours)
        entries.push_back({static_cast<GifByteType>(TRed(c)), static_cast<GifByteType>(TGreen(c)), static_cast<GifByteType>(TBlue(c))});
    // giflib wants a power-of-two count: 5 colours make 7 entries, padded to 8. At most 254
    // colours fit beside white and black; 255 would need 512 entries and are refused.
    int size = 2;
    while (size < static_cast<int>(entries.size()))
        size *= 2;
    if (size > 256)
        return false;
    entries.resize(static_cast<size_t>(size), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(size, entries.data());
    if (!map)
        return false;
    std::vector<GifByteType> pixels(static_cast<size_t>(width) * height, 0);
    // Square 1 spans x 4..28 and square 2 spans 32..56, with three white columns between. The
    // inside uses index k + 1 because entries 0 and 1 are white and black.
    for (int k = 1; k <= n; ++k)
        for (int y = 4; y <= 28; ++y)
            for (int x = 28 * k - 24; x <= 28 * k; ++x) {
                const bool edge = y == 4 || y == 28 || x == 28 * k - 24 || x == 28 * k;
                pixels[static_cast<size_t>(y) * width + x] = static_cast<GifByteType>(edge ? 1 : k + 1);
            }
    QByteArray out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, WriteToMemory, &code);
    bool ok = gif && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, pixels.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
    // Closing comes first in the expression so that it also runs after a failed line and releases
    // `gif`. It writes the trailer too, so `out` is complete only from here.
    if (gif)
        ok = EGifCloseFile(gif, &code) == GIF_OK && ok;
    GifFreeMapObject(map);
    if (!ok)
        return false;
    AtomicFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(out);
    return f.commit();
}
