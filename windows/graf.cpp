/*
 * Shows the problems of the model's graph as numbered vertices joined by arcs, and lets the user
 * choose and move them. The model holds the positions free of the window's width; m_Points holds
 * them shifted to the client area, and m_nShift is the shift they carry now. Mouse and keys reach
 * the window through eventFilter, and a finished move goes to the model as an undo step, whose
 * positionsChanged signal brings the points back through TakePoints. Painting goes through one
 * kept picture: with nothing chosen it holds the whole graph, otherwise the quiet part, over which
 * OnPaint draws the rest. Measure has to run before m_rcClient and m_rcGraphArea are used for a
 * new size.
 */
#include "windows/graf.h"

#include "analysis/arrange.h"
#include "analysis/levellayout.h"
#include "analysis/levels.h"
#include "analysis/rootproblems.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/picks.h"
#include "report/report.h"
#include "windows/commandaction.h"
#include "windows/fonts.h"
#include "windows/grafdrawing.h"
#include "windows/grafreportpicture.h"
#include "windows/grafsave.h"
#include "windows/graftip.h"
#include "windows/mybutton.h"
#include "windows/notice.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

const QColor Black(0, 0, 0);
// The report and the saved picture take the graph from here down.
constexpr int PictureTop = 200;

// The height is that of the whole cell, ascent plus descent, so the em of the face comes out
// smaller than the number given.
QFont GrafFont(int cellHeight, int weight)
{
    return CellHeightFont(QStringLiteral("Times New Roman"), cellHeight, weight);
}

CPoint ToCPoint(QPoint point)
{
    return {point.x(), point.y()};
}

QPoint ToQPoint(CPoint point)
{
    return QPoint(point.x, point.y);
}

// A negative dx moves left; ToModel uses that to take the shift off again.
std::vector<CPoint> MovedRight(std::vector<CPoint> points, int dx)
{
    for (CPoint& point : points)
        point.x += dx;
    return points;
}

// The entry's arc joins problem k (0 joins nothing).
bool Touches(const CDot& dot, int k)
{
    return k != 0 && (dot.m_nFirst == k || dot.m_nSecond == k);
}

} // namespace

CGraf::CGraf(CSharedState& frame, CDocument& document) : CWorkWindow(frame, document)
{
}

// Makes the fonts, commands and buttons first, then ties the window to the model. OnSize moves the
// buttons without a null check, so it must not run before this.
bool CGraf::OnCreate()
{
    m_fontTitle = GrafFont(24, QFont::Normal);
    m_fontLegend = GrafFont(16, QFont::Normal);
    m_fontNumber = GrafFont(16, QFont::Bold);
    m_rcClient = GetClientRect();
    const int centre = m_rcClient.width() / 2;

    // This button keeps its place at the left edge; the other two hang on the centre and are moved
    // by OnSize.
    m_pBtnSwitch = new CMyButton(AddSwitchCommand(), QRect(5, 5, 195, 20), Client(), Ids::CtlGrafSwitchButton);
    QAction* report = AddCommand(QStringLiteral("REPORT"), Q(Text::BtnReport));
    connect(report, &QAction::triggered, this, &CGraf::OnReportCommand);
    m_pBtnReport = new CMyButton(report, QRect(centre, 120, 130, 20), Client(), Ids::CtlGrafReportButton);
    // Open once a report has been made.
    m_pSaveCommand = AddCommand(QStringLiteral("SAVE_FOR_PRINT"), Q(Text::BtnSaveForPrint));
    // OnReportCommand enables it after the first report that succeeds, and a later failure leaves
    // it enabled.
    m_pSaveCommand->setEnabled(false);
    connect(m_pSaveCommand, &QAction::triggered, this, [this] { OnSaveForPrint(*Client(), ProblemTexts(), Dots()); });
    m_pBtnSave = new CMyButton(m_pSaveCommand, QRect(centre + 150, 120, 130, 20), Client(), Ids::CtlSaveButton);
    // Moves without a button pressed show which vertices can be taken.
    Client()->setMouseTracking(true);
    // Tab reaches the graph area too: its vertices can be chosen and moved
    // and its menu opened from the keyboard.
    Client()->setFocusPolicy(Qt::StrongFocus);
    // The handlers for mouse, keys, menu and tips are called from eventFilter, so without this the
    // graph area would not respond.
    Client()->installEventFilter(this);

    const auto updateOutdated = [this] {
        const CFieldModel& model = Document().Model();
        CNotice::Update(m_pOutdated, Q(model.IsTableOutdated() ? Text::GrafListOutdated : Text::GrafOutdated),
                        Client(), model.IsGraphOutdated());
    };
    // Called once by hand, since the signals tell only of later changes.
    updateOutdated();
    connect(&Document().Model(), &CFieldModel::partsChanged, this, updateOutdated);
    connect(&Document().Model(), &CFieldModel::pickChanged, this, updateOutdated);
    // Of the texts, only those of the problem rows set off a new check.
    connect(&Document().Model(), &CFieldModel::textChanged, this, [updateOutdated](const CTextSlot& slot) {
        if (slot.kind == CTextSlot::Kind::Row)
            updateOutdated();
    });
    // Moves, arrangements, undo and redo all come back this way, so m_Points needs no separate
    // update after a step.
    connect(&Document().Model(), &CFieldModel::positionsChanged, this, &CGraf::TakePoints);
    TakePoints();
    return true;
}

bool CGraf::SaysOutdated() const
{
    return CNotice::IsShown(m_pOutdated);
}

// Gives a reference into the model, not a copy, or an empty graph that lives as long as the
// program, so callers need no null check.
const CProblemField::Graph& CGraf::Graph() const
{
    // Made before the first analysis only to be measured; it shows nothing.
    static const CProblemField::Graph none;
    const std::optional<CProblemField::Graph>& graph = Document().Model().Field().graph;
    return graph ? *graph : none;
}

// Only the width matters here: at 1000 pixels the report button stands at x = 500 and the save
// button at x = 650.
void CGraf::OnSize(int width, int)
{
    FollowWidth(width);
    const int centre = width / 2;
    m_pBtnReport->move(centre, 120);
    m_pBtnSave->move(centre + 150, 120);
}

void CGraf::OnReportCommand()
{
    // The picture must come first: ReportPicture calls Measure, which sets the m_rcGraphArea
    // passed to OnReport below.
    const QImage picture = ReportPicture();
    if (OnReport(*Client(), m_rcGraphArea, ProblemTexts(), Dots(), picture))
        m_pSaveCommand->setEnabled(true);
}

// Replaces the points by those of the model. The shift is taken from the same client width that
// InBand uses; if the two differed, ToModel would give back wrong positions.
void CGraf::TakePoints()
{
    m_nShift = GraphShift(GetClientRect().width());
    m_Points = InBand(Graph().positions);
    Client()->update();
}

std::vector<CPoint> CGraf::InBand(std::vector<CPoint> positions) const
{
    return GrafPointsInClient(std::move(positions), GetClientRect().size());
}

// Moves the points by the difference between the new and the old shift, so a second call with the
// same width changes nothing. When the shift grows from 100 to 150, each point goes 50 to the
// right. The model is not read again, which keeps a drag under way that it does not know of yet.
void CGraf::FollowWidth(int clientWidth)
{
    const int shift = GraphShift(clientWidth);
    m_Points = MovedRight(std::move(m_Points), shift - m_nShift);
    m_nShift = shift;
}

// With a shift of 100, a vertex at x = 350 in the client area is at x = 250 in the model.
std::vector<CPoint> CGraf::ToModel(std::vector<CPoint> points) const
{
    return MovedRight(std::move(points), -m_nShift);
}

// Expects positions in the model's coordinates. The old ones are read from the model, so a drag
// may already have changed m_Points.
void CGraf::PushPositions(const QString& step, std::vector<CPoint> positions)
{
    CFieldModel& model = Document().Model();
    Document().Push(new CPositionsCommand(model, step, Graph().positions, std::move(positions)));
}

// Entry 0 is the text of problem 1.
QStringList CGraf::ProblemTexts() const
{
    QStringList texts;
    for (const CProblem& problem : Graph().problems)
        texts.append(QString::fromStdString(problem.text));
    return texts;
}

int CGraf::ProblemCount() const
{
    return static_cast<int>(Graph().problems.size());
}

// Gives k back when it is a vertex on show, otherwise 0: with 5 vertices, 7 becomes 0. Select
// stores its number unchecked and a choice can outlive its graph, so a stored number passes
// through here before it is used as an index.
int CGraf::Shown(int k) const
{
    return k >= 1 && k <= ShownCount() ? k : 0;
}

// The problems come from the model and the points from this window's copy; the smaller count keeps
// an index valid in both, even while they differ.
int CGraf::ShownCount() const
{
    return std::min(ProblemCount(), static_cast<int>(m_Points.size()));
}

int CGraf::VertexAt(QPoint point) const
{
    return CGrafDrawing::VertexAt(m_Points, ProblemCount(), ToCPoint(point));
}

// The graph area is 600 pixels wide about the centre: a width of 1000 puts its left edge at 200,
// and a width of 500 puts it at -50, outside the window.
void CGraf::Measure()
{
    m_rcClient = GetClientRect();
    const int width = m_rcClient.width();
    FollowWidth(width);
    m_rcGraphArea = QRect(width / 2 - 300, 0, 600, m_rcClient.height());
}

CGrafDrawing CGraf::Drawing() const
{
    return CGrafDrawing(m_Points, Dots(), ProblemCount(), palette().color(QPalette::Base),
                        m_fontNumber);
}

// The binary search needs the pairs sorted, as EmphasiseArcs leaves them. The order within a pair
// counts: (1, 2) does not match an arc kept as (2, 1).
bool CGraf::Focus::Emphasises(const CDot& dot) const
{
    return std::ranges::binary_search(*emphasised, std::pair(dot.m_nFirst, dot.m_nSecond));
}

// The key names what the picture depends on. Whatever else PaintPicture comes to use must go into
// it too, or an outdated picture could be shown.
const QImage& CGraf::Picture(const CGrafDrawing& drawing, qreal ratio, const Focus& focus)
{
    return m_picture.Get(CGrafPicture::MakeKey(m_rcClient.size(), ratio, palette().color(QPalette::Base).rgb(),
                                               ProblemCount(), focus.selected, focus.dragged, *focus.emphasised,
                                               m_Points, Dots()),
                         [&](QPainter& kept) { PaintPicture(kept, drawing, focus); });
}

// Paints with no choice, drag or emphasis, so the report gets the whole graph in its plain look
// whatever the screen shows.
const QImage& CGraf::ReportPicture()
{
    Measure();
    // Focus holds a pointer that is followed without a null check, so even no arcs need a list.
    const std::vector<std::pair<int, int>> none;
    return Picture(Drawing(), Client()->devicePixelRatioF(), {0, 0, &none});
}

void CGraf::OnPaint(QPainter& painter)
{
    Measure();
    const CGrafDrawing drawing = Drawing();
    // A pressed vertex counts as dragged only once the pointer has gone far enough to begin a
    // drag.
    const Focus focus{Shown(m_nSelected), m_bDragging ? Shown(m_nPressed) : 0, &m_Emphasised};
    painter.drawImage(QPoint(0, 0), Picture(drawing, painter.device()->devicePixelRatioF(), focus));
    // Without a focus the kept picture already has every arc and vertex.
    if (!focus.Any())
        return;

    // The ties of the selected vertex, the emphasised arcs and the dragged
    // vertex's arcs, then every vertex over them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Shows just the arcs that PaintPicture hides; the two conditions must change together, or an
    // arc is drawn twice or not at all. The choice is tested before the drag, so an arc that meets
    // both is emphasised.
    drawing.DrawArcs(painter, [&](const CDot& dot) {
        if (Touches(dot, focus.selected) || focus.Emphasises(dot))
            return CGrafDrawing::Look::Emphasised;
        return Touches(dot, focus.dragged) ? CGrafDrawing::Look::Plain : CGrafDrawing::Look::Hidden;
    });
    drawing.DrawVertices(painter);
    if (focus.selected)
        drawing.DrawSelection(painter, focus.selected, palette().color(QPalette::Highlight));
}

// Paints the background, the title and the legend, then either the whole graph or, with a focus,
// only the arcs that have no part in it. The vertices are then left to OnPaint, which must put
// them over its own arcs.
void CGraf::PaintPicture(QPainter& painter, const CGrafDrawing& drawing, const Focus& focus) const
{
    const QColor window = palette().color(QPalette::Base);
    // Aliased, so that the pixels are those of the integer geometry.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Black);
    painter.setBackground(window);
    painter.setBackgroundMode(Qt::OpaqueMode);

    const int width = m_rcClient.width();
    const int centre = width / 2;
    painter.fillRect(m_rcClient, window);
    painter.setFont(m_fontTitle);
    painter.drawText(QRect(centre - 200, 10, 400, 40), Qt::AlignCenter | Qt::TextSingleLine, Q(Text::GrafHeading));
    // Without TextDontClip the legend is cut to its box.
    painter.setFont(m_fontLegend);
    painter.drawText(QRect(10, 50, width - 10, 100), Qt::AlignHCenter | Qt::AlignTop, Q(Text::GrafLegend));

    if (!focus.Any()) {
        drawing.DrawArcs(painter);
        drawing.DrawVertices(painter);
        return;
    }
    // With a selection or emphasised arcs the other arcs step back.
    const bool fade = focus.selected || !focus.emphasised->empty();
    // With vertex 3 chosen, the arc 3-5 is hidden here and 1-2 is faded; while 3 is merely
    // dragged, 1-2 stays plain.
    drawing.DrawArcs(painter, [&](const CDot& dot) {
        if (Touches(dot, focus.selected) || Touches(dot, focus.dragged) || focus.Emphasises(dot))
            return CGrafDrawing::Look::Hidden;
        return fade ? CGrafDrawing::Look::Faded : CGrafDrawing::Look::Plain;
    });
}

// True ends the event here, false lets the client widget have it as well.
bool CGraf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Client())
        return CWorkWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton && OnLButtonDown(mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return OnMouseMove(mouse->position().toPoint(), mouse->buttons().testFlag(Qt::LeftButton));
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && OnLButtonUp();
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu asked for with the mouse opens at the pointer, one from the keyboard at the
        // chosen vertex.
        if (menu->reason() != QContextMenuEvent::Keyboard)
            return OnContextMenu(menu->pos(), menu->globalPos());
        OnKeyboardMenu();
        return true;
    }
    case QEvent::KeyPress:
        return OnKeyDown(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Nothing shows the keyboard but the chosen vertex: the whole graph
        // is not painted again each time it comes or goes.
        return true;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        return OnToolTip(help->pos(), help->globalPos());
    }
    default:
        return CWorkWindow::eventFilter(watched, event);
    }
}

// A press on a vertex is only remembered: OnMouseMove may turn it into a drag, otherwise
// OnLButtonUp takes it as a choice.
bool CGraf::OnLButtonDown(QPoint point)
{
    const int k = VertexAt(point);
    if (k == 0) {
        // A press beside the vertices ends a selection and does nothing else.
        if (m_nSelected != 0 || !m_Emphasised.empty())
            Select(0);
        return false;
    }
    m_nPressed = k;
    m_ptPress = point;
    // The distance from the centre to the pointer is kept, so the vertex does not jump. With the
    // centre at (300, 400) and a press at (304, 398) it is (4, -2); a pointer at (324, 398) then
    // puts the centre at (320, 400).
    m_ptGrip = point - ToQPoint(m_Points[static_cast<std::size_t>(k - 1)]);
    return true;
}

bool CGraf::OnMouseMove(QPoint point, bool leftHeld)
{
    if (m_nPressed == 0 || !leftHeld) {
        if (VertexAt(point))
            Client()->setCursor(Qt::OpenHandCursor);
        else
            Client()->unsetCursor();
        return false;
    }
    if (!m_bDragging) {
        // Below the system's drag distance it is still a click, so a slightly shaky hand chooses
        // the vertex and makes no undo step.
        if ((point - m_ptPress).manhattanLength() < QApplication::startDragDistance())
            return true;
        m_bDragging = true;
        QToolTip::hideText();
        Client()->setCursor(Qt::ClosedHandCursor);
    }
    const CRect band = PlacementBand(m_rcClient.width(), m_rcClient.height());
    CPoint& centre = m_Points[static_cast<std::size_t>(m_nPressed - 1)];
    // The centre, not the pointer, is held within the band, so the vertex stops at the edge while
    // the pointer goes on.
    const CPoint moved = ClampToBand(ToCPoint(point - m_ptGrip), band);
    if (moved != centre) {
        // Only the window's copy changes during a drag; the model hears of it on release.
        centre = moved;
        Client()->update();
    }
    return true;
}

// The press and drag states are cleared before anything else is done, so what the step sets off no
// longer finds a drag under way.
bool CGraf::OnLButtonUp()
{
    const int k = std::exchange(m_nPressed, 0);
    if (k == 0)
        return false;
    if (std::exchange(m_bDragging, false)) {
        Client()->setCursor(Qt::OpenHandCursor);
        // The model still holds where the drag began: the step holds it whole.
        PushPositions(Q(Text::StepMoveVertex).arg(k), ToModel(m_Points));
        // The drag is over, so the vertex's arcs have to be painted as part of the ordinary graph
        // again.
        Client()->update();
    } else {
        Select(k);
    }
    return true;
}

// A chosen vertex and emphasised arcs exclude each other, so 0 clears both.
void CGraf::Select(int k)
{
    m_nSelected = k;
    m_Emphasised.clear();
    Client()->update();
}

// Sorted here because Focus::Emphasises looks the arcs up by binary search.
void CGraf::EmphasiseArcs(std::vector<std::pair<int, int>> arcs)
{
    std::ranges::sort(arcs);
    m_Emphasised = std::move(arcs);
    m_nSelected = 0;
    Client()->update();
}

bool CGraf::OnContextMenu(QPoint point, QPoint globalPoint)
{
    // Relies on the area as last measured; outside it the event stays unhandled.
    if (!m_rcGraphArea.contains(point))
        return false;
    QMenu menu(this);
    menu.setAccessibleName(Q(Text::GrafMenu));
    const int problemCount = ShownCount();
    QAction* arrange = menu.addAction(Q(Text::GrafArrange), this, &CGraf::OnArrange);
    arrange->setEnabled(problemCount > 0);
    QAction* byLevels = menu.addAction(Q(Text::GrafArrangeLevels), this, &CGraf::OnArrangeByLevels);
    byLevels->setEnabled(problemCount > 0);
    QAction* restore = menu.addAction(Q(Text::GrafRestore), this, &CGraf::OnRestorePositions);
    restore->setEnabled(Graph().positions != Graph().firstPositions);
    menu.addSeparator();
    menu.addAction(Q(Text::GrafSavePicture), this, &CGraf::OnSavePicture);
    menu.addAction(Q(Text::GrafStructure), this, [this] { GetParentFrame().ShowStructure(this); });
    // Returns only when the menu has closed, so the local menu outlives the action it runs.
    menu.exec(globalPoint);
    return true;
}

bool CGraf::OnKeyDown(const QKeyEvent& key)
{
    // The digits and arrows of the number pad count like the others.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        OnKeyboardMenu();
        return true;
    }
    // Keys a button left over are not meant for the vertices.
    const int shown = ShownCount();
    // Control, Alt and other modifiers are left for commands, and a drag keeps the keyboard out
    // until it ends.
    if (!Client()->hasFocus() || shown == 0 || m_bDragging || (modifiers & ~Qt::ShiftModifier))
        return false;
    const int step = modifiers == Qt::ShiftModifier ? 1 : 10;
    switch (key.key()) {
    case Qt::Key_PageDown:
        // Goes round from the last to the first: of 5 vertices, 5 % 5 + 1 is 1, and with none
        // chosen 0 % 5 + 1 is 1 too.
        Select(Shown(m_nSelected) % shown + 1);
        return true;
    case Qt::Key_PageUp:
        // From the first vertex, or from none, it goes to the last.
        Select(Shown(m_nSelected) <= 1 ? shown : m_nSelected - 1);
        return true;
    case Qt::Key_Escape:
        // With nothing to clear, Escape is passed on.
        if (m_nSelected == 0 && m_Emphasised.empty())
            return false;
        Select(0);
        return true;
    case Qt::Key_Left:
        MoveSelected(QPoint(-step, 0));
        return true;
    case Qt::Key_Right:
        MoveSelected(QPoint(step, 0));
        return true;
    case Qt::Key_Up:
        MoveSelected(QPoint(0, -step));
        return true;
    case Qt::Key_Down:
        MoveSelected(QPoint(0, step));
        return true;
    default:
        break;
    }
    const QString text = key.text();
    if (text.size() == 1 && text.front().isDigit()) {
        SelectTyped(text.front());
        return true;
    }
    return false;
}

void CGraf::SelectTyped(QChar digit)
{
    // As a list finds an item by what is typed: digits in quick succession make one number.
    constexpr qint64 PauseMs = 1000;
    if (!m_typed.isValid() || m_typed.elapsed() > PauseMs)
        m_strTyped.clear();
    m_typed.start();
    const int shown = ShownCount();
    m_strTyped += digit;
    // A number that fits no vertex starts anew with the last digit. With 12 vertices, 1 and then 2
    // choose 1 and then 12; a quick 3 would make 123, so it chooses 3.
    if (m_strTyped.toInt() > shown || m_strTyped.toInt() == 0)
        m_strTyped = digit;
    const int k = m_strTyped.toInt();
    // The digit alone may still fit nothing, such as 0, or 8 among 5 vertices; the choice then
    // stays as it was.
    if (k >= 1 && k <= shown)
        Select(k);
}

void CGraf::MoveSelected(QPoint offset)
{
    const int k = Shown(m_nSelected);
    if (k == 0)
        return;
    // Moves a copy: the window's points change when the model reports the step.
    std::vector<CPoint> points = m_Points;
    CPoint& centre = points[static_cast<std::size_t>(k - 1)];
    const CPoint moved = ClampToBand(ToCPoint(ToQPoint(centre) + offset),
                                     PlacementBand(GetClientRect().width(), GetClientRect().height()));
    // At the edge of the band the key moves nothing, and no empty step goes on the undo stack.
    if (moved == centre)
        return;
    centre = moved;
    PushPositions(Q(Text::StepMoveVertex).arg(k), ToModel(std::move(points)));
}

void CGraf::OnKeyboardMenu()
{
    // OnContextMenu tests the point against the graph area, which has to fit the present size.
    Measure();
    const QRect client = GetClientRect();
    const int k = Shown(m_nSelected);
    const CRect band = PlacementBand(client.width(), client.height());
    // With no vertex chosen the menu opens in the middle of the band.
    const QPoint point = k ? ToQPoint(m_Points[static_cast<std::size_t>(k - 1)])
                           : QPoint((band.left + band.right) / 2, (band.top + band.bottom) / 2);
    OnContextMenu(point, Client()->mapToGlobal(point));
}

bool CGraf::OnToolTip(QPoint point, QPoint globalPoint)
{
    // No tip during a drag, as it would cover the vertex being moved.
    const int k = m_bDragging ? 0 : VertexAt(point);
    if (k == 0) {
        QToolTip::hideText();
        return true;
    }
    const COutDegrees degrees(Dots(), ProblemCount());
    const QString text = QString::fromStdString(Graph().problems[static_cast<std::size_t>(k - 1)].text);
    const QString tip =
        VertexToolTip(k, text, GetOutDegree(Dots(), k), GetInDegree(Dots(), k), degrees.IsRootProblem(k));
    // The box below reaches 13 pixels to each side of the centre: 300 gives 287 to 313, which is
    // 27 pixels.
    const CPoint centre = m_Points[static_cast<std::size_t>(k - 1)];
    // The tip goes once the pointer leaves the vertex.
    QToolTip::showText(globalPoint, tip, Client(), QRect(centre.x - 13, centre.y - 13, 27, 27));
    return true;
}

void CGraf::OnArrange()
{
    const int problemCount = ShownCount();
    const std::vector<CPoint> arranged =
        ArrangeVertices(Dots(), problemCount, PlacementBand(m_rcClient.width(), m_rcClient.height()));
    // Starting from the present points keeps the length of the list and any point beyond those
    // arranged.
    std::vector<CPoint> points = m_Points;
    std::copy(arranged.begin(), arranged.end(), points.begin());
    // The band was in client coordinates, so the shift has to come off before the points go to the
    // model.
    PushPositions(Q(Text::StepArrange), ToModel(std::move(points)));
}

void CGraf::OnArrangeByLevels()
{
    const int problemCount = ShownCount();
    const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(Dots(), problemCount);
    // The levels are formed from what each problem reaches, directly or through others, while the
    // placing also gets the direct influences.
    const std::vector<CPoint> arranged = ArrangeByLevels(PartitionLevels(CReachability(matrix)), matrix,
                                                         PlacementBand(m_rcClient.width(), m_rcClient.height()));
    std::vector<CPoint> points = m_Points;
    std::copy(arranged.begin(), arranged.end(), points.begin());
    PushPositions(Q(Text::StepArrangeLevels), ToModel(std::move(points)));
}

void CGraf::OnRestorePositions()
{
    // These positions come from the model and carry no shift, so ToModel would move them wrongly.
    PushPositions(Q(Text::StepRestore), Graph().firstPositions);
}

void CGraf::OnSavePicture()
{
    // Leaves out the title, legend and buttons: a window 800 high gives a band 600 high, from y =
    // 200 down.
    const QRect band(m_rcGraphArea.left(), PictureTop, m_rcGraphArea.width(), m_rcGraphArea.height() - PictureTop);
    SaveGrafPicture(this, {m_Points, Dots(), ShownCount(),
                           palette().color(QPalette::Base), m_fontNumber, band});
}
