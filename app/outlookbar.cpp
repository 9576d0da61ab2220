#include "app/outlookbar.h"

COutlookBar::COutlookBar(QWidget* parent) : QDockWidget(parent)
{
}

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent)
{
}

CMainList::CMainList(QWidget* parent) : QWidget(parent)
{
}
