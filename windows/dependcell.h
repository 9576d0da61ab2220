#pragma once

#include <QComboBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QWheelEvent>

#include <string_view>

class CDependCell;
class QPainter;
class QStyleOptionComboBox;

// Shows a hidden client area with all its controls. Each control shown asks
// for a paint of its own, and the desktop checks each such paint against all
// the control's siblings; thousands of drop-down cells then cost seconds.
// A cell fills no background, so one paint of the client draws them all; the
// other controls keep their own paints, as a control that fills its
// background is left out of its parent's paint.
void ShowControlsAtOnce(QWidget* client);

// The items of every drop-down cell, in their order.
inline constexpr int kCellItemCount = 3;
std::string_view CellItem(int index);

// The one real combo box of a table. It stands over the drop-down cell the
// user works in, so that the cell answers exactly as a combo box does, and
// writes every pick back into that cell.
class CDependCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CDependCombo(QWidget* parent);

    void Attach(CDependCell* cell);
    CDependCell* AttachedCell() const { return m_pCell; }

protected:
    // The wheel scrolls the table; a pick changes only when the user picks.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    CDependCell* m_pCell = nullptr;
};

// A drop-down cell of the dependency table. It looks like a non-editable
// combo box showing its item and hands itself over to the table's combo box
// when the user clicks it; the wheel passes through it to the table. It is
// drawn by the application's style and not polished by the frame's style
// sheet, which has no rules for cells but would keep several kilobytes of
// caches for each of thousands of them.
class CDependCell : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int controlId READ ControlId CONSTANT)
public:
    CDependCell(int row, int column, CDependCombo& combo, QWidget* parent);

    int Row() const { return m_nRow; }
    int Column() const { return m_nColumn; }
    // The digits of the row followed by those of the column; not unique.
    int ControlId() const;

    int CurrentIndex() const { return m_nIndex; }
    void SetCurrentIndex(int index);
    std::string_view Text() const { return CellItem(m_nIndex); }
    QString CurrentText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QStyle* CellStyle();
    void initStyleOption(QStyleOptionComboBox& option) const;
    void updateHoverControl(const QPoint& position);

    CDependCombo& m_combo;
    int m_nRow;
    int m_nColumn;
    int m_nIndex = 0;
    QStyle::SubControl m_hoverControl = QStyle::SC_None;
};

// Draws a blank box of the table at its place: a thin border and nothing in
// it, as a bordered static box draws itself.
void DrawBlankBox(QPainter& painter, const QRect& place, const QPalette& palette);

// A multi-line text field of the table window with an optional length limit
// (0: none), counted in the characters the field holds.
class CTableField : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int controlId READ ControlId CONSTANT)
public:
    enum class Look { Bordered, Plain };
    CTableField(const QString& text, int controlId, Look look, Qt::Alignment alignment, QWidget* parent);

    int ControlId() const { return m_nControlId; }
    void SetLimitText(int limit) { m_nLimit = limit; }
    int GetLimitText() const { return m_nLimit; }

private:
    void trimToLimit();

    const int m_nControlId;
    int m_nLimit = 0;
    int m_nChangeFrom = 0;
    int m_nChangeLength = 0;
};
