/*
 * Drives the graph window through simulated mouse, keyboard and menu input, then checks vertex
 * places, painted pixels, written pictures and saved fields. Most tests share the setup in init,
 * which starts the program, opens the fifteen sample problems, fixes the client at 1000 x 700 and
 * only then runs the analysis, so fixed coordinates hold in the test bodies. Tests that need a
 * crowded graph or a count of edits build a CGraf directly on a NoticeFrame, whose document must
 * outlive the window. Expected images come either from an earlier grab of the same window or from
 * CGrafDrawing painting the same points afresh. Save and open dialogs are answered through the
 * desktop() double, so its answers have to be queued before the action that asks for them.
 */
#include "testsupport.h"

#include "analysis/arrange.h"
#include "analysis/layout.h"
#include "analysis/layoutquality.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "field/document.h"
#include "field/graphplaces.h"
#include "samplefield.h"
#include "windows/dependtable.h"
#include "windows/fonts.h"
#include "windows/grafdrawing.h"
#include "windows/graf.h"
#include "windows/graftip.h"
#include "windows/mybutton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSvgRenderer>
#include <QToolTip>
#include <QUndoStack>
#include <QUrl>

#include <memory>

namespace {

// Compared for exact equality with pixels of RGB32 images; qRgb sets full alpha, as that format
// does, so the two values can match.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);
// The SVG test looks for the browser at this fixed path and skips itself when nothing is there.
const QString Chromium = QStringLiteral("/usr/bin/chromium");
// Literal points in the tests, such as 60, 400 beside the graph or 500, 300 on it, rely on this
// size, so changing it means working through them again.
const QSize Client(1000, 700);

// This and the next four give the menu texts by which chooseFromContextMenu finds an entry and by
// which the listed entries are compared, so they come from the program's own strings and follow a
// change of wording.
QString Arrange()
{
    return Q(Text::GrafArrange);
}

QString Restore()
{
    return Q(Text::GrafRestore);
}

QString SavePicture()
{
    return Q(Text::GrafSavePicture);
}

QString ArrangeByLevels()
{
    return Q(Text::GrafArrangeLevels);
}

QString Structure()
{
    return Q(Text::GrafStructure);
}

// Grabbing makes the client paint itself at once, so some tests call this just to force a paint
// and drop the image. The fixed format lets whole images be compared with == and single pixels
// with qRgb values.
QImage shown(CGraf* graf)
{
    return graf->Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Arcs and vertices are painted on the palette's Base colour, so a pixel of this colour counts as
// empty background.
QRgb windowColour(CGraf* graf)
{
    return graf->palette().color(QPalette::Base).rgb();
}

// Vertices are numbered from 1 while the points are indexed from 0: vertex 6 is Points()[5]. A k
// of 0, which Selected() gives for no selection, must not be passed.
QPoint centre(CGraf* graf, int k)
{
    return at(graf->Points()[std::size_t(k - 1)]);
}

// A press on the point, moves in steps to the target with the button held, a release there.
void drag(QWidget* client, QPoint from, QPoint to, bool release = true)
{
    // With release false the button stays down after the last move, so the caller can look at the
    // picture in mid-drag and has to send the release itself.
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, from);
    // Each step is reckoned from the start point, so rounding does not add up and the fourth lands
    // exactly on the target: a shift of 40, 40 goes through 10, 20, 30 and 40.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(client, from + (to - from) * step / 4);
    if (release)
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, to);
}


// A place in the band well away from every vertex.
QPoint freeSpot(const std::vector<CPoint>& points, const CRect& band)
{
    // Scans row by row from the top left in steps of 10 and takes the first spot more than 60
    // pixels from each centre. The margin of 40 keeps the spot off the band's edges, so a vertex
    // dropped there is not clamped.
    for (int y = band.top + 40; y < band.bottom - 40; y += 10) {
        for (int x = band.left + 40; x < band.right - 40; x += 10) {
            if (std::ranges::all_of(points, [x, y](CPoint p) { return QLineF(QPoint(x, y), at(p)).length() > 60; }))
                return QPoint(x, y);
        }
    }
    // A null point means the band has no such spot.
    return {};
}

// Files made by the tests go to the directory named by TMPDIR, so that variable has to be set for
// the run.
QString scratch(const QString& name)
{
    return QDir(qEnvironmentVariable("TMPDIR")).filePath(name);
}

// The graph window on a frame that only counts the steps of the user's edits.
class NoticeFrame final : public CSharedState {
public:
    // The undo stack's index changes when a command is pushed, undone or redone, so an edit pushed
    // as one command adds one notice however many mouse moves it took. Both members exist by the
    // time this body connects to them.
    NoticeFrame()
    {
        QObject::connect(&document.UndoStack(), &QUndoStack::indexChanged, [this] { ++notices; });
    }
    void OpenDependTable() override {}
    void Analyse() override {}
    void ShowProblemEnter(QWidget*) override {}
    void ShowDependTable(QWidget*) override {}
    void ShowGraf(QWidget*) override {}
    void ShowStructure(QWidget*) override {}
    void SwitchFrom(const CWorkWindow&) override {}
    // There is no surrounding frame to put the child in: the window gets its title and is created
    // as it stands, and the result of Create tells the caller whether that worked.
    bool CreateNewChild(CWorkWindow* window, const QString& title) override
    {
        window->setWindowTitle(title);
        return window->Create();
    }
    QWidget* FrameWidget() override { return nullptr; }
    // Gives the same 700 pixels that the fields below are placed for, so the window and the
    // prepared positions agree on the height.
    int GraphClientHeight() const override { return Client.height(); }
    CGraf* GrafWindow() const override { return nullptr; }
    CDocument document;
    int notices = 0;
};

// The fifteen problems with the graph analysed and placed for the client, as a field opened with them holds them.
CProblemField FifteenProblemField()
{
    // The problem list is converted to std::string once, then the same numbered list goes into the
    // field, its entry part and its graph, so all three number the problems alike.
    std::vector<std::string> texts;
    for (const QString& problem : FifteenProblems().problems)
        texts.push_back(problem.toStdString());
    CProblemField field;
    field.problems = NumberedProblems(texts);
    field.entry.problems = field.problems;
    std::vector<CDot> dots;
    // Each influence becomes a dot with flag 1; the tests pass over dots whose flag is 0 when they
    // look for arcs.
    for (const auto& [from, to] : FifteenProblems().influences)
        dots.emplace_back(from, to, 1);
    field.graph = CProblemField::Graph{field.problems, dots, {}, {}};
    // Placing comes last because it works on the finished graph; it is given the client height the
    // test window will have.
    PlaceGraph(*field.graph, nullptr, Client.height());
    return field;
}

// Dense enough that vertices overlap and every vertex has arcs.
constexpr int DenseCount = 150;

// Gives one arc for each pair of vertices, 150 * 149 / 2 = 11175 in all, and no pair in both
// directions. The sum of the two numbers picks the direction: 3 and 1 add up to 4, so the arc runs
// 3 -> 1, while 2 and 1 add up to 3, which divides by three, so it runs 1 -> 2. That way vertices
// have arcs going out as well as coming in.
std::vector<CDot> DenseDots()
{
    std::vector<CDot> dots;
    for (int row = 2; row <= DenseCount; ++row) {
        for (int column = 1; column < row; ++column)
            dots.emplace_back((row + column) % 3 ? row : column, (row + column) % 3 ? column : row, 1);
    }
    return dots;
}

// A graph window of its own with a client of 1000 x 700, on the frame given.
std::unique_ptr<CGraf> DenseGraf(NoticeFrame& frame, const std::vector<CDot>& dots)
{
    // Returns null when the window cannot be created or does not reach its size in time, so
    // callers check the result first. The window refers to the frame and its document, which is
    // why callers declare the frame before the window and so destroy it after.
    CProblemField field;
    field.problems = NumberedProblems(std::vector<std::string>(DenseCount, "Проблема"));
    field.graph = CProblemField::Graph{field.problems, dots, {}, {}};
    PlaceGraph(*field.graph, nullptr, Client.height());
    // The model holds the placed graph before the window is built on it.
    frame.document.Model().Reset(field);
    auto graf = std::make_unique<CGraf>(frame, frame.document);
    if (!frame.CreateNewChild(graf.get(), Q(Text::GrafTitle)))
        return nullptr;
    graf->show();
    // The wanted size is that of the client, not of the window, so the window grows or shrinks by
    // the difference between the two and its surroundings keep their share.
    graf->resize(graf->size() + Client - graf->Client()->size());
    // The new size arrives through the event loop, so this waits for both the client size and the
    // full set of points before a test reads either.
    if (!QTest::qWaitFor([&] { return graf->Client()->size() == Client && graf->Points().size() == DenseCount; }))
        return nullptr;
    return graf;
}

// What headless Chromium shows of a page or picture, as pixels.
QImage ShotInBrowser(const QString& path, QSize size)
{
    // Holds a fresh browser profile and the screenshot, and is removed on return, so the image has
    // to be read into memory before that.
    QTemporaryDir profile;
    const QString shot = profile.filePath(QStringLiteral("shot.png"));
    QProcess browser;
    // The window size together with a scale factor of 1 makes one unit of the page one pixel of
    // the shot, so places in the picture can be looked up directly. Hidden scroll bars keep the
    // right and lower edges free for the picture.
    browser.start(Chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--user-data-dir=" + profile.path(), "--force-device-scale-factor=1",
                             QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                             "--screenshot=" + shot, QUrl::fromLocalFile(path).toString()});
    // After two minutes the browser is killed and waited for, so that it has ended before its
    // profile directory is removed.
    if (!browser.waitForFinished(120000)) {
        browser.kill();
        browser.waitForFinished();
        return {};
    }
    // If the browser wrote no shot, loading gives a null image and converting leaves it null; the
    // caller checks for that.
    return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

// Each channel is compared by itself, so a total difference above the tolerance can still pass:
// with a tolerance of 60, the colour 200, 30, 30 is near red because its channels differ by 55, 30
// and 30.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// Each test function, and each row of a data-driven one, gets its own run of init and cleanup, so
// edits made to the graph by one do not reach the next.
class GrafEditTest : public QObject {
    Q_OBJECT
private:
    // Set afresh by init for each test and of no use once stopProgram has run.
    CMainFrame* m_pFrame = nullptr;
    // The window that the analysis in init gave. A test that replaces the graph or opens a file
    // has to fetch the pointer from the frame again.
    CGraf* m_pGraf = nullptr;

    // The limits for vertex centres, with right and bottom exclusive: for this client the bottom
    // is 688, so the lowest centre is at 687.
    CRect band() const { return PlacementBand(Client.width(), Client.height()); }
    // The part of the client that goes into the pictures: x 200 to 799 and y 200 to 699. It is
    // wider than the band for centres, so a circle reaching 12 pixels from its centre still fits:
    // 212 - 12 = 200 at the top and 687 + 12 = 699 at the bottom. Subtracting its top left turns a
    // window point into a picture point.
    QRect pictureBand() const { return QRect(Client.width() / 2 - 300, 200, 600, Client.height() - 200); }
    QString report()
    {
        // Making the report writes screenshot.png to the temporary folder. The file's bytes come
        // back as text, so comparing two reports compares the pictures byte for byte; a file that
        // cannot be opened gives a null string.
        click(m_pGraf->findChild<CMyButton*>(QStringLiteral("REPORT")));
        QFile file(Desktop::instance().tempFolder() + QStringLiteral("screenshot.png"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toBase64()) : QString();
    }

private slots:
    void init()
    {
        // The order matters: the client gets its size before the analysis is started, and the size
        // is checked once more at the end because the graph window appears only with the analysis.
        // Waiting for the first paint keeps the tests from grabbing an unfinished picture.
        m_pFrame = startProgram();
        QVERIFY(m_pFrame);
        QVERIFY(openTable(m_pFrame, FifteenProblems()));
        QVERIFY2(sizeWorkClients(m_pFrame, Client), "the work window client could not be made 1000 x 700");
        m_pGraf = pressAnalyse(m_pFrame, FifteenProblems());
        QVERIFY(m_pGraf);
        QCOMPARE(m_pGraf->Points().size(), std::size_t(15));
        QVERIFY(graphPainted(m_pGraf));
        QCOMPARE(m_pGraf->Client()->size(), Client);
    }
    void cleanup()
    {
        // The desktop double outlives a single test, so what one test queued or collected is
        // dropped here; a write failure left switched on would make the next test's saves fail
        // too.
        stopProgram();
        desktop().messages.clear();
        desktop().saveAnswers.clear();
        desktop().browserOpened.clear();
        desktop().failWrite = nullptr;
    }

    void cutText_data()
    {
        // The rows are cut to 15 characters and 2 lines. In the row with one long word there is no
        // space to go back to, so 15 letters stay; where the text has words, the cut goes back to
        // the end of "второе", which is 13 characters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");
        QTest::newRow("short, kept") << "Рост цен" << "Рост цен";
        QTest::newRow("spaces round it dropped") << "  Рост цен \n" << "Рост цен";
        QTest::newRow("long, cut after a whole word")
            << "Первое второе третье четвертое пятое" << "Первое второе…";
        QTest::newRow("one long word, cut in it") << "Антиконституционный" << "Антиконституцио…";
        QTest::newRow("too many lines") << "а\nб\nв\nг" << "а\nб…";
        QTest::newRow("no comma before the ellipsis") << "Падение выручки, спрос" << "Падение выручки…";
        // The word has 14 letters, so the limit of 15 falls between the two UTF-16 halves of the
        // emoji; the whole character is left out rather than one half kept.
        QTest::newRow("a character of two halves stays whole") << "Самоварчайники😀 и чашка" << "Самоварчайники…";
    }
    void cutText()
    {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(CutText(text, 15, 2), cut);
    }

    void tooltip_showsProblemTiesAndRoot_data()
    {
        // A null text keeps the sample's own problem. The "no text" row passes three spaces
        // instead, which is not null, so the problem is overwritten with blanks and the tip has to
        // show its placeholder.
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("plain problem") << 4 << QString()
                                       << "Проблема 4\nСрывы сроков проектов\n\nВлияет на другие проблемы: 1\n"
                                          "Зависит от других проблем: 4\nНе корневая проблема";
        QTest::newRow("root problem") << 6 << QString()
                                      << "Проблема 6\nПадение выручки\n\nВлияет на другие проблемы: 3\n"
                                         "Зависит от других проблем: 1\nКорневая проблема: ее нужно решать в "
                                         "первую очередь";
        QTest::newRow("mark-up shown as typed") << 2 << "<b>Текучесть</b> & уход"
                                                << "Проблема 2\n<b>Текучесть</b> & уход\n\nВлияет на другие "
                                                   "проблемы: 1\nЗависит от других проблем: 3\nНе корневая проблема";
        QTest::newRow("no text") << 9 << "   "
                                 << "Проблема 9\n(текст проблемы не введен)\n\nВлияет на другие проблемы: 1\n"
                                    "Зависит от других проблем: 1\nНе корневая проблема";
        const QString longText = QStringLiteral("Отсутствие стратегии развития: никто не знает, куда движется "
                                                "фирма через год, через три года и через десять лет, и потому "
                                                "каждый отдел тянет в свою сторону, а руководство узнает о бедах "
                                                "последним, когда исправлять их уже поздно и очень дорого");
        // The tip's own limits show here: 200 characters and 5 lines. Since the expected text is
        // made with CutText itself, the test body also checks the literal end of the cut for this
        // row.
        QTest::newRow("long text cut") << 13 << longText
                                       << "Проблема 13\n" + CutText(longText, 200, 5)
                                              + "\n\nВлияет на другие проблемы: 3\nЗависит от других проблем: 0\n"
                                                "Корневая проблема: ее нужно решать в первую очередь";
    }
    void tooltip_showsProblemTiesAndRoot()
    {
        QFETCH(int, k);
        QFETCH(QString, text);
        QFETCH(QString, lines);
        // Only the text of one problem in the graph is changed, on a copy of the field that then
        // replaces the graph part of the model. The window pointer is fetched again afterwards,
        // and the grab makes that window paint before the mouse moves over it.
        if (!text.isNull()) {
            CProblemField field = m_pFrame->Model().Field();
            field.graph->problems[std::size_t(k - 1)].text = text.toStdString();
            m_pFrame->Model().ReplaceParts(CFieldModel::Graph, field);
            m_pGraf = m_pFrame->m_pGraf;
            QVERIFY(m_pGraf);
            shown(m_pGraf);
        }
        // The pointer rests a little off the centre, so the test also shows that the tip belongs
        // to the disc and not just to its middle.
        QTest::mouseMove(m_pGraf->Client(), centre(m_pGraf, k) + QPoint(5, 5));
        // The tip comes up and goes away through the event loop, so both are waited for rather
        // than checked at once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(tipLines(), lines);
        if (k == 13)
            QVERIFY(tipLines().contains(QStringLiteral("а руководство узнает о бедах последним…\n")));
        // Off the vertex the tip goes and the picture is as it was.
        QTest::mouseMove(m_pGraf->Client(), QPoint(60, 400));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void drag_movesVertexAndArcs_reportShowsNewPlace()
    {
        // Follows one vertex through a held drag, the release, a change of active window, the
        // report and a resize, checking its place and colour at each stage.
        CGraf* graf = m_pGraf;
        // Problem 6 is a root problem: a red disc, easy to find.
        const QPoint from = centre(graf, 6);
        const QPoint to = freeSpot(graf->Points(), band());
        // The report is made before the drag, as there would otherwise be nothing to compare the
        // later one with.
        const QString before = report();
        drag(graf->Client(), from, to, false);
        QCOMPARE(centre(graf, 6), to);
        // Checks each arc that touches vertex 6 at a point of its line where no vertex covers it.
        // Arcs leaving 6 must be red there, since it is a root problem, and arcs coming in black.
        // An arc without such a free point fails the check instead of being passed over.
        const auto arcsFollow = [&](const QImage& image) {
            for (const CDot& dot : graphDots(m_pFrame)) {
                if (dot.m_nFlag == 0 || (dot.m_nFirst != 6 && dot.m_nSecond != 6))
                    continue;
                const QPoint free = freePointOn(graf->Points()[std::size_t(dot.m_nFirst - 1)],
                                                graf->Points()[std::size_t(dot.m_nSecond - 1)], graf->Points());
                if (free.isNull() || !colourNear(image, free, dot.m_nFirst == 6 ? Red : Black))
                    return false;
            }
            return true;
        };
        // While the button is held the arcs follow.
        QImage image = shown(graf);
        QVERIFY(arcsFollow(image));
        // Seven pixels left of the centre lies inside the disc and clear of the number, so the
        // plain fill colour is found there.
        QCOMPARE(image.pixel(to + QPoint(-7, 0)), Red);
        QTest::mouseRelease(graf->Client(), Qt::LeftButton, Qt::NoModifier, to);
        image = shown(graf);
        QVERIFY(arcsFollow(image));
        QCOMPARE(image.pixel(to + QPoint(-7, 0)), Red);
        QVERIFY(image.pixel(from + QPoint(-7, 0)) != Red);
        // A press that turns into a drag must not count as a click, which would have selected the
        // vertex.
        QCOMPARE(graf->Selected(), 0);

        // Shown again, it paints the same.
        m_pFrame->m_pDependTable->ActivateFrame();
        // Bringing the table to the front and then the graph again must leave the picture the same
        // to the pixel.
        graf->ActivateFrame();
        QCOMPARE(shown(graf), image);

        const QString after = report();
        QVERIFY(after != before);
        const QImage picture(Desktop::instance().tempFolder() + QStringLiteral("screenshot.png"));
        // The report's picture starts at 200, 200 of the client, so a vertex at 400, 300 in the
        // window is at 200, 100 in the picture.
        const QPoint offset = pictureBand().topLeft();
        QCOMPARE(picture.pixel(to - offset + QPoint(-7, 0)), Red);
        QVERIFY(picture.pixel(from - offset + QPoint(-7, 0)) != Red);

        // A resize moves it with the graph area, to the new middle.
        m_pFrame->resize(m_pFrame->size() + QSize(100, 0));
        QTRY_COMPARE(graf->Client()->width(), Client.width() + 100);
        // The graph area stays in the middle, so 100 more pixels of width move each vertex by half
        // of that and leave its height alone.
        QCOMPARE(centre(graf, 6), to + QPoint(50, 0));
    }

    void drag_clampedAtTheBandsEdge_data()
    {
        // An expected x of -1 stands for the x the vertex started with, as in the row that drags
        // straight up: there only y is clamped.
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QPoint>("expected");
        // Band: x 212 … 775, y 212 … 687 for a client of 1000 x 700.
        QTest::newRow("far up and left, out of the window") << QPoint(-2000, -2000) << QPoint(212, 212);
        QTest::newRow("far down and right") << QPoint(2000, 2000) << QPoint(775, 687);
        QTest::newRow("onto the title") << QPoint(0, -600) << QPoint(-1, 212);
    }
    void drag_clampedAtTheBandsEdge()
    {
        QFETCH(QPoint, shift);
        QFETCH(QPoint, expected);
        const QPoint from = centre(m_pGraf, 5);
        drag(m_pGraf->Client(), from, from + shift);
        QCOMPARE(centre(m_pGraf, 5), QPoint(expected.x() < 0 ? from.x() : expected.x(), expected.y()));
        // The whole circle stays in the report's picture.
        const QImage image = shown(m_pGraf);
        // The outline passes 12 pixels above the centre. For a centre clamped to y 212 that is row
        // 200, the first row of the picture.
        QVERIFY(colourNear(image, centre(m_pGraf, 5) + QPoint(0, -12), Black));
    }

    void pressBesideTheVertices_movesNothing()
    {
        // The drag starts left of the graph area and ends inside it. Only the press decides which
        // vertex is taken, so none may be picked up on the way.
        const std::vector<CPoint> before = m_pGraf->Points();
        const QImage picture = shown(m_pGraf);
        drag(m_pGraf->Client(), QPoint(60, 400), QPoint(400, 400));
        QVERIFY(m_pGraf->Points() == before);
        QCOMPARE(m_pGraf->Selected(), 0);
        QCOMPARE(shown(m_pGraf), picture);
    }

    void click_selectsAndEmphasisesTies_clickElsewhereEnds()
    {
        CGraf* graf = m_pGraf;
        const QImage plain = shown(graf);
        const std::vector<CPoint> points = graf->Points();
        // A click a few pixels off the centre selects the vertex and must not shift it towards the
        // pointer, hence the comparison of the points afterwards.
        click(graf->Client(), centre(graf, 10) + QPoint(3, -2));
        QCOMPARE(graf->Selected(), 10);
        QVERIFY(graf->Points() == points);
        const QImage selected = shown(graf);
        // Away from the emphasised arcs the others are drawn lighter.
        const auto farFromTies = [&](QPoint p) {
            // True when no arc of vertex 10 passes within 6 pixels, compared as the squared
            // distance 36. Nearer than that, the widened arcs could add their ink to the count for
            // another arc.
            return std::ranges::none_of(graphDots(m_pFrame), [&](const CDot& dot) {
                return dot.m_nFlag != 0 && (dot.m_nFirst == 10 || dot.m_nSecond == 10)
                    && SquaredDistanceToSegment({p.x(), p.y()}, points[std::size_t(dot.m_nFirst - 1)],
                                                points[std::size_t(dot.m_nSecond - 1)]) < 36;
            });
        };
        // Its arcs, out and in, are drawn wider; the others step back.
        for (const CDot& dot : graphDots(m_pFrame)) {
            if (dot.m_nFlag == 0)
                continue;
            const QPoint free = freePointOn(points[std::size_t(dot.m_nFirst - 1)], points[std::size_t(dot.m_nSecond - 1)],
                                            points);
            if (free.isNull())
                continue;
            // The arc's colour is read from the picture without a selection, so the comparison
            // uses the colour the arc had before.
            const QRgb colour = plain.pixel(free) == Red || colourNear(plain, free, Red) ? Red : Black;
            const QString arc = QStringLiteral("arc %1 -> %2").arg(dot.m_nFirst).arg(dot.m_nSecond);
            if (dot.m_nFirst == 10 || dot.m_nSecond == 10) {
                // More pixels of the arc's colour round the same point mean a wider line.
                QVERIFY2(inkAround(selected, free, colour) > inkAround(plain, free, colour), qPrintable(arc));
            } else if (farFromTies(free)) {
                // None of the full colour may be left on the other arcs, yet not all that is round
                // the point may be background, or the arc would have vanished instead of fading.
                QVERIFY2(inkAround(selected, free, colour) == 0, qPrintable(arc));
                QVERIFY2(inkAround(selected, free, windowColour(graf)) < 25, qPrintable(arc));
            }
        }
        const QRgb ring = graf->palette().color(QPalette::Highlight).rgb();
        // The ring is looked for 17 pixels above the centre, outside the vertex's own outline at
        // 12.
        QVERIFY(colourNear(selected, centre(graf, 10) + QPoint(0, -17), ring));

        // Another vertex takes the selection; a click beside the vertices ends it.
        click(graf->Client(), centre(graf, 3));
        QCOMPARE(graf->Selected(), 3);
        click(graf->Client(), QPoint(60, 400));
        QCOMPARE(graf->Selected(), 0);
        QCOMPARE(shown(graf), plain);
    }

    void selection_neverInThePictures()
    {
        CGraf* graf = m_pGraf;
        // The report, the window and the saved picture are all taken before anything is selected,
        // as the models for the later comparisons.
        const QString plainReport = report();
        const QImage plain = shown(graf);
        const QString png = scratch(QStringLiteral("plain.png"));
        // The answer has to be in place before the menu entry is chosen, because choosing it asks
        // for the file name at once.
        desktop().saveAnswers = {png};
        QVERIFY(chooseFromContextMenu(graf->Client(), QPoint(500, 300), SavePicture()).size() == 5);
        const QImage plainPicture(png);

        click(graf->Client(), centre(graf, 13));
        QCOMPARE(graf->Selected(), 13);
        QCOMPARE(report(), plainReport);
        const QString selectedPng = scratch(QStringLiteral("selected.png"));
        desktop().saveAnswers = {selectedPng};
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), SavePicture());
        QCOMPARE(QImage(selectedPng), plainPicture);
        // The window still shows it.
        QCOMPARE(graf->Selected(), 13);
        // Guards against a selection that was dropped to make the pictures and not drawn again.
        QVERIFY(shown(graf) != plain);
    }

    void arrange_thenRestore_givesTheSequencesPlacesBack()
    {
        CGraf* graf = m_pGraf;
        const std::vector<CPoint> original = graf->Points();
        const QImage plain = shown(graf);
        // An empty choice only lists the entries. Restore carries a minus while the vertices are
        // still in their first places; the other four carry a plus.
        QCOMPARE(chooseFromContextMenu(graf->Client(), QPoint(500, 300), QString()),
                 (QStringList{"+" + Arrange(), "+" + ArrangeByLevels(), "-" + Restore(), "+" + SavePicture(),
                              "+" + Structure()}));

        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Arrange());
        const std::vector<CPoint> arranged = graf->Points();
        QVERIFY(arranged != original);
        // Arranging gives the same result for the same dots, count and band, so calling the
        // function directly must give the places the window took.
        QVERIFY(arranged == ArrangeVertices(graphDots(m_pFrame), 15, band()));
        const CLayoutQuality quality = MeasureLayout(arranged, graphDots(m_pFrame), 15);
        QCOMPARE(quality.overlaps, 0);
        QCOMPARE(quality.arcsThroughVertices, 0);
        // The arrangement has to have strictly fewer crossings than the first placement, on top of
        // no overlaps and no arcs through vertices.
        QVERIFY(quality.crossings < MeasureLayout(original, graphDots(m_pFrame), 15).crossings);
        const QImage image = shown(graf);
        for (int k = 1; k <= 15; ++k)
            QVERIFY(colourNear(image, centre(graf, k) + QPoint(0, -12), Black));

        // The returned list shows the menu as it was when Restore was chosen, so the entry has a
        // plus here, after the arranging.
        const QStringList items = chooseFromContextMenu(graf->Client(), QPoint(500, 300), Restore());
        QCOMPARE(items, (QStringList{"+" + Arrange(), "+" + ArrangeByLevels(), "+" + Restore(), "+" + SavePicture(),
                                     "+" + Structure()}));
        QVERIFY(graf->Points() == original);
        QCOMPARE(shown(graf), plain);
    }

    void contextMenu_onlyOnTheGraphArea()
    {
        // At x 100 the point is left of the graph area, which begins at 200. The second point is
        // above the saved picture's top edge but within its columns, and there the menu does open.
        QVERIFY(chooseFromContextMenu(m_pGraf->Client(), QPoint(100, 400), QString()).isEmpty());
        QVERIFY(!chooseFromContextMenu(m_pGraf->Client(), QPoint(210, 20), QString()).isEmpty());
    }

    void savePicture_png_asTheWindowDrawsTheBand()
    {
        const QString path = scratch(QStringLiteral("graf.png"));
        desktop().saveAnswers = {path};
        chooseFromContextMenu(m_pGraf->Client(), QPoint(500, 300), SavePicture());
        QCOMPARE(desktop().saveFilters, (QStringList{Q(Text::GrafPictureFilterPng), Q(Text::GrafPictureFilterSvg)}));
        QCOMPARE(desktop().saveSuffix, QStringLiteral("png"));
        // A picture the user keeps is not replaced without a question.
        QVERIFY(desktop().saveAsksBeforeReplacing);
        const QImage picture(path);
        QCOMPARE(picture.size(), pictureBand().size());
        // The file must match the window's pixels for that rectangle exactly, not merely look like
        // them, so the picture is 600 x 500 and unscaled.
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), shown(m_pGraf).copy(pictureBand()));
        QVERIFY(desktop().messages.isEmpty());
    }

    void savePicture_svg_opensInBrowser()
    {
        if (!QFile::exists(Chromium))
            QSKIP("chromium is not installed");
        const QString path = scratch(QStringLiteral("graf.svg"));
        desktop().saveAnswers = {path};
        chooseFromContextMenu(m_pGraf->Client(), QPoint(500, 300), SavePicture());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        // Three separate checks follow: the file's text, Qt's own SVG reader with the expected
        // view box of 0, 0, 600, 500, and the rendering in a browser.
        QVERIFY(svg.startsWith("<?xml"));
        QVERIFY(svg.contains(Q(Text::GrafPictureTitle).toUtf8()));
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), pictureBand().size()));

        // The shot has the size of the view box, so picture and shot share their coordinates and
        // only the offset to the window is needed.
        const QImage page = ShotInBrowser(path, pictureBand().size());
        QVERIFY2(!page.isNull(), "headless Chromium showed nothing");
        const QImage window = shown(m_pGraf);
        const QPoint offset = pictureBand().topLeft();
        // Every vertex with its fill; the browser smooths edges, not the middles.
        for (int k = 1; k <= 15; ++k) {
            const QPoint inside = centre(m_pGraf, k) + QPoint(-7, 0);
            // A tolerance of 40 per channel allows for differences between the two renderers while
            // still telling red, black and the background apart.
            QVERIFY2(near(page.pixel(inside - offset), window.pixel(inside), 40), qPrintable(QString::number(k)));
        }
        // Counts red or black pixels among the 300000 of the page. The vertex check alone would
        // not notice that arcs, outlines and numbers were absent.
        int drawn = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x)
                drawn += near(page.pixel(x, y), Red, 60) || near(page.pixel(x, y), Black, 60);
        }
        QVERIFY2(drawn > 2000, qPrintable(QString::number(drawn)));
    }

    void savePicture_refusalsAndFailures_data()
    {
        // A null name stands for a cancelled dialog. An empty message means that none may appear,
        // and the icon of that row is then not looked at.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("failWrite");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("cancelled") << QString() << false << QString() << 0;
        QTest::newRow("another format") << "other.jpg" << false << Q(Text::GrafPictureUnknownType)
                                        << int(Desktop::Icon::Information);
        QTest::newRow("cannot be written") << "unwritable.svg" << true << Q(Text::GrafPictureWriteFailed)
                                           << int(Desktop::Icon::Error);
    }
    void savePicture_refusalsAndFailures()
    {
        QFETCH(QString, name);
        QFETCH(bool, failWrite);
        QFETCH(QString, message);
        QFETCH(int, icon);
        const QString path = name.isEmpty() ? QString() : scratch(name);
        // The cancelled row queues a null path as the dialog's answer.
        desktop().saveAnswers = {path};
        if (failWrite)
            desktop().failWrite = [](const QString&) { return true; };
        chooseFromContextMenu(m_pGraf->Client(), QPoint(500, 300), SavePicture());
        // Neither a refusal nor a failed write may leave a file behind.
        QVERIFY(path.isEmpty() || !QFile::exists(path));
        if (message.isEmpty()) {
            QVERIFY(desktop().messages.isEmpty());
            return;
        }
        QCOMPARE(desktop().messages.size(), 1);
        // Texts with a place for the file name are compared with the path filled in, the others as
        // they stand.
        QCOMPARE(desktop().messages.front().text, message.contains("%1") ? message.arg(path) : message);
        QCOMPARE(int(desktop().messages.front().icon), icon);
        // The message has to belong to the graph window, not to the main frame.
        QCOMPARE(desktop().messages.front().owner.data(), m_pGraf);
    }

    void saveDialog_nameWithoutExtension_takesTheChosenFilters_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("filterDown");
        QTest::addColumn<QString>("expected");
        // The picture filters each bring their own extension, so choosing SVG overrides the
        // offered "png". The filter for all files names none, so there the offered "htm" remains.
        const QStringList picture{Q(Text::GrafPictureFilterPng), Q(Text::GrafPictureFilterSvg)};
        const QStringList page{Q(Text::SaveFilterHtml), Q(Text::SaveFilterAll)};
        QTest::newRow("PNG as offered") << picture << "png" << 0 << "graf.png";
        QTest::newRow("SVG chosen") << picture << "png" << 1 << "graf.svg";
        QTest::newRow("page") << page << "htm" << 0 << "graf.htm";
        QTest::newRow("page, all files") << page << "htm" << 1 << "graf.htm";
    }
    void saveDialog_nameWithoutExtension_takesTheChosenFilters()
    {
        QFETCH(QStringList, filters);
        QFETCH(QString, suffix);
        QFETCH(int, filterDown);
        QFETCH(QString, expected);
        // The handler is set up first because saveFileName does not return until the dialog
        // closes. Inside the dialog it moves the file type down by the wanted number of rows,
        // types a name without extension and accepts it. The child names are those of Qt's own
        // file dialog, not of a native one.
        whenModal([filterDown](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < filterDown && types; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QStringLiteral("graf"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        // This test uses the real desktop class, not the double that answers for the other tests,
        // since the dialog itself is under test.
        QtDesktop real;
        const QString chosen = real.saveFileName(nullptr, filters, suffix);
        // Only the file name is compared, as the folder depends on where the dialog opens.
        QCOMPARE(QFileInfo(chosen).fileName(), expected);
    }

    // An opened field's positions are kept in the window, and, where the
    // file holds no first placement, are what restoring brings back.
    void openedPositions_clampedAndRestoredAsOriginal()
    {
        // The first vertex is put far below the window at 250, 5000. The others step down to the
        // right inside it, the last one at 670, 440.
        std::vector<CPoint> restored(15);
        for (int k = 0; k < 15; ++k)
            restored[std::size_t(k)] = {250 + 30 * k, k == 0 ? 5000 : 300 + 10 * k};
        // Writes the current field with the given positions to a file and opens that file through
        // the keyboard shortcut, returning the window the frame then holds. A null result means
        // that writing failed or no graph window came up.
        const auto reopen = [this](std::vector<CPoint> points) {
            CProblemField field = m_pFrame->Model().Field();
            field.graph->positions = std::move(points);
            // Without first positions in the file, the window has to take the opened ones as its
            // first placement.
            field.graph->firstPositions.clear();
            const QString path = scratch(QStringLiteral("opened.snarl"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(WriteFieldFile(field)) < 0)
                return static_cast<CGraf*>(nullptr);
            // Closing flushes the data, so the program reads a complete file.
            file.close();
            desktop().openAnswers = {path};
            QTest::keyClick(m_pFrame, Qt::Key_O, Qt::ControlModifier);
            return m_pFrame->m_pGraf.data();
        };
        CGraf* graf = reopen(restored);
        QVERIFY(graf);
        shown(graf);
        // Only y of the first vertex is out of range: 5000 becomes 687, the last row of the band,
        // while x stays 250.
        restored[0].y = band().bottom - 1;
        QVERIFY(graf->Points() == restored);
        drag(graf->Client(), centre(graf, 2), centre(graf, 2) + QPoint(40, 40));
        QVERIFY(graf->Points() != restored);
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Restore());
        // Restoring brings back the clamped places, not the 5000 that stood in the file.
        QVERIFY(graf->Points() == restored);
        QVERIFY(colourNear(shown(graf), centre(graf, 1) + QPoint(0, -12), Black));

        // Fewer positions than problems: the rest are placed as the field opens, before any paint.
        graf = reopen({{300, 300}});
        QVERIFY(graf);
        QCOMPARE(graf->Points().size(), std::size_t(15));
        QCOMPARE(graf->Points().front(), (CPoint{300, 300}));
        // The model has to hold all fifteen positions as well, so that saving the field again
        // writes a complete set.
        QCOMPARE(m_pFrame->Model().Field().graph->positions.size(), std::size_t(15));
    }

    // The first placement outlives the file: restoring after reopening
    // brings it back, not the layout the file was saved with.
    void firstPlacement_restoredAfterReopening()
    {
        const std::vector<CPoint> first = m_pGraf->Points();
        // Two edits of different kinds come before saving, so the saved layout is surely not the
        // first placement.
        drag(m_pGraf->Client(), centre(m_pGraf, 6), freeSpot(m_pGraf->Points(), band()));
        chooseFromContextMenu(m_pGraf->Client(), QPoint(500, 300), Arrange());
        const std::vector<CPoint> arranged = m_pGraf->Points();
        QVERIFY(arranged != first);
        const QString path = scratch(QStringLiteral("placed.snarl"));
        desktop().saveAnswers = {path};
        QTest::keyClick(m_pFrame, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // Starting a new field takes the graph window away, so what appears after opening can only
        // come from the file.
        QTest::keyClick(m_pFrame, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!m_pFrame->m_pGraf);
        desktop().openAnswers = {path};
        QTest::keyClick(m_pFrame, Qt::Key_O, Qt::ControlModifier);
        CGraf* graf = m_pFrame->m_pGraf;
        QVERIFY(graf);
        shown(graf);
        // Opening shows the layout that was saved; only choosing Restore afterwards goes back to
        // the first placement.
        QVERIFY(graf->Points() == arranged);
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Restore());
        QVERIFY(graf->Points() == first);
    }

    // What a frame of a drag or a selection shows, below the legend, is what
    // drawing everything in its order gives: the arcs that stay, those of the
    // chosen vertex over them, then every vertex by its number.
    void focusFrames_asDrawingEverythingInOrder_data()
    {
        QTest::addColumn<bool>("dragging");
        QTest::newRow("drag") << true;
        QTest::newRow("selection") << false;
    }
    void focusFrames_asDrawingEverythingInOrder()
    {
        QFETCH(bool, dragging);
        constexpr int Count = DenseCount;
        NoticeFrame frame;
        const std::vector<CDot> dots = DenseDots();
        // Declared after the frame and so destroyed before it, since the window works on the
        // frame's document.
        const std::unique_ptr<CGraf> graf = DenseGraf(frame, dots);
        QVERIFY(graf);

        const QColor window = graf->palette().color(QPalette::Base);
        const QFont number = CellHeightFont(QStringLiteral("Times New Roman"), 16, QFont::Bold);
        // Paints the whole client from nothing for the window's present points, so it has to be
        // called after each move. The arcs of vertex k are left out of the first pass and drawn
        // alone in the second, which puts them over the rest. While dragging both passes use the
        // plain look; for a selection the rest is faded, the vertex's own arcs are emphasised and
        // the ring goes on last.
        const auto expected = [&](int k) {
            QImage image(Client, QImage::Format_ARGB32_Premultiplied);
            image.fill(window);
            QPainter painter(&image);
            const CGrafDrawing drawing(graf->Points(), dots, Count, window, number);
            const auto touches = [k](const CDot& dot) { return dot.m_nFirst == k || dot.m_nSecond == k; };
            using Look = CGrafDrawing::Look;
            const Look rest = dragging ? Look::Plain : Look::Faded;
            const Look own = dragging ? Look::Plain : Look::Emphasised;
            drawing.DrawArcs(painter, [&](const CDot& dot) { return touches(dot) ? Look::Hidden : rest; });
            drawing.DrawArcs(painter, [&](const CDot& dot) { return touches(dot) ? own : Look::Hidden; });
            drawing.DrawVertices(painter);
            if (!dragging)
                drawing.DrawSelection(painter, k, graf->palette().color(QPalette::Highlight));
            painter.end();
            return image.convertToFormat(QImage::Format_RGB32);
        };
        // The legend above row 160 is not part of the expected picture, so both images are
        // compared only below it.
        const QRect below(0, 160, Client.width(), Client.height() - 160);
        // Vertices a press takes (none drawn later over their centres), most
        // with later ones overlapping them, which must stay on top.
        const auto distance = [&](int a, int b) { return QLineF(centre(graf.get(), a), centre(graf.get(), b)).length(); };
        QList<int> chosen;
        // A vertex counts as taken when no later one has its centre within 14 pixels, since a
        // later one is drawn on top and would get the press. It counts as overlapped when a later
        // centre is nearer than 30. The first three chosen must be both; the fourth need only be
        // taken. With a later vertex 20 pixels away and none nearer, a vertex meets both
        // conditions.
        for (int k = 1; k <= Count && chosen.size() < 4; ++k) {
            bool taken = true;
            bool overlapped = false;
            for (int j = k + 1; j <= Count; ++j) {
                taken = taken && distance(j, k) > 14;
                overlapped = overlapped || distance(j, k) < 30;
            }
            if (taken && (overlapped || chosen.size() == 3))
                chosen.append(k);
        }
        QCOMPARE(chosen.size(), 4);
        for (int k : chosen) {
            const QPoint from = centre(graf.get(), k);
            if (dragging) {
                QTest::mousePress(graf->Client(), Qt::LeftButton, Qt::NoModifier, from);
                // The steps are offsets from the starting point, not from one another, so the
                // vertex changes direction and uncovers ground it has just covered. Each frame is
                // compared, since leftovers of an earlier one would show there.
                for (const QPoint step : {QPoint(12, 0), QPoint(17, 6), QPoint(30, -12), QPoint(3, 25)}) {
                    QTest::mouseMove(graf->Client(), from + step);
                    QVERIFY(centre(graf.get(), k) != from);
                    QVERIFY2(shown(graf.get()).copy(below) == expected(k).copy(below),
                             qPrintable(QStringLiteral("vertex %1 dragged by %2, %3").arg(k).arg(step.x()).arg(step.y())));
                }
                // The button must be up again before the next vertex is pressed. The vertex stays
                // where it was dropped, and later expected pictures use that place.
                QTest::mouseRelease(graf->Client(), Qt::LeftButton, Qt::NoModifier, from + QPoint(3, 25));
            } else {
                // Selecting directly, without a click, lets the selection pass from one vertex to
                // the next, so the emphasis of the last one has to be gone too.
                graf->Select(k);
                QVERIFY2(shown(graf.get()).copy(below) == expected(k).copy(below),
                         qPrintable(QStringLiteral("vertex %1 selected").arg(k)));
            }
        }
    }

    // A wider or narrower client moves the graph to its middle as drawing it
    // there anew gives.
    void otherWidth_graphAsDrawnAnewInTheMiddle()
    {
        NoticeFrame frame;
        const std::vector<CDot> dots = DenseDots();
        const std::unique_ptr<CGraf> graf = DenseGraf(frame, dots);
        QVERIFY(graf);
        const QColor window = graf->palette().color(QPalette::Base);
        const QFont number = CellHeightFont(QStringLiteral("Times New Roman"), 16, QFont::Bold);
        QImage before = shown(graf.get());
        // Each change applies to the width reached so far: 1101, then 1064, then 1314. The odd
        // changes make the middle fall between two pixels, where moving the graph and drawing it
        // anew could round differently.
        for (const int wider : {101, -37, 250}) {
            const QSize size = graf->Client()->size() + QSize(wider, 0);
            graf->resize(graf->size() + QSize(wider, 0));
            QTRY_COMPARE(graf->Client()->size(), size);
            QImage expected(size, QImage::Format_ARGB32_Premultiplied);
            expected.fill(window);
            QPainter painter(&expected);
            // The points are read after the resize, so the expected picture is drawn at the places
            // the window now reports.
            const CGrafDrawing drawing(graf->Points(), dots, DenseCount, window, number);
            drawing.DrawArcs(painter);
            drawing.DrawVertices(painter);
            painter.end();
            const QRect below(0, 150, size.width(), size.height() - 150);
            const QImage image = shown(graf.get());
            QVERIFY2(image.copy(below) == expected.convertToFormat(QImage::Format_RGB32).copy(below),
                     qPrintable(QStringLiteral("%1 wider").arg(wider)));
            QVERIFY(image.copy(below) != before.copy(below));
            before = image;
        }
    }

    void notices_onlyForWhatTheFieldHolds()
    {
        // The graph alone on the desktop, on a frame of its own.
        stopProgram();
        // With the main program stopped, this window is the only one that can become active.
        // cleanup stops the program a second time afterwards.
        NoticeFrame frame;
        frame.document.Model().Reset(FifteenProblemField());
        auto graf = std::make_unique<CGraf>(frame, frame.document);
        QVERIFY(frame.CreateNewChild(graf.get(), Q(Text::GrafTitle)));
        graf->show();
        graf->resize(graf->size() + Client - graf->Client()->size());
        QTRY_COMPARE(graf->Client()->size(), Client);
        QTRY_COMPARE(graf->Points().size(), std::size_t(15));
        graf->activateWindow();
        // The tooltip check below needs the window to be active, which the window system grants
        // only after a while.
        QVERIFY(QTest::qWaitForWindowActive(graf.get()));

        click(graf->Client(), centre(graf.get(), 7));
        QCOMPARE(graf->Selected(), 7);
        QTest::mouseMove(graf->Client(), centre(graf.get(), 8));
        QTRY_VERIFY(QToolTip::isVisible());
        // Selecting a vertex and showing a tip change only the window, so no step may reach the
        // undo stack.
        QCOMPARE(frame.notices, 0);
        drag(graf->Client(), centre(graf.get(), 8), centre(graf.get(), 8) + QPoint(30, 30));
        // The drag sends four moves but has to end up as one step.
        QCOMPARE(frame.notices, 1);
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Arrange());
        QCOMPARE(frame.notices, 2);
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Restore());
        QCOMPARE(frame.notices, 3);
        // Painting after the edits must not change the field either, so the count stays at 3.
        graf->Client()->repaint();
        QCOMPARE(frame.notices, 3);
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
SNARLWISE_TEST_MAIN(GrafEditTest)
#include "tst_grafedit.moc"
