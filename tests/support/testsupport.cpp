/*
 * Lets a test run the program without a person at the screen. TestEnvironment redirects the
 * folders and installs a desktop that records dialogs and answers them from queues, so it must
 * exist before startProgram; stopProgram ends the run. In between, the input helpers send mouse
 * and key events to the widgets, and whenModal deals with a dialog that blocks its caller.
 */
#include "testsupport.h"

#include "platform/desktop.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"
#include "windows/workwindow.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QSettings>
#include <QThread>

void RecordingDesktop::messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon)
{
    Message message{owner, owner != nullptr, text, caption, icon};
    // Stored before the callback runs, so the callback already finds this message in the list.
    messages.append(message);
    if (onMessage)
        onMessage(message);
}

Desktop::Answer RecordingDesktop::question(QWidget* owner, const QString& text, const QString& caption,
                                           bool withCancel)
{
    questions.append({owner, text, caption, withCancel});
    // Answers are used up in the order queued; with none left the reply is No.
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

QString RecordingDesktop::saveFileName(QWidget*, const QStringList& filters, const QString& defaultSuffix)
{
    saveFilters = filters;
    saveSuffix = defaultSuffix;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QString RecordingDesktop::saveDocumentName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix,
                                           const QString& suggested)
{
    saveSuggested = suggested;
    // Takes its answer from the same queue as saveFileName, so a test that meets both dialogs must
    // queue the names in the order they open.
    return saveFileName(owner, filters, defaultSuffix);
}

QString RecordingDesktop::openFileName(QWidget*, const QStringList& filters)
{
    openFilters = filters;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

Desktop::ReadResult RecordingDesktop::readDocument(const QString& path, qint64 maxBytes)
{
    if (failRead) {
        // ReadError::None from the hook lets the real read go ahead, so a test can fail one path
        // and leave the others alone.
        if (const ReadError error = failRead(path); error != ReadError::None)
            return {{}, error};
    }
    return QtDesktop::readDocument(path, maxBytes);
}

void RecordingDesktop::openInBrowser(const QString& path)
{
    browserOpened.append(path);
}

bool RecordingDesktop::writeFile(const QString& path, const QByteArray& bytes)
{
    // The failure hook is consulted in the application's thread only; writes from other threads go
    // straight to the real desktop.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return QtDesktop::writeFile(path, bytes);
    if (failWrite && failWrite(path))
        return false;
    return QtDesktop::writeFile(path, bytes);
}

bool RecordingDesktop::copyFile(const QString& from, const QString& to)
{
    if (failWrite && failWrite(to))
        return false;
    return QtDesktop::copyFile(from, to);
}

TestEnvironment::TestEnvironment()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    // Set before the program starts, so that temporary files, state and settings land in this
    // test's own folder and not in the user's.
    qputenv("TMPDIR", QFile::encodeName(tempBase()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateBase()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    Desktop::install(new RecordingDesktop);
}

RecordingDesktop& desktop()
{
    // The cast is unchecked: it holds only while the desktop installed by TestEnvironment is the
    // current one.
    return static_cast<RecordingDesktop&>(Desktop::instance());
}

CMainFrame* startProgram(const QStringList& arguments)
{
    if (!theApp()->InitInstance(arguments))
        return nullptr;
    CMainFrame* frame = theApp()->MainFrame();
    // A frame not yet on screen may lack its final size, so it is handed out only once exposed.
    if (frame && !QTest::qWaitForWindowExposed(frame))
        return nullptr;
    return frame;
}

void stopProgram()
{
    if (CMainFrame* frame = theApp()->MainFrame())
        frame->close();
    // The frame closes first, while the application object is still running; settle then carries
    // out the deletions this leaves behind.
    theApp()->ExitInstance();
    settle();
}

void settle()
{
    // processEvents alone leaves deleteLater objects waiting when no event loop runs, so they are
    // deleted explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void click(QWidget* widget, QPoint at)
{
    // A null point means the centre. QPoint(0, 0) is null too, so the very corner pixel cannot be
    // asked for.
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
}

void doubleClick(QWidget* widget, QPoint at)
{
    // What the desktop sends for one: press, release, double-click press, release.
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
}

// Call this before the action that opens the dialog: the action blocks, and the timer fires inside
// the dialog's own event loop.
void whenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // With a tick every 10 ms, the 500th one without a dialog gives up, after about five
        // seconds.
        if (!modal && ++*tries < 500)
            return;
        // Stopped before act runs, because act may spin an event loop and the next tick would call
        // it again.
        timer->stop();
        timer->deleteLater();
        if (!modal)
            return;
        // act may close and delete the dialog. The guard then turns null, and otherwise a dialog
        // still open is rejected so that its caller can go on.
        QPointer<QWidget> guard(modal);
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()); dialog && dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        // A character outside the basic plane comes as one key with both halves.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, length);
        // Skips the second half of a pair: an emoji at index 4 is sent whole, and the loop goes on
        // at 6.
        i += length - 1;
        // Qt's key codes for Latin letters are the capitals, so "a" goes out as Key_A with the
        // text "a" beside it.
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key.at(0).toUpper().unicode()), key,
                            Qt::NoModifier);
    }
}

namespace {
// A window with nothing in it, to measure what client a maximized work window gets.
class CProbeWindow : public CWorkWindow {
public:
    using CWorkWindow::CWorkWindow;

protected:
    bool OnCreate() override { return true; }
};
} // namespace

bool sizeWorkClients(CMainFrame* frame, QSize size)
{
    auto* probe = new CProbeWindow(*frame);
    if (!frame->CreateNewChild(probe, QStringLiteral("probe")))
        return false;
    for (int tries = 0; tries < 5 && probe->Client()->size() != size; ++tries) {
        // Grows the frame by what the client lacks: for 1000 x 700 wanted and 980 x 650 found, 20
        // wider and 50 higher. The layout may settle late, hence several tries with a wait.
        frame->resize(frame->size() + size - probe->Client()->size());
        QTest::qWait(20);
    }
    const bool sized = probe->Client()->size() == size;
    // The probe goes in either case, so it never stays among the windows under test.
    probe->DestroyWindow();
    return sized;
}

CMyButton* commandButton(QWidget* window, const char* name)
{
    return window ? window->findChild<CMyButton*>(QLatin1String(name)) : nullptr;
}

CProblemEnteR* typeNewField(CMainFrame* frame, const QStringList& problems)
{
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    CProblemEnteR* entry = frame->m_pProblemEnter;
    if (!entry)
        return nullptr;
    for (qsizetype k = 0; k < problems.size(); ++k) {
        // ADD is pressed once before each text, so field k, counted from 0, is looked up after k +
        // 1 presses.
        click(commandButton(entry, "ADD"));
        typeText(entry->ProblemField(static_cast<int>(k)), problems.at(k));
    }
    return entry;
}
