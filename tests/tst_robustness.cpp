#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "report/cp1251.h"
#include "shell/outlookbar.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

// What the user types or the disk does must never crash the program or lose work.
class RobustnessTest : public QObject {
    Q_OBJECT
private slots:
    void init() { desktop().messages.clear(); desktop().browserOpened.clear(); desktop().failWrite = {}; }
    void cleanup() { stopProgram(); }

    void unusualTexts_reachListTableAndReportWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("inPage");
        QString longText;
        for (int i = 0; longText.size() < 100000; ++i)
            longText += QStringLiteral("Проблема %1; ").arg(i);
        longText.truncate(100000);
        QTest::newRow("100 000 characters") << longText << QByteArray(EncodeWindows1251(longText.toStdString()).c_str());
        QTest::newRow("other scripts and emoji") << QStringLiteral("中文 ā Ωμέγα 😀")
                                                 << QByteArray("&#20013;&#25991; &#257; &#937;&#956;&#941;&#947;&#945; "
                                                               "&#128512;");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("mark-up") << QStringLiteral("<b>жирно</b>")
                                 << QByteArray(EncodeWindows1251("<b>жирно</b>").c_str());
        QTest::newRow("line break") << QStringLiteral("первая\nвторая")
                                    << QByteArray(EncodeWindows1251("первая\r\nвторая").c_str());
    }

    void unusualTexts_reachListTableAndReportWhole()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, inPage);
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = openEntry(frame);
        enterProblems(entry, {text, QStringLiteral("вторая проблема")});
        click(button(entry, "FINISH"));
        QCOMPARE(committedProblems(frame), QStringList({text, QStringLiteral("вторая проблема")}));
        click(button(entry, "TABLE"));
        CDependTable* table = frame->m_pDependTable;
        QVERIFY(table);
        QCOMPARE(table->TableProblem(1), text);
        click(button(table, "ANALYSE"));
        QVERIFY(frame->m_pGraf);
        click(button(frame->m_pGraf, "REPORT"));
        QCOMPARE(desktop().browserOpened.size(), 1);
        QVERIFY(desktop().messages.isEmpty());
        const QByteArray page = readAll(desktop().browserOpened.constFirst());
        QVERIFY2(page.contains("1) " + inPage + "<br>"), "the problem list lost or changed the text");
        QVERIFY2(page.contains("'>" + inPage + "</td> "), "the table heading lost or changed the text");
    }

    void threeHundredProblems_tableGraphAndReport()
    {
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = openEntry(frame);
        QStringList problems;
        for (int k = 1; k <= 300; ++k)
            problems.append(QStringLiteral("П%1").arg(k));
        enterProblems(entry, problems);
        click(button(entry, "FINISH"));
        click(button(entry, "TABLE"));
        CDependTable* table = frame->m_pDependTable;
        QVERIFY(table);
        QCOMPARE(table->GetProblemCount(), 300);
        QVERIFY(pickCell(table, 300, 299, 1));
        click(button(table, "ANALYSE"));
        QCOMPARE(graphDots(frame).size(), std::size_t(300 * 299 / 2));
        QCOMPARE(graphDots(frame).back(), CDot(300, 299, 1));
        CGraf* graf = frame->m_pGraf;
        QVERIFY(!graf->Client()->grab().isNull());
        QCOMPARE(graf->Points().size(), std::size_t(300));
        click(button(graf, "REPORT"));
        QCOMPARE(desktop().browserOpened.size(), 1);
        QVERIFY(desktop().messages.isEmpty());
    }

    void twoThousandRows_growScrollAndAreCollected()
    {
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = openEntry(frame);
        for (int k = 0; k < 2000; ++k)
            click(button(entry, "ADD"));
        QCOMPARE(entry->GetProblemCount(), 2000);
        const int height = entry->GetClientRect().height();
        QVERIFY(entry->DocHeight() > 1000);
        QScrollBar* bar = entry->ScrollBar(Qt::Vertical);
        QVERIFY(bar->isVisible());
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        bar->setSliderPosition(bar->maximum());
        QCOMPARE(entry->ScrollPos(), entry->DocHeight() - height);
        typeText(entry->ProblemField(1999), QStringLiteral("последняя"));
        click(button(entry, "FINISH"));
        QCOMPARE(committedProblems(frame).size(), 2000);
        QCOMPARE(committedProblems(frame).constLast(), QStringLiteral("последняя"));
    }

    void foreignTemporaryFolder_refusedWithMessage()
    {
        CMainFrame* frame = startProgram();
        CProblemEnteR* entry = openEntry(frame);
        enterProblems(entry, {QStringLiteral("одна"), QStringLiteral("две")});
        click(button(entry, "FINISH"));
        click(button(entry, "TABLE"));
        click(button(frame->m_pDependTable, "ANALYSE"));
        const QByteArray folder =
            QFile::encodeName(qEnvironmentVariable("TMPDIR") + QStringLiteral("/snarlwise-%1").arg(::getuid()));
        ::mkdir(folder.constData(), 0700);
        if (::chown(folder.constData(), 65534, 65534) != 0)
            QSKIP("cannot give the folder to another user here");
        click(button(frame->m_pGraf, "REPORT"));
        QVERIFY(::chown(folder.constData(), ::getuid(), ::getgid()) == 0);
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Не удалось загрузить шаблон отчета: папка временных файлов «%1» не годится: она "
                                "принадлежит другому пользователю.")
                     .arg(QFile::decodeName(folder)));
        QVERIFY(desktop().browserOpened.isEmpty());
        QVERIFY(!frame->m_pGraf->m_pBtnSave->isEnabled());
    }

    void corruptSettings_startWithDefaults()
    {
        const QString file = QSettings().fileName();
        QDir().mkpath(QFileInfo(file).path());
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("\x00\xff[Workspace\nApplicationLook=абв\n[[[\n=\nGeometry=@ByteArray(\x01\x02)\n", 60);
        settings.close();
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        QVERIFY(frame->width() > 300 && frame->height() > 200);
        QVERIFY(desktop().messages.isEmpty());
    }

private:
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static CMyButton* button(CWorkWindow* window, const char* name)
    {
        return window->findChild<CMyButton*>(QLatin1String(name));
    }

    static CProblemEnteR* openEntry(CMainFrame* frame)
    {
        CListBoxEx* list = frame->m_wndMainList->m_pList;
        doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
        return frame->m_pProblemEnter;
    }

    // Long texts are pasted, as nobody types 100 000 characters.
    static void enterProblems(CProblemEnteR* entry, const QStringList& texts)
    {
        for (const QString& text : texts) {
            click(button(entry, "ADD"));
            CTextField* field = entry->ProblemField(entry->GetProblemCount() - 1);
            field->setFocus();
            if (text.size() > 100) {
                QApplication::clipboard()->setText(text);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeText(field, text);
            }
        }
    }
};

SNARLWISE_TEST_MAIN(RobustnessTest)
#include "tst_robustness.moc"
