#include "windows/dependcell.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "windows/dependtable.h"
#include "windows/fieldtext.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QPainter>
#include <QTextDocument>

#include <array>

void ShowControlsAtOnce(QWidget* client)
{
    client->show();
    const QList<CDependCell*> cells = client->findChildren<CDependCell*>(Qt::FindDirectChildrenOnly);
    for (CDependCell* cell : cells)
        cell->setAttribute(Qt::WA_UpdatesDisabled);
    // The paints the cells asked for as they were shown land while they ignore them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    for (CDependCell* cell : cells)
        cell->setAttribute(Qt::WA_UpdatesDisabled, false);
    client->update();
}

std::string_view CellItem(int index)
{
    static constexpr std::array<std::string_view, kCellItemCount> items = {Text::CellNone, Text::CellRight,
                                                                          Text::CellLeft};
    return items[static_cast<std::size_t>(index)];
}

CDependCombo::CDependCombo(QWidget* parent) : QComboBox(parent)
{
    for (int index = 0; index < kCellItemCount; ++index)
        addItem(Q(CellItem(index)));
    setFocusPolicy(Qt::ClickFocus);
    hide();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_pCell && index >= 0)
            m_pCell->SetCurrentIndex(index);
    });
}

void CDependCombo::Attach(CDependCell* cell)
{
    m_pCell = cell;
    setGeometry(cell->geometry());
    setCurrentIndex(cell->CurrentIndex());
    show();
    raise();
}

namespace {
// A screen reader hears a drop-down cell as a combo box named by its row and
// column problems, with the picked item as its value; computed when asked, so
// thousands of cells carry no extra strings.
class CDependCellAccessible : public QAccessibleWidget {
public:
    explicit CDependCellAccessible(CDependCell* cell) : QAccessibleWidget(cell, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* cell = static_cast<const CDependCell*>(widget());
        if (t == QAccessible::Value)
            return cell->CurrentText();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* table = qobject_cast<const CDependTable*>(CWorkWindow::Of(const_cast<CDependCell*>(cell)));
        if (!table)
            return {};
        const QStringList& problems = table->TableProblems();
        return Q(Text::AccessibleCell)
            .arg(cell->Row())
            .arg(problems.value(cell->Row() - 1))
            .arg(cell->Column())
            .arg(problems.value(cell->Column() - 1));
    }
};

QAccessibleInterface* CellAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CDependCell") && object && object->isWidgetType())
        return new CDependCellAccessible(static_cast<CDependCell*>(object));
    return nullptr;
}
} // namespace

CDependCell::CDependCell(int row, int column, CDependCombo& combo, QWidget* parent)
    : QWidget(parent), m_combo(combo), m_nRow(row), m_nColumn(column)
{
    static const bool factoryInstalled = (QAccessible::installFactory(CellAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::ClickFocus);
    // As the style does for its combo boxes.
    setAttribute(Qt::WA_Hover);
}

int CDependCell::ControlId() const
{
    int shift = 10;
    while (shift <= m_nColumn)
        shift *= 10;
    return m_nRow * shift + m_nColumn;
}

void CDependCell::SetCurrentIndex(int index)
{
    if (index == m_nIndex)
        return;
    m_nIndex = index;
    update();
    if (m_combo.AttachedCell() == this)
        m_combo.setCurrentIndex(index);
    FieldChanged(this);
}

QString CDependCell::CurrentText() const
{
    return Q(Text());
}

QStyle* CDependCell::CellStyle()
{
    return QApplication::style();
}

void CDependCell::initStyleOption(QStyleOptionComboBox& option) const
{
    // What a non-editable combo box with no open list gives its style.
    option.initFrom(this);
    option.palette = m_combo.palette();
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = m_hoverControl;
    option.currentText = CurrentText();
    const int iconExtent = CellStyle()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option.iconSize = QSize(iconExtent, iconExtent);
}

void CDependCell::updateHoverControl(const QPoint& position)
{
    QStyleOptionComboBox option;
    initStyleOption(option);
    const QStyle::SubControl control = rect().contains(position)
                                           ? CellStyle()->hitTestComplexControl(QStyle::CC_ComboBox, &option, position, this)
                                           : QStyle::SC_None;
    if (control != m_hoverControl) {
        m_hoverControl = control;
        update();
    }
}

bool CDependCell::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // The application's style has nothing to polish in a plain widget.
        return true;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        updateHoverControl(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverMove:
        updateHoverControl(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CDependCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(option);
    painter.setPen(option.palette.color(QPalette::Text));
    CellStyle()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    CellStyle()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}

void CDependCell::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_combo.Attach(this);
    m_combo.setFocus(event->reason());
}

void CDependCell::mousePressEvent(QMouseEvent* event)
{
    m_combo.Attach(this);
    m_combo.setFocus(Qt::MouseFocusReason);
    // The combo box stands exactly here, so the point needs no mapping.
    QMouseEvent forwarded(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(&m_combo, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void CDependCell::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a press that opened no list still belongs to the combo box.
    if (m_combo.AttachedCell() != this) {
        event->ignore();
        return;
    }
    QMouseEvent forwarded(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(&m_combo, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void DrawBlankBox(QPainter& painter, const QRect& place, const QPalette& palette)
{
    // Four filled edges: an outlined rectangle loses its bottom right
    // pixel or not depending on the part of the window being painted.
    const QColor color = palette.color(QPalette::WindowText);
    painter.fillRect(place.left(), place.top(), place.width(), 1, color);
    painter.fillRect(place.left(), place.bottom(), place.width(), 1, color);
    painter.fillRect(place.left(), place.top(), 1, place.height(), color);
    painter.fillRect(place.right(), place.top(), 1, place.height(), color);
}

CTableField::CTableField(const QString& text, int controlId, Look look, Qt::Alignment alignment, QWidget* parent)
    : QPlainTextEdit(parent), m_nControlId(controlId)
{
    setFrameStyle(look == Look::Bordered ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    setPlainText(text);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_nChangeFrom = position;
        m_nChangeLength = added;
    });
    connect(document(), &QTextDocument::contentsChanged, this, &CTableField::trimToLimit);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { FieldChanged(this); });
}

void CTableField::trimToLimit()
{
    const int excess = m_nLimit > 0 ? document()->characterCount() - 1 - m_nLimit : 0;
    if (excess <= 0)
        return;
    // What does not fit is cut from the end of what was just put in.
    const int end = qMin(m_nChangeFrom + m_nChangeLength, document()->characterCount() - 1);
    const int start = qMax(m_nChangeFrom, end - excess);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.joinPreviousEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
}
