#include "windows/dependcell.h"

#include "common/qtext.h"
#include "windows/dependgrid.h"
#include "windows/fieldtext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWheelEvent>
#include <qdrawutil.h>

CDependCombo::CDependCombo(QWidget* parent) : QComboBox(parent)
{
    for (int index = 0; index < kPickCount; ++index)
        addItem(Q(PickText(static_cast<Pick>(index))));
    // The cells keep the keyboard; the combo box only shows and opens the list.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CDependCombo::SetFocusFrame(bool shown)
{
    if (shown == m_bFocusFrame)
        return;
    m_bFocusFrame = shown;
    update();
}

void CDependCombo::showPopup()
{
    QComboBox::showPopup();
    emit ListShown();
}

void CDependCombo::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (m_bFocusFrame)
        option->state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
}

void CDependCombo::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (m_bFocusFrame) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), palette());
    }
}

void CDependCombo::mousePressEvent(QMouseEvent* event)
{
    // A click on the cell puts the keyboard in the cells it stands over.
    if (QWidget* cells = parentWidget())
        cells->setFocus(Qt::MouseFocusReason);
    QComboBox::mousePressEvent(event);
}

void CDependCombo::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the table; only a choice from the list changes a pick.
    event->ignore();
}

void InitDropDownOption(QStyleOptionComboBox& option, const QWidget* painted, const QComboBox& combo,
                        const QRect& place, const QString& text, bool underMouse, QStyle::SubControl hovered)
{
    option.initFrom(painted);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (underMouse)
        option.state |= QStyle::State_MouseOver;
    option.rect = place;
    option.palette = combo.palette();
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = hovered;
    option.currentText = text;
    const int iconExtent = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, painted);
    option.iconSize = QSize(iconExtent, iconExtent);
}

void DrawDropDown(QPainter& painter, const QStyleOptionComboBox& option, const QWidget* painted)
{
    // Drawn by the application's style: the frame's style sheet has no rules for cells.
    QStyle* style = QApplication::style();
    painter.save();
    painter.setPen(option.palette.color(QPalette::Text));
    style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, painted);
    style->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, painted);
    painter.restore();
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

void DrawFocusFrame(QPainter& painter, const QRect& place, const QPalette& palette)
{
    QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
    while (colour.lightness() > 110)
        colour = colour.darker(130);
    qDrawPlainRect(&painter, place, colour, 2);
}

CTableField::CTableField(const QString& text, int controlId, Look look, Qt::Alignment alignment, QWidget* parent)
    : CLimitedText(Breaks::CountOne, parent), m_nControlId(controlId)
{
    setFrameStyle(look == Look::Bordered ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    setPlainText(text);
}
