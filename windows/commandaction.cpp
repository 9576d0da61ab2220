#include "windows/commandaction.h"

#include <QPointer>
#include <QShortcutEvent>

CCommandAction::CCommandAction(const QString& name, const QString& text, QObject* parent) : QAction(text, parent)
{
    setObjectName(name);
}

bool CCommandAction::event(QEvent* event)
{
    // Keys bound twice run nothing.
    const bool keys = event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous();
    QPointer<CCommandAction> self(this);
    const bool used = QAction::event(event);
    if (keys && self)
        emit triggeredByKeys();
    return used;
}
