/*
 * Drives the running program with keys and clicks to check that a problem field survives saving
 * and reopening, and that the user is asked or told the right thing when files are bad, changed or
 * refused. The helpers build a field, save or open it and take a snapshot of the windows, which
 * the tests compare before and after. Dialogs are answered from lists in the shared desktop()
 * object, so a test fills these before it sends the key that raises the dialog, then reads back
 * the recorded questions and messages. Program, settings and desktop() are put back between tests,
 * but files in the temporary folder stay.
 */
#include "testsupport.h"

#include "app/fielddocument.h"
#include "field/fieldfile.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QDropEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The two enums are columns of data-driven tests, and addColumn and QFETCH pass their values
// through Qt's meta type system.
Q_DECLARE_METATYPE(Desktop::Answer)
Q_DECLARE_METATYPE(Desktop::WriteError)

namespace {

// Gives a path without creating anything. TMPDIR has to be set by whoever runs the tests: with an
// empty value QDir means the current folder.
QString tmp(const QString& name)
{
    return QDir(qEnvironmentVariable("TMPDIR")).filePath(name);
}

// An existing file of that name is replaced, which one test uses to play another program writing
// the same file. The path comes back even when the file could not be opened; by then the QFile has
// been destroyed, so the bytes are flushed and the file is closed.
QString writeBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = tmp(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A file that cannot be opened reads the same as an empty one, so comparing two reads proves
// something when one of them is known to hold bytes.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The answer is put in place before the key, because the dialog is raised and answered while
// keyClick runs. Assigning the list, not appending to it, also drops an answer left over from an
// earlier step.
void saveAs(CMainFrame* frame, const QString& path)
{
    desktop().saveAnswers = {path};
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
}

// With unsaved work the program asks about it before opening, so a caller that wants a particular
// reply sets desktop().answers first.
void open(CMainFrame* frame, const QString& path)
{
    desktop().openAnswers = {path};
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    // What the windows made ask for once the command returns to the event loop.
    QCoreApplication::processEvents();
}

// subWindowList() goes by order of creation unless told otherwise, so the last title belongs to
// the window made last, however the windows are stacked.
QStringList titles(CMainFrame* frame)
{
    QStringList list;
    for (QMdiSubWindow* window : frame->TabArea()->subWindowList())
        list.append(window->windowTitle());
    return list;
}

// The problem list of a file written by hand, not by the program.
QByteArray fileOfProblems(const QStringList& problems)
{
    // The texts go in without JSON escaping, so they must hold no quotes, backslashes or line
    // breaks. For the one text a the result has "problems": ["a"] and "lockedRows": 1; an empty
    // list gives [] and 0.
    QByteArray bytes = "{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 1, \"problems\": [";
    for (qsizetype k = 0; k < problems.size(); ++k)
        bytes += (k ? ", \"" : "\"") + problems.at(k).toUtf8() + "\"";
    return bytes + "], \"input\": {\"finished\": true, \"lockedRows\": " + QByteArray::number(problems.size()) + "}}";
}

// Everything of a field the user can see or reach, besides pixels.
struct Observed {
    QStringList titles;
    QStringList problems;
    // The dots come from the graph and the picks further down from the table, so the two are
    // compared independently of each other.
    std::vector<CDot> dots;
    QStringList rows;
    QList<bool> rowsEnabled;
    bool tableButton = false;
    QStringList entryTexts;
    QStringList tableProblems;
    QList<int> picks;
    QStringList tableTexts;
    std::vector<CPoint> points;
    bool operator==(const Observed&) const = default;
};

// A window that is not open leaves its part of the snapshot at the default values. Call this
// before pixels(), which takes the focus away from the widget that has it.
Observed observe(CMainFrame* frame)
{
    Observed seen;
    seen.titles = titles(frame);
    seen.problems = committedProblems(frame);
    seen.dots = graphDots(frame);
    if (CProblemEnteR* entry = frame->m_pProblemEnter) {
        for (int k = 0; k < entry->GetProblemCount(); ++k) {
            seen.rows.append(entry->ProblemField(k)->toPlainText());
            seen.rowsEnabled.append(entry->ProblemField(k)->isEnabled());
        }
        seen.tableButton = button(entry, "TABLE")->isEnabled();
        seen.entryTexts = {entry->TitleField()->toPlainText(), entry->HelpField()->toPlainText()};
    }
    if (CDependTable* table = frame->m_pDependTable) {
        // Table rows and columns count from 1, while the entry window's rows above count from 0.
        const int n = table->GetProblemCount();
        for (int k = 1; k <= n; ++k)
            seen.tableProblems.append(table->TableProblem(k));
        // Walks the cells below the diagonal, row by row: (2,1), (3,1), (3,2) and so on. Three
        // problems give 3 picks, 300 give 300 * 299 / 2 = 44850. Row 1 has no such cell, so the
        // loop starts at 2.
        for (int row = 2; row <= n; ++row) {
            for (int column = 1; column < row; ++column)
                seen.picks.append(static_cast<int>(table->Picks().At(row, column)));
        }
        seen.tableTexts = {table->TitleField()->toPlainText(), table->HelpField()->toPlainText(),
                           table->CornerField()->toPlainText()};
        for (int k = 1; k <= n; ++k)
            seen.tableTexts << table->ColumnHead(k)->toPlainText() << table->RowHead(k)->toPlainText();
    }
    // The points are filled in by the graph's first paint, so a snapshot taken earlier would find
    // none; analyse() waits for this.
    if (frame->m_pGraf)
        seen.points = frame->m_pGraf->Points();
    return seen;
}

// Without a caret, which stands wherever the focus happens to be.
QImage pixels(CWorkWindow* window)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // One fixed format keeps the comparison to the colours, whatever format the grab came in. No
    // window gives a null image, and two null images compare equal, so cases without a table or
    // graph pass through the same checks.
    return window ? window->Client()->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The table is read from the frame after the clicks, since it is the second click that makes it.
// The result is null when no table came, and the callers in build() test for that.
CDependTable* buildTable(CMainFrame* frame, CProblemEnteR* entry)
{
    click(button(entry, "FINISH"));
    click(button(entry, "TABLE"));
    return frame->m_pDependTable;
}

// True once the graph holds at least one point for each committed problem. qWaitFor keeps the
// event loop running so that the paint can happen, and gives up with false after its time limit.
bool analyse(CMainFrame* frame)
{
    click(button(frame->m_pDependTable, "ANALYSE"));
    // The first paint places the vertices.
    return frame->m_pGraf && QTest::qWaitFor([frame] {
               return frame->m_pGraf->Points().size() >= static_cast<std::size_t>(committedProblems(frame).size());
           });
}

// Three problems with an influence each way and a root problem.
bool pickThree(CDependTable* table)
{
    // Arguments are row, column and the item to choose. These three cells are the whole lower
    // triangle of a table of three problems, so the table passed in must have three. The first
    // cell that cannot be set ends the attempt.
    if (!pickCell(table, 2, 1, 1) || !pickCell(table, 3, 1, 0) || !pickCell(table, 3, 2, 2))
        return false;
    // Back to the first cell, where a reopened table starts: the combo box
    // standing over a cell draws its corners over the drawn ones.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    return true;
}

// Makes the field of a case the way a user makes it; false when a step failed.
bool build(CMainFrame* frame, const QString& name)
{
    const QStringList three = {QStringLiteral("Нехватка кадров"), QStringLiteral("Низкая зарплата"),
                               QStringLiteral("Текучесть персонала")};
    if (name == QLatin1String("empty field"))
        return true;
    // Three rows go through FINISH and a fourth, index 3, is added and typed afterwards. The file
    // then has to record input caught midway, not just a plain list of problems.
    if (name == QLatin1String("unfinished input")) {
        CProblemEnteR* entry = typeNewField(frame, three);
        click(button(entry, "FINISH"));
        click(button(entry, "ADD"));
        typeText(entry->ProblemField(3), QStringLiteral("Добавлена после «Закончить»"));
        return entry->GetProblemCount() == 4;
    }
    if (name == QLatin1String("finished with table")) {
        CDependTable* table = buildTable(frame, typeNewField(frame, three));
        return table && pickThree(table);
    }
    // Both cases take the same steps and differ in their texts. The second set has a line break,
    // quotes and a backslash, which JSON must escape, and an emoji that takes two UTF-16 units in
    // a QString.
    if (name == QLatin1String("with graph") || name == QLatin1String("Cyrillic, emoji and line breaks")) {
        const QStringList problems =
            name == QLatin1String("with graph")
                ? three
                : QStringList{QStringLiteral("Строка первая\nстрока вторая"), QStringLiteral("Эмодзи 😀 и «ёлочки»"),
                              QStringLiteral("Кавычки \"прямые\" и \\ обратная черта")};
        CDependTable* table = buildTable(frame, typeNewField(frame, problems));
        return table && pickThree(table) && analyse(frame);
    }
    if (name == QLatin1String("changed texts")) {
        CProblemEnteR* entry = typeNewField(frame, three);
        // Selecting the standing title first makes the typed text replace it; otherwise the typing
        // would go in beside it.
        entry->TitleField()->selectAll();
        typeText(entry->TitleField(), QStringLiteral("Мои проблемы"));
        CDependTable* table = buildTable(frame, entry);
        if (!table || !pickThree(table))
            return false;
        table->TitleField()->setPlainText(QStringLiteral("Мои связи"));
        click(table->CornerField());
        typeText(table->CornerField(), QStringLiteral("угол"));
        return analyse(frame);
    }
    if (name == QLatin1String("300 problems, every pick set")) {
        // Far too many picks to make by hand: a file of them, opened.
        std::vector<std::string> texts;
        for (int k = 1; k <= 300; ++k)
            texts.push_back(QStringLiteral("Проблема номер %1: нехватка ресурсов и сроков").arg(k).toStdString());
        CProblemField field;
        field.problems = NumberedProblems(texts);
        // Entry, table and graph each receive the problem list, so all three are filled from the
        // one list and agree with each other.
        field.entry = CProblemField::Entry{field.problems, 300, true, {}, {}};
        field.table = CProblemField::Table{field.problems, CPicks(300), {}, {}, {}};
        // Gives each cell below the diagonal the value 1 or 2, never 0: (2,1) gets 1 + 3 % 2 = 2,
        // (3,1) gets 1 + 4 % 2 = 1 and (3,2) gets 2 again.
        for (int row = 2; row <= 300; ++row) {
            for (int column = 1; column < row; ++column)
                field.table->picks.Set(row, column, static_cast<Pick>(1 + (row + column) % 2));
        }
        std::vector<CDot> dots;
        // The dots are derived from the picks just set, so that the graph written to the file
        // matches its table.
        CollectDots(field.table->picks, dots);
        field.graph = CProblemField::Graph{field.problems, dots, {}, {}};
        // Spreads the vertices with x from 212 to 775 and y from 212 to 511; k = 16 gives (212 +
        // 592 % 564, 212 + 848 % 300) = (240, 460). As 53 and 300 share no factor, the 300 values
        // of y all differ and no two vertices coincide.
        for (int k = 0; k < 300; ++k)
            field.graph->positions.push_back({212 + (k * 37) % 564, 212 + (k * 53) % 300});
        // Opening a file gives the field a name at once, unlike the cases made by typing. The
        // round trip test looks at the path name for this reason.
        open(frame, writeBytes(QStringLiteral("three-hundred.snarl"), WriteFieldFile(field)));
        return frame->m_pGraf && frame->m_pDependTable->GetProblemCount() == 300;
    }
    // A case name that none of the branches knows counts as a failed step, so a misspelt row
    // cannot pass as an empty field.
    return false;
}

} // namespace

class FieldSaveTest : public QObject {
    Q_OBJECT
private slots:
    // The list of recent files outlives a run of the program, so without this a test would start
    // with the files of the one before.
    void init() { QSettings().clear(); }

    void cleanup()
    {
        // The program is stopped before the lists are emptied, so anything it says or asks while
        // closing is thrown away too and does not reach the next test.
        stopProgram();
        desktop().messages.clear();
        desktop().questions.clear();
        desktop().answers.clear();
        desktop().saveAnswers.clear();
        desktop().openAnswers.clear();
        desktop().failWrite = nullptr;
        desktop().failRead = nullptr;
    }

    void saveOpenSave_sameFieldAndBytes_data()
    {
        QTest::addColumn<QString>("name");
        // These names are also the keys that build() compares, so a new row needs a branch there.
        for (const char* name : {"empty field", "unfinished input", "finished with table", "with graph",
                                 "Cyrillic, emoji and line breaks", "changed texts",
                                 "300 problems, every pick set"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Takes a snapshot, saves, empties the program, reopens the file, compares the snapshots and
    // saves again under a second name. The two files must then be the same byte for byte.
    void saveOpenSave_sameFieldAndBytes()
    {
        QFETCH(QString, name);
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Snarlwise"));
        QVERIFY2(build(frame, name), "the field could not be made");
        const Observed before = observe(frame);
        // The graph is drawn while it is in front, then the table is brought forward for its own
        // picture and the graph put back. The same order is followed after reopening, so both
        // pairs of pictures show windows in the same state.
        const QImage graphBefore = pixels(frame->m_pGraf);
        if (frame->m_pDependTable)
            frame->m_pDependTable->ActivateFrame();
        const QImage tableBefore = pixels(frame->m_pDependTable);
        if (frame->m_pGraf)
            frame->m_pGraf->ActivateFrame();
        // The empty field has no changes to mark, and the field of 300 problems already bears its
        // file's name. The other cases are new and unsaved, hence the standing name with a star.
        if (name != QLatin1String("empty field") && frame->Field().GetPathName().isEmpty())
            QCOMPARE(frame->windowTitle(), QStringLiteral("Новое поле* — Snarlwise"));

        const QString first = tmp(QStringLiteral("first.snarl"));
        saveAs(frame, first);
        QVERIFY(QFile::exists(first));
        QCOMPARE(desktop().saveSuffix, QStringLiteral("snarl"));
        QCOMPARE(desktop().saveFilters, QStringList({QStringLiteral("Проблемное поле Snarlwise (*.snarl)")}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("first.snarl — Snarlwise"));
        QVERIFY(!frame->Document().IsModified());

        // A new field in between, so that nothing of the old one can stay behind.
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        // A new field leaves an entry window with no rows, while the table and graph windows are
        // gone.
        QCOMPARE(frame->m_pProblemEnter->GetProblemCount(), 0);
        QVERIFY(!frame->m_pDependTable && !frame->m_pGraf);
        open(frame, first);
        QCOMPARE(desktop().openFilters,
                 QStringList({QStringLiteral("Проблемное поле Snarlwise (*.snarl)"), QStringLiteral("Все файлы (*)")}));
        QVERIFY(desktop().messages.isEmpty());
        // Covers the new field as well as the opening: just after a save there were no changes to
        // ask about either time.
        QVERIFY(desktop().questions.isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("first.snarl — Snarlwise"));
        QVERIFY(!frame->Document().IsModified());

        // Compared part by part, so that a failure points at the part that was lost.
        const Observed after = observe(frame);
        QCOMPARE(after.titles, before.titles);
        QCOMPARE(after.problems, before.problems);
        QVERIFY(after.dots == before.dots);
        QCOMPARE(after.rows, before.rows);
        QCOMPARE(after.rowsEnabled, before.rowsEnabled);
        QCOMPARE(after.tableButton, before.tableButton);
        QCOMPARE(after.entryTexts, before.entryTexts);
        QCOMPARE(after.tableProblems, before.tableProblems);
        QCOMPARE(after.picks, before.picks);
        QCOMPARE(after.tableTexts, before.tableTexts);
        QVERIFY(after.points == before.points);
        // The last window made is the one in front, as on the road.
        if (!titles(frame).isEmpty())
            QCOMPARE(frame->TabArea()->activeSubWindow()->windowTitle(), titles(frame).constLast());
        QCOMPARE(pixels(frame->m_pGraf), graphBefore);
        if (frame->m_pDependTable)
            frame->m_pDependTable->ActivateFrame();
        QCOMPARE(pixels(frame->m_pDependTable), tableBefore);

        const QString second = tmp(QStringLiteral("second.snarl"));
        saveAs(frame, second);
        // Catches what the windows do not show, such as a value that is read back but written out
        // differently or left out the second time.
        QCOMPARE(readBytes(second), readBytes(first));
    }

    void reopenedGraph_reportsAndSavesForPrint()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(build(frame, QStringLiteral("with graph")));
        const QString report = Desktop::instance().tempFolder() + QStringLiteral("Report.htm");
        const QString page = tmp(QStringLiteral("print.htm"));
        // The report has to come first: the button that saves for print is disabled on a graph
        // whose report has not been made in this run.
        click(button(frame->m_pGraf, "REPORT"));
        desktop().saveAnswers = {page};
        click(frame->m_pGraf->m_pBtnSave);
        const QByteArray reportBefore = readBytes(report);
        const QByteArray pageBefore = readBytes(page);
        QVERIFY(!reportBefore.isEmpty() && !pageBefore.isEmpty());
        const QString path = tmp(QStringLiteral("report.snarl"));
        saveAs(frame, path);
        // Both files are removed once the first run is over, so what is read further down can only
        // come from the second run.
        stopProgram();
        QFile::remove(report);
        QFile::remove(page);

        frame = startProgram({path});
        QVERIFY(frame && frame->m_pGraf);
        // The graph area is still empty just after the start and is filled while events are
        // processed, so wait for it before asking for a report.
        QTRY_VERIFY(!frame->m_pGraf->m_rcGraphArea.isEmpty());
        // A graph made again starts like a new one: nothing to save for print yet.
        QVERIFY(!frame->m_pGraf->m_pBtnSave->isEnabled());
        click(button(frame->m_pGraf, "REPORT"));
        // This run of the program keeps its report, and the picture it shows, in a folder of its own.
        const QString temp = Desktop::instance().tempFolder();
        // The report names its folder, so the old folder is replaced by the new one in the
        // expected bytes. path() drops the closing slash, which is why it is added back;
        // tempFolder() already ends with one. encodeName() gives the folder as bytes, to be
        // searched for in bytes.
        QCOMPARE(readBytes(temp + QStringLiteral("Report.htm")),
                 QByteArray(reportBefore).replace(QFile::encodeName(QFileInfo(report).path() + QLatin1Char('/')),
                                                  QFile::encodeName(temp)));
        QVERIFY(frame->m_pGraf->m_pBtnSave->isEnabled());
        desktop().saveAnswers = {page};
        click(frame->m_pGraf->m_pBtnSave);
        // No folder is replaced here: the page saved for print has to be identical in both runs.
        QCOMPARE(readBytes(page), pageBefore);
        QVERIFY(QFile::exists(tmp(QStringLiteral("print_graf.png"))));
        QVERIFY(desktop().messages.isEmpty());
    }

    void save_unnamedAsksForAName_namedWritesInPlace()
    {
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = typeNewField(frame, {QStringLiteral("Одна")});
        QVERIFY(entry);
        QVERIFY(frame->Action(Command::Save)->isEnabled());
        // Never saved: «Сохранить» asks for a name, offering one.
        const QString path = tmp(QStringLiteral("named.snarl"));
        desktop().saveAnswers = {path};
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desktop().saveSuggested, QStringLiteral("Новое поле.snarl"));
        QVERIFY(QFile::exists(path));
        // Right after a save there is nothing to write, so the command is disabled until the next
        // change.
        QVERIFY(!frame->Action(Command::Save)->isEnabled());

        typeText(entry->ProblemField(0), QStringLiteral(" и ещё"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("named.snarl* — Snarlwise"));
        // Emptied so that a dialog would show itself by filling it again. No answer is queued
        // either, as none should be needed.
        desktop().saveSuggested.clear();
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        // Saved in place, without a dialog.
        QVERIFY(desktop().saveSuggested.isEmpty());
        // Read back from the disk and not from the model, which proves that the typed words
        // reached the file.
        QVERIFY(ReadFieldFile(readBytes(path)).field->entry.problems.at(0).text == "Одна и ещё");
        QCOMPARE(frame->windowTitle(), QStringLiteral("named.snarl — Snarlwise"));
    }

    void failedSave_saysSoWithThePath_earlierFileWhole()
    {
        CMainFrame* frame = startProgram();
        const QString path = tmp(QStringLiteral("kept.snarl"));
        typeNewField(frame, {QStringLiteral("Первая версия")});
        saveAs(frame, path);
        const QByteArray earlier = readBytes(path);
        typeText(frame->m_pProblemEnter->ProblemField(0), QStringLiteral(", вторая"));
        // Refuses this one path, leaving other writes of the program alone. The document was
        // changed just above, because an unchanged one has its save command disabled.
        desktop().failWrite = [path](const QString& p) { return p == path; };
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Не удалось сохранить поле в файл «%1». Прежний файл, если он был, остался цел.").arg(path));
        QCOMPARE(desktop().messages.constFirst().icon, Desktop::Icon::Error);
        QCOMPARE(readBytes(path), earlier);
        QVERIFY(frame->Document().IsModified());

        // A folder that is not there fails on the real disk.
        desktop().failWrite = nullptr;
        desktop().messages.clear();
        const QString nowhere = tmp(QStringLiteral("no-such-folder/field.snarl"));
        saveAs(frame, nowhere);
        QCOMPARE(desktop().messages.size(), 1);
        QVERIFY(desktop().messages.constFirst().text.contains(nowhere));
        // The field keeps the name of its last good save, and the star stays; the name that failed
        // is not taken over.
        QCOMPARE(frame->windowTitle(), QStringLiteral("kept.snarl* — Snarlwise"));
    }

    // A save that fails says why, as far as the system tells it.
    void failedSave_saysWhy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Desktop::WriteError>("injected");
        QTest::addColumn<QString>("why");
        using Error = Desktop::WriteError;
        // Error::None means that nothing is injected and the real disk has to produce the failure.
        // The rows with another value have the refusal simulated, since a full or read-only disk
        // is hard to arrange.
        QTest::newRow("a folder that is not there")
            << tmp(QStringLiteral("nowhere/field.snarl")) << Error::None
            << QStringLiteral("Папки «%1» нет.").arg(tmp(QStringLiteral("nowhere")));
        // A plain file stands where the path needs a folder. The message is the same as for a
        // folder that does not exist.
        writeBytes(QStringLiteral("plain"), "a file, not a folder");
        QTest::newRow("a file where the folder should be")
            << tmp(QStringLiteral("plain/field.snarl")) << Error::None
            << QStringLiteral("Папки «%1» нет.").arg(tmp(QStringLiteral("plain")));
        QTest::newRow("a folder of someone else's")
            << tmp(QStringLiteral("field.snarl")) << Error::NoAccess
            << QStringLiteral("Нет прав на запись в эту папку или в этот файл.");
        QTest::newRow("a disk mounted read-only")
            << tmp(QStringLiteral("field.snarl")) << Error::ReadOnly
            << QStringLiteral("Диск, на котором лежит папка, открыт только для чтения.");
        QTest::newRow("a full disk") << tmp(QStringLiteral("field.snarl")) << Error::DiskFull
                                     << QStringLiteral("На диске не хватает места.");
    }

    void failedSave_saysWhy()
    {
        QFETCH(QString, path);
        QFETCH(Desktop::WriteError, injected);
        QFETCH(QString, why);
        if (injected != Desktop::WriteError::None) {
            desktop().failWrite = [path](const QString& p) { return p == path; };
            desktop().failReason = injected;
        }
        CMainFrame* frame = startProgram();
        typeNewField(frame, {QStringLiteral("Работа")});
        saveAs(frame, path);
        // Put back before the first check, because a failed QCOMPARE leaves the function at once
        // and cleanup() resets failWrite but not this.
        desktop().failReason = Desktop::WriteError::Failed;
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Не удалось сохранить поле в файл «%1». Прежний файл, если он был, остался цел.\n%2")
                     .arg(path, why));
        QVERIFY(frame->Document().IsModified());
    }

    // Where the system refuses for want of rights: a user other than root.
    void failedSave_readOnlyFolder_saysSo()
    {
        // Permission bits do not hold root back, so the save would succeed and the test would fail
        // for no good reason.
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        const QString folder = tmp(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        // The owner may list and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        CMainFrame* frame = startProgram();
        typeNewField(frame, {QStringLiteral("Работа")});
        const QString path = folder + QStringLiteral("/field.snarl");
        saveAs(frame, path);
        QCOMPARE(desktop().messages.size(), 1);
        QVERIFY(desktop().messages.constFirst().text.endsWith(
            QStringLiteral("\nНет прав на запись в эту папку или в этот файл.")));
    }

    void unsavedChanges_askedOnEachWayIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<Desktop::Answer>("answer");
        for (const char* way : {"close", "new", "open"}) {
            // Three ways out of the field times three answers make nine rows, named like "close,
            // yes".
            QTest::addRow("%s, yes", way) << QString::fromLatin1(way) << Desktop::Answer::Yes;
            QTest::addRow("%s, no", way) << QString::fromLatin1(way) << Desktop::Answer::No;
            QTest::addRow("%s, cancel", way) << QString::fromLatin1(way) << Desktop::Answer::Cancel;
        }
    }

    void unsavedChanges_askedOnEachWayIn()
    {
        QFETCH(QString, way);
        QFETCH(Desktop::Answer, answer);
        const QString other = writeBytes(QStringLiteral("other.snarl"), fileOfProblems({QStringLiteral("Чужая")}));
        const QString target = tmp(QStringLiteral("answer-%1.snarl").arg(way));
        // The name depends on the way and not on the answer, so the file saved by "close, yes"
        // would still lie there for "close, no". Removing it makes its existence proof of a save
        // in this very row.
        QFile::remove(target);
        CMainFrame* frame = startProgram();
        typeNewField(frame, {QStringLiteral("Несохранённая"), QStringLiteral("работа")});
        const CProblemField before = frame->Model().Field();
        desktop().answers = {answer};
        // A name is offered for every answer, so that a save made by mistake after No or Cancel
        // would create the file and be noticed.
        desktop().saveAnswers = {target};

        if (way == QLatin1String("close"))
            frame->close();
        else if (way == QLatin1String("new"))
            QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        else
            open(frame, other);

        QCOMPARE(desktop().questions.size(), 1);
        QCOMPARE(desktop().questions.constFirst().text, QStringLiteral("Сохранить изменения в новом поле?"));
        QCOMPARE(desktop().questions.constFirst().caption, QStringLiteral("Snarlwise"));
        QVERIFY(desktop().questions.constFirst().withCancel);
        QCOMPARE(desktop().questions.constFirst().owner.data(), frame);
        // Yes saves the work where the user says, before anything else happens.
        QCOMPARE(QFile::exists(target), answer == Desktop::Answer::Yes);
        if (answer == Desktop::Answer::Yes)
            QVERIFY(*ReadFieldFile(readBytes(target)).field == before);

        // Cancel gives up the whole command: the window stays even when it was asked to close, and
        // the work is still there and still unsaved.
        if (answer == Desktop::Answer::Cancel) {
            QVERIFY(frame->isVisible());
            QVERIFY(frame->Model().Field() == before);
            QVERIFY(frame->Document().IsModified());
            return;
        }
        if (way == QLatin1String("close")) {
            QVERIFY(!frame->isVisible());
        } else if (way == QLatin1String("new")) {
            // A new field has to equal a default one, so nothing of the old field may linger in
            // the model.
            QVERIFY(frame->Model().Field() == CProblemField());
            QCOMPARE(frame->windowTitle(), QStringLiteral("Snarlwise"));
        } else {
            QCOMPARE(committedProblems(frame), QStringList({QStringLiteral("Чужая")}));
            QCOMPARE(frame->windowTitle(), QStringLiteral("other.snarl — Snarlwise"));
        }
    }

    void unsavedChanges_yesThenNoName_cancels()
    {
        CMainFrame* frame = startProgram();
        typeNewField(frame, {QStringLiteral("Работа")});
        // No name is queued for the save dialog that follows, which stands for a user who
        // dismisses it. The close is then given up as after Cancel, or the work would be lost.
        desktop().answers = {Desktop::Answer::Yes};
        frame->close();
        QCOMPARE(desktop().questions.size(), 1);
        QVERIFY(frame->isVisible());
        QVERIFY(frame->Document().IsModified());
    }

    void unsavedChanges_noQuestionWithoutChanges()
    {
        CMainFrame* frame = startProgram();
        // Opens, starts anew, opens again and closes without typing. None of these may count as a
        // change, although opening builds windows and fills in their texts.
        const QString path = writeBytes(QStringLiteral("calm.snarl"), fileOfProblems({QStringLiteral("a")}));
        open(frame, path);
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        open(frame, path);
        frame->close();
        QVERIFY(desktop().questions.isEmpty());
        QVERIFY(!frame->isVisible());
    }

    void badFile_oneMessage_fieldUnchanged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << writeBytes(QStringLiteral("empty.snarl"), QByteArray())
                               << QStringLiteral("Файл пуст.");
        // The cut takes the last 20 bytes and leaves the text ending in "finished": tru. This has
        // to be reported as a file that breaks off, not as broken JSON.
        const QByteArray whole = fileOfProblems({QStringLiteral("Нехватка кадров"), QStringLiteral("Низкая зарплата")});
        QTest::newRow("truncated") << writeBytes(QStringLiteral("cut.snarl"), whole.left(whole.size() - 20))
                                   << QStringLiteral("Файл обрывается: похоже, он записан не до конца.");
        QTest::newRow("not JSON") << writeBytes(QStringLiteral("text.snarl"), "Нехватка кадров\nНизкая зарплата\n")
                                  << QStringLiteral("Файл повреждён: это не текст в формате JSON (ошибка в позиции 1).");
        // Valid JSON that even has a problem list, but no format name, so it must not be taken for
        // a field.
        QTest::newRow("JSON of another shape")
            << writeBytes(QStringLiteral("other.snarl"), "{\"problems\": [\"a\"]}")
            << QStringLiteral("Это не файл проблемного поля Snarlwise.");
        // Row k of the picks holds k - 1 items, so the first string is empty, "-->" belongs to row
        // 2 and "0 0" to row 3. Three rows of picks against two problems give the numbers in the
        // message.
        QTest::newRow("picks of problems that are not there")
            << writeBytes(QStringLiteral("picks.snarl"),
                          "{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 1, \"problems\": [\"a\", \"b\"],"
                          " \"table\": {\"picks\": [\"\", \"-->\", \"0 0\"]}}")
            << QStringLiteral("Файл повреждён: таблица зависимостей отмечает связи для 3 проблем, а проблем в ней 2.");
        QTest::newRow("an item other than 0, -->, <--")
            << writeBytes(QStringLiteral("item.snarl"),
                          "{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 1, \"problems\": [\"a\", \"b\"],"
                          " \"table\": {\"picks\": [\"\", \"=>\"]}}")
            << QStringLiteral("Файл повреждён: в строке 2 таблицы зависимостей стоит «=>» вместо «0», «-->» или «<--».");
        QTest::newRow("a wrong number of coordinates")
            << writeBytes(QStringLiteral("positions.snarl"),
                          "{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 1, \"problems\": [\"a\"],"
                          " \"graph\": {\"picks\": [\"\"], \"positions\": [[1, 2, 3]]}}")
            << QStringLiteral("Файл повреждён: у вершины 1 графа не две координаты.");
        // The file has no problem list at all, yet the message is about the version, so the
        // version has to be judged before the contents.
        QTest::newRow("a newer version")
            << writeBytes(QStringLiteral("newer.snarl"), "{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 4}")
            << QStringLiteral("Файл записан более новой версией Snarlwise (версия формата 4, а эта программа читает "
                              "версии до 3). Обновите программу, чтобы открыть его.");
        // Its size on the disk, without the bytes written.
        const QString huge = writeBytes(QStringLiteral("huge.snarl"), fileOfProblems({QStringLiteral("Начало")}));
        // resize() extends the file by zeros without writing them one by one. The file goes 10 MB
        // over the limit, which gives 170 against 160 in the message, and its good beginning must
        // not save it.
        QFile(huge).resize(FieldFile::MaxBytes + 10 * 1024 * 1024);
        QTest::newRow("170 MB") << huge
                                << QStringLiteral("Файл слишком велик: 170 МБ, а файл проблемного поля не бывает "
                                                  "больше 160 МБ.");
        QTest::newRow("a folder") << qEnvironmentVariable("TMPDIR") << QStringLiteral("Это папка, а не файл.");
        QTest::newRow("missing") << tmp(QStringLiteral("missing.snarl")) << QStringLiteral("Такого файла нет.");
        // Each link names the other as its target: loop.snarl leads to loop.snarl.b and back. A
        // link can be made before its target exists, so the order of the two does not matter.
        const QString loop = tmp(QStringLiteral("loop.snarl"));
        QFile::link(loop + QStringLiteral(".b"), loop);
        QFile::link(loop, loop + QStringLiteral(".b"));
        QTest::newRow("a symbolic link loop") << loop << QStringLiteral("Ссылки на файл ведут по кругу.");
        // Opening a pipe for reading waits until somebody writes to it, so the program has to look
        // at the kind of file before opening it or this row would hang.
        const QString fifo = tmp(QStringLiteral("pipe.snarl"));
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        QTest::newRow("a pipe") << fifo << QStringLiteral("Это не обычный файл.");
        // The contents are good and the file is readable; the test turns the reading down itself
        // when it sees this file name.
        QTest::newRow("no read permission") << writeBytes(QStringLiteral("locked.snarl"), whole)
                                            << QStringLiteral("Нет прав на чтение файла.");
    }

    void badFile_oneMessage_fieldUnchanged()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // Root reads any file; the seam's own answer to a real refusal is checked below.
        if (path.endsWith(QLatin1String("locked.snarl")))
            desktop().failRead = [](const QString&) { return Desktop::ReadError::NoAccess; };
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = typeNewField(frame, {QStringLiteral("Моя работа")});
        const CProblemField before = frame->Model().Field();
        const QString title = frame->windowTitle();
        open(frame, path);
        QCOMPARE(desktop().messages.size(), 1);
        const RecordingDesktop::Message& message = desktop().messages.constFirst();
        QCOMPARE(message.text, QStringLiteral("Не удается открыть файл «%1».\n%2").arg(QFileInfo(path).absoluteFilePath(), reason));
        QCOMPARE(message.caption, QStringLiteral("Ошибка"));
        QCOMPARE(message.icon, Desktop::Icon::Error);
        QCOMPARE(message.owner.data(), frame);
        // The question came first (answered No); the open field stays as it was.
        QCOMPARE(desktop().questions.size(), 1);
        // The same pointer shows that the window was left alone, not closed and made again with
        // equal contents.
        QCOMPARE(frame->m_pProblemEnter, entry);
        QVERIFY(frame->Model().Field() == before);
        QVERIFY(frame->Document().IsModified());
        QCOMPARE(frame->windowTitle(), title);
        // A file that could not be opened must not enter the list of recent files.
        QVERIFY(frame->Field().RecentFiles().isEmpty());
    }

    void unreadableFile_refusedByTheRealDisk()
    {
        // Run as another user, as root is let read anything.
        const QString path = writeBytes(QStringLiteral("mine.snarl"), fileOfProblems({}));
        QFile::setPermissions(path, QFileDevice::Permissions());
        // Giving up root cannot be undone within a process, so a child does it and reports through
        // its exit code: 0 for the expected refusal, 1 for another outcome, 2 when the user could
        // not be changed.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group is changed before the user, because after setuid the process would no
            // longer have the right to change it. Without root the child goes on as it is, since
            // the file's bits already shut out its owner.
            if (::getuid() == 0 && ::setgid(65534) == 0 && ::setuid(65534) != 0)
                ::_exit(2);
            // Naming QtDesktop calls its own reading and passes over any override in the recording
            // desktop. The child leaves by _exit, so the exit handlers and buffered output it
            // inherited from the test run are not used twice.
            const Desktop::ReadResult read = desktop().QtDesktop::readDocument(path, FieldFile::MaxBytes);
            ::_exit(read.error == Desktop::ReadError::NoAccess ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The exit code means something only when the child ended by itself and was not killed by
        // a signal.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void recentFiles_mostRecentFirst_atMostTen_keptBetweenRuns()
    {
        CMainFrame* frame = startProgram();
        QStringList saved;
        // Twelve saves for a list of ten. Prepending keeps the newest first, from recent12 down to
        // recent1, so the first ten end with recent3 and the two oldest drop out.
        for (int k = 1; k <= 12; ++k) {
            typeNewField(frame, {QStringLiteral("Поле %1").arg(k)});
            saved.prepend(tmp(QStringLiteral("recent%1.snarl").arg(k)));
            saveAs(frame, saved.constFirst());
        }
        QCOMPARE(frame->Field().RecentFiles(), saved.mid(0, 10));
        // Opening one puts it first again.
        open(frame, saved.at(5));
        // Index 5 of the saved files is recent7. Moved to the front it gives 7, 12, 11, 10, 9, 8,
        // 6, 5, 4, 3, which the menu of the next run numbers from 1 to 10.
        QStringList expected = saved.mid(0, 10);
        expected.move(5, 0);
        QCOMPARE(frame->Field().RecentFiles(), expected);
        stopProgram();

        frame = startProgram();
        CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
        QListWidget* list = menu->RecentList();
        QCOMPARE(list->count(), 10);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1 recent7.snarl"));
        QCOMPARE(list->item(0)->toolTip(), expected.at(0));
        QCOMPARE(list->item(9)->text(), QStringLiteral("10 recent3.snarl"));
    }

    void recentFiles_chosenFromTheMenu_missingOneDropped()
    {
        const QString kept = writeBytes(QStringLiteral("kept.snarl"), fileOfProblems({QStringLiteral("Сохранённая")}));
        const QString gone =
            writeBytes(QStringLiteral("пропавшее поле.snarl"), fileOfProblems({QStringLiteral("Исчезнет")}));
        CMainFrame* frame = startProgram();
        open(frame, kept);
        open(frame, gone);
        // Deleted after it was opened, so the list still offers it. The new field that follows
        // leaves no problems, so a later check can tell that nothing was opened.
        QFile::remove(gone);
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);

        click(frame->m_wndRibbonBar->MainButton());
        CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QListWidget* list = menu->RecentList();
        QCOMPARE(list->item(0)->text(), QStringLiteral("1 пропавшее поле.snarl"));
        // List items are drawn on the viewport and are not widgets themselves, and
        // visualItemRect() gives viewport coordinates, so the click goes there. The message may
        // come later than the click, hence the waiting check.
        click(list->viewport(), list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Файла «%1» больше нет. Он убран из списка последних документов.").arg(gone));
        QCOMPARE(frame->Field().RecentFiles(), QStringList({kept}));
        QCOMPARE(list->count(), 1);
        QVERIFY(committedProblems(frame).isEmpty());

        // The number of an item opens it from the keyboard.
        click(frame->m_wndRibbonBar->MainButton());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // With the lost file gone from the list, the kept one has moved up to number 1.
        QTest::keyClick(menu, Qt::Key_1);
        QTRY_COMPARE(committedProblems(frame), QStringList({QStringLiteral("Сохранённая")}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("kept.snarl — Snarlwise"));
    }

    // Resting the pointer on a recent file shows where it lies.
    void recentFiles_tooltipShowsTheFullPath()
    {
        const QString path = writeBytes(QStringLiteral("подсказка.snarl"), fileOfProblems({QStringLiteral("Одна")}));
        CMainFrame* frame = startProgram();
        open(frame, path);
        click(frame->m_wndRibbonBar->MainButton());
        CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QListWidget* list = menu->RecentList();
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // Two moves to different points make sure that the pointer is seen moving over the item,
        // even if it already stood at the first one. The tooltip comes after a delay, so the check
        // waits.
        QTest::mouseMove(list->viewport(), at - QPoint(5, 0));
        QTest::mouseMove(list->viewport(), at);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), path);
        // The menu is closed here so that no open popup is left to take the clicks of the next
        // test.
        menu->close();
    }

    // Another program saved the field's file since it was opened or saved
    // here: saving over it asks first.
    void fileChangedOnDisk_askedBeforeSavingOver()
    {
        const QString path = writeBytes(QStringLiteral("shared.snarl"), fileOfProblems({QStringLiteral("Общая")}));
        CMainFrame* frame = startProgram();
        open(frame, path);
        QVERIFY(frame->m_pProblemEnter);
        // The other version has one problem more than ours, so it is easy to tell whose version
        // lies on the disk afterwards.
        const QByteArray theirs = fileOfProblems({QStringLiteral("Общая"), QStringLiteral("Правка другого окна")});
        writeBytes(QStringLiteral("shared.snarl"), theirs);
        // Adding a row makes the field modified, without which the save command would be disabled.
        click(button(frame->m_pProblemEnter, "ADD"));

        desktop().answers = {Desktop::Answer::No};
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desktop().questions.size(), 1);
        QCOMPARE(desktop().questions.constFirst().text,
                 QStringLiteral("Файл «%1» изменился на диске после того, как поле было открыто или сохранено: его "
                                "записала другая программа или другое окно Snarlwise. Записать поле поверх этих "
                                "изменений?")
                     .arg(path));
        QCOMPARE(desktop().questions.constFirst().owner.data(), frame);
        // After No the other program's version is untouched and our changes are still waiting to
        // be saved.
        QCOMPARE(readBytes(path), theirs);
        QVERIFY(frame->Document().IsModified());

        desktop().answers = {Desktop::Answer::Yes};
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desktop().questions.size(), 2);
        // After Yes the file holds exactly what the model writes, so nothing of the other version
        // is mixed in.
        QCOMPARE(readBytes(path), WriteFieldFile(frame->Model().Field()));
        QVERIFY(!frame->Document().IsModified());

        // Saved here since: saved again without a question.
        click(button(frame->m_pProblemEnter, "ADD"));
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        // The count stays at 2: our own save becomes the new state to compare with and must not be
        // mistaken for somebody else's change.
        QCOMPARE(desktop().questions.size(), 2);
        QCOMPARE(readBytes(path), WriteFieldFile(frame->Model().Field()));
    }

    void commandLine_fieldFileOpens_otherFilesKeepTheDocumentWindow()
    {
        const QString path = writeBytes(QStringLiteral("start.snarl"), fileOfProblems({QStringLiteral("С командной строки")}));
        CMainFrame* frame = startProgram({path});
        QVERIFY(frame);
        QCOMPARE(titles(frame), QStringList({QStringLiteral("Ввод Проблем")}));
        QCOMPARE(committedProblems(frame), QStringList({QStringLiteral("С командной строки")}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("start.snarl — Snarlwise"));
        // The field opens in its own windows, so no document window may be made for the same file.
        QVERIFY(!frame->ActiveDocumentFrame());
        QCOMPARE(frame->Field().RecentFiles(), QStringList({path}));
        stopProgram();

        // A field file that cannot be read says so; the program starts all the same.
        const QString bad = writeBytes(QStringLiteral("bad.snarl"), "{");
        frame = startProgram({bad});
        QVERIFY(frame);
        QCOMPARE(desktop().messages.size(), 1);
        QVERIFY(desktop().messages.constFirst().text.contains(bad));
        QVERIFY(frame->TabArea()->subWindowList().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Snarlwise"));
    }

    void droppedFieldFile_opens_evenOverATextField()
    {
        const QString path = writeBytes(QStringLiteral("dropped.snarl"), fileOfProblems({QStringLiteral("Брошенная")}));
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = typeNewField(frame, {QStringLiteral("Поле ввода")});
        desktop().answers = {Desktop::Answer::No};
        // The drop is aimed at a text field, which by itself would take dropped text. The data
        // carries the path both as a link and as text, so the test shows that the field is opened
        // and the path is not pasted.
        QWidget* target = entry->ProblemField(0)->viewport();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(committedProblems(frame), QStringList({QStringLiteral("Брошенная")}));
        QCOMPARE(desktop().questions.size(), 1);
        // The entry window is looked up again through the frame, because the pointers taken before
        // the drop belong to the field that was replaced.
        QCOMPARE(frame->m_pProblemEnter->ProblemField(0)->toPlainText(), QStringLiteral("Брошенная"));

        // Another file is no field: the filter lets it by.
        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(tmp(QStringLiteral("notes.txt")))});
        QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // The event starts out refused, so it could become accepted only if a handler took it. The
        // file need not exist, as its name is enough to turn it down.
        other.ignore();
        QApplication::sendEvent(frame->TabArea(), &other);
        QVERIFY(!other.isAccepted());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output for
// it has to be included here, after the class.
SNARLWISE_TEST_MAIN(FieldSaveTest)
#include "tst_fieldsave.moc"
