// Its own executable: the program's random sequence is fresh only here.
#include "testsupport.h"

#include "windows/analyse.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/workwindow.h"

namespace {

// A window with nothing in it, to measure what client a maximized work window gets.
class CProbeWindow : public CWorkWindow {
public:
    using CWorkWindow::CWorkWindow;

protected:
    bool OnCreate() override { return true; }
};

// Resizes the main frame until a work window's client area is the given size.
bool sizeWorkClients(CMainFrame* frame, QSize size)
{
    auto* probe = new CProbeWindow(*frame);
    if (!frame->CreateNewChild(probe, QStringLiteral("probe")))
        return false;
    for (int tries = 0; tries < 5 && probe->Client()->size() != size; ++tries) {
        frame->resize(frame->size() + size - probe->Client()->size());
        QTest::qWait(20);
    }
    const bool sized = probe->Client()->size() == size;
    probe->DestroyWindow();
    return sized;
}

} // namespace

class FirstLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void firstGraphOfRun_placesByTheFreshSequence()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        frame->m_Problems = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        frame->OpenDependTable();
        QVERIFY2(sizeWorkClients(frame, QSize(1000, 700)), "the work window client could not be made 1000 x 700");
        OnAnalyse(frame->m_pDependTable);
        CGraf* graf = frame->m_pGraf;
        QVERIFY(graf);
        QCOMPARE(graf->Client()->size(), QSize(1000, 700));
        QTRY_COMPARE(graf->Points().size(), std::size_t(3));
        const std::vector<CPoint> expected{{212, 480}, {321, 596}, {541, 440}};
        QVERIFY(graf->Points() == expected);
    }
};

SNARLWISE_TEST_MAIN(FirstLayoutTest)
#include "tst_firstlayout.moc"
