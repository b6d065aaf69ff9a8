// The option strings of the video encoder.

#include "EncoderOptions.h"
#include "FfmpegEncoder.h"
#include "animation/VideoRates.h"
#include "animation/VideoRecording.h"

#include <gtest/gtest.h>

// Takes one input string and four output strings through the parser and compares the fields it
// fills in. The ASSERT on the input side ends the test if parsing fails, because the fields read
// after it would then mean nothing.
TEST(EncoderOptions, ReadsBothSidesOptions)
{
    EncoderOptions in;
    QString error;
    ASSERT_TRUE(ParseEncoderOptions("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900",
                                    OptionSide::Input, in, error)) << qPrintable(error);
    EXPECT_EQ(in.format, "frameinput");
    EXPECT_EQ(in.inputType, "canvas");
    EXPECT_EQ(in.pixFmt, "bgr24");
    EXPECT_EQ(in.rateNum, 30);
    EXPECT_EQ(in.rateDen, 1);
    EXPECT_EQ(in.size, QSize(1600, 900));

    struct Case {
        const char* text;
        QString codec;
        long long bitRate;
        int rateNum, rateDen;
    };
    // The rows vary how the same thing may be written. The suffixes are decimal, so 2000k gives
    // 2000000 and 3M gives 3000000, while a string without -b:v leaves bitRate at 0. A rate
    // without a denominator, "-r 12", becomes 12/1. -vcodec counts as -c:v, repeated spaces are
    // skipped, and the "-1" after -vsync is its value although it starts with a dash.
    const Case cases[] = {
        {"-c:v libx264rgb -r 30/1 -s 1600x900 -vsync -1", "libx264rgb", 0, 30, 1},
        {"-c:v libxvid -r 25/1 -s 640x360 -b:v 2000k -vsync -1", "libxvid", 2000000, 25, 1},
        {"  -vcodec prores   -r 30000/1001 -b:v 3M -s 1600x900", "prores", 3000000, 30000, 1001},
        {"-c:v flashsv -b:v 640000 -r 12 -s hd720", "flashsv", 640000, 12, 1},
    };
    for (const Case& c : cases) {
        EncoderOptions out;
        EXPECT_TRUE(ParseEncoderOptions(c.text, OptionSide::Output, out, error)) << c.text << ": " << qPrintable(error);
        EXPECT_EQ(out.codec, c.codec) << c.text;
        EXPECT_EQ(out.bitRate, c.bitRate) << c.text;
        EXPECT_EQ(out.rateNum, c.rateNum) << c.text;
        EXPECT_EQ(out.rateDen, c.rateDen) << c.text;
        // Validity is enough here: the point is that a size given by name, hd720, is resolved just
        // as one given in digits.
        EXPECT_TRUE(out.size.isValid()) << c.text;
    }
}

TEST(EncoderOptions, RejectsWhatFfmpegWouldNotTake)
{
    struct Case {
        const char* text;
        OptionSide side;
        // The option itself when it is unknown, belongs to the other side or lacks its value;
        // otherwise the value that could not be read, or the stray word that follows no option.
        const char* named; // the error names this
    };
    // Each row must be refused by itself, so each holds a single fault. In "-b:v -5k" the second
    // word has to be taken as the value of -b:v and refused as a negative rate, not reported as an
    // unknown option.
    const Case cases[] = {
        {"-c:v libx264rgb -foo 1", OptionSide::Output, "-foo"},
        {"-c:v libx264rgb -input_type canvas", OptionSide::Output, "-input_type"}, // an input option
        {"-f frameinput -c:v libxvid", OptionSide::Input, "-c:v"},                  // an output option
        {"-c:v libx264rgb -r", OptionSide::Output, "-r"},
        {"-s 0x0", OptionSide::Output, "0x0"},
        {"-s 1600x", OptionSide::Output, "1600x"},
        {"-r 0/1", OptionSide::Input, "0/1"},
        {"-r fast", OptionSide::Input, "fast"},
        {"-b:v lots", OptionSide::Output, "lots"},
        {"-b:v -5k", OptionSide::Output, "-5k"},
        {"-pix_fmt bgr25", OptionSide::Input, "bgr25"},
        {"-vsync sometimes", OptionSide::Output, "sometimes"},
        {"libx264rgb", OptionSide::Output, "libx264rgb"},
    };
    for (const Case& c : cases) {
        EncoderOptions options;
        QString error;
        EXPECT_FALSE(ParseEncoderOptions(c.text, c.side, options, error)) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.text << " -> " << qPrintable(error);
    }
}

TEST(EncoderOptions, ARecordingsTypedOptionsReadBackFromTheirText)
{
    // What a recording hands the encoder, and the text made of it for the log: the text reads
    // back as the same options, for every codec at the animation's and the morph's rates.
    for (int codec = 0; codec < VideoCodecCount(); ++codec) {
        // The third setting, codec % 3, cycles through 0, 1 and 2 as the codec index rises, which
        // varies it without another loop.
        for (const int rate : {15, 30, kFlightFrameRate}) {
            const VideoSettings v{rate, QLatin1String(VideoCodecAt(codec).codecName), codec % 3, QSize(1600, 900)};
            SCOPED_TRACE(testing::Message() << v.codecName.toStdString() << " at " << rate);
            // Both the text and the check depend on the side, so each set of options travels with
            // the side it was made for.
            const struct {
                EncoderOptions options;
                OptionSide side;
            } sides[] = {{EncoderInput(v), OptionSide::Input}, {EncoderOutput(v), OptionSide::Output}};
            for (const auto& c : sides) {
                EncoderOptions back;
                QString error;
                // The text is parsed into a fresh object, so a field that the text leaves out
                // shows up as a difference below. A failure here ends the whole test, with the
                // remaining codecs and rates untried; SCOPED_TRACE tells which one it was.
                ASSERT_TRUE(ParseEncoderOptions(EncoderOptionsText(c.options, c.side), c.side, back, error)) << qPrintable(error);
                // The typed options must pass by themselves too, since the encoder can be handed
                // them without any text in between.
                EXPECT_TRUE(CheckEncoderOptions(c.options, c.side, error)) << qPrintable(error);
                EXPECT_EQ(back.format, c.options.format);
                EXPECT_EQ(back.inputType, c.options.inputType);
                EXPECT_EQ(back.pixFmt, c.options.pixFmt);
                // the same rate, FFmpeg reads a fraction in lowest terms (GIF: 30/2 is 15/1)
                EXPECT_EQ(qint64(back.rateNum) * c.options.rateDen, qint64(c.options.rateNum) * back.rateDen);
                EXPECT_EQ(back.size, c.options.size);
                EXPECT_EQ(back.codec, c.options.codec);
                EXPECT_EQ(back.bitRate, c.options.bitRate);
                EXPECT_EQ(back.vsync, c.options.vsync);
                EXPECT_EQ(back.movflags, c.options.movflags);
            }
        }
    }
}

TEST(EncoderOptions, TypedOptionsAreCheckedAsTheirTextWouldBe)
{
    // Starts from a complete set of output options and lets the caller spoil one field, so that
    // the words looked for in the error point to that field.
    const auto with = [](auto change) {
        EncoderOptions o = EncoderOutput({30, QStringLiteral("libx264"), 0, QSize(640, 360)});
        change(o);
        return o;
    };
    // Here named is the spoilt value where it is a word or a size, but the name of the setting,
    // such as "frame rate", where a number is wrong. The flags "+fast start" are refused for their
    // space: written out as text they would fall apart into two words.
    const struct {
        EncoderOptions options;
        OptionSide side;
        const char* named;
    } cases[] = {
        {with([](EncoderOptions& o) { o.pixFmt = QStringLiteral("bgr25"); }), OptionSide::Input, "bgr25"},
        {with([](EncoderOptions& o) { o.rateNum = -30; }), OptionSide::Input, "frame rate"},
        {with([](EncoderOptions& o) { o.rateDen = 0; }), OptionSide::Output, "frame rate"},
        {with([](EncoderOptions& o) { o.size = QSize(0, 0); }), OptionSide::Output, "0x0"},
        {with([](EncoderOptions& o) { o.bitRate = -5000; }), OptionSide::Output, "bit rate"},
        {with([](EncoderOptions& o) { o.movflags = QStringLiteral("+fast start"); }), OptionSide::Output, "container flags"},
        {with([](EncoderOptions& o) { o.vsync = QStringLiteral("sometimes"); }), OptionSide::Output, "sometimes"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(CheckEncoderOptions(c.options, c.side, error)) << c.named;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.named << " -> " << qPrintable(error);
    }
    // The encoder has to refuse the same options when they are handed to it directly. The rows are
    // picked by index, 0 for the pixel format and 6 for vsync, so a row added or moved above them
    // changes what is tested here.
    std::unique_ptr<VideoEncoder> encoder = MakeFfmpegEncoder();
    EXPECT_LT(encoder->addTask(QStringLiteral("1"), cases[0].options), 0);
    // setOutput needs a task that exists, so this one is given valid input options; the empty
    // codec name does not matter on the input side.
    const int task = encoder->addTask(QStringLiteral("2"), EncoderInput({30, QString(), 0, QSize(640, 360)}));
    ASSERT_GE(task, 0) << qPrintable(encoder->lastError());
    EXPECT_LT(encoder->setOutput(task, QStringLiteral("/tmp/never-written.mp4"), cases[6].options), 0);
    // The message has to name the vsync value, which shows that the options caused the refusal and
    // not the path.
    EXPECT_TRUE(encoder->lastError().contains(QLatin1String("sometimes"))) << qPrintable(encoder->lastError());
}
