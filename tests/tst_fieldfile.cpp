/*
 * Tests that a problem field written with WriteFieldFile comes back equal from ReadFieldFile, and
 * that a damaged file is refused with an exact message. The helpers build fields from fixed
 * numbers, so the bytes are the same from run to run. Damaged files are made by swapping pieces of
 * text in one small valid file, which ties those tests to the writer's indentation and order of
 * keys. A long run of random damage then checks the reader beyond the hand-written cases. The last
 * tests cover PicksOfDots, which turns the graph's dots back into the table's picks and must undo
 * CollectDots exactly.
 */
#include "analysis/collectdots.h"
#include "field/fieldfile.h"
#include "field/picks.h"

#include <QtTest>

#include <cctype>
#include <random>

// Lets QtTest hold a CProblemField in a data column, which addColumn and QFETCH need. It has to
// stand outside the unnamed namespace, since the macro specialises a template of Qt.
Q_DECLARE_METATYPE(CProblemField)

namespace {

// Fills the cells below the diagonal, where row is greater than column: n problems have n * (n -
// 1) / 2 of them, so 3 problems give 3 picks and 0 or 1 give none. The same n and seed give the
// same picks, because the sequence of std::mt19937 is fixed by the standard.
CPicks EveryPick(int n, unsigned seed)
{
    std::mt19937 random(seed);
    CPicks picks(n);
    for (int row = 2; row <= n; ++row) {
        // The cast relies on the values of Pick running from 0 up to kPickCount - 1.
        for (int column = 1; column < row; ++column)
            picks.Set(row, column, static_cast<Pick>(random() % kPickCount));
    }
    return picks;
}

// Texts and identities both count from 1, so the file of three problems holds the ids 1, 2, 3 that
// the bad-file cases search for.
CProblemList Problems(int n)
{
    std::vector<std::string> problems;
    for (int k = 1; k <= n; ++k)
        problems.push_back("Проблема " + std::to_string(k));
    return NumberedProblems(problems);
}

std::vector<CDot> DotsOf(const CPicks& picks)
{
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    return dots;
}

// A field as the program leaves it after the whole road: entry, table, graph.
CProblemField Road(int n)
{
    CProblemField field;
    field.problems = Problems(n);
    // All n rows are locked because finished is true: the reader refuses a finished entry whose
    // locked rows differ in number from its rows.
    field.entry = CProblemField::Entry{field.problems, n, true, std::nullopt, std::nullopt};
    field.table = CProblemField::Table{field.problems, EveryPick(n, 7), std::nullopt, std::nullopt, {}};
    // The dots come from the table's own picks, so a writer can leave the graph's picks out. Tests
    // that want both lists in the file must make the two differ, as Three does.
    CProblemField::Graph graph{field.problems, DotsOf(field.table->picks), {}, {}};
    // Spreads the vertices over x from 212 to 775 and y from 212 to 611. Vertex 0 lands on 212,
    // 212 and vertex 1 on 249, 265. The bad-file cases search for that first pair, so a change to
    // these numbers must be made there too.
    for (int k = 0; k < n; ++k)
        graph.positions.push_back({212 + (k * 37) % 564, 212 + (k * 53) % 400});
    // Equal lists mean a graph that was not moved, and the file then has no "firstPositions". The
    // cases that insert this key themselves count on its absence.
    graph.firstPositions = graph.positions;
    field.graph = graph;
    return field;
}

// Three problems: the table with "-->" in row 2 and "0", "<--" in row 3; the
// graph analysed before the last picks, with "<--" in row 2 and "0", "0" in row 3.
CProblemField Three()
{
    // Road filled the table and the dots with random picks, so both are replaced here. Cells not
    // set read as "0", which gives the rows "", "-->", "0 <--" for the table and "", "<--", "0 0"
    // for the graph.
    CProblemField field = Road(3);
    CPicks picks(3);
    picks.Set(2, 1, Pick::RowOnColumn);
    picks.Set(3, 2, Pick::ColumnOnRow);
    field.table->picks = picks;
    CPicks older(3);
    older.Set(2, 1, Pick::ColumnOnRow);
    field.graph->dots = DotsOf(older);
    return field;
}

// The base for the bad-file cases. Its main, input, table and graph lists are equal, so the
// problem texts and the ids stand in the file once and a search for them has one place to hit.
QByteArray Valid()
{
    return WriteFieldFile(Three());
}

// A valid file with the first part like from replaced: the graph comes
// before the table in a file.
QByteArray Replaced(const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = Valid();
    // A part that is not found gives a null array, not the unchanged file. badFile_oneClearMessage
    // checks for null, so a pattern that no longer fits the writer's output fails there and does
    // not pass as some other damage.
    const qsizetype at = bytes.indexOf(from);
    return at < 0 ? QByteArray() : bytes.replace(at, from.size(), to);
}

// The same with the last part like from: the table's, not the graph's.
QByteArray ReplacedLast(const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = Valid();
    const qsizetype at = bytes.lastIndexOf(from);
    return at < 0 ? QByteArray() : bytes.replace(at, from.size(), to);
}

// The frame shared by the messages about a file's contents; the particular reason goes in for %1.
// mutatedFiles_refusedOrReadWhole counts refusals by the same opening words.
const QString Damaged = QStringLiteral("Файл повреждён: %1.");

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// fills the rows for the slot of the same name without the ending, which then runs once per row.
class TestFieldFile : public QObject {
    Q_OBJECT
private slots:
    void format_nameAndVersionAtTheTop()
    {
        // Compares whole lines, so the indentation of four spaces and the order of the first two
        // keys are part of what is checked.
        const QList<QByteArray> lines = Valid().split('\n');
        QCOMPARE(lines.at(0), QByteArray("{"));
        QCOMPARE(lines.at(1), QByteArray("    \"format\": \"snarlwise-problem-field\","));
        QCOMPARE(lines.at(2), QByteArray("    \"formatVersion\": 2,"));
    }

    void documentedExample_isWhatTheProgramWrites()
    {
        QFile page(QFINDTESTDATA("../docs/file-format.md"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray text = page.readAll();
        // The 8 is the length of the opening fence with its line break: three backticks, "json"
        // and the newline. The example then runs up to the closing fence and keeps the newline
        // before it, so the writer's output must end in the same way.
        const qsizetype start = text.indexOf("```json\n") + 8;
        const QByteArray example = text.mid(start, text.indexOf("```", start) - start);
        const CFieldFileResult read = ReadFieldFile(example);
        QVERIFY2(read.field, qPrintable(read.error));
        // Byte for byte, so a change to the writer's layout or keys must be carried over to the
        // page as well.
        QCOMPARE(WriteFieldFile(*read.field), example);
        QCOMPARE(read.field->problems.at(2).text, std::string("Текучесть\nперсонала"));
    }

    // A file of the first version opens: a problem's place in a list is its identity.
    void versionOne_readAndWrittenAsTheCurrentOne()
    {
        // The folder comes from the environment. With the variable unset the path starts at the
        // root and the open fails, so the test has to be run with it set.
        QFile file(qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/field-version1.snarl"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CFieldFileResult read = ReadFieldFile(file.readAll());
        QVERIFY2(read.field, qPrintable(read.error));
        const CProblemField& field = *read.field;
        // NumberedProblems supplies the identities 1, 2, 3 by place, which is what a reader has to
        // give to lists that carry no ids.
        const CProblemList three =
            NumberedProblems({"Нехватка кадров", "Низкая зарплата", "Текучесть\nперсонала"});
        QVERIFY(field.problems == three);
        QVERIFY(field.entry.problems == three);
        QCOMPARE(field.entry.lockedRows, 3);
        QVERIFY(field.table->problems == three);
        // The pick at row 2, column 1 and the one at row 3, column 2 point opposite ways, so a
        // reader that mixed up the two arrows would fail here.
        QCOMPARE(field.table->picks.At(2, 1), Pick::RowOnColumn);
        QCOMPARE(field.table->picks.At(3, 2), Pick::ColumnOnRow);
        QVERIFY(field.graph->problems == three);
        QCOMPARE(field.graph->positions.size(), std::size_t(3));
        QCOMPARE(*field.table->heads.at(0), std::string("Влияет ↓ / на →"));
        // Written again, it is of the current version, and reads back the same.
        const QByteArray bytes = WriteFieldFile(field);
        QVERIFY(bytes.contains("\"formatVersion\": 2"));
        QVERIFY(*ReadFieldFile(bytes).field == field);
    }

    void writeReadWrite_sameFieldAndBytes_data()
    {
        QTest::addColumn<CProblemField>("field");
        // Without a table or a graph, the parts that may be absent must stay absent after reading
        // and not come back as empty ones.
        QTest::newRow("empty field") << CProblemField{};

        CProblemField unfinished;
        unfinished.problems = NumberedProblems({"Первая", "Вторая"});
        // The entry has a third row that the main list lacks, so the two lists must be stored
        // apart. Two locked rows out of three are allowed here because finished is false.
        unfinished.entry =
            CProblemField::Entry{NumberedProblems({"Первая", "Вторая", "Третья, ещё не взята"}), 2, false, {}, {}};
        QTest::newRow("input added to after FINISH") << unfinished;

        CProblemField texts;
        // The third problem has an empty text, which still counts as a problem and must keep its
        // place and identity.
        texts.problems = NumberedProblems({"Строка\nс переносом", "Эмодзи 😀 и «кавычки» \"прямые\" \\ и \t табуляция", ""});
        texts.entry = CProblemField::Entry{texts.problems, 3, true, "Мой заголовок", "Своя\nинструкция"};
        texts.table = CProblemField::Table{texts.problems, EveryPick(3, 1), "Заголовок", "Помощь", {}};
        // A table of n problems has 2 * n + 1 heads, here 7 for 3. An unset head and one changed
        // to an empty text are different things: head 6 must come back as "", the unset ones as
        // null.
        texts.table->heads.assign(7, std::nullopt);
        texts.table->heads[0] = "Угол";
        texts.table->heads[6] = "";
        QTest::newRow("Cyrillic, emoji, line breaks, changed texts") << texts;

        CProblemField tableOwnList = Road(4);
        // The main list grows to five while the table and graph keep their four. The locked rows
        // go up to 5 with it, since the entry is finished.
        tableOwnList.problems = NumberedProblems({"A", "B", "C", "D", "E"});
        tableOwnList.entry.problems = tableOwnList.problems;
        tableOwnList.entry.lockedRows = 5;
        QTest::newRow("table with its own older list") << tableOwnList;

        CProblemField changedList = Road(3);
        // The new list is built from the old one before the next line overwrites that. Problem 2
        // is gone, problem 3 now stands before problem 1 and a problem 7 leads, so identities no
        // longer follow from places and have to be read from the file. There are still three rows,
        // which keeps the 3 locked ones valid.
        changedList.entry.problems = {{7, "Новая"}, changedList.problems[2], changedList.problems[0]};
        changedList.problems = changedList.entry.problems;
        changedList.graph->positions = {{-5, 7}, {0, 0}, {1000000, -1000000}};
        QTest::newRow("list changed since the table, positions at the limits") << changedList;

        CProblemField arranged = Road(4);
        // Moves one vertex and leaves firstPositions alone, so this file has to carry both lists.
        arranged.graph->positions[2] = {700, 650};
        QTest::newRow("graph arranged since its first placement") << arranged;

        CProblemField partlyPlaced = Road(4);
        // Four problems with two positions and one first position: fewer than the problems is
        // accepted, while more is refused, as the bad-file rows show.
        partlyPlaced.graph->positions.resize(2);
        partlyPlaced.graph->firstPositions = {{300, 300}};
        QTest::newRow("fewer first positions than positions") << partlyPlaced;

        CProblemField graphOwnList = Road(3);
        // The identity stays 2 and the text alone differs, so lists must be compared by text as
        // well as by identity before one is left out of the file.
        graphOwnList.graph->problems[1].text = "Старая формулировка";
        QTest::newRow("graph analysed before a problem was reworded") << graphOwnList;

        CProblemField graphNeverPainted = Road(2);
        graphNeverPainted.graph->positions.clear();
        QTest::newRow("graph not yet painted") << graphNeverPainted;

        CProblemField emptyGraph = Road(1);
        emptyGraph.graph->dots.clear();
        QTest::newRow("one problem") << emptyGraph;

        // 300 problems make 300 * 299 / 2 = 44850 picks.
        QTest::newRow("300 problems, every pick set") << Road(300);
    }

    void writeReadWrite_sameFieldAndBytes()
    {
        QFETCH(CProblemField, field);
        const QByteArray bytes = WriteFieldFile(field);
        const CFieldFileResult read = ReadFieldFile(bytes);
        QVERIFY2(read.field, qPrintable(read.error));
        QVERIFY(*read.field == field);
        // Equal fields must also give equal bytes, so that opening a file and saving it without a
        // change leaves it as it was.
        QCOMPARE(WriteFieldFile(*read.field), bytes);
        QVERIFY(bytes.size() <= FieldFile::MaxBytes);
    }

    // Restoring brings back the first placement after a reopening; a file
    // holds it only where the graph has been moved since.
    void firstPositions_writtenOnlyWhereTheyDiffer()
    {
        CProblemField field = Road(3);
        QVERIFY(!WriteFieldFile(field).contains("firstPositions"));
        field.graph->positions[1] = {600, 600};
        const QByteArray moved = WriteFieldFile(field);
        QVERIFY(moved.contains("\"firstPositions\""));
        const CFieldFileResult read = ReadFieldFile(moved);
        QVERIFY2(read.field, qPrintable(read.error));
        // Road gives the same places when called again, so it can stand for the first placement.
        // The whole list must come back, with the vertices that were not moved too.
        QVERIFY(read.field->graph->firstPositions == Road(3).graph->positions);
        QVERIFY(read.field->graph->positions == field.graph->positions);
    }

    // The program takes up to MaxProblems problems: their table, every pick
    // set, and texts of a long sentence each, fit into a file it reads back.
    void largestField_fitsTheFile()
    {
        const int n = FieldFile::MaxProblems;
        CProblemField field;
        // The letter takes two bytes in UTF-8, so each text is 400 bytes, and 5000 of them, the
        // limit named in the reader's message, come to 2,000,000 bytes.
        for (int k = 1; k <= n; ++k)
            field.problems.push_back({ProblemId(k), QString(200, QChar(u'ж')).toStdString()});
        field.entry = CProblemField::Entry{field.problems, n, true, std::nullopt, std::nullopt};
        field.table = CProblemField::Table{field.problems, CPicks(n), std::nullopt, std::nullopt, {}};
        // The sum of row and column picks one arrow or the other, so no cell is "0". An arrow
        // takes three characters against one, which makes this the longest form of the table. For
        // 5000 problems that is 12,497,500 picks, about 50 million characters with the spaces.
        for (int row = 2; row <= n; ++row) {
            for (int column = 1; column < row; ++column)
                field.table->picks.Set(row, column, (row + column) % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
        }
        // The dots match the table, so the picks are not stored a second time; a graph with picks
        // of its own would nearly double the file.
        field.graph = CProblemField::Graph{field.problems, DotsOf(field.table->picks), {}, {}};
        const QByteArray bytes = WriteFieldFile(field);
        QVERIFY2(bytes.size() <= FieldFile::MaxBytes, qPrintable(QString::number(bytes.size())));
        const CFieldFileResult read = ReadFieldFile(bytes);
        QVERIFY2(read.field, qPrintable(read.error));
        QVERIFY(*read.field == field);
    }

    void picks_oneRowOfItemsPerProblem()
    {
        CPicks picks(3);
        picks.Set(2, 1, Pick::RowOnColumn);
        picks.Set(3, 2, Pick::ColumnOnRow);
        CProblemField field;
        field.problems = NumberedProblems({"a", "b", "c"});
        field.entry.problems = field.problems;
        field.table = CProblemField::Table{field.problems, picks, {}, {}, {}};
        const QByteArray bytes = WriteFieldFile(field);
        // Row r holds r - 1 items with a space between them, so row 1 is an empty text and not
        // left out. The number of rows is thereby the number of problems.
        QVERIFY2(bytes.contains("\"picks\": [\n            \"\",\n            \"-->\",\n            \"0 <--\"\n"),
                 bytes.constData());
        // The table's list is the main one: it is not written twice.
        QCOMPARE(bytes.count("\"a\""), 1);

        // Nor are the picks of a graph analysed from the table as it stands.
        field.graph = CProblemField::Graph{field.problems, DotsOf(picks), {{1, 2}, {3, 4}, {5, 6}}, {}};
        const QByteArray withGraph = WriteFieldFile(field);
        // One hit means the graph's part has no picks. The reader must then take them from the
        // table, which the next check confirms.
        QCOMPARE(withGraph.count("\"0 <--\""), 1);
        QVERIFY(*ReadFieldFile(withGraph).field == field);
    }

    void badFile_oneClearMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The rows below each damage this file in one way, so that a single message fits. Where a
        // rule would trip over another first, the row is built to satisfy the other one.
        const QByteArray valid = Valid();
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Файл пуст.");
        QTest::newRow("truncated") << valid.left(valid.size() / 2)
                                   << QStringLiteral("Файл обрывается: похоже, он записан не до конца.");
        // Lacks no more than the closing brace and the end of the file. Even so it must be
        // reported as broken off, not as text that is not JSON.
        QTest::newRow("cut after the last brace") << valid.left(valid.lastIndexOf('}'))
                                                  << QStringLiteral("Файл обрывается: похоже, он записан не до конца.");
        QTest::newRow("not JSON") << QByteArray("Проблемы:\n1. Нехватка кадров\n")
                                  << QStringLiteral("Файл повреждён: это не текст в формате JSON (ошибка в позиции 1).");
        QTest::newRow("HTML page") << QByteArray("<html><body>report</body></html>")
                                   << QStringLiteral("Файл повреждён: это не текст в формате JSON (ошибка в позиции 1).");
        QTest::newRow("JSON list") << QByteArray("[1, 2, 3]") << QStringLiteral("Это не файл проблемного поля Snarlwise.");
        QTest::newRow("another program's JSON") << QByteArray("{\"name\": \"x\", \"version\": 1}")
                                                << QStringLiteral("Это не файл проблемного поля Snarlwise.");
        QTest::newRow("newer version")
            << Replaced("\"formatVersion\": 2", "\"formatVersion\": 4")
            << QStringLiteral("Файл записан более новой версией Snarlwise (версия формата 4, а эта программа читает "
                              "версии до 3). Обновите программу, чтобы открыть его.");
        // The version has to be checked before unknown keys. In the other order this file would be
        // called damaged because of "layers", and the user would not learn that a newer program is
        // needed.
        QTest::newRow("newer version with parts this one does not know")
            << Replaced("\"formatVersion\": 2,", "\"formatVersion\": 5, \"layers\": [],")
            << QStringLiteral("Файл записан более новой версией Snarlwise (версия формата 5, а эта программа читает "
                              "версии до 3). Обновите программу, чтобы открыть его.");
        QTest::newRow("no version") << Replaced("\"formatVersion\": 2,", "")
                                    << Damaged.arg(QStringLiteral("нет записи «formatVersion»"));
        QTest::newRow("version as text") << Replaced("\"formatVersion\": 2", "\"formatVersion\": \"2\"")
                                         << Damaged.arg(QStringLiteral("запись «formatVersion» не того вида"));
        // 1e20 is beyond a 64-bit integer, so the number can't be squeezed into one before it is
        // compared or printed; the message must show its digits in full.
        QTest::newRow("version far ahead, written with an exponent")
            << Replaced("\"formatVersion\": 2", "\"formatVersion\": 1e20")
            << QStringLiteral("Файл записан более новой версией Snarlwise (версия формата 100000000000000000000, а эта "
                              "программа читает версии до 3). Обновите программу, чтобы открыть его.");
        QTest::newRow("version between two") << Replaced("\"formatVersion\": 2", "\"formatVersion\": 1.5")
                                             << Damaged.arg(QStringLiteral("запись «formatVersion» не того вида"));
        QTest::newRow("version past this one, not whole")
            << Replaced("\"formatVersion\": 2", "\"formatVersion\": 2.5")
            << Damaged.arg(QStringLiteral("запись «formatVersion» не того вида"));
        QTest::newRow("a key twice at the top")
            << Replaced("\"formatVersion\": 2,", "\"formatVersion\": 2, \"formatVersion\": 2,")
            << Damaged.arg(QStringLiteral("запись «formatVersion» стоит дважды"));
        QTest::newRow("a key twice in a part")
            << Replaced("\"input\": {", "\"input\": {\"lockedRows\": 0,")
            << Damaged.arg(QStringLiteral("запись «input.lockedRows» стоит дважды"));
        QTest::newRow("a key twice, once written with an escape")
            << Replaced("\"input\": {", "\"input\": {\"finish\\u0065d\": false,")
            << Damaged.arg(QStringLiteral("запись «input.finished» стоит дважды"));
        // The length is given because the text would otherwise end at the NUL. It counts 1 quote,
        // 16 bytes for eight Cyrillic letters, the NUL, the space, the digit and 1 quote: 21.
        QTest::newRow("a raw NUL in a problem")
            << Replaced("\"Проблема 2\"", QByteArray("\"Проблема\0 2\"", 21))
            << Damaged.arg(QStringLiteral("в записи «problems» стоит символ с кодом 0"));
        QTest::newRow("an escaped NUL in a title")
            << Replaced("\"input\": {", "\"input\": {\"title\": \"До\\u0000после\",")
            << Damaged.arg(QStringLiteral("в записи «input.title» стоит символ с кодом 0"));
        // Seven heads fit a table of three problems, so the count is right and the NUL is what
        // gets reported.
        QTest::newRow("a NUL in a head")
            << Replaced("\"table\": {", "\"table\": {\"heads\": [\"\\u0000\", null, null, null, null, null, null],")
            << Damaged.arg(QStringLiteral("в записи «table.heads» стоит символ с кодом 0"));
        // Ids are required from format version 2 on. The pattern spells out the writer's line
        // breaks and indentation, as do the next rows.
        QTest::newRow("identities missing")
            << Replaced("\"ids\": [\n        1,\n        2,\n        3\n    ],", "")
            << Damaged.arg(QStringLiteral("нет записи «ids»"));
        QTest::newRow("an identity too few")
            << Replaced("\"ids\": [\n        1,\n        2,\n        3\n    ]", "\"ids\": [1, 2]")
            << Damaged.arg(QStringLiteral("в списке «ids» 2 номеров проблем вместо 3"));
        QTest::newRow("one identity twice")
            << Replaced("\"ids\": [\n        1,\n        2,\n        3\n    ]", "\"ids\": [1, 2, 1]")
            << Damaged.arg(QStringLiteral("в списке «ids» один номер проблемы стоит дважды"));
        QTest::newRow("an identity not a whole number")
            << Replaced("\"ids\": [\n        1,\n        2,\n        3\n    ]", "\"ids\": [1, 2.5, 3]")
            << Damaged.arg(QStringLiteral("запись «ids» не того вида"));
        QTest::newRow("identities without their list")
            << Replaced("\"input\": {", "\"input\": {\"ids\": [1],")
            << Damaged.arg(QStringLiteral("нет записи «input.problems»"));
        // The ids are missing here too, yet the message names the problems: the list is looked for
        // before its identities.
        QTest::newRow("no problem list") << QByteArray("{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 2}")
                                         << Damaged.arg(QStringLiteral("нет записи «problems»"));
        QTest::newRow("problems not texts") << Replaced("\"Проблема 1\"", "17")
                                            << Damaged.arg(QStringLiteral("запись «problems» не того вида"));
        QTest::newRow("unknown part") << Replaced("\"graph\": {", "\"graph\": {\"colour\": 1,")
                                      << Damaged.arg(QStringLiteral("неизвестная запись «graph.colour»"));
        // The added row has three items, the right number for row 4, so what remains wrong is the
        // number of rows. The last match is the table's, since the graph stands earlier in the
        // file.
        QTest::newRow("picks name problems that are not there")
            << ReplacedLast("\"0 <--\"", "\"0 <--\", \"0 0 -->\"")
            << Damaged.arg(QStringLiteral("таблица зависимостей отмечает связи для 4 проблем, а проблем в ней 3"));
        QTest::newRow("a row with a pick too many")
            << ReplacedLast("\"-->\"", "\"--> 0\"")
            << Damaged.arg(QStringLiteral("число отметок в строке 2 таблицы зависимостей: 2 вместо 1"));
        QTest::newRow("a row with a pick too few")
            << ReplacedLast("\"0 <--\"", "\"0\"")
            << Damaged.arg(QStringLiteral("число отметок в строке 3 таблицы зависимостей: 1 вместо 2"));
        QTest::newRow("item other than 0, -->, <--")
            << ReplacedLast("\"-->\"", "\"->\"")
            << Damaged.arg(QStringLiteral("в строке 2 таблицы зависимостей стоит «->» вместо «0», «-->» или «<--»"));
        QTest::newRow("picks not texts")
            << ReplacedLast("\"-->\"", "[\"-->\"]") << Damaged.arg(QStringLiteral("запись «table.picks» не того вида"));
        QTest::newRow("graph picks for more problems than it has")
            << Replaced("\"0 0\"", "\"0 0\", \"0 0 -->\"")
            << Damaged.arg(QStringLiteral("граф отмечает связи для 4 проблем, а проблем в нём 3"));
        QTest::newRow("graph picks for fewer problems than it has")
            << Replaced("\"<--\",\n            \"0 0\"", "\"<--\"")
            << Damaged.arg(QStringLiteral("граф отмечает связи для 2 проблем, а проблем в нём 3"));
        // Road's graph agrees with the table, so the writer leaves its picks out and stores the
        // graph's longer list. On reading, the table's picks cover 3 problems while the graph
        // names 4. The writer does not refuse such a field; the reader does.
        QTest::newRow("graph of the table's picks with a problem of its own more")
            << WriteFieldFile([] {
                   CProblemField field = Road(3);
                   field.graph->problems.push_back({9, "Лишняя"});
                   return field;
               }())
            << Damaged.arg(QStringLiteral("граф отмечает связи для 3 проблем, а проблем в нём 4"));
        QTest::newRow("more positions than problems")
            << Replaced("\"positions\": [", "\"positions\": [[300, 300], ")
            << Damaged.arg(QStringLiteral("в списке «graph.positions» мест вершин больше, чем проблем в графе (3)"));
        QTest::newRow("more first positions than problems")
            << Replaced("\"positions\": [", "\"firstPositions\": [[1, 2], [3, 4], [5, 6], [7, 8]], \"positions\": [")
            << Damaged.arg(QStringLiteral("в списке «graph.firstPositions» мест вершин больше, чем проблем в графе (3)"));
        QTest::newRow("a first position with one coordinate")
            << Replaced("\"positions\": [", "\"firstPositions\": [[1]], \"positions\": [")
            << Damaged.arg(QStringLiteral("у вершины 1 графа не две координаты"));
        QTest::newRow("graph pick beyond its row")
            << Replaced("\"<--\"", "\"<-- 0\"")
            << Damaged.arg(QStringLiteral("число отметок в строке 2 графа: 2 вместо 1"));
        // Searches for the place Road gives to vertex 0. Messages count vertices from 1, hence
        // "вершины 1".
        QTest::newRow("a position with one coordinate")
            << Replaced("[\n                212,\n                212\n            ]", "[212]")
            << Damaged.arg(QStringLiteral("у вершины 1 графа не две координаты"));
        QTest::newRow("a position with three coordinates")
            << Replaced("[\n                212,\n                212\n            ]", "[212, 212, 5]")
            << Damaged.arg(QStringLiteral("у вершины 1 графа не две координаты"));
        QTest::newRow("a position off any window")
            << Replaced("[\n                212,\n                212\n            ]", "[212.5, 1e9]")
            << Damaged.arg(QStringLiteral("координаты вершины 1 графа не целые числа в пределах окна"));
        QTest::newRow("more locked rows than rows")
            << Replaced("\"lockedRows\": 3", "\"lockedRows\": 4")
            << Damaged.arg(QStringLiteral("число закрытых для правки строк ввода (4) не сходится с числом строк (3)"));
        // One locked row of three would be fine in an unfinished entry; it is refused because
        // Valid has finished set to true.
        QTest::newRow("finished with open rows")
            << Replaced("\"lockedRows\": 3", "\"lockedRows\": 1")
            << Damaged.arg(QStringLiteral("число закрытых для правки строк ввода (1) не сходится с числом строк (3)"));
        // Uses format version 1, where no ids are needed, so that the empty table is the fault
        // reported.
        QTest::newRow("table of no problems")
            << QByteArray("{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 1, \"problems\": [], "
                          "\"table\": {\"picks\": []}}")
            << Damaged.arg(QStringLiteral("в таблице зависимостей нет ни одной проблемы"));
        QTest::newRow("heads of another table")
            << Replaced("\"table\": {", "\"table\": {\"heads\": [null, \"x\"],")
            << Damaged.arg(QStringLiteral("число заголовков таблицы зависимостей: 2 вместо 7"));
        QByteArray many = "{\"format\": \"snarlwise-problem-field\", \"formatVersion\": 1, \"problems\": [";
        // Runs up to and including MaxProblems, so the list has one text more than allowed.
        for (int k = 0; k <= FieldFile::MaxProblems; ++k)
            many += k ? ", \"\"" : "\"\"";
        QTest::newRow("more problems than any field has")
            << many + "]}" << Damaged.arg(QStringLiteral("в списке «problems» больше 5000 проблем"));
    }

    void badFile_oneClearMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // A null array here means that Replaced or ReplacedLast did not find its part. The row
        // "empty" is the one that passes a null array on purpose.
        QVERIFY(!bytes.isNull() || message == QStringLiteral("Файл пуст."));
        const CFieldFileResult read = ReadFieldFile(bytes);
        // A refusal must not hand over a partly read field next to the message.
        QVERIFY(!read.field);
        QCOMPARE(read.error, message);
    }

    void byteOrderMark_accepted()
    {
        // The three bytes are the UTF-8 byte order mark, which some editors put at the start of a
        // text file.
        const CFieldFileResult read = ReadFieldFile("\xEF\xBB\xBF" + Valid());
        QVERIFY2(read.field, qPrintable(read.error));
        QVERIFY(*read.field == Three());
    }

    // Thousands of damaged files: each is either refused with a message or
    // read as a field that writes and reads back the same.
    void mutatedFiles_refusedOrReadWhole()
    {
        CProblemField texts = Road(5);
        // The reworded problem goes into the main list and the entry but not into the table and
        // graph, so this seed also has lists of their own for the mutations to hit.
        texts.problems[1].text = "Перенос\nи эмодзи 😀";
        texts.entry.problems = texts.problems;
        // 2 * 5 + 1 = 11 heads for five problems.
        texts.table->heads.assign(11, std::nullopt);
        texts.table->heads[3] = "Своё";
        const std::vector<QByteArray> seeds = {Valid(), WriteFieldFile(texts), WriteFieldFile(CProblemField{}),
                                               WriteFieldFile(Road(12))};
        // Pieces put in at any byte, so they usually break the JSON. Among them are a number too
        // large for a double, half of a surrogate pair and a byte that can't occur in UTF-8.
        const std::vector<QByteArray> tokens = {"-->", "<--", "0", "\"", "[", "]", "{", "}", ",", ":", "null",
                                                "true", "-1", "1e400", "2", "5000", "\\u0000", "\\ud800", "\xff",
                                                "\"picks\"", "\"positions\"", "\"problems\"", "\"lockedRows\"", "\"ids\""};
        const std::vector<QByteArray> values = {"\"\"", "\"-->\"", "\"0 0\"", "\"<-- --> 0\"", "\" 0\"",
                                               "\"Проблема\"", "\"\\n\"", "null", "[]", "{}"};
        // Chosen around the limits: 5000 and 5001 on both sides of the largest number of problems,
        // 3 and 4 around the size of the small file, with a fraction, a negative zero and an
        // overflow.
        const std::vector<QByteArray> numbers = {"-1", "0", "1", "3", "4", "5000", "5001", "1.5", "1e400", "-0"};
        // A fixed seed, so a failure comes back on the next run with the same bytes.
        std::mt19937 random(20261216);
        int read = 0;
        int damaged = 0;
        int other = 0;
        for (int i = 0; i < 20000; ++i) {
            QByteArray bytes = seeds[random() % seeds.size()];
            const int mutations = 1 + static_cast<int>(random() % 3);
            // Cutting or removing can leave nothing, and the remainder by the size in the next
            // line would then divide by zero.
            for (int m = 0; m < mutations && !bytes.isEmpty(); ++m) {
                const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
                switch (random() % 8) {
                case 0:
                    bytes[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    bytes.insert(at, tokens[random() % tokens.size()]);
                    break;
                case 2:
                    bytes.remove(at, 1 + static_cast<qsizetype>(random() % 40));
                    break;
                case 3:
                    bytes.insert(at, bytes.mid(random() % static_cast<unsigned>(bytes.size()), 30));
                    break;
                case 4:
                    bytes.truncate(at);
                    break;
                case 5: {
                    // A text of the file swapped for another JSON value: the JSON stays whole.
                    const qsizetype open = bytes.indexOf('"', at);
                    const qsizetype close = open < 0 ? -1 : bytes.indexOf('"', open + 1);
                    // Both are -1 when no quote follows, and close alone is -1 when there is no
                    // second one; the bytes then stay as they are for this round.
                    if (close > open)
                        bytes.replace(open, close - open + 1, values[random() % values.size()]);
                    break;
                }
                case 6: {
                    // A number of the file swapped for another.
                    qsizetype start = at;
                    // The cast matters: isdigit is undefined for negative values, and the bytes of
                    // Cyrillic letters are negative where char is signed.
                    while (start < bytes.size() && !std::isdigit(static_cast<unsigned char>(bytes[start])))
                        ++start;
                    qsizetype end = start;
                    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
                        ++end;
                    // Start and end meet when no digit follows. If at falls inside a number, its
                    // tail alone is swapped: from the second digit of 212, the "12" is replaced.
                    if (end > start)
                        bytes.replace(start, end - start, numbers[random() % numbers.size()]);
                    break;
                }
                default:
                    // The text has 13 characters, so the remainder never reaches its closing NUL.
                    bytes[at] = "0-><\" [],{}:\n"[random() % 13];
                    break;
                }
            }
            const CFieldFileResult result = ReadFieldFile(bytes);
            if (!result.field) {
                QVERIFY2(!result.error.isEmpty(), bytes.constData());
                // Adds to one counter or the other, by the opening words of the message.
                // "Otherwise" covers files that are empty, broken off, foreign or newer.
                ++(result.error.startsWith(QStringLiteral("Файл повреждён: ")) ? damaged : other);
                continue;
            }
            ++read;
            // The result is not compared with the damaged bytes, since those may be spaced in a
            // way the writer would not use. What must hold is that the field survives another trip
            // and that the second writing equals the first.
            const QByteArray again = WriteFieldFile(*result.field);
            const CFieldFileResult reread = ReadFieldFile(again);
            QVERIFY2(reread.field && *reread.field == *result.field, bytes.constData());
            QCOMPARE(WriteFieldFile(*reread.field), again);
        }
        qInfo("%d read, %d refused as damaged, %d refused otherwise", read, damaged, other);
        // The mutator reaches every side of the reader.
        QVERIFY(read > 600);
        // Each pass adds to one of the three counters, so they sum to 20000. These floors keep the
        // test from passing when nearly all files end up on one side.
        QVERIFY(damaged > 5000);
        QVERIFY(other > 5000);
    }

    void picksOfDots_givesBackTheTableTheAnalysisRead_data()
    {
        QTest::addColumn<int>("problems");
        for (int n : {0, 2, 3, 7, 40})
            QTest::newRow(qPrintable(QStringLiteral("%1 problems").arg(n))) << n;
    }

    void picksOfDots_givesBackTheTableTheAnalysisRead()
    {
        QFETCH(int, problems);
        // The size serves as the seed too, so each size gets picks of its own.
        const CPicks picks = EveryPick(problems, static_cast<unsigned>(problems));
        std::vector<CDot> dots;
        CollectDots(picks, dots);
        const std::optional<CPicks> back = PicksOfDots(dots);
        QVERIFY(back);
        QVERIFY(*back == picks);
        // Checks the other direction as well: picks to dots and back, then dots to picks and back.
        // The writer and reader need both to store the graph's dots as rows of picks.
        std::vector<CDot> again;
        CollectDots(*back, again);
        QVERIFY(again == dots);
    }

    void picksOfDots_refusesAListNoAnalysisMakes()
    {
        // Three problems have the pairs 2-1, 3-1 and 3-2. The first list stops before the last
        // pair, the second names its pair with the smaller number first, and the third has the
        // pairs complete but ends in a 7. PicksOfDots answers with an empty optional, not with a
        // guess.
        QVERIFY(!PicksOfDots({{2, 1, 1}, {3, 1, 0}}));
        QVERIFY(!PicksOfDots({{1, 2, 0}}));
        QVERIFY(!PicksOfDots({{2, 1, 1}, {3, 1, 0}, {3, 2, 7}}));
    }
};

// Runs the tests without a window system. The .moc file must be included after the class, because
// Q_OBJECT stands in a .cpp file and the generated code needs the full definition.
QTEST_GUILESS_MAIN(TestFieldFile)
#include "tst_fieldfile.moc"
