#include "app/menuaccessible.h"

#include "shell/ribbonmenu.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>

namespace {

bool IsSubmenu(const QMenu* menu)
{
    const QList<QObject*> holders = menu->menuAction()->associatedObjects();
    return std::any_of(holders.cbegin(), holders.cend(),
                       [](const QObject* holder) { return qobject_cast<const QMenu*>(holder) != nullptr; });
}

// The menus open now, each heard once: a submenu under the item that opens
// it, the application menu's panes among its items.
QWidgetList OpenMenus()
{
    QWidgetList menus;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        auto* menu = qobject_cast<QMenu*>(window);
        if ((menu && !IsSubmenu(menu)) || qobject_cast<CRibbonApplicationMenu*>(window))
            menus.append(window);
    }
    return menus;
}

class CApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + OpenMenus().size(); }

    QAccessibleInterface* child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QWidgetList menus = OpenMenus();
        return index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - windows))
                                              : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int window = QAccessibleApplication::indexOfChild(child);
        if (window >= 0 || !child)
            return window;
        const int menu = OpenMenus().indexOf(qobject_cast<QWidget*>(child->object()));
        return menu < 0 ? -1 : QAccessibleApplication::childCount() + menu;
    }
};

QAccessibleInterface* MenuAccessibleFactory(const QString&, QObject* object)
{
    if (object && object == QCoreApplication::instance())
        return new CApplicationAccessible;
    // A frame to Qt; to its user, the menu of the application button.
    if (auto* menu = qobject_cast<CRibbonApplicationMenu*>(object))
        return new QAccessibleWidget(menu, QAccessible::PopupMenu);
    return nullptr;
}

} // namespace

void InstallMenuAccessibility()
{
    static const bool installed = (QAccessible::installFactory(MenuAccessibleFactory), true);
    Q_UNUSED(installed);
}
