#include "windows/mybutton.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

CMyButton::CMyButton(QAction* action, const QRect& rect, QWidget* parent, int controlId)
    : QPushButton(action->text(), parent), m_pAction(action), m_strName(action->objectName()), m_nControlId(controlId)
{
    setObjectName(m_strName);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(rect);
    FollowAction();
    show();
    // The action's keys run it; the button does not take them too, which
    // would leave both keys bound twice.
    connect(m_pAction, &QAction::changed, this, &CMyButton::FollowAction);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!m_bReleasing)
            m_pAction->trigger();
    });
}

void CMyButton::FollowAction()
{
    setText(m_pAction->text());
    setEnabled(m_pAction->isEnabled());
    // An action without a tip of its own offers its caption, which says nothing more.
    const QString tip = m_pAction->toolTip();
    setToolTip(tip == m_pAction->iconText() ? QString() : tip);
}

void CMyButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The command belongs to the release as the button receives it, even
    // off the button; the ordinary click handling follows.
    QPointer<CMyButton> self(this);
    if (event->button() == Qt::LeftButton)
        m_pAction->trigger();
    if (!self)
        return;
    m_bReleasing = true;
    QPushButton::mouseReleaseEvent(event);
    if (self)
        m_bReleasing = false;
}

void CMyButton::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog a push button leaves Enter alone.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
