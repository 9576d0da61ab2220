// Its own executable: the program's random sequence is fresh only here, so the
// graph is the one whose report picture is kept in tests/data/graf.
#include "testsupport.h"

#include "samplefield.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The report picture made before the report took the kept picture; at a
// device pixel ratio other than 1 it is kept under a name of its own.
QString Golden()
{
    const qreal ratio = qApp->devicePixelRatio();
    const QString name = ratio == 1 ? QStringLiteral("screenshot.png")
                                    : QStringLiteral("screenshot@%1x.png").arg(ratio);
    return qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/graf/") + name;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Picture()
{
    return Desktop::instance().tempFolder() + QStringLiteral("screenshot.png");
}

// A mismatch leaves what it got beside the test.
bool SameAsGolden(const QByteArray& bytes, const QString& row)
{
    if (bytes == ReadAll(Golden()))
        return true;
    QFile got(QCoreApplication::applicationDirPath() + QStringLiteral("/got-") + row + QStringLiteral(".png"));
    if (got.open(QIODevice::WriteOnly))
        got.write(bytes);
    return false;
}

constexpr int BelowButtons = 150;

// Counts the paints of a widget that reach below its buttons, where the graph is.
class GraphPaints : public QObject {
public:
    explicit GraphPaints(QWidget* client) : m_client(client) { client->installEventFilter(this); }
    ~GraphPaints() override { m_client->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(event)->region().boundingRect().bottom() >= BelowButtons)
            ++count;
        return false;
    }

private:
    QWidget* m_client;
};

// What the window shows below its buttons: SAVE_FOR_PRINT changes its look
// once the first report is written.
QImage BelowButtonsOnScreen(const QWidget* client)
{
    const QImage shown = onScreen(client);
    const int top = qRound(BelowButtons * qApp->devicePixelRatio());
    return shown.copy(0, top, shown.width(), shown.height() - top);
}

} // namespace

class GrafReportTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_pFrame = nullptr;
    CGraf* m_pGraf = nullptr;

    QPoint vertex(int k) const
    {
        const CPoint centre = m_pGraf->Points().at(std::size_t(k - 1));
        return QPoint(centre.x, centre.y);
    }
    void pressReport() { click(m_pGraf->findChild<CMyButton*>(QStringLiteral("REPORT"))); }
    // The band of the graph as the window paints it now, one picture pixel to
    // a pixel of the window's coordinates.
    QImage shownBand(QSize size) const
    {
        QImage band(size, QImage::Format_RGB32);
        QPainter(&band).drawImage(-QPoint(m_pGraf->m_rcGraphArea.left(), 200), paintedAfresh(m_pGraf->Client()));
        return band;
    }

private slots:
    void initTestCase()
    {
        m_pFrame = startProgram();
        QVERIFY(m_pFrame);
        m_pGraf = fifteenProblemGraph(m_pFrame);
        QVERIFY2(m_pGraf, "no graph of the fifteen problems in a 1000 x 700 client");
    }
    void cleanupTestCase() { stopProgram(); }
    void init()
    {
        click(m_pGraf->Client(), QPoint(60, 400));
        QCOMPARE(m_pGraf->Selected(), 0);
    }

    void report_picturesTheGraphAsPainted_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("nothing selected") << 0;
        QTest::newRow("a vertex selected") << 4;
        QTest::newRow("a root vertex selected") << 6;
    }

    void report_picturesTheGraphAsPainted()
    {
        QFETCH(int, selected);
        m_pGraf->Client()->repaint();
        // The screen and the report share one picture of the graph.
        const qint64 kept = m_pGraf->ReportPicture().cacheKey();
        m_pGraf->Client()->repaint();
        QCOMPARE(m_pGraf->ReportPicture().cacheKey(), kept);
        if (selected) {
            click(m_pGraf->Client(), vertex(selected));
            QCOMPARE(m_pGraf->Selected(), selected);
            m_pGraf->Client()->repaint();
        }
        const QImage before = BelowButtonsOnScreen(m_pGraf->Client());
        GraphPaints paints(m_pGraf->Client());

        pressReport();

        QVERIFY2(SameAsGolden(ReadAll(Picture()), QTest::currentDataTag()), "the report's picture differs");
        QCOMPARE(paints.count, 0);
        QCOMPARE(m_pGraf->ReportPicture().cacheKey(), kept);
        // The selection stays, and the window shows what it showed.
        QCOMPARE(m_pGraf->Selected(), selected);
        QCoreApplication::processEvents();
        QCOMPARE(BelowButtonsOnScreen(m_pGraf->Client()), before);
        QCOMPARE(paints.count, 0);
    }

    // A selection shown while the graph changed: the picture without it is
    // painted once for the report, and the window keeps what it shows.
    void report_paintsOnceWhenNothingKeptFits()
    {
        click(m_pGraf->Client(), vertex(4));
        QCOMPARE(m_pGraf->Selected(), 4);
        m_pFrame->resize(m_pFrame->size() + QSize(0, 100));
        QTRY_VERIFY(m_pGraf->Client()->height() > 750);
        m_pGraf->Client()->repaint();
        const QImage before = BelowButtonsOnScreen(m_pGraf->Client());
        GraphPaints paints(m_pGraf->Client());

        pressReport();
        const qint64 painted = m_pGraf->ReportPicture().cacheKey();
        pressReport();

        QCOMPARE(m_pGraf->ReportPicture().cacheKey(), painted);
        QCOMPARE(paints.count, 0);
        QCoreApplication::processEvents();
        QCOMPARE(BelowButtonsOnScreen(m_pGraf->Client()), before);
        // Without the selection the window shows what the report pictured.
        click(m_pGraf->Client(), QPoint(60, 400));
        QCOMPARE(m_pGraf->Selected(), 0);
        const QImage picture = QImage(Picture()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(596, m_pGraf->Client()->height() - 202));
        QCOMPARE(picture, shownBand(picture.size()));
        QCOMPARE(m_pGraf->ReportPicture().cacheKey(), painted);
    }

    // REPORT pressed from the keyboard while a vertex is being dragged.
    void report_whileDragging_picturesNoDrag()
    {
        QWidget* client = m_pGraf->Client();
        const QPoint from = vertex(5);
        const QPoint to = from + QPoint(-40, 30);
        QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(client, from + (to - from) * step / 4);
        QCOMPARE(vertex(5), to);

        m_pGraf->Action(u"REPORT")->trigger();
        const QImage picture = QImage(Picture()).convertToFormat(QImage::Format_RGB32);

        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(vertex(5), to);
        QCOMPARE(picture, shownBand(picture.size()));
    }
};

SNARLWISE_TEST_MAIN(GrafReportTest)
#include "tst_grafreport.moc"
