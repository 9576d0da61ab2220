// The vertices are placed by the analysis, not by the graph window's paint:
// analysing again keeps what the user arranged, undo and redo give back the
// very picture, and what is written or printed never waits for a paint.
#include "testsupport.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "samplefield.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/structurewindow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QUndoStack>

#include <map>
#include <optional>

namespace {

const QRgb Black = qRgb(0, 0, 0);

// Without TMPDIR the path is relative, and the file lands in the current directory.
QString scratch(const QString& name)
{
    return QDir(qEnvironmentVariable("TMPDIR")).filePath(name);
}

// An unreadable file and an empty one both give an empty array; the caller has to notice from the
// contents.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns a copy, so positions kept from before an action can be compared with those after it. A
// field without a graph gives an empty vector.
std::vector<CPoint> modelPositions(CMainFrame* frame)
{
    const std::optional<CProblemField::Graph>& graph = frame->Model().Field().graph;
    return graph ? graph->positions : std::vector<CPoint>();
}

// Vertices are numbered from 1 as on the screen, so vertex 3 is Points()[2]. A k of 0 would index
// out of range.
QPoint centre(CGraf* graf, int k)
{
    return at(graf->Points()[std::size_t(k - 1)]);
}

// Moves in quarters, so the window sees a real drag and not a jump. For an offset of (25, 35) the
// first move is rounded to (6, 9) and the fourth lands exactly on the target, where the button is
// released.
void drag(QWidget* client, QPoint from, QPoint to)
{
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(client, from + (to - from) * step / 4);
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, to);
}

// Every vertex is drawn where the window says it stands.
bool drawnAtItsPlace(CGraf* graf)
{
    // Grabbing paints the client now, so the picture is current. With no points the loop checks
    // nothing and the answer is true, which is why callers also compare the points themselves.
    const QImage image = graf->Client()->grab().toImage();
    for (const CPoint& point : graf->Points()) {
        if (!colourNear(image, at(point) + QPoint(0, -12), Black))
            return false;
    }
    return true;
}

// The table window has to be open; it is brought to the front first so that the click reaches a
// visible button.
void pressAnalyse(CMainFrame* frame)
{
    frame->m_pDependTable->ActivateFrame();
    click(button(frame->m_pDependTable, "ANALYSE"));
}

// Opens the application menu and clicks «Экспорт в PDF...».
bool exportPdf(CMainFrame* frame)
{
    click(frame->m_wndRibbonBar->MainButton());
    CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    // Finds the entry by its command, not by its text. If it is disabled the loop finds nothing to
    // click and the export counts as failed.
    for (CRibbonButton* element : menu->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == Ids::CmdFileExportPdf && element->isEnabled()) {
            click(element);
            // True once the menu has closed. The name of the file to save must be queued on the
            // desktop beforehand, since the click leads to that question.
            return QTest::qWaitFor([menu] { return !menu->isVisible(); });
        }
    }
    return false;
}

// The words of a PDF document as pdftotext reads them.
QString pdfText(const QString& path)
{
    // Needs pdftotext on the search path; the dash makes it write to standard output. If it cannot
    // be started the text is empty, and the caller's search for the graph's heading fails.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Compares three views of the same graph: the positions in the model, the points the window
// reports and the pixels it paints.
class PlacedByAnalysisTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_frame = nullptr;

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
    }

    // Answers queued but not used up by a test would otherwise reply to the dialogs of the next
    // one.
    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
        desktop().questions.clear();
        desktop().answers.clear();
        desktop().saveAnswers.clear();
    }

    // The text of a row steers the test: beginning with "pick" changes the table first, and the
    // last word names the way of analysing again.
    void analyseAgain_keepsTheArrangedGraph_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("ANALYSE with nothing changed") << QStringLiteral("analyse");
        QTest::newRow("ANALYSE after a pick") << QStringLiteral("pick, analyse");
        QTest::newRow("«Обновить» in «Структура поля» after a pick") << QStringLiteral("pick, refresh");
        QTest::newRow("«Граф» double-clicked after a pick") << QStringLiteral("pick, stage");
    }

    void analyseAgain_keepsTheArrangedGraph()
    {
        QFETCH(QString, way);
        CGraf* graf = fifteenProblemGraph(m_frame);
        QVERIFY(graf);
        // Arranging and then dragging vertex 3 gives positions that neither a new placing nor the
        // arrangement alone would produce, so a graph placed afresh would be noticed.
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Q(Text::GrafArrange));
        drag(graf->Client(), centre(graf, 3), centre(graf, 3) + QPoint(25, 35));
        const std::vector<CPoint> arranged = modelPositions(m_frame);
        QCOMPARE(graf->Points(), arranged);
        const std::vector<CDot> before = graphDots(m_frame);

        // Opened before the pick, so that the click on the refresh button has to bring the graph
        // up to date; the check after the pick confirms that it is outdated.
        if (way.contains(QLatin1String("refresh")))
            m_frame->ShowStructure(m_frame);
        if (way.startsWith(QLatin1String("pick"))) {
            // 1 → 2 taken back.
            QVERIFY(pickCell(m_frame->m_pDependTable, 2, 1, 0));
            QVERIFY(m_frame->Model().IsGraphOutdated());
        }
        if (way.endsWith(QLatin1String("analyse"))) {
            pressAnalyse(m_frame);
        } else if (way.endsWith(QLatin1String("refresh"))) {
            CStructureWindow* structure = m_frame->m_pStructure;
            QVERIFY(structure);
            structure->ActivateFrame();
            click(structure->findChild<QPushButton*>(QStringLiteral("refresh")));
        } else {
            doubleClickStage(m_frame, 2);
        }

        QVERIFY(!m_frame->Model().IsGraphOutdated());
        // The dots must differ exactly in the rows with a pick, which proves that the analysis ran
        // on the new table while the positions stayed.
        QCOMPARE(graphDots(m_frame) != before, way.startsWith(QLatin1String("pick")));
        QCOMPARE(modelPositions(m_frame), arranged);
        // Fetched again, since the analysis could have put another window in place of the one held
        // so far.
        graf = m_frame->m_pGraf;
        QVERIFY(graf);
        graf->ActivateFrame();
        QCOMPARE(graf->Points(), arranged);
        QVERIFY(drawnAtItsPlace(graf));
    }

    // Analyse, save, undo, redo: the same picture, the title clean, the file
    // holding what the screen shows.
    void analyseUndoneAndRedone_theSamePicture()
    {
        CDependTable* table = openTable(m_frame, FifteenProblems());
        QVERIFY(table);
        // Done before the analysis, because the positions depend on the size of the graph window's
        // client.
        QVERIFY(sizeWorkClients(m_frame, QSize(1000, 700)));
        QVERIFY(pickCell(table, 2, 1, 2));
        pressAnalyse(m_frame);
        QVERIFY(m_frame->m_pGraf);
        QVERIFY(graphPainted(m_frame->m_pGraf));
        const std::vector<CPoint> analysed = modelPositions(m_frame);
        QCOMPARE(analysed.size(), std::size_t(15));
        QCOMPARE(m_frame->m_pGraf->Points(), analysed);

        const QString path = scratch(QStringLiteral("analysed.snarl"));
        // Queued before Ctrl+S, which asks for a file name as the field has none yet.
        desktop().saveAnswers = {path};
        QTest::keyClick(m_frame, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(path));
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(m_frame, Qt::Key_Z, Qt::ControlModifier);
            // Undoing the analysis takes the graph window away, so the pointer has to be fetched
            // again after the redo.
            QVERIFY(!m_frame->m_pGraf);
            // The file was saved with the analysis in it, so the undone state differs from it and
            // is marked; the redo returns to the saved state and the mark must go.
            QVERIFY(m_frame->windowTitle().contains(QLatin1Char('*')));
            QTest::keyClick(m_frame, Qt::Key_Y, Qt::ControlModifier);
            CGraf* graf = m_frame->m_pGraf;
            QVERIFY(graf);
            graf->ActivateFrame();
            QCOMPARE(modelPositions(m_frame), analysed);
            QCOMPARE(graf->Points(), analysed);
            QVERIFY(drawnAtItsPlace(graf));
            QVERIFY(!m_frame->windowTitle().contains(QLatin1Char('*')));
        }
        // Reads the file back on its own, so that positions and the whole field are compared with
        // what was really written.
        const CFieldFileResult read = ReadFieldFile(readFile(path));
        QVERIFY(read.field && read.field->graph);
        QCOMPARE(read.field->graph->positions, analysed);
        QVERIFY(*read.field == m_frame->Model().Field());
    }

    // A long sitting: picks, drags, arrangements, analyses and a problem
    // added late, all undone and all redone; every step gives back its graph.
    void longSitting_undoneAndRedone_everyGraphAsItWas()
    {
        CGraf* graf = fifteenProblemGraph(m_frame);
        QVERIFY(graf);
        QUndoStack& stack = m_frame->Document().UndoStack();
        // Opening the sample graph may already have filled the stack, so the steps are counted
        // from here.
        const int start = stack.index();
        // Keyed by the position in the undo stack. The optional may be empty, for a state that has
        // no graph.
        std::map<int, std::optional<CProblemField::Graph>> graphs;
        // What the screen shows: the graph window painted.
        const auto shownGraph = [this] {
            // Painting comes before the model is read, so a paint that moved a vertex would show
            // up as a difference. After an undo there may be no graph window to paint.
            if (CGraf* shown = m_frame->m_pGraf)
                shown->Client()->grab();
            return m_frame->Model().Field().graph;
        };
        // One action may push several commands; positions passed over in between are not recorded
        // and are skipped when comparing.
        const auto record = [&] { graphs[stack.index()] = shownGraph(); };
        record();
        const auto graph = [this] {
            m_frame->m_pGraf->ActivateFrame();
            return m_frame->m_pGraf.data();
        };
        // 26 steps: the late problem's typing is one of them.
        for (int step = 0; stack.index() < start + 26; ++step) {
            // Four actions take turns: a pick, a drag, an analysis, and an arrangement or a
            // restoring.
            switch (step % 4) {
            case 0:
                // The row runs from 2 to 14 and wraps: step 4 picks in row 6, step 16 in row 5.
                QVERIFY(pickCell(m_frame->m_pDependTable, 2 + step % 13, 1 + step % 2, 1 + step % 2));
                break;
            case 1:
                graf = graph();
                // The vertex changes with the step and stays within the first fifteen: step 1
                // drags vertex 2, step 17 vertex 3.
                drag(graf->Client(), centre(graf, 1 + step % 15), centre(graf, 1 + step % 15) + QPoint(15, -20));
                break;
            case 2:
                pressAnalyse(m_frame);
                break;
            case 3:
                graf = graph();
                // Steps 3 and 11 arrange, steps 7 and 15 restore.
                chooseFromContextMenu(graf->Client(), QPoint(500, 300),
                                      step % 8 == 3 ? Q(Text::GrafArrange) : Q(Text::GrafRestore));
                break;
            }
            record();
            if (step == 12) {
                // A problem added late: typed, taken over, its table built and analysed.
                enterProblems(m_frame, {QStringLiteral("Поздняя проблема")});
                // Recorded after each part, since entering, building the table and analysing are
                // separate places on the stack to come back to.
                record();
                click(button(m_frame->m_pProblemEnter, "TABLE"));
                record();
                pressAnalyse(m_frame);
                record();
                QCOMPARE(m_frame->Model().Field().graph->positions.size(), std::size_t(16));
                graf = graph();
                // Vertex 16 belongs to the late problem, so undo and redo also have to cope with a
                // moved vertex that earlier graphs lack.
                drag(graf->Client(), centre(graf, 16), centre(graf, 16) + QPoint(-30, 10));
                record();
            }
        }
        const int end = stack.index();
        // Goes below the starting index down to the empty stack, then redoes all of it. After each
        // undo the stack stands at this index.
        for (int index = end - 1; index >= 0; --index) {
            stack.undo();
            // The lookup comes first because operator[] would insert an empty graph for an index
            // that was not recorded.
            if (graphs.contains(index))
                QVERIFY2(shownGraph() == graphs[index],
                         qPrintable(QStringLiteral("undone to step %1").arg(index)));
        }
        for (int index = 1; index <= end; ++index) {
            stack.redo();
            if (graphs.contains(index))
                QVERIFY2(shownGraph() == graphs[index],
                         qPrintable(QStringLiteral("redone to step %1").arg(index)));
        }
        graf = graph();
        QCOMPARE(graf->Points(), graphs[end]->positions);
        QVERIFY(drawnAtItsPlace(graf));
    }

    // The band the analysis places in is that of the graph window it opens,
    // whether other windows stand in the tabbed area or none does.
    void placementHeight_isTheGraphWindowsClientHeight_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::newRow("beside the table") << false;
        QTest::newRow("no window open") << true;
    }

    void placementHeight_isTheGraphWindowsClientHeight()
    {
        QFETCH(bool, alone);
        QVERIFY(sizeWorkClients(m_frame, QSize(1000, 640)));
        QVERIFY(openTable(m_frame, FifteenProblems().problems));
        // With no window left, the analysis cannot take the height from one that is already open.
        if (alone)
            m_frame->TabArea()->closeAllSubWindows();
        settle();
        QCOMPARE(m_frame->TabArea()->subWindowList().isEmpty(), alone);
        // The table's ANALYSE button went with its window, so the graph stage in the navigation
        // list starts the analysis instead.
        if (alone)
            doubleClickStage(m_frame, 2);
        else
            pressAnalyse(m_frame);
        CGraf* graf = m_frame->m_pGraf;
        QVERIFY(graf);
        QCOMPARE(m_frame->TabArea()->subWindowList().size(), alone ? 1 : 2);
        std::vector<CPoint> placed;
        // The expected positions are computed from a new sequence and the real client size, so
        // they match only if the analysis drew the same random numbers and used the same width and
        // height.
        CRandomSequence fresh;
        PlaceVertices(placed, 15, graf->Client()->width(), graf->Client()->height(), fresh);
        QCOMPARE(graf->Points(), placed);
    }

    // «Экспорт в PDF...» straight after «Обновить», the graph never painted:
    // the copy holds the graph with every vertex.
    void exportPdf_rightAfterRefresh_holdsTheGraph()
    {
        QVERIFY(fifteenProblemGraph(m_frame));
        // The structure window is opened before the pick and activated afterwards, so the refresh
        // is clicked there and the graph window is not brought to the front before the export.
        m_frame->ShowStructure(m_frame);
        CStructureWindow* structure = m_frame->m_pStructure;
        QVERIFY(structure);
        QVERIFY(pickCell(m_frame->m_pDependTable, 2, 1, 0));
        structure->ActivateFrame();
        click(structure->findChild<QPushButton*>(QStringLiteral("refresh")));
        QVERIFY(!m_frame->Model().IsGraphOutdated());

        const QString path = scratch(QStringLiteral("refreshed.pdf"));
        desktop().saveAnswers = {path};
        QVERIFY(exportPdf(m_frame));
        const QString text = pdfText(path);
        const qsizetype graphPage = text.indexOf(QStringLiteral("Граф проблемного поля"));
        QVERIFY2(graphPage >= 0, qPrintable(text));
        // Searches from the graph's heading onwards, since numbers on earlier pages prove nothing.
        // Splitting into whole words keeps the 1 in 15 from passing for vertex 1.
        const QStringList numbers = text.mid(graphPage).split(QRegularExpression(QStringLiteral("\\s+")));
        for (int k = 1; k <= 15; ++k)
            QVERIFY2(numbers.contains(QString::number(k)), qPrintable(QStringLiteral("vertex %1 missing").arg(k)));
        QCOMPARE(modelPositions(m_frame).size(), std::size_t(15));
    }
};

// As the class with Q_OBJECT lives in this source file, moc's output is included after it.
SNARLWISE_TEST_MAIN(PlacedByAnalysisTest)
#include "tst_placedbyanalysis.moc"
