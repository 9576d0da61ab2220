#include "app/mainfrm.h"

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
#include "shell/looks.h"
#include "shell/outlookbar.h"
#include "shell/ribbonbar.h"
#include "shell/tabarea.h"
#include "shell/windowsdialog.h"
#include "windows/graf.h"
#include "windows/structurewindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <string>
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
    connect(&Model(), &CFieldModel::partsChanged, &m_windows, &CWorkWindows::OnPartsChanged);
    connect(&Model(), &CFieldModel::revealRequested, &m_windows, &CWorkWindows::OnReveal);
    connect(&m_windows, &CWorkWindows::statusTextChanged, this, &CMainFrame::UpdateStatusPane);
}

CMainFrame::~CMainFrame()
{
    // Work windows go without their close handling while the state still exists.
    m_windows.DestroyWorkWindows();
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
    m_windows.SetTabArea(*m_pTabArea);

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
    m_steps.TakeOverForTable(this);
}

void CMainFrame::Analyse()
{
    m_steps.AnalyseFor(this);
}

void CMainFrame::ShowProblemEnter(QWidget* asking)
{
    m_windows.ShowProblemEnter(asking);
}

void CMainFrame::ShowDependTable(QWidget* asking)
{
    m_steps.ShowDependTable(asking);
}

void CMainFrame::ShowGraf(QWidget* asking)
{
    m_steps.ShowGraf(asking);
}

void CMainFrame::ShowStructure(QWidget* asking)
{
    m_windows.ShowStructure(asking);
}

void CMainFrame::SwitchFrom(const CWorkWindow& window)
{
    m_windows.SwitchFrom(window);
}

bool CMainFrame::CreateNewChild(CWorkWindow* window, const QString& title)
{
    return m_windows.CreateNewChild(window, title);
}

int CMainFrame::GraphClientHeight() const
{
    return m_windows.GraphClientHeight();
}

CGraf* CMainFrame::GrafWindow() const
{
    return m_pGraf;
}

void CMainFrame::ShowField(bool withEntry)
{
    m_windows.ShowField(withEntry);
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
