#pragma once

#include <QList>
#include <QMap>

#include <string_view>

class QAction;
class QIcon;
class QObject;
class QWidget;

// Every command the ribbon carries, by the identifier the program stores:
// its one action (text, prompt, icon, keys) that all its elements share, and
// which of them the quick-access bar shows.
class CCommandRegistry {
public:
    // owner: the actions' parent; frame: the main window, which takes the
    // keys of the field's commands wherever the keyboard is in it.
    CCommandRegistry(QObject& owner, QWidget& frame);

    // Null for an identifier the ribbon does not carry.
    QAction* Action(int id) const { return m_actions.value(id); }

    QList<int> QuickAccess() const { return m_quickAccess; }
    // Commands the ribbon does not carry, and repeats, are left out.
    void SetQuickAccess(const QList<int>& ids);
    // Shown when hidden, hidden when shown.
    void ToggleQuickAccess(int id);
    static QList<int> DefaultQuickAccess();
    // What the bar's menu offers: the default commands, then the others it shows.
    QList<int> OfferedForQuickAccess() const;

private:
    QAction* Add(int id, std::string_view text, std::string_view prompt, const QIcon& icon);

    QObject& m_owner;
    QMap<int, QAction*> m_actions;
    QList<int> m_quickAccess;
};
