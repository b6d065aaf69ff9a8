/*
 * Reads an 8-bit or 16-bit RGB Photoshop file into its layers and its merged picture. PsdParser
 * walks the sections in file order with a ByteReader: header, two skipped sections, layers, then
 * the merged picture, whose transparency depends on the sign of the layer count read before it.
 * Layer channels and merged planes both end in DecodePlanes, which writes one channel at a time
 * into an ARGB32 image. Errors are thrown as PsdError from any depth, and ReadPsd turns them into
 * an empty result with a text. PsdLayerOnCanvas works apart from this, on a layer already read.
 */
#include "PsdReader.h"

#include <cstring>
#include <new>

namespace {

// Thrown inside the reader only; ReadPsd turns it into its error message.
struct PsdError {
    QString message;
};

// Being noreturn, it can end a function that returns a value, as in CheckCompression, without a
// dummy return.
[[noreturn]] void Fail(const QString& message) { throw PsdError{message}; }

[[noreturn]] void Truncated(const char* where)
{
    Fail(QStringLiteral("the file is truncated or damaged (%1)").arg(QLatin1String(where)));
}

// Big-endian reads over a byte range. Every read checks the range; a sub-range taken with
// section() ends where its length says, so a section cannot read into the next one.
class ByteReader {
public:
    ByteReader() = default;
    // Keeps only the pointer, so the bytes must outlive this reader, its copies and its sections.
    // A copy has its own position.
    ByteReader(const uchar* data, qint64 size) : data_(data), size_(size) {}

    qint64 remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }
    const uchar* here() const { return data_ + pos_; }

    // Returns the current position and moves past n bytes. The test compares n with what is left
    // instead of adding it to the position, so a huge length from the file cannot overflow the
    // sum.
    const uchar* take(qint64 n, const char* where)
    {
        if (n < 0 || n > remaining())
            Truncated(where);
        const uchar* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    void skip(qint64 n, const char* where) { take(n, where); }
    // This reader moves past the whole section at once. Whatever the section's user leaves unread
    // is thereby skipped, and the next read here starts behind it.
    ByteReader section(qint64 n, const char* where) { return ByteReader(take(n, where), n); }

    quint8 u8(const char* where) { return *take(1, where); }
    quint16 u16(const char* where)
    {
        const uchar* p = take(2, where);
        return quint16((p[0] << 8) | p[1]);
    }
    // Reinterprets the same 16 bits as signed: 0xFFFF becomes -1, which is how the transparency
    // channel's id and negative layer counts are stored.
    qint16 i16(const char* where) { return qint16(u16(where)); }
    quint32 u32(const char* where)
    {
        const uchar* p = take(4, where);
        // The casts come before the shifts, since a first byte of 128 or more shifted by 24 would
        // not fit a signed int.
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }
    qint32 i32(const char* where) { return qint32(u32(where)); }
    QByteArray tag(const char* where) { return QByteArray(reinterpret_cast<const char*>(take(4, where)), 4); }

private:
    const uchar* data_ = nullptr;
    qint64 size_ = 0;
    qint64 pos_ = 0;
};

// Only looks at the next four bytes without moving the reader, so loops can use it as their
// condition and stop cleanly at padding or at the end.
bool IsBlockSignature(const ByteReader& r)
{
    return r.remaining() >= 4
        && (std::memcmp(r.here(), "8BIM", 4) == 0 || std::memcmp(r.here(), "8B64", 4) == 0);
}

// Used only for the message about a refused mode, which is why RGB, mode 3, has no case.
QString ColourModeName(quint16 mode)
{
    switch (mode) {
    case 0: return QStringLiteral("Bitmap");
    case 1: return QStringLiteral("Grayscale");
    case 2: return QStringLiteral("Indexed");
    case 4: return QStringLiteral("CMYK");
    case 7: return QStringLiteral("Multichannel");
    case 8: return QStringLiteral("Duotone");
    case 9: return QStringLiteral("Lab");
    default: return QStringLiteral("colour mode %1").arg(mode);
    }
}

// Where one channel's bytes land in an ARGB32 pixel.
int ShiftForChannel(int channelId)
{
    switch (channelId) {
    case -1: return 24;  // transparency
    case 0: return 16;   // red
    case 1: return 8;    // green
    case 2: return 0;    // blue
    default: return -1;  // masks and extra channels are not part of the picture
    }
}

// Replaces one byte of each pixel and keeps the other three, so channels may arrive in any order.
// With shift 16, a pixel 0xFF000000 and a row byte 0x80 give 0xFF800000. The row must hold at
// least as many bytes as the image is wide.
void Store(QImage& image, int y, const uchar* row, int shift)
{
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    const quint32 keep = ~(quint32(0xFF) << shift);
    for (int x = 0; x < image.width(); ++x)
        line[x] = (line[x] & keep) | (quint32(row[x]) << shift);
}

// One PackBits row: a header byte n, then n + 1 literal bytes (n >= 0) or one byte repeated
// 1 - n times (n < 0; -128 is a no-op). The row must come out exactly `width` bytes long.
void UnpackRow(const uchar* src, qint64 size, uchar* dst, int width)
{
    // For a width of 6 the bytes FD 07 01 10 20 unpack like this: FD is -3, so 07 is written 4
    // times; 01 announces 2 literal bytes, 10 and 20; out ends at 6.
    qint64 in = 0;
    int out = 0;
    while (in < size) {
        const int header = qint8(src[in++]);
        if (header >= 0) {
            const int count = header + 1;
            // Both ends are tested before copying: the packed bytes still left and the room left
            // in the row.
            if (count > size - in || count > width - out)
                Fail(QStringLiteral("the file is damaged (PackBits row overruns)"));
            std::memcpy(dst + out, src + in, size_t(count));
            in += count;
            out += count;
        } else if (header != -128) {
            const int count = 1 - header;
            if (in >= size || count > width - out)
                Fail(QStringLiteral("the file is damaged (PackBits row overruns)"));
            std::memset(dst + out, src[in++], size_t(count));
            out += count;
        }
    }
    // The caller reuses one row buffer, so a short row would otherwise carry bytes of the row
    // before it into the picture.
    if (out != width)
        Fail(QStringLiteral("the file is damaged (PackBits row too short)"));
}

// Fewest bytes a PackBits row of this width can take: a repeat of 128 per two bytes.
qint64 MinPackedRow(qint64 width) { return (width + 127) / 128 * 2; }

enum Compression : quint16 { Raw = 0, PackBits = 1 };

// Returns nothing but Raw or PackBits, so the callers test for Raw and treat everything else as
// PackBits.
quint16 CheckCompression(quint16 compression)
{
    if (compression == Raw || compression == PackBits)
        return compression;
    if (compression == 2 || compression == 3)
        Fail(QStringLiteral("ZIP-compressed channels are not supported"));
    Fail(QStringLiteral("unknown channel compression %1").arg(compression));
}

// Decodes planes stored one after another (the merged picture, or one layer channel) into
// the picture. `channelShifts` lists, per stored plane in order, its shift (or -1 to skip);
// planes after the last listed one are not read.
void DecodePlanes(ByteReader data, quint16 compression, int storedPlanes, const std::vector<int>& channelShifts,
                  QImage& image, const char* where, int sampleBytes)
{
    const int width = image.width();
    const int height = image.height();
    const int planes = int(channelShifts.size());
    const int rowBytes = width * sampleBytes;
    std::vector<uchar> row(size_t(rowBytes), 0);
    std::vector<uchar> narrow(size_t(width), 0);
    // 16-bit samples (big-endian) become 8-bit ones, rounded to the nearest step
    auto eightBit = [&](const uchar* src) {
        if (sampleBytes == 1)
            return src;
        // Scales 0..65535 to 0..255, with half the divisor added for rounding: 0x8000 gives (32768
        // * 255 + 32767) / 65535 = 128, and 0xFFFF gives 255. The largest intermediate value is
        // about 16.7 million, well inside 32 bits.
        for (int x = 0; x < width; ++x)
            narrow[size_t(x)] = uchar(((quint32(src[2 * x]) << 8 | src[2 * x + 1]) * 255 + 32767) / 65535);
        return static_cast<const uchar*>(narrow.data());
    };
    if (compression == Raw) {
        const qint64 plane = qint64(rowBytes) * height;
        if (data.remaining() < plane * planes)
            Truncated(where);
        for (int c = 0; c < planes; ++c) {
            for (int y = 0; y < height; ++y) {
                // Taken even for a plane that is not stored, because the next plane starts right
                // behind it.
                const uchar* src = data.take(rowBytes, where);
                if (channelShifts[size_t(c)] >= 0)
                    Store(image, y, eightBit(src), channelShifts[size_t(c)]);
            }
        }
        return;
    }
    // PackBits: the byte counts of all rows of all stored planes come first, then the rows.
    const qint64 rowCount = qint64(height) * storedPlanes;
    if (data.remaining() < rowCount * 2 + qint64(planes) * height * MinPackedRow(rowBytes))
        Truncated(where);
    // The table covers the stored planes, not just the wanted ones. With 5 stored planes of 100
    // rows it takes 1000 bytes, although 3 wanted planes use only the first 600; cutting it off as
    // a section leaves data at the first packed row.
    ByteReader counts = data.section(rowCount * 2, where);
    for (int c = 0; c < planes; ++c) {
        for (int y = 0; y < height; ++y) {
            const quint16 n = counts.u16(where);
            // The row is taken before the skip test so that counts and data advance together.
            const uchar* src = data.take(n, where);
            const int shift = channelShifts[size_t(c)];
            if (shift < 0)
                continue;
            UnpackRow(src, n, row.data(), rowBytes);
            Store(image, y, eightBit(row.data()), shift);
        }
    }
}

// The fill matters where no alpha channel is stored: 0xFF000000 makes such a picture opaque, while
// 0 is used when alpha will be written. QImage reports a failed allocation as a null image, which
// becomes an error here.
QImage NewImage(int width, int height, quint32 fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        Fail(QStringLiteral("not enough memory for a %1 x %2 picture").arg(width).arg(height));
    image.fill(fill);
    return image;
}

// One entry of a layer's channel list. The length includes the two bytes of the compression code
// in front of the channel's data.
struct ChannelInfo {
    int id = 0;
    quint32 length = 0;
};

// Holds a layer between the two passes of readLayerInfo: its channel lengths are needed to find
// the pixels, which come only after the records of all layers.
struct LayerRecord {
    PsdLayer layer;
    std::vector<ChannelInfo> channels;
};

// Parses one file, once: parse() moves the document out of the parser. The bytes given to the
// constructor are not copied and must stay alive until parse() returns.
class PsdParser {
public:
    explicit PsdParser(const QByteArray& bytes)
        : file_(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size())
    {
    }

    PsdDocument parse()
    {
        readHeader();
        // The inner u32 runs first and moves past the length field, so the skip starts at the
        // section's content. The same pattern reads the other length-prefixed parts.
        file_.skip(file_.u32("colour mode data length"), "colour mode data");
        file_.skip(file_.u32("image resources length"), "image resources");
        ByteReader layersAndMasks = file_.section(file_.u32("layer section length"), "layer and mask information");
        if (!layersAndMasks.atEnd())
            readLayerInfo(layersAndMasks.section(layersAndMasks.u32("layer information length"), "layer information"));
        // A 16-bit document keeps its layers in an "Lr16" block after the global layer mask.
        if (!layersAndMasks.atEnd() && doc_.layers.empty())
            readLayerBlocks(layersAndMasks);
        // A file that ends here has no merged picture; that is accepted and the composite stays
        // null.
        if (!file_.atEnd())
            readComposite();
        return std::move(doc_);
    }

private:
    void readHeader()
    {
        // The length is tested first, so a file of fewer than four bytes is reported as not being
        // a Photoshop file instead of as truncated.
        if (file_.remaining() < 4 || std::memcmp(file_.here(), "8BPS", 4) != 0)
            Fail(QStringLiteral("not a Photoshop file"));
        file_.skip(4, "header");
        const quint16 version = file_.u16("header");
        if (version == 2)
            Fail(QStringLiteral("large documents (PSB) are not supported"));
        if (version != 1)
            Fail(QStringLiteral("unknown Photoshop file version %1").arg(version));
        file_.skip(6, "header");
        channels_ = file_.u16("header");
        const quint32 height = file_.u32("header");
        const quint32 width = file_.u32("header");
        const quint16 depth = file_.u16("header");
        const quint16 mode = file_.u16("header");
        if (channels_ < 1 || channels_ > 56)
            Fail(QStringLiteral("invalid channel count %1").arg(channels_));
        if (width == 0 || height == 0)
            Fail(QStringLiteral("the canvas is empty"));
        // Tested while the sides are still unsigned; past this point they fit an int and can go
        // into the QSize.
        if (width > quint32(kPsdMaxSide) || height > quint32(kPsdMaxSide))
            Fail(QStringLiteral("the canvas is larger than %1 x %1 pixels").arg(kPsdMaxSide));
        if (depth == 32)
            Fail(QStringLiteral("%1-bit channels are not supported").arg(depth));
        if (depth == 1)
            Fail(QStringLiteral("1-bit (bitmap) documents are not supported"));
        if (depth != 8 && depth != 16)
            Fail(QStringLiteral("invalid bit depth %1").arg(depth));
        sampleBytes_ = depth / 8;
        if (mode != 3)
            Fail(QStringLiteral("only RGB documents are supported (this one is %1)").arg(ColourModeName(mode)));
        if (channels_ < 3)
            Fail(QStringLiteral("an RGB document needs at least 3 channels, this one has %1").arg(channels_));
        doc_.size = QSize(int(width), int(height));
        // Charged for the merged picture in advance, whether or not the file turns out to have
        // one: 4000 x 3000 pixels count as 48,000,000 bytes.
        spend(qint64(width) * height * 4);
    }

    // Adds to one total for the canvas and all layers and fails beyond the limit. It is called
    // before the pictures are allocated, so many large layers in a small compressed file are
    // refused by their declared sizes.
    void spend(qint64 bytes)
    {
        decodedBytes_ += bytes;
        if (decodedBytes_ > kPsdMaxDecodedBytes)
            Fail(QStringLiteral("the pictures in the file are too large (over %1 MiB decoded)")
                     .arg(kPsdMaxDecodedBytes >> 20));
    }

    void readLayerBlocks(ByteReader& rest)
    {
        rest.skip(rest.u32("global layer mask length"), "global layer mask");
        while (IsBlockSignature(rest)) {
            rest.skip(4, "additional layer information");
            const bool layers16 = rest.remaining() >= 4 && std::memcmp(rest.here(), "Lr16", 4) == 0;
            rest.skip(4, "additional layer information");
            ByteReader block = rest.section(rest.u32("additional layer information"), "additional layer information");
            // The block is read as layers only in a 16-bit document, and the search ends with the
            // first such block. Other blocks are passed over, since section() has already moved
            // behind them.
            if (layers16 && sampleBytes_ == 2) {
                readLayerInfo(block);
                return;
            }
        }
    }

    void readLayerInfo(ByteReader info)
    {
        if (info.atEnd())
            return;
        const qint16 count = info.i16("layer count");
        // A negative count says the first alpha channel of the merged picture is its transparency.
        mergedHasTransparency_ = count < 0;
        // Widened to int before the sign changes, because 32768, the opposite of the lowest count,
        // does not fit 16 bits.
        const int layers = count < 0 ? -int(count) : int(count);
        std::vector<LayerRecord> records;
        records.reserve(size_t(layers));
        for (int i = 0; i < layers; ++i)
            records.push_back(readLayerRecord(info, i));
        // The pixels follow in the same order as the records. Each call must consume all of its
        // layer's channels, or the next layer would start at the wrong byte.
        for (LayerRecord& record : records) {
            readLayerPixels(info, record);
            doc_.layers.push_back(std::move(record.layer));
        }
    }

    LayerRecord readLayerRecord(ByteReader& info, int index)
    {
        const char* where = "layer records";
        LayerRecord record;
        PsdLayer& layer = record.layer;
        const qint32 top = info.i32(where);
        const qint32 left = info.i32(where);
        const qint32 bottom = info.i32(where);
        const qint32 right = info.i32(where);
        // Computed in 64 bits, since the difference of two 32-bit edges can overflow. The edges
        // may be negative or lie beyond the canvas; only the extent is limited.
        const qint64 height = qint64(bottom) - top;
        const qint64 width = qint64(right) - left;
        if (width < 0 || height < 0)
            Fail(QStringLiteral("layer %1 has inverted bounds").arg(index));
        if (width > kPsdMaxSide || height > kPsdMaxSide)
            Fail(QStringLiteral("layer %1 is larger than %2 x %2 pixels").arg(index).arg(kPsdMaxSide));
        layer.bounds = QRect(left, top, int(width), int(height));
        if (!layer.bounds.isEmpty())
            spend(width * height * 4);

        const quint16 channelCount = info.u16(where);
        if (channelCount > 56 + 2)
            Fail(QStringLiteral("layer %1 has %2 channels").arg(index).arg(channelCount));
        for (int c = 0; c < channelCount; ++c) {
            ChannelInfo channel;
            channel.id = info.i16(where);
            channel.length = info.u32(where);
            record.channels.push_back(channel);
        }
        if (info.tag(where) != "8BIM")
            Fail(QStringLiteral("layer %1 has no blend mode signature").arg(index));
        layer.blendMode = info.tag(where);
        layer.opacity = info.u8(where);
        info.skip(1, where);  // clipping
        const quint8 flags = info.u8(where);
        // The bit is set for a hidden layer, hence the negation.
        layer.visible = !(flags & 0x02);
        info.skip(1, where);  // filler

        // Gives the extra data its own range, so masks, name and tagged blocks cannot run into the
        // next layer's record, and what remains unread in it does not matter.
        ByteReader extra = info.section(info.u32(where), where);
        extra.skip(extra.u32("layer mask data"), "layer mask data");
        extra.skip(extra.u32("layer blending ranges"), "layer blending ranges");
        // A length byte followed by the name. "Heart" takes 1 + 5 = 6 bytes and so has 2 bytes of
        // padding; "Sky" takes 4 and has none.
        const quint8 nameLength = extra.u8("layer name");
        layer.name = QString::fromLatin1(reinterpret_cast<const char*>(extra.take(nameLength, "layer name")), nameLength);
        // The name with its length byte is padded to four bytes; some writers leave the padding out.
        extra.skip(qMin<qint64>((4 - (1 + nameLength) % 4) % 4, extra.remaining()), "layer name");
        // Runs after the short name has been set, so a Unicode name in the blocks replaces it.
        readLayerBlocks(extra, layer);
        return record;
    }

    // Tagged blocks after the name: only the Unicode name and the group marker matter here.
    static void readLayerBlocks(ByteReader& extra, PsdLayer& layer)
    {
        const char* where = "additional layer information";
        while (IsBlockSignature(extra)) {
            extra.skip(4, where);
            const QByteArray key = extra.tag(where);
            ByteReader block = extra.section(extra.u32(where), where);
            if (key == "luni") {
                const quint32 units = block.u32(where);
                // The count comes from the file, so it is compared with the bytes present before a
                // string of that length is allocated; 64 bits keep the doubling from wrapping.
                if (qint64(units) * 2 > block.remaining())
                    Truncated(where);
                QString name(qsizetype(units), Qt::Uninitialized);
                for (quint32 i = 0; i < units; ++i)
                    name[qsizetype(i)] = QChar(block.u16(where));
                // Some names are stored with closing zero characters, which would otherwise become
                // part of the name.
                while (name.endsWith(QChar(0)))
                    name.chop(1);
                layer.name = name;
            } else if (key == "lsct" && block.remaining() >= 4) {
                layer.sectionType = int(block.u32(where));
            }
            // Blocks are padded to an even length or to four bytes depending on the writer.
            for (int pad = 0; pad < 3 && !extra.atEnd() && !IsBlockSignature(extra); ++pad)
                extra.skip(1, where);
        }
    }

    void readLayerPixels(ByteReader& info, LayerRecord& record)
    {
        const char* where = "channel image data";
        PsdLayer& layer = record.layer;
        const int width = layer.bounds.width();
        const int height = layer.bounds.height();
        struct Plane { ByteReader data; quint16 compression; int shift; };
        std::vector<Plane> planes;
        bool hasAlpha = false;
        int colours = 0;
        for (const ChannelInfo& channel : record.channels) {
            // Taken before any test, so skipped channels and those of an empty layer are consumed
            // too and info ends at the next layer's pixels.
            ByteReader data = info.section(channel.length, where);
            const int shift = ShiftForChannel(channel.id);
            if (layer.bounds.isEmpty() || shift < 0 || channel.length == 0)
                continue;
            const quint16 compression = CheckCompression(data.u16(where));
            // Check that the channel can hold the pixels before anything is allocated.
            const qint64 rowBytes = qint64(width) * sampleBytes_;
            // For a 100 x 50 layer with 8-bit samples, Raw needs 100 * 50 = 5000 bytes. PackBits
            // needs at least 50 * (2 + 2) = 200: a two-byte count and one two-byte repeat per row.
            const qint64 least = compression == Raw ? rowBytes * height : qint64(height) * (2 + MinPackedRow(rowBytes));
            if (data.remaining() < least)
                Truncated(where);
            planes.push_back({data, compression, shift});
            hasAlpha = hasAlpha || channel.id == -1;
            // Sets bit 0, 1 or 2 for red, green or blue, so 0b111 below means that all three are
            // there. A colour channel of length 0 was skipped above and counts as lacking.
            colours |= channel.id >= 0 ? 1 << channel.id : 0;
        }
        if (layer.bounds.isEmpty())
            return;
        if (colours != 0b111)
            Fail(QStringLiteral("layer \"%1\" lacks a colour channel").arg(layer.name));
        layer.image = NewImage(width, height, hasAlpha ? 0u : 0xFF000000u);
        for (const Plane& plane : planes)
            DecodePlanes(plane.data, plane.compression, 1, {plane.shift}, layer.image, where, sampleBytes_);
    }

    void readComposite()
    {
        const char* where = "merged image data";
        const quint16 compression = CheckCompression(file_.u16(where));
        // Alpha is the fourth plane, so the negative layer count alone is not enough; the header
        // must announce at least four channels.
        const bool transparent = mergedHasTransparency_ && channels_ >= 4;
        std::vector<int> shifts = {16, 8, 0};
        if (transparent)
            shifts.push_back(24);
        const qint64 width = doc_.size.width();
        const qint64 height = doc_.size.height();
        const qint64 rowBytes = width * sampleBytes_;
        // Raw needs just the wanted planes, but the PackBits table has counts for all stored
        // channels. For 200 x 100 pixels, 8 bits, 4 channels and 3 wanted planes that is 100 * 2 *
        // 4 = 800 bytes of counts plus 100 * 3 * 4 = 1200 of rows, so at least 2000.
        const qint64 least = compression == Raw
            ? rowBytes * height * qint64(shifts.size())
            : height * 2 * channels_ + height * qint64(shifts.size()) * MinPackedRow(rowBytes);
        if (file_.remaining() < least)
            Truncated(where);
        QImage image = NewImage(int(width), int(height), transparent ? 0u : 0xFF000000u);
        DecodePlanes(file_, compression, channels_, shifts, image, where, sampleBytes_);
        doc_.composite = std::move(image);
    }

    ByteReader file_;
    PsdDocument doc_;
    int channels_ = 0;
    int sampleBytes_ = 1; // 2 in a 16-bit document
    // Set by readLayerInfo and used by readComposite, so the layers have to be read first; without
    // layer information it stays false.
    bool mergedHasTransparency_ = false;
    qint64 decodedBytes_ = 0;
};

}  // namespace

// The exceptions end here: a PsdError gives its own text, and a failed allocation in a container
// gives the memory message. On success the error text is left untouched.
std::optional<PsdDocument> ReadPsd(const QByteArray& bytes, QString* error)
{
    try {
        return PsdParser(bytes).parse();
    } catch (const PsdError& e) {
        if (error)
            *error = e.message;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("not enough memory to read the file");
    }
    return std::nullopt;
}

// Copies the layer's pixels to their place on a transparent canvas and cuts off what lies outside.
// Opacity, visibility and blend mode are not applied. The image must have the size of the bounds,
// since the bounds alone decide which pixels are read.
QImage PsdLayerOnCanvas(const PsdLayer& layer, QSize canvas)
{
    QImage out(canvas, QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    out.fill(0u);
    if (layer.image.isNull())
        return out;
    // Bounds at (-10, 5) of 50 x 20 on a 30 x 30 canvas leave columns 0..29 and rows 5..24; column
    // 0 then reads source column 10. QRect's right() and bottom() are inclusive, hence the <= in
    // the loops, and without an overlap the loops do not run.
    const QRect visible = layer.bounds.intersected(QRect(QPoint(0, 0), canvas));
    const QImage source = layer.image.convertToFormat(QImage::Format_ARGB32);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(y - layer.bounds.top()));
        auto* to = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x)
            to[x] = from[x - layer.bounds.left()];
    }
    return out;
}
