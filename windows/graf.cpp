#include "windows/graf.h"

#include "analysis/randomsequence.h"
#include "analysis/rootproblems.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/picks.h"
#include "report/report.h"
#include "windows/fonts.h"
#include "windows/mybutton.h"

#include <QImage>
#include <QPainter>

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
constexpr int PenWidth = 2;

QRect ToQRect(const CRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QPoint ToQPoint(CPoint point)
{
    return QPoint(point.x, point.y);
}

QPen SolidPen(const QColor& colour)
{
    return QPen(QBrush(colour), PenWidth, Qt::SolidLine);
}

QFont GrafFont(int cellHeight, int weight)
{
    return CellHeightFont(QStringLiteral("Times New Roman"), cellHeight, weight);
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

CGraf::CGraf(CSharedState& frame) : CWorkWindow(frame)
{
}

bool CGraf::OnCreate()
{
    m_fontTitle = GrafFont(24, QFont::Normal);
    m_fontLegend = GrafFont(16, QFont::Normal);
    m_fontNumber = GrafFont(16, QFont::Bold);
    m_rcClient = GetClientRect();
    const int centre = m_rcClient.width() / 2;

    CSharedState& frame = GetParentFrame();
    frame.m_Dots.clear();
    frame.m_pGraf = this;

    m_pBtnSwitch = new CMyButton(QStringLiteral("TAB_SWITCH"), Q(Text::BtnSwitch), QRect(5, 5, 195, 20), Client(),
                                 Ids::CtlGrafSwitchButton);
    m_pBtnReport = new CMyButton(QStringLiteral("REPORT"), Q(Text::BtnReport), QRect(centre, 120, 130, 20), Client(),
                                 Ids::CtlGrafReportButton);
    m_pBtnSave = new CMyButton(QStringLiteral("SAVE_FOR_PRINT"), Q(Text::BtnSaveForPrint),
                               QRect(centre + 150, 120, 130, 20), Client(), Ids::CtlSaveButton);
    m_pBtnSave->setEnabled(false);
    return true;
}

void CGraf::SetPoints(std::vector<CPoint> points)
{
    m_Points = std::move(points);
    Client()->update();
}

void CGraf::WriteField(CProblemField& field) const
{
    CProblemField::Graph& graph = field.graph.emplace();
    graph.picks = PicksOfDots(GetParentFrame().m_Dots).value_or(CPicks());
    graph.positions = m_Points;
}

void CGraf::OnSize(int width, int)
{
    const int centre = width / 2;
    m_pBtnReport->move(centre, 120);
    m_pBtnSave->move(centre + 150, 120);
}

void CGraf::OnCommand(int command)
{
    CSharedState& frame = GetParentFrame();
    if (command == Ids::CmdReport) {
        if (OnReport(*Client(), m_rcGraphArea, frame.m_Problems, frame.m_Dots))
            m_pBtnSave->setEnabled(true);
    } else if (command == Ids::CmdSaveForPrint) {
        OnSaveForPrint(*Client(), frame.m_Problems, frame.m_Dots);
    } else {
        CWorkWindow::OnCommand(command);
    }
}

void CGraf::OnPaint(QPainter& painter)
{
    const CSharedState& frame = GetParentFrame();
    const QColor window = palette().color(QPalette::Base);
    // Aliased, so that the pixels are those of the integer geometry.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Black);
    painter.setBackground(window);
    painter.setBackgroundMode(Qt::OpaqueMode);

    m_rcClient = GetClientRect();
    const int width = m_rcClient.width();
    const int height = m_rcClient.height();
    const int centre = width / 2;
    painter.fillRect(m_rcClient, window);

    painter.setFont(m_fontTitle);
    painter.drawText(QRect(centre - 200, 10, 400, 40), Qt::AlignCenter | Qt::TextSingleLine, Q(Text::GrafHeading));
    // Without TextDontClip the legend is cut to its box.
    painter.setFont(m_fontLegend);
    painter.drawText(QRect(10, 50, width - 10, 100), Qt::AlignHCenter | Qt::AlignTop, Q(Text::GrafLegend));

    m_rcGraphArea = QRect(centre - 300, 0, 600, height);
    const int problemCount = static_cast<int>(frame.m_Problems.size());
    PlaceVertices(m_Points, problemCount, width, height, CRandomSequence::Program());

    const COutDegrees degrees(frame.m_Dots, problemCount);
    DrawArcs(painter, problemCount, degrees);
    DrawVertices(painter, problemCount, degrees);
}

void CGraf::DrawArcs(QPainter& painter, int problemCount, const COutDegrees& degrees) const
{
    const QPen blackPen = SolidPen(Black);
    const QPen redPen = SolidPen(Red);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QImage blackMark = MarkStamp(Black, ratio);
    const QImage redMark = MarkStamp(Red, ratio);
    // The pen changes only with the colour, which keeps a dense graph fast.
    bool red = false;
    painter.setPen(blackPen);
    // Entries of an older, longer problem list have no vertex to join.
    const auto shown = [problemCount](int k) { return k >= 1 && k <= problemCount; };
    for (const CDot& dot : GetParentFrame().m_Dots) {
        if (dot.m_nFlag == 0 || !shown(dot.m_nFirst) || !shown(dot.m_nSecond))
            continue;
        const bool root = degrees.IsRootProblem(dot.m_nFirst);
        if (root != red) {
            red = root;
            painter.setPen(red ? redPen : blackPen);
        }
        const CArcGeometry arc = ArcGeometry(m_Points[static_cast<std::size_t>(dot.m_nFirst - 1)],
                                             m_Points[static_cast<std::size_t>(dot.m_nSecond - 1)]);
        painter.drawLine(ToQPoint(arc.from), ToQPoint(arc.to));
        painter.drawImage(QPoint(arc.markBox.left - StampMargin, arc.markBox.top - StampMargin),
                          red ? redMark : blackMark);
    }
}

void CGraf::DrawVertices(QPainter& painter, int problemCount, const COutDegrees& degrees) const
{
    const QColor window = palette().color(QPalette::Base);
    const QBrush vertexBrush(window);
    const QBrush redBrush(Red);
    painter.setPen(SolidPen(Black));
    painter.setFont(m_fontNumber);
    for (int k = 1; k <= problemCount; ++k) {
        const bool root = degrees.IsRootProblem(k);
        painter.setBackground(root ? Red : window);
        painter.setBrush(root ? redBrush : vertexBrush);
        const CPoint centre = m_Points[static_cast<std::size_t>(k - 1)];
        painter.drawEllipse(ToQRect(VertexCircle(centre)));
        painter.drawText(ToQRect(VertexNumberBox(centre)), Qt::AlignHCenter | Qt::AlignTop, QString::number(k));
    }
}

void CGraf::OnClose()
{
    GetParentFrame().m_pGraf = nullptr;
}
