#include "windows/grafreportpicture.h"

#include "report/screenshot.h"
#include "windows/fonts.h"
#include "windows/grafdrawing.h"

#include <QPainter>

#include <algorithm>

std::vector<CPoint> GrafPointsInClient(std::vector<CPoint> positions, QSize client)
{
    const int shift = GraphShift(client.width());
    const CRect band = PlacementBand(client.width(), client.height());
    for (CPoint& point : positions) {
        point.x += shift;
        point = ClampToBand(point, band);
    }
    return positions;
}

QRect GrafArea(QSize client)
{
    return {client.width() / 2 - 300, 0, 600, client.height()};
}

QImage GrafReportPicture(const CProblemField::Graph& graph, QSize client)
{
    if (client.isEmpty())
        return {};
    const std::vector<CPoint> points = GrafPointsInClient(graph.positions, client);
    // Every look keeps the work windows' white.
    const QColor window(Qt::white);
    const CGrafDrawing drawing(points, graph.dots, static_cast<int>(graph.problems.size()), window,
                               CellHeightFont(QStringLiteral("Times New Roman"), 16, QFont::Bold));
    // Painted as the window keeps its client, then cut as the report cuts it;
    // the heading, legend and buttons lie above the band and stay out.
    QImage painted(client, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&painted);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(0, 0, 0));
    painter.setBackground(window);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.fillRect(QRect(QPoint(0, 0), client), window);
    drawing.DrawArcs(painter);
    drawing.DrawVertices(painter);
    painter.end();
    return CScreenshot::Cut(painted, client, GrafArea(client));
}
