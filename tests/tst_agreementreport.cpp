// A group field's agreement in the structure report and on the printed copy.
#include "report/agreementfacts.h"
#include "report/structurereport.h"
#include "windows/fonts.h"
#include "windows/printlayout.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Four people over five problems. (3,1) splits 2 / 1 / 1 and (5,4) 2 / 2;
// (4,2) goes 3 to 1 to the group, Гоша against; every other pair is "0" alike.
CAgreementFacts Facts(bool settleOne = false)
{
    // Five problems make 10 pairs, of which 7 stay unanimous, hence the 70 % expected below. Гоша
    // matches the group on 7 of the 8 decided pairs, 87.5 %, shown as 88 %.
    CVoteTable votes;
    votes.participants = {"Аня", "Боря", "Вика", "<b>Гоша</b>"};
    votes.problemCount = 5;
    // The zeros go in first: they make the pairs unanimous, and they give the votes a place to be
    // copied into.
    votes.votes.assign(PairCountOf(5) * 4, 0);
    // Overwrites the four votes of one pair, so picks must hold exactly four. (3,1) is pair 1 and
    // fills places 4 to 7.
    const auto vote = [&votes](int row, int column, std::vector<signed char> picks) {
        std::copy(picks.begin(), picks.end(),
                  votes.votes.begin() + static_cast<std::ptrdiff_t>(PairIndex(row, column) * 4));
    };
    vote(3, 1, {1, 1, 2, 0});
    vote(5, 4, {1, 1, 2, 2});
    vote(4, 2, {2, 2, 2, 1});
    std::vector<bool> settled(PairCountOf(5), false);
    // With settleOne the dispute over (5,4) moves from the open ones to the settled ones, while
    // the votes stay as they were.
    settled[PairIndex(5, 4)] = settleOne;
    return AgreementFactsOf(votes, settled,
                            {"Сроки", "Бюджет", "Кадры <script>alert(1)</script>", "Связь", "Качество"});
}

// Returns true only if the program ended by itself with exit code 0 within two minutes. output
// then holds what it printed, otherwise a message with its error text, so a failing check can show
// the cause.
bool Run(const QString& program, const QStringList& arguments, QString& output)
{
    QProcess process;
    process.start(program, arguments);
    // The exit code means something only after a normal exit, so the status is tested before it.
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    output = QString::fromUtf8(ran ? process.readAllStandardOutput()
                                   : program.toUtf8() + " failed: " + process.readAllStandardError());
    return ran;
}

// pdftotext breaks lines where the page does. Running blanks and breaks together lets a sentence
// that wrapped on paper be found as one string.
QString OneLine(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

// The same facts are checked in three places: the HTML section alone, the structure report around
// it, and the text read back from the printed PDF. The temporary folder lasts as long as the test
// object.
class AgreementReportTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    // Gives the PDF's text on one line, an empty string if the file can't be written, or the error
    // message if pdftotext fails. Each call overwrites the same copy.pdf.
    QString PdfText(const QByteArray& pdf)
    {
        const QString path = m_folder.filePath(QStringLiteral("copy.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return {};
        // Closing flushes the buffered bytes, so that the other process reads a complete file.
        file.close();
        QString text;
        // The dash makes pdftotext write to standard output, where Run collects it.
        return Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, text) ? OneLine(text) : text;
    }

private slots:
    // If this check fails, QtTest runs none of the tests, which could not write their files
    // anyway.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void section_figuresNamesAndDisputes()
    {
        const QString section = QString::fromStdString(AgreementSection(Facts()));
        QVERIFY(section.startsWith(QStringLiteral("<h2>Согласованность участников</h2>\n<p>Каппа Флейса по всем "
                                                  "парам: ")));
        QVERIFY(section.contains(QStringLiteral("<p>Все участники выбрали одно и то же в 70 % пар.</p>")));
        QVERIFY(section.contains(QStringLiteral("<p>Спорных пар: 2, урегулировано: 0.</p>")));
        // Names are words, not mark-up; problem texts go through SafeMarkup.
        QVERIFY(section.contains(QStringLiteral("<tr><td>&lt;b&gt;Гоша&lt;/b&gt;</td><td class=\"n\">88 %</td>")));
        QVERIFY(section.contains(QStringLiteral("<td class=\"t\">Кадры &lt;script>alert(1)&lt;/script></td>")));
        QVERIFY(!section.contains(QStringLiteral("<script")));
        // Problems 1, 3, 4, 5 have a dispute each; problem 2 none.
        QVERIFY(section.contains(QStringLiteral("<tr><td class=\"n\">1</td><td class=\"t\">Сроки</td><td "
                                                "class=\"n\">1</td></tr>")));
        // Problem 2 is in (4,2), but there 3 of 4 agree, so the pair is decided and its text must
        // not turn up among the disputed problems.
        QVERIFY(!section.contains(QStringLiteral("Бюджет")));
        // Both disputes lead with 2 of 4 votes, and (3,1) is expected first. Picks 1 and 2 are
        // shown as arrows whose angle brackets must arrive escaped.
        const qsizetype mostDivided = section.indexOf(QStringLiteral("<td class=\"n\">3 и 1</td><td>«0»: 1, «--&gt;»: 2, "
                                                                     "«&lt;--»: 1</td><td></td>"));
        const qsizetype evenSplit = section.indexOf(QStringLiteral("<td class=\"n\">5 и 4</td>"));
        // indexOf gives -1 for a missing text, so these two checks prove that both rows exist as
        // well as their order.
        QVERIFY(mostDivided > 0);
        QVERIFY(evenSplit > mostDivided);

        const QString settled = QString::fromStdString(AgreementSection(Facts(true)));
        QVERIFY(settled.contains(QStringLiteral("<p>Спорных пар: 1, урегулировано: 1.</p>")));
        // A settled pair stays in the list and gets a mark in the last column. A pick without
        // votes, here «0», is left out.
        QVERIFY(settled.contains(QStringLiteral("<td class=\"n\">5 и 4</td><td>«--&gt;»: 2, «&lt;--»: 2</td><td>да</td>")));
    }

    // The section goes last, before the page ends; without it the page is the
    // one-person page byte for byte.
    void reportPage_sectionOnlyWhenGiven()
    {
        const CStructureFacts structure = StructureFactsOf({"Сроки", "Бюджет", "Кадры"}, {{1, 2, 1}, {2, 3, 1}});
        const std::string plain = StructureReportPage(structure, {"QUJD", "REVG"});
        const std::string section = AgreementSection(Facts());
        const std::string group = StructureReportPage(structure, {"QUJD", "REVG"}, section);
        const std::string end = "</body>\n</html>\n";
        // Has to hold before the next line, which cuts the ending off by its length.
        QVERIFY(plain.ends_with(end));
        QCOMPARE(group, plain.substr(0, plain.size() - end.size()) + section + end);
    }

    void printedCopy_endsWithTheAgreement()
    {
        CDependencyTable table{{"Сроки", "Бюджет", "Кадры", "Связь", "Качество"}, CPicks(5)};
        const CGrafPictureSource noGraph{{}, {}, 5, Qt::white, CellHeightFont(QStringLiteral("Times New Roman"), 16,
                                                                               QFont::Bold), QRect()};
        const CAgreementFacts facts = Facts(true);
        // The two copies differ only in the pointer to the facts, so the section's presence can
        // come from nothing else.
        const QString plain = PdfText(PrintPdf(table, noGraph));
        const QString group = PdfText(PrintPdf(table, noGraph, PrintPageLayout(), {}, &facts));
        QVERIFY2(!plain.contains(QStringLiteral("Согласованность")), qPrintable(plain));
        QVERIFY2(group.contains(QStringLiteral("Согласованность участников Каппа Флейса по всем парам: ")),
                 qPrintable(group));
        // On paper the names and problem texts appear as typed, tags included: they must be
        // neither interpreted nor shown as HTML entities.
        for (const QString& text : {QStringLiteral("Все участники выбрали одно и то же в 70 % пар."),
                                    QStringLiteral("Спорных пар: 1, урегулировано: 1."),
                                    QStringLiteral("<b>Гоша</b> — Как группа 88 %, Каппа Коэна"),
                                    QStringLiteral("3. Кадры <script>alert(1)</script> — Спорных пар: 1"),
                                    QStringLiteral("3 и 1: «0»: 1, «-->»: 2, «<--»: 1"),
                                    QStringLiteral("5 и 4: «-->»: 2, «<--»: 2 — урегулирована")})
            QVERIFY2(group.contains(text), qPrintable(text + QStringLiteral(" in ") + group));
    }
};

// Laying out the printed copy needs fonts, so this test runs with a GUI application.
QTEST_MAIN(AgreementReportTest)
#include "tst_agreementreport.moc"
