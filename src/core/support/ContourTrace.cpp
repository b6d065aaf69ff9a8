#include "ContourTrace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

struct Segment {
    long long from; // the square edges the segment starts and ends on
    long long to;
    QPointF a;
    QPointF b;
    bool used = false;
};

} // namespace

std::vector<QPolygonF> TraceRegionEdges(const QImage& grey, int level)
{
    std::vector<QPolygonF> out;
    if (grey.isNull())
        return out;
    const QImage g = grey.format() == QImage::Format_Grayscale8 ? grey : grey.convertToFormat(QImage::Format_Grayscale8);
    const int w = g.width();
    const int h = g.height();
    // Values on a grid one point wider on every side, the border outside; point (i, j) is the
    // centre of pixel (i - 1, j - 1).
    const int gw = w + 2;
    const int gh = h + 2;
    const double iso = level - 0.5;
    std::vector<double> v(static_cast<size_t>(gw) * gh, 0.0);
    for (int y = 0; y < h; ++y) {
        const uchar* line = g.constScanLine(y);
        for (int x = 0; x < w; ++x)
            v[static_cast<size_t>(y + 1) * gw + (x + 1)] = line[x];
    }
    const auto at = [&](int i, int j) { return v[static_cast<size_t>(j) * gw + i]; };
    const auto point = [](double i, double j) { return QPointF(i - 0.5, j - 0.5); };
    // edge ids: the horizontal edge from (i, j) to (i + 1, j) and the vertical one to (i, j + 1)
    const auto hEdge = [gw](int i, int j) { return (static_cast<long long>(j) * gw + i) * 2; };
    const auto vEdge = [gw](int i, int j) { return (static_cast<long long>(j) * gw + i) * 2 + 1; };

    std::vector<Segment> segments;
    std::unordered_map<long long, size_t> startingAt;
    for (int j = 0; j + 1 < gh; ++j) {
        for (int i = 0; i + 1 < gw; ++i) {
            // corners clockwise on screen from the top left; edge k runs from corner k to k + 1
            const std::array<double, 4> c = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const std::array<bool, 4> in = {c[0] > iso, c[1] > iso, c[2] > iso, c[3] > iso};
            const int count = in[0] + in[1] + in[2] + in[3];
            if (count == 0 || count == 4)
                continue;
            const std::array<QPointF, 4> corner = {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
            const std::array<long long, 4> edge = {hEdge(i, j), vEdge(i + 1, j), hEdge(i, j + 1), vEdge(i, j)};
            std::array<QPointF, 4> cross{};
            for (int k = 0; k < 4; ++k) {
                const int n = (k + 1) % 4;
                if (in[k] != in[n]) {
                    const double t = (iso - c[k]) / (c[n] - c[k]);
                    cross[k] = corner[k] + (corner[n] - corner[k]) * t;
                }
            }
            // The pairs of crossed edges: a segment cuts off one corner, or splits the square;
            // a saddle joins its inside corners through the middle when the middle is inside.
            std::vector<std::array<int, 3>> pairs; // edge, edge, a corner beside the segment
            if (count == 2 && in[0] == in[2]) {
                const bool middleIn = (c[0] + c[1] + c[2] + c[3]) / 4 > iso;
                for (int k = 0; k < 4; ++k)
                    if (in[k] != middleIn) // cut off the corners that differ from the middle
                        pairs.push_back({(k + 3) % 4, k, k});
            } else {
                std::array<int, 2> crossed{};
                int m = 0;
                for (int k = 0; k < 4; ++k)
                    if (in[k] != in[(k + 1) % 4])
                        crossed[static_cast<size_t>(m++)] = k;
                int inside = 0;
                while (!in[static_cast<size_t>(inside)])
                    ++inside;
                pairs.push_back({crossed[0], crossed[1], inside});
            }
            for (const auto& p : pairs) {
                Segment s{edge[static_cast<size_t>(p[0])], edge[static_cast<size_t>(p[1])],
                          cross[static_cast<size_t>(p[0])], cross[static_cast<size_t>(p[1])]};
                // the inside on the left as seen on screen: a negative cross product
                const QPointF d = s.b - s.a;
                const QPointF e = corner[static_cast<size_t>(p[2])] - s.a;
                // a saddle's cut-off corner may be outside: then the inside is across the line
                const bool cornerIn = in[static_cast<size_t>(p[2])];
                const bool leftIsCorner = d.x() * e.y() - d.y() * e.x() < 0;
                if (leftIsCorner != cornerIn) {
                    std::swap(s.from, s.to);
                    std::swap(s.a, s.b);
                }
                startingAt[s.from] = segments.size();
                segments.push_back(s);
            }
        }
    }
    for (size_t first = 0; first < segments.size(); ++first) {
        if (segments[first].used)
            continue;
        QPolygonF polygon;
        size_t k = first;
        while (!segments[k].used) {
            segments[k].used = true;
            polygon << segments[k].a;
            const auto next = startingAt.find(segments[k].to);
            if (next == startingAt.end())
                break;
            k = next->second;
        }
        if (polygon.size() >= 3)
            out.push_back(polygon);
    }
    return out;
}

QPolygonF SmoothClosed(const QPolygonF& polygon, int passes)
{
    QPolygonF p = polygon;
    for (int pass = 0; pass < passes && p.size() >= 3; ++pass) {
        QPolygonF q;
        q.reserve(p.size() * 2);
        for (qsizetype i = 0; i < p.size(); ++i) {
            const QPointF a = p[i];
            const QPointF b = p[(i + 1) % p.size()];
            q << a * 0.75 + b * 0.25 << a * 0.25 + b * 0.75;
        }
        p = q;
    }
    return p;
}

namespace {

double DistanceToLine(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    if (len2 <= 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    const double t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2, 0.0, 1.0);
    const QPointF f = a + d * t;
    return std::hypot(p.x() - f.x(), p.y() - f.y());
}

void Simplify(const QPolygonF& p, qsizetype from, qsizetype to, double tolerance, std::vector<bool>& keep)
{
    // iterative: a long edge of a big mask would recurse deeply
    std::vector<std::pair<qsizetype, qsizetype>> stack{{from, to}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        double worst = -1;
        qsizetype at = -1;
        for (qsizetype i = a + 1; i < b; ++i) {
            const double d = DistanceToLine(p[i], p[a], p[b % p.size()]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (at >= 0 && worst > tolerance) {
            keep[static_cast<size_t>(at)] = true;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
}

} // namespace

QPolygonF SimplifyClosed(const QPolygonF& polygon, double tolerance)
{
    const qsizetype n = polygon.size();
    if (n <= 4)
        return polygon;
    // split at the first point and the point farthest from it
    qsizetype far = 0;
    double best = -1;
    for (qsizetype i = 1; i < n; ++i) {
        const double d = std::hypot(polygon[i].x() - polygon[0].x(), polygon[i].y() - polygon[0].y());
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<bool> keep(static_cast<size_t>(n), false);
    keep[0] = keep[static_cast<size_t>(far)] = true;
    Simplify(polygon, 0, far, tolerance, keep);
    Simplify(polygon, far, n, tolerance, keep);
    QPolygonF out;
    for (qsizetype i = 0; i < n; ++i)
        if (keep[static_cast<size_t>(i)])
            out << polygon[i];
    return out.size() >= 3 ? out : polygon;
}

QPolygonF OffsetClosed(const QPolygonF& polygon, double distance)
{
    const qsizetype n = polygon.size();
    if (n < 3 || distance == 0)
        return polygon;
    // the right-hand normal of each edge as seen on screen: (-dy, dx)
    std::vector<QPointF> normal(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF d = polygon[(i + 1) % n] - polygon[i];
        const double len = std::hypot(d.x(), d.y());
        normal[static_cast<size_t>(i)] = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF();
    }
    QPolygonF out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = normal[static_cast<size_t>((i + n - 1) % n)];
        const QPointF b = normal[static_cast<size_t>(i)];
        QPointF m = a + b;
        const double len = std::hypot(m.x(), m.y());
        if (len < 1e-9) {
            out << polygon[i] + b * distance;
            continue;
        }
        m /= len;
        // the point stays `distance` from both edges, up to twice that at a sharp corner
        const double cosHalf = std::max(0.5, m.x() * b.x() + m.y() * b.y());
        out << polygon[i] + m * (distance / cosHalf);
    }
    return out;
}

double SignedArea(const QPolygonF& polygon)
{
    double a = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i];
        const QPointF q = polygon[(i + 1) % polygon.size()];
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2;
}
