/*
 * Checks ReadPsd and PsdLayerOnCanvas, for the most part with Photoshop files built in memory. The
 * usual path is to draw pictures with Busy or Filled, have WritePsd turn them into bytes, read
 * these back with MustRead and compare the pixels with FirstDifference. The refusal tests damage a
 * valid file at offsets that the writer reports in Layout, so they depend on the writer's record
 * order. One test reads bytes written by hand, where a mistake shared by writer and reader would
 * show, and one reads a file from disk.
 */
#include "PsdTestWriter.h"
#include "QtPrinters.h"

#include "masks/PsdReader.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using psdtest::Layer;
using psdtest::Layout;
using psdtest::Set16;
using psdtest::Set32;
using psdtest::WritePsd;

// Long runs on the left (PackBits repeats), busy pixels on the right (literals), and some
// fully transparent pixels that still carry colour, so every channel is checked on its own.
QImage Busy(QSize size)
{
    // ARGB32 is not premultiplied, so a pixel with alpha 0 keeps its colour. In a 6 x 4 picture,
    // pixel (3, 0) lies in the right half and gets red 111, green 9, blue 3 and alpha 0, as 3 + 0
    // is divisible by 3. Other alpha values on the right run from 249 to 255.
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, x < size.width() / 2
                                   ? qRgba(200, 100, y, 255)
                                   : qRgba((x * 37 + y * 11) & 0xFF, (x * x + y) & 0xFF, (x ^ y) & 0xFF,
                                           (x + y) % 3 ? 255 - x % 7 : 0));
    return img;
}

// The format matters to the writer: an RGB32 picture given as the merged one is stored without a
// transparency channel.
QImage Filled(QSize size, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage img(size, format);
    img.fill(colour);
    return img;
}

// Empty when both pictures have the same size and pixel values.
QString FirstDifference(const QImage& got, const QImage& want)
{
    // Sizes come first, since the loop below reads both pictures with the same coordinates. The
    // result is a text and not a bool, so that a failed check names the place and both values.
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, want %3x%4")
            .arg(got.width()).arg(got.height()).arg(want.width()).arg(want.height());
    // Both sides are brought to one format, so that a difference in storage alone does not count.
    // Alpha and the colour under alpha 0 do count.
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = want.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1,%2) is %3, want %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16, QChar('0')).arg(b.pixel(x, y), 8, 16, QChar('0'));
    return {};
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the caller gets
// an empty document, so a test must assert the number of layers before it indexes them.
PsdDocument MustRead(const QByteArray& bytes)
{
    QString error;
    std::optional<PsdDocument> doc = ReadPsd(bytes, &error);
    EXPECT_TRUE(doc.has_value()) << error.toStdString();
    return doc.value_or(PsdDocument{});
}

TEST(PsdReader, RawAndPackBitsChannelsGiveTheSamePixels)
{
    // Wider than 256 pixels, so rows need several PackBits runs and literals.
    const QSize canvas(300, 20);
    const QImage shape = Busy(QSize(290, 15));
    const QImage merged = Busy(canvas);
    // The false leaves out the layer's transparency channel, so the file holds a layer of three
    // channels beside one of four.
    const std::vector<Layer> layers = {
        {"Background", QRect(QPoint(0, 0), canvas), Filled(canvas, qRgb(255, 255, 255)), false},
        {"Shape", QRect(7, 3, 290, 15), shape},
    };
    const QByteArray raw = WritePsd(canvas, layers, merged, false);
    const QByteArray packed = WritePsd(canvas, layers, merged, true);
    // Shows that the second file really is compressed; otherwise the loop would test the raw path
    // twice.
    ASSERT_LT(packed.size(), raw.size());

    const std::pair<const char*, QByteArray> files[] = {{"raw", raw}, {"PackBits", packed}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const PsdDocument doc = MustRead(bytes);
        EXPECT_EQ(doc.size, canvas);
        ASSERT_EQ(doc.layers.size(), 2u);
        EXPECT_EQ(doc.layers[0].name, "Background");
        EXPECT_EQ(doc.layers[1].name, "Shape");
        EXPECT_EQ(doc.layers[1].bounds, QRect(7, 3, 290, 15));
        EXPECT_EQ(doc.layers[1].blendMode, "norm");
        // A layer without a transparency channel is opaque.
        EXPECT_EQ(FirstDifference(doc.layers[0].image, Filled(canvas, 0xFFFFFFFF)), QString());
        EXPECT_EQ(FirstDifference(doc.layers[1].image, shape), QString());
        EXPECT_EQ(FirstDifference(doc.composite, merged), QString());
    }
}

TEST(PsdReader, LayerBoundsPlaceThePixelsOnTheCanvas)
{
    // One layer sticks out on the left, one at the bottom right corner, and one has no area at
    // all.
    const QSize canvas(20, 10);
    const QImage left = Busy(QSize(6, 4));
    const QImage corner = Busy(QSize(8, 5));
    const std::vector<Layer> layers = {
        {"left", QRect(-3, 2, 6, 4), left},
        {"corner", QRect(15, 7, 8, 5), corner},
        {"empty", QRect(5, 5, 0, 0), QImage()},
    };
    const PsdDocument doc = MustRead(WritePsd(canvas, layers, Filled(canvas, 0xFF000000), true));
    ASSERT_EQ(doc.layers.size(), 3u);
    EXPECT_EQ(doc.layers[0].bounds, QRect(-3, 2, 6, 4));
    EXPECT_EQ(doc.layers[1].bounds, QRect(15, 7, 8, 5));
    // A layer without area has no picture, but it keeps its place in the list and its name.
    EXPECT_TRUE(doc.layers[2].image.isNull());
    EXPECT_EQ(doc.layers[2].name, "empty");

    // A layer pixel is the canvas point less the layer's corner: canvas (0, 2) on the layer at
    // (-3, 2) is pixel (3, 0), and (19, 9) on the one at (15, 7) is (4, 2). The first of these has
    // colour under alpha 0, which must survive the placing. Points off the layer are 0.
    struct Case { int layer; QPoint canvasPoint; QRgb want; };
    const Case cases[] = {
        {0, {0, 2}, left.pixel(3, 0)},     // left edge of the canvas, inside the layer
        {0, {2, 5}, left.pixel(5, 3)},     // the layer's bottom-right pixel
        {0, {3, 2}, 0},                    // just right of the layer
        {0, {2, 6}, 0},                    // just below it
        {1, {15, 7}, corner.pixel(0, 0)},
        {1, {19, 9}, corner.pixel(4, 2)},  // the canvas corner cuts the layer
        {1, {14, 7}, 0},
        {1, {15, 6}, 0},
        {2, {5, 5}, 0},
    };
    for (const Case& c : cases) {
        const QImage placed = PsdLayerOnCanvas(doc.layers[size_t(c.layer)], canvas);
        // The result has the size of the canvas even for the layer without area, which gives a
        // fully transparent picture.
        ASSERT_EQ(placed.size(), canvas);
        EXPECT_EQ(placed.pixel(c.canvasPoint), c.want) << "layer " << c.layer << " at " << c.canvasPoint.x() << ","
                                                       << c.canvasPoint.y();
    }
}

TEST(PsdReader, NamesOfEveryPaddingLengthAndUnicodeNames)
{
    // A wrong name padding shifts every later record, so each layer gets its own bounds.
    const QStringList names = {"", "a", "ab", "abc", "abcd", "abcde", QString::fromUtf8("Maske \u00fc \u2713 \u5f62")};
    // In the file a name is one length byte plus its letters, filled up to a multiple of 4. "abc"
    // takes exactly 4 bytes and "abcd" needs 8, so lengths 0 to 5 cover every remainder.
    std::vector<Layer> layers;
    // The index goes into the position and the red value, so a shifted record cannot pass for its
    // neighbour. The last flag asks for a Unicode name, which the final entry needs for its
    // characters outside Latin letters.
    for (int i = 0; i < names.size(); ++i)
        layers.push_back({names[i], QRect(i, 2 * i, 1, 1), Filled(QSize(1, 1), qRgba(i, 0, 0, 255)), true,
                          i == names.size() - 1});
    const PsdDocument doc = MustRead(WritePsd(QSize(20, 20), layers, Filled(QSize(20, 20), 0xFF000000), false));
    ASSERT_EQ(doc.layers.size(), layers.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(doc.layers[size_t(i)].name, names[i]);
        EXPECT_EQ(doc.layers[size_t(i)].bounds, QRect(i, 2 * i, 1, 1)) << i;
        EXPECT_EQ(doc.layers[size_t(i)].image.pixel(0, 0), qRgba(i, 0, 0, 255)) << i;
    }
}

TEST(PsdReader, MergedImageTransparencyAndAbsence)
{
    const QSize canvas(5, 4);
    const QImage merged = Busy(canvas);
    const std::vector<Layer> layers = {{"only", QRect(1, 1, 2, 2), Busy(QSize(2, 2))}};

    // Four channels with a negative layer count: the fourth is the merged transparency.
    EXPECT_EQ(FirstDifference(MustRead(WritePsd(canvas, layers, merged, true)).composite, merged), QString());
    // Three channels: opaque.
    const QImage opaque = merged.convertToFormat(QImage::Format_RGB32);
    // The expected picture is converted back to ARGB32, which gives alpha 255 throughout.
    EXPECT_EQ(FirstDifference(MustRead(WritePsd(canvas, layers, opaque, true)).composite,
                              opaque.convertToFormat(QImage::Format_ARGB32)),
              QString());
    // A file that ends with its layers has no merged picture but keeps the layers.
    Layout at;
    // The writer fills in the offsets; at.merged is where the merged picture starts, so
    // left(at.merged) cuts exactly behind the layers.
    const QByteArray bytes = WritePsd(canvas, layers, merged, true, &at);
    const PsdDocument layersOnly = MustRead(bytes.left(at.merged));
    EXPECT_TRUE(layersOnly.composite.isNull());
    ASSERT_EQ(layersOnly.layers.size(), 1u);
    EXPECT_EQ(FirstDifference(layersOnly.layers[0].image, Busy(QSize(2, 2))), QString());
}

TEST(PsdReader, HandWrittenFile)
{
    // 2 x 1 RGB, image resources to skip, one hidden layer "x" of 1 x 1 at (1, 0) with raw
    // channels and no transparency, the merged picture in PackBits.
    const QByteArray bytes = QByteArray::fromHex(
        "38425053 0001 000000000000 0003 00000001 00000002 0008 0003"
        "00000000"
        "00000004 61626364"
        "00000054"
        "0000004C 0001"
        "00000000 00000001 00000001 00000002"
        "0003 0000 00000003 0001 00000003 0002 00000003"
        "3842494D 6E6F726D FF 00 02 00"
        "0000000C 00000000 00000000 01 78 0000"
        "0000 0A 0000 14 0000 1E 00"
        "00000000"
        "0001 0002 0002 0002 FF05 FF06 FF07");
    // The lengths in the hex text are nested and must be changed together. The layer information
    // is 0x4C = 76 bytes: 2 for the count, 52 for the record up to its extra data, 12 of extra
    // data, 9 of channel data and 1 of padding. The section around it is 0x54 = 84: 4 for the
    // inner length, those 76, and 4 for an empty mask block.
    const PsdDocument doc = MustRead(bytes);
    EXPECT_EQ(doc.size, QSize(2, 1));
    ASSERT_EQ(doc.layers.size(), 1u);
    const PsdLayer& layer = doc.layers[0];
    EXPECT_EQ(layer.name, "x");
    EXPECT_EQ(layer.bounds, QRect(1, 0, 1, 1));
    // The flags byte after opacity and clipping is 02, and that bit means hidden.
    EXPECT_FALSE(layer.visible);
    EXPECT_EQ(layer.opacity, 255);
    // Each channel is two zero bytes for raw data and then one value: 0A, 14 and 1E. There is no
    // transparency channel, so alpha becomes FF.
    EXPECT_EQ(layer.image.pixel(0, 0), 0xFF0A141Eu);
    // In PackBits a count byte of FF repeats the next byte twice, so FF05 fills both pixels of the
    // red row with 05, and green and blue follow with 06 and 07.
    EXPECT_EQ(FirstDifference(doc.composite, Filled(QSize(2, 1), 0xFF050607)), QString());
}

// The valid file that the damage tests start from, together with its offsets. The members are
// initialised from top to bottom before the constructor body runs, so canvas and shape are ready
// when WritePsd uses them and fills in at.
struct TwoLayerFile {
    QSize canvas{40, 30};
    QImage shape = Busy(QSize(16, 12));
    Layout at;
    QByteArray bytes;
    TwoLayerFile()
    {
        bytes = WritePsd(canvas,
                         {{"Background", QRect(QPoint(0, 0), canvas), Filled(canvas, 0xFFFFFFFF), false},
                          {"Shape", QRect(12, 8, 16, 12), shape}},
                         Busy(canvas), true, &at);
    }
};

// A 16-bit document as Photoshop writes it (layers in an "Lr16" block): the layers and the
// merged picture come out as the 8-bit pictures they were made from.
TEST(PsdReader, SixteenBitChannelsAreReadAsEightBit)
{
    // Wider than 256 pixels here too, so that a packed row needs several runs.
    const QSize canvas(300, 12);
    const QImage shape = Busy(QSize(280, 9));
    const QImage merged = Busy(canvas);
    const std::vector<Layer> layers = {
        {"Background", QRect(QPoint(0, 0), canvas), Filled(canvas, qRgb(255, 255, 255)), false},
        {"Shape", QRect(11, 2, 280, 9), shape},
    };
    for (const bool packBits : {false, true}) {
        SCOPED_TRACE(packBits ? "PackBits" : "raw");
        // No offsets are wanted, hence nullptr; the last argument asks for 16-bit channels.
        const PsdDocument doc = MustRead(WritePsd(canvas, layers, merged, packBits, nullptr, true));
        ASSERT_EQ(doc.layers.size(), 2u);
        EXPECT_EQ(doc.layers[1].name, "Shape");
        EXPECT_EQ(doc.layers[1].bounds, QRect(11, 2, 280, 9));
        EXPECT_EQ(FirstDifference(doc.layers[0].image, Filled(canvas, 0xFFFFFFFF)), QString());
        EXPECT_EQ(FirstDifference(doc.layers[1].image, shape), QString());
        EXPECT_EQ(FirstDifference(doc.composite, merged), QString());
    }
    // every cut of the 16-bit file is refused or read, never more
    const QByteArray bytes = WritePsd(canvas, layers, merged, true, nullptr, true);
    // The result is ignored, as a cut may or may not leave a readable file; what matters is that
    // the reader returns. A step of 61 bytes keeps the number of reads small while the cuts fall
    // at changing places.
    for (qsizetype n = 0; n < bytes.size(); n += 61)
        ReadPsd(bytes.left(n));
}

// Each case makes one kind of damage in a fresh copy of the valid file and expects a refusal whose
// reason contains the given text.
TEST(PsdReader, RefusesWithAReason)
{
    const TwoLayerFile f;
    // Layer 1's record: bounds (16 bytes), channel count, then 4 channels of 6 bytes (alpha, R, G, B).
    const qsizetype record = f.at.layerRecords[1];
    // Skips the bounds, the channel count and the 2-byte id of the first channel, and so lands on
    // the length of the alpha channel.
    const qsizetype firstChannelLength = record + 16 + 2 + 2;
    // The blend mode signature follows the four channel entries.
    const qsizetype signature = record + 16 + 2 + 4 * 6;
    // Channel data starts with 2 bytes for the compression, followed in PackBits by a 2-byte
    // length for each row. So channelData + 2 is the length of the first alpha row.
    const qsizetype channelData = f.at.channelData[1];
    using Edit = std::function<void(QByteArray&)>;
    struct Case { const char* name; Edit edit; const char* error; };
    // Fixed offsets belong to the header: 4 version, 12 channels, 14 height, 18 width, 22 depth,
    // 24 colour mode, 26 length of the colour mode data. In the record, +8 is the bottom, and 7
    // lies above the layer's top of 8; +12 is the right edge, and 12 + 40000 makes it 40000 wide.
    // 20000 x 20000 passes the limit per side but not the one on the total. The layer information
    // length counts from layerCount, hence the subtractions.
    const Case cases[] = {
        {"empty", [](QByteArray& b) { b.clear(); }, "not a Photoshop file"},
        {"other format", [](QByteArray& b) { b.replace(0, 4, "GIF8"); }, "not a Photoshop file"},
        {"large document", [](QByteArray& b) { Set16(b, 4, 2); }, "(PSB) are not supported"},
        {"unknown version", [](QByteArray& b) { Set16(b, 4, 3); }, "version 3"},
        {"16-bit depth over 8-bit data", [](QByteArray& b) { Set16(b, 22, 16); }, "damaged"},
        {"32-bit", [](QByteArray& b) { Set16(b, 22, 32); }, "32-bit channels are not supported"},
        {"CMYK", [](QByteArray& b) { Set16(b, 24, 4); }, "only RGB documents are supported (this one is CMYK)"},
        {"grayscale", [](QByteArray& b) { Set16(b, 24, 1); }, "(this one is Grayscale)"},
        {"two channels", [](QByteArray& b) { Set16(b, 12, 2); }, "at least 3 channels"},
        {"zero width", [](QByteArray& b) { Set32(b, 18, 0); }, "the canvas is empty"},
        {"too wide", [](QByteArray& b) { Set32(b, 18, 30001); }, "larger than 30000 x 30000"},
        {"negative height", [](QByteArray& b) { Set32(b, 14, -5); }, "larger than 30000 x 30000"},
        {"over the decoding budget", [](QByteArray& b) { Set32(b, 14, 20000); Set32(b, 18, 20000); }, "too large"},
        {"cut in the header", [](QByteArray& b) { b.truncate(20); }, "truncated or damaged (header)"},
        {"cut in the channel data", [&](QByteArray& b) { b.truncate(channelData + 5); }, "truncated or damaged"},
        {"cut in the merged image", [](QByteArray& b) { b.chop(3); }, "truncated or damaged (merged image data)"},
        {"colour mode data too long", [](QByteArray& b) { Set32(b, 26, 0x7FFFFFFF); }, "(colour mode data)"},
        {"layer section too long", [&](QByteArray& b) { Set32(b, f.at.layerSectionLength, 0xFFFFFFF0); },
         "(layer and mask information)"},
        {"layer information longer than its section",
         [&](QByteArray& b) { Set32(b, f.at.layerInfoLength, 100000); }, "(layer information)"},
        {"layer information ends before the channels",
         [&](QByteArray& b) { Set32(b, f.at.layerInfoLength, f.at.channelData[0] - f.at.layerCount); },
         "(channel image data)"},
        {"layer information ends inside a record",
         [&](QByteArray& b) { Set32(b, f.at.layerInfoLength, record + 10 - f.at.layerCount); }, "(layer records)"},
        {"channel longer than the data", [&](QByteArray& b) { Set32(b, firstChannelLength, 0x10000000); },
         "(channel image data)"},
        {"inverted bounds", [&](QByteArray& b) { Set32(b, record + 8, 7); }, "layer 1 has inverted bounds"},
        {"huge layer", [&](QByteArray& b) { Set32(b, record + 12, 12 + 40000); }, "layer 1 is larger than"},
        {"no blend signature", [&](QByteArray& b) { b.replace(signature, 4, "XXXX"); }, "blend mode signature"},
        {"row count past the channel", [&](QByteArray& b) { Set16(b, channelData + 2, 0xFFFF); },
         "(channel image data)"},
        // The first alpha row of the shape is a repeat of 8 bytes, then literals.
        {"row cut inside a run", [&](QByteArray& b) { Set16(b, channelData + 2, 1); }, "PackBits row overruns"},
        {"row cut after a run", [&](QByteArray& b) { Set16(b, channelData + 2, 2); }, "PackBits row too short"},
        {"ZIP channel", [&](QByteArray& b) { Set16(b, channelData, 2); }, "ZIP-compressed channels are not supported"},
        {"unknown compression", [&](QByteArray& b) { Set16(b, channelData, 7); }, "unknown channel compression 7"},
        {"no blue channel", [&](QByteArray& b) { Set16(b, record + 18 + 3 * 6, 5); }, "lacks a colour channel"},
    };
    // Without any damage the file is read, so a refusal below comes from the edit.
    ASSERT_TRUE(ReadPsd(f.bytes).has_value());
    for (const Case& c : cases) {
        QByteArray bytes = f.bytes;
        c.edit(bytes);
        QString error;
        EXPECT_FALSE(ReadPsd(bytes, &error).has_value()) << c.name;
        // Checking the reason as well makes sure that the intended check refused the file and not
        // some other one that the damage set off by chance.
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << c.name << ": " << error.toStdString();
    }
}

TEST(PsdReader, EveryTruncationIsRefusedExceptRightAfterTheLayers)
{
    const TwoLayerFile f;
    // Tries every length from 0 up to one byte short of the whole file.
    for (qsizetype n = 0; n < f.bytes.size(); ++n) {
        QString error;
        const std::optional<PsdDocument> doc = ReadPsd(f.bytes.left(n), &error);
        // A cut exactly here leaves complete layers and no merged picture, which is a valid
        // document with an empty composite. One byte more begins a merged picture that is cut off.
        if (n == f.at.merged) {
            EXPECT_TRUE(doc.has_value() && doc->composite.isNull() && doc->layers.size() == 2);
            continue;
        }
        EXPECT_FALSE(doc.has_value()) << "cut at " << n;
        EXPECT_FALSE(error.isEmpty()) << "cut at " << n;
    }
}

// The committed two-layer mask: a white background and a grey ellipse layer inside it.
// VERBOLITH_WRITE_PSD_FIXTURE=1 writes it anew before reading it.
TEST(PsdReader, CommittedTwoLayerFixture)
{
    const QString path = QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/psd/two-layers.psd");
    const QSize canvas(40, 30);
    const QRect shapeBounds(10, 8, 20, 14);
    // Off by default, so that a normal run reads the committed file and does not change the source
    // tree.
    if (qEnvironmentVariableIsSet("VERBOLITH_WRITE_PSD_FIXTURE")) {
        QImage shape = Filled(shapeBounds.size(), 0);
        // RGB32 gives a merged picture of three channels, without transparency.
        QImage merged = Filled(canvas, 0xFFFFFFFF, QImage::Format_RGB32);
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                // Measures from the pixel's centre to the ellipse's centre (10, 7), scaled by the
                // radii 10 and 7. Pixel (19, 7) gives 0.95 and 0.07, whose squares add up to about
                // 0.91, so it is inside; (0, 0) gives about 1.76 and stays transparent.
                const double dx = (x + 0.5 - 10) / 10, dy = (y + 0.5 - 7) / 7;
                if (dx * dx + dy * dy <= 1) {
                    shape.setPixel(x, y, qRgb(128, 128, 128));
                    // The layer starts at (10, 8) on the canvas, so the same pixel moves by that
                    // much in the merged picture.
                    merged.setPixel(x + shapeBounds.left(), y + shapeBounds.top(), qRgb(128, 128, 128));
                }
            }
        // out is closed at the end of this block, before the file is opened for reading below.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(WritePsd(canvas,
                           {{"Background", QRect(QPoint(0, 0), canvas), Filled(canvas, 0xFFFFFFFF), false},
                            {"Shape", shapeBounds, shape}},
                           merged, true));
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const PsdDocument doc = MustRead(in.readAll());
    EXPECT_EQ(doc.size, canvas);
    ASSERT_EQ(doc.layers.size(), 2u);
    EXPECT_EQ(doc.layers[0].name, "Background");
    EXPECT_EQ(FirstDifference(doc.layers[0].image, Filled(canvas, 0xFFFFFFFF)), QString());
    EXPECT_EQ(doc.layers[1].name, "Shape");
    EXPECT_EQ(doc.layers[1].bounds, shapeBounds);
    // Brings the layer to canvas coordinates, so that one point can be looked up in the layer and
    // in the merged picture.
    const QImage upper = PsdLayerOnCanvas(doc.layers[1], canvas);
    struct Case { QPoint at; QRgb layer; QRgb merged; };
    // The last point, canvas (29, 15), is layer pixel (19, 7), the outermost column of the
    // ellipse. Off the ellipse the layer is transparent while the merged picture shows the white
    // background.
    const Case cases[] = {
        {{20, 15}, 0xFF808080, 0xFF808080},  // centre of the ellipse
        {{10, 8}, 0x00000000, 0xFFFFFFFF},   // corner of the layer, outside the ellipse
        {{0, 0}, 0x00000000, 0xFFFFFFFF},    // outside the layer
        {{29, 15}, 0xFF808080, 0xFF808080},  // right end of the ellipse
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upper.pixel(c.at), c.layer) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(doc.composite.pixel(c.at), c.merged) << c.at.x() << "," << c.at.y();
    }
}

}  // namespace
