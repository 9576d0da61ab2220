#include "app/workshopviews.h"

#include "app/mainfrm.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "windows/agreementwindow.h"
#include "windows/dependtable.h"

#include <QAction>

CWorkshopViews::CWorkshopViews(CMainFrame& frame) : m_frame(frame)
{
}

void CWorkshopViews::SetAgreementSource(const CAgreementSource* source)
{
    m_pSource = source;
    if (QAction* command = m_frame.Action(Command::Agreement))
        command->setEnabled(source != nullptr);
    if (!m_pAgreement)
        return;
    if (source)
        m_pAgreement->SetSource(*source);
    else
        m_pAgreement->DestroyWindow();
}

std::optional<CAgreementFacts> CWorkshopViews::AgreementFacts() const
{
    if (!m_pSource)
        return std::nullopt;
    return AgreementFactsOf(m_pSource->Votes(), m_pSource->Settled(), m_pSource->ProblemTexts());
}

void CWorkshopViews::ShowAgreement()
{
    if (m_pAgreement) {
        m_pAgreement->ActivateFrame();
        return;
    }
    if (!m_pSource)
        return;
    auto* window = new CAgreementWindow(m_frame, m_frame.Document(), *m_pSource);
    m_pAgreement = window;
    connect(window, &CAgreementWindow::cellRequested, this, &CWorkshopViews::BringCellIntoSight);
    if (m_frame.CreateNewChild(window, Q(Text::AgreementTitle)))
        window->ActivateFrame();
}

CAgreementWindow* CWorkshopViews::AgreementWindow() const
{
    return m_pAgreement;
}

void CWorkshopViews::BringCellIntoSight(int row, int column)
{
    // Only brought up as it is: making it anew from an outdated list would change the field.
    if (!m_frame.m_pDependTable && m_frame.Model().Field().table && !m_frame.Model().IsTableOutdated())
        m_frame.ShowDependTable(&m_frame);
    CDependTable* table = m_frame.m_pDependTable;
    if (!table || row > table->GetProblemCount())
        return;
    table->ActivateFrame();
    table->ScrollIntoView(row, column);
}
