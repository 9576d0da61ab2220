#include "app/mainfrm.h"

#include "analysis/collectdots.h"
#include "app/aboutdlg.h"
#include "app/documentwindow.h"
#include "app/fielddocument.h"
#include "app/fielddrop.h"
#include "app/fieldexport.h"
#include "app/fieldimport.h"
#include "app/fieldmerge.h"
#include "app/fieldprint.h"
#include "app/grafgeometry.h"
#include "app/workshopviews.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "platform/desktop.h"
#include "shell/looks.h"
#include "shell/outlookbar.h"
#include "shell/ribbonbar.h"
#include "shell/tabarea.h"
#include "shell/windowsdialog.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/problementer.h"
#include "windows/structurewindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>

#include <memory>
#include <tuple>

namespace {
QString workspaceKey(std::string_view name)
{
    return Q(Text::SettingsSection) + QLatin1Char('/') + Q(name);
}
} // namespace

CMainFrame::CMainFrame()
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_nAppLook = QSettings().value(Q(Text::SettingApplicationLook), Ids::DefaultLook).toUInt();
    m_pField = std::make_unique<CFieldDocument>(m_document, *this);
    connect(m_pField.get(), &CFieldDocument::fieldReplaced, this, &CMainFrame::ShowField);
    connect(m_pField.get(), &CFieldDocument::stateChanged, this, &CMainFrame::UpdateTitle);
    connect(m_pField.get(), &CFieldDocument::recentFilesChanged, this, &CMainFrame::OnUpdateRecentFiles);
    m_pDrop = std::make_unique<CFieldDrop>(*this, [this](const QString& path) { m_pField->OpenFieldFile(path); });
    m_pImport = std::make_unique<CFieldImport>(*this, m_document);
    m_pMerge = std::make_unique<CFieldMerge>(*this, m_document);
    m_pExport = std::make_unique<CFieldExport>(*this, m_document, *m_pField);
    m_pPrint = std::make_unique<CFieldPrint>(*this, m_document, *m_pField);
    m_pWorkshop = std::make_unique<CWorkshopViews>(*this);
    connect(&Model(), &CFieldModel::partsChanged, this, &CMainFrame::OnPartsChanged);
    connect(&Model(), &CFieldModel::revealRequested, this, &CMainFrame::OnReveal);
}

CMainFrame::~CMainFrame()
{
    // Work windows go without their close handling while the state still exists.
    DestroyWorkWindows();
}

bool CMainFrame::LoadFrame()
{
    setWindowTitle(Q(Text::AppTitle));
    if (OnCreate() != 0)
        return false;
    ReadWorkspace();
    OnUpdateRecentFiles();
    return true;
}

int CMainFrame::OnCreate()
{
    OnApplicationLook(static_cast<int>(m_nAppLook));

    m_pTabArea = new CTabArea(this);
    m_pTabArea->setObjectName(QStringLiteral("tabArea"));
    setCentralWidget(m_pTabArea);

    m_wndRibbonBar = new CRibbonBar(*this);
    m_wndRibbonBar->setObjectName(QStringLiteral("ribbon"));
    connect(m_wndRibbonBar, &CRibbonBar::lookChosen, this, &CMainFrame::OnApplicationLook);
    connect(m_wndRibbonBar, &CRibbonBar::recentFileChosen, this, &CMainFrame::OnOpenRecentFile);
    setMenuWidget(m_wndRibbonBar);
    m_wndRibbonBar->InitializeRibbon();
    UpdateLookMarks();

    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(m_wndStatusBar);
    auto* first = new QLabel(Q(Text::StatusPaneText), m_wndStatusBar);
    first->setObjectName(QStringLiteral("pane%1").arg(Ids::StatusPaneFirst));
    auto* second = new QLabel(Q(Text::StatusPaneText), m_wndStatusBar);
    second->setObjectName(QStringLiteral("pane%1").arg(Ids::StatusPaneSecond));
    m_wndStatusBar->addWidget(first, 1);
    m_wndStatusBar->addPermanentWidget(second);
    m_pStatusPane = first;
    connect(m_pTabArea, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateStatusPane);
    ConnectCommands();

    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    if (!CreateOutlookBar(m_wndNavigationBar, Ids::NavigationPane, m_wndMainList, NavigationPaneWidth)) {
        qWarning("%s", Text::NavigationPaneFailed.data());
        return -1;
    }
    return 0;
}

bool CMainFrame::CreateOutlookBar(COutlookBar*& bar, int id, CMainList*& page, int width)
{
    // The pane has one manner only, after Outlook 2003.
    bar = new COutlookBar(this);
    bar->setObjectName(QStringLiteral("navigationPane%1").arg(id));
    bar->setWindowTitle(Q(Text::NavigationCaption));
    addDockWidget(Qt::LeftDockWidgetArea, bar);
    bar->EnableInPlaceEdit(true);
    page = new CMainList(bar);
    page->setObjectName(QStringLiteral("page%1").arg(Ids::NavigationPage));
    bar->AddTab(page, Q(Text::MenuPage), NavImages::Shortcut);
    resizeDocks({bar}, {width}, Qt::Horizontal);

    // Read only: the program never writes this setting.
    const bool animate = QSettings().value(Q(Text::SettingOutlookAnimation), 1).toInt() != 0;
    bar->EnableAnimation(animate);
    setDockOptions(animate ? dockOptions() | QMainWindow::AnimatedDocks : dockOptions() & ~QMainWindow::AnimatedDocks);
    return true;
}

void CMainFrame::OnApplicationLook(int look)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_nAppLook = static_cast<unsigned int>(look);
    ApplyLook(*this, look);
    QSettings().setValue(Q(Text::SettingApplicationLook), look);
    UpdateLookMarks();
    QApplication::restoreOverrideCursor();
}

bool CMainFrame::OnUpdateApplicationLook(int look) const
{
    return static_cast<unsigned int>(look) == m_nAppLook;
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

CDocumentWindow* CMainFrame::ActiveDocumentFrame() const
{
    return m_pTabArea ? qobject_cast<CDocumentWindow*>(m_pTabArea->currentSubWindow()) : nullptr;
}

CStructureWindow* CMainFrame::ActiveStructureWindow() const
{
    return m_pTabArea ? qobject_cast<CStructureWindow*>(m_pTabArea->currentSubWindow()) : nullptr;
}

QAction* CMainFrame::Action(Command command) const
{
    return m_wndRibbonBar ? m_wndRibbonBar->Action(command) : nullptr;
}

void CMainFrame::ConnectCommands()
{
    auto run = [this](Command command, auto handler) {
        connect(Action(command), &QAction::triggered, this, handler);
    };
    run(Command::New, [this] { m_pField->OnFileNew(); });
    run(Command::Open, [this] { m_pField->OnFileOpen(); });
    run(Command::Save, [this] { m_pField->OnFileSave(); });
    run(Command::SaveAs, [this] { m_pField->OnFileSaveAs(); });
    run(Command::Close, [this] { ActiveDocumentFrame()->close(); });
    run(Command::Import, [this] { m_pImport->OnImport(); });
    run(Command::GroupMerge, [this] { m_pMerge->OnMerge(); });
    run(Command::GroupAddParticipant, [this] { AddParticipant(); });
    run(Command::Export, [this] { m_pExport->OnExport(); });
    run(Command::ExportPdf, [this] { m_pPrint->OnExportPdf(); });
    run(Command::Print, [this] { m_pPrint->OnPrint(true); });
    run(Command::QuickPrint, [this] { m_pPrint->OnPrint(false); });
    run(Command::PrintPreview, [this] { m_pPrint->OnPrintPreview(); });
    run(Command::PageSetup, [this] { m_pPrint->OnPageSetup(); });
    run(Command::Undo, [this] { m_document.UndoStack().undo(); });
    run(Command::Redo, [this] { m_document.UndoStack().redo(); });
    run(Command::About, [this] { OnAppAbout(); });
    run(Command::Exit, [this] { close(); });
    run(Command::Windows, [this] { OnWindowManager(); });
    run(Command::Structure, [this] { ShowStructure(this); });
    run(Command::StructureReport, [this] { ActiveStructureWindow()->SaveReport(); });
    run(Command::Agreement, [this] { m_pWorkshop->ShowAgreement(); });
    run(Command::Compare, [this] { m_pWorkshop->OnCompare(); });
    // Only a group field has votes to measure.
    Action(Command::Agreement)->setEnabled(m_pWorkshop->AgreementSource() != nullptr);
    connect(Action(Command::StatusBar), &QAction::toggled, m_wndStatusBar, &QWidget::setVisible);

    // The clipboard commands and a new window have no handler.
    for (Command command : {Command::Paste, Command::Cut, Command::Copy, Command::SelectAll, Command::NewWindow})
        Action(command)->setEnabled(false);

    // The tooltips of undo and redo name the step they take back or make again.
    QUndoStack& steps = m_document.UndoStack();
    for (const auto& [command, can, text, tip, prompt] :
         {std::tuple{Command::Undo, &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged, Text::UndoTip,
                     Text::PromptUndo},
          std::tuple{Command::Redo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged, Text::RedoTip,
                     Text::PromptRedo}}) {
        QAction* action = Action(command);
        action->setEnabled(false);
        connect(&steps, can, action, &QAction::setEnabled);
        connect(&steps, text, action, [action, stepTip = tip, noStep = prompt](const QString& step) {
            action->setWhatsThis(step.isEmpty() ? Q(noStep) : Q(stepTip).arg(step));
        });
    }

    auto followDocument = [this] { Action(Command::Save)->setEnabled(m_document.IsModified()); };
    connect(m_pField.get(), &CFieldDocument::stateChanged, this, followDocument);
    followDocument();

    auto followTab = [this] {
        Action(Command::Close)->setEnabled(ActiveDocumentFrame() != nullptr);
        Action(Command::StructureReport)->setEnabled(ActiveStructureWindow() != nullptr);
    };
    connect(m_pTabArea, &QMdiArea::subWindowActivated, this, followTab);
    followTab();

    // The exports wait for a table or a graph, the printed copy for a table.
    auto followField = [this] {
        Action(Command::Export)->setEnabled(m_pExport->CanExport());
        for (Command command : {Command::Print, Command::QuickPrint, Command::PrintPreview, Command::ExportPdf})
            Action(command)->setEnabled(m_pPrint->CanPrint());
        Action(Command::GroupAddParticipant)->setEnabled(Model().Field().group.has_value());
        // Pairs are compared in the table.
        Action(Command::Compare)->setEnabled(Model().Field().table.has_value());
    };
    connect(&Model(), &CFieldModel::reset, this, followField);
    connect(&Model(), &CFieldModel::partsChanged, this, followField);
    followField();
}

void CMainFrame::UpdateLookMarks()
{
    if (!m_wndRibbonBar)
        return;
    for (QAction* look : m_wndRibbonBar->LookCommands())
        look->setChecked(OnUpdateApplicationLook(look->data().toInt()));
}

void CMainFrame::OnWindowManager()
{
    CWindowsDialog dialog(*m_pTabArea, this);
    dialog.exec();
}

void CMainFrame::SayInformation(QWidget* asking, std::string_view text)
{
    Desktop::instance().messageBox(asking, Q(text), Q(Text::MessageCaption), Desktop::Icon::Information);
}

void CMainFrame::ShowAgreement()
{
    m_pWorkshop->ShowAgreement();
}

void CMainFrame::AddParticipant()
{
    m_pMerge->OnAddParticipant();
}

void CMainFrame::OpenDependTable()
{
    TakeOverForTable(this);
}

void CMainFrame::TakeOverForTable(QWidget* asking)
{
    if (Model().ListForTable().empty()) {
        SayInformation(asking, Text::NoProblems);
        return;
    }
    const CProblemField after = FieldEdits::TakeOverForTable(Model().Field());
    // Nothing changed: the table comes up again as it is.
    if (after.problems == Model().Field().problems && after.table == Model().Field().table) {
        RemakeDependTable();
        return;
    }
    m_document.Push(new CPartsCommand(Model(), Q(Text::StepBuildTable), CFieldModel::Committed | CFieldModel::Table,
                           Model().Field(), after));
}

void CMainFrame::Analyse()
{
    AnalyseFor(this);
}

void CMainFrame::AnalyseFor(QWidget* asking)
{
    std::string_view refusal;
    std::optional<CProblemField> updated;
    const CProblemField* current = FieldEdits::TableForAnalysis(Model(), updated, refusal);
    if (!current) {
        SayInformation(asking, refusal);
        return;
    }
    // A dense graph of thousands of problems takes seconds to draw: drawn
    // under a bar with «Отмена» before the field changes, so that a cancel
    // leaves it as it was. Made before the analysis, the bar comes at once
    // when the analysis itself took its second. A smaller graph is drawn
    // when its window is shown, if it is.
    const std::unique_ptr<Desktop::Progress> progress = Desktop::instance().progress(this, Q(Text::AnalyseProgress));
    CProblemField after = FieldEdits::Analyse(*current, NewGrafClientHeight());
    // Nothing changed: a new graph window shows the graph as it is.
    if (!Model().IsTableOutdated() && after.graph == Model().Field().graph) {
        RemakeGraf();
        return;
    }
    if (m_pGraf && CGraf::DrawingTakesLong(*after.graph) &&
        !m_pGraf->PreparePicture(*after.graph, progress->Going())) {
        // The window made only to be measured goes again.
        if (!Model().Field().graph)
            m_pGraf->DestroyWindow();
        return;
    }
    m_document.Push(
        new CPartsCommand(Model(), Q(Text::StepAnalyse), AnalysedParts(), Model().Field(), std::move(after)));
}

CFieldModel::Parts CMainFrame::AnalysedParts() const
{
    // The table brought up to date is part of the same step.
    return m_document.Model().IsTableOutdated() ? CFieldModel::Committed | CFieldModel::Table | CFieldModel::Graph
                                                 : CFieldModel::Parts(CFieldModel::Graph);
}

int CMainFrame::GraphClientHeight() const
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

CGraf* CMainFrame::GrafWindow() const
{
    return m_pGraf;
}

int CMainFrame::NewGrafClientHeight()
{
    // Only the tab in front is sure to fill the area, and the tab row may
    // come or change with the graph's own tab: the graph window that the
    // analysis makes again is brought to the front and measured.
    if (!m_pGraf)
        CreateNewChild(new CGraf(*this, m_document), Q(Text::GrafTitle));
    if (!m_pGraf)
        return GraphClientHeight();
    m_pGraf->ActivateFrame();
    return m_pGraf->Client()->height();
}

void CMainFrame::ShowProblemEnter(QWidget* asking)
{
    if (m_pProblemEnter) {
        SayInformation(asking, Text::ProblemEnterAlreadyOpen);
        m_pProblemEnter->ActivateFrame();
        return;
    }
    OpenProblemEnter();
}

CProblemEnteR* CMainFrame::OpenProblemEnter()
{
    if (!m_pProblemEnter)
        CreateNewChild(new CProblemEnteR(*this, m_document), Q(Text::ProblemEnterTitle));
    return m_pProblemEnter;
}

void CMainFrame::ShowDependTable(QWidget* asking)
{
    if (Model().Field().table && !Model().IsTableOutdated()) {
        if (m_pDependTable)
            m_pDependTable->ActivateFrame();
        else
            RemakeDependTable();
        return;
    }
    TakeOverForTable(asking);
}

void CMainFrame::ShowGraf(QWidget* asking)
{
    const CProblemField& field = Model().Field();
    if (field.graph && !Model().IsGraphOutdated()) {
        if (m_pGraf)
            m_pGraf->ActivateFrame();
        else
            RemakeGraf();
        return;
    }
    AnalyseFor(asking);
}

void CMainFrame::ShowStructure(QWidget* asking)
{
    if (m_pStructure) {
        m_pStructure->ActivateFrame();
        return;
    }
    if (!Model().Field().graph) {
        SayInformation(asking, Text::NoAnalysis);
        return;
    }
    auto* window = new CStructureWindow(*this, m_document);
    if (CreateNewChild(window, Q(Text::StructureTitle)))
        window->ActivateFrame();
}

void CMainFrame::SwitchFrom(const CWorkWindow& window)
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

void CMainFrame::BringForward(CWorkWindow* window)
{
    if (m_pProblemEnter)
        m_pProblemEnter->ActivateFrame();
    window->ActivateFrame();
}

void CMainFrame::RemakeDependTable()
{
    if (m_pDependTable)
        m_pDependTable->DestroyWindow();
    if (!Model().Field().table)
        return;
    auto* table = new CDependTable(*this, m_document);
    if (CreateNewChild(table, Q(Text::DependTableTitle)))
        BringForward(table);
}

void CMainFrame::RemakeGraf()
{
    if (m_pGraf)
        m_pGraf->DestroyWindow();
    if (!Model().Field().graph)
        return;
    auto* graf = new CGraf(*this, m_document);
    if (CreateNewChild(graf, Q(Text::GrafTitle)))
        BringForward(graf);
}

void CMainFrame::OnPartsChanged(CFieldModel::Parts parts)
{
    if (parts & CFieldModel::Table)
        RemakeDependTable();
    if (parts & CFieldModel::Graph)
        RemakeGraf();
}

void CMainFrame::OnReveal(CFieldModel::Part part, int first, int second)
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

bool CMainFrame::CreateNewChild(CWorkWindow* window, const QString& title)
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
    connect(window, &CWorkWindow::StatusTextChanged, this, &CMainFrame::UpdateStatusPane);
    window->showMaximized();
    if (!window->Create()) {
        delete window;
        return false;
    }
    window->setWindowTitle(title);
    UpdateStatusPane();
    return true;
}

void CMainFrame::ShowField(bool withEntry)
{
    DestroyFieldWindows();
    const CProblemField::Entry& typed = Model().Field().entry;
    if (withEntry || !typed.problems.empty() || typed.title || typed.help) {
        if (CProblemEnteR* entry = OpenProblemEnter())
            entry->ActivateFrame();
    }
    RemakeDependTable();
    RemakeGraf();
}

void CMainFrame::UpdateTitle()
{
    // A field never saved and never changed leaves the program's own title.
    const bool modified = m_document.IsModified();
    if (!modified && m_pField->GetPathName().isEmpty()) {
        setWindowTitle(Q(Text::AppTitle));
        return;
    }
    setWindowTitle(Q(Text::TitleWithField)
                       .arg(m_pField->GetTitle(), modified ? Q(Text::UnsavedMark) : QString(), Q(Text::AppTitle)));
}

void CMainFrame::OnUpdateRecentFiles()
{
    if (m_wndRibbonBar)
        m_wndRibbonBar->SetRecentFiles(m_pField->RecentFiles());
}

void CMainFrame::OnOpenRecentFile(const QString& path)
{
    m_pField->OnOpenRecentFile(path);
}

void CMainFrame::UpdateStatusPane()
{
    auto* window = qobject_cast<CWorkWindow*>(m_pTabArea->activeSubWindow());
    const QString text = window ? window->StatusText() : QString();
    m_pStatusPane->setText(text.isEmpty() ? Q(Text::StatusPaneText) : text);
}

void CMainFrame::AddDocumentFrame(QMdiSubWindow* frame)
{
    m_pTabArea->addSubWindow(frame);
    frame->showMaximized();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_pTabArea ||
        m_pTabArea->activeSubWindow())
        return;
    // A document window shown before the frame was first active still counts
    // itself active while the area has no active window; its commands need the
    // two to agree.
    for (QMdiSubWindow* window : m_pTabArea->subWindowList()) {
        if (window->isVisible() && window->windowState().testFlag(Qt::WindowActive)) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(window, &deactivate);
            m_pTabArea->setActiveSubWindow(window);
            return;
        }
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_pField->SaveModified()) {
        event->ignore();
        return;
    }
    m_pField->OnCloseFrame();
    WriteWorkspace();
    event->accept();
}

void CMainFrame::DestroyWorkWindows()
{
    if (!m_pTabArea)
        return;
    DestroyFieldWindows();
    for (QMdiSubWindow* window : m_pTabArea->subWindowList())
        delete window;
}

void CMainFrame::DestroyFieldWindows()
{
    for (CWorkWindow* window : {static_cast<CWorkWindow*>(m_pProblemEnter), static_cast<CWorkWindow*>(m_pDependTable),
                                static_cast<CWorkWindow*>(m_pGraf), static_cast<CWorkWindow*>(m_pStructure)}) {
        if (window)
            window->DestroyWindow();
    }
}

void CMainFrame::ReadWorkspace()
{
    const QSettings settings;
    if (!restoreGeometry(settings.value(workspaceKey("Geometry")).toByteArray())) {
        resize(DefaultFrameSize(QGuiApplication::primaryScreen()->availableGeometry().size()));
    }
    restoreState(settings.value(workspaceKey("State")).toByteArray());
    const bool statusBar = settings.value(workspaceKey(Text::WorkspaceStatusBar), true).toBool();
    m_wndStatusBar->setVisible(statusBar);
    Action(Command::StatusBar)->setChecked(statusBar);
    // An empty list is a choice of the user; a missing one gives the defaults.
    const QString quickAccessKey = workspaceKey(Text::WorkspaceQuickAccess);
    if (settings.contains(quickAccessKey)) {
        QList<int> ids;
        for (const QString& id : settings.value(quickAccessKey).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids.append(id.toInt());
        m_wndRibbonBar->SetQuickAccessCommands(ids);
    }
}

void CMainFrame::WriteWorkspace() const
{
    QSettings settings;
    settings.setValue(workspaceKey("Geometry"), saveGeometry());
    settings.setValue(workspaceKey("State"), saveState());
    settings.setValue(workspaceKey(Text::WorkspaceStatusBar), !m_wndStatusBar->isHidden());
    QStringList quickAccess;
    for (int id : m_wndRibbonBar->QuickAccessCommands())
        quickAccess.append(QString::number(id));
    settings.setValue(workspaceKey(Text::WorkspaceQuickAccess), quickAccess.join(QLatin1Char(',')));
}
