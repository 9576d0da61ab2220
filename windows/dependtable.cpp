#include "windows/dependtable.h"

#include "app/sharedstate.h"
#include "windows/problementer.h"

CDependTable::CDependTable(CSharedState& frame) : CWorkWindow(frame)
{
}

std::string_view CDependTable::GetCellText(int, int) const
{
    return "0";
}

bool CDependTable::OnCreate()
{
    CSharedState& frame = GetParentFrame();
    frame.m_bDependTableOpen = true;
    m_TableProblems = frame.m_Problems;
    frame.m_pDependTable = this;
    return true;
}

void CDependTable::OnClose()
{
    CSharedState& frame = GetParentFrame();
    frame.m_bDependTableOpen = false;
    frame.m_pDependTable = nullptr;
    if (frame.m_pProblemEnter)
        frame.m_pProblemEnter->OnFinishInput();
    else
        frame.m_Problems.clear();
}
