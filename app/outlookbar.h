#pragma once

#include <QDockWidget>
#include <QListWidget>

// The navigation pane at the left of the main window.
class COutlookBar : public QDockWidget {
    Q_OBJECT
public:
    explicit COutlookBar(QWidget* parent);
};

// The list of the three stages.
class CListBoxEx : public QListWidget {
    Q_OBJECT
public:
    explicit CListBoxEx(QWidget* parent);
};

// The pane's only page.
class CMainList : public QWidget {
    Q_OBJECT
public:
    explicit CMainList(QWidget* parent = nullptr);
    CListBoxEx* m_pList = nullptr;
};
