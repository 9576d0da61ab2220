#pragma once

#include <QAction>

// A command of a work window: what its button and its keys run. It tells
// its keys apart, for a command that takes the keyboard on after them.
class CCommandAction : public QAction {
    Q_OBJECT
public:
    // Named as the button that shows it.
    CCommandAction(const QString& name, const QString& text, QObject* parent);

signals:
    // The command has run from its keys.
    void triggeredByKeys();

protected:
    bool event(QEvent* event) override;
};
