#pragma once
// The option strings of an encoding task, in FFmpeg's command-line syntax: the input's
// ("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900") and the output's
// ("-c:v libx264rgb -r 30/1 -s 1600x900 -b:v 2000k -vsync -1").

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

// Reads `text` into `options`. False with `error` set for an unknown option (on that side), a
// missing value or a value FFmpeg would not take.
bool ParseEncoderOptions(const QString& text, OptionSide side, EncoderOptions& options, QString& error);
