#pragma once

#include "analysis/cdot.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class CDependTable;
class CGraf;
class CProblemEnteR;
class CWorkWindow;

// The problem field that the main frame holds for every work window.
// Window pointers are records, not owners: each work window owns itself.
class CSharedState {
public:
    bool m_bProblemEnterOpen = false;
    bool m_bDependTableOpen = false;
    QStringList m_Problems;
    std::vector<CDot> m_Dots;
    CDependTable* m_pDependTable = nullptr;
    CProblemEnteR* m_pProblemEnter = nullptr;
    CGraf* m_pGraf = nullptr;

    // Destroys an open table, then opens a fresh one for m_Problems (or says the list is empty).
    virtual void OpenDependTable() = 0;
    // Puts a new work window into the tabbed area, runs its creation and shows it.
    // False (and the window deleted) when its creation fails.
    virtual bool CreateNewChild(CWorkWindow* window, const QString& title) = 0;
    // Owner of the frame's own message boxes.
    virtual QWidget* FrameWidget() = 0;
    // Something the user made changed: a problem typed, a pick, a vertex moved,
    // a work window opened or closed. The frame keeps the field's unsaved mark.
    virtual void OnFieldChanged() {}

protected:
    CSharedState() = default;
    ~CSharedState() = default;
};

// The main frame that holds the given widget, or null outside one.
inline CSharedState* GetMainFrame(const QWidget* widget)
{
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<CSharedState*>(w))
            return frame;
    }
    return nullptr;
}
