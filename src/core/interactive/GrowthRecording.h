#pragma once
// Recording a growing word cloud as a video: the words of the queue fly in one after another
// (the automatic mode without the timer's waiting), each in as many frames as it takes on the
// screen at the video's frame rate, and the grown cloud stays for a second at the end.

#include <QImage>

class Session;

// The Record button of the Interactive tab; `words` limits the words placed (0: the limits of
// the tab).
void RecordGrowth(Session& s, int words = 0);
// The encoder asks for the next frame of the growth: 0 when `canvas` holds it, -1 at the end.
int ReadGrowthFrame(Session& s, QImage& canvas);
