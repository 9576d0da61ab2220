#pragma once

#include "field/groupfield.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CDocument;
class CSharedState;

// «Объединить таблицы...» and «Добавить участника...»: participants' tables
// from their files put together into a group field, one step of the undo
// stack each. A file that cannot be read changes nothing and says why.
class CFieldMerge {
public:
    // frame: the owner of questions and messages; field: the document the steps are pushed on.
    CFieldMerge(CSharedState& frame, CDocument& field);

    void OnMerge();
    void OnAddParticipant();

private:
    // The participants' tables, or nothing after a message.
    std::optional<std::vector<GroupField::CParticipant>> ReadAll(const QStringList& paths);
    // Keep every problem or only the common ones; nothing when the user cancels.
    std::optional<ProblemMatch::Keep> AskKeep(const QStringList& paths,
                                              const std::vector<GroupField::CParticipant>& participants);
    void Say(const QString& text, bool error);

    CSharedState& m_frame;
    CDocument& m_field;
};
