#pragma once

#include "analysis/randomsequence.h"

#include <vector>

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CRect&, const CRect&) = default;
};

// Appends positions while points.size() < problemCount, two draws each;
// positions already there are never moved.
void PlaceVertices(std::vector<CPoint>& points, int problemCount, int clientWidth, int clientHeight,
                   CRandomSequence& seq);

// The segment of an arc and the arrow mark 16 pixels before its second end.
struct CArcGeometry {
    CPoint from;
    CPoint to;
    CPoint markCentre;
    CRect markBox;
};
CArcGeometry ArcGeometry(CPoint first, CPoint second);

CRect VertexCircle(CPoint centre);     // (x-12, y-12, x+12, y+12)
CRect VertexNumberBox(CPoint centre);  // (x-12, y-8, x+12, y+12)
