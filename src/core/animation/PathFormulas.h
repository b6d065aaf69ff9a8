#pragma once
// The paths words travel along, as pure formulas of the amplitude x (0 at the word's place,
// 1 at its start point). Shared by the animation, the interactive growth and the morphing.

#include <QPoint>

enum PathKinds { Linear = 0, Spiral, Elastic, Curve, Rain, Vibrate, Pendulum, Wave, Globe };

// One word on its way: placed point P, start point S, their random numbers, and for Vibrate
// the start point's angle (degrees).
struct PathWord {
    QPoint P;
    QPoint S;
    int pRand = 0;
    int sRand = 0;
    double sAngle = 0;
};

// The frame the words move in (W x H) and the vibration speed V.
struct PathFrame {
    int W = 1;
    int H = 1;
    int V = 0;
};

QPoint PathPosition(int pathKind, double x, const PathWord& w, const PathFrame& f);
// The circle spiral of the satellites: a turn and more round the placed point.
QPoint CircleSpiralPosition(double x, const PathWord& w, const PathFrame& f);
// The satellites' circle spiral: a turn round the placed point on a widening circle that ends
// on the start point S.
QPoint DepthSpiralPosition(double x, const PathWord& w);
// The satellites' wave: out to S while swaying once to the side and back.
QPoint DepthWavePosition(double x, const PathWord& w, const PathFrame& f);
// The shredded effect: the word shivers across while it slides to its start point.
QPoint ShreddedPosition(double x, const PathWord& w, const PathFrame& f);
// Reflects `pos` across the straight line through P and S.
QPoint MirrorAcrossLine(QPoint pos, QPoint P, QPoint S);
// The amplitude of flat frame f of a cycle with turning frame N: 0 at 0 and 2N, 1 at N.
double FlatAmplitude(int frame, int N);
