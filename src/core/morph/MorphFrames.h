#pragma once
// The frames of one morph cycle, made one at a time: fade in, the text shown, the flight out
// to the start points, the turning point, the flight back with the characters switching to
// the second text, the text shown, fade out. A player paces the frames; a recorder hands them
// to the video encoder.

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

class Session;
struct CanvasState;
struct Folders;
struct MorphState;
struct SettingsState;

// Sets up the cycle: every character's places, angle and colours, the switch order and the
// timing. False (nothing changes) while another run is active.
bool StartMorphing(Session& s);
// Draws the next frame of the cycle into s.anim.FrameBitmap and returns how long it stays in
// milliseconds (10 for a moving frame, longer for a still), or -1 when the cycle is over.
int NextMorphFrame(Session& s);
// The end of a cycle: the characters are dropped and the run flag is cleared.
void FinishMorphCycle(Session& s);

// The colour of character idx drawn at (xp, yp); moves its switch on (see MorphState).
std::uint32_t GetFontColor(MorphState& m, const CanvasState& canvas, int idx, int xp, int yp);
// The rectangle path: straight between the home and the start point.
QPoint Edge(MorphState& m, double perc, int idx);
// The Radar (kind 2) and Wheel (kind 1) sweeps: the character's place in `at` and its colour.
std::uint32_t Radar(MorphState& m, const CanvasState& canvas, double perc, int idx, int half, int kind, QPoint* at);
// With the diagnostic setting: the picture as temp/NAME (a BMP) in a folder "temp" on the desktop.
void SaveMorphDiagnostic(const SettingsState& prefs, const Folders& folders, const QString& name, const QImage& image);
// Colour `over` laid over `under` with weight 0..255 (TColor values).
std::uint32_t MergeColour(std::uint32_t over, std::uint32_t under, int weight);
