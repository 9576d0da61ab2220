#include "windows/graf.h"

#include "app/sharedstate.h"

CGraf::CGraf(CSharedState& frame) : CWorkWindow(frame)
{
}

bool CGraf::OnCreate()
{
    GetParentFrame().m_Dots.clear();
    GetParentFrame().m_pGraf = this;
    return true;
}

void CGraf::OnClose()
{
    GetParentFrame().m_pGraf = nullptr;
}
