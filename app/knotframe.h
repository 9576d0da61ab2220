#pragma once

#include <QApplication>

#include <memory>

class CMainFrame;
class QTranslator;

// The application object: start-up and the main window.
class CKnotframeApp : public QApplication {
    Q_OBJECT
public:
    CKnotframeApp(int& argc, char** argv);
    ~CKnotframeApp() override;

    // Start-up with the given command-line arguments (program name excluded).
    // False when start-up fails; the caller then ends with a non-zero status.
    bool InitInstance(const QStringList& arguments);
    // The program's name for its settings and the font its fixed sizes were
    // made for: what start-up and the command line's conversions both need.
    void InitIdentity();
    // Destroys the main window and everything in it.
    void ExitInstance();

    CMainFrame* MainFrame() const { return m_pMainFrame; }

private:
    bool ProcessShellCommand(const QStringList& arguments);

    std::unique_ptr<QTranslator> m_pQtTranslator;
    CMainFrame* m_pMainFrame = nullptr;
};

CKnotframeApp* theApp();
