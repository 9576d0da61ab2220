// What other programs make of the files the exchange writes: Debian's
// openpyxl, networkx and Graphviz, run as separate processes.
#include "analysis/collectdots.h"
#include "analysis/rootproblems.h"
#include "exchange/graphfiles.h"
#include "exchange/xlsxtable.h"
#include "randomtable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Every odd text once, influences at random.
CDependencyTable OddTable()
{
    // The table is made with exactly as many problems as there are odd texts, because the next
    // line swaps the texts but leaves the picks alone. A count that differed would leave picks and
    // problems of different sizes.
    CDependencyTable table = RandomTable(static_cast<int>(kOddTexts.size()), 77);
    table.problems.assign(kOddTexts.begin(), kOddTexts.end());
    return table;
}

// Made-up vertex places, the same on each run. Both coordinates step by a stride and wrap round, x
// staying within 212 to 775 and y within 212 to 787. The first three are (212, 212), (309, 273)
// and (406, 334); since 97 and 564 share no factor, no x repeats before the 565th vertex.
std::vector<CPoint> Positions(int n)
{
    std::vector<CPoint> positions;
    for (int k = 0; k < n; ++k)
        positions.push_back({212 + (k * 97) % 564, 212 + (k * 61) % 576});
    return positions;
}

// The number k counts from 1, as problems do on the sheets and in the graph files, while the
// vector counts from 0. The caller keeps k between 1 and the number of problems.
QString TextOf(const CDependencyTable& table, int k)
{
    return QString::fromStdString(table.problems[static_cast<std::size_t>(k - 1)]);
}

// What each problem shows on the problem sheet and in the graph.
struct CFacts {
    int out = 0;
    int in = 0;
    bool root = false;
};

// Works the expected values out from the picks alone, so that what a foreign reader reports can be
// held against the program's own analysis. The dots are collected once for the whole table, then
// each problem is compared with all others in both directions.
std::vector<CFacts> FactsOf(const CPicks& picks)
{
    const int n = picks.GetProblemCount();
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    std::vector<CFacts> facts(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        CFacts& fact = facts[static_cast<std::size_t>(k - 1)];
        for (int j = 1; j <= n; ++j) {
            // The conditional binds more loosely than the condition before it, so this adds 1 when
            // j is another problem that k influences and 0 otherwise. The test j != k keeps a
            // problem from being counted against itself.
            fact.out += j != k && Influences(picks, k, j) ? 1 : 0;
            fact.in += j != k && Influences(picks, j, k) ? 1 : 0;
        }
        fact.root = IsRootProblem(dots, n, k);
    }
    return facts;
}

// The expected arcs, each spelt the way the reader under test names them. With "n%1 n%2" an
// influence of 3 on 12 becomes "n3 n12", with "%1->%2" it becomes "3->12". The result is a set
// because the readers may list arcs in another order.
QSet<QString> ArcsOf(const CPicks& picks, const QString& pattern)
{
    QSet<QString> arcs;
    for (int from = 1; from <= picks.GetProblemCount(); ++from) {
        for (int to = 1; to <= picks.GetProblemCount(); ++to) {
            if (from != to && Influences(picks, from, to))
                arcs.insert(pattern.arg(from).arg(to));
        }
    }
    return arcs;
}

// Debian's interpreter, which sees Debian's python3-openpyxl and
// python3-networkx; another one earlier on the path may not.
QString Python()
{
    // Given a list of folders, findExecutable looks only there and leaves PATH alone. PATH is
    // searched just when that finds nothing.
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

// The scripts lie in the folder "exchange" below SNARLWISE_TEST_DATA, which has to be set for the
// run. Unset, it reads as empty and the path would start at the root.
QString Script(const char* name)
{
    return qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/exchange/") + QLatin1String(name);
}

// Runs a program to its end; its standard output, or what went wrong.
bool Run(const QString& program, const QStringList& arguments, QByteArray& output)
{
    QProcess process;
    process.start(program, arguments);
    // The order matters: the exit status means something only once the process has ended, and the
    // exit code only after a normal exit. A program that cannot be started or takes more than two
    // minutes also counts as failed.
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    output = process.readAllStandardOutput();
    // On failure the output is replaced by the program's name, Qt's error and its standard error,
    // so callers can hand the same variable to QVERIFY2 as the message.
    if (!ran)
        output = program.toUtf8() + " failed: " + process.errorString().toUtf8() + "\n" + process.readAllStandardError();
    return ran;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    // The local QFile closes, and so flushes, when the function returns, which is why the next
    // step may start a program on the path at once. An older file of that name is truncated, and a
    // short write counts as failure.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty cell or label may come back from the scripts as JSON null, which has to equal a problem
// with an empty text. A number also yields an empty string here, since toString converts only
// strings.
QString CellText(const QJsonValue& value)
{
    return value.isNull() ? QString() : value.toString();
}

// A label as Graphviz draws it: one text per line, blank lines and runs of
// white space (which it writes as no-break spaces) aside.
QStringList DrawnLines(const QString& text)
{
    // For example "a  b\n\n c" gives "a b" and "c". QString::simplified counts the no-break space
    // as white space, so the texts read from the SVG, which go through it too, compare equal.
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            lines.append(line.simplified());
    }
    return lines;
}

// The nodes and arcs of Graphviz's SVG: each group's title, its texts and its stroke.
struct CSvgGroup {
    QStringList texts;
    // Kept in upper case, so that colour names and hexadecimal colours compare in one spelling:
    // "BLACK" or "#FF0000".
    QString stroke;
};

// Walks the SVG once, remembering which map the current group belongs to and the title last read.
// Each group has its title before its texts and shapes, so these land under the right key: a
// vertex's name, or "1->2" for an arc.
void ReadSvg(const QByteArray& svg, QMap<QString, CSvgGroup>& nodes, QMap<QString, CSvgGroup>& arcs)
{
    QXmlStreamReader xml(svg);
    QMap<QString, CSvgGroup>* groups = nullptr;
    QString title;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("g")) {
            const QStringView kind = xml.attributes().value(QLatin1String("class"));
            // The group around the whole drawing has a class of its own and a title too. Setting
            // the pointer to null for it keeps that title from being counted as a node.
            groups = kind == QLatin1String("node") ? &nodes : kind == QLatin1String("edge") ? &arcs : nullptr;
        } else if (groups && name == QLatin1String("title")) {
            // The lookup after this creates the entry even if nothing else follows. Without it a
            // vertex whose label is blank would have no text to add it, and the count of nodes
            // would fall short.
            title = xml.readElementText();
            (*groups)[title];
        } else if (groups && name == QLatin1String("text")) {
            (*groups)[title].texts.append(xml.readElementText().simplified());
        } else if (groups && (name == QLatin1String("ellipse") || name == QLatin1String("path"))) {
            (*groups)[title].stroke = xml.attributes().value(QLatin1String("stroke")).toString().toUpper();
        }
    }
    // A malformed document also ends the loop above, so the error is looked at afterwards. The
    // macro returns from this function only; the test is marked failed, but its body runs on.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

} // namespace

// Each test writes one file with the exchange code, has another program read it and compares the
// answer with the table, FactsOf and ArcsOf. The machine needs python3 with openpyxl and networkx,
// and Graphviz's dot and neato.
class TestExchangeTools : public QObject {
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the tests, none of which could write its file without the
    // folder.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void xlsx_openpyxlReadsTheMatrixAndTheProblemSheet()
    {
        const CDependencyTable table = OddTable();
        const int n = table.picks.GetProblemCount();
        const std::optional<QByteArray> workbook = WriteXlsxTable(table);
        QVERIFY(workbook);
        const QString path = m_folder.filePath(QStringLiteral("table.xlsx"));
        QVERIFY(Write(path, *workbook));
        QByteArray output;
        QVERIFY2(Run(Python(), {Script("read_xlsx.py"), path}, output), output.constData());
        // Output that is not valid JSON gives an empty array, so it is caught by the count of
        // sheets just below.
        const QJsonArray sheets = QJsonDocument::fromJson(output).array();
        QCOMPARE(sheets.size(), 2);

        const QJsonObject matrix = sheets.at(0).toObject();
        QCOMPARE(matrix.value(QLatin1String("title")).toString(), QStringLiteral("Таблица зависимостей"));
        const QJsonArray rows = matrix.value(QLatin1String("rows")).toArray();
        QCOMPARE(rows.size(), n + 1);
        QCOMPARE(rows.at(0).toArray().at(0).toString(), QStringLiteral("1: проблема в строке влияет на проблему в столбце"));
        // Row 0 and column 0 hold the problem texts, so the cell for problems i and j is at row i,
        // column j with no shift.
        for (int i = 1; i <= n; ++i) {
            const QJsonArray row = rows.at(i).toArray();
            QCOMPARE(row.size(), n + 1);
            QCOMPARE(CellText(rows.at(0).toArray().at(i)), TextOf(table, i));
            QCOMPARE(CellText(row.at(0)), TextOf(table, i));
            // The default of -1 tells a missing or non-numeric cell from a written 0. The diagonal
            // is expected to hold 0.
            for (int j = 1; j <= n; ++j)
                QCOMPARE(row.at(j).toInt(-1), i != j && Influences(table.picks, i, j) ? 1 : 0);
        }

        const QJsonObject problems = sheets.at(1).toObject();
        QCOMPARE(problems.value(QLatin1String("title")).toString(), QStringLiteral("Проблемы"));
        const QJsonArray lines = problems.value(QLatin1String("rows")).toArray();
        QCOMPARE(lines.size(), n + 1);
        QCOMPARE(lines.at(0).toArray().toVariantList(),
                 QVariantList({QStringLiteral("Номер"), QStringLiteral("Проблема"), QStringLiteral("Влияет на другие проблемы"),
                               QStringLiteral("Зависит от других проблем"), QStringLiteral("Корневая проблема")}));
        const std::vector<CFacts> facts = FactsOf(table.picks);
        int roots = 0;
        for (int k = 1; k <= n; ++k) {
            const QJsonArray line = lines.at(k).toArray();
            const CFacts& fact = facts[static_cast<std::size_t>(k - 1)];
            QCOMPARE(line.at(0).toInt(), k);
            QCOMPARE(CellText(line.at(1)), TextOf(table, k));
            QCOMPARE(line.at(2).toInt(-1), fact.out);
            QCOMPARE(line.at(3).toInt(-1), fact.in);
            QCOMPARE(line.at(4).toString(), fact.root ? QStringLiteral("да") : QStringLiteral("нет"));
            roots += fact.root ? 1 : 0;
        }
        // The table is one where the test means something.
        QVERIFY(roots > 0 && roots < n);
    }

    void graphMl_networkxReadsArcsLabelsRootsAndPlaces()
    {
        const CDependencyTable table = OddTable();
        const int n = table.picks.GetProblemCount();
        const std::vector<CPoint> positions = Positions(n);
        const QString path = m_folder.filePath(QStringLiteral("graph.graphml"));
        QVERIFY(Write(path, WriteGraphMl(table, positions)));
        QByteArray output;
        QVERIFY2(Run(Python(), {Script("read_graphml.py"), path}, output), output.constData());
        const QJsonObject graph = QJsonDocument::fromJson(output).object();
        QVERIFY(graph.value(QLatin1String("directed")).toBool());

        // The nodes come as an object keyed by their identifiers, "n1" to "n" and the count, so
        // each is looked up by name and the order in the file does not matter.
        const QJsonObject nodes = graph.value(QLatin1String("nodes")).toObject();
        QCOMPARE(nodes.size(), n);
        const std::vector<CFacts> facts = FactsOf(table.picks);
        for (int k = 1; k <= n; ++k) {
            const QJsonObject node = nodes.value(QStringLiteral("n%1").arg(k)).toObject();
            const CFacts& fact = facts[static_cast<std::size_t>(k - 1)];
            QCOMPARE(CellText(node.value(QLatin1String("label"))), TextOf(table, k));
            QCOMPARE(node.value(QLatin1String("number")).toInt(), k);
            QCOMPARE(node.value(QLatin1String("root")).toBool(), fact.root);
            QCOMPARE(node.value(QLatin1String("influences")).toInt(-1), fact.out);
            QCOMPARE(node.value(QLatin1String("influencedBy")).toInt(-1), fact.in);
            // The coordinates go into GraphML unchanged, y included. They are whole numbers, which
            // a double holds exactly.
            QCOMPARE(node.value(QLatin1String("x")).toDouble(), double(positions[std::size_t(k - 1)].x));
            QCOMPARE(node.value(QLatin1String("y")).toDouble(), double(positions[std::size_t(k - 1)].y));
        }

        QSet<QString> arcs;
        for (const QJsonValue arc : graph.value(QLatin1String("arcs")).toArray())
            arcs.insert(arc.toArray().at(0).toString() + QLatin1Char(' ') + arc.toArray().at(1).toString());
        QCOMPARE(arcs, ArcsOf(table.picks, QStringLiteral("n%1 n%2")));
    }

    void dot_graphvizDrawsLabelsAsTypedAndRootsRed()
    {
        const CDependencyTable table = OddTable();
        const int n = table.picks.GetProblemCount();
        const QString path = m_folder.filePath(QStringLiteral("graph.dot"));
        QVERIFY(Write(path, WriteDot(table, Positions(n))));
        QByteArray svg;
        // dot works out a layout of its own, so this drawing is read for labels, colours and arcs
        // but tells nothing about places. Those are left to neato below.
        QVERIFY2(Run(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), path}, svg), svg.constData());
        QMap<QString, CSvgGroup> nodes;
        QMap<QString, CSvgGroup> arcs;
        ReadSvg(svg, nodes, arcs);
        QCOMPARE(nodes.size(), n);
        const std::vector<CFacts> facts = FactsOf(table.picks);
        for (int k = 1; k <= n; ++k) {
            const CSvgGroup& node = nodes.value(QString::number(k));
            QCOMPARE(node.texts, DrawnLines(TextOf(table, k)));
            // The stroke was put into upper case by ReadSvg, hence "BLACK" for a vertex that is no
            // root.
            QCOMPARE(node.stroke, facts[std::size_t(k - 1)].root ? QStringLiteral("#FF0000") : QStringLiteral("BLACK"));
        }
        QCOMPARE(QSet<QString>(arcs.keyBegin(), arcs.keyEnd()), ArcsOf(table.picks, QStringLiteral("%1->%2")));

        // Drawn where the positions put the vertices.
        const QString picture = m_folder.filePath(QStringLiteral("graph.png"));
        QByteArray output;
        // With -n neato takes the positions from the file instead of computing them. The test asks
        // that it accepts them and produces a picture, not where each vertex ends up.
        QVERIFY2(Run(QStringLiteral("neato"), {QStringLiteral("-n"), QStringLiteral("-Tpng"), path, QStringLiteral("-o"), picture},
                     output),
                 output.constData());
        QFile png(picture);
        QVERIFY(png.open(QIODevice::ReadOnly));
        // These are the eight bytes each PNG file starts with. A shorter or empty file reads as
        // fewer bytes and fails the comparison.
        QVERIFY(png.read(8) == QByteArray("\x89PNG\r\n\x1A\n"));
    }

    // Graphviz reads no quoted string over 16 384 bytes: longer labels go out
    // in pieces, which it joins back into the text as typed.
    void dot_graphvizReadsLongLabels()
    {
        // The size counts bytes, and the piece added is 30 bytes long: 3334 of them make 100 020.
        // Two-byte letters, escaped quotes and backslashes recur throughout, so a cut that ignored
        // characters or escapes would show up in the text.
        std::string cyrillic;
        while (cyrillic.size() < 100000)
            cyrillic += "Кадры \"уходят\" \\ & ";
        // Many short lines in one label, each with a typed "&amp;" that must come back as those
        // five characters and not as "&". The empty piece after the last line break is dropped by
        // DrawnLines.
        std::string lines;
        for (int k = 0; lines.size() < 40000; ++k)
            lines += "Строка " + std::to_string(k) + " и её «продолжение» &amp;\n";
        CDependencyTable table{{std::string(20000, 'x'), cyrillic, lines}, CPicks(3)};
        table.picks.Set(2, 1, Pick::ColumnOnRow);
        table.picks.Set(3, 2, Pick::ColumnOnRow);
        const QString path = m_folder.filePath(QStringLiteral("long.dot"));
        QVERIFY(Write(path, WriteDot(table, Positions(3))));
        QByteArray svg;
        QVERIFY2(Run(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), path}, svg), svg.constData());
        QMap<QString, CSvgGroup> nodes;
        QMap<QString, CSvgGroup> arcs;
        ReadSvg(svg, nodes, arcs);
        QCOMPARE(nodes.size(), 3);
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(nodes.value(QString::number(k)).texts, DrawnLines(TextOf(table, k)));
        QCOMPARE(QSet<QString>(arcs.keyBegin(), arcs.keyEnd()), ArcsOf(table.picks, QStringLiteral("%1->%2")));
    }

    // What a reader that follows the format (Excel, LibreOffice) takes from
    // a cell: _xHHHH_ is the character with that code.
    void xlsx_textsThatLookLikeCharacterCodesStayAsTyped()
    {
        // Besides plain codes there are near misses: a capital X, three digits instead of four,
        // and a doubled underscore that still has a code inside it.
        const std::vector<std::string> texts = {"_x0041_", "Строка_x000D_конец", "_X0041_ и _x00e9_", "a_x005F_b",
                                                "_x004_", "__x0041__"};
        CDependencyTable table{texts, CPicks(static_cast<int>(texts.size()))};
        const std::optional<QByteArray> workbook = WriteXlsxTable(table);
        QVERIFY(workbook);
        const QString path = m_folder.filePath(QStringLiteral("codes.xlsx"));
        QVERIFY(Write(path, *workbook));
        QByteArray sheet;
        // The sheet's XML is taken raw from the archive, so that the decoding below is the test's
        // own and does not depend on what openpyxl does with such codes.
        QVERIFY2(Run(Python(), {QStringLiteral("-c"),
                                QStringLiteral("import sys, zipfile; "
                                               "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet2.xml').decode())"),
                                path},
                     sheet),
                 sheet.constData());
        QStringList cells;
        QXmlStreamReader xml(sheet);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                cells.append(xml.readElementText());
        }
        static const QRegularExpression code(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
        QStringList read;
        for (const QString& cell : cells) {
            QString text;
            qsizetype at = 0;
            // Matches do not overlap, which is what makes an escaped underscore work. From
            // "_x005F_x0041_" the first match gives "_", and the rest, "x0041_", has lost its
            // leading underscore and is copied as it stands: the result is "_x0041_".
            for (QRegularExpressionMatchIterator it = code.globalMatch(cell); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                text += cell.mid(at, match.capturedStart() - at) + QChar(match.captured(1).toUShort(nullptr, 16));
                at = match.capturedEnd();
            }
            read.append(text + cell.mid(at));
        }
        // The cells read include the sheet's headings, so each text is looked for anywhere in the
        // list rather than at a fixed place.
        for (const std::string& text : texts)
            QVERIFY2(read.contains(QString::fromStdString(text)), text.c_str());
    }

private:
    // Shared by the tests, which use different file names in it, and deleted with its contents
    // when the object goes.
    QTemporaryDir m_folder;
};

// The tests need no windows, so this main creates only a core application and runs without a
// display.
QTEST_GUILESS_MAIN(TestExchangeTools)
#include "tst_exchangetools.moc"
