#pragma once
// Drawing the frames of the animation into FrameBitmap: the flat effects (there and back
// again along a path) and the 3D effects (satellites arriving or leaving one by one).

#include <QPoint>
#include <cstdint>

class Session;
struct TPlaced;

// Where and how word i stands in the current flat frame (FrameCounter, Amplitude).
struct WordPose {
    QPoint pos;
    QPoint pos2;     // a copy entering from the other side (pattern effects) when it differs
    int size = 0;    // points
    double angle = 0; // degrees
    std::uint32_t colour = 0;
};
WordPose FlatWordPose(const Session& s, int i);
// Where and how word i stands in a 3D frame at its progress u (0..1).
WordPose DepthWordPose(const Session& s, int i, double u);
// The word's colour on its way: its own colour at weight 0, its blend colour at weight 1.
std::uint32_t DynamicWordColor(const TPlaced& w, double weight);

// Draws the flat frame of the current amplitude and hands it on (view or encoder).
void RenderFlatFrame(Session& s);
// Draws 3D frame f, moves the started words on and returns the sum of the word progresses
// before the move (the count of words when all have arrived or left).
double RenderDepthFrame(Session& s, int f);
// The frame is done: into VideoFrame while recording, else into the animation view.
void ShowFrame(Session& s);
