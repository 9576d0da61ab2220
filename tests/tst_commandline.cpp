// The command line's conversions as a script meets them: the real program
// started with no display, its files read back by other programs and laid
// beside what the window's own commands write for the same field.
#include "testsupport.h"
#include "workshop.h"

#include "app/fielddocument.h"
#include "app/grafgeometry.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "field/groupfield.h"
#include "shell/command.h"
#include "windows/mybutton.h"
#include "windows/structurewindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Test data is found through the environment, so the tests do not depend on the folder they are
// started from.
QString dataFile(const QString& name)
{
    return qEnvironmentVariable("SNARLWISE_TEST_DATA") + QLatin1Char('/') + name;
}

// A missing file reads as empty. Two missing files would therefore compare equal, which is why the
// tests check one side for content before they compare.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as a failure, because the number of bytes
// taken is compared with the number given.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The program as a script starts it: no X server, no Wayland, no platform chosen.
struct CRun {
    // Stays -1 when the program crashed or did not end in time, so it matches none of the statuses
    // 0, 1 and 2 that the tests expect.
    int status = -1;
    QString errors;
    QString output;
};

// Runs the program named by SNARLWISE_PROGRAM to its end and returns its exit code with both
// outputs as text. It does not judge the result, since several tests expect a failure.
CRun snarlwise(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Taken from the child's copy of the environment only; the window that this test keeps open
    // still has its own platform.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("SNARLWISE_PROGRAM"), arguments);
    CRun run;
    // Covers a program that cannot be started, one that runs over four minutes and one that
    // crashes. The reason goes into errors, where the callers' failure messages show it.
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit) {
        run.errors = QStringLiteral("did not end: ") + process.errorString();
        return run;
    }
    // Read after the end, which is possible because QProcess collects both channels while it
    // waits; a long output does not block the child.
    run.status = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// Runs a tool to its end; its standard output, or what went wrong.
bool tool(const QString& program, const QStringList& arguments, QByteArray& output)
{
    QProcess process;
    process.start(program, arguments);
    // The order of the tests matters: exit status and exit code mean something only once the
    // process has ended.
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    // On failure the caller's buffer holds the reason instead of the output, so the same buffer
    // can serve as the message of a failed check.
    output = ran ? process.readAllStandardOutput()
                 : program.toUtf8() + " failed: " + process.errorString().toUtf8() + "\n" +
                       process.readAllStandardError();
    return ran;
}

QString python()
{
    // The interpreter in /usr/bin is preferred and the search path is used only when there is
    // none. The modules the scripts import must be installed for the one that is found.
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

QString script(const char* name)
{
    return dataFile(QStringLiteral("exchange/") + QLatin1String(name));
}

// The words of each page of a PDF document as pdftotext reads them.
QStringList pdfPages(const QString& path)
{
    QByteArray output;
    // A failed tool gives a list of one entry, the reason. Callers that compare two documents must
    // therefore ask for more than one page, or two equal failures would pass.
    if (!tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, output))
        return {QString::fromUtf8(output)};
    // pdftotext ends each page with a form feed, so two pages split into three pieces and the
    // empty last one is dropped. An empty page in the middle stays and still counts.
    QStringList pages = QString::fromUtf8(output).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    // Line breaks and runs of spaces become single spaces, so a problem text that was wrapped on
    // the page is still found as one string.
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

// The problem texts down the first column of a CSV table that quotes only what must be.
QStringList problemsOf(const QString& table)
{
    QStringList problems;
    const QStringList lines = QString::fromUtf8(readFile(table)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Skips the heading row. A quoted line such as "a;b";0;1 gives a;b: the closing quote is at 4,
    // so three characters are taken from position 1. An unquoted line gives what stands before its
    // first semicolon.
    for (const QString& line : lines.mid(1))
        problems.append(line.startsWith(QLatin1Char('"')) ? line.mid(1, line.indexOf(QLatin1String("\";")) - 1)
                                                          : line.section(QLatin1Char(';'), 0, 0));
    return problems;
}

} // namespace

// One program window and one temporary folder serve all the tests. Each test therefore writes
// under names of its own, and whatever opens a field in the window first brings the window back to
// a known size.
class CommandLineTest : public QObject {
    Q_OBJECT
private:
    // Set in initTestCase() and valid until cleanupTestCase() stops the program; the test does not
    // delete it.
    CMainFrame* m_frame = nullptr;
    QTemporaryDir m_dir;

    QString out(const QString& name) const { return m_dir.filePath(name); }
    // The hand-worked workshop's group field, not yet analysed.
    QString workshopFile() const { return out(QStringLiteral("workshop.snarl")); }

    // The field opened in the window as the user opens it, analysed as
    // ANALYSE does where it has no graph, in a main window of its first size.
    CGraf* openInWindow(const QString& input)
    {
        // The place of the graph depends on the size of the window, so the size is set again for
        // each field, whatever an earlier test left.
        m_frame->resize(DefaultFrameSize());
        // A table comes in through the import command and a field file through opening, the two
        // ways a user has. The new field first keeps the previous one out of the import.
        if (input.endsWith(QLatin1String(".csv"))) {
            m_frame->Field().OnFileNew();
            desktop().openAnswers = {input};
            m_frame->Action(Command::Import)->trigger();
        } else {
            m_frame->Field().OpenFieldFile(input);
        }
        settle();
        // A field that brings its own graph keeps the places stored with it; analysing it again
        // would compare something other than the file.
        if (!m_frame->Model().Field().graph)
            m_frame->Analyse();
        settle();
        // Null if no graph window came up, so callers check it before use.
        return m_frame->m_pGraf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());

        // Checked before anything else, so a wrong setup fails here with its cause and not in each
        // test with a run that did not start.
        QVERIFY2(QFileInfo(qEnvironmentVariable("SNARLWISE_PROGRAM")).isExecutable(), "SNARLWISE_PROGRAM not set");
        m_frame = startProgram();
        QVERIFY(m_frame);
        // The group field is built from the participants' fields and written once; the tests only
        // read the file.
        QVERIFY(writeFile(workshopFile(), WriteFieldFile(GroupField::Merged(Workshop::Participants(),
                                                                             ProblemMatch::Keep::All))));
    }
    void cleanupTestCase() { stopProgram(); }

    // Without a window the graph stands where a new graph window of the
    // main window's first size puts it: that window's client is the one the
    // command line places and pictures in.
    void newGraphWindow_hasTheClientTheCommandLineAssumes()
    {
        // This field has a table but no graph, so opening it goes through the analysis and makes a
        // new graph window.
        CGraf* graf = openInWindow(dataFile(QStringLiteral("cli/table-only.snarl")));
        QVERIFY(graf);
        // The frame is compared first. Had the platform not granted the size asked for, the
        // comparison of the clients would say nothing.
        QCOMPARE(m_frame->size(), DefaultFrameSize());
        QCOMPARE(graf->Client()->size(), NewGrafClientSize(DefaultFrameSize()));
    }

    // Every file the command line writes is what the window's own command
    // writes for the same field: the exports and the structure report byte
    // for byte, the report and its printable copy too (the report's picture
    // named beside it rather than in the private folder), the PDF page for
    // page. A field without a graph is analysed and placed as ANALYSE does.
    void conversion_writesWhatTheWindowWrites_data()
    {
        // Each row takes another road into the program: a graph already there, a table to analyse,
        // an import, and a group field with its agreement.
        QTest::addColumn<QString>("input");
        QTest::newRow("analysed field") << dataFile(QStringLiteral("field-version1.snarl"));
        QTest::newRow("field with a table only") << dataFile(QStringLiteral("cli/table-only.snarl"));
        QTest::newRow("CSV table") << dataFile(QStringLiteral("cli/fifteen.csv"));
        QTest::newRow("group field") << workshopFile();
    }

    void conversion_writesWhatTheWindowWrites()
    {
        QFETCH(QString, input);
        // The folders are named after the input, and the four inputs have different base names, so
        // no row finds the files of another.
        const QString cli = out(QStringLiteral("cli-") + QFileInfo(input).completeBaseName());
        const QString window = out(QStringLiteral("window-") + QFileInfo(input).completeBaseName());
        QVERIFY(QDir().mkpath(cli) && QDir().mkpath(window));

        // The PDF stands last on purpose: the byte comparison below takes the first four entries,
        // and the PDF is compared by its words.
        const QStringList formats{QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("graphml"),
                                  QStringLiteral("dot"), QStringLiteral("pdf")};
        for (const QString& format : formats) {
            const CRun run = snarlwise({QStringLiteral("--export"), cli + QStringLiteral("/field.") + format, input});
            QVERIFY2(run.status == 0, qPrintable(format + QLatin1Char(' ') + run.errors));
        }
        // One call writes all three pages, so this also covers several outputs from one input.
        const CRun pages = snarlwise({QStringLiteral("--report"), cli + QStringLiteral("/Report.htm"),
                                      QStringLiteral("--print-copy"), cli + QStringLiteral("/copy.htm"),
                                      QStringLiteral("--structure"), cli + QStringLiteral("/structure.html"), input});
        QVERIFY2(pages.status == 0, qPrintable(pages.errors));
        // Libraries may write remarks of their own to standard error; only the program's own
        // lines, which begin with its name, count as a complaint.
        QVERIFY2(pages.errors.isEmpty() || !pages.errors.contains(QLatin1String("snarlwise:")), qPrintable(pages.errors));

        CGraf* graf = openInWindow(input);
        QVERIFY(graf);
        // The comparison of pictures and places rests on equal client sizes, so a difference is
        // caught here, where its cause is plain.
        QCOMPARE(graf->Client()->size(), NewGrafClientSize(DefaultFrameSize()));
        for (const QString& format : formats) {
            // The answer is set anew before each command, and its ending is the one thing here
            // that tells the shared export command which format is wanted. PDF has a command of
            // its own.
            desktop().saveAnswers = {window + QStringLiteral("/field.") + format};
            m_frame->Action(format == QLatin1String("pdf") ? Command::ExportPdf : Command::Export)->trigger();
        }
        // The message looks into the list only when it has an entry, because the text may be
        // evaluated even when the check holds.
        QVERIFY2(desktop().messages.isEmpty(), qPrintable(desktop().messages.isEmpty() ? QString() : desktop().messages.constLast().text));
        for (const QString& format : formats.mid(0, 4)) {
            // An empty result is refused first: if neither side had written the file, both would
            // read as empty and agree.
            const QByteArray written = readFile(cli + QStringLiteral("/field.") + format);
            QVERIFY2(!written.isEmpty(), qPrintable(format));
            QVERIFY2(written == readFile(window + QStringLiteral("/field.") + format), qPrintable(format));
        }
        const QStringList cliPdf = pdfPages(cli + QStringLiteral("/field.pdf"));
        // At least two pages also rules out the one-entry list that pdfPages() returns when its
        // tool fails.
        QVERIFY(cliPdf.size() >= 2);
        QCOMPARE(cliPdf, pdfPages(window + QStringLiteral("/field.pdf")));

        // Emptied so that the one page found after the click is surely the one this click opened.
        desktop().browserOpened.clear();
        click(button(graf, "REPORT"));
        QCOMPARE(desktop().browserOpened.size(), 1);
        const QString report = desktop().browserOpened.constFirst();
        // The window keeps the picture beside the page it opens in the browser, under a fixed
        // name; the command line names it after the page, Report.htm giving Report_graf.png.
        const QString shot = QFileInfo(report).path() + QStringLiteral("/screenshot.png");
        QVERIFY(!readFile(cli + QStringLiteral("/Report_graf.png")).isEmpty());
        QVERIFY2(readFile(cli + QStringLiteral("/Report_graf.png")) == readFile(shot), "the report's picture differs");
        // The window's page refers to its picture by full path. With that path replaced by the
        // command line's name, the rest must agree byte for byte.
        const QByteArray page = readFile(report).replace(QFile::encodeName(shot), "Report_graf.png");
        QVERIFY2(readFile(cli + QStringLiteral("/Report.htm")) == page, "the report page differs");

        // Both copies have the same name in different folders, so their pictures are named alike
        // and the pages need no replacing before they are compared.
        desktop().saveAnswers = {window + QStringLiteral("/copy.htm")};
        click(button(graf, "SAVE_FOR_PRINT"));
        for (const char* name : {"/copy.htm", "/copy_graf.png"})
            QVERIFY2(readFile(cli + QLatin1String(name)) == readFile(window + QLatin1String(name)), name);

        // Opens the structure window, whose pointer is checked before the report is saved through
        // it.
        m_frame->ShowStructure(m_frame);
        QVERIFY(m_frame->m_pStructure);
        desktop().saveAnswers = {window + QStringLiteral("/structure.html")};
        m_frame->m_pStructure->SaveReport();
        QVERIFY(!readFile(cli + QStringLiteral("/structure.html")).isEmpty());
        QVERIFY2(readFile(cli + QStringLiteral("/structure.html")) == readFile(window + QStringLiteral("/structure.html")),
                 "the structure report differs");
        // A group field's agreement on both roads.
        if (input == workshopFile()) {
            // The two sides are known to be equal by now, so finding the agreement in the command
            // line's files shows it for the window's too.
            QVERIFY(readFile(cli + QStringLiteral("/structure.html")).contains(Text::AgreementReportTitle.data()));
            QVERIFY(cliPdf.join(QLatin1Char(' ')).contains(Q(Text::AgreementReportTitle)));
        }
        QVERIFY2(desktop().messages.isEmpty(), qPrintable(desktop().messages.isEmpty() ? QString() : desktop().messages.constLast().text));
    }

    // What other programs make of the files: Python's csv module, openpyxl,
    // networkx, Graphviz and pdftotext find every problem and influence.
    void exports_readBackByTheirTools()
    {
        const QString input = dataFile(QStringLiteral("cli/fifteen.csv"));
        const QStringList problems = problemsOf(input);
        // Guards the helper that reads the table: if it found nothing, the loops over the problems
        // below would pass without checking anything.
        QCOMPARE(problems.size(), 15);
        const QString folder = out(QStringLiteral("tools"));
        QVERIFY(QDir().mkpath(folder));
        // With a folder given, each output takes the input's base name and the format's ending, so
        // the five runs leave fifteen.csv, fifteen.xlsx and so on side by side.
        for (const char* format : {"csv", "xlsx", "graphml", "dot", "pdf"}) {
            const CRun run = snarlwise({QStringLiteral("--export-dir"), folder, QStringLiteral("--format"),
                                        QLatin1String(format), input});
            QVERIFY2(run.status == 0, qPrintable(run.errors));
        }
        // The square comes back as it went in.
        QByteArray output;
        // The utf-8-sig codec accepts the file with or without a byte order mark and keeps the
        // mark out of the first cell.
        QVERIFY2(tool(python(), {QStringLiteral("-c"),
                                 QStringLiteral("import csv,json,sys;"
                                                "print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='utf-8-sig'),"
                                                "delimiter=';')),ensure_ascii=False))"),
                                 folder + QStringLiteral("/fifteen.csv")},
                      output),
                 output.constData());
        const QJsonArray rows = QJsonDocument::fromJson(output).array();
        // The input goes through the same reader, so the two tables are compared as parsed cells.
        // If this run failed, the result would be empty and differ from the sixteen rows expected.
        const QJsonArray source = [&] {
            QByteArray original;
            tool(python(), {QStringLiteral("-c"),
                            QStringLiteral("import csv,json,sys;"
                                           "print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='utf-8-sig'),"
                                           "delimiter=';')),ensure_ascii=False))"),
                            input},
                 original);
            return QJsonDocument::fromJson(original).array();
        }();
        // Fifteen problems and the heading row.
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows, source);

        QVERIFY2(tool(python(), {script("read_xlsx.py"), folder + QStringLiteral("/fifteen.xlsx")}, output),
                 output.constData());
        const QJsonArray sheet = QJsonDocument::fromJson(output).array().at(0).toObject().value(QLatin1String("rows")).toArray();
        QCOMPARE(sheet.size(), 16);
        for (int i = 1; i <= 15; ++i) {
            QCOMPARE(sheet.at(i).toArray().at(0).toString(), problems.at(i - 1));
            // The sheet holds numbers and the CSV text, so the number is turned into text first. A
            // cell that is no number becomes -1, which fails against a 0 or 1 in the source.
            for (int j = 1; j <= 15; ++j)
                QCOMPARE(QString::number(sheet.at(i).toArray().at(j).toInt(-1)),
                         source.at(i).toArray().at(j).toString());
        }

        QVERIFY2(tool(python(), {script("read_graphml.py"), folder + QStringLiteral("/fifteen.graphml")}, output),
                 output.constData());
        const QJsonObject graph = QJsonDocument::fromJson(output).object();
        QVERIFY(graph.value(QLatin1String("directed")).toBool());
        const QJsonObject nodes = graph.value(QLatin1String("nodes")).toObject();
        QCOMPARE(nodes.size(), 15);
        // Counts the cells of the source that hold 1. The graph and the drawing must have just as
        // many arcs, so one lost or doubled is noticed.
        int influences = 0;
        for (int i = 1; i <= 15; ++i) {
            for (int j = 1; j <= 15; ++j)
                influences += source.at(i).toArray().at(j).toString() == QLatin1String("1") ? 1 : 0;
        }
        QCOMPARE(graph.value(QLatin1String("arcs")).toArray().size(), influences);
        // Vertices are named n1 to n15 in the order of the table. A name that is not there gives
        // an empty object, and the comparison of its label fails.
        for (int k = 1; k <= 15; ++k) {
            const QJsonObject node = nodes.value(QStringLiteral("n%1").arg(k)).toObject();
            QCOMPARE(node.value(QLatin1String("label")).toString(), problems.at(k - 1));
            QVERIFY2(node.contains(QLatin1String("x")) && node.contains(QLatin1String("y")), "a vertex without its place");
        }

        // Graphviz has to parse the file and lay it out to draw it, so this checks more than the
        // text. In its SVG each vertex and each arc is a group with its own class, which is what
        // the counts go by.
        QVERIFY2(tool(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), folder + QStringLiteral("/fifteen.dot")}, output),
                 output.constData());
        const QString svg = QString::fromUtf8(output);
        QCOMPARE(svg.count(QLatin1String("class=\"edge\"")), influences);
        QCOMPARE(svg.count(QLatin1String("class=\"node\"")), 15);

        // The pages are joined, as it does not matter here on which of them a problem stands.
        const QString pdf = pdfPages(folder + QStringLiteral("/fifteen.pdf")).join(QLatin1Char(' '));
        for (const QString& problem : problems)
            QVERIFY2(pdf.contains(problem), qPrintable(problem));
    }

    // One file that cannot be read among good ones: it is named on standard
    // error with why, the others are written, the status is 1.
    void refusedInput_amongGoodOnes_othersWritten()
    {
        const QString folder = out(QStringLiteral("refused"));
        QVERIFY(QDir().mkpath(folder));
        const QString broken = out(QStringLiteral("broken.snarl"));
        // Breaks off after the format's name, so it looks like a field file but cannot be read to
        // its end.
        QVERIFY(writeFile(broken, "{ \"format\": \"snarlwise-problem-field\", "));
        // This file is deliberately not created.
        const QString missing = out(QStringLiteral("missing.csv"));
        // The bad files stand between and after the good ones, so the program has to go on past a
        // failure to reach the second good one.
        const CRun run = snarlwise({QStringLiteral("--export-dir"), folder, QStringLiteral("--format"), QStringLiteral("pdf"),
                                    dataFile(QStringLiteral("field-version1.snarl")), broken,
                                    dataFile(QStringLiteral("cli/fifteen.csv")), missing});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("snarlwise: ") + broken + QStringLiteral(": ")), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("snarlwise: ") + missing + QStringLiteral(": ")), qPrintable(run.errors));
        // The listing is sorted by name and compared whole, so a stray file from a refused input
        // would fail it too.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList({QStringLiteral("field-version1.pdf"), QStringLiteral("fifteen.pdf")}));
    }

    // A list gives no table: every output that needs one is refused in so
    // many words, and a file of that name stays as it was.
    void listInput_outputsNeedingATable_refused()
    {
        // The file already has content and an ending the program knows, so the refusal can only
        // come from the input having no table.
        const QString kept = out(QStringLiteral("kept.csv"));
        QVERIFY(writeFile(kept, "earlier"));
        const QString list = dataFile(QStringLiteral("cli/problems.txt"));
        const CRun run = snarlwise({QStringLiteral("--export"), kept, list});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(list + QStringLiteral(": это список проблем без таблицы зависимостей, а для "
                                                           "«kept.csv» нужна таблица")),
                 qPrintable(run.errors));
        QCOMPARE(readFile(kept), QByteArray("earlier"));
        const CRun report = snarlwise({QStringLiteral("--report"), out(QStringLiteral("list.htm")), list});
        QCOMPARE(report.status, 1);
        // Neither the page nor its picture may be left behind, though the picture is a file of its
        // own.
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("list.htm"))));
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("list_graf.png"))));
    }

    // A folder that is not there: said once, nothing written, status 1;
    // for one output, the write says why as the menu's export does.
    void missingOutputFolder_saidAndNothingWritten()
    {
        const QString folder = out(QStringLiteral("no/such/folder"));
        const CRun run = snarlwise({QStringLiteral("--export-dir"), folder, QStringLiteral("--format"), QStringLiteral("csv"),
                                    dataFile(QStringLiteral("cli/fifteen.csv"))});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(folder + QStringLiteral(": папки для записи нет")), qPrintable(run.errors));
        // The program must not make the missing folder itself.
        QVERIFY(!QFileInfo::exists(folder));

        const QString page = folder + QStringLiteral("/report.htm");
        const CRun one = snarlwise({QStringLiteral("--report"), page, dataFile(QStringLiteral("field-version1.snarl"))});
        QCOMPARE(one.status, 1);
        // Only the path is looked for, since the rest of the text tells why the write failed.
        QVERIFY2(one.errors.contains(page), qPrintable(one.errors));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A picture another page beside shows is not replaced, as the printable
    // copy's question answered No keeps it; the report and the copy written
    // by one call share theirs.
    void pictureOfAnotherPage_keptUnlessThisCallWroteIt()
    {
        const QString folder = out(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString field = dataFile(QStringLiteral("field-version1.snarl"));
        // The picture is named by what stands before the first dot, so page.v1.htm and page.v2.htm
        // both want page_graf.png.
        const CRun first = snarlwise({QStringLiteral("--print-copy"), folder + QStringLiteral("/page.v1.htm"), field});
        QVERIFY2(first.status == 0, qPrintable(first.errors));
        const QByteArray picture = readFile(folder + QStringLiteral("/page_graf.png"));
        QVERIFY(!picture.isEmpty());

        // Another field is used, so a picture written over the first one would differ from the
        // bytes kept above.
        const CRun second = snarlwise({QStringLiteral("--report"), folder + QStringLiteral("/page.v2.htm"),
                                       dataFile(QStringLiteral("cli/fifteen.csv"))});
        QCOMPARE(second.status, 1);
        QVERIFY2(second.errors.contains(QStringLiteral("рисунок «page_graf.png» уже показывает страница «page.v1.htm»")),
                 qPrintable(second.errors));
        // The page is held back as well; written without its own picture it would show that of the
        // other field.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/page.v2.htm")));
        QCOMPARE(readFile(folder + QStringLiteral("/page_graf.png")), picture);

        // Again two pages that want one name, both_graf.png, but here one call writes both from
        // the same field, so they may share it.
        const CRun both = snarlwise({QStringLiteral("--report"), folder + QStringLiteral("/both.htm"),
                                     QStringLiteral("--print-copy"), folder + QStringLiteral("/both.copy.htm"), field});
        QVERIFY2(both.status == 0, qPrintable(both.errors));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/both.htm")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/both.copy.htm")));
    }

    // A facilitator's forty participants in one call: forty files written,
    // each read back with every problem.
    void fortyFiles_oneCall_eachWritten()
    {
        const QString inputs = out(QStringLiteral("forty"));
        const QString outputs = out(QStringLiteral("forty-out"));
        QVERIFY(QDir().mkpath(inputs) && QDir().mkpath(outputs));
        QStringList arguments{QStringLiteral("--export-dir"), outputs, QStringLiteral("--format"), QStringLiteral("csv")};
        for (int k = 1; k <= 40; ++k) {
            // Odd numbers get the CSV table and even ones the field file, so one call mixes both
            // kinds: participant 1.csv, participant 2.snarl and so on.
            const QString source = k % 2 ? dataFile(QStringLiteral("cli/fifteen.csv")) : dataFile(QStringLiteral("cli/table-only.snarl"));
            const QString copy = inputs + QStringLiteral("/participant %1.").arg(k) + QFileInfo(source).suffix();
            // QFile::copy does not replace an existing file, which is no obstacle here because
            // each copy has a number of its own.
            QVERIFY(QFile::copy(source, copy));
            arguments.append(copy);
        }
        const CRun run = snarlwise(arguments);
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(QDir(outputs).entryList(QDir::Files).size(), 40);
        for (int k = 1; k <= 40; ++k) {
            const QString text = QString::fromUtf8(readFile(outputs + QStringLiteral("/participant %1.csv").arg(k)));
            // Each output must hold a problem of its own source, so outputs written under each
            // other's names would be noticed.
            QVERIFY2(text.contains(k % 2 ? QStringLiteral("Низкая мотивация") : QStringLiteral("Текучесть")), qPrintable(text));
        }
    }

    // A wrong command line writes nothing and ends with 2, saying why.
    void wrongCommandLine_status2_nothingWritten_data()
    {
        // Each row gives a command line and a part of the message it must produce; the rest of the
        // wording is free to change.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        const QString field = dataFile(QStringLiteral("field-version1.snarl"));
        const QString folder = out(QStringLiteral("wrong"));
        QTest::newRow("no input") << QStringList{QStringLiteral("--export"), folder + QStringLiteral("/a.csv")}
                                  << QStringLiteral("не указан ФАЙЛ");
        QTest::newRow("two inputs for one output")
            << QStringList{QStringLiteral("--export"), folder + QStringLiteral("/a.csv"), field, field}
            << QStringLiteral("нужен ровно один ФАЙЛ");
        QTest::newRow("unknown ending") << QStringList{QStringLiteral("--export"), folder + QStringLiteral("/a.odt"), field}
                                        << QStringLiteral("по окончанию имени не понять формат");
        QTest::newRow("folder without format") << QStringList{QStringLiteral("--export-dir"), folder, field}
                                               << QStringLiteral("указываются вместе");
        QTest::newRow("unknown format")
            << QStringList{QStringLiteral("--export-dir"), folder, QStringLiteral("--format"), QStringLiteral("odt"), field}
            << QStringLiteral("формат «odt» не знаком");
        QTest::newRow("folder beside one output")
            << QStringList{QStringLiteral("--export-dir"), folder, QStringLiteral("--format"), QStringLiteral("csv"),
                           QStringLiteral("--report"), folder + QStringLiteral("/r.htm"), field}
            << QStringLiteral("не сочетается");
        // Input and output are the same test data file, so the refusal has to come before the
        // output is opened.
        QTest::newRow("over its input") << QStringList{QStringLiteral("--export"), dataFile(QStringLiteral("cli/fifteen.csv")),
                                                       dataFile(QStringLiteral("cli/fifteen.csv"))}
                                        << QStringLiteral("поверх исходного файла");
        // Both inputs would become table-only.csv in the folder. The second is not created by any
        // test, so the clash has to be found from the names alone.
        QTest::newRow("two inputs, one output name")
            << QStringList{QStringLiteral("--export-dir"), folder, QStringLiteral("--format"), QStringLiteral("csv"),
                           dataFile(QStringLiteral("cli/table-only.snarl")), out(QStringLiteral("table-only.csv"))}
            << QStringLiteral("записались бы в один файл");
        QTest::newRow("an option twice")
            << QStringList{QStringLiteral("--report"), folder + QStringLiteral("/a.htm"), QStringLiteral("--report"),
                           folder + QStringLiteral("/b.htm"), field}
            << QStringLiteral("указан дважды");
    }

    void wrongCommandLine_status2_nothingWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const QString folder = out(QStringLiteral("wrong"));
        QVERIFY(QDir().mkpath(folder));
        const CRun run = snarlwise(arguments);
        // Status 2 marks a command line that cannot be carried out, as against 1 for inputs or
        // outputs that failed during the work.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
        // The reason belongs on standard error, so a script that reads the output does not take it
        // for a result.
        QVERIFY(run.output.isEmpty());
        // All rows share this folder, so a file written by one of them would also fail the rows
        // after it.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }
};

SNARLWISE_TEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
