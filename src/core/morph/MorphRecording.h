#pragma once
// Recording morph cycles as a video: the encoder asks for one frame at a time and the morph's
// frame generator makes it; a still (the text shown, the shape pause) repeats its frame.

#include <QString>

class QImage;
class Session;

// Records up to `cycles` pairs of the checked morph files into `fileName` (its extension
// chooses the codec) at 100 frames a second. False when nothing was started: the reason is
// already shown or logged. The end arrives through the encoder's events (s.anim.Recording
// turns false).
bool RecordMorph(Session& s, const QString& fileName, int cycles);
// The tab's Record button: the checks every recording makes, the save dialog, then one round
// over the checked files (every pair once; with looping back to the first file as well).
void RecordMorphCycles(Session& s);
// The encoder asks for the next frame: 0 when `canvas` holds it, -1 when the input ends.
int MorphReadFrame(Session& s, QImage& canvas);
