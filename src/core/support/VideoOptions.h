#pragma once
// The options of a video encoding task as typed values: the input's (the frames the program
// draws) and the output's (codec, rate, size, bitrate, container flags). A recording fills them
// and hands them to the encoder as they are; their text in FFmpeg's command-line syntax
// ("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900") is made from them for
// the log and for encoders driven by option strings.

#include <QSize>
#include <QString>
#include <cstdint>

struct EncoderOptions {
    QString format;    // -f: the input's kind, or the output's container (else the file's extension)
    QString inputType; // -input_type
    QString pixFmt;    // -pix_fmt, FFmpeg's name
    int rateNum = 0;   // -r as a fraction; 0 when not given
    int rateDen = 1;
    QSize size;        // -s; invalid when not given
    QString codec;     // -c:v (-vcodec)
    int64_t bitRate = 0; // -b:v in bits per second; 0 for the codec's default
    QString vsync;     // -vsync, kept as given (frames always get constant-rate timestamps)
    QString movflags;  // -movflags of the MP4 and MOV containers ("+faststart": the index first)

    bool hasRate() const { return rateNum > 0; }
};

enum class OptionSide { Input, Output };

// The options as FFmpeg's command line writes them: the input as "-f -input_type -pix_fmt -r
// -s", the output as "-c:v -r -s -pix_fmt -movflags -b:v -vsync"; options not given are left
// out, a bitrate of whole kilobits is written as "2000k".
QString EncoderOptionsText(const EncoderOptions& options, OptionSide side);
