/*
 * Drives the agreement window through the running program: the tests press ribbon, menu and tab
 * controls and then read the window's labels and tables. Most hand the workshop a CFakeVotes
 * object as the source of votes; one merges saved files instead, so the figures come from a real
 * group field. The program is started and stopped around each test, and file dialogs and questions
 * are answered from lists on desktop() that a test fills beforehand. Further checks cover the jump
 * from a dispute to its cell, the exported PDF and HTML, and the painted pixels.
 */
#include "testsupport.h"
#include "workshop.h"

#include "app/workshopviews.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "windows/agreementwindow.h"
#include "windows/dependtable.h"
#include "windows/structurewindow.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>

namespace {

// A group of five over twenty problems: everyone agrees except on the pairs
// set below, so the figures are known by hand.
class CFakeVotes final : public CAgreementSource {
public:
    // Twenty problems make 190 pairs, so 950 votes. They start as 0, which makes each pair
    // unanimous, and have to exist before Vote copies into them.
    CFakeVotes()
    {
        m_table.participants = {"Анна", "Борис", "Вера", "Глеб", "Дина"};
        m_table.problemCount = 20;
        m_table.votes.assign(PairCountOf(20) * 5, 0);
        m_settled.assign(PairCountOf(20), false);
        // (18, 3): split 2 / 2 / 1, the most divided; (5, 2): 2 / 2 and Дина absent.
        Vote(18, 3, {0, 0, 1, 1, 2});
        // The absent fifth vote leaves 2 of 4, a larger lead than the 2 of 5 on (18,3), so this
        // dispute comes second in the list.
        Vote(5, 2, {1, 1, 2, 2, -1});
        // (7, 1): 3 of 5, the group's pick is 1, Глеб and Дина differ.
        Vote(7, 1, {1, 1, 1, 0, 0});
    }

    // Replaces the five votes of one pair; votes must have exactly five entries. (7,1) is pair 15,
    // so its votes start at 75.
    void Vote(int row, int column, const std::vector<signed char>& votes)
    {
        const std::size_t pair = PairIndex(row, column);
        std::copy(votes.begin(), votes.end(), m_table.votes.begin() + static_cast<std::ptrdiff_t>(pair * 5));
    }
    void Settle(int row, int column) { m_settled[PairIndex(row, column)] = true; }

    // The getters return copies. A later Vote or Settle does not reach a copy already taken, which
    // is why a test hands the source over again after a change.
    CVoteTable Votes() const override { return m_table; }
    std::vector<bool> Settled() const override { return m_settled; }
    std::vector<std::string> ProblemTexts() const override
    {
        // Problem k has its text at k - 1, since rows and columns count from 1.
        std::vector<std::string> texts;
        for (int k = 1; k <= 20; ++k)
            texts.push_back("Проблема " + std::to_string(k));
        return texts;
    }

private:
    CVoteTable m_table;
    std::vector<bool> m_settled;
};

// Finds a command's small button on the ribbon. The same id may also belong to an entry of the
// application menu, so the kind is compared as well; menuItem below looks for that other kind.
CRibbonButton* ribbonElement(CMainFrame* frame, int id)
{
    for (CRibbonButton* element : frame->m_wndRibbonBar->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id && element->GetKind() == CRibbonButton::Kind::Small)
            return element;
    }
    return nullptr;
}

void clickTab(CMainFrame* frame, const QString& title)
{
    QTabBar* bar = frame->TabArea()->findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == title) {
            click(bar, bar->tabRect(i).center());
            return;
        }
    }
    // QFAIL records the failure and leaves only this helper; the calling test goes on to its next
    // check.
    QFAIL(qPrintable(QStringLiteral("no tab %1").arg(title)));
}

CRibbonButton* menuItem(CMainFrame* frame, int id)
{
    for (CRibbonButton* element : frame->m_wndRibbonBar->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id && element->GetKind() == CRibbonButton::Kind::MenuLarge)
            return element;
    }
    return nullptr;
}

// Opens the application menu and clicks one entry. The result is false if the menu does not appear
// or the entry is missing or disabled, and true only once the menu has closed again, so that the
// next click does not land on it.
bool chooseFromMenu(CMainFrame* frame, int id)
{
    click(frame->m_wndRibbonBar->MainButton());
    CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
    CRibbonButton* item = menuItem(frame, id);
    if (!QTest::qWaitForWindowExposed(menu) || !item || !item->isEnabled())
        return false;
    click(item);
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

// The text of a PDF document as poppler reads it, blanks run together.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The fixed text contains nothing the tests look for, so a failed run fails their checks and
    // shows up in the message.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed");
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("\\s+")),
                                                                      QStringLiteral(" "));
}

// An empty cell may have no item at all; it counts as an empty string, so the list has one entry
// for each column.
QStringList rowTexts(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

void clickRow(QTableWidget* table, int row)
{
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the table. Nothing is scrolled here: the row must already be in view.
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// What the window shows is what it paints afresh; the picture, for a look.
QImage verifiedOnScreen(CAgreementWindow* window, const QString& name)
{
    // A widget with the focus may be drawn differently, which would upset the comparison of two
    // pictures taken after different clicks.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QImage shown;
    // Painting may still be under way, so both pictures are taken anew until they match or the
    // wait runs out.
    const bool same = QTest::qWaitFor([&] {
        shown = onScreen(window->Client());
        return shown == paintedAfresh(window->Client());
    });
    // Saved whether or not the pictures matched, so a mismatch can be looked at; the caller learns
    // of it from the null image.
    shown.save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    return same ? shown : QImage();
}

} // namespace

// Each test gets a freshly started program from init, and cleanup puts the shared state back after
// it.
class AgreementWindowTest : public QObject {
    Q_OBJECT
    CMainFrame* m_frame = nullptr;
    // The workshop receives a pointer to this object, so it is a member and outlives the calls
    // within a test.
    CFakeVotes m_votes;

    // Works only while the command is enabled, that is after a source was set or a group field
    // opened; otherwise it gives nullptr at once. The window may appear after the click returns,
    // so it is waited for.
    CAgreementWindow* openFromRibbon()
    {
        CRibbonButton* element = ribbonElement(m_frame, Ids::CmdAgreement);
        if (!element || !element->isEnabled())
            return nullptr;
        click(element, QPoint(element->width() / 2, element->height() / 2));
        if (!QTest::qWaitFor([this] { return m_frame->Workshop().AgreementWindow() != nullptr; }))
            return nullptr;
        return m_frame->Workshop().AgreementWindow();
    }

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        // A fixed size keeps the layout the same from run to run; the test of the jump needs cell
        // (18,3) to start out of sight.
        QVERIFY(sizeWorkClients(m_frame, QSize(900, 600)));
    }

    void cleanup()
    {
        stopProgram();
        m_frame = nullptr;
        // Settle changes the votes object, and without a new one that settlement would carry over
        // into the next test. The program has already stopped by now.
        m_votes = CFakeVotes();
        // Answers a test did not use up would otherwise be given to the dialogs of the next one.
        desktop().messages.clear();
        desktop().questions.clear();
        desktop().answers.clear();
        desktop().openManyAnswers.clear();
        desktop().saveAnswers.clear();
    }

    void command_onlyForAGroupField()
    {
        CRibbonButton* element = ribbonElement(m_frame, Ids::CmdAgreement);
        QVERIFY(element);
        // The ribbon button and the action behind it have to agree, so both are checked while
        // there is no source.
        QVERIFY(!element->isEnabled());
        QVERIFY(!m_frame->Action(Command::Agreement)->isEnabled());
        m_frame->Workshop().SetAgreementSource(&m_votes);
        QVERIFY(element->isEnabled());
        CAgreementWindow* window = openFromRibbon();
        QVERIFY(window);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Согласованность"));

        // No longer a group field: the window goes and the command waits.
        m_frame->Workshop().SetAgreementSource(nullptr);
        // Closing may finish only after control returns to the event loop, hence the repeated
        // check.
        QTRY_VERIFY(!m_frame->Workshop().AgreementWindow());
        QVERIFY(!element->isEnabled());
    }

    void window_showsTheFigures()
    {
        m_frame->Workshop().SetAgreementSource(&m_votes);
        CAgreementWindow* window = openFromRibbon();
        QVERIFY(window);
        const QStringList lines = window->Summary()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Каппа Флейса по всем парам: 0,")), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(QStringLiteral("(по Ландису и Коху).")), qPrintable(lines[0]));
        // 187 of the 190 pairs had everyone alike.
        QCOMPARE(lines[1], QStringLiteral("Все участники выбрали одно и то же в 98 % пар."));
        QCOMPARE(lines[2], QStringLiteral("Спорных пар: 2, урегулировано: 0."));

        QTableWidget* people = window->ParticipantTable();
        QCOMPARE(people->rowCount(), 5);
        // The one pair Анна could have lost is (7,1), where she picked 1 with the group. Numbers
        // appear with a decimal comma.
        QCOMPARE(rowTexts(people, 0), (QStringList{"Анна", "100 %", "1,00"}));
        // Глеб chose otherwise on one of the 188 pairs the group decided.
        QCOMPARE(rowTexts(people, 3).mid(0, 2), (QStringList{"Глеб", "99 %"}));

        QTableWidget* problems = window->ProblemTable();
        // The open disputes (18,3) and (5,2) touch four problems, listed by number: 2, 3, 5, 18.
        // The middle column counts each problem's disputes.
        QCOMPARE(problems->rowCount(), 4);
        QCOMPARE(rowTexts(problems, 0), (QStringList{"2", "1", "Проблема 2"}));
        QCOMPARE(rowTexts(problems, 3), (QStringList{"18", "1", "Проблема 18"}));

        QTableWidget* disputes = window->DisputeTable();
        QCOMPARE(disputes->rowCount(), 2);
        QCOMPARE(rowTexts(disputes, 0), (QStringList{"18 и 3", "«0»: 2, «-->»: 2, «<--»: 1", ""}));
        QCOMPARE(rowTexts(disputes, 1), (QStringList{"5 и 2", "«-->»: 2, «<--»: 2", ""}));

        // A settlement from the document: measured again.
        m_votes.Settle(5, 2);
        // Handing over the same pointer again is enough to have it measured anew. The open window
        // refills its tables, so the pointers taken above are used further.
        m_frame->Workshop().SetAgreementSource(&m_votes);
        QCOMPARE(window->Summary()->text().split(QLatin1Char('\n')).value(2),
                 QStringLiteral("Спорных пар: 1, урегулировано: 1."));
        QCOMPARE(rowTexts(disputes, 1), (QStringList{"5 и 2", "«-->»: 2, «<--»: 2", "да"}));
        // Only (18,3) is still open, which leaves problems 3 and 18.
        QCOMPARE(problems->rowCount(), 2);
    }

    void disputedPair_click_bringsTheCellIntoSight()
    {
        // The table has as many problems as the votes, so each disputed pair has a cell to jump
        // to.
        CDependTable* table = openTable(m_frame, numberedProblems(20));
        QVERIFY(table);
        m_frame->Workshop().SetAgreementSource(&m_votes);
        CAgreementWindow* window = openFromRibbon();
        QVERIFY(window);
        // Without this the later check would prove nothing: the cell could have been in sight all
        // along.
        QVERIFY(!table->Client()->rect().contains(table->CellRect(18, 3)));

        // Brings the page with the disputes to the front; the row has to be visible to be clicked.
        window->Parts()->setCurrentIndex(2);
        clickRow(window->DisputeTable(), 0);
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), table);
        QVERIFY(table->Client()->rect().contains(table->CellRect(18, 3)));

        // Enter on a pair does the same.
        clickTab(m_frame, Q(Text::AgreementTitle));
        // The first jump made the table active, so the agreement window must be back in front
        // before it is given keys.
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), window);
        window->DisputeTable()->setFocus();
        window->DisputeTable()->setCurrentCell(1, 0);
        QTest::keyClick(window->DisputeTable(), Qt::Key_Return);
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), table);
        QVERIFY(table->Client()->rect().contains(table->CellRect(5, 2)));
    }

    // The workshop's five participants' saved files merged as the user does:
    // their agreement as computed by hand. Per pair the votes for 0, 1, 2:
    //   2,1 (0,5,0)  3,1 (1,3,1)  3,2 (5,0,0)  4,1 (1,2,2)  4,2 (0,1,4)
    //   4,3 (3,2,0)  5,1 (1,2,2)  5,2 (5,0,0)  5,3 (1,4,0)  5,4 (2,0,3)
    //   6,1 … 6,4 (4,0,0) each   6,5 (1,2,1), Пётр absent from row 6.
    // Observed agreement, each pair's share of agreeing pairs of voters:
    // (1 + .3 + 1 + .2 + .6 + .4 + .2 + 1 + .6 + .4 + 4 + 1/6) / 15; chance
    // from the picks' shares averaged over pairs, (8.05² + 4.3² + 2.65²) / 15².
    void workshop_mergedFromSavedFiles_measuredByHand()
    {
        const QStringList files = Workshop::WriteFiles(qEnvironmentVariable("TMPDIR"));
        // The file list and the Yes are laid out before the menu is used, because the merge asks
        // for them while it runs.
        desktop().openManyAnswers = {files};
        desktop().answers = {Desktop::Answer::Yes};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdGroupMerge));
        QTRY_VERIFY(m_frame->Model().Field().group);
        CAgreementWindow* window = openFromRibbon();
        QVERIFY(window);

        const double observed = (5.7 + 4 + 1.0 / 6) / 15;
        const double chance = (8.05 * 8.05 + 4.3 * 4.3 + 2.65 * 2.65) / 225;
        // The summary shows only two decimals, so the unrounded kappa is compared here: about
        // 0.658 observed against 0.401 by chance gives 0.428.
        QVERIFY(qAbs(window->Facts().agreement.fleissKappa - (observed - chance) / (1 - chance)) < 1e-12);
        QCOMPARE(window->Summary()->text(),
                 QStringLiteral("Каппа Флейса по всем парам: 0,43 — согласованность умеренная (по Ландису и Коху).\n"
                                "Все участники выбрали одно и то же в 47 % пар.\nСпорных пар: 3, урегулировано: 0."));
        QCOMPARE(rowTexts(window->ParticipantTable(), 0).mid(0, 2), (QStringList{"ira", "100 %"}));
        // Пётр voted on 8 of the 12 decided pairs and chose as the group on 5.
        QCOMPARE(rowTexts(window->ParticipantTable(), 3).mid(0, 2), (QStringList{"petr", "63 %"}));
        QCOMPARE(rowTexts(window->ParticipantTable(), 4).mid(0, 2), (QStringList{"maria", "58 %"}));
        QTableWidget* disputes = window->DisputeTable();
        QCOMPARE(disputes->rowCount(), 3);
        // (4,1) and (5,1) both lead with 2 of 5 and stand in pair order; (6,5), with 2 of 4, is
        // less divided and comes last.
        QCOMPARE(rowTexts(disputes, 0)[0], QStringLiteral("4 и 1"));
        QCOMPARE(rowTexts(disputes, 1)[0], QStringLiteral("5 и 1"));
        QCOMPARE(rowTexts(disputes, 2), (QStringList{"6 и 5", "«0»: 1, «-->»: 2, «<--»: 1", ""}));

        // A pick in the group's table settles a dispute: measured again at once.
        m_frame->m_pDependTable->SetPick(4, 1, Pick::RowOnColumn);
        QCOMPARE(window->Summary()->text().split(QLatin1Char('\n')).value(2),
                 QStringLiteral("Спорных пар: 2, урегулировано: 1."));
        QCOMPARE(rowTexts(disputes, 2), (QStringList{"4 и 1", "«0»: 1, «-->»: 2, «<--»: 2", "да"}));

        // The printed copy of the group field ends with the same figures.
        const QString pdf = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("group.pdf"));
        // The path has to be waiting before the export starts, since the save dialog takes it from
        // this list.
        desktop().saveAnswers = {pdf};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExportPdf));
        QTRY_VERIFY(QFile::exists(pdf));
        // Kept beside the test for a look.
        const QString kept = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("agreement-copy.pdf"));
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(kept);
        QFile::copy(pdf, kept);
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(QStringLiteral("Согласованность участников Каппа Флейса по всем парам: 0,43")),
                 qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("4 и 1: «0»: 1, «-->»: 2, «<--»: 2 — урегулирована")),
                 qPrintable(printed));

        // So does the report on the structure.
        m_frame->Analyse();
        m_frame->ShowStructure(m_frame);
        QTRY_VERIFY(m_frame->m_pStructure);
        const QString report = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("group.html"));
        desktop().saveAnswers = {report};
        m_frame->m_pStructure->SaveReport();
        QFile page(report);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("<h2>Согласованность участников</h2>\n<p>Каппа Флейса по всем парам: 0,43")));
        // The page must end right after the table of disputes, which shows that nothing follows
        // the section.
        QVERIFY(html.endsWith(QStringLiteral("</table>\n</body>\n</html>\n")));

        // Undone to the field before the merge: no votes, no window, no section.
        QUndoStack& steps = m_frame->Document().UndoStack();
        while (steps.canUndo())
            steps.undo();
        // Undoing the merge takes the group field away, and with it the window and the command,
        // although no one closed the window.
        QTRY_VERIFY(!m_frame->Workshop().AgreementWindow());
        QVERIFY(!m_frame->Action(Command::Agreement)->isEnabled());
    }

    void pixels_sameWhenShownAgain()
    {
        CDependTable* table = openTable(m_frame, numberedProblems(20));
        QVERIFY(table);
        m_frame->Workshop().SetAgreementSource(&m_votes);
        CAgreementWindow* window = openFromRibbon();
        QVERIFY(window);
        window->Parts()->setCurrentIndex(2);
        const QImage first = verifiedOnScreen(window, QStringLiteral("agreement-first.png"));
        QVERIFY2(!first.isNull(), "the screen differs from the window painted afresh");
        // Not blank: the summary's dark letters stand on the light client.
        QLabel* summary = window->Summary();
        // The label's position is mapped to the client, because the picture starts at the client's
        // corner. Only the summary is cut out, so dark pixels elsewhere can't satisfy the check.
        const QImage letters =
            first.copy(QRect(summary->mapTo(window->Client(), QPoint(0, 0)), summary->size()));
        int dark = 0;
        for (int y = 0; y < letters.height(); ++y) {
            // Each comparison adds 0 or 1, so this counts the pixels darker than grey level 100.
            for (int x = 0; x < letters.width(); ++x)
                dark += qGray(letters.pixel(x, y)) < 100;
        }
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));

        // Going to another tab and back makes the window appear a second time without any change
        // to its content.
        clickTab(m_frame, Q(Text::DependTableTitle));
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), table);
        clickTab(m_frame, Q(Text::AgreementTitle));
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), window);
        const QImage again = verifiedOnScreen(window, QStringLiteral("agreement-again.png"));
        QVERIFY2(!again.isNull(), "shown again, the screen differs from the window painted afresh");
        // The earlier checks compare the screen with a fresh painting; this one compares the two
        // showings, pixel by pixel, so that nothing may shift or change in between.
        QCOMPARE(again, first);
    }
};

SNARLWISE_TEST_MAIN(AgreementWindowTest)
#include "tst_agreementwindow.moc"
