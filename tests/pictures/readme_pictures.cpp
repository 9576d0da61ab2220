// The README's pictures, written beside the program for tools/screenshots.sh:
// the main window in every look, the fifteen problems' graph, a row's menu,
// the structure window, the printed copy and a workshop's group table. They
// check nothing of the program's behaviour beyond that each picture can be taken.
#include "testsupport.h"
#include "workshop.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "field/groupfield.h"
#include "field/problemmatch.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "windows/dependgrid.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"
#include "windows/structurechart.h"
#include "windows/structurewindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

namespace {

const QSize Shot(1280, 860);

QString beside(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// The main window as it stands, the popup painted over it where it is.
bool save(CMainFrame* frame, const QString& name, QWidget* popup = nullptr)
{
    QImage shot = frame->grab().toImage();
    if (popup) {
        QPainter painter(&shot);
        painter.drawPixmap(frame->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    return shot.save(beside(name));
}

bool sizeForShots(CMainFrame* frame)
{
    frame->resize(Shot);
    return QTest::qWaitFor([frame] { return frame->size() == Shot; });
}

void clickTab(CMainFrame* frame, const QString& title)
{
    QTabBar* bar = frame->TabArea()->findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == title) {
            click(bar, bar->tabRect(i).center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no tab %1").arg(title)));
}

void clickRow(QAbstractItemView* view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(row, 0)).center());
}

CRibbonButton* ribbonElement(QWidget* in, int id, CRibbonButton::Kind kind)
{
    for (CRibbonButton* element : in->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id && element->GetKind() == kind)
            return element;
    }
    return nullptr;
}

CRibbonButton* menuElement(QWidget* menu, int id)
{
    for (CRibbonButton* element : menu->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id)
            return element;
    }
    return nullptr;
}

QPoint centre(CGraf* graf, int k)
{
    return at(graf->Points()[std::size_t(k - 1)]);
}

} // namespace

class ReadmePictures : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void mainWindowInEveryLook()
    {
        const QString path = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("Проблемное поле.knot"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        CMainFrame* frame = startProgram({path});
        QVERIFY(frame);
        frame->resize(1000, 640);
        for (int look = 210; look <= 218; ++look) {
            frame->OnApplicationLook(look);
            QApplication::processEvents();
            const QString name = QStringLiteral("look-%1.png").arg(look);
            QVERIFY2(frame->grab().save(beside(name)), qPrintable(beside(name)));
        }
        frame->OnApplicationLook(216);
    }

    // Before and after «Упорядочить граф», a tooltip, a selection and its menu;
    // the graph placed for the client the table's window gives it.
    void fifteenProblemsGraph()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(openTable(frame, FifteenProblems()));
        QVERIFY(sizeWorkClients(frame, QSize(1000, 700)));
        CGraf* graf = pressAnalyse(frame, FifteenProblems());
        QVERIFY(graf && graphPainted(graf));
        QVERIFY(sizeForShots(frame));
        settle();
        QVERIFY(save(frame, QStringLiteral("graph-15-before.png")));
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Q(Text::GrafArrange));
        settle();
        QVERIFY(save(frame, QStringLiteral("graph-15-arranged.png")));

        QTest::mouseMove(graf->Client(), centre(graf, 13) + QPoint(5, 5));
        QTRY_VERIFY(QToolTip::isVisible());
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        }
        QVERIFY(tip);
        QVERIFY(save(frame, QStringLiteral("graph-15-tooltip.png"), tip));
        QTest::mouseMove(graf->Client(), QPoint(60, 400));
        QTRY_VERIFY(!QToolTip::isVisible());

        click(graf->Client(), centre(graf, 10));
        QCOMPARE(graf->Selected(), 10);
        bool shot = false;
        whenPopup([&](QWidget* menu) {
            shot = save(frame, QStringLiteral("graph-15-selected-menu.png"), menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        const QPoint at = centre(graf, 10) + QPoint(60, 40);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, graf->Client()->mapToGlobal(at));
        QApplication::sendEvent(graf->Client(), &event);
        QTRY_VERIFY(shot);
    }

    // The list changed after the table, the row's menu open, undo and redo in
    // the quick-access bar.
    void rowMenu()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(sizeForShots(frame));
        enterProblems(frame, {QStringLiteral("Отток"), QStringLiteral("Сроки"), QStringLiteral("Цены")});
        click(button(frame->m_pProblemEnter, "TABLE"));
        QVERIFY(frame->m_pDependTable && pickCell(frame->m_pDependTable, 2, 1, 1));
        CProblemEnteR* entry = frame->m_pProblemEnter;
        entry->ActivateFrame();
        settle();
        bool shot = false;
        whenPopup([&](QWidget* menu) {
            shot = save(frame, QStringLiteral("row-menu.png"), menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        const QPoint at = entry->ProblemField(1)->geometry().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, entry->Client()->mapToGlobal(at));
        QApplication::sendEvent(entry->Client(), &menuEvent);
        QTRY_VERIFY(shot);
    }

    // The window with its chart and table, its loops with one drawn on the
    // graph, and the graph arranged by levels.
    void fifteenProblemsStructure()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        CGraf* graf = fifteenProblemGraph(frame);
        QVERIFY(graf);
        QVERIFY(sizeForShots(frame));
        const auto shoot = [frame](const QString& name) {
            settle();
            QVERIFY2(save(frame, name), qPrintable(beside(name)));
        };
        CRibbonButton* element = ribbonElement(frame->m_wndRibbonBar, Ids::CmdStructure, CRibbonButton::Kind::Large);
        QVERIFY(element);
        click(element, QPoint(element->width() / 2, 10));
        QTRY_VERIFY(!frame->m_pStructure.isNull());
        CStructureWindow* window = frame->m_pStructure;
        click(window->Chart(), window->Chart()->Drawing().Centre(13));
        shoot(QStringLiteral("structure-chart-table.png"));
        click(window->IndirectSwitch());
        QTabBar* parts = window->Parts()->tabBar();
        click(parts, parts->tabRect(1).center());
        QCOMPARE(window->Parts()->currentIndex(), 1);
        clickRow(window->LoopList(), 0);
        shoot(QStringLiteral("structure-loops.png"));
        clickTab(frame, Q(Text::GrafTitle));
        shoot(QStringLiteral("structure-loop-on-graph.png"));
        click(graf->Client(), QPoint(60, 400));
        chooseFromContextMenu(graf->Client(), QPoint(500, 300), Q(Text::GrafArrangeLevels));
        shoot(QStringLiteral("structure-levels-graph.png"));
    }

    // The fifteen problems' printed copy as «Экспорт в PDF...» writes it.
    void printedCopy()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(fifteenProblemGraph(frame));
        const QString path = beside(QStringLiteral("printed-copy.pdf"));
        desktop().saveAnswers = {path};
        click(frame->m_wndRibbonBar->MainButton());
        CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // «Экспорт в PDF...» stands under «Печать», reached by resting the pointer on it.
        CRibbonButton* exportPdf = menuElement(menu, Ids::CmdFileExportPdf);
        QVERIFY(exportPdf);
        if (!menu->Items().contains(exportPdf)) {
            QTest::mouseMove(menuElement(menu, Ids::CmdFilePrint));
            QTRY_VERIFY(exportPdf->isVisible());
        }
        click(exportPdf);
        QTRY_VERIFY(!menu->isVisible());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // A workshop's group table with a dispute settled, and a disputed cell's tooltip.
    void workshop()
    {
        const QString path = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("workshop.snarl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(WriteFieldFile(GroupField::Merged(Workshop::Participants(), ProblemMatch::Keep::All)));
        file.close();
        CMainFrame* frame = startProgram({path});
        QVERIFY(frame);
        QTRY_VERIFY(frame->m_pDependTable);
        QVERIFY(sizeWorkClients(frame, QSize(1000, 700)));
        CDependTable* table = frame->m_pDependTable;
        CDependGrid* grid = table->Grid();
        frame->resize(1280, 860);
        QTRY_COMPARE(frame->size(), QSize(1280, 860));
        table->ActivateFrame();
        table->showMaximized();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F8);
        QTest::keyClick(grid, Qt::Key_Less, Qt::NoModifier);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        ::settle();
        QVERIFY(frame->grab().save(beside(QStringLiteral("group-table.png"))));
        const QPoint at = CDependGrid::CellPlace(6, 5).center() + QPoint(0, 15);
        QVERIFY(scrollCellIntoSight(table, 6, 5));
        QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
        QCoreApplication::sendEvent(grid, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        }
        QVERIFY(tip);
        QImage image = frame->grab().toImage();
        QPainter painter(&image);
        // Over the cell the pointer rests on, as the desktop puts it near the window's lower edge.
        painter.drawPixmap(grid->mapTo(frame, at) - QPoint(tip->width() / 2, tip->height() + 20), tip->grab());
        painter.end();
        QVERIFY(image.save(beside(QStringLiteral("group-tooltip.png"))));
    }
};

SNARLWISE_TEST_MAIN(ReadmePictures)
#include "readme_pictures.moc"
