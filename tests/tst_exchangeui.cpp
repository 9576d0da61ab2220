// Import, export, print and PDF as the user reaches them: the application
// menu, its key tips and Ctrl+P, the recording desktop answering the dialogs.
#include "samplefield.h"
#include "testsupport.h"

#include "app/fielddocument.h"
#include "common/strings.h"
#include "exchange/csvtable.h"
#include "exchange/fieldtables.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "windows/mybutton.h"
#include "windows/printlayout.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>

namespace {

// Where these tests put their files. Without TMPDIR the name is empty, which QDir takes as the
// current folder.
QString folder()
{
    return qEnvironmentVariable("TMPDIR");
}

// Replaces a file of the same name, as several tests and data rows reuse "list.txt" or
// "table.csv". The file is closed on return, before the program under test opens it.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

// A missing or unreadable file gives an empty array, so callers that compare or look at the
// contents fail there without a check of their own.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the round button as a user would and waits until the menu is on the screen; null if it
// does not appear in time.
CRibbonApplicationMenu* openApplicationMenu(CMainFrame* frame)
{
    click(frame->m_wndRibbonBar->MainButton());
    CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// Looks through all descendants of the menu, not just its top-level items, so it also finds the
// print commands while they are still hidden. Null if no button has the command.
CRibbonButton* menuElement(CMainFrame* frame, int id)
{
    for (CRibbonButton* element : frame->m_wndRibbonBar->ApplicationMenu()->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id)
            return element;
    }
    return nullptr;
}

// Opens the application menu and clicks the command's item; the print
// commands under «Печать» are reached by resting the pointer on it first.
bool chooseFromMenu(CMainFrame* frame, int id)
{
    CRibbonApplicationMenu* menu = openApplicationMenu(frame);
    CRibbonButton* element = menuElement(frame, id);
    if (!menu || !element)
        return false;
    // A button that is not among the top-level items is taken to be a print command, so the
    // pointer is rested on «Печать» until it shows. A command in another submenu would need its
    // own way in.
    if (!menu->Items().contains(element)) {
        QTest::mouseMove(menuElement(frame, Ids::CmdFilePrint));
        if (!QTest::qWaitFor([element] { return element->isVisible(); }))
            return false;
    }
    // A disabled command makes the function return false, so a test fails here and not later on
    // some missing effect.
    if (!element->isEnabled())
        return false;
    click(element);
    // Choosing a command closes the menu; one that stays open counts as failure. That is why the
    // test where «Печать» opens its submenu clicks by hand instead.
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

// The rows of the entry list, which may differ from the problems taken over by FINISH: after a
// list import they hold the new rows while field.problems stays as it was.
QStringList rowTexts(CMainFrame* frame)
{
    QStringList texts;
    for (const CProblem& problem : frame->Model().Field().entry.problems)
        texts.append(QString::fromStdString(problem.text));
    return texts;
}

// The document's undo stack. Tests count its steps to show that an import is one step, or none
// when it was refused.
QUndoStack& steps(CMainFrame* frame)
{
    return frame->Document().UndoStack();
}

std::vector<std::string> texts(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

// Four problems whose texts trip up CSV, with picks both ways.
CDependencyTable fourProblems()
{
    // A comma, doubled quotes, a line break inside a cell and the semicolon that separates cells:
    // each has to be quoted or escaped to survive. The picks use both directions and leave other
    // cells empty.
    CDependencyTable table{{"Сроки, бюджет", "Он сказал \"нет\"", "Строка\nс переносом", "Кадры; текучесть"}, CPicks(4)};
    table.picks.Set(2, 1, Pick::RowOnColumn);
    table.picks.Set(3, 1, Pick::ColumnOnRow);
    table.picks.Set(4, 3, Pick::RowOnColumn);
    return table;
}

// A program of Debian's, run to its end; its standard output, or what went wrong.
bool run(const QString& program, const QStringList& arguments, QByteArray& output)
{
    QProcess process;
    process.start(program, arguments);
    // The exit status and code are looked at only once the process has ended. A program that is
    // missing, crashes, returns an error or runs over two minutes is reported with its standard
    // error.
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    output = ran ? process.readAllStandardOutput()
                 : program.toUtf8() + " failed: " + process.errorString().toUtf8() + "\n" +
                       process.readAllStandardError();
    return ran;
}

QString python()
{
    // The interpreter in /usr/bin comes first because the scripts need the distribution's openpyxl
    // and networkx. Only when there is none is PATH searched.
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

QString script(const char* name)
{
    return qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/exchange/") + QLatin1String(name);
}

// Turns each run of white space into a single space. Text read from a PDF breaks lines where the
// page does, so both it and the problem looked for go through here before they are compared.
QString oneLine(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The words of a PDF document as pdftotext reads them, on one line.
QString pdfText(const QByteArray& pdf)
{
    const QString path = writeFile(QStringLiteral("read.pdf"), pdf);
    QByteArray output;
    // On failure the error text takes the place of the words. The tests then miss their problems
    // in it, and those that print the text show the reason.
    if (!run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, output))
        return QString::fromUtf8(output);
    return oneLine(QString::fromUtf8(output));
}

// pdfinfo's page size of the document, in points.
QString pdfPageSize(const QByteArray& pdf)
{
    const QString path = writeFile(QStringLiteral("info.pdf"), pdf);
    QByteArray output;
    if (!run(QStringLiteral("pdfinfo"), {path}, output))
        return QString::fromUtf8(output);
    // Takes just the two numbers, for example "595 x 842", and leaves off the paper name that
    // pdfinfo may add after them. With no such line the capture is empty and the comparison fails.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(QString::fromUtf8(output));
    return size.captured(1);
}

// Gives 0 when pdfinfo fails or prints no count, since an empty capture converts to 0. The caller
// asks for more than one page, so neither passes unnoticed.
int pdfPageCount(const QByteArray& pdf)
{
    const QString path = writeFile(QStringLiteral("info.pdf"), pdf);
    QByteArray output;
    if (!run(QStringLiteral("pdfinfo"), {path}, output))
        return 0;
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(output)).captured(1).toInt();
}

// Returns the problems not found, joined for display; empty means that all are there. The text
// must have been through oneLine already, as only the problems are put on one line here.
QString everyProblemMissingFrom(const QString& text, const QStringList& problems)
{
    QStringList missing;
    for (const QString& problem : problems) {
        if (!text.contains(oneLine(problem)))
            missing.append(problem);
    }
    return missing.join(QLatin1String(" | "));
}

// A5 is 148 by 210 mm, so lying on its side it measures 595 by 420 points, the size that the tests
// expect pdfinfo to report.
QPageLayout landscapeA5()
{
    return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

} // namespace

// The tests share one pattern. They bring the field into a state, remember it with the number of
// undo steps, queue the answers the recording desktop will give, and choose the command from the
// menu. Then they look at messages, field, steps and files. The answers must be queued first,
// because the dialogs are answered while the command runs.
class ExchangeUiTest : public QObject {
    Q_OBJECT
private:
    // Set by init and valid until cleanup stops the program. The class does not delete it.
    CMainFrame* m_frame = nullptr;

    // The fifteen problems analysed, the graph placed, the table behind it.
    bool fifteen()
    {
        // The graph has to be made before its positions are read, so the order of the two
        // conditions matters.
        return fifteenProblemGraph(m_frame) != nullptr && m_frame->Model().Field().graph->positions.size() == 15;
    }

    QStringList fifteenTexts() const { return FifteenProblems().problems; }

private slots:
    // Qt Test calls this before each test function and each data row, so every one starts with a
    // newly started program.
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
    }

    void cleanup()
    {
        stopProgram();
        m_frame = nullptr;
        // The recording desktop outlives a single test. Answers left unused, such as the one for a
        // question that was rightly not asked, would otherwise be given in the next test. The
        // progress lists are not cleared here, so tests look at their last entry or count from a
        // size noted beforehand.
        RecordingDesktop& recorded = desktop();
        recorded.messages.clear();
        recorded.questions.clear();
        recorded.answers.clear();
        recorded.saveAnswers.clear();
        recorded.openAnswers.clear();
        recorded.printJobs.clear();
        recorded.printAnswers.clear();
        recorded.pageSetupAnswers.clear();
        recorded.pageSetupAsked.clear();
        recorded.failWrite = nullptr;
    }

    void commands_inTheApplicationMenuWithKeyTipsAndNames()
    {
        CRibbonApplicationMenu* menu = openApplicationMenu(m_frame);
        QVERIFY(menu);
        // The order of the names is checked as well as their wording. The print commands are not
        // among them, since Items holds the top level alone.
        QStringList names;
        for (CRibbonButton* item : menu->Items())
            names.append(item->accessibleName());
        QCOMPARE(names, QStringList({QStringLiteral("Создать"), QStringLiteral("Открыть..."), QStringLiteral("Сохранить"),
                                     QStringLiteral("Сохранить как..."), QStringLiteral("Импорт..."),
                                     QStringLiteral("Объединить таблицы..."), QStringLiteral("Экспорт..."),
                                     QStringLiteral("Экспорт в PDF..."), QStringLiteral("Сравнить с..."),
                                     QStringLiteral("Отменить"), QStringLiteral("Повторить"), QStringLiteral("Печать"),
                                     QStringLiteral("Закрыть")}));
        // Nothing to write yet: only import and page setup can run.
        QVERIFY(menuElement(m_frame, Ids::CmdFileImport)->isEnabled());
        QVERIFY(!menuElement(m_frame, Ids::CmdFileExport)->isEnabled());
        QVERIFY(!menuElement(m_frame, Ids::CmdFileExportPdf)->isEnabled());
        QVERIFY(!m_frame->Action(Command::Print)->isEnabled());
        QVERIFY(m_frame->Action(Command::PageSetup)->isEnabled());
        QCOMPARE(m_frame->Action(Command::Print)->shortcut(), QKeySequence(QKeySequence::Print));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());

        // Alt, F, then the item's letter on either keyboard layout: «и» imports.
        QTest::keyClick(m_frame, Qt::Key_Alt);
        QTest::keyClick(m_frame, Qt::Key_F);
        QTRY_VERIFY(menu->isVisible() && menu->KeyTipsShown());
        // Hidden badges are children of the menu too, so only the visible ones are gathered.
        QStringList badges;
        for (CKeyTipBadge* badge : menu->findChildren<CKeyTipBadge*>()) {
            if (badge->isVisible())
                badges.append(badge->text());
        }
        for (const QString& tip : {QStringLiteral("И"), QStringLiteral("Э"), QStringLiteral("D")})
            QVERIFY2(badges.contains(tip), qPrintable(badges.join(QLatin1Char(' '))));
        // Sent as text with an unknown key, the way a letter without a Qt key code of its own
        // arrives. The menu therefore has to act on the character typed.
        QTest::sendKeyEvent(QTest::Click, menu, Qt::Key_unknown, QStringLiteral("и"), Qt::NoModifier);
        QTRY_VERIFY(!menu->isVisible());
        // These filters were handed to the file dialog, which shows that the letter reached the
        // import command and did not just close the menu.
        QCOMPARE(desktop().openFilters, QStringList({QStringLiteral("Список проблем (*.txt)"),
                                                     QStringLiteral("Таблица CSV (*.csv)"),
                                                     QStringLiteral("Все файлы (*)")}));
    }

    void importList_rowsAfterTheLastAsOneStep_data()
    {
        // Here "before" lists the rows taken over first, "openRow" asks for an empty row added
        // after them, and "after" is what the entry list must hold once the file is in.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("openRow");
        QTest::addColumn<QStringList>("after");
        const QStringList two = {QStringLiteral("Нехватка кадров"), QStringLiteral("Сроки")};
        // The blank line between the two problems makes no row.
        QTest::newRow("empty field") << "list.txt" << QByteArray("Первая\r\n\r\nВторая\r\n") << QStringList() << false
                                     << QStringList({QStringLiteral("Первая"), QStringLiteral("Вторая")});
        // The last line has no line break after it and still counts.
        QTest::newRow("after the locked rows")
            << "list.txt" << QByteArray("Третья\nЧетвёртая") << two << false
            << (two + QStringList({QStringLiteral("Третья"), QStringLiteral("Четвёртая")}));
        // The outcome is the same as in the row above: the first line fills the open row, so no
        // empty one is left between the old problems and the new.
        QTest::newRow("the first into the open empty last row")
            << "list.txt" << QByteArray("Третья\nЧетвёртая") << two << true
            << (two + QStringList({QStringLiteral("Третья"), QStringLiteral("Четвёртая")}));
        // The bytes CA E0 E4 F0 FB spell «Кадры» in Windows-1251 and are not valid UTF-8, since E0
        // cannot follow CA there. The file name has no suffix, so nothing but the contents tells
        // what it is.
        QTest::newRow("Windows-1251 without a suffix")
            << "list" << QByteArray("\xCA\xE0\xE4\xF0\xFB\r\n") << two << false
            << (two + QStringList({QStringLiteral("Кадры")}));
        // With one column there is no table to read, so the cells become a list. The comma inside
        // quotes stays in its cell, and doubled quotes become single ones.
        QTest::newRow("a spreadsheet's one column")
            << "column.csv" << QByteArray("\"Сроки, бюджет\"\r\nКадры\r\n\"Он сказал \"\"нет\"\"\"\r\n") << two << false
            << (two + QStringList({QStringLiteral("Сроки, бюджет"), QStringLiteral("Кадры"),
                                   QStringLiteral("Он сказал \"нет\"")}));
    }

    void importList_rowsAfterTheLastAsOneStep()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, before);
        QFETCH(bool, openRow);
        QFETCH(QStringList, after);
        if (!before.isEmpty())
            takeOverProblems(m_frame, before);
        // Opens the entry window and presses ADD. The new empty row is appended to "before",
        // because undo has to bring back the list with that row still empty.
        if (openRow) {
            m_frame->ShowProblemEnter(m_frame);
            QVERIFY(m_frame->m_pProblemEnter);
            click(button(m_frame->m_pProblemEnter, "ADD"));
            before.append(QString());
        }
        // Noted after the preparation, so that the steps it may have made are not taken for the
        // import's.
        const CProblemField was = m_frame->Model().Field();
        const int stepsBefore = steps(m_frame).count();

        desktop().openAnswers = {writeFile(file, bytes)};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QCOMPARE(rowTexts(m_frame), after);
        QVERIFY(desktop().messages.isEmpty());
        // However many rows come in, undo takes them back together.
        QCOMPARE(steps(m_frame).count(), stepsBefore + 1);
        QCOMPARE(steps(m_frame).undoText(), QStringLiteral("импорт списка"));
        // The list as FINISH left it; the new rows wait for the next one.
        QCOMPARE(m_frame->Model().Field().problems, was.problems);
        QCOMPARE(m_frame->Model().Field().entry.lockedRows, was.entry.lockedRows);
        // The new rows are not locked and the entry is open again, so the user can still edit them
        // before pressing FINISH.
        QVERIFY(!m_frame->Model().Field().entry.finished);
        // The entry window shows them in front.
        QVERIFY(m_frame->m_pProblemEnter);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(m_frame->m_pProblemEnter));
        QCOMPARE(m_frame->m_pProblemEnter->GetProblemCount(), static_cast<int>(after.size()));

        // Undo must restore the whole field and not just the rows, so it is compared with the copy
        // taken before the import. Redo then brings the rows back.
        QTest::keyClick(m_frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowTexts(m_frame), before);
        QCOMPARE(m_frame->Model().Field(), was);
        QTest::keyClick(m_frame, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowTexts(m_frame), after);
    }

    void importTable_takesThePlaceOfListAndTableAfterAsking_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<Desktop::Answer>("answer");
        QTest::addColumn<bool>("imported");
        const QStringList old = {QStringLiteral("Старая 1"), QStringLiteral("Старая 2")};
        // The queued answer is No on purpose: if a question were asked after all, the import would
        // be declined and the row would fail.
        QTest::newRow("empty field, no question") << QStringList() << Desktop::Answer::No << true;
        QTest::newRow("rows, the user agrees") << old << Desktop::Answer::Yes << true;
        QTest::newRow("rows, the user declines") << old << Desktop::Answer::No << false;
    }

    void importTable_takesThePlaceOfListAndTableAfterAsking()
    {
        QFETCH(QStringList, before);
        QFETCH(Desktop::Answer, answer);
        QFETCH(bool, imported);
        // With rows present a dependency table is opened as well, so there is an old table to
        // replace and a window to come back after undo.
        if (!before.isEmpty()) {
            takeOverProblems(m_frame, before);
            m_frame->OpenDependTable();
            QVERIFY(m_frame->m_pDependTable);
        }
        const CProblemField was = m_frame->Model().Field();
        const int stepsBefore = steps(m_frame).count();
        const CDependencyTable table = fourProblems();
        const QString path = writeFile(QStringLiteral("Поле из таблицы.csv"), WriteCsvTable(table));

        desktop().answers = {answer};
        desktop().openAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QVERIFY(desktop().messages.isEmpty());
        // An empty field has nothing to lose and is overwritten without asking; otherwise there is
        // exactly one question.
        QCOMPARE(desktop().questions.size(), before.isEmpty() ? 0 : 1);
        if (!before.isEmpty()) {
            // The question has to name the file and say how many rows would go, here the two old
            // ones.
            const QString question = desktop().questions.constFirst().text;
            QVERIFY2(question.contains(QStringLiteral("«Поле из таблицы.csv»")) &&
                         question.contains(QStringLiteral("строк в нём: 2")),
                     qPrintable(question));
        }
        // Declined, the field equals its copy and no undo step was added. What follows applies to
        // a finished import only.
        if (!imported) {
            QCOMPARE(m_frame->Model().Field(), was);
            QCOMPARE(steps(m_frame).count(), stepsBefore);
            return;
        }

        const CProblemField& field = m_frame->Model().Field();
        const QStringList problems = {QStringLiteral("Сроки, бюджет"), QStringLiteral("Он сказал \"нет\""),
                                      QStringLiteral("Строка\nс переносом"), QStringLiteral("Кадры; текучесть")};
        // Unlike a list, a table replaces both the problems taken over and the rows of the entry
        // list. All four rows are locked and the entry counts as finished.
        QCOMPARE(committedProblems(m_frame), problems);
        QCOMPARE(rowTexts(m_frame), problems);
        QCOMPARE(field.entry.lockedRows, 4);
        QVERIFY(field.entry.finished);
        QVERIFY(field.table);
        QCOMPARE(field.table->problems, field.problems);
        QCOMPARE(field.table->picks, table.picks);
        // New identities: no pick of the old table follows a problem into the new one.
        for (const CProblem& problem : field.problems)
            QVERIFY(std::ranges::none_of(was.problems, [&](const CProblem& old) { return old.id == problem.id; }));
        QCOMPARE(steps(m_frame).undoText(), QStringLiteral("импорт таблицы"));
        QVERIFY(m_frame->m_pDependTable);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(m_frame->m_pDependTable));
        // Row 2 influences column 1 and shows "-->"; the pick in row 3 goes the other way and
        // shows "<--". This matches the first two picks of fourProblems.
        QVERIFY(m_frame->m_pDependTable->GetCellText(2, 1) == "-->");
        QVERIFY(m_frame->m_pDependTable->GetCellText(3, 1) == "<--");

        QTest::keyClick(m_frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_frame->Model().Field(), was);
        // The table window should be there after undo only if the old field had a table. It may
        // take a moment to close, hence the repeated check.
        QTRY_COMPARE(m_frame->m_pDependTable != nullptr, was.table.has_value());
    }

    void importTable_problemsWithoutTextNamed()
    {
        // The heading names three problems: «Первая», one with no text and one that is a single
        // space. Both of the latter count as lacking text and are reported as 2 and 3, but the
        // space is kept as it came.
        desktop().openAnswers = {
            writeFile(QStringLiteral("table.csv"), ";Первая;;\" \"\r\nПервая;0;1;0\r\n;0;0;0\r\n\" \";0;0;0\r\n")};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QCOMPARE(committedProblems(m_frame), QStringList({QStringLiteral("Первая"), QString(), QStringLiteral(" ")}));
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("В таблице нет текста у проблем: 2, 3. Они пришли пустыми; их текст можно вписать в «Ввод "
                                "проблем» командой «Изменить формулировку»."));
        QCOMPARE(desktop().messages.constFirst().icon, Desktop::Icon::Information);
        // A missing text is a remark and not an error: the import went through as one step.
        QCOMPARE(steps(m_frame).count(), 1);
    }

    // A large table's rows counted on a bar with «Отмена»; cancelled, the
    // field stays as it was and nothing is said.
    void importTable_longRead_showsItsProgress_cancelChangesNothing()
    {
        constexpr int Count = 40;
        QByteArray csv;
        // The heading starts with an empty corner cell and then lists the forty problems. Below,
        // row i has 1 in the columns before i and 0 from the diagonal on, so row 3 begins
        // ";1;1;0;0".
        for (int k = 1; k <= Count; ++k)
            csv += ";Проблема " + QByteArray::number(k);
        csv += "\r\n";
        for (int i = 1; i <= Count; ++i) {
            csv += "Проблема " + QByteArray::number(i);
            for (int j = 1; j <= Count; ++j)
                csv += j < i ? ";1" : ";0";
            csv += "\r\n";
        }
        const QString path = writeFile(QStringLiteral("table.csv"), csv);
        const CProblemField was = m_frame->Model().Field();

        // Progress is reported after each 16 rows, so for 40 rows the steps are 0, 16, 32 and 40.
        // Cancelling at 16 stops the read at the second report.
        desktop().cancelProgressAt = 16;
        desktop().openAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QCOMPARE(desktop().progressLabels.constLast(), QStringLiteral("Читается таблица..."));
        QCOMPARE(desktop().progressSteps.constLast(), (QList<QPair<int, int>>{{0, Count}, {16, Count}}));
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(m_frame->Model().Field(), was);
        QCOMPARE(steps(m_frame).count(), 0);

        // The cancellation applied to the first bar only. The same file now runs to the end, which
        // shows that the cancelled attempt left nothing behind.
        desktop().openAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QCOMPARE(desktop().progressSteps.constLast(),
                 (QList<QPair<int, int>>{{0, Count}, {16, Count}, {32, Count}, {Count, Count}}));
        QCOMPARE(committedProblems(m_frame).size(), Count);
        QCOMPARE(steps(m_frame).count(), 1);
    }

    void importBadFile_saysWhereAndChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The third row has two cells where the heading calls for three. The message points at the
        // first cell missing, column 3, and gives that column's spreadsheet letter too.
        QTest::newRow("a table that is not square")
            << "table.csv" << QByteArray(";А;Б\r\nА;0;1\r\nБ;0\r\n")
            << "Строка 3, столбец 3 (C): таблица не квадратная: в строке 2 ячеек вместо 3.";
        QTest::newRow("a control character in a list")
            << "list.txt" << QByteArray("Первая\r\nВто\x01рая\r\n")
            << "Строка 2: это не текстовый файл, в нём стоит управляющий символ с кодом 1.";
        // The length is 10 times 1024 times 1024, or 10 485 760 characters, shown with no-break
        // spaces between the groups of digits.
        QTest::newRow("a line longer than a problem may be")
            << "list.txt" << "Первая\r\n" + QByteArray(10 * 1024 * 1024, 'x')
            << "Строка 2: в ней 10\u00A0485\u00A0760 знаков, а проблема может быть не длиннее 32\u00A0767 знаков.";
        // One character over the limit of 32 767, so this row holds the exact boundary. The quotes
        // around the cell are not counted.
        QTest::newRow("a column cell longer than a problem may be")
            << "column.csv" << "Первая\r\n\"" + QByteArray(32768, 'x') + "\"\r\n"
            << "Строка 2: в ней 32\u00A0768 знаков, а проблема может быть не длиннее 32\u00A0767 знаков.";
        // The first two lines are valid UTF-8 with Cyrillic letters, so the file is taken as UTF-8
        // and the byte D2, which F0 cannot follow, is reported. A file wholly in Windows-1251 is
        // read instead, as the list import shows.
        QTest::newRow("a UTF-8 list with a Windows-1251 line")
            << "list.txt" << QByteArray("Первая\r\nВторая\r\n\xD2\xF0\xE5\xF2\xFC\xFF\r\n")
            << "Строка 3: текст файла записан в кодировке UTF-8, а здесь стоит байт D2 другой кодировки; сохраните файл "
               "целиком в UTF-8.";
        // A line with nothing but a space counts as empty, so this file has no problems in it.
        QTest::newRow("an empty list") << "list.txt" << QByteArray(" \r\n\r\n")
                                       << "В файле нет ни одной проблемы: он пуст или в нём одни пустые строки.";
        // An empty name tells the test to point at a file that was not written.
        QTest::newRow("no such file") << "" << QByteArray() << "Такого файла нет.";
    }

    void importBadFile_saysWhereAndChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        takeOverProblems(m_frame, {QStringLiteral("Одна"), QStringLiteral("Другая")});
        const CProblemField was = m_frame->Model().Field();
        const QString path = file.isEmpty() ? QDir(folder()).filePath(QStringLiteral("nowhere.txt")) : writeFile(file, bytes);

        desktop().openAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QCOMPARE(desktop().messages.size(), 1);
        const RecordingDesktop::Message& message = desktop().messages.constFirst();
        // Passing both values to one arg call fills the markers in a single pass, so a percent
        // sign in the path or the reason is not taken for another marker.
        QCOMPARE(message.text, QStringLiteral("Не удалось импортировать файл «%1».\n%2").arg(path, reason));
        QCOMPARE(message.icon, Desktop::Icon::Error);
        QCOMPARE(m_frame->Model().Field(), was);
        // Taking over the problems leaves no undo step, so a refused import must leave the stack
        // empty.
        QCOMPARE(steps(m_frame).count(), 0);
    }

    void importList_cutAtTheMostAFieldHoldsAndSaysSo()
    {
        // One row short of the limit: 4999 problems are there and the file brings three. The first
        // makes 5000, and the other two are counted in the message with the first of them quoted.
        takeOverProblems(m_frame, numberedProblems(FieldFile::MaxProblems - 1));
        desktop().openAnswers = {writeFile(QStringLiteral("list.txt"), "Последняя\nЛишняя\nЕщё одна\n")};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileImport));
        QCOMPARE(rowTexts(m_frame).size(), FieldFile::MaxProblems);
        QCOMPARE(rowTexts(m_frame).constLast(), QStringLiteral("Последняя"));
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Список импортирован не весь: в поле может быть не больше 5000 проблем. "
                                "Не поместилось строк: 2, первая из них — «Лишняя»."));
        QCOMPARE(steps(m_frame).count(), 1);
    }

    void appendList_stopsAtTheMostAFieldHolds_data()
    {
        // Here "locked" is the number of rows already taken over by FINISH. The limit is 3 in each
        // case, to keep the lists short.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("locked");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("cut after the limit") << QStringList({"a"}) << 1 << QStringList({"b", "c", "d"})
                                             << QStringList({"a", "b", "c"});
        // The empty second row is not locked, so "b" goes into it and "c" becomes the third. Had
        // it stayed empty, only "b" would have fitted.
        QTest::newRow("an empty open row is filled first")
            << QStringList({"a", ""}) << 1 << QStringList({"b", "c", "d"}) << QStringList({"a", "b", "c"});
        // Locked rows are left as they are even when empty, so one place remains and "c" is
        // dropped.
        QTest::newRow("an empty locked row stays") << QStringList({"a", ""}) << 2 << QStringList({"b", "c"})
                                                   << QStringList({"a", "", "b"});
        QTest::newRow("a full list takes nothing") << QStringList({"a", "b", "c"}) << 3 << QStringList({"d"})
                                                   << QStringList({"a", "b", "c"});
    }

    void appendList_stopsAtTheMostAFieldHolds()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, locked);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, after);
        CProblemField field;
        field.entry.problems = NumberedProblems(texts(rows));
        field.entry.lockedRows = locked;
        // Calls the edit itself, without menu or file, which allows a limit of 3 instead of the
        // five thousand of a real field.
        const CProblemField appended = FieldEdits::AppendList(field, texts(lines), 3);
        QCOMPARE(TextsOf(appended.entry.problems), texts(after));
        QCOMPARE(appended.entry.lockedRows, locked);
        // After sorting, two equal identities would lie side by side, so finding no equal
        // neighbours proves them all different. New rows must not take an identity that is already
        // in use.
        std::vector<ProblemId> ids;
        for (const CProblem& problem : appended.entry.problems)
            ids.push_back(problem.id);
        std::ranges::sort(ids);
        QVERIFY(std::ranges::adjacent_find(ids) == ids.end());
    }

    void export_writesFilesTheReadersAndToolsAccept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("CSV") << "поле.csv";
        QTest::newRow("Excel") << "поле.xlsx";
        QTest::newRow("GraphML") << "поле.graphml";
        QTest::newRow("DOT") << "поле.dot";
    }

    void export_writesFilesTheReadersAndToolsAccept()
    {
        QFETCH(QString, name);
        QVERIFY(fifteen());
        // A vertex dragged elsewhere: the files show the graph as on the screen.
        std::vector<CPoint> positions = m_frame->Model().Field().graph->positions;
        // Moves the first problem's vertex, so that the GraphML and DOT files can be told from
        // ones written with the places the analysis gave.
        positions[0] = {300, 300};
        m_frame->Model().SetPositions(positions);
        const CProblemField& field = m_frame->Model().Field();
        const QString path = QDir(folder()).filePath(name);
        // Removes a leftover from an earlier run, so the bytes read below can only come from this
        // export.
        QFile::remove(path);

        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QVERIFY2(desktop().messages.isEmpty(), qPrintable(desktop().messages.value(0).text));
        QCOMPARE(desktop().saveFilters,
                 QStringList({QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("Книга Excel (*.xlsx)"),
                              QStringLiteral("Граф GraphML (*.graphml)"), QStringLiteral("Граф Graphviz DOT (*.dot)")}));
        QCOMPARE(desktop().saveSuggested, QStringLiteral("Новое поле"));
        QVERIFY(desktop().saveAsksBeforeReplacing);
        const QByteArray bytes = readFile(path);
        QVERIFY(!bytes.isEmpty());
        const QStringList problems = fifteenTexts();

        const QString suffix = QFileInfo(path).suffix();
        QByteArray output;
        if (suffix == QLatin1String("csv")) {
            // The program's own reader must return the same table, texts and picks alike.
            const CCsvTableResult read = ReadCsvTable(bytes);
            QVERIFY2(read.table, qPrintable(read.error));
            QCOMPARE(*read.table, *TableOf(field));
        } else if (suffix == QLatin1String("xlsx")) {
            QVERIFY2(run(python(), {script("read_xlsx.py"), path}, output), output.constData());
            const QJsonArray rows =
                QJsonDocument::fromJson(output).array().at(0).toObject().value(QLatin1String("rows")).toArray();
            // Sixteen rows are the heading and the fifteen problems, so problem k is in row k and
            // its cell for problem j in column j.
            QCOMPARE(rows.size(), 16);
            for (int k = 1; k <= 15; ++k) {
                QCOMPARE(rows.at(k).toArray().at(0).toString(), problems.at(k - 1));
                for (int j = 1; j <= 15; ++j)
                    QCOMPARE(rows.at(k).toArray().at(j).toInt(), k != j && Influences(field.table->picks, k, j) ? 1 : 0);
            }
        } else if (suffix == QLatin1String("graphml")) {
            QVERIFY2(run(python(), {script("read_graphml.py"), path}, output), output.constData());
            const QJsonObject graph = QJsonDocument::fromJson(output).object();
            const QJsonObject nodes = graph.value(QLatin1String("nodes")).toObject();
            QCOMPARE(nodes.size(), 15);
            for (int k = 1; k <= 15; ++k) {
                const QJsonObject node = nodes.value(QStringLiteral("n%1").arg(k)).toObject();
                QCOMPARE(node.value(QLatin1String("label")).toString(), problems.at(k - 1));
                QCOMPARE(node.value(QLatin1String("x")).toDouble(), double(positions[std::size_t(k - 1)].x));
                QCOMPARE(node.value(QLatin1String("y")).toDouble(), double(positions[std::size_t(k - 1)].y));
            }
            QCOMPARE(graph.value(QLatin1String("arcs")).toArray().size(),
                     static_cast<qsizetype>(FifteenProblems().influences.size()));
        } else {
            // With -Tcanon dot reads the file and writes it out again without laying it out. Each
            // arc gives one arrow in the output, so counting them counts the arcs, as long as no
            // problem text contains an arrow.
            QVERIFY2(run(QStringLiteral("dot"), {QStringLiteral("-Tcanon"), path}, output), output.constData());
            QCOMPARE(QString::fromUtf8(output).count(QStringLiteral("->")),
                     static_cast<qsizetype>(FifteenProblems().influences.size()));
            // The moved vertex at (300, 300) has its y negated, because Graphviz counts y upwards
            // and the program downwards. The exclamation mark pins the place. In GraphML y keeps
            // its sign.
            QVERIFY(bytes.contains(QByteArrayLiteral("pos=\"300,-300!\"")));
        }
    }

    void export_saysWhatIsMissingAndKeepsTheOldFile_data()
    {
        // The column "second" is the text of the second problem, so that one row can make it too
        // long for Excel. "graph" tells whether the field is analysed before the export.
        QTest::addColumn<bool>("graph");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("failWrite");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("second");
        const QString other = QStringLiteral("Другая");
        QTest::newRow("no graph yet") << false << "граф.graphml" << false
                                      << "Графа ещё нет: нажмите «Анализировать», чтобы записать его в GraphML или DOT." << other;
        QTest::newRow("a format it does not write")
            << true << "поле.txt" << false
            << "Поле записывается в форматах CSV, Excel, GraphML и DOT. Укажите имя файла с расширением .csv, .xlsx, "
               ".graphml или .dot."
            << other;
        QTest::newRow("the disk refuses") << true << "поле.csv" << true
                                          << "Не удалось записать файл «%1». Прежний файл, если он был, остался цел." << other;
        // One character more than the 32 767 a cell holds. The message gives the number of the
        // problem, 2, so the user can find it.
        QTest::newRow("a text longer than an Excel cell")
            << false << "поле.xlsx" << false
            << "Текст проблемы 2 длиннее 32 767 знаков, которые вмещает ячейка Excel. Сократите его или запишите таблицу в CSV."
            << QString(32768, QLatin1Char('x'));
    }

    void export_saysWhatIsMissingAndKeepsTheOldFile()
    {
        QFETCH(bool, graph);
        QFETCH(QString, name);
        QFETCH(bool, failWrite);
        QFETCH(QString, message);
        QFETCH(QString, second);
        takeOverProblems(m_frame, {QStringLiteral("Одна"), second});
        // The table has to be open before the analysis can draw a graph from it. Without the
        // analysis the field has a table but no graph.
        m_frame->OpenDependTable();
        if (graph)
            m_frame->Analyse();
        // A file of that name already exists. Whatever goes wrong, it must still read "old" at the
        // end.
        const QString path = writeFile(name, "old");
        desktop().saveAnswers = {path};
        // Makes each write fail, whatever the path. It is taken off again in cleanup.
        if (failWrite)
            desktop().failWrite = [](const QString&) { return true; };
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QCOMPARE(desktop().messages.size(), 1);
        // Only the message about the disk names the file, so the path is filled in where there is
        // a marker for it.
        QCOMPARE(desktop().messages.constFirst().text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
        QCOMPARE(readFile(path), QByteArray("old"));
    }

    void exportPdf_everyProblemOnThePageSetUp()
    {
        QVERIFY(fifteen());
        const QString path = QDir(folder()).filePath(QStringLiteral("поле.pdf"));
        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExportPdf));
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(desktop().saveFilters, QStringList({QStringLiteral("Документ PDF (*.pdf)")}));
        QCOMPARE(desktop().saveSuggested, QStringLiteral("Новое поле.pdf"));
        QByteArray pdf = readFile(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        const QString text = pdfText(pdf);
        QVERIFY2(everyProblemMissingFrom(text, fifteenTexts()).isEmpty(), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Таблица зависимостей")));
        QVERIFY(text.contains(QStringLiteral("Граф проблемного поля")));
        // An upright A4 page in points, before the user has set up another.
        QCOMPARE(pdfPageSize(pdf), QStringLiteral("595 x 842"));

        // «Настройка печати» sets the page of everything printed after.
        desktop().pageSetupAnswers = {landscapeA5()};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePageSetup));
        QCOMPARE(desktop().pageSetupAsked.size(), 1);
        // The page setup dialog must open with the layout in force, not with some default of its
        // own.
        QVERIFY(desktop().pageSetupAsked.constFirst().isEquivalentTo(PrintPageLayout()));
        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExportPdf));
        pdf = readFile(path);
        // The same field now goes on A5 pages lying on their side. The problems are looked for
        // once more, since a smaller page must not drop or cut off a text.
        QCOMPARE(pdfPageSize(pdf), QStringLiteral("595 x 420"));
        QVERIFY(everyProblemMissingFrom(pdfText(pdf), fifteenTexts()).isEmpty());
    }

    void exportPdf_progressCountsThePages_cancelKeepsTheOldFile()
    {
        QVERIFY(fifteen());
        const QString path = writeFile(QStringLiteral("поле.pdf"), "old");
        desktop().saveAnswers = {path};
        // Cancels at the report with one page done. The old file must survive although part of the
        // document had been composed.
        desktop().cancelProgressAt = 1;
        // The list of bars carries over from earlier tests, so the number before the export is
        // noted and one more is expected after it.
        const qsizetype bars = desktop().progressLabels.size();
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExportPdf));
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(desktop().progressLabels.size(), bars + 1);
        QCOMPARE(desktop().progressLabels.constLast(), QStringLiteral("Составляется документ PDF..."));
        QCOMPARE(desktop().progressSteps.constLast().constLast().first, 1);

        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExportPdf));
        QVERIFY(desktop().messages.isEmpty());
        const QByteArray pdf = readFile(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // Each page counted before it is drawn, and the whole once it is written.
        const QList<QPair<int, int>> steps = desktop().progressSteps.constLast();
        const int count = pdfPageCount(pdf);
        QVERIFY(count > 1);
        // The reports run from 0 to the number of pages, both included: for three pages (0, 3),
        // (1, 3), (2, 3) and (3, 3).
        QCOMPARE(steps.size(), count + 1);
        for (int done = 0; done <= count; ++done)
            QCOMPARE(steps.at(done), qMakePair(done, count));
    }

    void progress_theRealBarComesWithOtmena_andItsClickStopsTheJob()
    {
        // The qualified call goes past the recording version to the one the program uses, so a
        // real QProgressDialog is made as a child of the main window.
        const std::unique_ptr<Desktop::Progress> progress =
            desktop().QtDesktop::progress(m_frame, QStringLiteral("Составляется документ PDF..."));
        auto* bar = m_frame->findChild<QProgressDialog*>();
        QVERIFY(bar);
        // The bar comes once the job has run for a second.
        QVERIFY(progress->going(0, 10));
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 10000);
        // Asked again once the bar is visible: showing it must not count as a cancellation. The
        // return value is true as long as the job may go on.
        QVERIFY(progress->going(1, 10));
        QCOMPARE(bar->windowTitle(), QStringLiteral("Snarlwise"));
        QCOMPARE(bar->labelText(), QStringLiteral("Составляется документ PDF..."));
        QCOMPARE(bar->maximum(), 10);
        auto* cancel = bar->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The click is noticed at the next report. The job learns of it only by asking, so long
        // work has to call going often enough.
        QVERIFY(!progress->going(9, 10));
    }

    void exportXlsx_progressCountsTheRows_cancelKeepsTheOldFile()
    {
        QVERIFY(fifteen());
        const QString path = writeFile(QStringLiteral("поле.xlsx"), "old");
        desktop().saveAnswers = {path};
        desktop().cancelProgressAt = 3;
        const qsizetype bars = desktop().progressLabels.size();
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(desktop().progressLabels.size(), bars + 1);
        QCOMPARE(desktop().progressLabels.constLast(), QStringLiteral("Составляется книга Excel..."));
        // The total is 16, fifteen rows and the compression, and the export stopped at the report
        // where three were done.
        QCOMPARE(desktop().progressSteps.constLast().constLast(), qMakePair(3, 16));

        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QVERIFY(desktop().messages.isEmpty());
        // An xlsx file is a ZIP archive, which starts with the letters PK. The check also shows
        // that "old" was replaced.
        QVERIFY(readFile(path).startsWith("PK"));
        // A step for each of the fifteen rows, then one for the compression.
        const QList<QPair<int, int>> steps = desktop().progressSteps.constLast();
        // The reports go from (0, 16) to (15, 16). Unlike the PDF export there is none with
        // everything done.
        QCOMPARE(steps.size(), 16);
        for (int done = 0; done < 16; ++done)
            QCOMPARE(steps.at(done), qMakePair(done, 16));
    }

    void exportGraph_progressCountsVerticesAndArcs_cancelKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("GraphML") << QStringLiteral("граф.graphml");
        QTest::newRow("DOT") << QStringLiteral("граф.dot");
    }

    void exportGraph_progressCountsVerticesAndArcs_cancelKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QVERIFY(fifteen());
        const QString path = writeFile(name, "old");
        desktop().saveAnswers = {path};
        // The bar stops at the report with seven vertices done, well before the arcs.
        desktop().cancelProgressAt = 7;
        const qsizetype bars = desktop().progressLabels.size();
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(desktop().progressLabels.size(), bars + 1);
        QCOMPARE(desktop().progressLabels.constLast(), QStringLiteral("Записывается граф..."));
        // Fifteen vertices and one step for the arcs, fewer than a thousand.
        QCOMPARE(desktop().progressSteps.constLast().constLast(), qMakePair(7, 16));

        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QVERIFY(desktop().messages.isEmpty());
        // Far longer than the three bytes of "old", so the second export has replaced the file.
        QVERIFY(readFile(path).size() > 1000);
        QCOMPARE(desktop().progressSteps.constLast().size(), 16);
    }

    void print_throughTheDialogStraightAwayOrPreviewed()
    {
        QVERIFY(fifteen());
        RecordingDesktop& recorded = desktop();
        using Kind = RecordingDesktop::PrintJob::Kind;

        // Ctrl+P anywhere in the main window, then a click on «Печать».
        QTest::keyClick(m_frame, Qt::Key_P, Qt::ControlModifier);
        // The shortcut's job is waited for before the menu is opened, so the order of the jobs
        // below is certain.
        QTRY_COMPARE(recorded.printJobs.size(), 1);
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrint));
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrintDirect));
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrintPreview));
        QCOMPARE(recorded.printJobs.size(), 4);
        // The first two are Ctrl+P and the click on «Печать», which both go through the dialog.
        // The direct print and the preview follow in the order chosen.
        const QList<Kind> kinds = {Kind::Dialog, Kind::Dialog, Kind::Direct, Kind::Preview};
        for (qsizetype i = 0; i < recorded.printJobs.size(); ++i) {
            const RecordingDesktop::PrintJob& job = recorded.printJobs.at(i);
            QCOMPARE(job.kind, kinds.at(i));
            QCOMPARE(job.title, QStringLiteral("Новое поле"));
            QVERIFY(job.layout.isEquivalentTo(PrintPageLayout()));
            // Each job keeps its pages as a PDF, so the three ways of printing can be read and
            // compared with the same tools as an export.
            const QString text = pdfText(job.pdf);
            QVERIFY2(everyProblemMissingFrom(text, fifteenTexts()).isEmpty(), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Граф проблемного поля")));
        }
        QVERIFY(recorded.messages.isEmpty());

        // Cancelled, nothing said; refused by the printer, said so.
        recorded.printAnswers = {Desktop::Printed::Cancelled, Desktop::Printed::Failed};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrint));
        QVERIFY(recorded.messages.isEmpty());
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrintDirect));
        QCOMPARE(recorded.messages.size(), 1);
        QCOMPARE(recorded.messages.constFirst().text,
                 QStringLiteral("Напечатать не удалось: принтер не принял страницы."));

        // The page set up is the printer's page.
        recorded.pageSetupAnswers = {landscapeA5()};
        // A layout chosen once applies to the jobs after it, both as the layout handed to the
        // printer and as the size of the pages drawn.
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePageSetup));
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrint));
        QVERIFY(recorded.printJobs.constLast().layout.isEquivalentTo(landscapeA5()));
        QCOMPARE(pdfPageSize(recorded.printJobs.constLast().pdf), QStringLiteral("595 x 420"));
    }

    void print_leavesOutAGraphOlderThanTheTable()
    {
        QVERIFY(fifteen());
        const std::pair<int, int> first = FifteenProblems().influences.front();
        // The pick for two problems lies in the row of the greater number and the column of the
        // smaller, whichever influences the other: for 2 and 5 it is row 5, column 2. Clearing it
        // changes the table after the graph was made.
        m_frame->Model().SetPick(std::max(first.first, first.second), std::min(first.first, first.second), Pick::None);
        QVERIFY(m_frame->Model().IsGraphOutdated());
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFilePrintPreview));
        const QString text = pdfText(desktop().printJobs.constLast().pdf);
        QVERIFY2(everyProblemMissingFrom(text, fifteenTexts()).isEmpty(), qPrintable(text));
        // The graph's heading must be gone while the problems are still printed with the table.
        QVERIFY(!text.contains(QStringLiteral("Граф проблемного поля")));
    }

    void print_withoutATableItsItemOpensThePrintCommands()
    {
        CRibbonApplicationMenu* menu = openApplicationMenu(m_frame);
        QVERIFY(menu);
        CRibbonButton* print = menuElement(m_frame, Ids::CmdFilePrint);
        CRibbonButton* preview = menuElement(m_frame, Ids::CmdFilePrintPreview);
        // The pointer is first moved to another item, so that the submenu is closed and its
        // appearing below is due to the click.
        QTest::mouseMove(menuElement(m_frame, Ids::CmdFileNew));
        QTRY_VERIFY(!preview->isVisible());
        click(print);
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(menu->isVisible());
        // There is no table to print, so the preview is shown but disabled, while page setup can
        // still be used.
        QVERIFY(!preview->isEnabled());
        QVERIFY(menuElement(m_frame, Ids::CmdFilePageSetup)->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        // The shortcut must do nothing either. No job of any kind may have been recorded.
        QTest::keyClick(m_frame, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(desktop().printJobs.isEmpty());
    }
};

SNARLWISE_TEST_MAIN(ExchangeUiTest)
#include "tst_exchangeui.moc"
