// The printed copy as Debian's poppler reads the PDF back.
#include "analysis/collectdots.h"
#include "analysis/layout.h"
#include "windows/fonts.h"
#include "windows/printlayout.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 800;

// n problems, one text long enough to wrap and one with a line break, and
// every third pair influencing one way or the other.
CDependencyTable Table(int n)
{
    CDependencyTable table{{}, CPicks(n)};
    for (int k = 1; k <= n; ++k)
        table.problems.push_back(QStringLiteral("Проблема %1: нехватка ресурсов").arg(k).toStdString());
    table.problems[1] = "Долгое согласование решений между отделами, из-за которого сроки сдвигаются каждый "
                        "месяц, а заказчики теряют терпение и уходят к конкурентам";
    table.problems[2] = "Текучесть\nперсонала";
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column) {
            if ((row + column) % 3 == 0)
                table.picks.Set(row, column, row % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
        }
    }
    return table;
}

// What the graph window would show of the table: its vertices placed as
// the window places them, the band the report takes.
struct CGraph {
    std::vector<CPoint> points;
    std::vector<CDot> dots;
    CGrafPictureSource Source(int n) const
    {
        return {points, dots, n, Qt::white, CellHeightFont(QStringLiteral("Times New Roman"), 16, QFont::Bold),
                QRect(kClientWidth / 2 - 300, 200, 600, kClientHeight - 200)};
    }
};

CGraph GraphOf(const CDependencyTable& table)
{
    CGraph graph;
    CollectDots(table.picks, graph.dots);
    CRandomSequence sequence;
    PlaceVertices(graph.points, table.picks.GetProblemCount(), kClientWidth, kClientHeight, sequence);
    return graph;
}

// A poppler tool's output, or what went wrong.
bool Run(const QString& program, const QStringList& arguments, QString& output)
{
    QProcess process;
    process.start(program, arguments);
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    output = QString::fromUtf8(ran ? process.readAllStandardOutput()
                                   : program.toUtf8() + " failed: " + process.readAllStandardError());
    return ran;
}

QString OneLine(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// A word on a page as poppler places it, in points from the page's top left.
struct Word {
    int page = 0;
    QRectF box;
    QString text;
};

// The words of the document, page by page, as pdftotext -bbox reads them.
bool WordsOf(const QString& path, std::vector<Word>& words, QString& output)
{
    if (!Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}, output))
        return false;
    static const QRegularExpression item(QStringLiteral(
        "<page [^>]*>|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (const QRegularExpressionMatch& match : item.globalMatch(output)) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back({page, QRectF(from, to), match.captured(5)});
    }
    return true;
}

// The words as lines of text, one word a line with its page and box, to compare.
QByteArray Listed(const std::vector<Word>& words)
{
    QByteArray listed;
    for (const Word& word : words) {
        listed += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                      .arg(word.page)
                      .arg(word.box.left(), 0, 'f', 2)
                      .arg(word.box.top(), 0, 'f', 2)
                      .arg(word.box.right(), 0, 'f', 2)
                      .arg(word.box.bottom(), 0, 'f', 2)
                      .arg(word.text)
                      .toUtf8();
    }
    return listed;
}

// Where the pages' text must stay on A4 with 15 mm margins: right of the
// text, and above the foot that holds the page number.
constexpr qreal kPointsPerMm = 72 / 25.4;
constexpr qreal kTextRight = (210 - 15) * kPointsPerMm;
constexpr qreal kFootTop = (297 - 15) * kPointsPerMm - 20;

} // namespace

class TestPrintLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void pdf_everyProblemEveryPieceOfTheTableNumberedPages_data()
    {
        QTest::addColumn<int>("problems");
        QTest::newRow("a table on one page") << 12;
        QTest::newRow("a table cut into pieces") << 70;
    }

    void pdf_everyProblemEveryPieceOfTheTableNumberedPages()
    {
        QFETCH(int, problems);
        const CDependencyTable table = Table(problems);
        const CGraph graph = GraphOf(table);
        const QByteArray pdf = PrintPdf(table, graph.Source(problems));
        QVERIFY(pdf.startsWith("%PDF-"));
        const QString path = m_folder.filePath(QStringLiteral("field-%1.pdf").arg(problems));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
        file.close();

        QString info;
        QVERIFY2(Run(QStringLiteral("pdfinfo"), {path}, info), qPrintable(info));
        const QRegularExpressionMatch pagesLine = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY(pagesLine.hasMatch());
        const int pages = pagesLine.captured(1).toInt();
        QVERIFY(pages >= 3);
        QStringList pageTexts;
        for (int page = 1; page <= pages; ++page) {
            QString text;
            QVERIFY2(Run(QStringLiteral("pdftotext"),
                         {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                          path, QStringLiteral("-")},
                         text),
                     qPrintable(text));
            pageTexts.append(OneLine(text));
            QVERIFY2(pageTexts.back().contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages)),
                     qPrintable(pageTexts.back()));
        }
        const QString all = pageTexts.join(QLatin1Char(' '));
        QVERIFY(all.startsWith(QStringLiteral("Проблемное поле Перечень анализируемых проблем 1. ")));
        for (const std::string& problem : table.problems) {
            const QString text = OneLine(QString::fromStdString(problem));
            QVERIFY2(all.contains(text), qPrintable(text));
        }

        // Every cell below the diagonal is on a page whose title names its row and column.
        const QRegularExpression part(QStringLiteral("Таблица зависимостей: строки (\\d+)–(\\d+), столбцы (\\d+)–(\\d+)"));
        std::vector<std::vector<int>> seen(std::size_t(problems + 1), std::vector<int>(std::size_t(problems + 1), 0));
        int pieces = 0;
        for (const QString& text : pageTexts) {
            for (const QRegularExpressionMatch& match : part.globalMatch(text)) {
                ++pieces;
                for (int r = match.captured(1).toInt(); r <= match.captured(2).toInt(); ++r) {
                    for (int c = match.captured(3).toInt(); c <= match.captured(4).toInt(); ++c)
                        ++seen[std::size_t(r)][std::size_t(c)];
                }
                // The row heads are repeated on the piece.
                QVERIFY2(text.contains(QStringLiteral("%1. Проблема").arg(match.captured(2))), qPrintable(text));
            }
        }
        if (problems <= 12) {
            QCOMPARE(pieces, 0);
            QVERIFY(all.contains(QStringLiteral("Таблица зависимостей 1 2 3")));
        } else {
            QVERIFY(pieces > 2);
            for (int r = 2; r <= problems; ++r) {
                for (int c = 1; c < r; ++c)
                    QCOMPARE(seen[std::size_t(r)][std::size_t(c)], 1);
            }
        }
        QVERIFY(pageTexts.back().contains(QStringLiteral("Граф проблемного поля")));
    }

    // A word or a web address longer than a line breaks inside it and stays
    // on the page; a text taller than a page starts under what stands
    // before it and runs on over the pages, never over their numbers.
    void pdf_longTexts_wholeOnThePagesAndOffTheirFeet()
    {
        CDependencyTable table = Table(4);
        QString word;
        for (int k = 0; k < 400; ++k)
            word += QChar(0x0430 + k % 32);
        const QString address = QStringLiteral("https://example.org/") + QString(300, QLatin1Char('q')) +
                                QStringLiteral("/end?x=1");
        QStringList lines;
        for (int k = 1; k <= 150; ++k)
            lines.append(QStringLiteral("Строка %1 высокой проблемы").arg(k));
        table.problems[0] = ("Слово " + word).toStdString();
        table.problems[1] = address.toStdString();
        table.problems[2] = lines.join(QLatin1Char('\n')).toStdString();
        const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
        QFile file(path);
        const QByteArray pdf = PrintPdf(table, GraphOf(table).Source(4));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
        file.close();

        std::vector<Word> words;
        QString output;
        QVERIFY2(WordsOf(path, words, output), qPrintable(output));
        QString joined;
        for (const Word& word : words) {
            joined += word.text;
            QVERIFY2(word.box.right() <= kTextRight + 0.5, qPrintable(QStringLiteral("past the right edge on page %1: %2")
                                                                      .arg(word.page).arg(word.text)));
            const bool pageNumber = word.box.top() >= kFootTop - 0.5;
            QVERIFY2(!pageNumber || word.text == QStringLiteral("Страница") || word.text == QStringLiteral("из")
                         || word.text.toInt() > 0,
                     qPrintable(QStringLiteral("over the foot of page %1: %2").arg(word.page).arg(word.text)));
            QVERIFY2(word.box.bottom() <= kFootTop + 1 || pageNumber,
                     qPrintable(QStringLiteral("into the foot of page %1: %2").arg(word.page).arg(word.text)));
        }
        QVERIFY2(joined.contains(word), "the long word is not whole");
        QVERIFY2(joined.contains(QString(address).remove(QStringLiteral("https://"))), "the address is not whole");
        for (const QString& line : lines)
            QVERIFY2(joined.contains(QString(line).remove(QLatin1Char(' '))), qPrintable(line));
        // The tall text starts on the page of the list, under the problems before it.
        const auto first = std::find_if(words.begin(), words.end(),
                                        [](const Word& word) { return word.text == QStringLiteral("Строка"); });
        QVERIFY(first != words.end());
        QCOMPARE(first->page, 1);
    }

    // An ordinary field's pages: every word where it was.
    void pdf_ordinaryField_wordsWhereTheyWere()
    {
        const CDependencyTable table = Table(12);
        const QString path = m_folder.filePath(QStringLiteral("ordinary.pdf"));
        QFile file(path);
        const QByteArray pdf = PrintPdf(table, GraphOf(table).Source(12));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
        file.close();
        std::vector<Word> words;
        QString output;
        QVERIFY2(WordsOf(path, words, output), qPrintable(output));
        QFile recorded(qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/print/ordinary-words.txt"));
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QByteArray listed = Listed(words);
        if (listed != recorded.readAll()) {
            QFile actual(m_folder.filePath(QStringLiteral("ordinary-words.txt")));
            m_folder.setAutoRemove(false);
            QVERIFY(actual.open(QIODevice::WriteOnly) && actual.write(listed) == listed.size());
            QFAIL(qPrintable(QStringLiteral("the words moved; they stand now as in %1").arg(actual.fileName())));
        }
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
