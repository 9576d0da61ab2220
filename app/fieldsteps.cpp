#include "app/fieldsteps.h"

#include "app/workwindows.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "platform/desktop.h"
#include "windows/dependtable.h"
#include "windows/graf.h"

#include <memory>
#include <optional>

CFieldSteps::CFieldSteps(CDocument& document, CWorkWindows& windows, QWidget& frame)
    : m_document(document), m_windows(windows), m_frame(frame)
{
}

void CFieldSteps::TakeOverForTable(QWidget* asking)
{
    CFieldModel& model = m_document.Model();
    if (model.ListForTable().empty()) {
        CWorkWindows::SayInformation(asking, Text::NoProblems);
        return;
    }
    const CProblemField after = FieldEdits::TakeOverForTable(model.Field());
    // Nothing changed: the table comes up again as it is.
    if (after.problems == model.Field().problems && after.table == model.Field().table) {
        m_windows.RemakeDependTable();
        return;
    }
    m_document.Push(new CPartsCommand(model, Q(Text::StepBuildTable), CFieldModel::Committed | CFieldModel::Table,
                                      model.Field(), after));
}

void CFieldSteps::AnalyseFor(QWidget* asking)
{
    CFieldModel& model = m_document.Model();
    std::string_view refusal;
    std::optional<CProblemField> updated;
    const CProblemField* current = FieldEdits::TableForAnalysis(model, updated, refusal);
    if (!current) {
        CWorkWindows::SayInformation(asking, refusal);
        return;
    }
    // A dense graph of thousands of problems takes seconds to draw: drawn
    // under a bar with «Отмена» before the field changes, so that a cancel
    // leaves it as it was. Made before the analysis, the bar comes at once
    // when the analysis itself took its second. A smaller graph is drawn
    // when its window is shown, if it is.
    const std::unique_ptr<Desktop::Progress> progress =
        Desktop::instance().progress(&m_frame, Q(Text::AnalyseProgress));
    CProblemField after = FieldEdits::Analyse(*current, NewGrafClientHeight());
    // Nothing changed: a new graph window shows the graph as it is.
    if (!model.IsTableOutdated() && after.graph == model.Field().graph) {
        m_windows.RemakeGraf();
        return;
    }
    CGraf* graf = m_windows.m_pGraf;
    if (graf && CGraf::DrawingTakesLong(*after.graph) && !graf->PreparePicture(*after.graph, progress->Going())) {
        // The window made only to be measured goes again.
        if (!model.Field().graph)
            graf->DestroyWindow();
        return;
    }
    m_document.Push(
        new CPartsCommand(model, Q(Text::StepAnalyse), AnalysedParts(), model.Field(), std::move(after)));
}

CFieldModel::Parts CFieldSteps::AnalysedParts() const
{
    // The table brought up to date is part of the same step.
    return m_document.Model().IsTableOutdated() ? CFieldModel::Committed | CFieldModel::Table | CFieldModel::Graph
                                                 : CFieldModel::Parts(CFieldModel::Graph);
}

int CFieldSteps::NewGrafClientHeight()
{
    // Only the tab in front is sure to fill the area, and the tab row may
    // come or change with the graph's own tab: the graph window that the
    // analysis makes again is brought to the front and measured.
    CGraf* graf = m_windows.OpenGraf();
    if (!graf)
        return m_windows.GraphClientHeight();
    graf->ActivateFrame();
    return graf->Client()->height();
}

void CFieldSteps::ShowDependTable(QWidget* asking)
{
    const CFieldModel& model = m_document.Model();
    if (model.Field().table && !model.IsTableOutdated()) {
        if (m_windows.m_pDependTable)
            m_windows.m_pDependTable->ActivateFrame();
        else
            m_windows.RemakeDependTable();
        return;
    }
    TakeOverForTable(asking);
}

void CFieldSteps::ShowGraf(QWidget* asking)
{
    const CFieldModel& model = m_document.Model();
    if (model.Field().graph && !model.IsGraphOutdated()) {
        if (m_windows.m_pGraf)
            m_windows.m_pGraf->ActivateFrame();
        else
            m_windows.RemakeGraf();
        return;
    }
    AnalyseFor(asking);
}
