#include "app/knotframe.h"

#include "app/fielddocument.h"
#include "app/documentwindow.h"
#include "app/mainfrm.h"
#include "app/menuaccessible.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "platform/desktop.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

CKnotframeApp::CKnotframeApp(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallMenuAccessibility();
}

CKnotframeApp::~CKnotframeApp()
{
    ExitInstance();
}

CKnotframeApp* theApp()
{
    return qobject_cast<CKnotframeApp*>(QCoreApplication::instance());
}

bool CKnotframeApp::InitInstance(const QStringList& arguments)
{
    // Qt's own texts (dialog buttons, the fields' context menu) in Russian.
    m_pQtTranslator = std::make_unique<QTranslator>();
    if (m_pQtTranslator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                              QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(m_pQtTranslator.get());

    InitIdentity();

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame()) {
        delete frame;
        return false;
    }
    m_pMainFrame = frame;

    if (!ProcessShellCommand(arguments)) {
        ExitInstance();
        return false;
    }
    frame->show();
    // Unsaved work of a program that ended without closing comes first.
    frame->Field().OfferRestore();
    if (!arguments.isEmpty() && IsFieldFileName(arguments.constFirst()))
        frame->Field().OpenFieldFile(arguments.constFirst());
    return true;
}

void CKnotframeApp::InitIdentity()
{
    // Settings live under the key text and the application title, in "Workspace".
    setOrganizationName(Q(Text::SettingsKey));
    setApplicationName(Q(Text::AppTitle));
    setApplicationDisplayName(Q(Text::AppTitle));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setWindowIcon(QIcon(QStringLiteral(":/icons/snarlwise-48.png")));
    setDesktopFileName(QStringLiteral("org.snarlwise.Snarlwise"));
    // The desktop's dialog font is an 8-point sans; the fixed button and cell
    // sizes were made for it.
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}

bool CKnotframeApp::ProcessShellCommand(const QStringList& arguments)
{
    // A field file opens once the main window shows.
    if (!arguments.isEmpty() && IsFieldFileName(arguments.constFirst()))
        return true;
    // Without arguments no document window opens.
    if (arguments.isEmpty())
        return true;
    CDocumentWindow* window = CDocumentWindow::Open(arguments.constFirst(), m_pMainFrame);
    if (!window)
        return false;
    m_pMainFrame->AddDocumentFrame(window);
    return true;
}

void CKnotframeApp::ExitInstance()
{
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
    if (m_pQtTranslator)
        removeTranslator(m_pQtTranslator.get());
    m_pQtTranslator.reset();
    Desktop::instance().removeTempFolder();
}
