#include "windows/dependgrid.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/picks.h"
#include "windows/dependcell.h"
#include "windows/groupcell.h"
#include "windows/workwindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr int kColumnWidth = 140;
constexpr int kRowHeight = 60;

// The pick a typed character stands for. The Russian layout has Б and Ю on
// the keys that carry < and > in the Latin one.
std::optional<Pick> PickOfKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = event.text();
    if (text.size() != 1)
        return std::nullopt;
    switch (text.at(0).unicode()) {
    case u'0':
        return Pick::None;
    case u'>':
    case u'.':
    case u'Ю':
    case u'ю':
        return Pick::RowOnColumn;
    case u'<':
    case u',':
    case u'Б':
    case u'б':
        return Pick::ColumnOnRow;
    default:
        return std::nullopt;
    }
}

std::string_view PickMeaning(Pick pick)
{
    switch (pick) {
    case Pick::RowOnColumn:
        return Text::CellMeansRight;
    case Pick::ColumnOnRow:
        return Text::CellMeansLeft;
    case Pick::None:
        break;
    }
    return Text::CellMeansNone;
}
} // namespace

std::string_view PickText(Pick pick)
{
    switch (pick) {
    case Pick::RowOnColumn:
        return Text::CellRight;
    case Pick::ColumnOnRow:
        return Text::CellLeft;
    case Pick::None:
        break;
    }
    return Text::CellNone;
}

CDependGrid::CDependGrid(CDependGridHost& table, QWidget* parent) : QWidget(parent), m_table(table)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Tab brings the keyboard here; a click only on a drop-down cell.
    setFocusPolicy(ProblemCount() > 1 ? Qt::TabFocus : Qt::NoFocus);
    setToolTip(Q(Text::CellKeys));

    m_pCombo = new CDependCombo(this);
    m_pCombo->setToolTip(Q(Text::CellKeys));
    // A drop-down cell is as high as a combo box; its list opens over the rows below.
    m_nComboHeight = m_pCombo->sizeHint().height();
    connect(m_pCombo, &QComboBox::activated, this,
            [this](int index) { m_table.SetPick(m_nRow, m_nColumn, static_cast<Pick>(index)); });
    // A screen reader that keeps the tree hears the list come under the cell.
    connect(m_pCombo, &CDependCombo::ListShown, this,
            [this] { TellScreenReader(QAccessible::ObjectReorder, m_nRow, m_nColumn); });
}

int CDependGrid::ProblemCount() const
{
    return m_table.GetProblemCount();
}

QRect CDependGrid::CellPlace(int row, int column)
{
    return QRect(kColumnWidth * (column - 1), kRowHeight * (row - 1), kColumnWidth - 1, kRowHeight);
}

QRect CDependGrid::DropDownPlace(int row, int column) const
{
    QRect place = CellPlace(row, column);
    place.setHeight(m_nComboHeight);
    return place;
}

bool CDependGrid::DropDownAt(const QPoint& point, int& row, int& column) const
{
    if (point.x() < 0 || point.y() < 0)
        return false;
    row = point.y() / kRowHeight + 1;
    column = point.x() / kColumnWidth + 1;
    return column < row && row <= ProblemCount() && DropDownPlace(row, column).contains(point);
}

int CDependGrid::CellIndex(int row, int column)
{
    return (row - 1) * (row - 2) / 2 + column - 1;
}

void CDependGrid::CellOfIndex(int index, int& row, int& column)
{
    // Rows 2 … r hold r(r − 1)/2 cells.
    row = std::max(2, static_cast<int>(std::sqrt(2.0 * index)));
    while (row * (row - 1) / 2 <= index)
        ++row;
    while (row > 2 && (row - 1) * (row - 2) / 2 > index)
        --row;
    column = index - (row - 1) * (row - 2) / 2 + 1;
}

QString CDependGrid::CellName(int row, int column) const
{
    return Q(Text::AccessibleCell)
        .arg(QString::number(row), m_table.TableProblem(row), QString::number(column), m_table.TableProblem(column));
}

QString CDependGrid::CellValue(int row, int column) const
{
    return Q(PickText(m_table.Picks().At(row, column)));
}

QString CDependGrid::CellDescription(int row, int column) const
{
    const QString meaning = Q(PickMeaning(m_table.Picks().At(row, column)));
    if (const CProblemField::Group* group = m_table.GroupPart())
        return meaning + QStringLiteral(". ") + CGroupCell(*group, row, column).Description();
    return meaning;
}

QRect CDependGrid::ChangedPlace(int row, int column) const
{
    return m_table.GroupPart() ? CellPlace(row, column) : DropDownPlace(row, column);
}

bool CDependGrid::GoToNextDispute()
{
    const CProblemField::Group* group = m_table.GroupPart();
    const int pairs = static_cast<int>(m_table.Picks().PairCount());
    if (!group || pairs == 0)
        return false;
    const int from = CellIndex(m_nRow, m_nColumn);
    for (int step = 1; step <= pairs; ++step) {
        const int index = (from + step) % pairs;
        int row = 0;
        int column = 0;
        CellOfIndex(index, row, column);
        if (CGroupCell(*group, row, column).IsOpenDispute()) {
            setFocus(Qt::OtherFocusReason);
            SetCurrentCell(row, column);
            return true;
        }
    }
    return false;
}

bool CDependGrid::event(QEvent* event)
{
    // Only a tooltip asks the table: other events come while it is being destroyed.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const CProblemField::Group* group = m_table.GroupPart();
    if (!group)
        return QWidget::event(event);
    // Over a cell of a group's table the tooltip says who chose what.
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = help->pos().y() / kRowHeight + 1;
    const int column = help->pos().x() / kColumnWidth + 1;
    if (column >= row || row > ProblemCount())
        return QWidget::event(event);
    // As plain text: the items' arrows would read as markup.
    QToolTip::showText(help->globalPos(),
                       Qt::convertFromPlainText(CGroupCell(*group, row, column).Lines().join(QLatin1Char('\n'))),
                       this, CellPlace(row, column));
    return true;
}

void CDependGrid::SetCurrentCell(int row, int column)
{
    MoveTo(row, column, true);
}

void CDependGrid::MoveTo(int row, int column, bool scroll)
{
    const bool moved = row != m_nRow || column != m_nColumn;
    m_nRow = row;
    m_nColumn = column;
    PlaceCombo();
    if (scroll)
        m_table.ScrollIntoView(row, column);
    if (moved && hasFocus())
        TellScreenReader(QAccessible::Focus, row, column);
    if (moved)
        emit KeyboardCellChanged();
}

bool CDependGrid::HoldsKeyboard() const
{
    return hasFocus() || m_pCombo->view()->isVisible();
}

void CDependGrid::PlaceCombo()
{
    m_pCombo->setGeometry(DropDownPlace(m_nRow, m_nColumn));
    m_pCombo->setCurrentIndex(static_cast<int>(m_table.Picks().At(m_nRow, m_nColumn)));
    // Its open list is heard as the list of this cell.
    m_pCombo->setAccessibleName(CellName(m_nRow, m_nColumn));
    m_pCombo->show();
}

void CDependGrid::OpenList()
{
    PlaceCombo();
    m_pCombo->showPopup();
}

void CDependGrid::OnPickChanged(int row, int column)
{
    update(ChangedPlace(row, column));
    if (m_pCombo->isVisible() && row == m_nRow && column == m_nColumn)
        m_pCombo->setCurrentIndex(static_cast<int>(m_table.Picks().At(row, column)));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, CellValue(row, column));
        changed.setChild(CellIndex(row, column));
        QAccessible::updateAccessibility(&changed);
        TellScreenReader(QAccessible::DescriptionChanged, row, column);
    }
}

void CDependGrid::OnPicksReplaced()
{
    if (m_pCombo->isVisible())
        PlaceCombo();
    update();
}

void CDependGrid::TellScreenReader(int type, int row, int column)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, static_cast<QAccessible::Event>(type));
    event.setChild(CellIndex(row, column));
    QAccessible::updateAccessibility(&event);
}

bool CDependGrid::NextCell(int& row, int& column) const
{
    if (column < row - 1)
        ++column;
    else if (row < ProblemCount()) {
        ++row;
        column = 1;
    } else
        return false;
    return true;
}

bool CDependGrid::PreviousCell(int& row, int& column) const
{
    if (column > 1)
        --column;
    else if (row > 2) {
        --row;
        column = row - 1;
    } else
        return false;
    return true;
}

void CDependGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, m_table.Window().palette().color(QPalette::Base));
    const int n = ProblemCount();
    const int firstRow = std::max(1, dirty.top() / kRowHeight + 1);
    const int lastRow = std::min(n, dirty.bottom() / kRowHeight + 1);
    const int firstColumn = std::max(1, dirty.left() / kColumnWidth + 1);
    const int lastColumn = std::min(n, dirty.right() / kColumnWidth + 1);
    const QPalette& boxes = parentWidget()->palette();
    const CPicks& picks = m_table.Picks();
    const CProblemField::Group* group = m_table.GroupPart();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (column >= row) {
                DrawBlankBox(painter, CellPlace(row, column), boxes);
                continue;
            }
            const bool hovered = row == m_nHoverRow && column == m_nHoverColumn;
            QStyleOptionComboBox option;
            InitDropDownOption(option, this, *m_pCombo, DropDownPlace(row, column),
                               Q(PickText(picks.At(row, column))), hovered,
                               hovered ? m_hoverControl : QStyle::SC_None);
            DrawDropDown(painter, option, this);
            if (group)
                CGroupCell(*group, row, column).Draw(painter, CellPlace(row, column), m_nComboHeight);
        }
    }
}

void CDependGrid::keyPressEvent(QKeyEvent* event)
{
    const int n = ProblemCount();
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    int row = m_nRow;
    int column = m_nColumn;
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(1, column - 1);
        break;
    case Qt::Key_Right:
        column = std::min(row - 1, column + 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            OpenList();
            return;
        }
        row = event->key() == Qt::Key_Up ? std::max(column + 1, row - 1) : std::min(n, row + 1);
        break;
    case Qt::Key_Home:
        if (control)
            row = 2;
        column = 1;
        break;
    case Qt::Key_End:
        if (control)
            row = n;
        column = row - 1;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = std::max(1, m_table.Window().GetClientRect().height() / kRowHeight);
        row = event->key() == Qt::Key_PageUp ? std::max(column + 1, row - rows) : std::min(n, row + rows);
        break;
    }
    case Qt::Key_Space:
    case Qt::Key_F4:
        OpenList();
        return;
    default:
        if (const std::optional<Pick> pick = PickOfKey(*event)) {
            m_table.SetPick(row, column, *pick);
            // On to the next cell, row by row; the last one keeps the keyboard.
            NextCell(row, column);
            break;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    SetCurrentCell(row, column);
}

bool CDependGrid::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go through the cells row by row, and past either
    // end on to the window's buttons.
    int row = m_nRow;
    int column = m_nColumn;
    if (!hasFocus() || !(next ? NextCell(row, column) : PreviousCell(row, column)))
        return QWidget::focusNextPrevChild(next);
    SetCurrentCell(row, column);
    return true;
}

void CDependGrid::mousePressEvent(QMouseEvent* event)
{
    int row = 0;
    int column = 0;
    if (!DropDownAt(event->position().toPoint(), row, column)) {
        event->ignore();
        return;
    }
    // The combo box comes to the cell and takes the press, as a combo box made there would.
    setFocus(Qt::MouseFocusReason);
    MoveTo(row, column, false);
    const QPointF at = m_pCombo->mapFrom(this, event->position());
    QMouseEvent forwarded(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                          event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(m_pCombo, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void CDependGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a press that opened no list still belongs to the combo box.
    int row = 0;
    int column = 0;
    if (!DropDownAt(event->position().toPoint(), row, column) || row != m_nRow || column != m_nColumn) {
        event->ignore();
        return;
    }
    const QPointF at = m_pCombo->mapFrom(this, event->position());
    QMouseEvent forwarded(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                          event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(m_pCombo, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void CDependGrid::mouseMoveEvent(QMouseEvent* event)
{
    SetHover(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CDependGrid::leaveEvent(QEvent* event)
{
    SetHover(QPoint(-1, -1));
    QWidget::leaveEvent(event);
}

void CDependGrid::SetHover(const QPoint& point)
{
    int row = 0;
    int column = 0;
    QStyle::SubControl control = QStyle::SC_None;
    if (DropDownAt(point, row, column)) {
        QStyleOptionComboBox option;
        InitDropDownOption(option, this, *m_pCombo, DropDownPlace(row, column), CellValue(row, column), true,
                           QStyle::SC_None);
        control = QApplication::style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, point, this);
    } else {
        row = column = 0;
    }
    if (row == m_nHoverRow && column == m_nHoverColumn && control == m_hoverControl)
        return;
    if (m_nHoverRow > 0)
        update(DropDownPlace(m_nHoverRow, m_nHoverColumn));
    m_nHoverRow = row;
    m_nHoverColumn = column;
    m_hoverControl = control;
    if (row > 0)
        update(DropDownPlace(row, column));
}

void CDependGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    PlaceCombo();
    m_pCombo->SetFocusFrame(true);
    TellScreenReader(QAccessible::Focus, m_nRow, m_nColumn);
    emit KeyboardCellChanged();
}

void CDependGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The cell's own list took the keyboard for a moment: the cell keeps its frame.
    if (event->reason() != Qt::PopupFocusReason)
        m_pCombo->SetFocusFrame(false);
    emit KeyboardCellChanged();
}
