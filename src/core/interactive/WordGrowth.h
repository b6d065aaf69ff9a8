#pragma once
// Growing a word cloud one word at a time: typed words, and the words of the ranked list fed
// by a timer. Every word gets a size, font, angle and colour, the first free place of the
// placement's search, and flies in along the chosen path.

#include <QString>

class Session;

// Whether another word may be placed: the limits of placed and missed words.
bool CheckForPlacement(const Session& s);
// A typed word (the Add button or Enter).
void AddSingleWord(Session& s, const QString& word);
// Prepares an empty picture for typed words: the run's list, canvas and maps without words.
void InitiateManualPlacement(Session& s);
// An empty picture and fresh maps of the current canvas for a new growing cloud.
void EmptyGrowthPicture(Session& s);
// Places one word; true when it found a place.
bool PlaceTheWord(Session& s, const QString& word, bool automatic);
// The labels of the Interactive tab.
void ProSettingChange(Session& s);
// How many frames a word flies in: 10 / speed seconds at the fly-in's frame rate.
int FlyInFrames(int speed, int frameRate);
// How long frame `frame` of a fly-in still stays, `elapsedMs` after the first was drawn: the
// frames keep the fly-in's clock, so drawing and showing them does not make it longer.
int FlyInFrameWait(qint64 elapsedMs, int frame, double frameMs);
// The labels of the placed and missed words with their limits.
void ShowGrowthLimits(Session& s);
struct TPlaced;
class QImage;
// Frame i of n of a word's fly-in into FrameBitmap: the picture before the word, and the word
// on its way from its start point, large, to its place at its own size.
void DrawFlyInFrame(Session& s, const QImage& before, const TPlaced& w, const TPlaced& start, double q, int i, int n);
// The size factor of short words with "Small words are shown with larger font".
double AutoLargeSize(double size, int length);
