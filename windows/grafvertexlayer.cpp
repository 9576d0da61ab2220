#include "windows/grafvertexlayer.h"

#include "windows/grafdrawing.h"

#include <QPainter>

#include <cstdlib>

void CGrafVertexLayer::Draw(QPainter& painter, const CGrafDrawing& drawing, const std::vector<CPoint>& points,
                            QSize size, QRgb window, int dragged)
{
    const int count = drawing.ProblemCount();
    Key key{size, painter.device()->devicePixelRatioF(), window, dragged,
            std::vector<CPoint>(points.begin(), points.begin() + count), std::vector<bool>(std::size_t(count))};
    for (int k = 1; k <= count; ++k)
        key.roots[std::size_t(k - 1)] = drawing.IsRoot(k);
    if (dragged >= 1 && dragged <= count)
        key.points[std::size_t(dragged - 1)] = {};
    if (m_layer.isNull() || !(key == m_key)) {
        m_key = std::move(key);
        m_layer = QImage(size * m_key.ratio, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(m_key.ratio);
        m_layer.fill(Qt::transparent);
        QPainter layer(&m_layer);
        layer.setRenderHint(QPainter::Antialiasing, false);
        drawing.DrawVertices(layer, [dragged](int k) { return k != dragged; });
    }
    painter.drawImage(QPoint(0, 0), m_layer);
    if (dragged < 1 || dragged > count)
        return;
    // The dragged vertex in its place in the order: under the later vertices
    // it overlaps, drawn again over it.
    const QRect bounds = drawing.VertexBounds(dragged);
    painter.save();
    painter.setClipRect(bounds);
    const CPoint at = points[std::size_t(dragged - 1)];
    const auto overlaps = [&](int k) {
        // Far vertices are passed by without measuring their numbers.
        constexpr int Near = 100;
        const CPoint centre = points[std::size_t(k - 1)];
        return std::abs(centre.x - at.x) < Near && std::abs(centre.y - at.y) < Near &&
               drawing.VertexBounds(k).intersects(bounds);
    };
    drawing.DrawVertices(painter, [&](int k) { return k == dragged || (k > dragged && overlaps(k)); });
    painter.restore();
}
