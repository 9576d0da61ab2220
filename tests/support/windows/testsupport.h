#pragma once

#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "platform/qtdesktop.h"
#include "samplefield.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/problementer.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

struct CPoint;

struct CDot;
class CDependTable;
class CGraf;
class CMyButton;
class CWorkWindow;

class CMyButton;
class CProblemEnteR;

// Answers dialogs in advance and records what the program asked of the desktop;
// files go to the real disk unless a fault is injected.
class RecordingDesktop : public QtDesktop {
public:
    struct Message {
        QPointer<QWidget> owner;
        bool hadOwner = false;
        QString text;
        QString caption;
        Icon icon = Icon::Information;
    };

    struct Question {
        QPointer<QWidget> owner;
        QString text;
        QString caption;
        bool withCancel = false;
    };

    void messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon) override;
    Answer question(QWidget* owner, const QString& text, const QString& caption, bool withCancel) override;
    QString saveFileName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix) override;
    QString saveDocumentName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix,
                             const QString& suggested) override;
    QString openFileName(QWidget* owner, const QStringList& filters) override;
    QStringList openFileNames(QWidget* owner, const QStringList& filters) override;
    std::optional<QString> textInput(QWidget* owner, const QString& label, const QString& caption,
                                     const QString& text) override;
    void openInBrowser(const QString& path) override;
    Printed print(QWidget* owner, const QString& title, const QPageLayout& layout, const PagePainter& paint,
                  bool ask) override;
    void printPreview(QWidget* owner, const QString& title, const QPageLayout& layout,
                      const PagePainter& paint) override;
    bool pageSetup(QWidget* owner, QPageLayout& layout) override;
    std::unique_ptr<Progress> progress(QWidget* owner, const QString& label) override;
    WriteResult writeFile(const QString& path, const QByteArray& bytes) override;
    FilesWritten writeFiles(const QList<FileBytes>& files) override;
    bool copyFile(const QString& from, const QString& to) override;
    ReadResult readDocument(const QString& path, qint64 maxBytes) override;

    QList<Message> messages;
    QList<Question> questions;
    // Next answers to questions; with none left the answer is No.
    QList<Answer> answers;
    // Next answers of both save dialogs; an empty one cancels.
    QStringList saveAnswers;
    QStringList saveFilters;
    QString saveSuffix;
    QString saveSuggested;
    // The last save dialog asked before replacing an existing file.
    bool saveAsksBeforeReplacing = false;
    // Next answers of the open dialog; an empty one cancels.
    QStringList openAnswers;
    QStringList openFilters;
    // Next answers of the open dialog for several files; an empty one cancels.
    QList<QStringList> openManyAnswers;
    // Next answers of the text questions; a null one cancels, with none left they are cancelled.
    QStringList textAnswers;
    // The labels and starting texts of the text questions asked.
    QStringList textLabels;
    QStringList textStarts;
    QStringList browserOpened;

    // A print job or a preview, its pages painted into a PDF document on the
    // page layout the program gave.
    struct PrintJob {
        enum class Kind { Dialog, Direct, Preview };
        Kind kind = Kind::Dialog;
        QString title;
        QPageLayout layout;
        QByteArray pdf;
    };
    QList<PrintJob> printJobs;
    // Next answers of the print dialog and of printing without it; with none
    // left the pages are printed.
    QList<Printed> printAnswers;
    // Next layouts chosen in the page setup dialog; with none left it is cancelled.
    QList<QPageLayout> pageSetupAnswers;
    QList<QPageLayout> pageSetupAsked;
    // The labels of the progress bars asked for, and each bar's steps as done of count.
    QStringList progressLabels;
    QList<QList<QPair<int, int>>> progressSteps;
    // «Отмена» pressed on the next bar once it has this many steps done; -1 never.
    int cancelProgressAt = -1;
    // Returns true for a path whose write must fail. Writes from the
    // autosave's thread go straight to the disk, so that a test may set it at
    // any time.
    std::function<bool(const QString&)> failWrite;
    // Why such a write fails.
    WriteError failReason = WriteError::Failed;
    // Gives the error a read of the path must end with, None for a real read.
    std::function<ReadError(const QString&)> failRead;
    // Runs while a message box would be up.
    std::function<void(const Message&)> onMessage;
};

// Every test process: settings and the temporary folder in a folder of its own,
// the recording desktop installed, the application object made.
class TestEnvironment {
public:
    TestEnvironment();
    QString root() const { return m_dir.path(); }
    QString tempBase() const { return m_dir.path() + QStringLiteral("/tmp"); }
    // Where the autosave keeps its files.
    QString stateBase() const { return m_dir.path() + QStringLiteral("/state"); }

private:
    QTemporaryDir m_dir;
};

RecordingDesktop& desktop();

// Runs start-up as the program does; null when it fails.
CMainFrame* startProgram(const QStringList& arguments = {});
void stopProgram();
// Lets closed windows go.
void settle();

// Runs act on the next modal dialog once it is up (it may not return before
// the dialog has closed); the dialog is rejected if act leaves it open.
void whenModal(std::function<void(QWidget*)> act);

// Runs act on the popup (a menu, a list) once it is up, while whatever
// opened it may still be waiting for it to close.
void whenPopup(std::function<void(QWidget*)> act);
// Right-clicks the widget at the point as a user does and, in the menu that
// opens, clicks the item with the given text. The menu's items as they stood,
// with the enabled ones marked "+" and the others "-"; empty when no menu
// opened. An empty item leaves the menu with Escape.
QStringList chooseFromContextMenu(QWidget* widget, QPoint at, const QString& item);
// The same for a menu that open, a key or another event, makes in the window top.
QStringList chooseFromMenuOpenedBy(QWidget* top, const QString& item, const std::function<void()>& open);

// Resizes the main frame until a work window's client area has the given size.
bool sizeWorkClients(CMainFrame* frame, QSize size);

// A left click as a user makes it: press and release over the widget.
void click(QWidget* widget, QPoint at = {});
void doubleClick(QWidget* widget, QPoint at = {});
// Types text key by key as a keyboard would, any script included; '\n' is Enter.
void typeText(QWidget* widget, const QString& text);
// Turns the mouse wheel with the pointer resting at a point of the widget
// (120 to a notch, positive away from the user); the window hands it to
// whatever stands under the pointer, as it does with the desktop's wheel.
void wheel(QWidget* widget, QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Double-clicks a stage of the navigation list (0, 1, 2), or the empty part below them (-1).
void doubleClickStage(CMainFrame* frame, int index);
// Takes problems over as the user does: rows typed in the entry window
// (opened from the navigation list if need be), then FINISH.
void enterProblems(CMainFrame* frame, const QStringList& problems);
// The list taken over as FINISH takes it, without typing: rows locked, TABLE enabled.
void takeOverProblems(CMainFrame* frame, const QStringList& problems);
// The problems taken over and TABLE pressed: the table window, or null.
CDependTable* openTable(CMainFrame* frame, const QStringList& problems);
// The graph window for the problems and the list of influences, as a field
// opened with them shows it; null when it does not open.
CGraf* showGraph(CMainFrame* frame, const QStringList& problems, const std::vector<CDot>& dots);
// Waits until the graph window has painted itself once, as the user first
// sees it; false when it does not.
bool graphPainted(CGraf* graf);
// The list as FINISH or TABLE last took it over.
QStringList committedProblems(CMainFrame* frame);
// The list of influences of the last analysis; empty without one.
std::vector<CDot> graphDots(CMainFrame* frame);
// «Проблема 1» … «Проблема n».
QStringList numberedProblems(int n);
// The named command button of a work window, or null.
CMyButton* button(QWidget* window, const char* name);
// Opens the ribbon's style menu as a user does and clicks the entry.
void chooseStyle(CMainFrame* frame, const QString& text);

// The pixels of a widget as the window last put them on the screen.
QImage onScreen(const QWidget* widget);
// The same widget with everything in it painted afresh.
QImage paintedAfresh(QWidget* widget);

// The control of a window's client area under a point of it, and the point in
// that control's coordinates.
QWidget* controlAt(QWidget* client, QPoint& at);
// Drags the table's thumbs, if need be, until the cell is in sight; false when it cannot be.
bool scrollCellIntoSight(CDependTable* table, int row, int column);
// Opens the list of a table cell with a click where the user sees the cell
// and clicks the item (0 "0", 1 "-->", 2 "<--"); true when the cell then shows it.
bool pickCell(CDependTable* table, int row, int column, int item);

QPoint at(CPoint point);
// Pixels of the colour in the 5 x 5 square round a point.
int inkAround(const QImage& image, QPoint point, QRgb colour);
// What the tooltip shows, as plain lines.
QString tipLines();
// A line 2 pixels wide meets at least one pixel of the 3 x 3 square round a point on it.
bool colourNear(const QImage& image, QPoint point, QRgb colour);
// A point of the segment that no vertex covers, or a null point.
QPoint freePointOn(CPoint from, CPoint to, const std::vector<CPoint>& vertices);

// A new field («Создать», Ctrl+N) with one row per problem, each typed in;
// null when no entry window opened.
CProblemEnteR* typeNewField(CMainFrame* frame, const QStringList& problems);

// The sample field in the windows, as the user gets it there.
// Types nothing: sets the problem list and opens the table.
CDependTable* openTable(CMainFrame* frame, const SampleField& field);
// Sets the table's cells and presses ANALYSE. The graph window it opens, or null.
CGraf* pressAnalyse(CMainFrame* frame, const SampleField& field);
// Both.
CGraf* analyseField(CMainFrame* frame, const SampleField& field);
// The fifteen problems analysed in a 1000 x 700 client, the vertices placed.
CGraf* fifteenProblemGraph(CMainFrame* frame);

#define SNARLWISE_TEST_MAIN(TestObject)                                                                              \
    int main(int argc, char** argv)                                                                                  \
    {                                                                                                                \
        TestEnvironment environment;                                                                                 \
        CKnotframeApp app(argc, argv);                                                                               \
        QTEST_DISABLE_KEYPAD_NAVIGATION                                                                              \
        TestObject test;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&test, argc, argv);                                                                      \
    }
