#include "analysis/arrange.h"

#include "analysis/layoutquality.h"
#include "analysis/randomsequence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

namespace {

using Arc = std::pair<int, int>;

// Work allowed for choosing among starts and for the refinement, in
// elementary tests; it keeps a field of 300 problems well under a second.
constexpr std::int64_t ChoiceBudget = 1'000'000;
constexpr std::int64_t RefinementBudget = 3'000'000;
constexpr int MostStarts = 4;
constexpr int ForceRounds = 150;
constexpr int PushRounds = 200;
// Centres this far apart keep two vertex outlines from meeting, with a pixel
// to spare for rounding.
constexpr double BareDistance = 27;

// Force-directed placement (Fruchterman and Reingold, 1991): arcs pull their
// ends together, all vertices push one another apart, and the moves shrink
// step by step, so that related problems gather and the field spreads evenly.
class CForceLayout {
public:
    CForceLayout(int n, const std::vector<Arc>& arcs, const CRect& band) : m_n(n), m_arcs(arcs), m_band(band)
    {
        const double area = static_cast<double>(Width()) * Height();
        m_k = std::sqrt(area / std::max(n, 1));
    }

    // Starts from positions drawn from the sequence.
    std::vector<CPoint> Run(CRandomSequence& seq) const
    {
        std::vector<double> x(static_cast<std::size_t>(m_n));
        std::vector<double> y(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = m_band.left + Width() * (seq.Draw() / 32768.0);
            y[i] = m_band.top + Height() * (seq.Draw() / 32768.0);
        }
        const double start = std::max(Width(), Height()) / 8.0;
        std::vector<double> dx(x.size());
        std::vector<double> dy(x.size());
        const double k2 = m_k * m_k;
        const double cx = m_band.left + Width() / 2.0;
        const double cy = m_band.top + Height() / 2.0;
        for (int round = 0; round < ForceRounds; ++round) {
            std::fill(dx.begin(), dx.end(), 0.0);
            std::fill(dy.begin(), dy.end(), 0.0);
            for (std::size_t i = 0; i < x.size(); ++i) {
                for (std::size_t j = i + 1; j < x.size(); ++j) {
                    double ex = x[i] - x[j];
                    double ey = y[i] - y[j];
                    double d2 = ex * ex + ey * ey;
                    if (d2 < 1e-4) {
                        // Two vertices on one spot part along a direction of their own.
                        ex = 0.01 * static_cast<double>(i + 1);
                        ey = 0.01 * static_cast<double>(j + 1);
                        d2 = ex * ex + ey * ey;
                    }
                    const double f = k2 / d2;
                    dx[i] += ex * f;
                    dy[i] += ey * f;
                    dx[j] -= ex * f;
                    dy[j] -= ey * f;
                }
            }
            for (const auto& [a, b] : m_arcs) {
                const auto ia = static_cast<std::size_t>(a);
                const auto ib = static_cast<std::size_t>(b);
                const double ex = x[ia] - x[ib];
                const double ey = y[ia] - y[ib];
                const double f = std::sqrt(ex * ex + ey * ey) / m_k;
                dx[ia] -= ex * f;
                dy[ia] -= ey * f;
                dx[ib] += ex * f;
                dy[ib] += ey * f;
            }
            const double limit = start * (1.0 - static_cast<double>(round) / ForceRounds) + 0.5;
            for (std::size_t i = 0; i < x.size(); ++i) {
                // A light pull to the middle keeps loose parts off the band's edges.
                dx[i] += (cx - x[i]) * Gravity;
                dy[i] += (cy - y[i]) * Gravity;
                const double length = std::sqrt(dx[i] * dx[i] + dy[i] * dy[i]);
                if (length > limit) {
                    dx[i] *= limit / length;
                    dy[i] *= limit / length;
                }
                x[i] = std::clamp(x[i] + dx[i], static_cast<double>(m_band.left), m_band.right - 1.0);
                y[i] = std::clamp(y[i] + dy[i], static_cast<double>(m_band.top), m_band.bottom - 1.0);
            }
        }
        std::vector<CPoint> points(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            points[i] = {static_cast<int>(std::lround(x[i])), static_cast<int>(std::lround(y[i]))};
        return points;
    }

    // The distance the forces settle arcs at.
    double IdealLength() const { return m_k; }

private:
    static constexpr double Gravity = 0.02;
    int Width() const { return m_band.right - 1 - m_band.left; }
    int Height() const { return m_band.bottom - 1 - m_band.top; }

    int m_n;
    const std::vector<Arc>& m_arcs;
    CRect m_band;
    double m_k = 0;
};

// Stretches the drawing over the whole band: crossings stay as they are,
// while vertices that the forces packed together move apart.
void FillBand(std::vector<CPoint>& points, const CRect& band)
{
    if (points.size() < 2)
        return;
    const auto [minX, maxX] = std::ranges::minmax(points, {}, &CPoint::x);
    const auto [minY, maxY] = std::ranges::minmax(points, {}, &CPoint::y);
    const auto stretch = [](int value, int from, int to, int bandFrom, int bandTo) {
        if (to <= from)
            return (bandFrom + bandTo) / 2;
        return bandFrom + static_cast<int>(std::lround(static_cast<double>(value - from) * (bandTo - bandFrom) / (to - from)));
    };
    for (CPoint& point : points) {
        point = {stretch(point.x, minX.x, maxX.x, band.left, band.right - 1),
                 stretch(point.y, minY.y, maxY.y, band.top, band.bottom - 1)};
    }
}

// Turns the drawing upside down when more arcs point up than down, so that
// influences run from the top down where they can: the root problems rise.
// The band is mirrored onto itself, so nothing else changes.
void InfluencesDownward(std::vector<CPoint>& points, const std::vector<CDot>& dots, const CRect& band)
{
    std::int64_t downward = 0;
    const auto n = static_cast<int>(points.size());
    for (const CDot& dot : dots) {
        if (dot.m_nFlag != 0 && dot.m_nFirst >= 1 && dot.m_nSecond >= 1 && dot.m_nFirst <= n && dot.m_nSecond <= n)
            downward += points[std::size_t(dot.m_nSecond - 1)].y - points[std::size_t(dot.m_nFirst - 1)].y;
    }
    if (downward >= 0)
        return;
    for (CPoint& point : points)
        point.y = band.top + band.bottom - 1 - point.y;
}

// Pushes apart every two vertices nearer than the distance, half the want
// each, for a bounded number of rounds; true when none is left too near.
bool PushApart(std::vector<CPoint>& points, const CRect& band, double distance)
{
    const std::size_t n = points.size();
    std::vector<double> x(n);
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = points[i].x;
        y[i] = points[i].y;
    }
    const double want = distance * distance;
    bool apart = false;
    for (int round = 0; round < PushRounds && !apart; ++round) {
        apart = true;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                double ex = x[j] - x[i];
                double ey = y[j] - y[i];
                const double d2 = ex * ex + ey * ey;
                if (d2 >= want)
                    continue;
                apart = false;
                double d = std::sqrt(d2);
                if (d < 1e-6) {
                    ex = 1.0;
                    ey = static_cast<double>(j - i) / static_cast<double>(n);
                    d = std::sqrt(ex * ex + ey * ey);
                }
                const double shift = (distance - d) / 2 / d;
                x[i] = std::clamp(x[i] - ex * shift, static_cast<double>(band.left), band.right - 1.0);
                y[i] = std::clamp(y[i] - ey * shift, static_cast<double>(band.top), band.bottom - 1.0);
                x[j] = std::clamp(x[j] + ex * shift, static_cast<double>(band.left), band.right - 1.0);
                y[j] = std::clamp(y[j] + ey * shift, static_cast<double>(band.top), band.bottom - 1.0);
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        points[i] = {static_cast<int>(std::lround(x[i])), static_cast<int>(std::lround(y[i]))};
    return std::ranges::none_of(points, [&points](const CPoint& p) {
        return std::ranges::count_if(points, [p](const CPoint& q) { return VerticesOverlap(p, q); }) > 1;
    });
}

// Moves one vertex at a time to the nearby spot where it meets fewest other
// vertices, touches fewest arcs and crosses fewest arcs, until no move helps
// or the work allowed is spent.
class CRefinement {
public:
    CRefinement(std::vector<CPoint>& points, const std::vector<Arc>& arcs, const CRect& band, double spacing,
                std::int64_t budget)
        : m_points(points), m_arcs(arcs), m_band(band), m_spacing(spacing), m_budget(budget),
          m_adjacent(points.size()), m_boxes(arcs.size())
    {
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            m_adjacent[static_cast<std::size_t>(arcs[i].first)].push_back({arcs[i].second, i});
            m_adjacent[static_cast<std::size_t>(arcs[i].second)].push_back({arcs[i].first, i});
            m_boxes[i] = Box(At(arcs[i].first), At(arcs[i].second));
        }
    }

    void Run()
    {
        const int n = static_cast<int>(m_points.size());
        for (int pass = 0; pass < MaxPasses; ++pass) {
            bool moved = false;
            for (int v = 0; v < n && m_budget > 0; ++v)
                moved |= Improve(v);
            if (!moved || m_budget <= 0)
                break;
        }
    }

private:
    struct Neighbour {
        int vertex;
        std::size_t arc;
    };
    static constexpr int MaxPasses = 30;
    // What each fault costs: circles meeting, an arc on a vertex, a crossing,
    // two vertices nearer than the spacing wants.
    static constexpr std::int64_t OverlapCost = 1'000'000;
    static constexpr std::int64_t TouchCost = 10'000;
    static constexpr std::int64_t CrossingCost = 10;
    static constexpr std::int64_t CrowdingCost = 4;
    // How far from its segment an arc can touch a vertex.
    static constexpr int TouchReach = 14;

    static CRect Box(CPoint a, CPoint b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static bool Near(const CRect& box, CPoint p)
    {
        return p.x > box.left - TouchReach && p.x < box.right + TouchReach && p.y > box.top - TouchReach
            && p.y < box.bottom + TouchReach;
    }
    static bool Meet(const CRect& a, const CRect& b)
    {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    }

    CPoint At(int k) const { return m_points[static_cast<std::size_t>(k)]; }

    bool Improve(int v)
    {
        const auto& near = m_adjacent[static_cast<std::size_t>(v)];
        const std::int64_t work = static_cast<std::int64_t>(m_points.size()) * static_cast<std::int64_t>(1 + near.size())
            + static_cast<std::int64_t>(m_arcs.size()) * static_cast<std::int64_t>(1 + near.size());
        const CPoint here = At(v);
        if (!Spend(work))
            return false;
        std::int64_t best = Cost(v, here);
        if (best == 0)
            return false;
        CPoint bestPoint = here;
        for (const CPoint candidate : Candidates(v)) {
            if (!Spend(work))
                break;
            const std::int64_t cost = Cost(v, candidate);
            if (cost < best) {
                best = cost;
                bestPoint = candidate;
            }
        }
        if (bestPoint == here)
            return false;
        m_points[static_cast<std::size_t>(v)] = bestPoint;
        for (const Neighbour& u : near)
            m_boxes[u.arc] = Box(bestPoint, At(u.vertex));
        return true;
    }

    // Takes work from the budget; false, and the budget ends, when too little is left.
    bool Spend(std::int64_t work)
    {
        m_budget -= work;
        return m_budget >= 0;
    }

    std::vector<CPoint> Candidates(int v) const
    {
        const CPoint here = At(v);
        std::vector<CPoint> candidates;
        for (const double step : {m_spacing / 3, m_spacing, 2.5 * m_spacing}) {
            for (int direction = 0; direction < 8; ++direction) {
                const double angle = direction * std::numbers::pi / 4;
                candidates.push_back(ClampToBand({here.x + static_cast<int>(std::lround(step * std::cos(angle))),
                                                  here.y + static_cast<int>(std::lround(step * std::sin(angle)))},
                                                 m_band));
            }
        }
        const auto& near = m_adjacent[static_cast<std::size_t>(v)];
        if (!near.empty()) {
            double sx = 0;
            double sy = 0;
            for (const Neighbour& u : near) {
                sx += At(u.vertex).x;
                sy += At(u.vertex).y;
            }
            const auto count = static_cast<double>(near.size());
            candidates.push_back(ClampToBand(
                {static_cast<int>(std::lround(sx / count)), static_cast<int>(std::lround(sy / count))}, m_band));
        }
        return candidates;
    }

    // Everything that involves vertex v standing at p.
    std::int64_t Cost(int v, CPoint p) const
    {
        const int n = static_cast<int>(m_points.size());
        const auto& near = m_adjacent[static_cast<std::size_t>(v)];
        std::int64_t cost = 0;
        const double crowd = m_spacing * m_spacing;
        for (int u = 0; u < n; ++u) {
            if (u == v)
                continue;
            const CPoint q = At(u);
            const double ex = p.x - q.x;
            const double ey = p.y - q.y;
            if (ex * ex + ey * ey < crowd)
                cost += VerticesOverlap(p, q) ? OverlapCost : CrowdingCost;
        }
        m_moved.clear();
        for (const Neighbour& u : near)
            m_moved.push_back(Box(p, At(u.vertex)));
        for (std::size_t i = 0; i < m_arcs.size(); ++i) {
            const auto [a, b] = m_arcs[i];
            if (a == v || b == v)
                continue;
            const CRect& box = m_boxes[i];
            if (Near(box, p) && ArcTouchesVertex(At(a), At(b), p))
                cost += TouchCost;
            for (std::size_t j = 0; j < near.size(); ++j) {
                const int u = near[j].vertex;
                if (u != a && u != b && Meet(m_moved[j], box) && ArcsCross(p, At(u), At(a), At(b)))
                    cost += CrossingCost;
            }
        }
        for (std::size_t j = 0; j < near.size(); ++j) {
            const int u = near[j].vertex;
            for (int w = 0; w < n; ++w) {
                if (w != v && w != u && Near(m_moved[j], At(w)) && ArcTouchesVertex(p, At(u), At(w)))
                    cost += TouchCost;
            }
        }
        return cost;
    }

    std::vector<CPoint>& m_points;
    const std::vector<Arc>& m_arcs;
    CRect m_band;
    double m_spacing;
    std::int64_t m_budget;
    std::vector<std::vector<Neighbour>> m_adjacent;
    // The box round each arc, kept as its ends move.
    std::vector<CRect> m_boxes;
    // The boxes of the moving vertex's arcs at the spot being tried.
    mutable std::vector<CRect> m_moved;
};

} // namespace

std::vector<CPoint> ArrangeVertices(const std::vector<CDot>& dots, int problemCount, const CRect& band)
{
    const int n = std::max(problemCount, 0);
    const std::vector<Arc> arcs = DrawnArcs(dots, n);
    const CForceLayout forces(n, arcs, band);
    // A sequence of its own, so that the program's placement is not disturbed.
    CRandomSequence seq;
    const auto pairs = static_cast<std::int64_t>(arcs.size()) * static_cast<std::int64_t>(arcs.size()) / 2;
    const int starts = static_cast<int>(std::clamp<std::int64_t>(ChoiceBudget / std::max<std::int64_t>(pairs, 1), 1, MostStarts));
    std::vector<CPoint> best;
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    for (int start = 0; start < starts; ++start) {
        std::vector<CPoint> points = forces.Run(seq);
        const std::int64_t crossings = starts > 1 ? CountCrossings(points, arcs) : 0;
        if (crossings < fewest) {
            fewest = crossings;
            best = std::move(points);
        }
    }
    FillBand(best, band);
    InfluencesDownward(best, dots, band);
    const double spacing = std::clamp(forces.IdealLength() * 0.5, BareDistance + 1, 48.0);
    // A crowded band may still hold every circle apart at the bare distance.
    if (!PushApart(best, band, spacing))
        PushApart(best, band, BareDistance);
    CRefinement(best, arcs, band, spacing, RefinementBudget).Run();
    return best;
}
