// Counting the scans of a JPEG before it is decoded, and refusing one with too many.
#include "JpegTestFiles.h"

#include "masks/JpegScans.h"
#include "masks/PictureFiles.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Colourful()
{
    QImage img(96, 64, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before drawing.
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(10, 10, 40, 30, Qt::red);
    p.setBrush(Qt::blue);
    p.drawEllipse(QPoint(60, 32), 25, 20);
    return img;
}

QByteArray Baseline(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 90);
    return bytes;
}

// With the default limit the result is at most kJpegMaxScans + 1, which is how a file with 5000
// extra scans is expected to count. The copy is needed because QBuffer wants a pointer to a
// non-const array.
int Scans(const QByteArray& bytes, int stopAbove = kJpegMaxScans)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return CountJpegScans(buffer, stopAbove);
}

TEST(JpegScans, CountsStartOfScanMarkersOnly)
{
    const QByteArray baseline = Baseline(Colourful());
    const QByteArray progressive = ProgressiveJpeg(Colourful());
    // The number of progressive scans is up to the encoder, so it is measured once, checked for a
    // plausible range and then used as the base for the cases below.
    const int progressiveScans = Scans(progressive);
    ASSERT_GT(progressiveScans, 3); // the encoder's usual script: DC first, then AC bands
    ASSERT_LE(progressiveScans, 12);

    // bytes that look like a scan marker inside a comment segment and after a stuffed 0xFF
    QByteArray commented = baseline;
    // Position 2 is right behind the start-of-image marker. The segment length 6 covers its own
    // two bytes and the four that look like markers. The explicit 8 is needed because the literal
    // contains a zero byte.
    commented.insert(2, QByteArray("\xFF\xFE\x00\x06\xFF\xDA\xFF\xDA", 8));

    struct Case { const char* name; QByteArray bytes; int scans; };
    // Each repeated scan brings its own marker, hence progressiveScans + 40. A scan cut off 30
    // bytes from its marker still counts, since the marker has been seen.
    const Case cases[] = {
        {"baseline", baseline, 1},
        {"progressive", progressive, progressiveScans},
        {"a scan marker in a comment", commented, 1},
        {"one scan repeated 40 times", WithRepeatedLastScan(progressive, 40), progressiveScans + 40},
        {"cut in the first scan", progressive.left(progressive.indexOf("\xFF\xDA") + 30), 1},
        {"not a JPEG", QByteArray("GIF89a and more bytes"), 0},
        {"nothing", QByteArray(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scans(c.bytes), c.scans) << c.name;

    // counting stops once the limit is passed
    EXPECT_EQ(Scans(WithRepeatedLastScan(progressive, 5000)), kJpegMaxScans + 1);
}

TEST(JpegScans, TheDeviceIsLeftWhereItWas)
{
    QByteArray bytes = "lead-in" + Baseline(Colourful());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Skips the seven bytes of "lead-in". Counting has to begin at the current position, as data
    // that does not start as a JPEG gives 0, and the position must be restored so that a decoder
    // can read the picture from there.
    buffer.seek(7);
    EXPECT_EQ(CountJpegScans(buffer), 1);
    EXPECT_EQ(buffer.pos(), 7);
}

TEST(JpegScans, APictureWithTooManyScansIsRefusedAsTooComplex)
{
    const QByteArray progressive = ProgressiveJpeg(Colourful());
    // Adding kJpegMaxScans - usual scans lands exactly on the limit, which is still read; one more
    // is the smallest number refused.
    const int usual = Scans(progressive);
    struct Case { const char* name; QByteArray bytes; bool read; };
    const Case cases[] = {
        {"progressive", progressive, true},
        {"at the limit", WithRepeatedLastScan(progressive, kJpegMaxScans - usual), true},
        {"one scan over the limit", WithRepeatedLastScan(progressive, kJpegMaxScans - usual + 1), false},
        {"hundreds of scans", WithRepeatedLastScan(progressive, 600), false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that no case sees the message of the one before.
        QString error;
        const QImage img = ReadPictureData(c.bytes, &error);
        EXPECT_EQ(!img.isNull(), c.read) << c.name << ": " << error.toStdString();
        // The size shows that the picture was really decoded; the exact message shows that the
        // refusal came from the scan limit and not from a decoding error.
        if (c.read)
            EXPECT_EQ(img.size(), QSize(96, 64)) << c.name;
        else
            EXPECT_EQ(error, QStringLiteral("the picture is too complex (more than %1 scans)").arg(kJpegMaxScans)) << c.name;
    }
}

} // namespace
