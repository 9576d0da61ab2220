#include "windows/analyse.h"

#include "analysis/collectdots.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "platform/desktop.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/problementer.h"

namespace {

void SayNoDependTable(QWidget* owner)
{
    Desktop::instance().messageBox(owner, Q(Text::NoDependTable), Q(Text::MessageCaption),
                                   Desktop::Icon::Information);
}

} // namespace

void OnAnalyse(CDependTable* subject)
{
    if (!subject) {
        SayNoDependTable(nullptr);
        return;
    }
    CSharedState& frame = subject->GetParentFrame();
    if (!frame.m_bDependTableOpen) {
        SayNoDependTable(subject);
        return;
    }
    // The old graph goes without its close handling, so its record is cleared here.
    if (frame.m_pGraf) {
        frame.m_pGraf->DestroyWindow();
        frame.m_pGraf = nullptr;
    }
    // The new window's creation empties m_Dots; without it there is nothing to fill.
    auto* graf = new CGraf(frame);
    if (!frame.CreateNewChild(graf, Q(Text::GrafTitle)))
        return;
    if (frame.m_pProblemEnter)
        frame.m_pProblemEnter->ActivateFrame();
    graf->ActivateFrame();
    CollectDots(*subject, frame.m_Dots);
}
