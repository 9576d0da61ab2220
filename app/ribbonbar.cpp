#include "app/ribbonbar.h"

#include "app/mainfrm.h"

CRibbonBar::CRibbonBar(CMainFrame& frame) : QWidget(&frame), m_frame(frame)
{
}

void CRibbonBar::InitializeRibbon()
{
}
