// Its own executable: the program's random sequence is fresh only here, so the
// vertices stand where they stood before the graph could be arranged.
#include "testsupport.h"

#include "samplefield.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Pictures and files the program made before the graph could be moved,
// arranged or selected; a mismatch leaves what it got beside the test.
QString Golden(const QString& name)
{
    return qEnvironmentVariable("SNARLWISE_TEST_DATA") + QStringLiteral("/graf/") + name;
}

QString Got(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/got-") + name;
}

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

bool SamePixels(const QImage& image, const QString& name)
{
    const QImage golden(Golden(name));
    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    if (!golden.isNull() && golden.convertToFormat(QImage::Format_RGB32) == shown)
        return true;
    shown.save(Got(name));
    return false;
}

} // namespace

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
        QVERIFY2(sizeWorkClients(m_pFrame, QSize(1000, 700)), "the work window client could not be made 1000 x 700");
        m_pGraf = analyseField(m_pFrame, FifteenProblems());
        QVERIFY(m_pGraf);
        QTRY_COMPARE(m_pGraf->Points().size(), std::size_t(15));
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

    void reportAndPrintableCopy_sameBytes()
    {
        const QString temp = Desktop::instance().tempFolder();
        click(m_pGraf->findChild<CMyButton*>(QStringLiteral("REPORT")));
        QCOMPARE(desktop().browserOpened.size(), 1);
        QVERIFY2(SameBytes(ReadAll(temp + QStringLiteral("screenshot.png")), QStringLiteral("screenshot.png")),
                 "the report's picture differs");
        // The page names the picture by its path in this run's own folder.
        QByteArray page = ReadAll(temp + QStringLiteral("Report.htm"));
        page.replace(QFile::encodeName(temp), "@TEMP@/");
        QVERIFY2(SameBytes(page, QStringLiteral("Report.htm")), "the report page differs");

        const QString saved = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("field.htm"));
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
