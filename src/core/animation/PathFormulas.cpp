/*
 * Computes where a word stands on its way, from a progress x that is 0 at its own place P and
 * grows to 1 at the far end. FlatAmplitude turns a frame number into that progress, PathPosition
 * and its sister functions turn it into a rounded pixel position, and MirrorAcrossLine reflects
 * the outward way for the return. Nothing is stored between calls, so the same input gives the
 * same position.
 */
#include "PathFormulas.h"

#include "session/Session.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;

// A g of 0 gives P and 1 gives S; values beyond 1 overshoot S, which the pendulum path uses.
QPoint Between(QPoint P, QPoint S, double g)
{
    return {RoundHalfEven(P.x() + g * (S.x() - P.x())), RoundHalfEven(P.y() + g * (S.y() - P.y()))};
}
} // namespace

QPoint PathPosition(int pathKind, double x, const PathWord& w, const PathFrame& f)
{
    const QPoint P = w.P;
    const QPoint S = w.S;
    const double d = std::hypot(double(S.x() - P.x()), double(S.y() - P.y()));
    switch (pathKind) {
    case Spiral: {
        // The divisor scales g to exactly the full distance at x = 1. The sideways part h is a
        // sine that vanishes at both ends, so the path still starts at P and meets S.
        const double xs = -3 * kPi * x;
        const double g = std::abs(((std::cos(xs) - 1) * 3 * kPi * std::cos(2.4) - 2 * xs * std::sin(2.4)) / 26.631725072025);
        const double h = std::sin(xs) * 9.42477796076938 / 9.4247779607694;
        // The word's random number picks the side and the width of the swing.
        const double u = w.sRand < 129 ? -w.sRand / 360.0 : w.sRand / 360.0;
        const double A = std::abs(d * g);
        const double B = d * 9.4247779607694 / 26.631725072025 * h * u;
        const double J = std::atan2(double(P.y() - S.y()), double(P.x() - S.x()));
        return {P.x() - RoundHalfEven(A * std::cos(J) - B * std::sin(J)), P.y() - RoundHalfEven(A * std::sin(J) + B * std::cos(J))};
    }
    case Elastic: {
        // The angle points from S to P, so the word moves away from S: with P.x 100 and S.x 300 it
        // ends at -100.
        const double phi = std::atan2(double(P.y() - S.y()), double(P.x() - S.x()));
        const double r = x * d;
        const double t = std::sin(2 * kPi * x) * d / 4;
        return {P.x() + RoundHalfEven(r * std::cos(phi) - t * std::sin(phi)),
                P.y() + RoundHalfEven(r * std::sin(phi) + t * std::cos(phi))};
    }
    case Curve: {
        const double psi = std::atan2(double(S.x() - P.x()), double(S.y() - P.y()));
        // The sway is at right angles to the line, a fifth of its length at x = 0.25 and as much
        // to the other side at 0.75, and zero at both ends.
        const double t = std::sin(2 * kPi * x) * d * 0.2;
        return {P.x() + RoundHalfEven(x * d * std::sin(psi) + t * std::cos(psi)),
                P.y() + RoundHalfEven(x * d * std::cos(psi) - t * std::sin(psi))};
    }
    case Rain: {
        // A word lower on the canvas falls later. The logistic curve is stretched to run
        // from exactly 0 to exactly 1, so that the word leaves and comes home on its place.
        const double c = 0.68 * P.y() / std::max(1, f.H);
        // Maps the stretch from c to c + 0.3 onto -6 to 6, where the logistic curve does nearly
        // all its rising. The slope of 12 / 0.3 is the 40 in the formula further down.
        const auto steep = [c](double v) { return ((v - c) / 0.3) * 12 - 6; };
        const auto fall = [&steep](double v) { return 1 / (1 + std::exp(-steep(v))); };
        const double g0 = fall(0);
        const double span = fall(1) - g0;
        if (span >= 1e-6)
            return Between(P, S, (fall(x) - g0) / span);
        // A word far above or below the canvas (a long morph text) sees only the flat end of
        // the curve, where the difference above is lost to rounding. The same stretch, written
        // so that no exponent grows: (1 - e^-40x) / (1 - e^-40) * (1 + e^-a1) / (1 + e^-ax).
        const double ax = steep(x);
        const double a1 = steep(1);
        // Both forms are the same fraction; the second is multiplied through by e^ax, so that a
        // strongly negative ax cannot overflow.
        const double ends = ax >= 0 ? (1 + std::exp(-a1)) / (1 + std::exp(-ax))
                                    : (std::exp(ax) + std::exp(ax - a1)) / (std::exp(ax) + 1);
        // expm1 stays accurate for small x, and the factor is 0 at x = 0 and 1 at x = 1.
        return Between(P, S, -std::expm1(-40 * x) / -std::expm1(-40.0) * ends);
    }
    case Vibrate: {
        const double theta = 250.0 * f.V * x + w.pRand * kPi / 360;
        const double phi = w.sAngle * kPi / 180;
        // Fades the vibration out near the end: almost full up to 0.9, half at 0.975 and about
        // 0.12 at 1. The fade at the start is added by OutwardPosition.
        const double o = 1 - 1 / (1 + std::exp(-(((x - 0.95) / 0.05) * 4 - 2)));
        return {RoundHalfEven(P.x() + o * std::abs(S.x() - P.x()) * std::sin(theta) * std::sin(phi)),
                RoundHalfEven(P.y() + o * std::abs(S.y() - P.y()) * std::cos(theta) * std::cos(phi))};
    }
    case Pendulum:
    case Globe:
        // The factor swings: 0.25 at x = 0.125, back to 0 at 0.375, 1.25 at 0.625, 0 at 0.875 and
        // 1 at the end.
        return Between(P, S, x * (std::sin(4 * kPi * x) + 1));
    case Wave: {
        const int c = RoundHalfEven(std::max(f.W, f.H) / 10.0);
        // Two to three full waves depending on the random number, so the sway need not be zero at
        // x = 1. FlatWordPose therefore mirrors about the point really reached, not S.
        const double fw = x * (12.566370964050293 + w.sRand / 360.0 * 2 * kPi);
        return {RoundHalfEven(P.x() + c * std::sin(fw) - x * (S.x() - P.x())),
                RoundHalfEven(P.y() + c * std::sin(fw) - x * (S.y() - P.y()))};
    }
    case Linear:
    default:
        return Between(P, S, x);
    }
}

// One turn about P with a radius of x times the shorter frame side; S plays no part, and the
// random number sets the starting direction.
QPoint CircleSpiralPosition(double x, const PathWord& w, const PathFrame& f)
{
    const double a = x * 6.2831854820251465;
    const double beta = a + w.sRand * 2 * kPi / 360;
    const double rho = (std::min(f.W, f.H) / 6.2831854820251465) * a;
    return {RoundHalfEven(w.P.x() + rho * std::sin(beta)), RoundHalfEven(w.P.y() + rho * std::cos(beta))};
}

QPoint DepthSpiralPosition(double x, const PathWord& w)
{
    const double dx = w.S.x() - w.P.x();
    const double dy = w.S.y() - w.P.y();
    // The turn is counted back from the end, so that at x = 1 the direction is exactly that of S.
    // At 0.5 the word is halfway out on the opposite side.
    const double beta = std::atan2(dx, dy) + 2 * kPi * (x - 1);
    const double rho = x * std::hypot(dx, dy);
    return {RoundHalfEven(w.P.x() + rho * std::sin(beta)), RoundHalfEven(w.P.y() + rho * std::cos(beta))};
}

QPoint DepthWavePosition(double x, const PathWord& w, const PathFrame& f)
{
    // One sway on the way: a satellite crosses the frame in a few frames, where more sways
    // would show as jerks.
    const int c = RoundHalfEven(std::max(f.W, f.H) / 10.0);
    // Zero at x = 0 and 1, so the word meets P and S exactly; the random number picks the side.
    const double sway = (w.sRand < 180 ? c : -c) * std::sin(x * 2 * kPi);
    return {RoundHalfEven(w.P.x() + sway + x * (w.S.x() - w.P.x())), RoundHalfEven(w.P.y() + sway + x * (w.S.y() - w.P.y()))};
}

QPoint ShreddedPosition(double x, const PathWord& w, const PathFrame& f)
{
    return {RoundHalfEven(x * w.S.x() + x * f.W / 50.0 * std::sin(8 * kPi * x) + (1 - x) * w.P.x()),
            RoundHalfEven(w.P.y() + f.H / 50.0 * std::sin(8 * kPi * x))};
}

// Subtracts twice the signed distance from the line: with P (0, 0) and S (10, 0), the point (4, 3)
// becomes (4, -3).
QPoint MirrorAcrossLine(QPoint pos, QPoint P, QPoint S)
{
    const double ax = S.y() - P.y();
    const double ay = P.x() - S.x();
    double m = std::hypot(ax, ay);
    // When P and S coincide there is no line; the normal is then zero and the point comes back
    // unchanged.
    if (m == 0)
        m = 1;
    const double nx = ax / m;
    const double ny = ay / m;
    const double r = nx * pos.x() + ny * pos.y() + (-ax * P.x() - ay * P.y()) / m;
    return {RoundHalfEven(pos.x() - 2 * r * nx), RoundHalfEven(pos.y() - 2 * r * ny)};
}

// Rises from 0 at frame 0 to 1 at N and falls back to about 0 at 2N. The cube makes the word
// linger near its place: with N 30, frames 15 and 45 both give about 0.35.
double FlatAmplitude(int frame, int N)
{
    if (N <= 0)
        return 0;
    if (frame <= N)
        return std::pow(std::sin(double(frame) / N * kPi / 2), 3);
    return std::pow(std::sin(double(frame - N) / N * kPi / 2 + kPi / 2), 3);
}
