#pragma once
// What a recording is made with: the frame rate, the codec, the bitrate entry and the frame
// size. Taken when the recording starts; the encoder's options are made from it.

#include <QSize>
#include <QString>

struct VideoSettings {
    int frameRate = 15;   // frames a second
    QString codecName;    // the encoder's name of the codec ("libx264rgb", "gif" ...)
    int bitIndex = 0;     // the entry of the bitrate list (0: automatic)
    QSize size;           // the frames' size: the canvas
};
