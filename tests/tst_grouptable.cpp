// The table window of a group field as the user sees and works it: the
// votes beside each pick, the disputes, settling one, the share, the
// participants.
#include "testsupport.h"
#include "workshop.h"

#include "app/fielddocument.h"
#include "app/workshopviews.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "windows/dependgrid.h"
#include "windows/groupbar.h"
#include "windows/groupcell.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolTip>
#include <QUndoStack>

namespace {
QString folder()
{
    return qEnvironmentVariable("TMPDIR");
}

// The name is fixed, so each test writes over the field of the one before. The path is returned
// even if the file could not be opened.
QString writeField(const CProblemField& field)
{
    const QString path = QDir(folder()).filePath(QStringLiteral("workshop.snarl"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(WriteFieldFile(field));
    return path;
}

// Pixels of the colour inside the rectangle.
int inkIn(const QImage& image, const QRect& rect, QColor colour)
{
    // Only exact matches count: a pixel blended with its background is left out. The rectangle is
    // taken in the image's own pixels and must lie inside it.
    int count = 0;
    // QRect's bottom and right are the last pixels inside the rectangle, hence the inclusive
    // comparisons.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}

// The mark left of the cell's line under its drop-down field.
QRect markOf(CDependGrid* grid, int row, int column)
{
    // The place depends on the height of the drop-down field, so it is asked of the live grid and
    // not fixed in the test.
    return CGroupCell::MarkPlace(CDependGrid::CellPlace(row, column), grid->DropDownPlace(row, column).height());
}

// Sends the help event straight to the grid, with no wait for the mouse to rest. The event is
// handled before sendEvent returns, so the tip can be read at once; no tip gives an empty string.
QString tipOver(CDependGrid* grid, int row, int column)
{
    const QPoint at = CDependGrid::CellPlace(row, column).center() + QPoint(0, 15);
    QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
    QCoreApplication::sendEvent(grid, &help);
    return QToolTip::isVisible() ? tipLines() : QString();
}

} // namespace

// Each test starts from a merged field saved to a file and opened by the program, so the undo
// stack holds only what the test itself does. Changes to the group may replace the table window or
// its bar; tests therefore fetch them again through the frame and wait with QTRY before going on.
class GroupTableTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_frame = nullptr;

    // Looked up on each call, because the window is closed and reopened during tests and a kept
    // pointer would go stale.
    CDependTable* table() const { return m_frame->m_pDependTable; }
    CDependGrid* grid() const { return table()->Grid(); }
    // Needs a field with a group. Fetched anew each time, so repeated comparisons in QTRY see the
    // current model.
    const CProblemField::Group& group() const { return *m_frame->Model().Field().group; }
    QUndoStack& steps() const { return m_frame->Document().UndoStack(); }

    // The grid's cell the keyboard is in.
    QPair<int, int> current() const { return {grid()->CurrentRow(), grid()->CurrentColumn()}; }

private slots:
    void init()
    {
        // Keeping all problems gives six of them, so the pair 6 and 5 exists, and Пётр, whose list
        // lacks the sixth, has no vote there.
        m_frame = startProgram({writeField(GroupField::Merged(Workshop::Participants(), ProblemMatch::Keep::All))});
        QVERIFY(m_frame);
        QTRY_VERIFY(table());
        // The window's size is fixed so that the cells the tests paint and point at do not depend
        // on a default size.
        QVERIFY(sizeWorkClients(m_frame, QSize(1000, 700)));
        QVERIFY(table()->GroupBar());
    }

    void cleanup()
    {
        stopProgram();
        m_frame = nullptr;
        desktop().messages.clear();
        desktop().questions.clear();
        desktop().answers.clear();
        desktop().textAnswers.clear();
        desktop().textLabels.clear();
        desktop().textStarts.clear();
    }

    // Agreed, disputed and settled cells each in their own ink and pattern; the same when shown again.
    void cells_showTheSplitInInkAndPattern()
    {
        nothingSettled();
        // The pair 5 and 1 is in dispute, so picking in it records the group's settlement; the
        // pair 4 and 1 stays open for comparison.
        QVERIFY(pickCell(table(), 5, 1, 2));
        // A new window has only the field to paint from, so the image shows what was stored and
        // nothing left over from the click.
        reopen();
        const QImage first = paintedAfresh(grid());
        // The first argument tells a disputed pair, the second whether it has been settled.
        const QColor agreed = CGroupCell::Ink(false, false);
        const QColor disputed = CGroupCell::Ink(true, false);
        const QColor settled = CGroupCell::Ink(true, true);
        // Solid: every pixel of the mark.
        QCOMPARE(inkIn(first, markOf(grid(), 2, 1), agreed), 144);
        // Hatched and crossed: ink and paper both, the pattern without the hue.
        const int hatched = inkIn(first, markOf(grid(), 4, 1), disputed);
        // The mark covers 144 pixels in all. More than 44 but fewer than 144 in the ink means a
        // pattern with paper showing through, which can be told from a solid mark without seeing
        // the hue.
        QVERIFY2(hatched > 44 && hatched < 144, qPrintable(QString::number(hatched)));
        const int crossed = inkIn(first, markOf(grid(), 5, 1), settled);
        // Crossed lines cover more than a single hatching, so the two patterns differ in the
        // amount of ink as well as in hue.
        QVERIFY2(crossed > hatched && crossed < 144, qPrintable(QString::number(crossed)));
        // An open dispute's frame; none round the settled one nor an agreed one.
        const QRect frame4 = CDependGrid::CellPlace(4, 1);
        QVERIFY(inkIn(first, QRect(frame4.left(), frame4.bottom() - 2, frame4.width(), 2), disputed) > 40);
        const QRect frame5 = CDependGrid::CellPlace(5, 1);
        QCOMPARE(inkIn(first, QRect(frame5.left(), frame5.bottom() - 2, frame5.width(), 2), settled), 0);
        // Both inks are checked, so that a frame left in the colour of an open dispute would be
        // noticed as well.
        QCOMPARE(inkIn(first, QRect(frame5.left(), frame5.bottom() - 2, frame5.width(), 2), disputed), 0);

        // The table window closed and opened again paints the same.
        reopen();
        // Compares the whole grid pixel for pixel, not just the marks.
        QCOMPARE(paintedAfresh(grid()), first);
    }

    void tipAndDescription_sayWhoChoseWhat()
    {
        // Two of the four votes cast are exactly half, and the starting share asks for more than
        // half, so nobody wins. Пётр is listed apart as having no vote and is not counted with
        // those who chose «0».
        QCOMPARE(tipOver(grid(), 6, 5),
                 QStringLiteral("Спор: ни один выбор не набрал нужной доли голосов\n«-->» — 2: Ира, Олег\n"
                                "«<--» — 1: Мария\n«0» — 1: Анна\nБез голоса: Пётр"));
        // Four votes against one pass the share, so the tip opens with the group's choice; the
        // dissenting vote is still named.
        QCOMPARE(tipOver(grid(), 4, 2), QStringLiteral("Выбор группы: «<--»\n«-->» — 1: Мария\n"
                                                       "«<--» — 4: Ира, Олег, Анна, Пётр"));
        QCOMPARE(grid()->CellDescription(2, 1),
                 QStringLiteral("-->: проблема в строке оказывает влияние на проблему в столбце. Выбор группы: «-->»; "
                                "«-->» — 5: Ира, Олег, Анна, Пётр, Мария"));
    }

    // F8 goes round the open disputes; a pick settles one, as one step, and it is passed over after.
    void nextDispute_andSettling()
    {
        // The keys are handled by the grid, so it needs the focus first.
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(current(), qMakePair(4, 1));
        // The button has to go on from where the key stopped, so both must work from the same
        // current cell.
        click(table()->GroupBar()->findChild<QPushButton*>(QStringLiteral("groupNextDispute")));
        QCOMPARE(current(), qMakePair(5, 1));
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(current(), qMakePair(6, 5));
        // Disputes are visited row by row: 4 and 1, 5 and 1, 6 and 5. After the last the search
        // starts again from the top.
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(current(), qMakePair(4, 1));

        // "<" typed into the cell settles it.
        QTest::keyClick(grid(), Qt::Key_Less, Qt::NoModifier);
        QCOMPARE(steps().count(), 1);
        QCOMPARE(steps().undoText(), QStringLiteral("решение группы по паре 4 и 1"));
        QCOMPARE(table()->GetCell(4, 1), Pick::ColumnOnRow);
        // Only the first line is compared. It now names a decision of the group, where an
        // undisputed pair shows the group's choice.
        QCOMPARE(tipOver(grid(), 4, 1).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Решение группы: «<--»"));
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(current(), qMakePair(5, 1));
        // Zero is a settlement too, not a return to the open state. The next F8 would reach 6 and
        // 5 in either case; the proof comes below, where no dispute is left once that pair is
        // settled.
        QTest::keyClick(grid(), Qt::Key_0);
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(current(), qMakePair(6, 5));
        QTest::keyClick(grid(), Qt::Key_Greater, Qt::NoModifier);
        QVERIFY(desktop().messages.isEmpty());
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages[0].text,
                 QStringLiteral("Неразрешённых споров нет: у каждой пары есть выбор группы или её решение."));
        // Takes back only the last settlement, so 6 and 5 becomes the one open dispute and F8
        // finds it again.
        steps().undo();
        QCOMPARE(table()->GetCell(6, 5), Pick::None);
        QTest::keyClick(grid(), Qt::Key_F8);
        QCOMPARE(current(), qMakePair(6, 5));
    }

    void share_isChosenAsOneStep()
    {
        QComboBox* share = table()->GroupBar()->ShareChooser();
        QCOMPARE(share->currentText(), QStringLiteral("больше половины голосов"));
        share->setFocus();
        QTest::keyClick(share, Qt::Key_Down);
        // The choice reaches the model some time after the key press, hence the wait.
        QTRY_COMPARE(group().votes.share, 2.0 / 3);
        QCOMPARE(steps().undoText(), QStringLiteral("доля голосов для выбора группы"));
        QTRY_VERIFY(table() && table()->GroupBar());
        QCOMPARE(table()->GroupBar()->ShareChooser()->currentText(), QStringLiteral("две трети голосов и больше"));
        // The stricter share takes away a pick that a bare majority had given: three votes of
        // five, 0.6, would pass one half but not two thirds.
        QCOMPARE(table()->GetCell(3, 1), Pick::None);

        // A share of the user's own, asked for through the desktop; a wrong one is said and changes nothing.
        desktop().textAnswers = {QStringLiteral("половина"), QStringLiteral("75")};
        // End goes to the last entry, which asks for a percentage. The first round gets the word
        // and is refused, the second gets 75 and gives 0.75. The chooser is fetched again each
        // round because the bar may have been replaced.
        for (int k = 0; k < 2; ++k) {
            share = table()->GroupBar()->ShareChooser();
            share->setFocus();
            QTest::keyClick(share, Qt::Key_End);
        }
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages[0].text, QStringLiteral("Доля — целое число процентов от 50 до 100."));
        QTRY_COMPARE(group().votes.share, 0.75);
        QTRY_VERIFY(table() && table()->GroupBar());
        QCOMPARE(table()->GroupBar()->ShareChooser()->currentText(), QStringLiteral("75 % голосов и больше"));
        // Two thirds and 75 percent make two steps; the refused answer made none. Two undos
        // therefore lead back to one half.
        QCOMPARE(steps().count(), 2);
        steps().undo();
        steps().undo();
        QCOMPARE(group().votes.share, 0.5);
        QTRY_VERIFY(table() && table()->GroupBar());
        QCOMPARE(table()->GroupBar()->ShareChooser()->currentText(), QStringLiteral("больше половины голосов"));
    }

    // What a crash would leave to restore: the group part whole, settlement and share with it.
    void autosave_keepsTheGroupWhole()
    {
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_F8);
        QTest::keyClick(grid(), Qt::Key_Less, Qt::NoModifier);
        QComboBox* share = table()->GroupBar()->ShareChooser();
        share->setFocus();
        QTest::keyClick(share, Qt::Key_Down);
        // The share is applied late, so both steps have to be on the stack before the autosave is
        // written.
        QTRY_COMPARE(steps().count(), 2);
        CAutosave& autosave = m_frame->Field().Autosave();
        // Flush follows so that the file is finished before it is read below.
        autosave.WriteNow();
        autosave.Flush();
        QFile file(autosave.FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CFieldFileResult read = ReadFieldFile(file.readAll());
        QVERIFY2(read.field, qPrintable(read.error));
        QVERIFY(*read.field == m_frame->Model().Field());
        QCOMPARE(read.field->group->votes.share, 2.0 / 3);
        // The settlement is looked up by the pair's index, not by row and column. It is checked
        // apart from the pick, since a field could show the right pick and yet have lost the
        // group's decision.
        QCOMPARE(GroupField::Settlement(*read.field->group, CPicks::PairIndex(4, 1)), std::optional(Pick::ColumnOnRow));
    }

    // «Согласованность» from the group's table.
    void agreement_fromTheTable()
    {
        // Establishes that no such window was open, so the one awaited below comes from the click.
        QVERIFY(!m_frame->Workshop().AgreementWindow());
        click(table()->GroupBar()->findChild<QPushButton*>(QStringLiteral("groupAgreement")));
        QTRY_VERIFY(m_frame->Workshop().AgreementWindow());
    }

    void participants_renamedAndRemoved()
    {
        QPushButton* button = table()->GroupBar()->ParticipantsButton();
        desktop().textAnswers = {QStringLiteral("Аня")};
        const QStringList items = chooseFromMenuOpenedBy(m_frame, QStringLiteral("Переименовать «Анна»..."),
                                                         [button] { click(button); });
        // Five participants with two commands each, renaming and removing, and one command to add:
        // 5 × 2 + 1 = 11.
        QCOMPARE(items.size(), 11);
        QCOMPARE(items.last(), QStringLiteral("+Добавить участника..."));
        // Анна was third, at index 2; renaming must leave the order as it was.
        QTRY_COMPARE(group().votes.participants[2], std::string("Аня"));
        QCOMPARE(desktop().textLabels, QStringList{QStringLiteral("Участник «Анна»:")});

        desktop().answers = {Desktop::Answer::Yes};
        QTRY_VERIFY(table() && table()->GroupBar());
        // The bar may have been rebuilt after the renaming, so the earlier button must not be
        // clicked again.
        button = table()->GroupBar()->ParticipantsButton();
        chooseFromMenuOpenedBy(m_frame, QStringLiteral("Убрать «Мария»"), [button] { click(button); });
        QTRY_COMPARE(group().votes.participants.size(), std::size_t(4));
        QCOMPARE(desktop().questions.size(), 1);
        // Renaming and removing are a step each, so one undo brings Мария back and leaves the new
        // name alone.
        QCOMPARE(steps().count(), 2);
        steps().undo();
        QCOMPARE(group().votes.participants.size(), std::size_t(5));
    }


private:
    void reopen()
    {
        QPointer<CDependTable> was = table();
        was->close();
        // The frame's pointer has to be empty before the table is shown again; otherwise the wait
        // below could be met by the old window.
        QTRY_VERIFY(!m_frame->m_pDependTable);
        m_frame->ShowDependTable(m_frame);
        QTRY_VERIFY(table());
        // The new window does not keep the size set in init, and images can be compared only at
        // equal sizes.
        QVERIFY(sizeWorkClients(m_frame, QSize(1000, 700)));
    }

    // Nothing settled yet in a freshly opened field.
    void nothingSettled() const { QVERIFY(std::ranges::none_of(group().settled, [](signed char s) { return s >= 0; })); }
};

SNARLWISE_TEST_MAIN(GroupTableTest)
#include "tst_grouptable.moc"
