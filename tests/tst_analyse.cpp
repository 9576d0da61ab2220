#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAbstractItemView>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

CMainFrame* startWithTable(int problemCount)
{
    CMainFrame* frame = startProgram();
    if (!frame)
        return nullptr;
    QStringList problems;
    for (int k = 1; k <= problemCount; ++k)
        problems.append(QStringLiteral("problem %1").arg(k));
    takeOverProblems(frame, problems);
    frame->OpenDependTable();
    return frame;
}

void pressAnalyse(CDependTable* table)
{
    click(table->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
}

qsizetype grafWindowCount(CMainFrame* frame)
{
    const QList<QMdiSubWindow*> windows = frame->TabArea()->subWindowList();
    return std::ranges::count_if(windows, [](QMdiSubWindow* w) { return qobject_cast<CGraf*>(w) != nullptr; });
}

} // namespace

class AnalyseTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
    }

    // What the analysis makes of the table is the model's, tested in tst_fieldmodel.
    void untouchedTable_graphInFrontWithoutAWord()
    {
        CMainFrame* frame = startWithTable(4);
        QVERIFY(frame && frame->m_pDependTable);
        frame->Analyse();
        CGraf* graf = frame->m_pGraf;
        QVERIFY(graf);
        QCOMPARE(graf->windowTitle(), Q(Text::GrafTitle));
        QCOMPARE(frame->TabArea()->activeSubWindow(), graf);
        QCOMPARE(graphDots(frame).size(), std::size_t(6));
        QVERIFY(desktop().messages.isEmpty());
    }

    void analysingTwice_replacesListAndWindow()
    {
        CMainFrame* frame = startWithTable(3);
        QVERIFY(frame);
        CDependTable* table = frame->m_pDependTable;
        QVERIFY(pickCell(table, 2, 1, 1));
        QVERIFY(pickCell(table, 3, 2, 2));
        pressAnalyse(table);
        QPointer<CGraf> first = frame->m_pGraf;
        QVERIFY(first);
        const std::vector<CDot> expected{{2, 1, 1}, {3, 1, 0}, {2, 3, 1}};
        QVERIFY(graphDots(frame) == expected);

        table->ActivateFrame();
        pressAnalyse(table);
        settle();
        QVERIFY(!first);
        QVERIFY(frame->m_pGraf);
        QVERIFY(graphDots(frame) == expected);
        QCOMPARE(grafWindowCount(frame), 1);
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }

    void oneProblem_graphOpensWithNoEntry()
    {
        CMainFrame* frame = startWithTable(1);
        QVERIFY(frame);
        frame->Analyse();
        QVERIFY(frame->m_pGraf);
        QVERIFY(graphDots(frame).empty());
    }

    void noTable_saysSo()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        frame->Analyse();
        QCOMPARE(desktop().messages.size(), 1);
        const RecordingDesktop::Message& message = desktop().messages.constFirst();
        QCOMPARE(message.text, QStringLiteral("Отсутствует таблица зависимостей"));
        QCOMPARE(message.caption, QStringLiteral("Сообщение"));
        QCOMPARE(message.icon, Desktop::Icon::Information);
        QVERIFY(!frame->m_pGraf);
        QCOMPARE(grafWindowCount(frame), 0);
    }

    void entryWindowOpen_graphStillEndsActive()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(frame->CreateNewChild(new CProblemEnteR(*frame, frame->Document()), Q(Text::ProblemEnterTitle)));
        takeOverProblems(frame, {QStringLiteral("a"), QStringLiteral("b")});
        frame->OpenDependTable();
        QList<QMdiSubWindow*> activated;
        const QObject listening;
        connect(frame->TabArea(), &QMdiArea::subWindowActivated, &listening,
                [&activated](QMdiSubWindow* window) { activated.append(window); });
        frame->Analyse();
        QVERIFY(activated.size() >= 2);
        QCOMPARE(activated.mid(activated.size() - 2),
                 (QList<QMdiSubWindow*>{frame->m_pProblemEnter, frame->m_pGraf}));
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }

    void entryWindowClosed_analysisStillWorks()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(frame->CreateNewChild(new CProblemEnteR(*frame, frame->Document()), Q(Text::ProblemEnterTitle)));
        takeOverProblems(frame, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        frame->OpenDependTable();
        QVERIFY(frame->m_pProblemEnter->close());
        settle();
        QVERIFY(!frame->m_pProblemEnter);
        frame->Analyse();
        QVERIFY(frame->m_pGraf);
        QCOMPARE(graphDots(frame).size(), std::size_t(3));
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }
};

SNARLWISE_TEST_MAIN(AnalyseTest)
#include "tst_analyse.moc"
