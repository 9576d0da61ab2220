#pragma once

#include "analysis/layout.h"

#include <QImage>
#include <QRgb>
#include <QSize>

#include <vector>

class CGrafDrawing;
class QPainter;

// The numbered vertices that a selection or a drag draws over the arcs it
// brings forward, kept as a layer of their own until one of them moves or
// changes colour: a frame of a drag copies the layer and draws only the
// dragged vertex, where every vertex was drawn each time before.
class CGrafVertexLayer {
public:
    // The vertices over what the painter holds, as drawing them one by one
    // in their order gives; dragged (0 for none) is the vertex that moves.
    void Draw(QPainter& painter, const CGrafDrawing& drawing, const std::vector<CPoint>& points, QSize size,
              QRgb window, int dragged);

private:
    // The layer shows every vertex but the dragged one.
    struct Key {
        QSize size;
        qreal ratio = 1;
        QRgb window = 0;
        int dragged = 0;
        std::vector<CPoint> points;
        std::vector<bool> roots;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key m_key;
    QImage m_layer;
};
