/*
 * Draws the problems as numbered points, dependence to the right and power upwards, and lets the
 * user choose, inspect and save them. CStructureChartDrawing works out the scale and the place of
 * each point when it is constructed; drawing and hit testing then only read that layout. The
 * widget keeps the facts, the direct or indirect view and the selection, and builds a new drawing
 * from them for each paint, click and tooltip, so that what is hit matches what is seen. Saved
 * pictures and the report's charts go through the same drawing class. Problem numbers run from 1,
 * and 0 means none.
 */
#include "windows/structurechart.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "report/structurefacts.h"
#include "report/structurereport.h"
#include "windows/graftip.h"
#include "windows/picturesave.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
// The charts in the report, whatever the window's size.
const QSize ReportChartSize(640, 560);
const QColor CutColour(40, 90, 190);
const QColor ClassColour(105, 105, 105);
constexpr int PointRadius = 10;
constexpr int RingRadius = 15;
constexpr int RingWidth = 3;
constexpr int TickLength = 4;
// Room for the tick labels and the axis titles left of and below the values,
// and for half a point above and right of them. The tick labels keep clear
// of a point at either end of an axis, and of the ring round it when chosen.
constexpr int TickLabelGap = RingRadius + RingWidth / 2 + 2;
// The vertical axis' labels take the gap of 18 pixels and a box of 40, which leaves 16 at the left
// edge for the turned title.
constexpr int LeftMargin = 74;
constexpr int BottomMargin = 59;
constexpr int TopMargin = 16;
constexpr int RightMargin = 16;
constexpr int ClassPadding = 5;
constexpr int Ticks = 5;

// The smallest of 1, 2 and 5 times a power of ten that is at least raw; at
// least 1 for whole values.
double NiceStep(double raw, bool whole)
{
    // raw must be above zero for the logarithm. For 3.4 the magnitude is 1 and the step 5; for 0.7
    // the magnitude is 0.1, none of the factors reaches it, and the step stays at ten times the
    // magnitude, 1.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw) {
            step = factor * magnitude;
            break;
        }
    }
    return whole ? std::max(step, 1.0) : step;
}

} // namespace

CStructureChartDrawing::CStructureChartDrawing(const CStructureFacts& facts, bool indirect, QSize size,
                                               const QFont& font, const QColor& window)
    : m_facts(facts), m_bIndirect(indirect), m_size(size), m_font(font), m_fontNumber(font), m_window(window),
      m_plot(LeftMargin, TopMargin, std::max(1, size.width() - LeftMargin - RightMargin),
             std::max(1, size.height() - TopMargin - BottomMargin))
{
    // The number has to fit inside a circle 20 pixels across, so its size follows the radius and
    // not the given font's size.
    m_fontNumber.setPixelSize(PointRadius + 1);
    m_fontNumber.setBold(true);
    const CMicmac& micmac = facts.structure.micmac;
    // The cuts count towards the largest value too, so that the dashed lines stay inside the plot
    // even when they lie beyond the points.
    double largest = std::max(micmac.powerCut, micmac.dependenceCut);
    for (int k = 1; k <= facts.ProblemCount(); ++k)
        largest = std::max({largest, Power(k), Dependence(k)});
    // With nothing above zero the scale would have no length: NiceStep needs a positive value, and
    // X and Y divide by the top.
    if (largest <= 0)
        largest = 1;
    // Direct values get whole steps, indirect ones may have fractions. A largest direct value of
    // 12 gives 12 / 5 = 2.4, so a step of 5 and a top of 15.
    m_step = NiceStep(largest / Ticks, !indirect);
    // The small amount taken off keeps a quotient that rounding left a hair above a whole number
    // from adding an empty step.
    m_top = std::ceil(largest / m_step - 1e-9) * m_step;
    // Must come last, since X and Y need the top of the scale.
    PlacePoints();
}

void CStructureChartDrawing::PlacePoints()
{
    // Grouped by pixel and not by value, so problems whose values differ but round to the same
    // spot are spread out as well.
    std::map<std::pair<int, int>, std::vector<int>> places;
    for (int k = 1; k <= m_facts.ProblemCount(); ++k)
        places[{X(Dependence(k)), Y(Power(k))}].push_back(k);
    m_centres.assign(static_cast<std::size_t>(m_facts.ProblemCount()), QPoint());
    for (const auto& [place, problems] : places) {
        const auto count = static_cast<int>(problems.size());
        // The block is as near to a square as it can be: 5 problems take 3 columns and 2 rows,
        // filled row by row in the order of their numbers.
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            // Twice the offset from the middle of the block, in steps of a point and a pixel.
            const int dx = (2 * (i % columns) - (columns - 1)) * (PointRadius + 1);
            const int dy = (2 * (i / columns) - (rows - 1)) * (PointRadius + 1);
            m_centres[static_cast<std::size_t>(problems[static_cast<std::size_t>(i)] - 1)] =
                QPoint(place.first + dx, place.second + dy);
        }
    }
}

double CStructureChartDrawing::Power(int k) const
{
    const CMicmacProblem& p = m_facts.Micmac(k);
    return m_bIndirect ? p.indirectPower : p.directPower;
}

double CStructureChartDrawing::Dependence(int k) const
{
    const CMicmacProblem& p = m_facts.Micmac(k);
    return m_bIndirect ? p.indirectDependence : p.directDependence;
}

int CStructureChartDrawing::X(double value) const
{
    // The width less one makes the top of the scale fall on the plot's last pixel column, not one
    // past it.
    return m_plot.left() + static_cast<int>(std::lround(value / m_top * (m_plot.width() - 1)));
}

int CStructureChartDrawing::Y(double value) const
{
    // Pixels count downwards and values upwards, so the value is taken off the bottom edge.
    return m_plot.bottom() - static_cast<int>(std::lround(value / m_top * (m_plot.height() - 1)));
}

QPoint CStructureChartDrawing::Centre(int k) const
{
    return m_centres[static_cast<std::size_t>(k - 1)];
}

int CStructureChartDrawing::PointAt(QPoint position) const
{
    // Searched from the highest number down, because DrawPoints draws in ascending order: where
    // circles overlap, the one on top is found. The reach is one pixel more than the radius.
    for (int k = m_facts.ProblemCount(); k >= 1; --k) {
        const QPoint d = position - Centre(k);
        if (d.x() * d.x() + d.y() * d.y() <= (PointRadius + 1) * (PointRadius + 1))
            return k;
    }
    return 0;
}

QRect CStructureChartDrawing::TickLabel(double value, Qt::Orientation axis) const
{
    // The boxes are centred on the tick, 60 pixels wide below the horizontal axis and 40 wide
    // beside the vertical one, where the text is set to the right.
    const int labelHeight = QFontMetrics(m_font).height();
    if (axis == Qt::Horizontal)
        return QRect(X(value) - 30, m_plot.bottom() + TickLabelGap, 60, labelHeight);
    return QRect(m_plot.left() - TickLabelGap - 40, Y(value) - labelHeight / 2, 40, labelHeight);
}

QString CStructureChartDrawing::TickText(double value) const
{
    // A step of 1 or more is 1, 2 or 5 times a power of ten, so the ticks are whole and rounding
    // only removes floating-point noise.
    return m_step >= 1 ? QString::number(std::lround(value)) : Q(FormatValue(value));
}

void CStructureChartDrawing::Draw(QPainter& painter, int selected, const QColor& ring) const
{
    // Aliased, so that every picture of the chart has the same pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Covers the whole size, since the widget declares itself opaque and Qt does not clear it
    // beforehand. Later layers lie on top: class names, axes, then points.
    painter.fillRect(QRect(QPoint(0, 0), m_size), m_window);
    DrawClasses(painter);
    DrawAxes(painter);
    DrawPoints(painter, selected, ring);
}

void CStructureChartDrawing::DrawAxes(QPainter& painter) const
{
    painter.setPen(QPen(Black, 1));
    painter.drawLine(m_plot.bottomLeft(), m_plot.bottomRight());
    painter.drawLine(m_plot.bottomLeft(), m_plot.topLeft());
    painter.setFont(m_font);
    // Ticks are counted and multiplied rather than summed, so errors do not pile up. A top of 15
    // with a step of 5 gives 3 steps and 4 ticks, the one at zero included.
    const int count = static_cast<int>(std::lround(m_top / m_step));
    for (int i = 0; i <= count; ++i) {
        const double value = i * m_step;
        const int x = X(value);
        const int y = Y(value);
        painter.drawLine(x, m_plot.bottom(), x, m_plot.bottom() + TickLength);
        painter.drawLine(m_plot.left() - TickLength, y, m_plot.left(), y);
        painter.drawText(TickLabel(value, Qt::Horizontal), Qt::AlignHCenter | Qt::AlignTop, TickText(value));
        painter.drawText(TickLabel(value, Qt::Vertical), Qt::AlignRight | Qt::AlignVCenter, TickText(value));
    }

    painter.setFont(m_font);
    const int titleHeight = QFontMetrics(m_font).height();
    painter.drawText(QRect(m_plot.left(), m_size.height() - titleHeight - 2, m_plot.width(), titleHeight),
                     Qt::AlignHCenter | Qt::AlignBottom, Q(Text::ChartAxisDependence) + QStringLiteral(" →"));
    // After the turn, x runs up the screen and y to the right, so the title reads upwards, centred
    // on the plot's height. Without the restore, the turn would carry over to whatever is painted
    // next.
    painter.save();
    painter.translate(2, m_plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-m_plot.height() / 2, 0, m_plot.height(), titleHeight), Qt::AlignHCenter | Qt::AlignTop,
                     Q(Text::ChartAxisPower) + QStringLiteral(" →"));
    painter.restore();
}

void CStructureChartDrawing::DrawClasses(QPainter& painter) const
{
    const CMicmac& micmac = m_facts.structure.micmac;
    const int cutX = X(micmac.dependenceCut);
    const int cutY = Y(micmac.powerCut);
    painter.setPen(QPen(CutColour, 1, Qt::DashLine));
    painter.drawLine(cutX, m_plot.top(), cutX, m_plot.bottom());
    painter.drawLine(m_plot.left(), cutY, m_plot.right(), cutY);

    painter.setPen(ClassColour);
    QFont bold = m_font;
    bold.setBold(true);
    painter.setFont(bold);
    // The names sit in the corners of the whole plot, not of the four fields, so they stay put
    // wherever the cuts fall. High power is at the top, high dependence at the right.
    const QRect inner = m_plot.adjusted(ClassPadding, ClassPadding, -ClassPadding, -ClassPadding);
    const auto name = [](MicmacClass kind) { return Q(ClassesName(kind)); };
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, name(MicmacClass::Driving));
    painter.drawText(inner, Qt::AlignRight | Qt::AlignTop, name(MicmacClass::Linkage));
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, name(MicmacClass::Autonomous));
    painter.drawText(inner, Qt::AlignRight | Qt::AlignBottom, name(MicmacClass::Dependent));
}

void CStructureChartDrawing::DrawPoints(QPainter& painter, int selected, const QColor& ring) const
{
    painter.setFont(m_fontNumber);
    painter.setPen(QPen(Black, 1));
    for (int k = 1; k <= m_facts.ProblemCount(); ++k) {
        const QPoint centre = Centre(k);
        // Roots are filled red, the others with the background colour, which also hides lines and
        // circles beneath them.
        painter.setBrush(m_facts.IsRoot(k) ? Red : m_window);
        painter.drawEllipse(centre, PointRadius, PointRadius);
        painter.drawText(QRect(centre.x() - PointRadius, centre.y() - PointRadius, 2 * PointRadius + 1,
                               2 * PointRadius + 1),
                         Qt::AlignCenter, QString::number(k));
    }
    // Covers 0 for no selection and also a number beyond the list. The ring comes after all the
    // points so that none covers it, and has no fill so that the number stays readable.
    if (selected < 1 || selected > m_facts.ProblemCount())
        return;
    painter.setPen(QPen(ring, RingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(Centre(selected), RingRadius, RingRadius);
}

CStructureChart::CStructureChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("structureChart"));
    // Promises Qt that paintEvent fills every pixel, which it must therefore do even without
    // facts.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(Q(Text::ChartName));
    setAccessibleDescription(Q(Text::ChartKeys));
}

QSize CStructureChart::sizeHint() const
{
    return {480, 420};
}

QSize CStructureChart::minimumSizeHint() const
{
    return {240, 200};
}

void CStructureChart::SetFacts(const CStructureFacts* facts)
{
    // Only the pointer is kept, so the facts must outlive their use here or be replaced first;
    // null shows an empty chart. The selection is dropped because its number belonged to the
    // former facts, and no signal is sent.
    m_pFacts = facts;
    m_nSelected = 0;
    update();
}

void CStructureChart::SetIndirect(bool indirect)
{
    if (indirect == m_bIndirect)
        return;
    m_bIndirect = indirect;
    update();
}

// Changes the ring without sending problemChosen, so a caller can pass on a choice made elsewhere
// without getting it back. The user's own choices go through Choose.
void CStructureChart::Select(int k)
{
    if (k == m_nSelected)
        return;
    m_nSelected = k;
    update();
}

int CStructureChart::ProblemCount() const
{
    return m_pFacts ? m_pFacts->ProblemCount() : 0;
}

// Needs facts: callers check the pointer first. Nothing is cached, so a new size, font or palette
// takes effect at the next call.
CStructureChartDrawing CStructureChart::Drawing() const
{
    return CStructureChartDrawing(*m_pFacts, m_bIndirect, size(), font(), palette().color(QPalette::Base));
}

QByteArray CStructureChart::ReportPage(const CStructureFacts& facts, const QFont& font, const std::string& agreement)
{
    // The direct chart comes first, the indirect second; both are embedded in the page as base64
    // text.
    const CStructureCharts charts{Png(facts, false, ReportChartSize, font).toBase64().toStdString(),
                                  Png(facts, true, ReportChartSize, font).toBase64().toStdString()};
    return QByteArray::fromStdString(StructureReportPage(facts, charts, agreement));
}

QByteArray CStructureChart::Png(const CStructureFacts& facts, bool indirect, QSize size, const QFont& font)
{
    return PicturePng(size, [&](QPainter& painter) {
        // White instead of the palette's colour, so the picture does not depend on the desktop's
        // look.
        CStructureChartDrawing(facts, indirect, size, font, Qt::white).Draw(painter);
    });
}

void CStructureChart::SavePictureAs()
{
    if (!m_pFacts)
        return;
    // The size is taken once, so both picture kinds get the size shown when saving began. The
    // writers hold these locals by reference and must run before this method returns.
    const QSize shown = size();
    const CStructureFacts& facts = *m_pFacts;
    SavePicture(this, {[&] { return Png(facts, m_bIndirect, shown, font()); },
                       [&] {
                           return PictureSvg(shown, Q(Text::ChartName), Q(Text::ChartPictureDescription),
                                             [&](QPainter& painter) {
                                                 CStructureChartDrawing(facts, m_bIndirect, shown, font(), Qt::white)
                                                     .Draw(painter);
                                             });
                       },
                       Q(Text::ChartPictureUnknownType), Q(Text::ChartPictureWriteFailed)});
}

void CStructureChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_pFacts) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        return;
    }
    Drawing().Draw(painter, m_nSelected, palette().color(QPalette::Highlight));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline is drawn one pixel beyond the rectangle's right and bottom edges, so
        // without the shrinking those sides would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CStructureChart::Choose(int k)
{
    Select(k);
    emit problemChosen(k);
}

void CStructureChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pFacts) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const int k = Drawing().PointAt(event->position().toPoint());
    // A click on empty ground clears a selection by choosing 0, but sends nothing when there was
    // none. Clicking the chosen point again sends the signal once more.
    if (k != 0 || m_nSelected != 0)
        Choose(k);
}

void CStructureChart::keyPressEvent(QKeyEvent* event)
{
    const int n = ProblemCount();
    // With nothing selected, each arrow key goes to problem 1. At either end the selection stays
    // where it is instead of wrapping round.
    int k = -1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        k = m_nSelected > 1 ? m_nSelected - 1 : 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        k = std::min(m_nSelected + 1, n);
        break;
    case Qt::Key_Home:
        k = 1;
        break;
    case Qt::Key_End:
        k = n;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An empty chart has nothing to choose, although Home would give 1. Unlike a click, a key that
    // leaves the selection unchanged sends no signal.
    if (n > 0 && k != m_nSelected)
        Choose(k);
}

void CStructureChart::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setAccessibleName(Q(Text::ChartMenu));
    // The entry stays visible but disabled while there are no facts to draw.
    menu.addAction(Q(Text::ChartSavePicture), this, &CStructureChart::SavePictureAs)->setEnabled(m_pFacts != nullptr);
    menu.exec(event->globalPos());
}

bool CStructureChart::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int k = m_pFacts ? Drawing().PointAt(help->pos()) : 0;
    // Off the points an old tip is taken down, and the event counts as handled, so the base class
    // shows none of its own.
    if (k == 0) {
        QToolTip::hideText();
        return true;
    }
    const CMicmacProblem& p = m_pFacts->Micmac(k);
    QString tip = VertexToolTip(k, QString::fromStdString(m_pFacts->problems[static_cast<std::size_t>(k - 1)]),
                                p.directPower, p.directDependence, m_pFacts->IsRoot(k));
    tip += QStringLiteral("<br>") +
           Q(Text::ChartTipIndirect).arg(Q(FormatValue(p.indirectPower)), Q(FormatValue(p.indirectDependence)));
    // The tip gives both the direct and the indirect figures, but only the class that belongs to
    // the view on show.
    const MicmacClass kind = m_bIndirect ? p.indirectClass : p.directClass;
    tip += QStringLiteral("<br>") + Q(Text::ChartTipClass).arg(Q(ClassName(kind)));
    const QPoint centre = Drawing().Centre(k);
    // The same reach as in PointAt: the tip's area is a square of 23 pixels round the point, in
    // the widget's own coordinates.
    const int reach = PointRadius + 1;
    // The tip goes once the pointer leaves the point.
    QToolTip::showText(help->globalPos(), tip, this,
                       QRect(centre - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)));
    return true;
}
