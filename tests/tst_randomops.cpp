/*
 * Drives the whole program through its real widgets with clicks, keys and prepared dialog answers,
 * all drawn from one seeded generator, so that a failing run can be repeated from its seed. Each
 * step runs act(), closes popups, lets the program settle and asks brokenInvariant() for a
 * description of the first mismatch, where an empty string means none. Operations leave notes in
 * members (the count analysed, the picks typed) which the check of the same step reads and the
 * next step resets. After the last step the undo history is walked down to the empty field and
 * back up, and the results are compared in memory and as written bytes.
 */
#include "testsupport.h"
#include "workshop.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldfile.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/outlookbar.h"
#include "shell/tabarea.h"
#include "windows/dependgrid.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/groupbar.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>

#include <random>

// Thousands of random user operations in every order; after each one the
// shared state must still describe exactly the windows that exist.
class RandomOpsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row, also when a check has ended the row early, so each
    // seed gets its own start and stop of the program.
    void cleanup() { stopProgram(); }

    // The column names and types must match the QFETCH lines of the test, which finds its values
    // by them at run time.
    void randomOperations_keepTheSharedStateWhole_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("steps");
        // A seed from the environment replaces the fixed rows and runs 3000 steps, twice the usual
        // 1500, so a step reported by an ordinary run lies within the rerun. Text that is no
        // number becomes seed 0.
        const QByteArray fixed = qgetenv("SNARLWISE_SEED");
        if (!fixed.isEmpty()) {
            QTest::newRow("chosen seed") << fixed.toUInt() << 3000;
            return;
        }
        // Fixed seeds keep ordinary runs repeatable: a failure seen once comes back on the same
        // build instead of depending on the clock.
        for (unsigned seed : {1u, 2u, 3u, 20261215u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 1500;
    }

    // The same test object serves all rows, so whatever a row needs is set anew here before the
    // first step. QVERIFY and QCOMPARE return from the function on failure, hence the first broken
    // step ends the row.
    void randomOperations_keepTheSharedStateWhole()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, steps);
        // Seeding restarts the sequence for this row. The standard leaves the algorithms of
        // uniform_int_distribution and shuffle open, so a seed may give other steps with another
        // standard library.
        m_random.seed(seed);
        m_frame = startProgram();
        QVERIFY(m_frame);
        desktop().onMessage = {};
        // Both working folders lie below TMPDIR; if it is unset, QDir falls back to the current
        // directory.
        const QString saveFolder = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("print"));
        QDir().mkpath(saveFolder);
        m_saveFolder = saveFolder;
        const QString workshop = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("workshop"));
        QDir().mkpath(workshop);
        m_participantFiles = Workshop::WriteFiles(workshop);
        // act() draws an index with pick(5) into this list, so the number here and there must
        // change together.
        QCOMPARE(m_participantFiles.size(), 5);

        for (int step = 0; step < steps; ++step) {
            // The notes describe one step only. Left standing, an analysis from an earlier step
            // would be checked against a graph that later operations have rightly changed.
            m_lastAnalysis = false;
            m_keysTyped = false;
            m_typedPicks.clear();
            const QString operation = act();
            // Popups go first, since an open list or menu would catch the keys and clicks meant
            // for the next step; settling then lets the program finish its work before the state
            // is judged.
            closePopups();
            settle();
            const QString broken = brokenInvariant();
            // The marker %1 stands twice in the message, and one arg() fills both places with the
            // seed. The two texts go in with a single call, so a percent sign inside the
            // operation's name is not taken for a marker.
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2 (%3): %4 — rerun with "
                                                                 "SNARLWISE_SEED=%1")
                                                      .arg(seed)
                                                      .arg(step)
                                                      .arg(operation, broken)));
        }

        // Undoing everything gives the field it started from; redoing as far the field it ended with.
        closePopups();
        // Taking the keyboard away first lets a text field that records its text on losing focus
        // do so now, before the history is measured. Later it would change the count or cut off
        // the steps to redo.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        settle();
        QUndoStack& history = m_frame->Document().UndoStack();
        // A copy, because undoing changes the model's own field.
        const CProblemField end = m_frame->Model().Field();
        const QByteArray endBytes = WriteFieldFile(withoutPlaces(end));
        // The run may end with steps undone, so index and count can differ. With 40 steps made and
        // 3 undone, reached is 37: the redo loop must stop there, for step 38 would lead past the
        // field saved in end.
        const int reached = history.index();
        const int made = history.count();
        while (history.canUndo())
            history.undo();
        settle();
        // Undo makes no step of its own: a text field losing the keyboard on the way adds nothing.
        QCOMPARE(history.count(), made);
        // The program starts with an empty field, so a difference here means that some change went
        // past the history or that a step does not take back all it did.
        QVERIFY(m_frame->Model().Field() == CProblemField());
        // The canRedo() guard ends the loop if the history runs out before reached; redo() would
        // then do nothing and the index would stand still.
        while (history.index() < reached && history.canRedo())
            history.redo();
        settle();
        QVERIFY(withoutPlaces(m_frame->Model().Field()) == withoutPlaces(end));
        // Comparing the written bytes as well covers the form in which the field is saved, beside
        // what operator== looks at.
        QCOMPARE(WriteFieldFile(withoutPlaces(m_frame->Model().Field())), endBytes);
    }

private:
    // Vertices the graph window placed as it painted are no step of the user's.
    static CProblemField withoutPlaces(CProblemField field)
    {
        // The parameter is a copy, so clearing the places leaves the model alone. A field without
        // a graph passes through unchanged.
        if (field.graph) {
            field.graph->positions.clear();
            field.graph->firstPositions.clear();
        }
        return field;
    }

    // Gives a number from 0 to count - 1, and pick(2) serves as a coin. The count must be at least
    // 1, as an empty range is undefined for the distribution; callers therefore check sizes first.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // Searches the windows that are really open instead of the frame's records, which are
    // themselves under test. Null when no window of the kind is open.
    template <class T> T* window() const
    {
        for (QMdiSubWindow* w : m_frame->TabArea()->subWindowList()) {
            if (auto* found = qobject_cast<T*>(w))
                return found;
        }
        return nullptr;
    }

    // Joins one to four pieces chosen to strain text handling: Cyrillic, markup, a character
    // outside the 16-bit range, a line break, a backslash and a lone space. A draw of 3 runs i
    // through 3, 2, 1, 0 and so gives four pieces; the result may be blank throughout.
    QString randomText()
    {
        static const QStringList pieces = {QStringLiteral("Нехватка кадров"), QStringLiteral("<b>жирно</b>"),
                                           QStringLiteral("😀"), QStringLiteral("中文"), QStringLiteral("\n"),
                                           QStringLiteral("a\\b"), QStringLiteral(" ")};
        QString text;
        for (int i = pick(4); i >= 0; --i)
            text += pieces.at(pick(static_cast<int>(pieces.size())));
        return text;
    }

    // Finds the button by object name and presses it as a user could. A closed window, a missing
    // button or a disabled one makes the step an idle one, which lets act() call this without
    // checks of its own.
    void pressButton(CWorkWindow* in, const char* name)
    {
        if (!in)
            return;
        if (auto* button = in->findChild<CMyButton*>(QLatin1String(name)); button && button->isEnabled())
            click(button);
    }

    // Draws one operation and returns its name for the failure message. An operation whose window
    // is closed does nothing, but the step is still checked. Repeated case labels make an
    // operation likelier: undo has two of 28 chances, FINISH one.
    QString act()
    {
        // Looked up afresh for each step, since the step before may have closed or replaced any of
        // the three windows.
        auto* entry = window<CProblemEnteR>();
        auto* table = window<CDependTable>();
        auto* graf = window<CGraf>();
        switch (pick(28)) {
        case 0: {
            const int item = pick(3);
            CListBoxEx* list = m_frame->m_wndMainList->m_pList;
            doubleClick(list->viewport(), list->visualItemRect(list->item(item)).center());
            return QStringLiteral("navigation item %1").arg(item);
        }
        case 1:
        case 2:
            // The button is left alone from 14 problems on, which holds a list grown by it to 14 *
            // 13 / 2 = 91 pairs.
            if (entry && entry->GetProblemCount() < 14)
                pressButton(entry, "ADD");
            return QStringLiteral("ADD");
        case 3:
            if (entry && entry->GetProblemCount() > 0) {
                CTextField* field = entry->ProblemField(pick(entry->GetProblemCount()));
                if (field->isEnabled()) {
                    field->setFocus();
                    typeText(field, randomText());
                }
            }
            return QStringLiteral("typing");
        case 4:
            pressButton(entry, "FINISH");
            return QStringLiteral("FINISH");
        case 5:
            pressButton(entry, "TABLE");
            return QStringLiteral("TABLE");
        case 6: {
            CWorkWindow* windows[] = {entry, table, graf};
            pressButton(windows[pick(3)], "TAB_SWITCH");
            return QStringLiteral("TAB_SWITCH");
        }
        case 7:
            // With fewer than two problems there is no pair and so no cell to open;
            // openRandomCell() relies on this check. Its true result also promises the popup used
            // on the next line.
            if (table && table->GetProblemCount() > 1 && openRandomCell(table)) {
                QWidget* list = QApplication::activePopupWidget()->findChild<QAbstractItemView*>();
                for (int i = pick(3); i > 0; --i)
                    QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            }
            return QStringLiteral("cell");
        case 15:
            if (table && table->GetProblemCount() > 1)
                return typeInCells(table);
            return QStringLiteral("keys in the cells");
        case 8:
            if (table) {
                // A table older than the list is made anew before the analysis.
                pressButton(table, "ANALYSE");
                m_lastAnalysis = true;
                // Read through the frame and not through the local pointer, which may name the
                // table that the press has just replaced.
                m_analysedCount = m_frame->m_pDependTable->GetProblemCount();
            }
            return QStringLiteral("ANALYSE");
        case 9:
            pressButton(graf, "REPORT");
            return QStringLiteral("REPORT");
        case 10:
            // The answer has to lie ready before the click that opens the dialog.
            desktop().saveAnswers = {pick(2) ? QString() : m_saveFolder + QStringLiteral("/field.htm")};
            pressButton(graf, "SAVE_FOR_PRINT");
            return QStringLiteral("SAVE_FOR_PRINT");
        case 11: {
            CWorkWindow* windows[] = {entry, table, graf};
            if (CWorkWindow* w = windows[pick(3)])
                w->close();
            return QStringLiteral("close a window");
        }
        case 12:
            m_frame->resize(500 + pick(900), 350 + pick(600));
            return QStringLiteral("resize");
        case 13: {
            CWorkWindow* windows[] = {entry, table};
            if (CWorkWindow* w = windows[pick(2)]) {
                static const QAbstractSlider::SliderAction actions[] = {
                    QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                    QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                    QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderToMinimum};
                QScrollBar* bar = w->ScrollBar(pick(2) ? Qt::Vertical : Qt::Horizontal);
                // A hidden bar is out of the user's reach, so it is not moved here either.
                if (bar->isVisible())
                    bar->triggerAction(actions[pick(6)]);
            }
            return QStringLiteral("scroll");
        }
        case 16:
        case 17:
            // The key goes to whichever widget holds the keyboard, as it would for a user, so a
            // text field may receive it before the frame.
            QTest::keyClick(focusOrFrame(), Qt::Key_Z, Qt::ControlModifier);
            return QStringLiteral("undo");
        case 18:
            QTest::keyClick(focusOrFrame(), pick(2) ? Qt::Key_Y : Qt::Key_Z,
                            pick(2) ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            return QStringLiteral("redo");
        case 19:
        case 20:
            if (entry && entry->GetProblemCount() > 0)
                return rowKey(entry);
            return QStringLiteral("row keys");
        case 22:
        case 23:
            return merge();
        case 24:
            return groupCommand(Ids::CmdGroupAddParticipant, {}, {m_participantFiles[pick(5)]});
        case 25:
            if (table && table->GroupBar())
                return share(table->GroupBar());
            return QStringLiteral("share");
        case 26:
            if (table && table->GroupBar()) {
                // To the next dispute, and a pick typed there settles it.
                table->Grid()->setFocus();
                // If the grid still has the keyboard after F8, typeInCells() skips its opening
                // click and its first key lands in the cell F8 went to.
                QTest::keyClick(table->Grid(), Qt::Key_F8);
                if (table->Grid()->hasFocus())
                    return typeInCells(table);
            }
            return QStringLiteral("next dispute");
        case 27:
            if (table && table->GroupBar())
                return participants(table->GroupBar());
            return QStringLiteral("participants");
        // Numbers 14 and 21 have no case and arrive here. Reopening a closed entry window keeps
        // the run alive, as typing, adding and the row keys do nothing without it.
        default:
            if (!entry) {
                CListBoxEx* list = m_frame->m_wndMainList->m_pList;
                doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
            }
            return QStringLiteral("open the entry window");
        }
    }

    // Two or three of the workshop's files put together, the questions answered at random.
    QString merge()
    {
        // Shuffles a copy, so the member keeps its order. The generator is the shared one, which
        // ties the choice to the seed; mid() then keeps the first two or three names.
        QStringList files = m_participantFiles;
        std::shuffle(files.begin(), files.end(), m_random);
        files = files.mid(0, 2 + pick(2));
        static const Desktop::Answer answers[] = {Desktop::Answer::Yes, Desktop::Answer::No, Desktop::Answer::Cancel};
        // The files form one inner list, the answer to a single dialog. The first question may get
        // any of the three answers, the second only Yes or No, as pick(2) does not reach Cancel.
        return groupCommand(Ids::CmdGroupMerge, {files}, {}, {answers[pick(3)], answers[pick(2)]});
    }

    // A command of the ribbon's panel «Анализ» with the dialogs it opens answered.
    QString groupCommand(int id, const QList<QStringList>& many, const QStringList& one,
                         const QList<Desktop::Answer>& answers = {})
    {
        // Answers are set before the click because the command asks for them while it runs.
        desktop().openManyAnswers = many;
        desktop().openAnswers = one;
        desktop().answers = answers;
        for (CRibbonButton* button : m_frame->m_wndRibbonBar->findChildren<CRibbonButton*>()) {
            // Only a small, enabled button counts, so a button of another kind with the same
            // command is passed over. While the command is disabled nothing is clicked.
            if (button->CommandId() == id && button->GetKind() == CRibbonButton::Kind::Small && button->isEnabled())
                click(button);
        }
        // File answers left unused, for instance when no button was clicked, must not feed a
        // dialog of a later step.
        desktop().openManyAnswers.clear();
        desktop().openAnswers.clear();
        return QStringLiteral("group command %1").arg(id);
    }

    // The share chooser by its keys; its own share typed, wrong or cancelled at times.
    QString share(CGroupBar* bar)
    {
        static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = keys[pick(4)];
        static const QStringList typed = {QStringLiteral("60"), QStringLiteral("100"), QStringLiteral("сорок"),
                                          QString()};
        // Whether a key leads to the question about an own share depends on where the chooser
        // stands, so a text is laid ready for each key and dropped afterwards if nobody asked.
        desktop().textAnswers = {typed[pick(4)]};
        bar->ShareChooser()->setFocus();
        QTest::keyClick(bar->ShareChooser(), key);
        desktop().textAnswers.clear();
        return QStringLiteral("share key %1").arg(key, 0, 16);
    }

    // A participant renamed or removed from the bar's menu.
    QString participants(CGroupBar* bar)
    {
        const std::vector<std::string>& names = m_frame->Model().Field().group->votes.participants;
        // The name is copied into a QString before the menu opens, because renaming or removing
        // changes the very list that names refers to. The list must not be empty, or pick() would
        // get 0.
        const QString name = Q(names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))]);
        const bool rename = pick(2);
        // The menu item is found by its text, so it is built from the same program texts with the
        // name filled in.
        const QString item = Q(rename ? Text::GroupRename : Text::GroupRemove).arg(name);
        // Trimming may leave nothing, as when just spaces and line breaks were drawn, so an empty
        // new name is tried too.
        desktop().textAnswers = {randomText().trimmed()};
        desktop().answers = {pick(2) ? Desktop::Answer::Yes : Desktop::Answer::No};
        QPushButton* button = bar->ParticipantsButton();
        // The click is handed over as a function, so that the helper runs it itself and can deal
        // with the menu it opens.
        chooseFromMenuOpenedBy(m_frame, item, [button] { click(button); });
        desktop().textAnswers.clear();
        return item;
    }

    // Falls back to the frame when no widget has the keyboard, so callers get a target for their
    // key in either case.
    QWidget* focusOrFrame() const
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : m_frame;
    }

    // A key on a row's number: reword, delete (answered at random), move up or down.
    QString rowKey(CProblemEnteR* entry)
    {
        const int k = pick(entry->GetProblemCount());
        QWidget* number = entry->NumberLabel(k);
        // The row must be in view before the click, which falls where the number label stands.
        entry->ScrollToRow(k);
        click(number);
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_F2, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_Down, Qt::AltModifier}};
        const auto& [key, modifiers] = keys[pick(4)];
        // Set for each key though not each asks; Delete is the one that needs it.
        desktop().answers = {pick(2) ? Desktop::Answer::Yes : Desktop::Answer::No};
        QTest::keyClick(number, key, modifiers);
        // F2 moves the keyboard into the row's text, so the typing goes to the widget focused now
        // and no longer to the number.
        if (key == Qt::Key_F2 && QApplication::focusWidget())
            typeText(QApplication::focusWidget(), randomText() + QLatin1Char('\n'));
        return QStringLiteral("row %1 key %2").arg(k + 1).arg(key, 0, 16);
    }

    // Clicks a drop-down cell where the user sees it, which opens its list.
    bool openRandomCell(CDependTable* table)
    {
        // Cells lie below the diagonal, one for each pair. With 5 problems the row is 2 to 5, and
        // for row 4 the column is 1 to 3, so a problem is never paired with itself. Needs at least
        // two problems.
        const int row = 2 + pick(table->GetProblemCount() - 1);
        const int column = 1 + pick(row - 1);
        if (!scrollCellIntoSight(table, row, column))
            return false;
        QPoint at = table->CellRect(row, column).topLeft() + QPoint(60, 8);
        QWidget* cell = controlAt(table->Client(), at);
        click(cell, at);
        // A click need not open a list, so the result tells callers whether there is a popup they
        // may use.
        return QApplication::activePopupWidget() != nullptr;
    }

    // A few keys in the cells: moves, picks typed, the list opened.
    QString typeInCells(CDependTable* table)
    {
        CDependGrid* grid = table->Grid();
        // A grid without the keyboard gets it by a click on a cell; Escape then closes the list
        // that the click opened and leaves the cell as the starting point. If no cell opens,
        // m_keysTyped stays false and the checks on typing are skipped.
        if (!grid->hasFocus()) {
            if (!openRandomCell(table))
                return QStringLiteral("keys in the cells (no cell in sight)");
            QTest::keyClick(QApplication::activePopupWidget()->findChild<QAbstractItemView*>(), Qt::Key_Escape);
        }
        // The text travels with the key because picks are made by character, while moves carry
        // none.
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
        };
        static const Key keys[] = {
            {Qt::Key_Left, Qt::NoModifier, ""},       {Qt::Key_Right, Qt::NoModifier, ""},
            {Qt::Key_Up, Qt::NoModifier, ""},         {Qt::Key_Down, Qt::NoModifier, ""},
            {Qt::Key_Tab, Qt::NoModifier, ""},        {Qt::Key_Backtab, Qt::ShiftModifier, ""},
            {Qt::Key_Home, Qt::NoModifier, ""},       {Qt::Key_End, Qt::NoModifier, ""},
            {Qt::Key_Home, Qt::ControlModifier, ""},  {Qt::Key_End, Qt::ControlModifier, ""},
            {Qt::Key_PageUp, Qt::NoModifier, ""},     {Qt::Key_PageDown, Qt::NoModifier, ""},
            {Qt::Key_0, Qt::NoModifier, "0"},         {Qt::Key_Greater, Qt::ShiftModifier, ">"},
            {Qt::Key_Period, Qt::NoModifier, "."},    {Qt::Key_Less, Qt::ShiftModifier, "<"},
            {Qt::Key_Comma, Qt::NoModifier, ","},     {Qt::Key_Space, Qt::NoModifier, " "},
            {Qt::Key_Down, Qt::AltModifier, ""},
        };
        QString typed;
        // Sends one to six keys, fewer if a key takes the keyboard away from the grid.
        for (int count = 1 + pick(6); count > 0 && grid->hasFocus(); --count) {
            const Key& key = keys[pick(static_cast<int>(std::size(keys)))];
            // The cell is noted before the key is sent, for the key may move the grid on and the
            // pick belongs to the cell it was typed in.
            const int row = grid->CurrentRow();
            const int column = grid->CurrentColumn();
            QTest::sendKeyEvent(QTest::Click, grid, key.key, QString::fromLatin1(key.text), key.modifiers);
            typed += QStringLiteral(" %1").arg(key.key, 0, 16);
            // A key that opened the list has picked nothing yet, so the list is closed and no pick
            // is noted.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup->findChild<QAbstractItemView*>(), Qt::Key_Escape);
                continue;
            }
            // Maps a typed character to the text its cell must show. The unshifted neighbours
            // count as well: both > and . give -->, both < and , give <--.
            static const QHash<QString, QString> picks = {
                {QStringLiteral("0"), QStringLiteral("0")},   {QStringLiteral(">"), QStringLiteral("-->")},
                {QStringLiteral("."), QStringLiteral("-->")}, {QStringLiteral("<"), QStringLiteral("<--")},
                {QStringLiteral(","), QStringLiteral("<--")}};
            const auto picked = picks.constFind(QString::fromLatin1(key.text));
            if (picked == picks.cend())
                continue;
            // A later pick in the same cell replaces the earlier one. After > and then 0 in row 3,
            // column 1, only 0 is expected there.
            m_typedPicks.removeIf([row, column](const TypedPick& p) { return p.row == row && p.column == column; });
            m_typedPicks.append({table, row, column, *picked});
        }
        m_keysTyped = true;
        return QStringLiteral("keys in the cells:") + typed;
    }

    // Loops because closing one popup can bring another to the front, such as a menu below its
    // submenu.
    void closePopups()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Compares the open windows, the frame's records and the model with one another, and returns
    // the first mismatch in words or an empty string. Cheap structural checks come first, as the
    // later ones use the records those have confirmed.
    QString brokenInvariant() const
    {
        int entries = 0;
        int tables = 0;
        int grafs = 0;
        const QList<QMdiSubWindow*> windows = m_frame->TabArea()->subWindowList();
        for (QMdiSubWindow* w : windows) {
            entries += qobject_cast<CProblemEnteR*>(w) != nullptr;
            tables += qobject_cast<CDependTable*>(w) != nullptr;
            grafs += qobject_cast<CGraf*>(w) != nullptr;
        }
        if (entries > 1 || tables > 1 || grafs > 1)
            return QStringLiteral("two windows of one kind");
        // The record must be set exactly when a window of the kind is open, and must name one in
        // the list. A record left over after closing (no window, yet not null) fails the first
        // half.
        if ((entries == 1) != (m_frame->m_pProblemEnter != nullptr) ||
            (m_frame->m_pProblemEnter && !windows.contains(m_frame->m_pProblemEnter)))
            return QStringLiteral("entry record does not name the entry window");
        if ((tables == 1) != (m_frame->m_pDependTable != nullptr) ||
            (m_frame->m_pDependTable && !windows.contains(m_frame->m_pDependTable)))
            return QStringLiteral("table record does not name the table window");
        if ((grafs == 1) != (m_frame->m_pGraf != nullptr) || (m_frame->m_pGraf && !windows.contains(m_frame->m_pGraf)))
            return QStringLiteral("graph record does not name the graph window");
        const CProblemField& field = m_frame->Model().Field();
        if (auto* entry = m_frame->m_pProblemEnter.data();
            entry && entry->GetProblemCount() != static_cast<int>(field.entry.problems.size()))
            return QStringLiteral("the entry window shows %1 rows of %2").arg(entry->GetProblemCount()).arg(field.entry.problems.size());
        // An open table window requires a table in the field; the test for its absence comes
        // first, since the size is read through it.
        if (auto* table = m_frame->m_pDependTable.data();
            table && (!field.table || table->GetProblemCount() != static_cast<int>(field.table->problems.size())))
            return QStringLiteral("the table window shows another table than the field's");
        if (m_keysTyped) {
            for (const TypedPick& typed : m_typedPicks) {
                // Comparing the pointers first matters: the table typed into may be gone, and its
                // pointer is followed only if the frame still names it.
                if (typed.table == m_frame->m_pDependTable &&
                    Q(typed.table->GetCellText(typed.row, typed.column)) != typed.text)
                    return QStringLiteral("row %1, column %2 typed %3 but shows %4")
                        .arg(typed.row)
                        .arg(typed.column)
                        .arg(typed.text, Q(typed.table->GetCellText(typed.row, typed.column)));
            }
            CDependTable* table = m_frame->m_pDependTable;
            // The whole rectangle must lie inside the client area, so a cell cut off at the edge
            // fails too. Without the keyboard in the grid, the current cell may be scrolled away
            // freely.
            if (table && table->Grid()->hasFocus() &&
                !table->GetClientRect().contains(
                    table->CellRect(table->Grid()->CurrentRow(), table->Grid()->CurrentColumn())))
                return QStringLiteral("the cell with the keyboard is out of sight");
        }
        if (m_lastAnalysis) {
            const std::size_t n = static_cast<std::size_t>(m_analysedCount);
            // The graph holds one influence for each pair: 5 problems give 5 * 4 / 2 = 10, a
            // single one gives 0. An empty table is exempt.
            if (graphDots(m_frame).size() != n * (n - 1) / 2 && n > 0)
                return QStringLiteral("%1 influences after analysing %2 problems").arg(graphDots(m_frame).size()).arg(n);
        }
        return {};
    }

    // The one source of chance in the test. An extra or missing draw anywhere shifts all later
    // choices, so after such a change an old seed no longer replays its old run.
    std::mt19937 m_random;
    CMainFrame* m_frame = nullptr;
    QString m_saveFolder;
    QStringList m_participantFiles;
    bool m_lastAnalysis = false;
    // Taken at the moment of the analysis and valid only while m_lastAnalysis is set.
    int m_analysedCount = 0;
    // Picks typed in this step, the last of each cell, each to be seen in its cell.
    struct TypedPick {
        // Not owned and possibly outlived by this entry, so it is compared with the frame's record
        // before use.
        CDependTable* table;
        int row;
        int column;
        QString text;
    };
    QList<TypedPick> m_typedPicks;
    bool m_keysTyped = false;
};

// The moc output is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
SNARLWISE_TEST_MAIN(RandomOpsTest)
#include "tst_randomops.moc"
