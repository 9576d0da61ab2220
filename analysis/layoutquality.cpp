#include "analysis/layoutquality.h"

#include <algorithm>
#include <set>

namespace {

// Circle radius plus half the pen.
constexpr int VertexReach = 13;
// Half the arc's pen.
constexpr int ArcHalfWidth = 1;

std::int64_t Cross(CPoint o, CPoint a, CPoint b)
{
    return static_cast<std::int64_t>(a.x - o.x) * (b.y - o.y) - static_cast<std::int64_t>(a.y - o.y) * (b.x - o.x);
}

int Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

bool Within(CPoint a, CPoint b, CPoint p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
        && p.y <= std::max(a.y, b.y);
}

} // namespace

std::vector<std::pair<int, int>> DrawnArcs(const std::vector<CDot>& dots, int problemCount)
{
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> arcs;
    for (const CDot& dot : dots) {
        if (dot.m_nFlag == 0 || dot.m_nFirst == dot.m_nSecond || dot.m_nFirst < 1 || dot.m_nSecond < 1
            || dot.m_nFirst > problemCount || dot.m_nSecond > problemCount)
            continue;
        const std::pair<int, int> pair = std::minmax(dot.m_nFirst - 1, dot.m_nSecond - 1);
        if (seen.insert(pair).second)
            arcs.push_back(pair);
    }
    return arcs;
}

bool ArcsCross(CPoint a, CPoint b, CPoint c, CPoint d)
{
    const int d1 = Sign(Cross(c, d, a));
    const int d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c));
    const int d4 = Sign(Cross(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    // Touching or lying along each other.
    return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) || (d3 == 0 && Within(a, b, c))
        || (d4 == 0 && Within(a, b, d));
}

bool VerticesOverlap(CPoint a, CPoint b)
{
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    return dx * dx + dy * dy < static_cast<std::int64_t>(4 * VertexReach * VertexReach);
}

double SquaredDistanceToSegment(CPoint p, CPoint a, CPoint b)
{
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double apx = p.x - a.x;
    const double apy = p.y - a.y;
    const double length = abx * abx + aby * aby;
    const double t = length > 0 ? std::clamp((apx * abx + apy * aby) / length, 0.0, 1.0) : 0.0;
    const double dx = apx - t * abx;
    const double dy = apy - t * aby;
    return dx * dx + dy * dy;
}

bool ArcTouchesVertex(CPoint a, CPoint b, CPoint v)
{
    constexpr double reach = VertexReach + ArcHalfWidth;
    return SquaredDistanceToSegment(v, a, b) < reach * reach;
}

std::int64_t CountCrossings(const std::vector<CPoint>& points, const std::vector<std::pair<int, int>>& arcs)
{
    const auto at = [&points](int k) { return points[static_cast<std::size_t>(k)]; };
    std::int64_t crossings = 0;
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const auto [a, b] = arcs[i];
        for (std::size_t j = i + 1; j < arcs.size(); ++j) {
            const auto [c, d] = arcs[j];
            if (c != a && c != b && d != a && d != b)
                crossings += ArcsCross(at(a), at(b), at(c), at(d));
        }
    }
    return crossings;
}

CLayoutQuality MeasureLayout(const std::vector<CPoint>& points, const std::vector<CDot>& dots, int problemCount)
{
    const int n = std::min(problemCount, static_cast<int>(points.size()));
    const std::vector<std::pair<int, int>> arcs = DrawnArcs(dots, n);
    const auto at = [&points](int k) { return points[static_cast<std::size_t>(k)]; };
    CLayoutQuality quality;
    for (int u = 0; u < n; ++u) {
        for (int v = u + 1; v < n; ++v)
            quality.overlaps += VerticesOverlap(at(u), at(v));
    }
    for (const auto& [a, b] : arcs) {
        for (int v = 0; v < n; ++v) {
            if (v != a && v != b)
                quality.arcsThroughVertices += ArcTouchesVertex(at(a), at(b), at(v));
        }
    }
    quality.crossings = CountCrossings(points, arcs);
    return quality;
}
