/*
 * Exercises the report feature from the captured picture to the copy saved for printing, mostly by
 * comparing the files left on disk byte for byte with expected ones. Windows painted with a
 * position-coded pattern make each captured pixel traceable, and a recording desktop keeps
 * messages and browser calls and can make chosen reads or writes fail. That desktop, the TMPDIR
 * variable and the per-user folder are shared by the tests, so init empties the temporary folder
 * and cleanup undoes the faults. The same executable, started with a special environment variable,
 * acts as a second program that makes one report and ends.
 */
#include "testsupport.h"

#include "analysis/cdot.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "report/cp1251.h"
#include "report/report.h"
#include "report/reportbody.h"
#include "report/screenshot.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/graf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

using Dots = std::vector<CDot>;

namespace {

// Every pixel tells its own place: red = x mod 256, green = y mod 256, blue = the high parts.
QImage Pattern(QSize size)
{
    // The 32-bit format matters: each scan line can then be written as an array of QRgb.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // For x = 300, y = 200 the colour is red 44, green 200, blue 16. Colours stay unique while
        // both coordinates are below 4096, because each then has four bits of blue to itself.
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
    }
    return image;
}

class PatternClient : public QWidget {
public:
    explicit PatternClient(QSize size) : m_pattern(Pattern(size))
    {
        // The pattern covers the widget completely, so Qt need not erase the background first.
        // This holds only because the size is fixed to that of the image.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(size);
    }
    const QImage& pattern() const { return m_pattern; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_pattern);
    }

private:
    QImage m_pattern;
};

// Stands in for the graph window: a sub-window whose client area shows the pattern.
struct GraphStandIn {
    // The sub-window takes ownership of the client in setWidget, so the raw pointer is never
    // deleted here and is valid as long as the window.
    explicit GraphStandIn(QSize size) : client(new PatternClient(size)) { window.setWidget(client); }
    QMdiSubWindow window;
    PatternClient* client;
};

// Reading the template copy can be made to fail or to give other bytes.
class ReportDesktop : public RecordingDesktop {
public:
    // Only paths ending in "/tmp.htm" are diverted, and only while templateCopy is set. Returning
    // nullopt from the hook plays a failed read, returning bytes plays a changed file.
    std::optional<QByteArray> readFile(const QString& path) override
    {
        if (templateCopy && path.endsWith(QStringLiteral("/tmp.htm")))
            return templateCopy();
        return RecordingDesktop::readFile(path);
    }
    // Empty means no interference. cleanup clears it, so one test's fault does not reach the next.
    std::function<std::optional<QByteArray>()> templateCopy;
};

// The cast is unchecked, so this may be called only after initTestCase has installed a
// ReportDesktop.
ReportDesktop& reportDesktop()
{
    return static_cast<ReportDesktop&>(Desktop::instance());
}

// Callers append file names directly to the result, so they rely on it ending with a separator.
QString TempFolder()
{
    return Desktop::instance().tempFolder();
}

// Follows TMPDIR at the moment of the call, so the result changes when a test redirects that
// variable. The user id gives one folder per user, shared by that user's programs, each with its
// own folder inside.
QString PrivateFolderPath()
{
    return QDir::tempPath() + QStringLiteral("/snarlwise-") + QString::number(::getuid());
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing two
// results proves something only when one is known to have content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Windows1251(const QString& text)
{
    return QByteArray::fromStdString(EncodeWindows1251(text.toStdString()));
}

std::vector<std::string> Utf8(const QStringList& texts)
{
    std::vector<std::string> out;
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

// The built-in template with the body and the note after its marker line;
// every line end CR LF, one before each line, none after the last.
QByteArray ExpectedPage(const QString& temp, const QStringList& problems, const Dots& dots)
{
    // The body comes from the same BuildReportBody the program has, so this comparison checks how
    // the page is put together. The literal byte checks in the tests cover the content itself.
    QFile file(QStringLiteral(":/report/template.htm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece. The empty piece is removed
    // here and the loop chops each "\r", giving "\r\na\r\nb".
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeLast();
    QByteArray page;
    // Only the first marker line receives the body, even if the marker text occurs again.
    bool inserted = false;
    for (QByteArray line : lines) {
        line.chop(1);
        page += "\r\n" + line;
        if (!inserted && line.contains("<!-- Page Content START -->")) {
            // The picture is referred to by its full path in the temporary folder, and the body
            // follows the marker line without a line break.
            page += QByteArray::fromStdString(
                EncodeWindows1251(BuildReportBody(Utf8(problems), dots, (temp + "screenshot.png").toStdString())));
            page += Windows1251(QStringLiteral("<div style='font-size:12px; color:blue;'>*Для сохранения отчета "
                                               "нажмите кнопку 'Сохранить для печати'.</div>"));
            inserted = true;
        }
    }
    return page;
}

// Set for the test program started again as another program of the same user,
// to the temporary folder the two share.
constexpr char OtherProgramVariable[] = "SNARLWISE_TEST_OTHER_PROGRAM_TMPDIR";

// The other program: a report of another graph, then the end of the program.
int OtherProgramReports()
{
    // The size and the problem differ from those of the first program, so any mixing of their
    // files would change bytes that the test compares.
    GraphStandIn graph(QSize(900, 500));
    return OnReport(*graph.client, QRect(150, 0, 600, 500), {QStringLiteral("Засуха")}, {}) ? 0 : 1;
}

// The faults are produced in three ways: a refused write, a changed state of the private folder,
// or a replaced read of the template copy.
enum class Fault { TemplateCopyNotWritten, FolderIsLink, FolderOpenToOthers, TemplateCopyUnreadable, NoMarker,
                   MarkerOnLastLine, ReportNotWritten };

} // namespace

// Lets Fault be stored in a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, and init and cleanup around every data row. A slot ending
    // in _data supplies the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void capture_takesTheBandBelowTheButtons_data();
    void capture_takesTheBandBelowTheButtons();
    void capture_writesNothingWithoutAPicture_data();
    void capture_writesNothingWithoutAPicture();
    void capture_secondReplacesFirst();

    void report_writesPageAndOpensIt_data();
    void report_writesPageAndOpensIt();
    void report_failure_showsErrorAndStops_data();
    void report_failure_showsErrorAndStops();
    void graphWindow_reportThenSave();
    void twoPrograms_eachKeepsItsReportAndPicture();

private:
    // TMPDIR as it was before any test changed it. cleanup restores it, and tests put files here
    // that must lie outside the private folder.
    QString m_tempBase;
};

void TestReport::initTestCase()
{
    Desktop::install(new ReportDesktop);
    m_tempBase = qEnvironmentVariable("TMPDIR");
}

void TestReport::init()
{
    // Leftovers of the previous test go first. Asking again afterwards checks that a folder is
    // still handed out once the old one is gone.
    QDir(TempFolder()).removeRecursively();
    QVERIFY(!TempFolder().isEmpty());
}

void TestReport::cleanup()
{
    // Done here and not at the end of the test, because a failed check returns early from the test
    // while cleanup still runs.
    stopProgram();
    ReportDesktop& d = reportDesktop();
    d.messages.clear();
    d.browserOpened.clear();
    d.failWrite = nullptr;
    d.templateCopy = nullptr;
    // Must come before PrivateFolderPath is called below, since that path is derived from TMPDIR.
    qputenv("TMPDIR", QFile::encodeName(m_tempBase));
    const QString folder = PrivateFolderPath();
    // Removing the link leaves its target alone. It has to precede the chmod, which would follow
    // the link and change the target's mode instead.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

void TestReport::capture_takesTheBandBelowTheButtons_data()
{
    // sourceX is the client column that lands in the picture's column 0. It is negative when the
    // area is wider than the client.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("sourceX");
    QTest::addColumn<QSize>("picture");

    // The band is centred: 1000 / 2 - 600 / 2 = 200. The picture is 4 narrower than the area and
    // 202 lower than the client: 596 by 598.
    QTest::newRow("800 high") << QSize(1000, 800) << QRect(200, 0, 600, 800) << 200 << QSize(596, 598);
    // Same expectation as the row above although the area's corner has moved: only its width
    // counts for the horizontal place.
    QTest::newRow("area placed elsewhere") << QSize(1000, 800) << QRect(-40, 90, 600, 800) << 200 << QSize(596, 598);
    // 1001 / 2 = 500 and 601 / 2 = 300 in whole numbers, so the band starts at 200.
    QTest::newRow("odd widths halve down") << QSize(1001, 700) << QRect(200, 0, 601, 700) << 200 << QSize(597, 498);
    // 500 / 2 - 300 = -50, so picture columns 0 to 49 and 550 to 595 lie beyond the client's
    // edges.
    QTest::newRow("narrower than the area") << QSize(500, 400) << QRect(-50, 0, 600, 400) << -50 << QSize(596, 198);
}

void TestReport::capture_takesTheBandBelowTheButtons()
{
    QFETCH(QSize, client);
    QFETCH(QRect, area);
    QFETCH(int, sourceX);
    QFETCH(QSize, picture);
    GraphStandIn graph(client);
    const QString file = TempFolder() + "shot.png";

    CScreenshot().Capture(file, graph.client, area);

    const QByteArray bytes = ReadAll(file);
    QVERIFY2(bytes.startsWith("\x89PNG\r\n\x1a\n"), "not a PNG");
    // Offset 25 follows the 8-byte signature, 8 bytes of chunk length and type, 8 bytes of width
    // and height, and 1 byte of bit depth.
    QCOMPARE(int(bytes.at(25)), 2); // colour type: true colour, no alpha
    const QImage image = QImage::fromData(bytes, "png");
    QCOMPARE(image.size(), picture);
    QVERIFY(!image.hasAlphaChannel());
    // What lies outside the window stays black.
    QImage expected(picture, QImage::Format_RGB32);
    expected.fill(Qt::black);
    // Shifting by (-sourceX, -200) puts client pixel (sourceX, 200) at the picture's corner. With
    // sourceX = -50 the pattern starts at column 50. The unnamed painter ends with this statement,
    // before the image is compared.
    QPainter(&expected).drawImage(QPoint(-sourceX, -200), graph.client->pattern());
    // Both sides need the same format, as images of different formats compare unequal.
    QVERIFY(image.convertToFormat(QImage::Format_RGB32) == expected);
}

void TestReport::capture_writesNothingWithoutAPicture_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<QSize>("area");

    QTest::newRow("no window") << false << QSize(600, 800);
    // Picture sizes that are not positive: 202 - 202 = 0 here, 150 - 202 = -52 in the next row,
    // and 4 - 4 = 0 wide in the last.
    QTest::newRow("client exactly 202 high") << true << QSize(600, 202);
    QTest::newRow("client lower than 202") << true << QSize(600, 150);
    QTest::newRow("area 4 wide") << true << QSize(4, 800);
}

void TestReport::capture_writesNothingWithoutAPicture()
{
    QFETCH(bool, window);
    QFETCH(QSize, area);
    GraphStandIn graph(QSize(1000, area.height()));
    const QString file = TempFolder() + "shot.png";

    CScreenshot().Capture(file, window ? graph.client : nullptr, QRect(QPoint(200, 0), area));

    QVERIFY(!QFile::exists(file));
}

void TestReport::capture_secondReplacesFirst()
{
    const QString file = TempFolder() + "shot.png";
    GraphStandIn first(QSize(1000, 800));
    CScreenshot().Capture(file, first.client, QRect(200, 0, 600, 800));
    // Smaller than the first, so leftovers of the earlier file would show in the size.
    GraphStandIn second(QSize(900, 500));
    CScreenshot().Capture(file, second.client, QRect(150, 0, 600, 500));

    const QImage image(file);
    QCOMPARE(image.size(), QSize(596, 298));
    // The second band starts at 900 / 2 - 300 = 150. The first started at 200, so the red value of
    // this corner tells the two captures apart.
    QCOMPARE(image.pixel(0, 0), second.client->pattern().pixel(150, 200));
}

void TestReport::report_writesPageAndOpensIt_data()
{
    QTest::addColumn<QString>("tempBase");
    QTest::newRow("usual temporary folder") << QString();
    // Four names of 60 characters and three slashes make 243 characters, while each single name
    // stays within usual file name limits.
    QTest::newRow("path over 200 characters") << QString(60, QLatin1Char('d')) + "/" + QString(60, QLatin1Char('e'))
                                                     + "/" + QString(60, QLatin1Char('f')) + "/"
                                                     + QString(60, QLatin1Char('g'));
}

void TestReport::report_writesPageAndOpensIt()
{
    QFETCH(QString, tempBase);
    if (!tempBase.isEmpty()) {
        QVERIFY(QDir(m_tempBase).mkpath(tempBase));
        qputenv("TMPDIR", QFile::encodeName(m_tempBase + "/" + tempBase));
    }
    const QString temp = TempFolder();
    QVERIFY(!temp.isEmpty());
    // Makes sure the long row really tests a long path, and that the changed TMPDIR has taken
    // effect.
    QVERIFY(temp.size() > 200 || tempBase.isEmpty());
    GraphStandIn graph(QSize(1000, 800));
    // Mixes characters that have a Windows-1251 byte with some that have none, and adds markup,
    // which is expected to reach the page unchanged.
    const QStringList problems{QStringLiteral("Бедность"), QStringLiteral("Café ☕ 漢字 <b>жирный</b>")};
    const Dots dots{CDot(2, 1, 1)};

    QVERIFY(OnReport(*graph.client, QRect(200, 0, 600, 800), problems, dots));

    QVERIFY(reportDesktop().messages.isEmpty());
    QCOMPARE(reportDesktop().browserOpened, QStringList{temp + "Report.htm"});
    QVERIFY(!QFile::exists(temp + "tmp.htm"));
    QCOMPARE(QImage(temp + "screenshot.png").size(), QSize(596, 598));
    const QByteArray page = ReadAll(temp + "Report.htm");
    QCOMPARE(page, ExpectedPage(temp, problems, dots));
    // No typed character is lost: those without a Windows-1251 byte become references.
    QVERIFY(page.contains("2) Caf&#233; &#9749; &#28450;&#23383; <b>\xE6\xE8\xF0\xED\xFB\xE9</b><br>"));
    QVERIFY(page.contains("src ='" + QFile::encodeName(temp) + "screenshot.png'"));

    // Pressed again: the page and the picture are replaced.
    GraphStandIn smaller(QSize(1000, 600));
    const QStringList later{QStringLiteral("Засуха")};
    QVERIFY(OnReport(*smaller.client, QRect(200, 0, 600, 600), later, {}));
    QCOMPARE(ReadAll(temp + "Report.htm"), ExpectedPage(temp, later, {}));
    QCOMPARE(QImage(temp + "screenshot.png").size(), QSize(596, 398));
    QVERIFY(!QFile::exists(temp + "tmp.htm"));
    QCOMPARE(reportDesktop().browserOpened.size(), 2);
}

void TestReport::report_failure_showsErrorAndStops_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    // These two columns pin down the order of work. The picture is written before the template
    // copy, so only a refused folder leaves none. The copy remains when reading it or finding the
    // marker fails, but is already gone when writing the page fails.
    QTest::addColumn<bool>("pictureStays");
    QTest::addColumn<bool>("templateCopyStays");

    QTest::newRow("template copy not written")
        << Fault::TemplateCopyNotWritten << Q(Text::TemplateLoadFailed) << true << false;
    // A refused folder is named, with what is wrong with it.
    const QString refused =
        QStringLiteral("Не удалось загрузить шаблон отчета: папка временных файлов «%1» не годится: %2.");
    QTest::newRow("private folder is a link")
        << Fault::FolderIsLink
        << refused.arg(PrivateFolderPath(), QStringLiteral("это символическая ссылка, а не папка")) << false << false;
    QTest::newRow("private folder open to others")
        << Fault::FolderOpenToOthers
        << refused.arg(PrivateFolderPath(), QStringLiteral("её могут читать или менять другие пользователи")) << false
        << false;
    QTest::newRow("template copy unreadable")
        << Fault::TemplateCopyUnreadable << Q(Text::ReportPageOpenFailed) << true << true;
    QTest::newRow("no marker") << Fault::NoMarker << Q(Text::MarkerNotFound) << true << true;
    QTest::newRow("marker on the last line") << Fault::MarkerOnLastLine << Q(Text::TempFileOpenFailed) << true << true;
    QTest::newRow("report page not written")
        << Fault::ReportNotWritten << Q(Text::ReportWriteFailed) << true << false;
}

void TestReport::report_failure_showsErrorAndStops()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(bool, pictureStays);
    QFETCH(bool, templateCopyStays);
    // Both paths are taken while the folder is still intact. The switch below may turn it into a
    // link or change its mode, and the later checks need the original places.
    const QString folder = PrivateFolderPath();
    const QString temp = TempFolder();
    // The page not written is named where it would be: in this run's own folder.
    if (message.contains(QStringLiteral("%1")))
        message = message.arg(temp + "Report.htm");
    {
        // A known earlier page, so that a failed report can be shown not to have touched it. The
        // enclosing block closes the file before the report runs.
        QFile earlier(temp + "Report.htm");
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier page");
    }
    const QString elsewhere = m_tempBase + "/elsewhere";
    // A target left by an earlier run would spoil the later check that nothing was written through
    // the link.
    QDir(elsewhere).removeRecursively();
    ReportDesktop& d = reportDesktop();
    switch (fault) {
    case Fault::TemplateCopyNotWritten:
        d.failWrite = [](const QString& path) { return path.endsWith(QStringLiteral("/tmp.htm")); };
        break;
    case Fault::FolderIsLink:
        // The real folder must go first, since a link cannot be created under an existing name.
        // The target gets mode 0700, so being a link is the only thing wrong with it.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), 0700) == 0);
        QVERIFY(QFile::link(elsewhere, folder));
        break;
    case Fault::FolderOpenToOthers:
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        break;
    case Fault::TemplateCopyUnreadable:
        d.templateCopy = [] { return std::nullopt; };
        break;
    case Fault::NoMarker:
        d.templateCopy = [] { return QByteArray("<html>\r\n<body>\r\n</body>\r\n</html>\r\n"); };
        break;
    case Fault::MarkerOnLastLine:
        // The marker is present but no line follows it, which is reported with a different message
        // from a missing marker.
        d.templateCopy = [] { return QByteArray("<html>\r\n<body><!-- Page Content START -->\r\n"); };
        break;
    case Fault::ReportNotWritten:
        // Matching on the file name lets the picture and the template copy be written normally, so
        // the run gets as far as the page.
        d.failWrite = [](const QString& path) { return path.endsWith(QStringLiteral("/Report.htm")); };
        break;
    }
    GraphStandIn graph(QSize(1000, 800));

    QVERIFY(!OnReport(*graph.client, QRect(200, 0, 600, 800), {QStringLiteral("Бедность")}, {}));

    QCOMPARE(d.messages.size(), 1);
    const RecordingDesktop::Message& shown = d.messages.constFirst();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.caption, QStringLiteral("Ошибка"));
    QCOMPARE(shown.icon, Desktop::Icon::Error);
    // The message belongs to the sub-window, although OnReport was given its client.
    QCOMPARE(shown.owner.data(), &graph.window);
    QVERIFY(d.browserOpened.isEmpty());
    QCOMPARE(QFile::exists(temp + "screenshot.png"), pictureStays);
    QCOMPARE(QFile::exists(temp + "tmp.htm"), templateCopyStays);
    // Nothing goes through a link; an earlier page stays whole.
    if (fault == Fault::FolderIsLink)
        QVERIFY(QDir(elsewhere).isEmpty());
    else
        QCOMPARE(ReadAll(temp + "Report.htm"), QByteArray("earlier page"));
}

void TestReport::graphWindow_reportThenSave()
{
    CMainFrame* frame = startProgram();
    QVERIFY(frame);
    // Wide enough for the whole graph area, as a user's window would be.
    frame->resize(1280, 1000);
    takeOverProblems(frame, {QStringLiteral("Бедность"), QStringLiteral("Рост цен")});
    frame->OpenDependTable();
    QVERIFY(frame->m_pDependTable);
    QVERIFY(pickCell(frame->m_pDependTable, 2, 1, 1)); // "-->": problem 2 influences problem 1
    frame->Analyse();
    CGraf* graf = frame->m_pGraf;
    QVERIFY(graf);
    // Retries while events are processed, because the graph area may get its final width only
    // after the window is laid out.
    QTRY_COMPARE(graf->m_rcGraphArea.width(), 600);
    auto* report = graf->findChild<QPushButton*>(QStringLiteral("REPORT"));
    auto* save = graf->findChild<QPushButton*>(QStringLiteral("SAVE_FOR_PRINT"));
    // Saving for print stays disabled until a report has been made; the check after the click
    // shows it enabled.
    QVERIFY(report && save && !save->isEnabled());

    click(report);

    const QString temp = TempFolder();
    QVERIFY(reportDesktop().messages.isEmpty());
    QCOMPARE(reportDesktop().browserOpened, QStringList{temp + "Report.htm"});
    QVERIFY(save->isEnabled());
    const QByteArray page = ReadAll(temp + "Report.htm");
    // The bytes are the second problem's text in Windows-1251. The arrow checked next has no byte
    // there, so it appears as a numeric reference.
    QVERIFY(page.contains("2) \xD0\xEE\xF1\xF2 \xF6\xE5\xED<br>"));
    QVERIFY(page.contains("'> &#8594; </td>"));
    // The picture is the band of the client below the buttons, with problem 2's root vertex in red.
    const QSize client = graf->Client()->size();
    QVERIFY(client.width() >= 600);
    // The same centring as in the capture tests, with half of the 600 wide area and the 200 rows
    // above the band.
    const QPoint band(client.width() / 2 - 300, 200);
    const QImage picture = QImage(temp + "screenshot.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(596, client.height() - 202));
    QVERIFY(picture == graf->Client()->grab(QRect(band, picture.size())).toImage().convertToFormat(QImage::Format_RGB32));
    // Problems count from 1 and points from 0. The sample lies 10 pixels above the vertex centre:
    // with the band at (200, 200), a centre at (500, 400) is read at picture pixel (300, 190).
    const auto insideTop = [&](int problem) {
        const CPoint centre = graf->Points().at(static_cast<std::size_t>(problem - 1));
        return picture.pixel(QPoint(centre.x, centre.y - 10) - band);
    };
    QCOMPARE(insideTop(2), qRgb(255, 0, 0));
    QVERIFY(insideTop(1) != qRgb(255, 0, 0));

    const QString saved = m_tempBase + "/field.htm";
    // Supplies the file name that the save dialog would otherwise ask the user for.
    reportDesktop().saveAnswers = {saved};
    click(save);
    QVERIFY(reportDesktop().messages.isEmpty());
    // The picture's name comes from the chosen page name: field.htm gives field_graf.png. The
    // saved page refers to it by bare name, so the pair can be moved together, unlike the report
    // page with its full path.
    QCOMPARE(ReadAll(m_tempBase + "/field_graf.png"), ReadAll(temp + "screenshot.png"));
    QVERIFY(ReadAll(saved).contains("src ='field_graf.png'"));
}

// One program makes a report, another program of the same user makes one,
// then the first saves its copy for printing.
void TestReport::twoPrograms_eachKeepsItsReportAndPicture()
{
    GraphStandIn graph(QSize(1000, 800));
    const QStringList problems{QStringLiteral("Бедность")};
    QVERIFY(OnReport(*graph.client, QRect(200, 0, 600, 800), problems, {}));
    const QString temp = TempFolder();
    // The bytes are kept in memory, so the files can be compared after the other program has run.
    const QByteArray page = ReadAll(temp + "Report.htm");
    const QByteArray picture = ReadAll(temp + "screenshot.png");
    QVERIFY(page.contains("1) \xC1\xE5\xE4\xED\xEE\xF1\xF2\xFC<br>"));
    QCOMPARE(QImage::fromData(picture).size(), QSize(596, 598));

    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Hands over the common base folder. main puts it into TMPDIR, so both programs use the same
    // per-user folder.
    environment.insert(QString::fromLatin1(OtherProgramVariable), m_tempBase);
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(other.waitForFinished(120000));
    // Checked before the exit code, which means something only after a normal end. Code 1 would
    // mean that the other program's report failed.
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);

    QCOMPARE(ReadAll(temp + "Report.htm"), page);
    QCOMPARE(ReadAll(temp + "screenshot.png"), picture);
    // The other program took its folder away with it.
    QCOMPARE(QDir(PrivateFolderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QDir(temp).dirName()});

    reportDesktop().saveAnswers = {m_tempBase + "/field.htm"};
    // Saves from the picture in this program's own folder, so it must still be the first graph and
    // not the other program's.
    OnSaveForPrint(*graph.client, problems, {});
    QVERIFY(reportDesktop().messages.isEmpty());
    QCOMPARE(ReadAll(m_tempBase + "/field_graf.png"), picture);

    // So does this one, when it ends.
    theApp()->ExitInstance();
    // Only this program's own folder disappears. The per-user folder above it stays for other
    // programs.
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(QFileInfo(PrivateFolderPath()).isDir());
}

int main(int argc, char** argv)
{
    TestEnvironment environment;
    // Created before the branch below, because both ways of running build widgets, and those need
    // an application object.
    CKnotframeApp app(argc, argv);
    // With the variable set, no tests run, so the second program never starts a third. TMPDIR is
    // set after the test environment exists, so the shared folder wins over any value set there.
    if (const QByteArray shared = qgetenv(OtherProgramVariable); !shared.isEmpty()) {
        qputenv("TMPDIR", shared);
        return OtherProgramReports();
    }
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestReport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report.moc"
