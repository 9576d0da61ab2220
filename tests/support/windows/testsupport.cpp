/*
 * Drives the real program's windows from tests and stands in for the desktop around them.
 * RecordingDesktop takes prepared answers from queues instead of showing dialogs, records what was
 * asked, and passes file work to QtDesktop unless a fault is injected. TestEnvironment installs it
 * and redirects the temporary, state and settings folders, so it has to exist before the
 * application object and before desktop() is called. startProgram() and stopProgram() then bracket
 * a run. Between them, helpers send mouse, key and wheel events to widgets, or put a finished
 * problem field straight into the model, and read back the model, the pixels or the menu items.
 */
#include "testsupport.h"

#include "analysis/layout.h"
#include "field/graphplaces.h"
#include "field/picks.h"
#include "platform/desktop.h"
#include "shell/outlookbar.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"
#include "windows/workwindow.h"

#include <QTextDocument>
#include <QToolTip>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineF>
#include <QMenu>
#include <QPdfWriter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpontaneKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

void RecordingDesktop::messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon)
{
    // The owner is a QPointer and turns null once that widget is destroyed, so hadOwner keeps
    // whether there was one at the time of the call.
    Message message{owner, owner != nullptr, text, caption, icon};
    // Recorded before the callback runs, so onMessage already finds this message at the end of the
    // list.
    messages.append(message);
    if (onMessage)
        onMessage(message);
}

Desktop::Answer RecordingDesktop::question(QWidget* owner, const QString& text, const QString& caption,
                                           bool withCancel)
{
    // The question is recorded even when no answer is queued, so a test can see one it had not
    // expected.
    questions.append({owner, text, caption, withCancel});
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

QString RecordingDesktop::saveFileName(QWidget*, const QStringList& filters, const QString& defaultSuffix)
{
    saveFilters = filters;
    saveSuffix = defaultSuffix;
    // Cleared on each plain save dialog; saveDocumentName() sets it again after calling this, so
    // the flag tells which of the two ran last.
    saveAsksBeforeReplacing = false;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QString RecordingDesktop::saveDocumentName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix,
                                           const QString& suggested)
{
    saveSuggested = suggested;
    // Shares the answer queue and the recorded filters with saveFileName(). That call clears
    // saveAsksBeforeReplacing, so the flag may only be set after it.
    const QString answer = saveFileName(owner, filters, defaultSuffix);
    saveAsksBeforeReplacing = true;
    return answer;
}

QString RecordingDesktop::openFileName(QWidget*, const QStringList& filters)
{
    openFilters = filters;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QStringList RecordingDesktop::openFileNames(QWidget*, const QStringList& filters)
{
    openFilters = filters;
    return openManyAnswers.isEmpty() ? QStringList() : openManyAnswers.takeFirst();
}

std::optional<QString> RecordingDesktop::textInput(QWidget*, const QString& label, const QString&,
                                                   const QString& text)
{
    textLabels.append(label);
    textStarts.append(text);
    // Null and empty differ here: a null string, queued or from an empty queue, means cancelled,
    // while a queued string that is empty but not null is returned as the text entered.
    const QString answer = textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    return answer.isNull() ? std::nullopt : std::optional(answer);
}

Desktop::ReadResult RecordingDesktop::readDocument(const QString& path, qint64 maxBytes)
{
    if (failRead) {
        // An injected error returns empty contents and the disk is not touched; ReadError::None
        // falls through to the real read.
        if (const ReadError error = failRead(path); error != ReadError::None)
            return {{}, error};
    }
    return QtDesktop::readDocument(path, maxBytes);
}

void RecordingDesktop::openInBrowser(const QString& path)
{
    // Only noted; no browser is started.
    browserOpened.append(path);
}

namespace {
// What a printer given the layout would receive, as a PDF document.
QByteArray PrintedPdf(const QPageLayout& layout, const Desktop::PagePainter& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    // The pages reach bytes through the buffer while paint runs. If paint reports failure,
    // whatever was written is dropped and an empty array returned, which print() takes as its sign
    // of failure.
    return paint(writer) ? bytes : QByteArray();
}
} // namespace

Desktop::Printed RecordingDesktop::print(QWidget*, const QString& title, const QPageLayout& layout,
                                         const PagePainter& paint, bool ask)
{
    // The answer is taken first because it decides whether anything is painted: a job that is not
    // Done is still recorded, but with an empty pdf.
    const Printed answer = printAnswers.isEmpty() ? Printed::Done : printAnswers.takeFirst();
    PrintJob job{ask ? PrintJob::Kind::Dialog : PrintJob::Kind::Direct, title, layout, {}};
    if (answer == Printed::Done)
        job.pdf = PrintedPdf(layout, paint);
    printJobs.append(job);
    // The user's side went well but painting gave no document, so the caller hears Failed. The job
    // stays in printJobs with its empty pdf.
    if (answer == Printed::Done && job.pdf.isEmpty())
        return Printed::Failed;
    return answer;
}

void RecordingDesktop::printPreview(QWidget*, const QString& title, const QPageLayout& layout,
                                    const PagePainter& paint)
{
    // A preview takes nothing from printAnswers and is painted at once; a failed painting shows
    // only as an empty pdf in the record.
    printJobs.append({PrintJob::Kind::Preview, title, layout, PrintedPdf(layout, paint)});
}

namespace {

// Writes its steps straight into a list owned by the RecordingDesktop, so that list must outlive
// the bar and stay where it is.
class CRecordedProgress final : public Desktop::Progress {
public:
    CRecordedProgress(QList<QPair<int, int>>& steps, int cancelAt) : m_steps(steps), m_cancelAt(cancelAt) {}
    bool going(int done, int count) override
    {
        m_steps.append({done, count});
        // The step is recorded before this decision, so the cancelling step is in the list too.
        // With m_cancelAt 3, steps 0, 1 and 2 go on and 3 stops; a negative value never stops.
        return m_cancelAt < 0 || done < m_cancelAt;
    }

private:
    QList<QPair<int, int>>& m_steps;
    int m_cancelAt;
};

} // namespace

std::unique_ptr<Desktop::Progress> RecordingDesktop::progress(QWidget*, const QString& label)
{
    progressLabels.append(label);
    progressSteps.append(QList<QPair<int, int>>());
    // Taking the value resets it to -1, so a cancellation set by a test hits one bar and the
    // following ones run through.
    const int cancelAt = std::exchange(cancelProgressAt, -1);
    return std::make_unique<CRecordedProgress>(progressSteps.last(), cancelAt);
}

bool RecordingDesktop::pageSetup(QWidget*, QPageLayout& layout)
{
    // A copy of the layout as the program passed it in, taken before an answer overwrites it
    // below.
    pageSetupAsked.append(layout);
    if (pageSetupAnswers.isEmpty())
        return false;
    layout = pageSetupAnswers.takeFirst();
    return true;
}

Desktop::WriteResult RecordingDesktop::writeFile(const QString& path, const QByteArray& bytes)
{
    // failWrite is an unguarded std::function that tests change from the application's thread, so
    // other threads must return before it is looked at.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return QtDesktop::writeFile(path, bytes);
    if (failWrite && failWrite(path))
        return {failReason};
    return QtDesktop::writeFile(path, bytes);
}

Desktop::FilesWritten RecordingDesktop::writeFiles(const QList<FileBytes>& files)
{
    // Every path is asked about before anything is written. If the second of three files is to
    // fail, the first is not written either, and the result names the second.
    for (const FileBytes& file : files) {
        if (failWrite && failWrite(file.path))
            return {failReason, file.path};
    }
    return QtDesktop::writeFiles(files);
}

bool RecordingDesktop::copyFile(const QString& from, const QString& to)
{
    // Only the target counts as a write; the source path is not put to failWrite.
    if (failWrite && failWrite(to))
        return false;
    return QtDesktop::copyFile(from, to);
}

// SNARLWISE_TEST_MAIN builds this before the application object, so Qt and the program find the
// redirected folders from the start. The folder itself is made by the member m_dir before TMPDIR
// changes, so it lies in the ordinary temporary folder.
TestEnvironment::TestEnvironment()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    qputenv("TMPDIR", QFile::encodeName(tempBase()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateBase()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    Desktop::install(new RecordingDesktop);
}

RecordingDesktop& desktop()
{
    // The cast is unchecked: it holds because TestEnvironment installed a RecordingDesktop, so one
    // must have been constructed and nothing else installed since.
    return static_cast<RecordingDesktop&>(Desktop::instance());
}

CMainFrame* startProgram(const QStringList& arguments)
{
    // Null comes from three places: start-up refused, no main frame, or a frame that was not
    // exposed within the wait. Later helpers rely on a frame that is really on the screen.
    if (!theApp()->InitInstance(arguments))
        return nullptr;
    CMainFrame* frame = theApp()->MainFrame();
    if (frame && !QTest::qWaitForWindowExposed(frame))
        return nullptr;
    return frame;
}

void stopProgram()
{
    // Events still queued for thousands of rows made their deletion quadratic, each
    // widget searching the queue; the event loop would have delivered them.
    settle();
    // The frame is closed as a user would close it, before the application shuts down; it may
    // already be gone. The settle() after ExitInstance() then runs deletions that closing only
    // posted.
    if (CMainFrame* frame = theApp()->MainFrame())
        frame->close();
    theApp()->ExitInstance();
    settle();
}

QStringList numberedProblems(int n)
{
    QStringList problems;
    for (int k = 1; k <= n; ++k)
        problems.append(QStringLiteral("Проблема %1").arg(k));
    return problems;
}

void settle()
{
    // processEvents() alone may leave deleteLater() objects alive when no event loop is running,
    // so deferred deletions are sent explicitly. Objects scheduled for deletion by the events
    // processed next may wait for the next call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void click(QWidget* widget, QPoint at)
{
    // A null point means the centre, and QPoint(0, 0) is null, so the very corner cannot be
    // clicked through this helper. A widget of 100 x 20 is pressed at (49, 9).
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

namespace {
// Calls act on what find finds once it is there (or with null after five seconds).
void whenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> act)
{
    // Returns at once; the work happens in timer ticks, which also run inside the nested loop of a
    // modal dialog or menu. That is why it must be called before the step that opens the window.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, find, act] {
        QWidget* up = find();
        // 500 tries at 10 ms make the five seconds; the 500th failed one falls through and calls
        // act with null.
        if (!up && ++*tries < 500)
            return;
        // Stopped before act runs, because act may spin an event loop in which another tick would
        // call it a second time.
        timer->stop();
        timer->deleteLater();
        act(up);
    });
    timer->start(10);
}
} // namespace

void whenModal(std::function<void(QWidget*)> act)
{
    whenUp(&QApplication::activeModalWidget, [act](QWidget* modal) {
        // After a timeout act is silently not run, so a test that needs the dialog must check that
        // act was reached.
        if (!modal)
            return;
        // act may close and destroy the dialog, so it is looked at again only through the guard.
        // Rejecting one left open lets a blocking exec() return instead of hanging the test.
        QPointer<QWidget> guard(modal);
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()); dialog && dialog->isVisible())
            dialog->reject();
    });
}

void whenPopup(std::function<void(QWidget*)> act)
{
    whenUp(&QApplication::activePopupWidget, [act](QWidget* popup) {
        // Unlike whenModal(), nothing is closed here: a popup that act leaves open stays open.
        if (popup)
            act(popup);
    });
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
        // Skips the second half of a surrogate pair: with length 2, i moves on by one here and by
        // one in the loop.
        i += length - 1;
        // The key code is the upper-case form of the first UTF-16 unit, which for Latin letters
        // equals Qt's code: 'a' gives 0x41, Qt::Key_A. The text itself travels in key, in its own
        // case and with both halves of a pair.
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key.at(0).toUpper().unicode()), key,
                            Qt::NoModifier);
    }
}

void wheel(QWidget* widget, QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    QWidget* top = widget->window();
    // The event goes to the window, not the widget, so its local position is in the window's
    // coordinates.
    QWheelEvent event(widget->mapTo(top, QPointF(at)), widget->mapToGlobal(QPointF(at)), QPoint(), angleDelta,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // From the desktop, so that a widget that does not take it passes it to
    // its parent; sendEvent() would mark it as the program's own.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() leaves the spontaneous mark as set above. The window must have been shown, since
    // windowHandle() is null before a native window exists.
    QCoreApplication::instance()->notify(top->windowHandle(), &event);
}

void doubleClickStage(CMainFrame* frame, int index)
{
    CListBoxEx* list = frame->m_wndMainList->m_pList;
    // Item rectangles are in viewport coordinates, so the double click goes to the viewport and
    // not to the list. The fixed point for a negative index has to lie below the last item.
    const QPoint at = index < 0 ? QPoint(50, 200) : list->visualItemRect(list->item(index)).center();
    doubleClick(list->viewport(), at);
}

void enterProblems(CMainFrame* frame, const QStringList& problems)
{
    // An entry window already open is used as it is, with its rows kept; the pointer is read again
    // below because the double click creates the window.
    if (!frame->m_pProblemEnter)
        doubleClickStage(frame, 0);
    CProblemEnteR* entry = frame->m_pProblemEnter;
    for (const QString& problem : problems) {
        click(button(entry, "ADD"));
        // ADD appends a row, so the new one is last: with two rows already there, the first
        // problem goes into row 2, counted from 0.
        typeText(entry->ProblemField(entry->GetProblemCount() - 1), problem);
    }
    click(button(entry, "FINISH"));
}

CMyButton* button(QWidget* window, const char* name)
{
    // The search goes through all descendants by object name. A null window is tolerated, but
    // click() needs a widget, so callers that pass the result straight on must name a button that
    // exists.
    return window ? window->findChild<CMyButton*>(QLatin1String(name)) : nullptr;
}

void chooseStyle(CMainFrame* frame, const QString& text)
{
    CRibbonButton* styleButton = frame->m_wndRibbonBar->StyleButton();
    click(styleButton);
    QMenu* menu = styleButton->Menu();
    // A failing check records the failure and leaves only this function; the calling test goes on
    // unless it looks at QTest::currentTestFailed().
    QTRY_VERIFY(menu->isVisible());
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            entry = action;
    }
    QVERIFY2(entry, qPrintable(QStringLiteral("no entry %1 in the style menu").arg(text)));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    // Waits for the menu to be gone, so the caller's next event does not meet an open popup.
    QTRY_VERIFY(!menu->isVisible());
}

QImage onScreen(const QWidget* widget)
{
    // Read from the screen and not rendered, so stale or missing repaints show up. Both this and
    // paintedAfresh() convert to RGB32, which lets their images be compared pixel by pixel.
    const QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedAfresh(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList chooseFromContextMenu(QWidget* widget, QPoint at, const QString& item)
{
    // Through the window, as the desktop delivers it, so that the press also
    // asks for the context menu.
    QWidget* top = widget->window();
    return chooseFromMenuOpenedBy(top, item, [top, widget, at] {
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, widget->mapTo(top, at));
    });
}

QStringList chooseFromMenuOpenedBy(QWidget* top, const QString& item, const std::function<void()>& open)
{
    // Shared with the timer's lambda, which can still run after this function has given up waiting
    // and returned.
    auto items = std::make_shared<QStringList>();
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, items, item] {
        // The popup is looked up on every tick and not kept, since it may appear late or go away
        // between two ticks.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Only once the platform has made the menu's window active: closed
        // before, its activation arrives late and takes the keyboard away
        // from the window beneath.
        const bool ready = menu && QGuiApplication::focusWindow() == menu->windowHandle();
        // Once the tries are used up, a menu that is open but never became active is still read
        // and used; only a missing one gives an empty list.
        if (!ready && ++*tries < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // An enabled Copy and a disabled Paste come out as "+Copy" and "-Paste"; separators
            // are left out.
            items->append((action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")) + action->text());
            if (action->text() == item)
                chosen = action;
        }
        // A missing or disabled item ends in Escape, so the menu closes on this path as well and
        // open() can return.
        if (chosen && chosen->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    // The pointer turns null when the timer is really deleted, which is the sign that the menu has
    // been dealt with.
    const QPointer<QTimer> running(timer);
    // Started before open(), which may block in the menu's own event loop until the menu closes;
    // only the timer can act on it then.
    timer->start(10);
    open();
    // Without a menu the timer gives up after its tries.
    if (!QTest::qWaitFor([running] { return running.isNull(); }, 10000))
        return {};
    // The menu's window going gives the keyboard back to the window beneath
    // it through the platform's queue: wait for that before the caller looks.
    // A window that never takes it back is for the caller's checks to find.
    static_cast<void>(QTest::qWaitFor(
        [top] { return !QApplication::activePopupWidget() && QApplication::activeWindow() == top; }, 1000));
    return *items;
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
    auto* probe = new CProbeWindow(*frame, frame->Document());
    if (!frame->CreateNewChild(probe, QStringLiteral("probe")))
        return false;
    for (int tries = 0; tries < 5 && probe->Client()->size() != size; ++tries) {
        // The frame changes by what the client lacks: wanted 1000 x 700 and got 1000 x 650, it
        // grows by 50 in height. The layout may follow late or take up part of the change, so the
        // client is measured again, up to five times.
        frame->resize(frame->size() + size - probe->Client()->size());
        QTest::qWait(20);
    }
    // Measured before the probe is destroyed, as it cannot be asked afterwards.
    const bool sized = probe->Client()->size() == size;
    probe->DestroyWindow();
    return sized;
}

QWidget* controlAt(QWidget* client, QPoint& at)
{
    // childAt() finds the innermost visible child. Where there is none the client itself is
    // returned and the point stays as it was.
    QWidget* target = client->childAt(at);
    if (!target)
        return client;
    // Changes the caller's point: for a control at (100, 50) of the client, (110, 55) becomes (10,
    // 5).
    at = target->mapFrom(client, at);
    return target;
}

namespace {
// Where a click opens a drop-down cell's list: in its selection field.
QPoint listPoint(CDependTable* table, int row, int column)
{
    // For a cell whose corner is at (200, 40) this is (260, 48). Scrolling and clicking both use
    // it, so the point checked for visibility is the one clicked.
    return table->CellRect(row, column).topLeft() + QPoint(60, 8);
}
} // namespace

bool scrollCellIntoSight(CDependTable* table, int row, int column)
{
    const QRect client = table->GetClientRect();
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // Computed anew for each direction, because the horizontal scroll may have moved the cell.
        const QPoint at = listPoint(table, row, column);
        const int coordinate = orientation == Qt::Horizontal ? at.x() : at.y();
        const int extent = orientation == Qt::Horizontal ? client.width() : client.height();
        QScrollBar* bar = table->ScrollBar(orientation);
        // Aims the point at the middle of the client: at y 950 in a height of 400 the slider moves
        // by 950 - 200 = 750, at y -30 by -230. The scroll bar keeps the value in its range, so
        // cells near an edge end up off the middle.
        if ((coordinate < 0 || coordinate >= extent) && bar->isVisible())
            bar->setSliderPosition(bar->sliderPosition() + coordinate - extent / 2);
    }
    // Checked against the final position, since a hidden bar or the end of its range can leave the
    // point outside.
    return client.contains(listPoint(table, row, column));
}

bool pickCell(CDependTable* table, int row, int column, int item)
{
    if (!scrollCellIntoSight(table, row, column))
        return false;
    QPoint at = listPoint(table, row, column);
    // Rewrites the point into the found control's coordinates, which the click below expects, so
    // the two lines cannot change places.
    QWidget* cell = controlAt(table->Client(), at);
    click(cell, at);
    QWidget* popup = QApplication::activePopupWidget();
    auto* list = popup ? popup->findChild<QAbstractItemView*>() : nullptr;
    if (!list)
        return false;
    // The same number is the row in the list and the Pick value checked at the end, so the list
    // must show its entries in the order of that enum.
    const QPoint itemAt = list->visualRect(list->model()->index(item, 0)).center();
    // The pointer moves onto the item from elsewhere, wherever a click before left it.
    QTest::mouseMove(list->viewport(), QPoint(1, 1));
    QTest::mouseMove(list->viewport(), itemAt);
    click(list->viewport(), itemAt);
    // The popup has to close before the cell's text is read, and a click that closes the list
    // without setting the cell still gives false.
    return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }) &&
           table->GetCellText(row, column) == PickText(static_cast<Pick>(item));
}

QPoint at(CPoint point)
{
    return QPoint(point.x, point.y);
}

int inkAround(const QImage& image, QPoint point, QRgb colour)
{
    int ink = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        // Each match adds 1, so the result runs from 0 to 25. The point must lie at least 2 pixels
        // inside the image, and the colour needs full alpha to match RGB32 pixels.
        for (int dx = -2; dx <= 2; ++dx)
            ink += image.pixel(point + QPoint(dx, dy)) == colour;
    }
    return ink;
}

QString tipLines()
{
    QTextDocument document;
    // Tooltips may hold markup; the document turns it into text with line breaks. No visible
    // tooltip gives an empty string.
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

bool colourNear(const QImage& image, QPoint point, QRgb colour)
{
    // Stops at the first match; the point needs a margin of one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.pixel(point + QPoint(dx, dy)) == colour)
                return true;
        }
    }
    return false;
}

QPoint freePointOn(CPoint from, CPoint to, const std::vector<CPoint>& vertices)
{
    // The middle is tried first, then a point on either side. On a segment of length 30 with a
    // vertex at each end, the middle is 15 from both and the others are nearer to one, so all are
    // covered and the result is null.
    for (double share : {0.5, 0.35, 0.65}) {
        const QPoint point(from.x + qRound((to.x - from.x) * share), from.y + qRound((to.y - from.y) * share));
        const bool covered = std::ranges::any_of(vertices, [point](CPoint v) {
            return QLineF(point, at(v)).length() < 16;
        });
        if (!covered)
            return point;
    }
    return {};
}

namespace {
// Builds in memory the state that finishing the entry leaves: the same numbered list in the field
// and in the entry part, and as many locked rows as problems, 3 for three.
CProblemField TakenOver(const QStringList& problems)
{
    std::vector<std::string> texts;
    for (const QString& problem : problems)
        texts.push_back(problem.toStdString());
    CProblemField field;
    field.problems = NumberedProblems(texts);
    field.entry.problems = field.problems;
    field.entry.lockedRows = static_cast<int>(texts.size());
    field.entry.finished = true;
    return field;
}
} // namespace

void takeOverProblems(CMainFrame* frame, const QStringList& problems)
{
    // A whole new field goes in, so a graph from an earlier analysis does not remain in the model.
    frame->Model().Reset(TakenOver(problems));
}

CDependTable* openTable(CMainFrame* frame, const QStringList& problems)
{
    takeOverProblems(frame, problems);
    frame->OpenDependTable();
    // Read only after the call that opens the window; the problems must be in the model before
    // that.
    return frame->m_pDependTable;
}

CGraf* showGraph(CMainFrame* frame, const QStringList& problems, const std::vector<CDot>& dots)
{
    CProblemField field = TakenOver(problems);
    // Uses the numbered list built above, so the graph and the field hold the same problems.
    field.graph = CProblemField::Graph{field.problems, dots, {}, {}};
    // Vertices are placed while the field is still local, so the model receives a graph that
    // already has its positions.
    PlaceGraph(*field.graph, nullptr, frame->GraphClientHeight());
    frame->Model().Reset(std::move(field));
    frame->ShowGraf(frame);
    return frame->m_pGraf;
}

bool graphPainted(CGraf* graf)
{
    class Paints : public QObject {
    public:
        bool seen = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The filter sees the paint event just before the client does; returning false lets
            // the event through, so the client still paints.
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    graf->Client()->installEventFilter(&paints);
    // Requests a repaint after the filter is in place, so a window that had painted earlier does
    // not leave the wait without an event.
    graf->Client()->update();
    const bool painted = QTest::qWaitFor([&paints] { return paints.seen; });
    graf->Client()->removeEventFilter(&paints);
    return painted;
}

QStringList committedProblems(CMainFrame* frame)
{
    QStringList texts;
    // Reads the model and not the entry window, so rows typed there but not yet taken over are
    // missing.
    for (const CProblem& problem : frame->Model().Field().problems)
        texts.append(QString::fromStdString(problem.text));
    return texts;
}

std::vector<CDot> graphDots(CMainFrame* frame)
{
    const std::optional<CProblemField::Graph>& graph = frame->Model().Field().graph;
    // Returns a copy, which stays valid when the model's field is replaced later.
    return graph ? graph->dots : std::vector<CDot>();
}

CProblemEnteR* typeNewField(CMainFrame* frame, const QStringList& problems)
{
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    CProblemEnteR* entry = frame->m_pProblemEnter;
    if (!entry)
        return nullptr;
    for (qsizetype k = 0; k < problems.size(); ++k) {
        click(button(entry, "ADD"));
        // The row number is simply k, which relies on a new field starting without rows;
        // enterProblems() asks for the row count instead. FINISH is not pressed, so the rows stay
        // open for the test.
        typeText(entry->ProblemField(static_cast<int>(k)), problems.at(k));
    }
    return entry;
}
