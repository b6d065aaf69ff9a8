#pragma once
// The option strings of an encoding task, in FFmpeg's command-line syntax: the input's
// ("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900") and the output's
// ("-c:v libx264rgb -r 30/1 -s 1600x900 -b:v 2000k -vsync -1").

#include "support/VideoOptions.h"

#include <QString>

// Reads `text` into `options`. False with `error` set for an unknown option (on that side), a
// missing value or a value FFmpeg would not take.
bool ParseEncoderOptions(const QString& text, OptionSide side, EncoderOptions& options, QString& error);

// The checks of the values for options given as typed values: a pixel format, frame rate,
// frame size, bit rate, set of container flags and video sync method FFmpeg takes. False with
// `error` set for the first one that fails.
bool CheckEncoderOptions(const EncoderOptions& options, OptionSide side, QString& error);
