// «Объединить таблицы...» and «Добавить участника...» as the user reaches
// them, the recording desktop choosing the participants' files.
#include "testsupport.h"
#include "workshop.h"

#include "common/strings.h"
#include "field/fieldfile.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUndoStack>

namespace {
// Reads the environment on each call. The participants' files, the two unreadable ones and the
// exported workbook share this directory, so tests can name a participant's file by path alone.
QString folder()
{
    return qEnvironmentVariable("TMPDIR");
}

// One command may have several buttons, so the id alone does not settle which is meant: the merge
// command is found as a large menu item and as a small ribbon button. Hidden buttons are found
// too, so callers check visibility or state themselves.
CRibbonButton* element(CMainFrame* frame, int id, CRibbonButton::Kind kind)
{
    for (CRibbonButton* button : frame->m_wndRibbonBar->findChildren<CRibbonButton*>()) {
        if (button->CommandId() == id && button->GetKind() == kind)
            return button;
    }
    // Callers that expect the button to exist dereference the result directly; the two choosing
    // helpers test it first.
    return nullptr;
}

// Opens the application menu and clicks the command's item.
bool chooseFromMenu(CMainFrame* frame, int id)
{
    // The click comes first, and the menu must be exposed before its item is clicked. The answers
    // to dialogs the command opens have to be queued before this helper is called.
    click(frame->m_wndRibbonBar->MainButton());
    CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
    CRibbonButton* item = element(frame, id, CRibbonButton::Kind::MenuLarge);
    if (!QTest::qWaitForWindowExposed(menu) || !item || !item->isEnabled())
        return false;
    click(item);
    // Returns true only once the menu has closed again; a menu that stays open makes the wait time
    // out and the caller's QVERIFY fail.
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

// The button of the ribbon's panel «Анализ».
bool clickInRibbon(CMainFrame* frame, int id)
{
    // Nothing is waited for here: a button that is missing, hidden or disabled at this moment
    // gives false at once.
    CRibbonButton* button = element(frame, id, CRibbonButton::Kind::Small);
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    click(button);
    return true;
}

// The path is returned even when the file could not be opened. Truncation keeps an earlier, longer
// file of the same name from leaving its tail behind.
QString write(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

// Gives the participants in the order the field stores them, so comparisons check order as well as
// membership. The field must hold a group, since it is dereferenced unchecked.
QStringList names(CMainFrame* frame)
{
    QStringList list;
    for (const std::string& name : frame->Model().Field().group->votes.participants)
        list.append(QString::fromStdString(name));
    return list;
}
} // namespace

// Qt Test calls init and cleanup round each test function and each data row, so each row gets a
// newly started program and newly written files. Tests queue the desktop's answers, give a command
// through the menu or the ribbon, then compare the model, the undo stack and what the desktop
// recorded.
class GroupMergeTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_frame = nullptr;
    // Paths in the order ira, oleg, anna, petr, maria. Tests pick participants by position, so
    // changing the order changes what they merge.
    QStringList m_files;

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        m_files = Workshop::WriteFiles(folder());
        QCOMPARE(m_files.size(), 5);
    }

    void cleanup()
    {
        // The program goes first, then the pointer to its frame, which must not be used
        // afterwards.
        stopProgram();
        m_frame = nullptr;
        RecordingDesktop& recorded = desktop();
        // Records and unused answers would otherwise carry over into the next test, where counts
        // of messages and questions start from zero.
        recorded.messages.clear();
        recorded.questions.clear();
        recorded.answers.clear();
        recorded.openAnswers.clear();
        recorded.openManyAnswers.clear();
    }

    // The lists differ: the user is told what each file lacks and keeps every problem.
    void merge_keepsEveryProblemAndIsOneStep()
    {
        // The outer list has one entry for each file dialog, the inner one holds the files chosen
        // in it: here a single dialog giving five files.
        desktop().openManyAnswers = {m_files};
        desktop().answers = {Desktop::Answer::Yes};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdGroupMerge));
        QCOMPARE(desktop().openFilters.first(), QStringLiteral("Поля и таблицы CSV (*.snarl *.csv)"));
        QCOMPARE(desktop().questions.size(), 1);
        QCOMPARE(desktop().questions[0].text,
                 QStringLiteral("Списки проблем в файлах не совпадают.\nВ файле «petr.snarl» нет: «Слабая реклама».\n"
                                "Оставить все проблемы? «Да» — все (у кого проблемы не было, тот не голосует по её "
                                "парам); «Нет» — только проблемы, что есть в каждом файле."));
        QVERIFY(desktop().questions[0].withCancel);
        QVERIFY(desktop().messages.isEmpty());

        const CProblemField& field = m_frame->Model().Field();
        QCOMPARE(names(m_frame), (QStringList{"ira", "oleg", "anna", "petr", "maria"}));
        QCOMPARE(TextsOf(field.table->problems), Workshop::Problems());
        // Each text is one row of the triangle below the diagonal, so row 1 is empty and row 6 has
        // five entries. Row 4 reads "0 2 0": its second entry, 2, is the pick of row 4 and column
        // 2, which the open table must show as ColumnOnRow.
        QCOMPARE(Workshop::RowsOf(field.table->picks),
                 (Workshop::Texts{"", "1", "1 0", "0 2 0", "0 0 1 2", "0 0 0 0 0"}));
        // The group's table opens at once, as an imported table does.
        QTRY_VERIFY(m_frame->m_pDependTable);
        QCOMPARE(m_frame->m_pDependTable->GetCell(4, 2), Pick::ColumnOnRow);
        QVERIFY(element(m_frame, Ids::CmdGroupAddParticipant, CRibbonButton::Kind::Small)->isEnabled());

        QUndoStack& steps = m_frame->Document().UndoStack();
        QCOMPARE(steps.count(), 1);
        // The program started with no table, so undoing the single step has to take away both the
        // group and its table, and with them the command to add a participant.
        steps.undo();
        QVERIFY(!m_frame->Model().Field().group);
        QVERIFY(!m_frame->Model().Field().table);
        QVERIFY(!element(m_frame, Ids::CmdGroupAddParticipant, CRibbonButton::Kind::Small)->isEnabled());
    }

    void merge_answeredNo_keepsTheCommonProblems_data()
    {
        QTest::addColumn<Desktop::Answer>("answer");
        QTest::addColumn<int>("problems");
        // Six problems less «Слабая реклама», which petr.snarl lacks, leaves five. Cancelling must
        // leave no table, written here as 0.
        QTest::newRow("only common") << Desktop::Answer::No << 5;
        QTest::newRow("cancelled") << Desktop::Answer::Cancel << 0;
    }
    void merge_answeredNo_keepsTheCommonProblems()
    {
        QFETCH(Desktop::Answer, answer);
        QFETCH(int, problems);
        desktop().openManyAnswers = {m_files};
        desktop().answers = {answer};
        QVERIFY(clickInRibbon(m_frame, Ids::CmdGroupMerge));
        QCOMPARE(desktop().questions.size(), 1);
        const CProblemField& field = m_frame->Model().Field();
        // A missing table counts as 0, so one column of expected numbers serves both rows; 0 also
        // means that no undo step may have been made.
        QCOMPARE(field.table ? static_cast<int>(field.table->problems.size()) : 0, problems);
        QCOMPARE(m_frame->Document().UndoStack().count(), problems > 0 ? 1 : 0);
    }

    // What cannot be merged says why and changes nothing.
    void merge_refused_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("message");
        // Data functions run before init does for their rows. These two files are therefore
        // written here, while ira.snarl is only named and is written later by init. A default
        // field has no table, which is what this file is for.
        const QString noTable = write(QStringLiteral("list.snarl"), WriteFieldFile(CProblemField()));
        const QString damaged = write(QStringLiteral("broken.csv"), "\"открыта кавычка\n");
        // The single file also lacks a table, yet the expected message is about the number of
        // files, so the number has to be checked before the contents.
        QTest::newRow("one file") << QStringList{noTable}
                                  << "Выберите не меньше двух файлов: по одному на участника.";
        QTest::newRow("no table") << QStringList{folder() + QStringLiteral("/ira.snarl"), noTable}
                                  << "Таблицы не объединены: не удалось прочитать файл «" + noTable +
                                         "».\nВ файле нет таблицы зависимостей.";
        // The expected text stops after the line break: the reader's own reason follows it and is
        // left open. The row before spells its reason out.
        QTest::newRow("not a table") << QStringList{folder() + QStringLiteral("/ira.snarl"), damaged}
                                     << QStringLiteral("Таблицы не объединены: не удалось прочитать файл «") +
                                            damaged + QStringLiteral("».\n");
        QTest::newRow("missing") << QStringList{folder() + QStringLiteral("/ira.snarl"), folder() + "/nobody.snarl"}
                                 << "Таблицы не объединены: не удалось прочитать файл «" + folder() +
                                        "/nobody.snarl».\n";
    }
    void merge_refused()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, message);
        desktop().openManyAnswers = {chosen};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdGroupMerge));
        QCOMPARE(desktop().messages.size(), 1);
        // Only the beginning is compared, because some rows leave the reason open. On failure the
        // whole message is printed.
        QVERIFY2(desktop().messages[0].text.startsWith(message), qPrintable(desktop().messages[0].text));
        QVERIFY(desktop().questions.isEmpty());
        QCOMPARE(m_frame->Document().UndoStack().count(), 0);
    }

    // Over a field with work in it the user is asked first.
    void merge_overAField_asksBeforeReplacingIt()
    {
        QVERIFY(openTable(m_frame, numberedProblems(3)));
        // A copy, not a reference: the model changes below and is compared with this state twice.
        const CProblemField before = m_frame->Model().Field();
        // One choice of files for each of the two attempts. Only petr.snarl lacks a problem, so
        // these two files raise no question about differing lists, and the single question counted
        // below is the one about replacing the field.
        desktop().openManyAnswers = {m_files.mid(0, 2), m_files.mid(0, 2)};
        desktop().answers = {Desktop::Answer::No};
        QVERIFY(clickInRibbon(m_frame, Ids::CmdGroupMerge));
        QCOMPARE(desktop().questions.size(), 1);
        QVERIFY(desktop().questions[0].text.contains(QStringLiteral("(строк в нём: 3)")));
        QCOMPARE(m_frame->Model().Field(), before);

        desktop().answers = {Desktop::Answer::Yes};
        QVERIFY(clickInRibbon(m_frame, Ids::CmdGroupMerge));
        QCOMPARE(names(m_frame), (QStringList{"ira", "oleg"}));
        // A single undo must bring back the whole earlier field, not just remove the group.
        m_frame->Document().UndoStack().undo();
        QCOMPARE(m_frame->Model().Field(), before);
    }

    // The entry window showing a longer list than the merge leaves: it takes the shorter one.
    void merge_overALongerListInSight_showsTheNewList()
    {
        QVERIFY(openTable(m_frame, numberedProblems(12)));
        m_frame->ShowProblemEnter(m_frame);
        QTRY_VERIFY(m_frame->m_pProblemEnter);
        QVERIFY(sizeWorkClients(m_frame, QSize(900, 900)));
        // Brings the table forward while the entry window still exists with its twelve problems,
        // so the merge has to update a window that is not the one being worked in.
        m_frame->ShowDependTable(m_frame);
        desktop().openManyAnswers = {m_files.mid(0, 2)};
        desktop().answers = {Desktop::Answer::Yes};
        QVERIFY(clickInRibbon(m_frame, Ids::CmdGroupMerge));
        // Waits for both windows, as either pointer may be empty for a while after the merge.
        QTRY_VERIFY(m_frame->m_pProblemEnter && m_frame->m_pDependTable);
        QCOMPARE(m_frame->m_pProblemEnter->GetProblemCount(), 6);
        m_frame->ShowProblemEnter(m_frame);
        // Fields are counted from 0, so 5 is the sixth and last problem of the new list.
        QCOMPARE(m_frame->m_pProblemEnter->ProblemField(5)->toPlainText(), QStringLiteral("Слабая реклама"));
    }

    // The workbook of a group field: the group's table, each participant's, the agreement.
    void excel_hasASheetPerParticipantAndTheAgreement()
    {
        desktop().openManyAnswers = {m_files};
        desktop().answers = {Desktop::Answer::Yes};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdGroupMerge));
        const QString path = QDir(folder()).filePath(QStringLiteral("workshop.xlsx"));
        desktop().saveAnswers = {path};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdFileExport));
        QVERIFY(desktop().messages.isEmpty());
        QProcess python;
        // The workbook is read back by a separate script, which prints a JSON array of sheets with
        // their titles and rows; the program's own code takes no part in the reading.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/exchange/read_xlsx.py"), path});
        QVERIFY(python.waitForFinished(60000) && python.exitCode() == 0);
        const QJsonArray sheets = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        QStringList titles;
        for (const QJsonValue& sheet : sheets)
            titles.append(sheet[QLatin1String("title")].toString());
        QCOMPARE(titles, (QStringList{"Таблица зависимостей", "Проблемы", "ira", "oleg", "anna", "petr", "maria",
                                      "Согласованность"}));
        // Sheets count from 0 in the order of the titles above: 2 is ira, 5 petr, 6 maria, 7 the
        // agreement. Row 0 and column 0 of a participant's sheet hold headings, so problem numbers
        // serve directly as indices.
        const auto cell = [&sheets](int sheet, int row, int column) {
            return sheets[sheet][QLatin1String("rows")][row][column];
        };
        // Ира: Сроки поставок (2) on Отток клиентов (1), not the other way.
        QCOMPARE(cell(2, 2, 1).toInt(-1), 1);
        // The default of -1 tells a written 0 from a cell that is absent or not a number.
        QCOMPARE(cell(2, 1, 2).toInt(-1), 0);
        // Мария, whose list ran the other way: Рост цен (5) on Слабая реклама (6).
        QCOMPARE(cell(6, 5, 6).toInt(-1), 1);
        QCOMPARE(cell(6, 6, 5).toInt(-1), 0);
        // Пётр had no Слабая реклама: no vote there, an empty cell.
        QVERIFY(cell(5, 6, 1).isNull());
        // Confirms that number 6 on this sheet is the problem Пётр lacked, so the empty cell
        // checked above is empty for that reason.
        QCOMPARE(cell(5, 0, 6).toString(), QStringLiteral("Слабая реклама"));
        QCOMPARE(cell(7, 4, 0).toString(), QStringLiteral("Спорных пар"));
        QCOMPARE(cell(7, 4, 1).toInt(-1), 3);
        QCOMPARE(cell(7, 8, 0).toString(), QStringLiteral("ira"));
        // Only the kind of the value is checked here: a number, not text.
        QVERIFY(cell(7, 1, 1).isDouble());
    }

    // One more participant later, from the ribbon: one step, told of the problems left out.
    void addParticipant_isOneStep()
    {
        // These four include petr.snarl, so answering No leaves the five common problems, and the
        // group's table has no place for «Слабая реклама», which maria.snarl does contain.
        desktop().openManyAnswers = {m_files.mid(0, 4)};
        desktop().answers = {Desktop::Answer::No};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdGroupMerge));
        QCOMPARE(m_frame->Model().Field().table->problems.size(), std::size_t(5));
        // The command for one participant asks for a single file, which has its own queue of
        // answers.
        desktop().openAnswers = {m_files[4]};
        QVERIFY(clickInRibbon(m_frame, Ids::CmdGroupAddParticipant));
        QCOMPARE(names(m_frame), (QStringList{"ira", "oleg", "anna", "petr", "maria"}));
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages[0].text,
                 QStringLiteral("Проблем этого файла нет в таблице группы, по ним участник не голосует: "
                                "«Слабая реклама»."));
        // The merge is the first step and the added participant the second; the undo below takes
        // back only the second.
        QCOMPARE(m_frame->Document().UndoStack().count(), 2);
        QCOMPARE(m_frame->Document().UndoStack().undoText(), QStringLiteral("участник «maria»"));
        m_frame->Document().UndoStack().undo();
        QCOMPARE(names(m_frame), (QStringList{"ira", "oleg", "anna", "petr"}));
    }
};

// A class with Q_OBJECT defined in a source file needs its moc output included after it, or the
// program does not link.
SNARLWISE_TEST_MAIN(GroupMergeTest)
#include "tst_groupmerge.moc"
