#pragma once

#include "field/fieldmodel.h"

#include <QUndoCommand>

// The user's edits of the field as steps of the one undo stack. Each step
// keeps only what it changed, and shows what it changed when undone or redone.

// Parts of the field replaced whole: ADD, FINISH, a pasted list, a change of
// the list, TABLE, ANALYSE.
class CPartsCommand : public QUndoCommand {
public:
    // before and after are whole fields; only the given parts are kept.
    CPartsCommand(CFieldModel& model, const QString& text, CFieldModel::Parts parts, const CProblemField& before,
                  const CProblemField& after);
    // The same, the parts kept taken from after rather than copied: a dense
    // graph's list of influences is megabytes.
    CPartsCommand(CFieldModel& model, const QString& text, CFieldModel::Parts parts, const CProblemField& before,
                  CProblemField&& after);
    // What undo and redo bring into sight: a part and a place in it.
    void SetReveal(CFieldModel::Part part, int first, int second = 0);

    void undo() override;
    void redo() override;

private:
    void Apply(const CProblemField& state);

    CFieldModel& m_model;
    CFieldModel::Parts m_parts;
    CProblemField m_before;
    CProblemField m_after;
    CFieldModel::Part m_revealPart = CFieldModel::Entry;
    int m_revealFirst = -1;
    int m_revealSecond = 0;
    bool m_bPushed = false;
};

// A change of a group field's group part and the table made of it: a merge,
// the share, a participant added, removed or renamed.
class CGroupCommand : public CPartsCommand {
public:
    CGroupCommand(CFieldModel& model, const QString& text, const CProblemField& after);
};

// One pick of the table, kept by its two problems. In a group field's table
// it settles the pair (see GroupField::SettlementOf).
class CPickCommand : public QUndoCommand {
public:
    CPickCommand(CFieldModel& model, int row, int column, Pick pick);

    void undo() override;
    void redo() override;

private:
    void Apply(Pick pick, std::optional<Pick> settlement);

    CFieldModel& m_model;
    ProblemId m_rowId;
    ProblemId m_columnId;
    Pick m_before;
    Pick m_after;
    bool m_bGroup = false;
    std::optional<Pick> m_settledBefore;
    std::optional<Pick> m_settledAfter;
    bool m_bPushed = false;
};

// A text the user typed in place, one step from the moment the field took
// the keyboard until it lost it: every change typed in that time is pushed
// and merges into the step the first one made.
class CTextCommand : public QUndoCommand {
public:
    // typing: the time one field had the keyboard; the changes of one merge.
    CTextCommand(CFieldModel& model, const CTextSlot& slot, std::optional<std::string> before,
                 std::optional<std::string> after, quint64 typing = 0);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(const std::optional<std::string>& text);

    CFieldModel& m_model;
    CTextSlot m_slot;
    std::optional<std::string> m_before;
    std::optional<std::string> m_after;
    quint64 m_nTyping;
    // The field shows the text as it is typed: the first redo brings nothing into sight.
    bool m_bTyped = true;
};

// Where the graph's vertices stand: a drag, «Упорядочить граф» or going back
// to the first placement.
class CPositionsCommand : public QUndoCommand {
public:
    CPositionsCommand(CFieldModel& model, const QString& text, std::vector<CPoint> before,
                      std::vector<CPoint> after);

    void undo() override;
    void redo() override;

private:
    CFieldModel& m_model;
    std::vector<CPoint> m_before;
    std::vector<CPoint> m_after;
};
