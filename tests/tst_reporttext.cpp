#include "analysis/cdot.h"
#include "report/cp1251.h"
#include "report/filelink.h"
#include "report/printpage.h"
#include "report/reportbody.h"
#include "report/reporttemplate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <iconv.h>
#include <string>
#include <vector>

using Problems = std::vector<std::string>;
using Dots = std::vector<CDot>;

Q_DECLARE_METATYPE(Problems)
Q_DECLARE_METATYPE(Dots)
Q_DECLARE_METATYPE(TemplateSplit)

namespace {

QByteArray Bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The report's picture, as a temporary folder path with backslashes would give it.
constexpr char Picture[] = "C:\\Temp\\graf.png";

const QByteArray ZoomScriptForPicture =
    "<script language='javascript' type='text/javascript' charset='windows-1251'> "
    " function OpenInNewWindow() { "
    "myWin = open(\"\", \"displayWindow\",   \"status=no,toolbar=no,menubar=no\"); "
    "myWin.document.open(); "
    "myWin.document.write(\"<html><head><title>Граф проблемного поля\"); "
    "myWin.document.write(\"</title></head><body>\"); "
    " myWin.document.write(\"<center>\"); "
    "myWin.document.write(\"<img alt = 'граф' src = 'C:\\\\Temp\\\\graf.png'/>\"); "
    "myWin.document.write(\"</center>\"); "
    "myWin.document.write(\"</body></html>\"); "
    "myWin.document.close(); "
    "} "
    "</script> ";

const QByteArray BodyStart = "\r\n<h2 style='text-align:center'>Проблемное поле</h2>"
                             "<label style='font-size:18px; text-align:left; font-weight:bold'>"
                             "Перечень анализируемых проблем</label><br>"
                             "<label style='font-size:14px'>";

const QByteArray BodyMiddle = "</label>"
                              "<label style='font-size:18px; text-align:left; font-weight:bold'>"
                              "Таблица зависимостей</label>"
                              "<table align=center width='100%' border=1 cellspacing=0 "
                              "style='border-color:#000000; border-width:1px';>";

const QByteArray BodyEnd = "</table>"
                           "<label style='font-size:18px; text-align:left; font-weight:bold'>"
                           "Граф проблемного поля</label><br>"
                           "<label style='font-size:14px'>"
                           "На графе красным цветом выделены корневые проблемы, влияющие на возникновение "
                           "других проблем. Корневые проблемы требуют приоритетного внимания и наиболее "
                           "срочного решения.</label><br>"
                           + ZoomScriptForPicture
                           + "<img alt = 'Нажмите для увеличения' width= 100% src ='C:\\Temp\\graf.png' "
                             "onclick = \"OpenInNewWindow();\" />";

QByteArray Td(const QByteArray& content)
{
    return "<td style='border-color:#000000;font-size:16px; text-align:center;" + content + "</td> ";
}

const QByteArray Corner = Td("'> &nbsp; ");
const QByteArray Shaded = Td("background-color:ThreeDShadow'> &nbsp; ");
const QByteArray Right = Td("'> &#8594; ");
const QByteArray Left = Td("'> &#8592; ");
const QByteArray Zero = Td("'>0");

QByteArray Heading(const QByteArray& text)
{
    return Td("'>" + text);
}

// A large field of every kind of text: formatting and stray mark-up, line
// breaks, characters Windows-1251 has and has not, and influences of all kinds.
Problems LargeProblems()
{
    const std::vector<std::string> kinds{"Нехватка <b>ресурсов</b> и сроков", "Café ☕ и рост цен\nвторая строка",
                                         "Сбой 中 &amp; <script>x</script> «№ — €»", "ёЁ <i>незакрытое",
                                         "Жāж 😀 a < b > c"};
    Problems problems;
    for (std::size_t k = 0; k < 300; ++k)
        problems.push_back(std::to_string(k + 1) + " " + kinds[k % kinds.size()]);
    return problems;
}

Dots LargeDots(int n)
{
    Dots dots;
    for (int r = 2; r <= n; ++r) {
        for (int c = 1; c < r; ++c)
            dots.push_back((r * c) % 3 == 0 ? CDot(r, c, 0) : (r + c) % 2 ? CDot(r, c, 1) : CDot(c, r, 1));
    }
    return dots;
}

QByteArray Sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(Bytes(bytes), QCryptographicHash::Sha256).toHex();
}

QByteArray Row(std::initializer_list<QByteArray> cells)
{
    QByteArray row = "<tr>";
    for (const QByteArray& cell : cells)
        row += cell;
    return row + "</tr>";
}

const QByteArray Marker = "<!-- Page Content START -->";

QByteArray BuiltInTemplate()
{
    QFile file(QStringLiteral(":/report/template.htm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TestReportText : public QObject {
    Q_OBJECT

private slots:
    void body_data();
    void body();
    void body_numbersPastNine();
    void zoomScript_doublesBackslashes();
    void pictureName_encodedInScriptAndPicture_data();
    void pictureName_encodedInScriptAndPicture();
    void linkToFile_data();
    void linkToFile();
    void split_data();
    void split();
    void page_data();
    void page();
    void saveNote();
    void builtInTemplate_meetsTheReportsNeeds();
    void printablePage();
    void pictureCopyName_data();
    void pictureCopyName();
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void everyWindows1251Byte_survivesRoundTrip();
    void everyCharacter_encodedAsTheSystemConverterDoes();
    void largeField_pagesKeepTheirBytes();
};

void TestReportText::body_data()
{
    QTest::addColumn<Problems>("problems");
    QTest::addColumn<Dots>("dots");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("table");

    QTest::newRow("no problems: the corner only") << Problems{} << Dots{} << QByteArray() << Row({Corner});

    const QByteArray money = "Нет денег";
    QTest::newRow("one problem") << Problems{"Нет денег"} << Dots{} << "1) " + money + "<br>"
                                 << Row({Corner, Heading(money)}) + Row({Heading(money), Shaded});

    const QByteArray twoList = "1) А<br>2) Б<br>";
    const auto twoTable = [](const QByteArray& cell) {
        return Row({Corner, Heading("А"), Heading("Б")}) + Row({Heading("А"), Shaded, Shaded})
            + Row({Heading("Б"), cell, Shaded});
    };
    const Problems two{"А", "Б"};
    QTest::newRow("row influences column") << two << Dots{{2, 1, 1}} << twoList << twoTable(Right);
    QTest::newRow("column influences row") << two << Dots{{1, 2, 1}} << twoList << twoTable(Left);
    QTest::newRow("no influence") << two << Dots{{2, 1, 0}} << twoList << twoTable(Zero);
    QTest::newRow("flag other than 1") << two << Dots{{2, 1, 2}} << twoList << twoTable(Zero);
    QTest::newRow("empty list of influences") << two << Dots{} << twoList << twoTable(Zero);

    const QByteArray threeList = "1) А<br>2) Б<br>3) В<br>";
    const auto threeTable = [](const QByteArray& c21, const QByteArray& c31, const QByteArray& c32) {
        return Row({Corner, Heading("А"), Heading("Б"), Heading("В")})
            + Row({Heading("А"), Shaded, Shaded, Shaded}) + Row({Heading("Б"), c21, Shaded, Shaded})
            + Row({Heading("В"), c31, c32, Shaded});
    };
    const Problems three{"А", "Б", "В"};
    QTest::newRow("three cells, all kinds") << three << Dots{{2, 1, 1}, {1, 3, 1}, {3, 2, 0}} << threeList
                                            << threeTable(Right, Left, Zero);
    QTest::newRow("entries are read by position, not searched")
        << three << Dots{{3, 1, 1}, {2, 1, 1}, {3, 2, 1}} << threeList << threeTable(Zero, Zero, Right);
    QTest::newRow("fewer entries than cells") << three << Dots{{2, 1, 1}} << threeList
                                              << threeTable(Right, Zero, Zero);
    QTest::newRow("more entries than cells") << three << Dots{{2, 1, 1}, {3, 1, 1}, {3, 2, 1}, {4, 1, 1}}
                                             << threeList << threeTable(Right, Right, Right);

    const QByteArray markup = "<b>Жара</b> & \"дождь\" 'снег'";
    QTest::newRow("mark-up passes unchanged") << Problems{markup.toStdString()} << Dots{} << "1) " + markup + "<br>"
                                              << Row({Corner, Heading(markup)}) + Row({Heading(markup), Shaded});

    const QByteArray script = "&lt;script>alert(1)&lt;/script>Сроки";
    QTest::newRow("a script shows as text") << Problems{"<script>alert(1)</script>Сроки"} << Dots{}
                                            << "1) " + script + "<br>"
                                            << Row({Corner, Heading(script)}) + Row({Heading(script), Shaded});
    const QByteArray unclosed = "<b\r\n>Жара</b>";
    QTest::newRow("an element left open is closed in every place")
        << Problems{"<b\n>Жара", "Б"} << Dots{} << "1) " + unclosed + "<br>2) Б<br>"
        << Row({Corner, Heading(unclosed), Heading("Б")}) + Row({Heading(unclosed), Shaded, Shaded})
            + Row({Heading("Б"), Zero, Shaded});

    QTest::newRow("typed line breaks become CR LF")
        << Problems{"a\nb", "c\r\nd", "e\rf", "\n"} << Dots{}
        << QByteArray("1) a\r\nb<br>2) c\r\nd<br>3) e\rf<br>4) \r\n<br>")
        << Row({Corner, Heading("a\r\nb"), Heading("c\r\nd"), Heading("e\rf"), Heading("\r\n")})
            + Row({Heading("a\r\nb"), Shaded, Shaded, Shaded, Shaded})
            + Row({Heading("c\r\nd"), Zero, Shaded, Shaded, Shaded})
            + Row({Heading("e\rf"), Zero, Zero, Shaded, Shaded}) + Row({Heading("\r\n"), Zero, Zero, Zero, Shaded});
}

void TestReportText::body()
{
    QFETCH(Problems, problems);
    QFETCH(Dots, dots);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, table);

    QCOMPARE(Bytes(BuildReportBody(problems, dots, Picture)), BodyStart + list + BodyMiddle + table + BodyEnd);
}

void TestReportText::body_numbersPastNine()
{
    Problems problems;
    for (char letter = 'a'; letter <= 'k'; ++letter)
        problems.emplace_back(1, letter);

    const QByteArray body = Bytes(BuildReportBody(problems, {}, Picture));

    QVERIFY(body.contains("<label style='font-size:14px'>1) a<br>2) b<br>"));
    QVERIFY(body.contains("<br>9) i<br>10) j<br>11) k<br></label>"));
}

void TestReportText::zoomScript_doublesBackslashes()
{
    QCOMPARE(Bytes(BuildZoomScript(Picture)), ZoomScriptForPicture);
    QCOMPARE(Bytes(BuildZoomScript("/tmp/snarlwise-1000/screenshot.png")),
             QByteArray(ZoomScriptForPicture).replace("C:\\\\Temp\\\\graf.png", "/tmp/snarlwise-1000/screenshot.png"));
}

void TestReportText::pictureName_encodedInScriptAndPicture_data()
{
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QByteArray>("inScript");
    QTest::addColumn<QByteArray>("inPicture");

    QTest::newRow("blank and hash") << QByteArray("plain #2_graf.png") << QByteArray("plain%20%232_graf.png")
                                    << QByteArray("plain%20%232_graf.png");
    QTest::newRow("apostrophe") << QByteArray("Отчёт O'Neil #1_graf.png")
                                << QByteArray("Отчёт%20O%27Neil%20%231_graf.png")
                                << QByteArray("Отчёт%20O%27Neil%20%231_graf.png");
    QTest::newRow("quote and backslash") << QByteArray("a\"b\\c_graf.png") << QByteArray("a%22b\\\\c_graf.png")
                                         << QByteArray("a%22b\\c_graf.png");
    QTest::newRow("end of the script in a folder name") << QByteArray("/tmp/x</script>y/screenshot.png")
                                                        << QByteArray("/tmp/x%3C/script%3Ey/screenshot.png")
                                                        << QByteArray("/tmp/x%3C/script%3Ey/screenshot.png");
}

void TestReportText::pictureName_encodedInScriptAndPicture()
{
    QFETCH(QByteArray, reference);
    QFETCH(QByteArray, inScript);
    QFETCH(QByteArray, inPicture);

    QCOMPARE(Bytes(BuildZoomScript(View(reference))),
             QByteArray(ZoomScriptForPicture).replace("C:\\\\Temp\\\\graf.png", inScript));
    QVERIFY(Bytes(BuildReportBody({}, {}, View(reference)))
                .endsWith("src ='" + inPicture + "' onclick = \"OpenInNewWindow();\" />"));
}

void TestReportText::linkToFile_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("link");

    const auto unchanged = [](const char* name, const QByteArray& path) { QTest::newRow(name) << path << path; };
    unchanged("empty", QByteArray());
    unchanged("plain name", "field_graf.png");
    unchanged("Cyrillic name", "Отчёт_graf.png");
    unchanged("absolute path", "/tmp/snarlwise-1000/screenshot.png");
    unchanged("drive and backslashes", "C:\\Temp\\graf.png");
    unchanged("drive and slashes", "c:/Temp/graf.png");
    unchanged("backslash in a name", "a\\b_graf.png");
    unchanged("other punctuation", "a!$()*+,;=@[]^`{|}~-_.b");
    QTest::newRow("blank and hash") << QByteArray("plain #2_graf.png") << QByteArray("plain%20%232_graf.png");
    QTest::newRow("percent and question mark") << QByteArray("100% план?_graf.png")
                                               << QByteArray("100%25%20план%3F_graf.png");
    QTest::newRow("apostrophe") << QByteArray("O'Neil_graf.png") << QByteArray("O%27Neil_graf.png");
    QTest::newRow("quote, ampersand, angle brackets") << QByteArray("a\"b&lt;c<d>e")
                                                      << QByteArray("a%22b%26lt;c%3Cd%3Ee");
    QTest::newRow("colon that reads as a scheme") << QByteArray("v2:итог_graf.png") << QByteArray("v2%3Aитог_graf.png");
    QTest::newRow("javascript: at the start") << QByteArray("javascript:alert(1)_graf.png")
                                              << QByteArray("javascript%3Aalert(1)_graf.png");
    QTest::newRow("one letter and a colon, no separator") << QByteArray("a:b_graf.png") << QByteArray("a%3Ab_graf.png");
    QTest::newRow("colon further in a path") << QByteArray("/tmp/a:b/screenshot.png")
                                             << QByteArray("/tmp/a%3Ab/screenshot.png");
    QTest::newRow("control characters") << QByteArray("a\tb\nc\rd\x7F" "e\x01") << QByteArray("a%09b%0Ac%0Dd%7Fe%01");
}

void TestReportText::linkToFile()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, link);

    QCOMPARE(Bytes(LinkToFile(View(path))), link);
}

void TestReportText::split_data()
{
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<TemplateSplit>("result");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");

    QTest::newRow("CR LF lines") << "<html>\r\n" + Marker + "\r\n</body>\r\n</html>\r\n" << TemplateSplit::Ok
                                 << "\r\n<html>\r\n" + Marker << QByteArray("\r\n</body>\r\n</html>");
    QTest::newRow("LF lines") << "<html>\n" + Marker + "\n</body>\n</html>\n" << TemplateSplit::Ok
                              << "\r\n<html>\r\n" + Marker << QByteArray("\r\n</body>\r\n</html>");
    QTest::newRow("mixed line ends") << "<html>\n" + Marker + "\r\n</body>\n</html>" << TemplateSplit::Ok
                                     << "\r\n<html>\r\n" + Marker << QByteArray("\r\n</body>\r\n</html>");
    QTest::newRow("no line end after the last line") << Marker + "\r\n</html>" << TemplateSplit::Ok
                                                     << "\r\n" + Marker << QByteArray("\r\n</html>");
    QTest::newRow("marker shares its line") << "<div>\r\n<main>" + Marker + "</main>\r\n</div>\r\n"
                                            << TemplateSplit::Ok << "\r\n<div>\r\n<main>" + Marker + "</main>"
                                            << QByteArray("\r\n</div>");
    QTest::newRow("only the first marker splits") << Marker + "\r\n" + Marker + "\r\n" << TemplateSplit::Ok
                                                  << "\r\n" + Marker << "\r\n" + Marker;
    QTest::newRow("empty line after the marker") << Marker + "\r\n\r\n" << TemplateSplit::Ok << "\r\n" + Marker
                                                 << QByteArray("\r\n");
    QTest::newRow("lone CR stays in its line") << "a\rb\r\n" + Marker + "\rx\r\n\r\r\n" << TemplateSplit::Ok
                                               << "\r\na\rb\r\n" + Marker + "\rx" << QByteArray("\r\n\r");
    QTest::newRow("marker line last, with line end") << "<html>\r\n" + Marker + "\r\n" << TemplateSplit::EmptyTail
                                                     << "\r\n<html>\r\n" + Marker << QByteArray();
    QTest::newRow("marker line last, without line end") << "<html>\n" + Marker << TemplateSplit::EmptyTail
                                                        << "\r\n<html>\r\n" + Marker << QByteArray();
    QTest::newRow("no marker") << QByteArray("<html>\r\n<!-- Page Content -->\r\n</html>\r\n")
                               << TemplateSplit::MarkerNotFound << QByteArray() << QByteArray();
    QTest::newRow("marker broken by a line end") << QByteArray("<!-- Page Content\r\nSTART -->\r\n</html>")
                                                 << TemplateSplit::MarkerNotFound << QByteArray() << QByteArray();
    QTest::newRow("empty template") << QByteArray() << TemplateSplit::MarkerNotFound << QByteArray() << QByteArray();
}

void TestReportText::split()
{
    QFETCH(QByteArray, templateBytes);
    QFETCH(TemplateSplit, result);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);

    const CReportTemplateParts parts = SplitReportTemplate(View(templateBytes));

    QCOMPARE(parts.result, result);
    QCOMPARE(Bytes(parts.head), head);
    QCOMPARE(Bytes(parts.tail), tail);
}

void TestReportText::page_data()
{
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QByteArray>("page");

    const QByteArray page = "\r\n<html>\r\n<body>" + Marker + "<p>B</p><i>N</i>\r\n</body>\r\n</html>";
    QTest::newRow("CR LF template") << "<html>\r\n<body>" + Marker + "\r\n</body>\r\n</html>\r\n" << page;
    QTest::newRow("LF template") << "<html>\n<body>" + Marker + "\n</body>\n</html>\n" << page;
    QTest::newRow("no line end after the last line") << "<html>\r\n<body>" + Marker + "\r\n</body>\r\n</html>"
                                                     << page;
}

void TestReportText::page()
{
    QFETCH(QByteArray, templateBytes);
    QFETCH(QByteArray, page);

    const CReportTemplateParts parts = SplitReportTemplate(View(templateBytes));
    QCOMPARE(parts.result, TemplateSplit::Ok);

    QCOMPARE(Bytes(AssembleReportPage(parts.head, "<p>B</p>", "<i>N</i>", parts.tail)), page);
}

void TestReportText::saveNote()
{
    QCOMPARE(Bytes(ReportSaveNote()),
             QByteArray("<div style='font-size:12px; color:blue;'>*Для сохранения отчета нажмите кнопку "
                        "'Сохранить для печати'.</div>"));
}

void TestReportText::builtInTemplate_meetsTheReportsNeeds()
{
    const QByteArray bytes = BuiltInTemplate();
    QVERIFY2(!bytes.isEmpty(), "the template is not among the built-in resources");

    QVERIFY2(bytes.endsWith("\r\n"), "the last line has no CR LF");
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    const QList<QByteArray> lines = bytes.chopped(2).split('\n');
    QCOMPARE(lines.size(), 126);
    QCOMPARE(lines.at(115), Marker + "\r");
    QCOMPARE(bytes.count(Marker), 1);

    const CReportTemplateParts parts = SplitReportTemplate(View(bytes));
    QCOMPARE(parts.result, TemplateSplit::Ok);
    QCOMPARE(Bytes(parts.tail).count("\r\n"), 10);
    QVERIFY(Bytes(parts.tail).endsWith("\r\n</html>"));

    const QByteArray head = Bytes(DecodeWindows1251(parts.head));
    const QByteArray tail = Bytes(DecodeWindows1251(parts.tail));
    QVERIFY2(!(head + tail).contains("\xEF\xBF\xBD"), "a byte with no Windows-1251 character");
    QVERIFY(QString::fromUtf8(head).contains(
        QRegularExpression(QStringLiteral("<meta[^>]*charset=[\"']?windows-1251"),
                           QRegularExpression::CaseInsensitiveOption)));
    QVERIFY(head.contains("<title>Отчет</title>"));
    QVERIFY(tail.contains("<!-- Page Content END -->"));
    for (const char* external : {"://", "url(", "@import", "src="})
        QVERIFY2(!bytes.contains(external), external);
}

void TestReportText::printablePage()
{
    QCOMPARE(Bytes(BuildPrintablePage("\r\n<p>Тело</p>")),
             QByteArray("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' "
                        "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>"
                        "<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='rus' lang='rus' dir='ltr'>"
                        "<head><title>Отчет</title>"
                        "<style type='text/css'>td[style*='ThreeDShadow'] { background-color:#D3D3D3 !important; "
                        "-webkit-print-color-adjust:exact; print-color-adjust:exact; }</style>"
                        "</head><body>\r\n<p>Тело</p></body></html>"));
}

void TestReportText::pictureCopyName_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QByteArray>("pictureName");

    QTest::newRow("one dot") << QByteArray("field.htm") << QByteArray("field_graf.png");
    QTest::newRow("two dots") << QByteArray("my.field.htm") << QByteArray("my_graf.png");
    QTest::newRow("short names") << QByteArray("a.b.htm") << QByteArray("a_graf.png");
    QTest::newRow("no dot") << QByteArray("noext") << QByteArray("_graf.png");
    QTest::newRow("dot first") << QByteArray(".htm") << QByteArray("_graf.png");
    QTest::newRow("Cyrillic") << QByteArray("Отчет.htm") << QByteArray("Отчет_graf.png");
}

void TestReportText::pictureCopyName()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, pictureName);

    QCOMPARE(Bytes(PictureCopyName(View(fileName))), pictureName);
}

void TestReportText::encode_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("windows1251");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("ASCII and mark-up unchanged") << QByteArray("<b>a&amp;b</b> 'x' \"y\"\r\n\t~")
                                                 << QByteArray("<b>a&amp;b</b> 'x' \"y\"\r\n\t~");
    QTest::newRow("NUL byte kept") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
    QTest::newRow("Cyrillic") << QByteArray("Отчет ёЁ ЯЩ") << QByteArray("\xCE\xF2\xF7\xE5\xF2 \xB8\xA8 \xDF\xD9");
    QTest::newRow("punctuation of the code page") << QByteArray("«№ — €»") << QByteArray("\xAB\xB9 \x97 \x88\xBB");
    QTest::newRow("CJK") << QByteArray("中") << QByteArray("&#20013;");
    QTest::newRow("outside the BMP") << QByteArray("😀") << QByteArray("&#128512;");
    QTest::newRow("Latin with macron between Cyrillic") << QByteArray("Жāж") << QByteArray("\xC6&#257;\xE6");
    QTest::newRow("several in a row") << QByteArray("āā中") << QByteArray("&#257;&#257;&#20013;");
    QTest::newRow("lone invalid byte") << QByteArray("a\xFF" "b") << QByteArray("a&#65533;b");
    QTest::newRow("stray continuation byte") << QByteArray("\x80Я") << QByteArray("&#65533;\xDF");
    QTest::newRow("cut short at the end") << QByteArray("Я\xD0") << QByteArray("\xDF&#65533;");
    QTest::newRow("cut short before ASCII") << QByteArray("\xE4\xB8" "a") << QByteArray("&#65533;a");
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QByteArray("&#65533;&#65533;");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("&#65533;&#65533;&#65533;");
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                    << QByteArray("&#65533;&#65533;&#65533;&#65533;");
    QTest::newRow("zero width no-break space") << QByteArray("a\xEF\xBB\xBF" "b") << QByteArray("a&#65279;b");
    QTest::newRow("tag characters of a flag") << QByteArray("\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF")
                                              << QByteArray("&#127988;&#917607;&#917631;");
    QTest::newRow("replacement character itself") << QByteArray("\xEF\xBF\xBD") << QByteArray("&#65533;");
}

void TestReportText::encode()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, windows1251);

    QCOMPARE(Bytes(EncodeWindows1251(View(utf8))), windows1251);
}

void TestReportText::decode_data()
{
    QTest::addColumn<QByteArray>("windows1251");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("ASCII") << QByteArray("<p>\r\n</p>") << QByteArray("<p>\r\n</p>");
    QTest::newRow("Cyrillic") << QByteArray("\xCE\xF2\xF7\xE5\xF2 \xB8\xA8") << QByteArray("Отчет ёЁ");
    QTest::newRow("unassigned byte") << QByteArray("a\x98" "b") << QByteArray("a\xEF\xBF\xBD" "b");
}

void TestReportText::decode()
{
    QFETCH(QByteArray, windows1251);
    QFETCH(QByteArray, utf8);

    QCOMPARE(Bytes(DecodeWindows1251(View(windows1251))), utf8);
}

void TestReportText::everyWindows1251Byte_survivesRoundTrip()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != 0x98)
            all += static_cast<char>(byte);
    }

    const std::string utf8 = DecodeWindows1251(View(all));

    QVERIFY(!Bytes(utf8).contains("\xEF\xBF\xBD"));
    QCOMPARE(Bytes(EncodeWindows1251(utf8)), all);
}

void TestReportText::everyCharacter_encodedAsTheSystemConverterDoes()
{
    iconv_t converter = iconv_open("CP1251", "UTF-8");
    QVERIFY(converter != reinterpret_cast<iconv_t>(-1));
    for (char32_t codePoint = 0x80; codePoint <= 0x10FFFF; ++codePoint) {
        // The converter drops U+FEFF (as a byte order mark) and the tag characters
        // wherever they stand; a page keeps them (encode_data).
        if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint == 0xFEFF ||
            (codePoint >= 0xE0000 && codePoint <= 0xE007F))
            continue;
        const QByteArray utf8 = "a" + QString::fromUcs4(&codePoint, 1).toUtf8();
        char bytes[2] = {};
        char* in = const_cast<char*>(utf8.constData());
        std::size_t inLeft = static_cast<std::size_t>(utf8.size());
        char* out = bytes;
        std::size_t outLeft = sizeof bytes;
        const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const QByteArray expected = converted ? QByteArray(bytes, 2)
                                              : "a&#" + QByteArray::number(static_cast<uint>(codePoint)) + ';';
        if (Bytes(EncodeWindows1251(View(utf8))) != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0'))));
    }
    iconv_close(converter);
}

// The bytes the pages of a large field had before they were made in one pass.
void TestReportText::largeField_pagesKeepTheirBytes()
{
    const Problems problems = LargeProblems();
    const Dots dots = LargeDots(static_cast<int>(problems.size()));
    const std::string body = BuildReportBody(problems, dots, Picture);
    const std::string encoded = EncodeWindows1251(body);
    QCOMPARE(Sha256(encoded), QByteArray("f0c6bfd03a67a134cc410ca2880c0900d95581cb63f8540ce81b0dff6ebebdc3"));
    const std::string printable = EncodeWindows1251(BuildPrintablePage(body));
    QCOMPARE(Sha256(printable), QByteArray("9f7d408466933809557681b64d6e5415e5123936a5ea49c6be12157f082ba9ca"));

    const auto appendBody = [&](std::string& out) { AppendReportBodyInWindows1251(out, problems, dots, Picture); };
    std::string page = "left from the last page";
    AssemblePrintablePage(page, appendBody);
    QCOMPARE(page, printable);
    const CReportTemplateParts parts = SplitReportTemplate(View(BuiltInTemplate()));
    AssembleReportPage(page, parts.head, appendBody, ReportSaveNote(), parts.tail);
    QCOMPARE(page, AssembleReportPage(parts.head, body, ReportSaveNote(), parts.tail));
    QCOMPARE(page.substr(parts.head.size(), encoded.size()), encoded);
}

QTEST_GUILESS_MAIN(TestReportText)
#include "tst_reporttext.moc"
