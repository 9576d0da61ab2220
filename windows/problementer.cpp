#include "windows/problementer.h"

#include "app/sharedstate.h"

CProblemEnteR::CProblemEnteR(CSharedState& frame) : CWorkWindow(frame)
{
}

bool CProblemEnteR::OnCreate()
{
    GetParentFrame().m_bProblemEnterOpen = true;
    GetParentFrame().m_pProblemEnter = this;
    return true;
}

void CProblemEnteR::OnFinishInput()
{
    GetParentFrame().m_Problems.clear();
}

void CProblemEnteR::OnClose()
{
    CSharedState& frame = GetParentFrame();
    frame.m_bProblemEnterOpen = false;
    frame.m_pProblemEnter = nullptr;
    frame.m_Problems.clear();
}
