#pragma once

#include <QPushButton>

class QAction;

// A command button of the work windows: it shows its window's action and
// runs it on the release of the left mouse button. Tab reaches it, and
// Space or Enter (or a screen reader's press) runs it as well.
class CMyButton : public QPushButton {
    Q_OBJECT
public:
    // Child of parent at rect (client coordinates), with the given control
    // identifier, named as the action, which outlives it.
    CMyButton(QAction* action, const QRect& rect, QWidget* parent, int controlId);

    const QString& Name() const { return m_strName; }
    int ControlId() const { return m_nControlId; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Caption, enabled state and tip as the action has them now.
    void FollowAction();

    QAction* const m_pAction;
    const QString m_strName;
    const int m_nControlId;
    // A release of the mouse runs the command itself, not through the click it makes.
    bool m_bReleasing = false;
};
