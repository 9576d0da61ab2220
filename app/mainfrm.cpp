#include "app/mainfrm.h"

#include "app/childfrm.h"
#include "app/knotframe.h"
#include "app/looks.h"
#include "app/outlookbar.h"
#include "app/ribbonbar.h"
#include "app/tabarea.h"
#include "app/windowsdialog.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "platform/desktop.h"
#include "windows/dependtable.h"
#include "windows/problementer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

namespace {
QString workspaceKey(std::string_view name)
{
    return Q(Text::SettingsSection) + QLatin1Char('/') + Q(name);
}
} // namespace

CMainFrame::CMainFrame(CKnotframeApp& app) : m_app(app)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_app.m_nAppLook = QSettings().value(Q(Text::SettingApplicationLook), Ids::DefaultLook).toUInt();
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
    OnUpdateCommands();
    return true;
}

int CMainFrame::OnCreate()
{
    OnApplicationLook(static_cast<int>(m_app.m_nAppLook));

    m_pTabArea = new CTabArea(this);
    m_pTabArea->setObjectName(QStringLiteral("tabArea"));
    setCentralWidget(m_pTabArea);
    // The document commands follow the current tab.
    connect(m_pTabArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnUpdateCommands);

    m_wndRibbonBar = new CRibbonBar(*this);
    m_wndRibbonBar->setObjectName(QStringLiteral("ribbon"));
    setMenuWidget(m_wndRibbonBar);
    m_wndRibbonBar->InitializeRibbon();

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

    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    if (!CreateOutlookBar(m_wndNavigationBar, Ids::NavigationPane, m_wndMainList, 250)) {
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
    m_app.m_nAppLook = static_cast<unsigned int>(look);
    ApplyLook(*this, look);
    QSettings().setValue(Q(Text::SettingApplicationLook), look);
    OnUpdateCommands();
    QApplication::restoreOverrideCursor();
}

bool CMainFrame::OnUpdateApplicationLook(int look) const
{
    return static_cast<unsigned int>(look) == m_app.m_nAppLook;
}

CChildFrame* CMainFrame::ActiveDocumentFrame() const
{
    return m_pTabArea ? qobject_cast<CChildFrame*>(m_pTabArea->currentSubWindow()) : nullptr;
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    switch (id) {
    case Ids::CmdFileClose:
    case Ids::CmdFileSave:
    case Ids::CmdFileSaveAs:
        return ActiveDocumentFrame() != nullptr;
    case Ids::CmdAppAbout:
    case Ids::CmdAppExit:
    case Ids::CmdViewStatusBar:
    case Ids::CmdWindowManager:
        return true;
    default:
        return id >= Ids::LookWindows2000 && id <= Ids::LookOffice2007Aqua;
    }
}

void CMainFrame::OnCommand(int id)
{
    if (!IsCommandEnabled(id))
        return;
    switch (id) {
    case Ids::CmdFileClose:
        ActiveDocumentFrame()->close();
        break;
    case Ids::CmdFileSave:
    case Ids::CmdFileSaveAs:
        // The document holds nothing and is never written back to its file.
        break;
    case Ids::CmdAppAbout:
        m_app.OnAppAbout();
        break;
    case Ids::CmdAppExit:
        close();
        break;
    case Ids::CmdViewStatusBar:
        m_wndStatusBar->setVisible(m_wndStatusBar->isHidden());
        break;
    case Ids::CmdWindowManager:
        OnWindowManager();
        break;
    default:
        OnApplicationLook(id);
        return;
    }
    OnUpdateCommands();
}

void CMainFrame::OnUpdateCommands()
{
    if (!m_wndRibbonBar)
        return;
    for (QAction* action : m_wndRibbonBar->Commands())
        action->setEnabled(IsCommandEnabled(action->data().toInt()));
    if (QAction* statusBar = m_wndRibbonBar->Command(Ids::CmdViewStatusBar))
        statusBar->setChecked(m_wndStatusBar && !m_wndStatusBar->isHidden());
    for (QAction* look : m_wndRibbonBar->LookCommands())
        look->setChecked(OnUpdateApplicationLook(look->data().toInt()));
}

void CMainFrame::OnWindowManager()
{
    CWindowsDialog dialog(*m_pTabArea, this);
    dialog.exec();
}

void CMainFrame::OpenDependTable()
{
    if (m_bDependTableOpen) {
        m_pDependTable->DestroyWindow();
        m_bDependTableOpen = false;
        m_pDependTable = nullptr;
    }
    if (m_Problems.isEmpty()) {
        Desktop::instance().messageBox(this, Q(Text::NoProblems), Q(Text::MessageCaption),
                                       Desktop::Icon::Information);
        return;
    }
    auto* table = new CDependTable(*this);
    if (!CreateNewChild(table, Q(Text::DependTableTitle)))
        return;
    if (m_pProblemEnter)
        m_pProblemEnter->ActivateFrame();
    table->ActivateFrame();
}

bool CMainFrame::CreateNewChild(CWorkWindow* window, const QString& title)
{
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
    WriteWorkspace();
    event->accept();
}

void CMainFrame::DestroyWorkWindows()
{
    if (!m_pTabArea)
        return;
    for (QMdiSubWindow* window : m_pTabArea->subWindowList())
        delete window;
    m_bProblemEnterOpen = m_bDependTableOpen = false;
    m_pProblemEnter = nullptr;
    m_pDependTable = nullptr;
    m_pGraf = nullptr;
}

void CMainFrame::ReadWorkspace()
{
    const QSettings settings;
    if (!restoreGeometry(settings.value(workspaceKey("Geometry")).toByteArray())) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        resize(qMin(1200, screen.width() * 9 / 10), qMin(800, screen.height() * 9 / 10));
    }
    restoreState(settings.value(workspaceKey("State")).toByteArray());
    m_wndStatusBar->setVisible(settings.value(workspaceKey(Text::WorkspaceStatusBar), true).toBool());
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
