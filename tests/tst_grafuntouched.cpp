// Its own executable: the program's random sequence is fresh only here, so the
// vertices stand where they stood before the graph could be arranged.
#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "samplefield.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolTip>

namespace {

// Pictures and files the program made before the graph could be moved,
// arranged or selected; a mismatch leaves what it got beside the test.
QString Golden(const QString& name)
{
    // With the variable unset the path starts at /graf/, where no golden is expected, so the
    // comparison fails.
    return qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/graf/") + name;
}

QString Got(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/got-") + name;
}

// A file that can't be opened reads as empty bytes, so a missing golden differs from any real
// output instead of stopping the test.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameBytes(const QByteArray& bytes, const QString& name)
{
    if (bytes == ReadAll(Golden(name)))
        return true;
    QFile got(Got(name));
    if (got.open(QIODevice::WriteOnly))
        got.write(bytes);
    return false;
}

// Only the rows from `top` down are compared.
bool SamePixels(const QImage& image, const QString& name, int top = 0)
{
    const QImage golden(Golden(name));
    // Both sides are brought to one 32-bit format, since a PNG may load in another and images of
    // different formats can compare unequal.
    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    const QRect part(0, top, shown.width(), shown.height() - top);
    // A golden that can't be loaded is a null image and counts as a mismatch. The rectangle is
    // measured on the shown picture and cut from both.
    if (!golden.isNull() && golden.convertToFormat(QImage::Format_RGB32).copy(part) == shown.copy(part))
        return true;
    shown.save(Got(name));
    return false;
}

constexpr int BelowButtons = 150;

} // namespace

// One graph serves all the tests, which Qt Test runs in the order they are declared. The two
// window tests compare the whole window, so they must stay ahead of the first report, which
// changes the look of SAVE_FOR_PRINT. After that only the rows from 150 down can be compared.
class GrafUntouchedTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_pFrame = nullptr;
    CGraf* m_pGraf = nullptr;

    QImage shown() const { return m_pGraf->Client()->grab().toImage(); }

private slots:
    void initTestCase()
    {
        m_pFrame = startProgram();
        QVERIFY(m_pFrame);
        m_pGraf = fifteenProblemGraph(m_pFrame);
        QVERIFY2(m_pGraf, "no graph of the fifteen problems in a 1000 x 700 client");
    }
    void cleanupTestCase() { stopProgram(); }

    void window_paintsAsBefore()
    {
        QVERIFY2(SamePixels(shown(), QStringLiteral("window.png")), "the graph window paints otherwise");
    }

    void shownAgain_paintsAsBefore()
    {
        m_pFrame->m_pDependTable->ActivateFrame();
        m_pGraf->ActivateFrame();
        QVERIFY2(SamePixels(shown(), QStringLiteral("window.png")), "the graph window shown again paints otherwise");
    }

    void reportAndPrintableCopy_sameBytes_data()
    {
        // `before` names what is done to the graph first. Each of these actions is taken back
        // before the report, so every row is held to the same golden files.
        QTest::addColumn<QString>("before");
        QTest::newRow("as analysed") << QString();
        QTest::newRow("after a tooltip") << QStringLiteral("tooltip");
        QTest::newRow("after a selection that ended") << QStringLiteral("selection");
        QTest::newRow("arranged, then restored") << QStringLiteral("arranged");
    }

    void reportAndPrintableCopy_sameBytes()
    {
        QFETCH(QString, before);
        // Points() counts from 0 and Selected() from 1: index 3 is vertex 4.
        const QPoint vertex(m_pGraf->Points()[3].x, m_pGraf->Points()[3].y);
        if (before == QLatin1String("tooltip")) {
            QTest::mouseMove(m_pGraf->Client(), vertex);
            // A tooltip comes and goes with a delay, so both waits poll, and the report starts
            // only once it is gone.
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY2(SamePixels(shown(), QStringLiteral("window.png"), BelowButtons), "a tooltip changed the window");
            QTest::mouseMove(m_pGraf->Client(), QPoint(60, 400));
            QTRY_VERIFY(!QToolTip::isVisible());
        } else if (before == QLatin1String("selection")) {
            click(m_pGraf->Client(), vertex);
            QCOMPARE(m_pGraf->Selected(), 4);
            click(m_pGraf->Client(), QPoint(60, 400));
            QCOMPARE(m_pGraf->Selected(), 0);
        } else if (before == QLatin1String("arranged")) {
            // A copy, since arranging changes the points. Checking that they did change keeps the
            // restore from passing on a graph that never moved.
            const std::vector<CPoint> placed = m_pGraf->Points();
            chooseFromContextMenu(m_pGraf->Client(), QPoint(500, 300), Q(Text::GrafArrange));
            QVERIFY(m_pGraf->Points() != placed);
            chooseFromContextMenu(m_pGraf->Client(), QPoint(500, 300), Q(Text::GrafRestore));
            QVERIFY(m_pGraf->Points() == placed);
        }
        // An earlier report has enabled SAVE_FOR_PRINT; the graph is below it.
        QVERIFY2(SamePixels(shown(), QStringLiteral("window.png"), BelowButtons), "the graph window paints otherwise");
        // Earlier rows have opened the browser too; cleared, the list shows that this report opens
        // it exactly once.
        desktop().browserOpened.clear();
        const QString temp = Desktop::instance().tempFolder();
        click(m_pGraf->findChild<CMyButton*>(QStringLiteral("REPORT")));
        QCOMPARE(desktop().browserOpened.size(), 1);
        QVERIFY2(SameBytes(ReadAll(temp + QStringLiteral("screenshot.png")), QStringLiteral("screenshot.png")),
                 "the report's picture differs");
        // The page names the picture by its path in this run's own folder.
        QByteArray page = ReadAll(temp + QStringLiteral("Report.htm"));
        // The folder differs from run to run, so its path, closing slash included, becomes a fixed
        // mark before the bytes are compared.
        page.replace(QFile::encodeName(temp), "@TEMP@/");
        QVERIFY2(SameBytes(page, QStringLiteral("Report.htm")), "the report page differs");

        const QString saved = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("field.htm"));
        // The file name is laid ready before the click that asks for it. The picture is expected
        // beside the page: field.htm gives field_graf.png, with the same bytes as the report's.
        desktop().saveAnswers = {saved};
        click(m_pGraf->m_pBtnSave);
        QVERIFY2(SameBytes(ReadAll(saved), QStringLiteral("field.htm")), "the printable page differs");
        QVERIFY2(SameBytes(ReadAll(QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("field_graf.png"))),
                           QStringLiteral("screenshot.png")),
                 "the printable page's picture differs");
    }
};

SNARLWISE_TEST_MAIN(GrafUntouchedTest)
#include "tst_grafuntouched.moc"
