// The option strings of the video encoder.

#include "EncoderOptions.h"

#include <gtest/gtest.h>

// Input and output strings go through the same parser; the side decides which options are allowed.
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
    // A bit rate takes k for 1000 and M for a million, and stays 0 when not given. A rate without
    // a slash gets the denominator 1, a size may be a name such as hd720, and extra blanks do no
    // harm. A value may begin with a minus, as in -vsync -1.
    const Case cases[] = {
        {"-c:v libx264rgb -r 30/1 -s 1600x900 -vsync -1", "libx264rgb", 0, 30, 1},
        {"-c:v libxvid -r 25/1 -s 640x360 -b:v 2000k -vsync -1", "libxvid", 2000000, 25, 1},
        {"  -vcodec prores   -r 30000/1001 -b:v 3M -s 1600x900", "prores", 3000000, 30000, 1001},
        {"-c:v flashsv -b:v 640000 -r 12 -s hd720", "flashsv", 640000, 12, 1},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that no value is left over from the case before.
        EncoderOptions out;
        EXPECT_TRUE(ParseEncoderOptions(c.text, OptionSide::Output, out, error)) << c.text << ": " << qPrintable(error);
        EXPECT_EQ(out.codec, c.codec) << c.text;
        EXPECT_EQ(out.bitRate, c.bitRate) << c.text;
        EXPECT_EQ(out.rateNum, c.rateNum) << c.text;
        EXPECT_EQ(out.rateDen, c.rateDen) << c.text;
        EXPECT_TRUE(out.size.isValid()) << c.text;
    }
}

TEST(EncoderOptions, RejectsWhatFfmpegWouldNotTake)
{
    struct Case {
        const char* text;
        OptionSide side;
        const char* named; // the error names this
    };
    // The error must quote the part at fault: the option when it is unknown, on the wrong side or
    // lacks its value, otherwise the bad value itself. A minus is no use in a bit rate, so -5k is
    // refused as a value, and a bare word without an option in front is refused too.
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
