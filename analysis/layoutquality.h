#pragma once

#include "analysis/cdot.h"
#include "analysis/layout.h"

#include <cstdint>
#include <utility>
#include <vector>

// The arcs the graph draws, as pairs of vertex indexes from 0: entries with a
// flag whose two problems are among 1 … problemCount, each pair once.
std::vector<std::pair<int, int>> DrawnArcs(const std::vector<CDot>& dots, int problemCount);

// Two arcs with no common end cross where their segments meet.
bool ArcsCross(CPoint a, CPoint b, CPoint c, CPoint d);
// The outlines of two vertex circles meet (a 2-pixel pen round a 12-pixel radius).
bool VerticesOverlap(CPoint a, CPoint b);
// The arc from a to b, 2 pixels wide, touches the outline of the vertex at v.
bool ArcTouchesVertex(CPoint a, CPoint b, CPoint v);
// Squared distance from p to the segment from a to b.
double SquaredDistanceToSegment(CPoint p, CPoint a, CPoint b);

// Pairs of arcs with no common end that cross; points holds every arc's ends.
std::int64_t CountCrossings(const std::vector<CPoint>& points, const std::vector<std::pair<int, int>>& arcs);

// What makes a drawing of the graph hard to read.
struct CLayoutQuality {
    std::int64_t crossings = 0;          // pairs of arcs with no common end that cross
    std::int64_t overlaps = 0;           // pairs of vertices whose circles meet
    std::int64_t arcsThroughVertices = 0; // an arc and a vertex it does not join that it touches
};
CLayoutQuality MeasureLayout(const std::vector<CPoint>& points, const std::vector<CDot>& dots, int problemCount);
