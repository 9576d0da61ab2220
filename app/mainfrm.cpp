#include "app/mainfrm.h"

#include "app/knotframe.h"
#include "app/looks.h"
#include "app/outlookbar.h"
#include "app/qtext.h"
#include "app/ribbonbar.h"
#include "app/strings.h"
#include "app/tabarea.h"
#include "app/windowsdialog.h"
#include "platform/desktop.h"
#include "windows/dependtable.h"
#include "windows/problementer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

namespace {
QString workspaceKey(const char* name)
{
    return Q(Text::SettingsSection) + QLatin1Char('/') + QLatin1String(name);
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
    return true;
}

int CMainFrame::OnCreate()
{
    OnApplicationLook(static_cast<int>(m_app.m_nAppLook));

    m_pTabArea = new CTabArea(this);
    m_pTabArea->setObjectName(QStringLiteral("tabArea"));
    setCentralWidget(m_pTabArea);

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

    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    if (!CreateOutlookBar(m_wndNavigationBar, Ids::NavigationPane, m_wndMainList, 250)) {
        qWarning("%s", Text::NavigationPaneFailed.data());
        return -1;
    }
    return 0;
}

bool CMainFrame::CreateOutlookBar(COutlookBar*& bar, int id, CMainList*& page, int width)
{
    bar = new COutlookBar(this);
    bar->setObjectName(QStringLiteral("navigationPane%1").arg(id));
    bar->setWindowTitle(Q(Text::NavigationCaption));
    page = new CMainList(bar);
    page->setObjectName(QStringLiteral("page%1").arg(Ids::NavigationPage));
    bar->setWidget(page);
    addDockWidget(Qt::LeftDockWidgetArea, bar);
    resizeDocks({bar}, {width}, Qt::Horizontal);
    return true;
}

void CMainFrame::OnApplicationLook(int look)
{
    m_app.m_nAppLook = static_cast<unsigned int>(look);
    ApplyLook(*this, look);
    QSettings().setValue(Q(Text::SettingApplicationLook), look);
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
    window->showMaximized();
    if (!window->Create()) {
        delete window;
        return false;
    }
    window->setWindowTitle(title);
    return true;
}

void CMainFrame::AddDocumentFrame(QMdiSubWindow* frame)
{
    m_pTabArea->addSubWindow(frame);
    frame->showMaximized();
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
}

void CMainFrame::WriteWorkspace() const
{
    QSettings settings;
    settings.setValue(workspaceKey("Geometry"), saveGeometry());
    settings.setValue(workspaceKey("State"), saveState());
}
