#pragma once

#include "analysis/layout.h"
#include "field/problemfield.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

// The graph's vertices as a graph window's client of the given size shows
// them: the model's positions moved with the graph area to the client's
// middle, each kept inside the placement band.
std::vector<CPoint> GrafPointsInClient(std::vector<CPoint> positions, QSize client);

// The graph area of a client that size: the 600-pixel band in its middle, as high as it.
QRect GrafArea(QSize client);

// The report's picture of the graph, drawn from the field without a window:
// the same pixels REPORT stores for a graph window of that client size that
// shows the graph with nothing selected or dragged.
QImage GrafReportPicture(const CProblemField::Graph& graph, QSize client);
