#pragma once

#include "analysis/cdot.h"
#include "analysis/layout.h"

#include <vector>

// Positions for problems 1 … problemCount inside the band, computed for
// readability: no two vertex circles meeting and no arc touching a vertex it
// does not join wherever the band has room, related problems near each
// other, few arcs crossing. The same field and band always give the same
// positions.
std::vector<CPoint> ArrangeVertices(const std::vector<CDot>& dots, int problemCount, const CRect& band);
