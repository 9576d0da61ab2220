#include "windows/grafdrawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <map>

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
constexpr int PenWidth = 2;
constexpr int EmphasisWidth = 4;
constexpr int SelectionRadius = 17;
constexpr int SelectionWidth = 3;
// A faded arc keeps this share of its colour over the window colour.
constexpr qreal FadedShare = 0.25;
// A press this near a centre is on the vertex: its circle and outline.
constexpr int VertexReach = 13;

QRect ToQRect(const CRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QPoint ToQPoint(CPoint point)
{
    return QPoint(point.x, point.y);
}

QPen SolidPen(const QColor& colour, int width = PenWidth)
{
    return QPen(QBrush(colour), width, Qt::SolidLine);
}

QColor Mix(const QColor& colour, const QColor& ground, qreal share)
{
    return QColor::fromRgbF(colour.redF() * share + ground.redF() * (1 - share),
                            colour.greenF() * share + ground.greenF() * (1 - share),
                            colour.blueF() * share + ground.blueF() * (1 - share));
}

constexpr qreal MarkDotLength = 0.01;

// How far a mark reaches from its centre: its circle and the outer half of the pen.
qreal MarkReach()
{
    const CRect box = ArcGeometry({}, {}).markBox;
    return (box.right - box.left) / 2.0 + PenWidth / 2.0;
}

// Room round the mark's box for the half of the pen that lies outside it.
constexpr int StampMargin = PenWidth;

// Every arrow mark is the same disc: drawn once per paint and colour, then
// copied, which gives the same pixels many times faster than stroking
// thousands of small ellipses.
QImage MarkStamp(const QColor& colour, qreal ratio)
{
    const QRect box = ToQRect(ArcGeometry({}, {}).markBox);
    const QSize size = box.size() + QSize(2 * StampMargin, 2 * StampMargin);
    QImage stamp(size * ratio, QImage::Format_ARGB32_Premultiplied);
    stamp.setDevicePixelRatio(ratio);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setPen(SolidPen(colour));
    painter.setBrush(colour);
    painter.drawEllipse(QRect(QPoint(StampMargin, StampMargin), box.size()));
    return stamp;
}

} // namespace

CGrafDrawing::CGrafDrawing(const std::vector<CPoint>& points, const std::vector<CDot>& dots, int problemCount,
                           const QColor& window, const QFont& numberFont, Marks marks)
    : m_Points(points), m_Dots(dots), m_nProblems(std::min(problemCount, static_cast<int>(points.size()))),
      m_window(window), m_fontNumber(numberFont), m_marks(marks), m_degrees(dots, problemCount)
{
}

bool CGrafDrawing::DrawArcs(QPainter& painter, const Going& going) const
{
    return DrawArcs(painter, [](const CDot&) { return Look::Plain; }, going);
}

bool CGrafDrawing::DrawArcs(QPainter& painter, const std::function<Look(const CDot&)>& look, const Going& going) const
{
    // Often enough for a bar to move and take a click, seldom enough to cost nothing.
    constexpr std::size_t ArcsPerStep = 4096;
    const int count = static_cast<int>(m_Dots.size());
    if (going && !going(0, count))
        return false;
    const qreal ratio = painter.device()->devicePixelRatioF();
    // One pen and one mark per colour and look; the pen changes only when
    // they change, which keeps a dense graph fast.
    struct Style {
        QPen pen;
        QColor colour;
        QImage mark;
    };
    std::map<std::pair<bool, Look>, Style> styles;
    const auto style = [&](bool red, Look arcLook) -> const Style& {
        auto [it, added] = styles.try_emplace({red, arcLook});
        if (added) {
            const QColor base = red ? Red : Black;
            const QColor colour = arcLook == Look::Faded ? Mix(base, m_window, FadedShare) : base;
            it->second = {SolidPen(colour, arcLook == Look::Emphasised ? EmphasisWidth : PenWidth), colour,
                          m_marks == Marks::Copied ? MarkStamp(colour, ratio) : QImage()};
        }
        return it->second;
    };
    // Gathered arcs and marks of the current look, for Marks::Paths.
    QPainterPath lines;
    QPainterPath marks;
    const auto flush = [&](const Style& drawn) {
        if (lines.isEmpty())
            return;
        painter.setPen(drawn.pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lines);
        // A mark is a disc of the circle's radius and half the pen beyond it:
        // a dot of a round-capped pen that wide, a fraction of the bytes of
        // a filled and stroked ellipse.
        painter.setPen(QPen(QBrush(drawn.colour), 2 * MarkReach(), Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(marks);
        lines.clear();
        marks.clear();
    };
    bool red = false;
    Look currentLook = Look::Plain;
    const Style* current = &style(red, currentLook);
    painter.setPen(current->pen);
    for (std::size_t i = 0; i < m_Dots.size(); ++i) {
        if (going && i > 0 && i % ArcsPerStep == 0 && !going(static_cast<int>(i), count))
            return false;
        const CDot& dot = m_Dots[i];
        if (dot.m_nFlag == 0 || !Shown(dot.m_nFirst) || !Shown(dot.m_nSecond))
            continue;
        const Look arcLook = look(dot);
        if (arcLook == Look::Hidden)
            continue;
        const bool root = m_degrees.IsRootProblem(dot.m_nFirst);
        if (root != red || arcLook != currentLook) {
            flush(*current);
            red = root;
            currentLook = arcLook;
            current = &style(red, currentLook);
            painter.setPen(current->pen);
        }
        const CArcGeometry arc = ArcGeometry(At(dot.m_nFirst), At(dot.m_nSecond));
        if (m_marks == Marks::Paths) {
            lines.moveTo(ToQPoint(arc.from));
            lines.lineTo(ToQPoint(arc.to));
            // A segment of no length would be dropped: this one is too short to show.
            const QPointF centre = QRectF(ToQRect(arc.markBox)).center();
            marks.moveTo(centre);
            marks.lineTo(centre + QPointF(MarkDotLength, 0));
            continue;
        }
        painter.drawLine(ToQPoint(arc.from), ToQPoint(arc.to));
        if (m_marks == Marks::Copied) {
            painter.drawImage(QPoint(arc.markBox.left - StampMargin, arc.markBox.top - StampMargin), current->mark);
        } else {
            painter.save();
            painter.setPen(SolidPen(current->colour));
            painter.setBrush(current->colour);
            painter.drawEllipse(ToQRect(arc.markBox));
            painter.restore();
        }
    }
    flush(*current);
    return !going || going(count, count);
}

void CGrafDrawing::DrawVertices(QPainter& painter) const
{
    DrawVertices(painter, [](int) { return true; });
}

void CGrafDrawing::DrawVertices(QPainter& painter, const std::function<bool(int k)>& drawn) const
{
    const QBrush vertexBrush(m_window);
    const QBrush redBrush(Red);
    painter.setPen(SolidPen(Black));
    painter.setFont(m_fontNumber);
    painter.setBackgroundMode(Qt::OpaqueMode);
    for (int k = 1; k <= m_nProblems; ++k) {
        if (!drawn(k))
            continue;
        const bool root = m_degrees.IsRootProblem(k);
        painter.setBackground(root ? Red : m_window);
        painter.setBrush(root ? redBrush : vertexBrush);
        const CPoint centre = At(k);
        painter.drawEllipse(ToQRect(VertexCircle(centre)));
        painter.drawText(ToQRect(VertexNumberBox(centre)), Qt::AlignHCenter | Qt::AlignTop, QString::number(k));
    }
}

QRect CGrafDrawing::VertexBounds(int k) const
{
    // The circle with its pen, and the number, which may be wider than the circle.
    constexpr int Margin = 3;
    const CPoint centre = At(k);
    const QRect circle = ToQRect(VertexCircle(centre)).adjusted(-Margin, -Margin, Margin, Margin);
    const QRect number = QFontMetrics(m_fontNumber)
                             .boundingRect(ToQRect(VertexNumberBox(centre)), Qt::AlignHCenter | Qt::AlignTop,
                                           QString::number(k))
                             .adjusted(-Margin, -Margin, Margin, Margin);
    return circle | number;
}

void CGrafDrawing::DrawSelection(QPainter& painter, int k, const QColor& colour) const
{
    if (!Shown(k))
        return;
    painter.setPen(SolidPen(colour, SelectionWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ToQPoint(At(k)), SelectionRadius, SelectionRadius);
}

int CGrafDrawing::VertexAt(const std::vector<CPoint>& points, int problemCount, CPoint point)
{
    const int shown = std::min(problemCount, static_cast<int>(points.size()));
    for (int k = shown; k >= 1; --k) {
        const CPoint centre = points[static_cast<std::size_t>(k - 1)];
        const int dx = point.x - centre.x;
        const int dy = point.y - centre.y;
        if (dx * dx + dy * dy <= VertexReach * VertexReach)
            return k;
    }
    return 0;
}
