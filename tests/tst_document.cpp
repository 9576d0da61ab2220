#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Two problems typed and taken over.
CProblemField TwoProblems()
{
    CProblemField field;
    for (const char* text : {"Отток", "Сроки"}) {
        field = FieldEdits::AddProblem(field);
        field.entry.problems.back().text = text;
    }
    return FieldEdits::Finish(field);
}

void AddProblem(CDocument& document)
{
    const CProblemField& field = document.Model().Field();
    document.Push(new CPartsCommand(document.Model(), QStringLiteral("ADD"), CFieldModel::Entry, field,
                                    FieldEdits::AddProblem(field)));
}

CTextSlot FirstRow(const CDocument& document)
{
    return {CTextSlot::Kind::Row, document.Model().Field().entry.problems.front().id};
}

// One change typed into the first row's field during the given time it had the keyboard.
void Type(CDocument& document, const std::string& text, quint64 typing)
{
    const CTextSlot slot = FirstRow(document);
    document.Push(new CTextCommand(document.Model(), slot, document.Model().Text(slot), text, typing));
}
} // namespace

// The document without a window: its modified state is the undo stack's clean state.
class DocumentTest : public QObject {
    Q_OBJECT

private slots:
    void modifiedState_followsTheStack()
    {
        CDocument document;
        document.Load(TwoProblems(), true);
        QSignalSpy modified(&document, &CDocument::modified);
        QVERIFY(!document.IsModified());

        AddProblem(document);
        QVERIFY(document.IsModified());
        QCOMPARE(modified.count(), 1);
        document.UndoStack().undo();
        QVERIFY(!document.IsModified());
        document.UndoStack().redo();
        QVERIFY(document.IsModified());

        // Saved after the step: undone is away from the file, redone is back at it.
        document.SetClean();
        QVERIFY(!document.IsModified());
        document.UndoStack().undo();
        QVERIFY(document.IsModified());
        document.UndoStack().redo();
        QVERIFY(!document.IsModified());
        QCOMPARE(modified.count(), 5);
    }

    void loading_isNoChangeOfTheUser()
    {
        CDocument document;
        AddProblem(document);
        QSignalSpy modified(&document, &CDocument::modified);
        QSignalSpy changed(&document, &CDocument::modifiedChanged);
        bool shown = false;
        document.Load(TwoProblems(), true, [&] {
            // What the windows shown now do to the model is no change either.
            document.Model().SetText({CTextSlot::Kind::EntryTitle, 0}, std::string("Заголовок"));
            shown = true;
        });
        QVERIFY(shown);
        QCOMPARE(modified.count(), 0);
        QVERIFY(changed.count() > 0);
        QVERIFY(!document.IsModified());
        QVERIFY(!document.UndoStack().canUndo());
        QCOMPARE(document.Model().Field().entry.problems.size(), std::size_t(2));
    }

    // Restored work is saved nowhere: no undo makes it clean.
    void loadingUnsavedWork_isModifiedUntilSaved()
    {
        CDocument document;
        document.Load(TwoProblems(), false);
        QVERIFY(document.IsModified());
        AddProblem(document);
        document.UndoStack().undo();
        QVERIFY(document.IsModified());
        document.SetClean();
        QVERIFY(!document.IsModified());
    }

    // All that is typed while a field has the keyboard is one step; typed
    // back to what it was, the step goes and the field is as saved again.
    void typing_isOneStepPerTimeWithTheKeyboard()
    {
        CDocument document;
        document.Load(TwoProblems(), true);
        Type(document, "Отто", 1);
        QVERIFY(document.IsModified());
        Type(document, "Отт", 1);
        Type(document, "От", 1);
        QCOMPARE(document.UndoStack().count(), 1);
        QCOMPARE(document.Model().Text(FirstRow(document)), std::optional<std::string>("От"));

        Type(document, "Отток", 1);
        QCOMPARE(document.UndoStack().count(), 0);
        QVERIFY(!document.IsModified());

        Type(document, "Спрос", 2);
        Type(document, "Спрос упал", 3);
        QCOMPARE(document.UndoStack().count(), 2);
        document.UndoStack().undo();
        QCOMPARE(document.Model().Text(FirstRow(document)), std::optional<std::string>("Спрос"));
    }

    // What is typed after a save is a step of its own, whose undo goes back to the saved text.
    void typingAfterASave_isAStepOfItsOwn()
    {
        CDocument document;
        document.Load(TwoProblems(), true);
        Type(document, "Отток клиентов", 1);
        document.SetClean();
        Type(document, "Отток клиентов растёт", 1);
        QCOMPARE(document.UndoStack().count(), 2);
        QVERIFY(document.IsModified());
        document.UndoStack().undo();
        QVERIFY(!document.IsModified());
        QCOMPARE(document.Model().Text(FirstRow(document)), std::optional<std::string>("Отток клиентов"));
    }
};

QTEST_GUILESS_MAIN(DocumentTest)
#include "tst_document.moc"
