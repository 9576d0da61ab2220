#include "windows/structurewindow.h"

#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldmodel.h"
#include "platform/desktop.h"
#include "report/agreementfacts.h"
#include "windows/graf.h"
#include "windows/notice.h"
#include "windows/structurechart.h"
#include "windows/structuretable.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>

namespace {

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

CStructureWindow::CStructureWindow(CSharedState& frame, CDocument& document) : CWorkWindow(frame, document)
{
}

bool CStructureWindow::OnCreate()
{
    BuildControls();
    Compute();
    CFieldModel& model = Document().Model();
    connect(&model, &CFieldModel::partsChanged, this, &CStructureWindow::UpdateOutdated);
    connect(&model, &CFieldModel::pickChanged, this, &CStructureWindow::UpdateOutdated);
    connect(&model, &CFieldModel::textChanged, this, [this](const CTextSlot& slot) {
        if (slot.kind == CTextSlot::Kind::Row)
            UpdateOutdated();
    });
    return true;
}

void CStructureWindow::BuildControls()
{
    // Built inside a widget not yet shown, then shown whole: laid out at
    // once, at the size the frame gave the client.
    auto* client = new QWidget(Client());
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* top = new QHBoxLayout;
    m_pRefresh = new QPushButton(Q(Text::StructureRefresh), client);
    m_pRefresh->setObjectName(QStringLiteral("refresh"));
    connect(m_pRefresh, &QPushButton::clicked, this, &CStructureWindow::Refresh);
    m_pReport = new QPushButton(Q(Text::StructureSaveReport), client);
    m_pReport->setObjectName(QStringLiteral("saveReport"));
    connect(m_pReport, &QPushButton::clicked, this, &CStructureWindow::SaveReport);
    m_pSummary = new QLabel(client);
    m_pSummary->setObjectName(QStringLiteral("summary"));
    top->addWidget(m_pRefresh);
    top->addWidget(m_pReport);
    top->addSpacing(12);
    top->addWidget(m_pSummary, 1);
    layout->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal, client);
    splitter->setChildrenCollapsible(false);
    auto* chartSide = new QWidget(splitter);
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* modes = new QWidget(chartSide);
    modes->setAccessibleName(Q(Text::ChartMode));
    auto* modeLayout = new QHBoxLayout(modes);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    m_pDirect = new QRadioButton(Q(Text::ChartDirect), modes);
    m_pDirect->setObjectName(QStringLiteral("direct"));
    m_pDirect->setChecked(true);
    m_pIndirect = new QRadioButton(Q(Text::ChartIndirect), modes);
    m_pIndirect->setObjectName(QStringLiteral("indirect"));
    auto* group = new QButtonGroup(modes);
    group->addButton(m_pDirect);
    group->addButton(m_pIndirect);
    auto* saveChart = new QPushButton(Q(Text::ChartSavePicture), modes);
    saveChart->setObjectName(QStringLiteral("saveChart"));
    modeLayout->addWidget(m_pDirect);
    modeLayout->addWidget(m_pIndirect);
    modeLayout->addStretch(1);
    modeLayout->addWidget(saveChart);
    m_pChart = new CStructureChart(chartSide);
    connect(m_pIndirect, &QRadioButton::toggled, m_pChart, &CStructureChart::SetIndirect);
    connect(saveChart, &QPushButton::clicked, m_pChart, &CStructureChart::SavePictureAs);
    connect(m_pChart, &CStructureChart::problemChosen, this, [this](int k) {
        m_pTable->SelectProblem(k);
        SelectOnGraf(k);
    });
    chartLayout->addWidget(modes);
    chartLayout->addWidget(m_pChart, 1);

    m_pParts = new QTabWidget(splitter);
    m_pParts->setObjectName(QStringLiteral("parts"));
    m_pParts->setAccessibleName(Q(Text::StructureParts));

    auto* problems = new QWidget(m_pParts);
    auto* problemsLayout = new QVBoxLayout(problems);
    m_pTable = new CStructureTable(problems);
    // The table keeps its own selection, rows picked with Shift or Ctrl too.
    connect(m_pTable, &CStructureTable::problemChosen, this, [this](int k) {
        m_pChart->Select(k);
        SelectOnGraf(k);
    });
    m_pStability = WrappedLabel(QString(), problems);
    problemsLayout->addWidget(m_pTable, 1);
    problemsLayout->addWidget(m_pStability);
    m_pParts->addTab(problems, Q(Text::StructureTabProblems));

    auto* loops = new QWidget(m_pParts);
    auto* loopsLayout = new QVBoxLayout(loops);
    m_pLoopSummary = WrappedLabel(QString(), loops);
    m_pLoops = new QListWidget(loops);
    m_pLoops->setObjectName(QStringLiteral("loops"));
    m_pLoops->setAccessibleName(Q(Text::LoopsName));
    m_pLoopSummary->setBuddy(m_pLoops);
    connect(m_pLoops, &QListWidget::currentRowChanged, this, &CStructureWindow::OnLoopChosen);
    connect(m_pLoops, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OnLoopActivated(m_pLoops->row(item)); });
    loopsLayout->addWidget(m_pLoopSummary);
    loopsLayout->addWidget(m_pLoops, 1);
    loopsLayout->addWidget(WrappedLabel(Q(Text::LoopsHint), loops));
    m_pParts->addTab(loops, Q(Text::StructureTabLoops));

    auto* levels = new QWidget(m_pParts);
    auto* levelsLayout = new QVBoxLayout(levels);
    QLabel* levelsHint = WrappedLabel(Q(Text::LevelsHint), levels);
    m_pLevels = new QListWidget(levels);
    m_pLevels->setObjectName(QStringLiteral("levels"));
    m_pLevels->setAccessibleName(Q(Text::LevelsName));
    levelsHint->setBuddy(m_pLevels);
    levelsLayout->addWidget(levelsHint);
    levelsLayout->addWidget(m_pLevels, 1);
    m_pParts->addTab(levels, Q(Text::StructureTabLevels));

    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* outer = new QVBoxLayout(Client());
    // The frame lays the client out; the controls follow its size.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client);
    outer->activate();
    client->show();
}

void CStructureWindow::Compute()
{
    const std::optional<CProblemField::Graph>& graph = Document().Model().Field().graph;
    if (graph) {
        m_problems = graph->problems;
        m_dots = graph->dots;
    }
    m_facts = StructureFactsOf(TextsOf(m_problems), m_dots);

    m_pSummary->setText(Q(StructureSummary(m_facts)));
    m_pChart->SetFacts(&m_facts);
    m_pTable->SetFacts(&m_facts);
    const QString stability = Q(IndirectStability(m_facts));
    m_pStability->setText(stability);
    m_pStability->setVisible(!stability.isEmpty());

    const CLoops& loops = m_facts.structure.loops;
    m_pLoopSummary->setText(Q(LoopsSummary(loops)));
    m_pLoops->clear();
    for (const std::vector<int>& cycle : loops.cycles)
        m_pLoops->addItem(Q(LoopText(cycle)));
    if (const std::string remainder = LoopsRemainder(loops); !remainder.empty()) {
        auto* more = new QListWidgetItem(Q(remainder), m_pLoops);
        more->setFlags(Qt::ItemIsEnabled);
    }
    m_pLevels->clear();
    const std::vector<std::vector<int>>& levels = m_facts.structure.levels.levels;
    for (std::size_t l = 0; l < levels.size(); ++l)
        m_pLevels->addItem(Q(LevelText(static_cast<int>(l) + 1, levels[l])));
    UpdateOutdated();
}

bool CStructureWindow::SaysOutdated() const
{
    return CNotice::IsShown(m_pOutdated);
}

void CStructureWindow::UpdateOutdated()
{
    const CFieldModel& model = Document().Model();
    const std::optional<CProblemField::Graph>& graph = model.Field().graph;
    const bool outdated =
        !graph || graph->problems != m_problems || graph->dots != m_dots || model.IsGraphOutdated();
    m_pRefresh->setEnabled(outdated);
    CNotice::Update(m_pOutdated, Q(Text::StructureOutdated), Client(), outdated);
}

CGraf* CStructureWindow::SameGraf() const
{
    CGraf* graf = GetParentFrame().GrafWindow();
    const std::optional<CProblemField::Graph>& graph = Document().Model().Field().graph;
    return graf && graph && graph->problems == m_problems && graph->dots == m_dots ? graf : nullptr;
}

void CStructureWindow::SelectOnGraf(int k) const
{
    if (CGraf* graf = SameGraf())
        graf->Select(k);
}

std::vector<std::pair<int, int>> CStructureWindow::LoopArcs(int row) const
{
    const std::vector<std::vector<int>>& cycles = m_facts.structure.loops.cycles;
    std::vector<std::pair<int, int>> arcs;
    if (row < 0 || row >= static_cast<int>(cycles.size()))
        return arcs;
    const std::vector<int>& cycle = cycles[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < cycle.size(); ++i)
        arcs.emplace_back(cycle[i], cycle[(i + 1) % cycle.size()]);
    return arcs;
}

void CStructureWindow::OnLoopChosen(int row)
{
    std::vector<std::pair<int, int>> arcs = LoopArcs(row);
    if (arcs.empty())
        return;
    if (CGraf* graf = SameGraf())
        graf->EmphasiseArcs(std::move(arcs));
}

void CStructureWindow::OnLoopActivated(int row)
{
    if (LoopArcs(row).empty())
        return;
    GetParentFrame().ShowGraf(this);
    OnLoopChosen(row);
}

void CStructureWindow::Refresh()
{
    CSharedState& frame = GetParentFrame();
    const CFieldModel& model = Document().Model();
    if (!model.Field().graph || model.IsGraphOutdated()) {
        frame.Analyse();
        // The new graph comes forward; the user asked for the structure.
        ActivateFrame();
    }
    if (model.Field().graph)
        Compute();
}

void CStructureWindow::SaveReport()
{
    Desktop& desktop = Desktop::instance();
    const QString path = desktop.saveDocumentName(this, {Q(Text::StructureReportFilter), Q(Text::AllFilesFilter)},
                                                  Q(Text::StructureReportSuffix), QString());
    if (path.isEmpty())
        return;
    const QByteArray page = CStructureChart::ReportPage(m_facts, m_pChart->font(),
                                                        AgreementSectionOf(Document().Model().Field()));
    if (const Desktop::WriteResult written = desktop.writeFile(path, page); !written)
        desktop.messageBox(this,
                           Desktop::explainWrite(Q(Text::StructureReportWriteFailed).arg(path), written.error, path),
                           Q(Text::ErrorCaption), Desktop::Icon::Error);
}
