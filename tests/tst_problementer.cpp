/*
 * Drives the problem entry window inside a running program, through clicks, keys, pastes and
 * scrolling, and checks both what the user sees and which problems the main frame ends up holding.
 * The init slot starts the program and opens the window from the navigation list, filling m_frame
 * and m_entry; cleanup stops it and empties the record in desktop() and the clipboard, which
 * outlive a single test. Text typed or pasted stays in the window's rows until FINISH hands it to
 * the frame, where committedProblems reads it, and TABLE then opens the dependency table. Row k,
 * counted from 0, has its field at y = 50k + 180 and its number at 50k + 190, both less the scroll
 * position, so geometry checks depend on setClientHeight and on what was scrolled before.
 */
#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "shell/outlookbar.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {
// Opens the window the way a user does, by a double click on the first item of the navigation
// list. The item's rectangle is in viewport coordinates, so the click must go to the viewport and
// not to the list itself. The result is the frame's own pointer, which init checks for null.
CProblemEnteR* openEntry(CMainFrame* frame)
{
    CListBoxEx* list = frame->m_wndMainList->m_pList;
    doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
    return frame->m_pProblemEnter;
}

// Grows or shrinks the main window until the entry window's client area is that high.
bool setClientHeight(CMainFrame* frame, CProblemEnteR* entry, int height)
{
    // The frame is resized by the difference between the wanted and the present client height: a
    // client 700 high that should be 600 shrinks the frame by 100. Laying out the window again can
    // change what surrounds the client, so the difference is measured anew up to three times. The
    // result tells whether the height was reached; callers wrap it in QVERIFY, as their expected
    // positions hold for that height alone.
    for (int attempt = 0; attempt < 3 && entry->Client()->height() != height; ++attempt) {
        frame->resize(frame->width(), frame->height() + height - entry->Client()->height());
        QCoreApplication::processEvents();
    }
    return entry->Client()->height() == height;
}

// Texts as people write them, each wrapping as a row has always wrapped it.
const QStringList OrdinaryTexts = {
    QStringLiteral("Нехватка кадров"),
    QStringLiteral("Руководство узнаёт о сорванных сроках последним, когда исправлять что-либо уже поздно и дорого"),
    QStringLiteral("Строка\nс переносом и ещё одна строка, длиннее поля"),
    QStringLiteral("Электроэнергоснабжениеэлектроэнергоснабжение без пробелов, длиннее строки"),
    QStringLiteral("https://intranet.example.org/reports/2024/quarterly/departments?id=17&view=full"),
    QStringLiteral("Эмодзи 😀 и «ёлочки», \"лапки\", цифры 1 234 567 и знаки: — … № §"),
    QString(999, QChar(u'ж')),
};

QScrollBar* vbar(CProblemEnteR* entry)
{
    return entry->ScrollBar(Qt::Vertical);
}

// Pastes the clipboard into a field the way the user chose: "Ctrl+V",
// "Shift+Insert" or "menu" (the field's context menu).
void pasteInto(QPlainTextEdit* field, const QString& how)
{
    // The two shortcuts go to the field, while the menu is asked for on its viewport, where a text
    // edit's mouse events arrive. An unknown value of how also takes the menu road.
    if (how == QLatin1String("Ctrl+V")) {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("Shift+Insert")) {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        const QPoint at(20, 10);
        QString paste;
        // The paste item is found by the shortcut at its end, which does not depend on the wording
        // of the menu. One character stands before the text of a listed item, so mid(1) drops it
        // before the text is used to choose the item in a second opening of the menu.
        for (const QString& item : chooseFromContextMenu(field->viewport(), at, QString())) {
            if (item.endsWith(QLatin1String("Ctrl+V")))
                paste = item.mid(1);
        }
        // QVERIFY2 leaves the function with a plain return, which is why this helper returns void.
        QVERIFY2(!paste.isEmpty(), "the field's context menu has no paste item");
        chooseFromContextMenu(field->viewport(), at, paste);
    }
}

// Everything a user and a screen reader can tell of the rows, one line each.
QStringList describeRows(CProblemEnteR* entry)
{
    // Rows are flattened to strings so that two states of the window can be compared with one
    // QCOMPARE, which names the first row that differs. Geometry is part of the text, so the lists
    // compare equal only at the same scroll position and window width.
    QStringList rows;
    for (int k = 0; k < entry->GetProblemCount(); ++k) {
        CTextField* field = entry->ProblemField(k);
        QLineEdit* number = entry->NumberLabel(k);
        QStringList row;
        // The casts give both elements the one pointer type that a braced list in a range-for
        // needs.
        for (QWidget* widget : {static_cast<QWidget*>(field), static_cast<QWidget*>(number)}) {
            const QRect r = widget->geometry();
            row << widget->objectName() << widget->accessibleName()
                << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                << QString::number(widget->isEnabled()) << QString::number(widget->isVisible())
                << QString::number(widget->focusPolicy());
        }
        // Besides the texts, the two length limits are noted, so a row that looks right but
        // accepts a different amount of text still counts as different.
        row << field->toPlainText() << number->text() << QString::number(number->maxLength())
            << QString::number(field->GetLimitText());
        rows.append(row.join(QLatin1Char('|')));
    }
    return rows;
}
} // namespace

// QtTest runs the private slots as tests: a slot ending in _data fills the table for the slot of
// the same name, which then runs once per table row, with init before and cleanup after each run.
// Q_OBJECT in a .cpp file needs the .moc include at the end of the file, after the class is
// complete.
class ProblemEnterTest : public QObject {
    Q_OBJECT
    CMainFrame* m_frame = nullptr;
    // Belongs to the program, not to the test. It must be read again from the frame, or through
    // openEntry, after anything that replaces the window, as Ctrl+N and closing do in the tests
    // below.
    CProblemEnteR* m_entry = nullptr;

    // Adds rows by clicking the ADD button, so the tests take the same road as the user, including
    // whatever the window does about scrolling and document height.
    void add(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            click(button(m_entry, "ADD"));
    }

private slots:
    // Runs before each test and each data row, so no test inherits rows or scroll position from
    // another. QVERIFY returns at the first failure, which keeps openEntry from being called with
    // a null frame, and QtTest then skips the test itself.
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        m_entry = openEntry(m_frame);
        QVERIFY2(m_entry, "the navigation list opened no problem entry window");
    }

    // The records are cleared after the program has stopped, so that a message raised while
    // stopping does not reach the next test, where several checks demand an empty list. The
    // clipboard belongs to the application object and would otherwise carry a pasted list over.
    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
        desktop().answers.clear();
        desktop().questions.clear();
        QGuiApplication::clipboard()->clear();
    }

    void newWindow_showsTitleHelpAndButtons()
    {
        QCOMPARE(m_entry->windowTitle(), QStringLiteral("Ввод Проблем"));
        QCOMPARE(m_entry->GetProblemCount(), 0);
        QCOMPARE(m_frame->m_pProblemEnter, m_entry);

        // This title is 28 characters long, exactly the limit checked next. The length tests rely
        // on that: one more character typed into the untouched title has to be refused.
        QCOMPARE(m_entry->TitleField()->toPlainText(), QStringLiteral("Введите проблемы для анализа"));
        QCOMPARE(m_entry->TitleField()->GetLimitText(), 28);
        QCOMPARE(QFontMetrics(m_entry->TitleField()->font()).height(), 24);
        QCOMPARE(m_entry->TitleField()->geometry().topLeft().y(), 10);
        QCOMPARE(m_entry->TitleField()->size(), QSize(300, 40));

        const QStringList help = m_entry->HelpField()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(help.size(), 3);
        QVERIFY(help.at(0).startsWith(QStringLiteral(" * Для ввода новых проблем")));
        QVERIFY(help.at(1).startsWith(QStringLiteral("После окнчания ввода становиться доступной")));
        QCOMPARE(help.at(2), QStringLiteral("либо двойным щелчком мыши по пункту меню 'Таблица зависмостей'."));
        // The help text fills its limit of 300 to the last character, which makes the field refuse
        // typing without being disabled; lengthLimits uses that.
        QCOMPARE(m_entry->HelpField()->GetWindowTextLength(), 300);
        QCOMPARE(m_entry->HelpField()->GetLimitText(), 300);
        QCOMPARE(QFontMetrics(m_entry->HelpField()->font()).height(), 16);
        QCOMPARE(m_entry->HelpField()->geometry().topLeft(), QPoint(10, 50));
        QCOMPARE(m_entry->HelpField()->height(), 60);

        // The resize after creation leaves the three buttons in one row at y = 130.
        const int half = m_entry->GetClientRect().width() / 2;
        // The places are relative to half the client width. The three command buttons are 130 wide
        // and start 150 apart, at half - 200, half - 50 and half + 100, which leaves gaps of 20.
        // The window switch button is tied to the left edge and does not move with the width.
        const struct {
            const char* name;
            const char* caption;
            QRect place;
            bool enabled;
        } expected[] = {
            {"ADD", "Добавить проблему", QRect(half - 200, 130, 130, 20), true},
            {"FINISH", "Закончить", QRect(half - 50, 130, 130, 20), true},
            {"TABLE", "Построить таблицу", QRect(half + 100, 130, 130, 20), false},
            {"TAB_SWITCH", "Переключение между окнами", QRect(5, 5, 195, 20), true},
        };
        // The buttons are looked up by their fixed names and their captions compared apart from
        // that, so a changed caption fails here with the button's name known, and not as a missing
        // button. The pointer is checked first because the lines below dereference it.
        for (const auto& [name, caption, place, enabled] : expected) {
            CMyButton* b = button(m_entry, name);
            QVERIFY2(b, name);
            QCOMPARE(b->text(), QString::fromUtf8(caption));
            QCOMPARE(b->geometry(), place);
            QCOMPARE(b->isEnabled(), enabled);
            QVERIFY(b->isVisible());
        }
    }

    // Field and number are set off from each other: the number starts 50 to the left of the field
    // and 10 lower, both 40 high. For the third row, k = 2, the field is at y = 280 and the number
    // at y = 290.
    void addedRows_areNumberedFiftyPixelsApart()
    {
        add(3);
        const int half = m_entry->GetClientRect().width() / 2;
        for (int k = 0; k < 3; ++k) {
            QLineEdit* number = m_entry->NumberLabel(k);
            QCOMPARE(number->text(), QString::number(k + 1));
            // A line edit cuts its text to maxLength, so 1 is right for these three rows but not
            // for row 10 and on. Tests with longer lists compare numbers such as 60 and 5000
            // whole, which needs a limit that follows the digits.
            QCOMPARE(number->maxLength(), 1);
            QCOMPARE(number->geometry(), QRect(half - 150, 50 * k + 190, 50, 40));
            CTextField* field = m_entry->ProblemField(k);
            QCOMPARE(field->geometry(), QRect(half - 100, 50 * k + 180, 200, 40));
            QVERIFY(field->isEnabled());
            QVERIFY(field->toPlainText().isEmpty());
            // A limit of 0 means that the field sets none; the "problem" row of lengthLimits types
            // 400 characters to show it.
            QCOMPARE(field->GetLimitText(), 0);
            QVERIFY(field->verticalScrollBar()->isVisible());
            // Adding by mouse leaves the new row without the caret. Ctrl+Enter is different and
            // moves the keyboard into it, as keyboardAlone_addsTypesFinishesAndBuildsTheTable
            // checks.
            QVERIFY(!field->hasFocus());
        }
        QVERIFY(!button(m_entry, "TABLE")->isEnabled());
    }

    void textColours_blackOnWindowColour()
    {
        add();
        const QColor window = m_entry->palette().color(QPalette::Base);
        for (QWidget* field : {static_cast<QWidget*>(m_entry->TitleField()), static_cast<QWidget*>(m_entry->HelpField()),
                               static_cast<QWidget*>(m_entry->ProblemField(0)),
                               static_cast<QWidget*>(m_entry->NumberLabel(0))}) {
            QCOMPARE(field->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
            QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), window);
        }
        // The palettes checked above say what the fields should be painted with; the grabbed
        // picture shows what the client really paints. The pixel 5 in from the lower right corner
        // lies clear of the controls, so it shows the bare background.
        const QImage client = m_entry->Client()->grab().toImage();
        QCOMPARE(client.pixelColor(client.width() - 5, client.height() - 5), window);
    }

    void sequences_leaveProblemList_data()
    {
        // Steps: ADD, FINISH, TABLE, or "k:text" typed into row k (from 1).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<bool>("tableEnabled");
        // One flag per row, and its length doubles as the expected number of rows, so a step
        // sequence that adds too many or too few rows fails on the count.
        QTest::addColumn<QList<bool>>("fieldsEnabled");
        QTest::addColumn<bool>("tableOpened");
        QTest::addColumn<QString>("message");

        const QString none;
        const QString noProblems = QStringLiteral("Не введены проблемы или ввод не закончен");
        QTest::newRow("typing alone hands nothing over")
            << QStringList{"ADD", "1:Нехватка кадров"} << QStringList{} << false << QList<bool>{true} << false << none;
        // FINISH does not need rows: with none it still enables TABLE. The next case goes one
        // click further and shows where an empty list is stopped, by a message and no table
        // window.
        QTest::newRow("FINISH with no rows")
            << QStringList{"FINISH"} << QStringList{} << true << QList<bool>{} << false << none;
        QTest::newRow("TABLE after FINISH with no rows")
            << QStringList{"FINISH", "TABLE"} << QStringList{} << true << QList<bool>{} << false << noProblems;
        QTest::newRow("empty rows are problems too")
            << QStringList{"ADD", "ADD", "ADD", "2:Текучесть", "FINISH"}
            << QStringList{"", "Текучесть", ""} << true << QList<bool>{false, false, false} << false << none;
        QTest::newRow("line breaks and spaces kept")
            << QStringList{"ADD", "1:  Первая\nстрока ", "FINISH"} << QStringList{"  Первая\nстрока "} << true
            << QList<bool>{false} << false << none;
        // FINISH locks the rows it took, and a later ADD opens a new one without unlocking them.
        // TABLE is disabled again, while the frame keeps the list of the first FINISH: "Простои"
        // is typed but not handed over until the next case presses FINISH once more.
        QTest::newRow("ADD after FINISH goes back to entering")
            << QStringList{"ADD", "1:Долги", "FINISH", "ADD", "2:Простои"} << QStringList{"Долги"} << false
            << QList<bool>{false, true} << false << none;
        QTest::newRow("second FINISH takes all rows")
            << QStringList{"ADD", "1:Долги", "FINISH", "ADD", "2:Простои", "FINISH"}
            << QStringList{"Долги", "Простои"} << true << QList<bool>{false, false} << false << none;
        QTest::newRow("disabled TABLE ignores the click")
            << QStringList{"ADD", "1:Долги", "TABLE"} << QStringList{} << false << QList<bool>{true} << false << none;
        QTest::newRow("TABLE hands over again and opens the table")
            << QStringList{"ADD", "ADD", "1:Долги", "2:Простои", "FINISH", "TABLE"}
            << QStringList{"Долги", "Простои"} << true << QList<bool>{false, false} << true << none;
    }

    void sequences_leaveProblemList()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, problems);
        QFETCH(bool, tableEnabled);
        QFETCH(QList<bool>, fieldsEnabled);
        QFETCH(bool, tableOpened);
        QFETCH(QString, message);

        for (const QString& step : steps) {
            // The part before the first colon is the row counted from 1, the rest is text, so
            // "2:Текучесть" types into ProblemField(1). Further colons stay in the text. A step
            // without a colon, or with one in first place, is taken as a button name.
            const qsizetype colon = step.indexOf(QLatin1Char(':'));
            if (colon > 0)
                typeText(m_entry->ProblemField(step.left(colon).toInt() - 1), step.mid(colon + 1));
            else
                click(button(m_entry, step.toLatin1().constData()));
        }

        QCOMPARE(committedProblems(m_frame), problems);
        QCOMPARE(button(m_entry, "TABLE")->isEnabled(), tableEnabled);
        QCOMPARE(m_entry->GetProblemCount(), fieldsEnabled.size());
        for (int k = 0; k < fieldsEnabled.size(); ++k)
            QCOMPARE(m_entry->ProblemField(k)->isEnabled(), fieldsEnabled.at(k));
        QCOMPARE(m_frame->m_pDependTable != nullptr, tableOpened);
        if (tableOpened) {
            // The cast brings both sides to the same type, which QCOMPARE demands. Opening the
            // table must also bring it to the front, and must leave the entry window open, as
            // checked two lines on.
            QCOMPARE(m_frame->TabArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(m_frame->m_pDependTable));
            QCOMPARE(m_frame->m_pDependTable->windowTitle(), QStringLiteral("Таблица зависимостей"));
            QVERIFY(m_frame->m_pProblemEnter == m_entry);
        }
        if (message.isEmpty()) {
            // An unexpected message fails the case even when the list came out right.
            QVERIFY(desktop().messages.isEmpty());
        } else {
            QCOMPARE(desktop().messages.size(), 1);
            QCOMPARE(desktop().messages.constFirst().text, message);
            QCOMPARE(desktop().messages.constFirst().caption, QStringLiteral("Сообщение"));
        }
    }

    void lengthLimits_data()
    {
        // Keys: text to type after the caret is placed; "^A" selects all, "^V" pastes "pasted".
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");

        const QString title = QStringLiteral("Введите проблемы для анализа");
        // This text has 26 characters. With a line break counted as two it comes to exactly 28 and
        // fits; with the exclamation mark added it is 27, the break would make 29, and the break
        // is refused while the text stays.
        const QString n26 = QStringLiteral("Проблемы нашего коллектива");
        QTest::newRow("title full: typing refused") << "title" << QStringList{"!"} << QString() << title;
        QTest::newRow("title retyped") << "title" << QStringList{"^A", "Проблемы"} << QString()
                                       << QStringLiteral("Проблемы");
        // A paste that is too long is cut, not refused: the first 28 characters stay, which here
        // end with the space after the third long word.
        QTest::newRow("title paste cut at 28")
            << "title" << QStringList{"^A", "^V"} << QStringLiteral("Проблемы и трудности нашего отдела")
            << QStringLiteral("Проблемы и трудности нашего ");
        QTest::newRow("line break counts two: fits") << "title" << QStringList{"^A", n26, "\n"} << QString()
                                                      << n26 + QLatin1Char('\n');
        QTest::newRow("line break counts two: refused")
            << "title" << QStringList{"^A", n26 + QLatin1Char('!'), "\n"} << QString() << n26 + QLatin1Char('!');
        // The empty expected text means "as it was before", since the long help text would be
        // unwieldy in the table; the test reads it from the field first.
        QTest::newRow("help full: typing refused") << "help" << QStringList{"ещё"} << QString() << QString();
        QTest::newRow("number: one digit") << "number" << QStringList{"^A", "12"} << QString() << QStringLiteral("1");
        QTest::newRow("problem: no limit of its own")
            << "problem" << QStringList{QString(400, QLatin1Char('x'))} << QString() << QString(400, QLatin1Char('x'));
    }

    void lengthLimits()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);

        add();
        QWidget* target = field == QLatin1String("title")    ? static_cast<QWidget*>(m_entry->TitleField())
                          : field == QLatin1String("help")   ? m_entry->HelpField()
                          : field == QLatin1String("number") ? static_cast<QWidget*>(m_entry->NumberLabel(0))
                                                             : m_entry->ProblemField(0);
        // Taken before the keys go in, and for the help field alone. The other cases state their
        // result in the table, so an empty expected value there would be compared with an empty
        // string.
        const QString before = field == QLatin1String("help") ? m_entry->HelpField()->toPlainText() : QString();
        click(target);
        // The click puts the caret wherever the mouse hit the text. Ctrl+End makes its place
        // certain, so that typing appends and the result does not depend on font or width.
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(pasted);
        for (const QString& key : keys) {
            if (key == QLatin1String("^A"))
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            else if (key == QLatin1String("^V"))
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            else
                typeText(target, key);
        }
        // Number labels are line edits and the other fields plain text edits, with no common way
        // to read the text, so the kind is found at run time.
        const QString text = qobject_cast<QLineEdit*>(target) ? qobject_cast<QLineEdit*>(target)->text()
                                                             : qobject_cast<QPlainTextEdit*>(target)->toPlainText();
        QCOMPARE(text, expected.isEmpty() ? before : expected);
    }

    void documentHeight_growsByFortyOnceRowsPassTheBottom_data()
    {
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("docHeight");
        // The document is 1000 high to begin with. At a client height of 600 the eighth row has k
        // = 7 and its field ends at 7 * 50 + 180 + 40 = 570, still inside the client, yet the
        // document grows: growth starts before a row actually crosses the bottom. Ten rows are
        // three past the seven that fit, hence 1000 + 3 * 40 = 1120.
        QTest::newRow("600: seven rows fit") << 600 << 7 << 1000;
        QTest::newRow("600: eighth row grows") << 600 << 8 << 1040;
        QTest::newRow("600: each further row grows") << 600 << 10 << 1120;
        QTest::newRow("630: eighth row still fits") << 630 << 8 << 1000;
        QTest::newRow("630: ninth row grows") << 630 << 9 << 1040;
        // Rows are fifty apart: past fifty rows forty a row would end above the last.
        QTest::newRow("600: a long list ends below its last row") << 600 << 60 << 3180;
    }

    void documentHeight_growsByFortyOnceRowsPassTheBottom()
    {
        QFETCH(int, clientHeight);
        QFETCH(int, rows);
        QFETCH(int, docHeight);
        // The height is set before rows are added, because the growth of the document is decided
        // against the client height at the moment of adding.
        QVERIFY(setClientHeight(m_frame, m_entry, clientHeight));
        add(rows);
        QCOMPARE(m_entry->DocHeight(), docHeight);
        QCOMPARE(m_entry->PageHeight(), clientHeight);
        QVERIFY(vbar(m_entry)->isVisible());
        // The bar's range is what does not fit in the client: for a document of 1040 and a client
        // of 600 it ends at 440. At that position the document's end meets the lower edge.
        QCOMPARE(vbar(m_entry)->maximum(), docHeight - clientHeight);
        QCOMPARE(vbar(m_entry)->pageStep(), clientHeight);
    }

    void scrolling_stepsAndClamps_data()
    {
        QTest::addColumn<QList<int>>("actions");
        QTest::addColumn<int>("position");
        using A = QAbstractSlider;
        // One line step is one pixel, so two of them give 2.
        QTest::newRow("line down") << QList<int>{A::SliderSingleStepAdd, A::SliderSingleStepAdd} << 2;
        QTest::newRow("line up at the top stays") << QList<int>{A::SliderSingleStepSub} << 0;
        QTest::newRow("line down then up") << QList<int>{A::SliderSingleStepAdd, A::SliderSingleStepSub} << 0;
        QTest::newRow("page down is the client height") << QList<int>{A::SliderPageStepAdd} << 300;
        // With a client 300 high and a document of 1000 the last position is 700. Three page steps
        // go to 300, to 600, and then stop at 700 in place of 900.
        QTest::newRow("page down stops at the end")
            << QList<int>{A::SliderPageStepAdd, A::SliderPageStepAdd, A::SliderPageStepAdd} << 700;
        QTest::newRow("line down at the end stays")
            << QList<int>{A::SliderPageStepAdd, A::SliderPageStepAdd, A::SliderPageStepAdd, A::SliderSingleStepAdd}
            << 700;
        QTest::newRow("page up stops at the top")
            << QList<int>{A::SliderSingleStepAdd, A::SliderSingleStepAdd, A::SliderPageStepSub} << 0;
        // A jump to the maximum, as the End key or the bar's own menu would ask for, has no
        // effect, in contrast to page steps that arrive at the end.
        QTest::newRow("to bottom is ignored") << QList<int>{A::SliderToMaximum} << 0;
    }

    void scrolling_stepsAndClamps()
    {
        QFETCH(QList<int>, actions);
        QFETCH(int, position);
        QVERIFY(setClientHeight(m_frame, m_entry, 300));
        for (int action : actions)
            vbar(m_entry)->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        // Three things have to agree after a scroll: the window's own position, the bar's value
        // and the controls, which are moved up by the position. After one page step of 300 the ADD
        // button stands at 130 - 300 = -170.
        QCOMPARE(m_entry->ScrollPos(), position);
        QCOMPARE(vbar(m_entry)->value(), position);
        QCOMPARE(button(m_entry, "ADD")->y(), 130 - position);
        QCOMPARE(m_entry->TitleField()->y(), 10 - position);
        QCOMPARE(button(m_entry, "TAB_SWITCH")->y(), 5 - position);
    }

    // Only the rows near sight have controls, as a look change restyles every
    // control; rows scrolled to, or reached by Tab, come back in their places
    // with their texts, drawn as they were.
    void longList_rowsComeBackInPlaceWhenScrolledTo()
    {
        QVERIFY(setClientHeight(m_frame, m_entry, 600));
        QStringList texts;
        for (int k = 0; k < 60; ++k) {
            texts << QStringLiteral("Проблема номер %1").arg(k + 1);
            add();
            typeText(m_entry->ProblemField(k), texts.last());
        }
        QScrollBar* bar = vbar(m_entry);
        // Imitates dragging the thumb: QAbstractSlider sends sliderMoved only while the slider is
        // held down, so the position is set between press and release. The events are processed
        // afterwards so that the rows near the new position are in place before a check looks for
        // them.
        const auto scrollTo = [bar](int position) {
            bar->setSliderDown(true);
            bar->setSliderPosition(position);
            bar->setSliderDown(false);
            QCoreApplication::processEvents();
        };
        QWidget* client = m_entry->Client();
        // Searches the client's children by object name, with rows counted from 1, and gives null
        // when the row has no control at present. That is what the test has to find out, so it
        // does not go through ProblemField, which takes a row's index and is used here where the
        // control itself is wanted.
        const auto row = [client](const char* kind, int number) {
            return client->findChild<QWidget*>(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(number));
        };
        scrollTo(0);
        QVERIFY(row("problem", 1) && row("number", 1));
        QVERIFY(!row("problem", 40) && !row("number", 40));

        scrollTo(1500);
        const int half = client->width() / 2;
        int inSight = 0;
        for (int k = 0; k < texts.size(); ++k) {
            auto* field = static_cast<CTextField*>(row("problem", k + 1));
            auto* number = static_cast<QLineEdit*>(row("number", k + 1));
            // A row has both its controls or neither; a number without its field, or the reverse,
            // fails here. The check also covers number before it is dereferenced below.
            QCOMPARE(!field, !number);
            if (!field)
                continue;
            QCOMPARE(field->geometry(), QRect(half - 100, 50 * k + 180 - 1500, 200, 40));
            QCOMPARE(number->geometry(), QRect(half - 150, 50 * k + 190 - 1500, 50, 40));
            QCOMPARE(field->toPlainText(), texts.at(k));
            QCOMPARE(number->text(), QString::number(k + 1));
            inSight += client->rect().intersects(field->geometry());
        }
        // At position 1500 a field 40 high touches the 600 pixels of the client when 50k + 180 -
        // 1500 lies above -40 and below 600. That holds for k from 26, at y = -20, to 38, at y =
        // 580, which is 13 rows. Controls just outside the client may exist too, so the count goes
        // by intersection.
        QCOMPARE(inSight, 13);
        const QImage there = client->grab().toImage();
        scrollTo(0);
        // Row 30 had its control at 1500 and must have lost it at the top. Otherwise the
        // comparison of pictures that follows would show controls that had merely stayed, and not
        // ones that came back.
        QVERIFY(!row("problem", 30));
        scrollTo(1500);
        QCOMPARE(client->grab().toImage(), there);

        // Tab walks on from the lowest row in sight, each row coming into sight.
        click(m_entry->ProblemField(38)->viewport(), QPoint(10, 5));
        QVERIFY(m_entry->ProblemField(38)->hasFocus());
        // Row 39 would start at y = 630, outside the client, so from the first Tab on the window
        // has to create or place the next row and scroll to it before the focus can land there.
        // The events are processed for each step, as the following key is sent to the widget that
        // then has the focus.
        for (int k = 39; k < 45; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QVERIFY(m_entry->ProblemField(k)->hasFocus());
            QVERIFY(client->rect().contains(m_entry->ProblemField(k)->geometry()));
        }

        // The end of the document shows the last row whole.
        scrollTo(bar->maximum());
        QVERIFY(client->rect().contains(m_entry->ProblemField(59)->geometry()));
        QVERIFY(client->rect().contains(m_entry->NumberLabel(59)->geometry()));
    }

    void scrolling_thumbDragAndWheel()
    {
        QVERIFY(setClientHeight(m_frame, m_entry, 300));
        QScrollBar* bar = vbar(m_entry);
        bar->setSliderDown(true);
        bar->setSliderPosition(250);
        bar->setSliderDown(false);
        QCOMPARE(m_entry->ScrollPos(), 250);
        QCOMPARE(m_entry->HelpField()->y(), 50 - 250);

        // An angle delta of -120 is one notch of a common wheel towards the user. How far a notch
        // scrolls can depend on settings, so the test asks for a position beyond 250 and then for
        // bar and controls to agree with it.
        QWheelEvent wheel(QPointF(50, 50), m_entry->Client()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_entry->Client(), &wheel);
        QVERIFY(m_entry->ScrollPos() > 250);
        QCOMPARE(bar->value(), m_entry->ScrollPos());
        QCOMPARE(button(m_entry, "ADD")->y(), 130 - m_entry->ScrollPos());
    }

    void addAfterScrolling_putsRowRightBelowThePrevious()
    {
        QVERIFY(setClientHeight(m_frame, m_entry, 400));
        add(5);
        vbar(m_entry)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(m_entry->ScrollPos(), 400);
        add();
        // At position 400 the fifth field stands at 380 - 400 = -20 and the sixth has to appear at
        // 30. A new row placed by document coordinates, without taking off the scroll position,
        // would land 400 too low. Adding must also leave the position as it was.
        QCOMPARE(m_entry->ProblemField(5)->y(), m_entry->ProblemField(4)->y() + 50);
        QCOMPARE(m_entry->NumberLabel(5)->y(), m_entry->ProblemField(5)->y() + 10);
        QCOMPARE(m_entry->ScrollPos(), 400);
        QCOMPARE(vbar(m_entry)->value(), 400);
    }

    void resizeAfterScrolling_showsEverythingUnscrolled()
    {
        QVERIFY(setClientHeight(m_frame, m_entry, 400));
        add(2);
        // The places are noted before scrolling, to compare with after the resize.
        const QRect title = m_entry->TitleField()->geometry();
        const QRect help = m_entry->HelpField()->geometry();
        vbar(m_entry)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(m_entry->ScrollPos(), 400);

        m_frame->resize(m_frame->width() + 60, m_frame->height() + 20);
        // A resize scrolls back to the top, so the controls return to the unscrolled scheme: the
        // second row, k = 1, is at 230 and its number at 240. The height is waited for with
        // QTRY_COMPARE because the resize reaches the inner window through events. The client
        // grows by the same 20 as the frame.
        QTRY_COMPARE(m_entry->Client()->height(), 420);
        QCOMPARE(m_entry->ScrollPos(), 0);
        QCOMPARE(vbar(m_entry)->value(), 0);
        QCOMPARE(m_entry->PageHeight(), 420);
        QCOMPARE(m_entry->TitleField()->geometry(), title);
        QCOMPARE(m_entry->HelpField()->geometry(), help);
        QCOMPARE(button(m_entry, "TAB_SWITCH")->pos(), QPoint(5, 5));
        const int half = m_entry->GetClientRect().width() / 2;
        QCOMPARE(button(m_entry, "ADD")->pos(), QPoint(half - 200, 130));
        QCOMPARE(button(m_entry, "FINISH")->pos(), QPoint(half - 50, 130));
        QCOMPARE(button(m_entry, "TABLE")->pos(), QPoint(half + 100, 130));
        QCOMPARE(m_entry->ProblemField(1)->pos(), QPoint(half - 100, 230));
        QCOMPARE(m_entry->NumberLabel(1)->pos(), QPoint(half - 150, 240));
    }

    void tallWindow_hasNoScrollBar()
    {
        // 1000 is the height of an empty document, so at this height it just fits: the bar goes,
        // PageHeight is 0 and a page step moves nothing. One pixel less, tested below, brings the
        // bar back, which fixes the boundary on both sides.
        QVERIFY(setClientHeight(m_frame, m_entry, 1000));
        QVERIFY(!vbar(m_entry)->isVisible());
        QCOMPARE(m_entry->PageHeight(), 0);
        QCOMPARE(m_entry->GetClientRect().width(), m_entry->widget()->width());
        vbar(m_entry)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(m_entry->ScrollPos(), 0);

        QVERIFY(setClientHeight(m_frame, m_entry, 999));
        QVERIFY(vbar(m_entry)->isVisible());
        // The bar takes its width from the client, and the buttons follow the narrower client.
        QCOMPARE(m_entry->GetClientRect().width(), m_entry->widget()->width() - vbar(m_entry)->width());
        QCOMPARE(button(m_entry, "ADD")->x(), m_entry->GetClientRect().width() / 2 - 200);
    }

    void pasteList_data()
    {
        // Rows typed first ("" an empty row), the row pasted into (from 0), the
        // clipboard, how it is pasted, and the rows then.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("rows");

        const QStringList three{QStringLiteral("Долги"), QStringLiteral("Простои"), QStringLiteral("Текучесть")};
        const QString list = QStringLiteral("Долги\nПростои\nТекучесть");
        QTest::newRow("three lines, Ctrl+V") << QStringList{""} << 0 << list << "Ctrl+V" << three;
        QTest::newRow("three lines, Shift+Insert") << QStringList{""} << 0 << list << "Shift+Insert" << three;
        QTest::newRow("three lines, context menu") << QStringList{""} << 0 << list << "menu" << three;
        // Which lines of a text make a list is the model's, tested in tst_fieldmodel.
        QTest::newRow("one line: plain paste") << QStringList{""} << 0 << QStringLiteral("Долги") << "Ctrl+V"
                                               << QStringList{QStringLiteral("Долги")};
        // What makes a list is more than one line with text, not the presence of a line break.
        // With a single such line, or with blank ones alone, the text goes in unchanged, its break
        // included.
        QTest::newRow("one line and a line break: plain paste")
            << QStringList{""} << 0 << QStringLiteral("Долги\n") << "Ctrl+V" << QStringList{QStringLiteral("Долги\n")};
        QTest::newRow("only blank lines: plain paste") << QStringList{""} << 0 << QStringLiteral(" \n\n") << "Ctrl+V"
                                                       << QStringList{QStringLiteral(" \n\n")};
        QTest::newRow("row with text: plain paste")
            << QStringList{QStringLiteral("Мало ")} << 0 << QStringLiteral("денег\nвремени") << "Ctrl+V"
            << QStringList{QStringLiteral("Мало денег\nвремени")};
        // A single space already makes the row count as filled, so the list is inserted into its
        // text after the space and no rows are added.
        QTest::newRow("row with a space: plain paste")
            << QStringList{QStringLiteral(" ")} << 0 << QStringLiteral("Долги\nПростои") << "Ctrl+V"
            << QStringList{QStringLiteral(" Долги\nПростои")};
        // The first line goes into the empty row and the rest to the end of the list, after
        // "Третья". Existing rows are not pushed down, so the order of the rows differs from that
        // of the clipboard.
        QTest::newRow("empty row among others: new rows after the last")
            << QStringList{QStringLiteral("Первая"), "", QStringLiteral("Третья")} << 1 << list << "Ctrl+V"
            << QStringList{QStringLiteral("Первая"), QStringLiteral("Долги"), QStringLiteral("Третья"),
                           QStringLiteral("Простои"), QStringLiteral("Текучесть")};
    }

    void pasteList()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, target);
        QFETCH(QString, clipboard);
        QFETCH(QString, how);
        QFETCH(QStringList, rows);

        add(static_cast<int>(typed.size()));
        for (int k = 0; k < typed.size(); ++k)
            typeText(m_entry->ProblemField(k), typed.at(k));
        CTextField* field = m_entry->ProblemField(target);
        click(field);
        // With the caret at the end a plain paste appends, as the expected texts such as "Мало
        // денег\nвремени" take for granted.
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(clipboard);
        pasteInto(field, how);

        QCOMPARE(m_entry->GetProblemCount(), rows.size());
        const int half = m_entry->GetClientRect().width() / 2;
        // Rows made by a paste must not differ from those made by ADD: names for screen readers,
        // numbers, places, visibility and enabled state are checked for old and new rows alike.
        for (int k = 0; k < rows.size(); ++k) {
            QCOMPARE(m_entry->ProblemField(k)->toPlainText(), rows.at(k));
            QCOMPARE(m_entry->NumberLabel(k)->text(), QString::number(k + 1));
            QCOMPARE(m_entry->NumberLabel(k)->accessibleName(), QStringLiteral("Номер проблемы %1").arg(k + 1));
            QCOMPARE(m_entry->ProblemField(k)->accessibleName(), QStringLiteral("Проблема %1").arg(k + 1));
            QCOMPARE(m_entry->ProblemField(k)->geometry(), QRect(half - 100, 50 * k + 180, 200, 40));
            QVERIFY(m_entry->ProblemField(k)->isVisible());
            QVERIFY(m_entry->ProblemField(k)->isEnabled());
        }
        QVERIFY2(field->hasFocus(), "the caret left the row pasted into");
        QVERIFY2(!QApplication::overrideCursor(), "the wait cursor stayed");
        // Pasting hands nothing over, just as typing does not, so TABLE has to wait for FINISH.
        // The clicks below then carry the rows through to the frame and the table.
        QVERIFY(!button(m_entry, "TABLE")->isEnabled());
        QVERIFY(desktop().messages.isEmpty());

        click(button(m_entry, "FINISH"));
        QCOMPARE(committedProblems(m_frame), rows);
        click(button(m_entry, "TABLE"));
        QVERIFY(m_frame->m_pDependTable);
        QCOMPARE(m_frame->m_pDependTable->GetProblemCount(), static_cast<int>(rows.size()));
    }

    void pasteList_rowsAreThoseOfAddAndTyping()
    {
        // Both roads: three rows, the first typed, the window scrolled; then
        // a list pasted into the second row, or the same rows added and typed.
        const QStringList lines{QStringLiteral("Долги"), QStringLiteral("Простои"), QStringLiteral("Текучесть"),
                                QStringLiteral("Склады"), QStringLiteral("Брак"), QStringLiteral("Жалобы"),
                                QStringLiteral("Сроки"), QStringLiteral("Кадры"), QStringLiteral("Связь")};
        // Brings the window to the same state before either road. Position and focus are set on
        // purpose: a paste that scrolled, or rows placed without regard to the position 100, would
        // show up in the comparison.
        auto start = [this] {
            QVERIFY(setClientHeight(m_frame, m_entry, 400));
            add(3);
            click(m_entry->ProblemField(0));
            typeText(m_entry->ProblemField(0), QStringLiteral("Первая"));
            vbar(m_entry)->setSliderDown(true);
            vbar(m_entry)->setSliderPosition(100);
            vbar(m_entry)->setSliderDown(false);
            QCOMPARE(m_entry->ScrollPos(), 100);
        };
        struct Seen {
            QStringList rows;
            QList<int> state;
            QImage pixels;
        };
        // The state is read first, because the focus is part of it and is then taken away for the
        // picture. A blinking caret would make two equal windows differ at random.
        auto look = [this] {
            const QStringList rows = describeRows(m_entry);
            const QList<int> state{m_entry->DocHeight(),       m_entry->PageHeight(),     m_entry->ScrollPos(),
                                   vbar(m_entry)->minimum(),   vbar(m_entry)->maximum(),  vbar(m_entry)->pageStep(),
                                   vbar(m_entry)->value(),     vbar(m_entry)->isVisible(), m_entry->ProblemField(1)->hasFocus()};
            // No caret in the picture.
            m_entry->ProblemField(1)->clearFocus();
            settle();
            return Seen{rows, state, paintedAfresh(m_entry->Client())};
        };

        start();
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        click(m_entry->ProblemField(1));
        QTest::keyClick(m_entry->ProblemField(1), Qt::Key_V, Qt::ControlModifier);
        const Seen pasted = look();

        // A new field, its unsaved changes dropped.
        QTest::keyClick(m_frame, Qt::Key_N, Qt::ControlModifier);
        // The new field has its own entry window, so the old pointer must not be used past this
        // point. Without reading it again start would work on the window of the pasted road.
        m_entry = m_frame->m_pProblemEnter;
        QVERIFY(m_entry);
        start();
        // Starts at 1, since the first line belongs in the second row and is typed last. The other
        // eight lines take eight new rows after the empty third one, which gives 11 rows as the
        // paste does.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            click(button(m_entry, "ADD"));
            click(m_entry->ProblemField(m_entry->GetProblemCount() - 1));
            typeText(m_entry->ProblemField(m_entry->GetProblemCount() - 1), lines.at(i));
        }
        // The caret ends where the paste left it.
        click(m_entry->ProblemField(1));
        typeText(m_entry->ProblemField(1), lines.at(0));
        const Seen typed = look();

        QCOMPARE(pasted.rows, typed.rows);
        QCOMPARE(pasted.state, typed.state);
        // Both roads could agree on a wrong height, so it is also compared with a number. At a
        // client height of 400 the first three rows fit and each of the eight added later brings
        // 40: 1000 + 40 * 8 = 1320.
        QCOMPARE(pasted.state.at(0), 1000 + 40 * 8);
        QVERIFY2(pasted.state.constLast(), "the caret left the row pasted into");
        // Pictures are too large for a useful QCOMPARE message, so on a difference both are stored
        // beside the test program and the message names them.
        if (pasted.pixels != typed.pixels) {
            const QDir folder(QCoreApplication::applicationDirPath());
            pasted.pixels.save(folder.filePath(QStringLiteral("entry-pasted.png")));
            typed.pixels.save(folder.filePath(QStringLiteral("entry-typed.png")));
            QFAIL("the pasted rows look different from rows added and typed; see entry-pasted.png, entry-typed.png");
        }
    }

    void pasteList_afterFinish_rowsStayAsTheyAre()
    {
        add(2);
        typeText(m_entry->ProblemField(0), QStringLiteral("Долги"));
        click(button(m_entry, "FINISH"));
        QGuiApplication::clipboard()->setText(QStringLiteral("Простои\nТекучесть"));
        // Tries a row with text and an empty one, as an empty row is where a list would otherwise
        // spread out. After FINISH both are locked, and neither shortcut may change them, add rows
        // or alter the list the frame holds.
        for (int k = 0; k < 2; ++k) {
            click(m_entry->ProblemField(k));
            QTest::keyClick(m_entry->ProblemField(k), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(m_entry->ProblemField(k), Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(m_entry->GetProblemCount(), 2);
        QCOMPARE(m_entry->ProblemField(0)->toPlainText(), QStringLiteral("Долги"));
        QVERIFY(m_entry->ProblemField(1)->toPlainText().isEmpty());
        QCOMPARE(committedProblems(m_frame), QStringList({QStringLiteral("Долги"), QString()}));
        QVERIFY(button(m_entry, "TABLE")->isEnabled());

        // ADD opens a new row, and a list goes in there.
        add();
        click(m_entry->ProblemField(2));
        QTest::keyClick(m_entry->ProblemField(2), Qt::Key_V, Qt::ControlModifier);
        // The clipboard still holds the two lines from above. The first fills the row just added
        // and the second makes a fourth, so the two locked rows stay disabled and the last two are
        // open.
        QCOMPARE(m_entry->GetProblemCount(), 4);
        QCOMPARE(QList<bool>({m_entry->ProblemField(0)->isEnabled(), m_entry->ProblemField(1)->isEnabled(),
                              m_entry->ProblemField(2)->isEnabled(), m_entry->ProblemField(3)->isEnabled()}),
                 QList<bool>({false, false, true, true}));
        click(button(m_entry, "FINISH"));
        QCOMPARE(committedProblems(m_frame), QStringList({QStringLiteral("Долги"), QString(), QStringLiteral("Простои"),
                                                   QStringLiteral("Текучесть")}));
    }

    void pasteList_marksTheFieldChangedAndIsSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.snarl"));
        add();
        // Answers the file dialog that Ctrl+Shift+S opens. With the field saved under a name
        // beforehand, the later Ctrl+S writes to that path and the star in the title can come from
        // the paste alone.
        desktop().saveAnswers = {path};
        QTest::keyClick(m_frame, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("list.snarl — Snarlwise"));

        QGuiApplication::clipboard()->setText(QStringLiteral("Долги\nПростои"));
        click(m_entry->ProblemField(0));
        QTest::keyClick(m_entry->ProblemField(0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("list.snarl* — Snarlwise"));
        QTest::keyClick(m_frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("list.snarl — Snarlwise"));

        // Reads the file back from disk. FINISH was not pressed, so this also shows that saving
        // takes the rows as they stand in the entry window. The result is checked before
        // read.field is dereferenced.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CFieldFileResult read = ReadFieldFile(file.readAll());
        QVERIFY2(read.field, qPrintable(read.error));
        QVERIFY(TextsOf(read.field->entry.problems) == std::vector<std::string>({"Долги", "Простои"}));
    }

    void pasteList_beyondTheLargestField_keepsWhatFitsAndSaysSo()
    {
        // A list one row too long for the field; its last line does not fit.
        QStringList lines;
        for (int k = 1; k <= FieldFile::MaxProblems + 1; ++k)
            lines.append(QStringLiteral("Проблема %1").arg(k));
        add();
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        click(m_entry->ProblemField(0));
        QTest::keyClick(m_entry->ProblemField(0), Qt::Key_V, Qt::ControlModifier);

        // The list has MaxProblems + 1 lines and the window one empty row. The first line takes
        // that row, MaxProblems - 1 new rows follow, and one line is left over, which the message
        // counts and quotes.
        QCOMPARE(m_entry->GetProblemCount(), FieldFile::MaxProblems);
        QCOMPARE(m_entry->ProblemField(0)->toPlainText(), lines.constFirst());
        QCOMPARE(m_entry->ProblemField(FieldFile::MaxProblems - 1)->toPlainText(), lines.at(FieldFile::MaxProblems - 1));
        QCOMPARE(m_entry->NumberLabel(FieldFile::MaxProblems - 1)->text(), QString::number(FieldFile::MaxProblems));
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Список вставлен не весь: в поле может быть не больше 5000 проблем. "
                                "Не поместилось строк: 1, первая из них — «Проблема 5001»."));
        QCOMPARE(desktop().messages.constFirst().caption, QStringLiteral("Сообщение"));
        QCOMPARE(desktop().messages.constFirst().icon, Desktop::Icon::Information);

        // A full field takes the first line into the row and nothing more.
        desktop().messages.clear();
        // ADD goes past the limit that holds for pasting, so there is an empty row to paste into
        // although the field is full. Of the three lines one fills the row and two are left over.
        // The first of those has 70 characters, and the message quotes 60 of them and an ellipsis.
        click(button(m_entry, "ADD"));
        QGuiApplication::clipboard()->setText(QStringLiteral("Долги\n%1\nПростои").arg(QString(70, QLatin1Char('x'))));
        click(m_entry->ProblemField(FieldFile::MaxProblems));
        QTest::keyClick(m_entry->ProblemField(FieldFile::MaxProblems), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_entry->GetProblemCount(), FieldFile::MaxProblems + 1);
        QCOMPARE(m_entry->ProblemField(FieldFile::MaxProblems)->toPlainText(), QStringLiteral("Долги"));
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text,
                 QStringLiteral("Список вставлен не весь: в поле может быть не больше 5000 проблем. "
                                "Не поместилось строк: 2, первая из них — «%1…».")
                     .arg(QString(60, QLatin1Char('x'))));
    }

    // Every command of the window from the keyboard: Ctrl+Enter adds a row and
    // takes the keyboard there, Enter breaks the line, Tab moves on,
    // Ctrl+Shift+Enter finishes, and TABLE takes Space; the buttons say so.
    void keyboardAlone_addsTypesFinishesAndBuildsTheTable()
    {
        QCOMPARE(button(m_entry, "ADD")->toolTip(), Q(Text::BtnAddTip));
        QCOMPARE(button(m_entry, "FINISH")->toolTip(), Q(Text::BtnFinishTip));
        // Asks for the focus widget anew at each use, since nearly every key here moves the focus.
        // Before anything has it, the key goes to the window itself, so Ctrl+Enter has to work
        // without a focused row.
        const auto keyboard = [this] { return QApplication::focusWidget() ? QApplication::focusWidget() : m_entry; };
        QTest::keyClick(keyboard(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(m_entry->GetProblemCount(), 1);
        QVERIFY(m_entry->ProblemField(0)->hasFocus());
        typeText(keyboard(), QStringLiteral("Долги\nпо кредитам"));
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY(!m_entry->ProblemField(0)->hasFocus());
        // Tab leaves the row and must not be written into its text, although plain text edits
        // accept tabs by default.
        QCOMPARE(m_entry->ProblemField(0)->toPlainText(), QStringLiteral("Долги\nпо кредитам"));

        // The Enter key of the numeric keypad is a key of its own in Qt and comes with
        // KeypadModifier, so a shortcut for Key_Return alone would miss it.
        QTest::keyClick(keyboard(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(m_entry->GetProblemCount(), 2);
        QVERIFY(m_entry->ProblemField(1)->hasFocus());
        typeText(keyboard(), QStringLiteral("Простои"));
        // Shift+Tab goes back through the rows to the buttons.
        QTest::keyClick(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(m_entry->ProblemField(0)->hasFocus());
        QTest::keyClick(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(button(m_entry, "TAB_SWITCH")->hasFocus());

        QTest::keyClick(keyboard(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(committedProblems(m_frame), (QStringList{QStringLiteral("Долги\nпо кредитам"), QStringLiteral("Простои")}));
        CMyButton* table = button(m_entry, "TABLE");
        // TABLE was disabled until this shortcut, so finishing has to enable it before it can take
        // the focus. With the focus there, Space builds the table and no mouse is needed from
        // start to end.
        QVERIFY(table->isEnabled());
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(m_frame->m_pDependTable);
        QCOMPARE(m_frame->m_pDependTable->GetProblemCount(), 2);
    }

    // A word longer than any row is laid out in time that grows with its
    // length: it wraps anywhere, in the rows and in the table's heads. The
    // rows of ordinary texts keep Qt's wrapping at word boundaries.
    void longWord_wrapsAnywhere_ordinaryRowsAsBefore()
    {
        const QString word(100000, QChar(u'ы'));
        add(static_cast<int>(OrdinaryTexts.size()) + 1);
        // Runs one past the ordinary texts; the extra turn puts the long word into the last row.
        for (int k = 0; k <= OrdinaryTexts.size(); ++k) {
            const QString text = k < OrdinaryTexts.size() ? OrdinaryTexts.at(k) : word;
            // A text of several lines pasted would become a list.
            if (text.contains(QLatin1Char('\n'))) {
                typeText(m_entry->ProblemField(k), text);
                continue;
            }
            QGuiApplication::clipboard()->setText(text);
            pasteInto(m_entry->ProblemField(k), QStringLiteral("Ctrl+V"));
        }
        CTextField* longRow = m_entry->ProblemField(static_cast<int>(OrdinaryTexts.size()));
        QCOMPARE(longRow->toPlainText(), word);
        QCOMPARE(longRow->wordWrapMode(), QTextOption::WrapAnywhere);
        // The ordinary texts include a run of 999 letters without a break, which keeps the usual
        // wrapping. The change to WrapAnywhere therefore has to start at some length above that,
        // and a row's neighbours must not be affected by the long word.
        for (int k = 0; k < OrdinaryTexts.size(); ++k) {
            CTextField* row = m_entry->ProblemField(k);
            QCOMPARE(row->toPlainText(), OrdinaryTexts.at(k));
            QCOMPARE(row->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        }

        click(button(m_entry, "FINISH"));
        click(button(m_entry, "TABLE"));
        CDependTable* table = m_frame->m_pDependTable;
        QVERIFY(table);
        const int n = table->GetProblemCount();
        // The table heads show the same texts and would be as slow to lay out. Head n holds the
        // long word, and head 1, with an ordinary text, shows that the choice is made per text and
        // not for the table as a whole.
        QCOMPARE(table->ColumnHead(n)->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(table->RowHead(n)->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(table->RowHead(1)->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        // Without the long word the row wraps at word boundaries again.
        m_entry->ActivateFrame();
        m_entry->OnRewordProblem(n - 1);
        QTest::keyClick(longRow, Qt::Key_A, Qt::ControlModifier);
        typeText(longRow, QStringLiteral("Короткая"));
        QCOMPARE(longRow->toPlainText(), QStringLiteral("Короткая"));
        QCOMPARE(longRow->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Closing the window closes a view: the list stays and shows again.
    // Locked rows are reached by Tab at their numbers, where every key of the
    // row menu works and the Menu key opens it.
    void lockedRows_numbersTakeTheKeyboard()
    {
        add(3);
        for (int k = 0; k < 3; ++k)
            typeText(m_entry->ProblemField(k), QStringLiteral("Проблема %1").arg(k + 1));
        click(button(m_entry, "FINISH"));
        // Starts the walk from the button that stands just before the rows in the tab order.
        // Locked fields are disabled and cannot take the focus, so the numbers take their place.
        button(m_entry, "TAB_SWITCH")->setFocus(Qt::TabFocusReason);
        const auto keyboard = [] { return QApplication::focusWidget(); };
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY(m_entry->NumberLabel(0)->hasFocus());
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY(m_entry->NumberLabel(1)->hasFocus());
        QTest::keyClick(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(m_entry->NumberLabel(0)->hasFocus());

        // Both keys open the row's menu; closed, it leaves the keyboard on the number.
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_Menu), Qt::ShiftModifier | Qt::Key_F10}) {
            // The key is sent from inside the callback because the menu holds up the program while
            // it is open; the helper has to be ready to deal with it before the key goes out.
            const QStringList items = chooseFromMenuOpenedBy(m_entry->window(), QString(), [&keyboard, key] {
                QTest::keyClick(keyboard(), key.key(), key.keyboardModifiers());
            });
            QVERIFY(!items.isEmpty());
            QCOMPARE(items.first().mid(1), Q(Text::RowReword));
            // The focus comes back after the menu has closed, through events, so it is waited for.
            // The second key and the steps below start from this number.
            QTRY_VERIFY(m_entry->NumberLabel(0)->hasFocus());
        }

        // Alt+Down changes the order to 2, 1, 3, and the focus moves along with the row, from the
        // first number to the second. The next key therefore acts on "Проблема 1" in its new
        // place.
        QTest::keyClick(keyboard(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(m_entry->ProblemField(1)->toPlainText(), QStringLiteral("Проблема 1"));
        QVERIFY(m_entry->NumberLabel(1)->hasFocus());
        // Insert puts the new row above the focused one, giving 2, new, 1, 3. The new row is open
        // and takes the caret in its field, while Tab from there goes to the next locked row's
        // number.
        QTest::keyClick(keyboard(), Qt::Key_Insert);
        QCOMPARE(m_entry->GetProblemCount(), 4);
        QVERIFY(m_entry->ProblemField(1)->hasFocus());
        QCOMPARE(m_entry->ProblemField(2)->toPlainText(), QStringLiteral("Проблема 1"));
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY(m_entry->NumberLabel(2)->hasFocus());
        QTest::keyClick(keyboard(), Qt::Key_F2);
        QVERIFY(m_entry->ProblemField(2)->hasFocus());
        // While a row is being reworded, plain Enter ends the change and locks the row again,
        // unlike in a new row, where it breaks the line. The locking may come through events,
        // hence the wait.
        QTest::keyClick(keyboard(), Qt::Key_Return);
        QTRY_VERIFY(!m_entry->ProblemField(2)->isEnabled());
        click(m_entry->NumberLabel(2));
        // The answer must be in place before the key, since the question comes up while the key is
        // handled. With the third row gone the order is 2, new, 3, so "Проблема 3" moves up to
        // index 2.
        desktop().answers = {Desktop::Answer::Yes};
        QTest::keyClick(keyboard(), Qt::Key_Delete);
        QCOMPARE(m_entry->GetProblemCount(), 3);
        QCOMPARE(desktop().questions.size(), 1);
        QCOMPARE(m_entry->ProblemField(2)->toPlainText(), QStringLiteral("Проблема 3"));
    }

    // A right click or the Menu key on a button has no menu to show: the
    // window goes on as it was, whichever button it is and whether enabled.
    void buttons_rightClickAndMenuKey_keepTheWindow_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("finished");
        for (const char* name : {"ADD", "FINISH", "TABLE", "TAB_SWITCH"}) {
            QTest::addRow("%s", name) << QByteArray(name) << false;
            // After FINISH the rows are locked and TABLE is enabled, so the two variants cover
            // that button in both states.
            QTest::addRow("%s, list finished", name) << QByteArray(name) << true;
        }
    }

    void buttons_rightClickAndMenuKey_keepTheWindow()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, finished);
        add(2);
        typeText(m_entry->ProblemField(0), QStringLiteral("Долги"));
        if (finished)
            click(button(m_entry, "FINISH"));
        const QStringList rows = describeRows(m_entry);
        CMyButton* pressed = button(m_entry, name.constData());
        QVERIFY(pressed);
        QWidget* top = m_entry->window();
        // The click goes to the top window and not to the button. Qt then finds the widget and
        // makes the context menu event itself, as with a real mouse; an event sent straight to the
        // button would skip that step and test nothing of it. The button's centre has to be mapped
        // to window coordinates for this.
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          pressed->mapTo(top, pressed->rect().center()));
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        // A disabled button cannot take the focus, so the key is tried on enabled ones alone;
        // TABLE before FINISH gets the right click and nothing more.
        if (pressed->isEnabled()) {
            pressed->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(pressed->hasFocus());
            QTest::keyClick(top->windowHandle(), Qt::Key_Menu);
            QCoreApplication::processEvents();
            QVERIFY(!QApplication::activePopupWidget());
        }
        QCOMPARE(m_frame->m_pProblemEnter, m_entry);
        QCOMPARE(describeRows(m_entry), rows);
        QVERIFY(desktop().messages.isEmpty());
    }

    void close_keepsTheList_leavesOtherWindows()
    {
        add(2);
        typeText(m_entry->ProblemField(0), QStringLiteral("Долги"));
        typeText(m_entry->ProblemField(1), QStringLiteral("Простои"));
        click(button(m_entry, "FINISH"));
        click(button(m_entry, "TABLE"));
        // QPointer turns null when its object is deleted, which lets the test tell a closed window
        // that is gone from one that is merely hidden, without touching freed memory.
        QPointer<CDependTable> table = m_frame->m_pDependTable;
        QVERIFY(table);

        QPointer<CProblemEnteR> entry = m_entry;
        m_entry->close();
        settle();
        QVERIFY(!entry);
        QVERIFY(!m_frame->m_pProblemEnter);
        // The list lives in the frame and not in the window, so it has to be unchanged after the
        // window is deleted, and the table built from it must be the same object as before.
        QCOMPARE(committedProblems(m_frame), (QStringList{QStringLiteral("Долги"), QStringLiteral("Простои")}));
        QVERIFY(table);
        QCOMPARE(m_frame->m_pDependTable, table.data());

        m_entry = openEntry(m_frame);
        QVERIFY(m_entry && m_entry != entry);
        QCOMPARE(m_entry->GetProblemCount(), 2);
        QCOMPARE(m_entry->ProblemField(1)->toPlainText(), QStringLiteral("Простои"));
        // The reopened window is filled from the frame's list, and since that list was finished
        // its rows come back locked.
        QVERIFY(!m_entry->ProblemField(1)->isEnabled());
        QVERIFY(desktop().messages.isEmpty());
    }
};

// Stands before the .moc include, as the class is complete by now; the include in turn has to see
// the whole class.
SNARLWISE_TEST_MAIN(ProblemEnterTest)
#include "tst_problementer.moc"
