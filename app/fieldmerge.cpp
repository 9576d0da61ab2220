/*
 * Builds a group field from several participants' files, or adds one more participant to a group
 * field already open. Both commands read through ReadAll, which gives the participants in the
 * order of the paths or nothing at all. A merge then tells equal names apart, settles which
 * problems to keep, asks before replacing existing work and pushes a single command. An empty
 * optional from a helper means the user has already been told or has cancelled, so callers just
 * return.
 */
#include "app/fieldmerge.h"

#include "app/participantfile.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/fieldfile.h"
#include "platform/desktop.h"

#include <QFileInfo>

#include <map>

namespace {
// How many missing problems a message names before it counts the rest.
constexpr std::size_t kNamedMissing = 8;

QStringList Filters()
{
    return {Q(Text::GroupFilterTables), Q(Text::GroupFilterField), Q(Text::ImportFilterTable),
            Q(Text::AllFilesFilter)};
}

// Ten texts give eight quoted names and a tail that counts the other 2; exactly eight give no
// tail.
QString Listed(const std::vector<std::string>& texts)
{
    QStringList named;
    for (std::size_t k = 0; k < texts.size() && k < kNamedMissing; ++k)
        named.append(QStringLiteral("«%1»").arg(Q(texts[k])));
    QString list = named.join(QStringLiteral(", "));
    if (texts.size() > kNamedMissing)
        list += Q(Text::GroupMoreMissing).arg(texts.size() - kNamedMissing);
    return list;
}

// Two files of the same name give two participants told apart by a number.
void NameApart(std::vector<GroupField::CParticipant>& participants)
{
    // Counts how often each name as read has come up so far; a new key starts at 0. Three
    // participants called "Ann" become "Ann", "Ann (2)" and "Ann (3)".
    std::map<std::string, int> seen;
    for (GroupField::CParticipant& participant : participants) {
        const int repeat = seen[participant.name]++;
        if (repeat > 0)
            participant.name += " (" + std::to_string(repeat + 1) + ")";
    }
}
} // namespace

CFieldMerge::CFieldMerge(CSharedState& frame, CDocument& field) : m_frame(frame), m_field(field)
{
}

void CFieldMerge::Say(const QString& text, bool error)
{
    Desktop::instance().messageBox(m_frame.FrameWidget(), text, Q(error ? Text::ErrorCaption : Text::MessageCaption),
                                   error ? Desktop::Icon::Error : Desktop::Icon::Information);
}

// All or nothing: the first file that cannot be read, or that holds no problems, ends the run with
// a message naming it. On success participants[k] comes from paths[k], which AskKeep needs to name
// the right file.
std::optional<std::vector<GroupField::CParticipant>> CFieldMerge::ReadAll(const QStringList& paths)
{
    std::vector<GroupField::CParticipant> participants;
    for (const QString& path : paths) {
        CParticipantRead read = ReadParticipant(path);
        if (!read.participant) {
            Say(Q(Text::GroupMergeFailed).arg(QFileInfo(path).absoluteFilePath(), read.error), true);
            return std::nullopt;
        }
        if (read.participant->problems.empty()) {
            Say(Q(Text::GroupMergeFailed).arg(QFileInfo(path).absoluteFilePath(), Q(Text::GroupFileNoProblems)),
                true);
            return std::nullopt;
        }
        participants.push_back(std::move(*read.participant));
    }
    return participants;
}

std::optional<ProblemMatch::Keep> CFieldMerge::AskKeep(const QStringList& paths,
                                                      const std::vector<GroupField::CParticipant>& participants)
{
    std::vector<std::vector<std::string>> lists;
    for (const GroupField::CParticipant& participant : participants)
        lists.push_back(participant.problems);
    // Matching with Keep::All serves twice: it gives the size of the full union for the limit
    // check, and shows for each list what it lacks. Lists that do not differ need no question.
    const ProblemMatch::CMatch all = ProblemMatch::Match(lists, ProblemMatch::Keep::All);
    if (std::cmp_greater(all.problems.size(), FieldFile::MaxProblems)) {
        Say(Q(Text::GroupFileTooManyProblems).arg(FieldFile::MaxProblems), true);
        return std::nullopt;
    }
    if (!all.ListsDiffer())
        return ProblemMatch::Keep::All;
    QStringList lacks;
    // One index serves lists, missing and paths, so the participants must still be in the order of
    // the paths here.
    for (std::size_t l = 0; l < lists.size(); ++l) {
        if (!all.missing[l].empty())
            lacks.append(Q(Text::GroupMissingFrom)
                             .arg(QFileInfo(paths[static_cast<qsizetype>(l)]).fileName(), Listed(all.missing[l])));
    }
    const Desktop::Answer answer = Desktop::instance().question(
        m_frame.FrameWidget(), Q(Text::GroupMissingQuestion).arg(lacks.join(QLatin1Char('\n'))), Q(Text::AppTitle),
        true);
    if (answer == Desktop::Answer::Cancel)
        return std::nullopt;
    // Cancel has already returned, so Yes keeps the union and the remaining answer keeps the
    // common problems.
    const ProblemMatch::Keep keep = answer == Desktop::Answer::Yes ? ProblemMatch::Keep::All
                                                                   : ProblemMatch::Keep::Common;
    // Lists such as {a, b} and {c} share nothing, and a field without problems would come of it;
    // the merge stops with a message instead.
    if (keep == ProblemMatch::Keep::Common && ProblemMatch::Match(lists, keep).problems.empty()) {
        Say(Q(Text::GroupNoCommon), false);
        return std::nullopt;
    }
    return keep;
}

void CFieldMerge::OnMerge()
{
    const QStringList paths = Desktop::instance().openFileNames(m_frame.FrameWidget(), Filters());
    if (paths.isEmpty())
        return;
    if (paths.size() < 2) {
        Say(Q(Text::GroupMergeTooFew), false);
        return;
    }
    std::optional<std::vector<GroupField::CParticipant>> participants = ReadAll(paths);
    if (!participants)
        return;
    // Names are settled before Merged receives the participants, since it takes them as they stand
    // here.
    NameApart(*participants);
    const std::optional<ProblemMatch::Keep> keep = AskKeep(paths, *participants);
    if (!keep)
        return;
    CFieldModel& model = m_field.Model();
    const CProblemField& field = model.Field();
    const std::size_t rows = field.entry.problems.size();
    // The question comes after the reading and matching, so the user is not asked to give up work
    // for a merge that those steps would have stopped.
    if (rows > 0 || field.table) {
        const Desktop::Answer answer = Desktop::instance().question(
            m_frame.FrameWidget(), Q(Text::GroupReplaceQuestion).arg(rows), Q(Text::AppTitle), false);
        if (answer != Desktop::Answer::Yes)
            return;
    }
    // A new field in the old one's place: the titles the user gave the windows stay, as an import leaves them.
    CProblemField merged = GroupField::Merged(*participants, *keep, field.NewId());
    // The texts are copied before the command is built, because the command takes merged as its
    // state after the step. Writing through merged.table needs Merged to have made a table.
    merged.entry.title = field.entry.title;
    merged.entry.help = field.entry.help;
    if (field.table) {
        merged.table->title = field.table->title;
        merged.table->help = field.table->help;
    }
    m_field.Push(new CPartsCommand(model, Q(Text::StepGroupMerge),
                                   CFieldModel::Committed | CFieldModel::Entry | CFieldModel::Table |
                                       CFieldModel::Graph,
                                   field, merged));
}

void CFieldMerge::OnAddParticipant()
{
    CFieldModel& model = m_field.Model();
    // Checked before the file dialog, so the user does not pick a file that could not be used.
    if (!model.Field().group) {
        Say(Q(Text::GroupAddNotGroup), false);
        return;
    }
    const QString path = Desktop::instance().openFileName(m_frame.FrameWidget(), Filters());
    if (path.isEmpty())
        return;
    // ReadAll is reused with a single path; when it succeeds it holds exactly one participant,
    // which makes front() valid.
    std::optional<std::vector<GroupField::CParticipant>> read = ReadAll({path});
    if (!read)
        return;
    GroupField::CParticipant& participant = read->front();
    // The number is the place the newcomer takes: joining three participants, one of them "Ann", a
    // second "Ann" becomes "Ann (4)".
    for (const std::string& name : model.Field().group->votes.participants) {
        if (name == participant.name)
            participant.name += " (" + std::to_string(model.Field().group->votes.participants.size() + 1) + ")";
    }
    // Worked out before the push, while the model still holds the group without the newcomer. The
    // participant is added either way, and the message afterwards names the problems that were
    // left out.
    const std::vector<std::string> leftOut = GroupField::ProblemsLeftOut(model.Field(), participant);
    m_field.Push(new CGroupCommand(model, Q(Text::StepGroupAdd).arg(Q(participant.name)),
                                   GroupField::WithParticipant(model.Field(), participant)));
    if (!leftOut.empty())
        Say(Q(Text::GroupAddLeftOut).arg(Listed(leftOut)), false);
}
