#include "app/workwindows.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "platform/desktop.h"
#include "shell/tabarea.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/problementer.h"
#include "windows/structurewindow.h"

#include <QMdiSubWindow>

CWorkWindows::CWorkWindows(CSharedState& host, CDocument& document) : m_host(host), m_document(document) {}

void CWorkWindows::SayInformation(QWidget* asking, std::string_view text)
{
    Desktop::instance().messageBox(asking, Q(text), Q(Text::MessageCaption), Desktop::Icon::Information);
}

int CWorkWindows::GraphClientHeight() const
{
    // A maximized window fills the area below the tab row, a new graph window as the others.
    for (const QMdiSubWindow* window : {static_cast<QMdiSubWindow*>(m_pGraf.data()), m_pTabArea->activeSubWindow()}) {
        if (window && window->isMaximized() && window->widget())
            return window->widget()->height();
    }
    for (const QMdiSubWindow* window : m_pTabArea->subWindowList()) {
        if (window->isMaximized() && window->widget())
            return window->widget()->height();
    }
    return m_pTabArea->viewport()->height();
}

void CWorkWindows::ShowProblemEnter(QWidget* asking)
{
    if (m_pProblemEnter) {
        SayInformation(asking, Text::ProblemEnterAlreadyOpen);
        m_pProblemEnter->ActivateFrame();
        return;
    }
    OpenProblemEnter();
}

CProblemEnteR* CWorkWindows::OpenProblemEnter()
{
    if (!m_pProblemEnter)
        CreateNewChild(new CProblemEnteR(m_host, m_document), Q(Text::ProblemEnterTitle));
    return m_pProblemEnter;
}

CGraf* CWorkWindows::OpenGraf()
{
    if (!m_pGraf)
        CreateNewChild(new CGraf(m_host, m_document), Q(Text::GrafTitle));
    return m_pGraf;
}

void CWorkWindows::ShowStructure(QWidget* asking)
{
    if (m_pStructure) {
        m_pStructure->ActivateFrame();
        return;
    }
    if (!m_document.Model().Field().graph) {
        SayInformation(asking, Text::NoAnalysis);
        return;
    }
    auto* window = new CStructureWindow(m_host, m_document);
    if (CreateNewChild(window, Q(Text::StructureTitle)))
        window->ActivateFrame();
}

void CWorkWindows::SwitchFrom(const CWorkWindow& window)
{
    CWorkWindow* next = nullptr;
    if (&window == m_pProblemEnter)
        next = m_pDependTable;
    else if (&window == m_pDependTable)
        next = m_pGraf;
    else if (&window == m_pGraf)
        next = m_pProblemEnter;
    if (next)
        next->ActivateFrame();
}

void CWorkWindows::BringForward(CWorkWindow* window)
{
    if (m_pProblemEnter)
        m_pProblemEnter->ActivateFrame();
    window->ActivateFrame();
}

void CWorkWindows::RemakeDependTable()
{
    if (m_pDependTable)
        m_pDependTable->DestroyWindow();
    if (!m_document.Model().Field().table)
        return;
    auto* table = new CDependTable(m_host, m_document);
    if (CreateNewChild(table, Q(Text::DependTableTitle)))
        BringForward(table);
}

void CWorkWindows::RemakeGraf()
{
    if (m_pGraf)
        m_pGraf->DestroyWindow();
    if (!m_document.Model().Field().graph)
        return;
    auto* graf = new CGraf(m_host, m_document);
    if (CreateNewChild(graf, Q(Text::GrafTitle)))
        BringForward(graf);
}

void CWorkWindows::OnPartsChanged(CFieldModel::Parts parts)
{
    if (parts & CFieldModel::Table)
        RemakeDependTable();
    if (parts & CFieldModel::Graph)
        RemakeGraf();
}

void CWorkWindows::OnReveal(CFieldModel::Part part, int first, int second)
{
    switch (part) {
    case CFieldModel::Entry:
        if (CProblemEnteR* entry = OpenProblemEnter()) {
            entry->ActivateFrame();
            entry->ScrollToRow(first);
        }
        break;
    case CFieldModel::Table:
        if (!m_pDependTable)
            RemakeDependTable();
        if (m_pDependTable) {
            m_pDependTable->ActivateFrame();
            m_pDependTable->ScrollIntoView(first, second);
        }
        break;
    case CFieldModel::Graph:
        if (m_pGraf)
            m_pGraf->ActivateFrame();
        break;
    case CFieldModel::Committed:
        break;
    }
}

bool CWorkWindows::CreateNewChild(CWorkWindow* window, const QString& title)
{
    if (auto* entry = qobject_cast<CProblemEnteR*>(window))
        m_pProblemEnter = entry;
    else if (auto* table = qobject_cast<CDependTable*>(window))
        m_pDependTable = table;
    else if (auto* graf = qobject_cast<CGraf*>(window))
        m_pGraf = graf;
    else if (auto* structure = qobject_cast<CStructureWindow*>(window))
        m_pStructure = structure;
    m_pTabArea->addSubWindow(window);
    connect(window, &CWorkWindow::StatusTextChanged, this, &CWorkWindows::statusTextChanged);
    window->showMaximized();
    if (!window->Create()) {
        delete window;
        return false;
    }
    window->setWindowTitle(title);
    emit statusTextChanged();
    return true;
}

void CWorkWindows::ShowField(bool withEntry)
{
    DestroyFieldWindows();
    const CProblemField::Entry& typed = m_document.Model().Field().entry;
    if (withEntry || !typed.problems.empty() || typed.title || typed.help) {
        if (CProblemEnteR* entry = OpenProblemEnter())
            entry->ActivateFrame();
    }
    RemakeDependTable();
    RemakeGraf();
}

void CWorkWindows::DestroyWorkWindows()
{
    if (!m_pTabArea)
        return;
    DestroyFieldWindows();
    for (QMdiSubWindow* window : m_pTabArea->subWindowList())
        delete window;
}

void CWorkWindows::DestroyFieldWindows()
{
    for (CWorkWindow* window : {static_cast<CWorkWindow*>(m_pProblemEnter), static_cast<CWorkWindow*>(m_pDependTable),
                                static_cast<CWorkWindow*>(m_pGraf), static_cast<CWorkWindow*>(m_pStructure)}) {
        if (window)
            window->DestroyWindow();
    }
}
