#include "app/workshopviews.h"

#include "app/fielddocument.h"
#include "app/mainfrm.h"
#include "app/participantfile.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/groupfield.h"
#include "platform/desktop.h"
#include "windows/agreementwindow.h"
#include "windows/comparewindow.h"
#include "windows/dependtable.h"

#include <QAction>

// The votes of the group part of the field the model holds.
class CWorkshopViews::CGroupVotes final : public CAgreementSource {
public:
    explicit CGroupVotes(const CFieldModel& model) : m_model(model) {}

    CVoteTable Votes() const override { return Group().votes; }
    std::vector<bool> Settled() const override { return GroupField::SettledPairs(Group()); }
    std::vector<std::string> ProblemTexts() const override
    {
        const std::optional<CProblemField::Table>& table = m_model.Field().table;
        return table ? TextsOf(table->problems) : std::vector<std::string>();
    }

private:
    const CProblemField::Group& Group() const { return *m_model.Field().group; }

    const CFieldModel& m_model;
};

CWorkshopViews::CWorkshopViews(CMainFrame& frame)
    : m_frame(frame), m_pGroupVotes(std::make_unique<CGroupVotes>(frame.Model()))
{
    // Votes, settlements and the table's problems change only with these; a
    // typed letter or a moved vertex does not measure the agreement again.
    connect(&frame.Model(), &CFieldModel::reset, this, &CWorkshopViews::FollowField);
    connect(&frame.Model(), &CFieldModel::partsChanged, this, &CWorkshopViews::FollowField);
    connect(&frame.Model(), &CFieldModel::pickChanged, this, &CWorkshopViews::FollowField);
    // A comparison is of the field that was open: another field, another comparison.
    connect(&frame.Field(), &CFieldDocument::fieldReplaced, this, [this] {
        if (m_pCompare)
            m_pCompare->DestroyWindow();
    });
}

CWorkshopViews::~CWorkshopViews() = default;

void CWorkshopViews::FollowField()
{
    const CProblemField& field = m_frame.Model().Field();
    SetAgreementSource(field.group && field.table ? m_pGroupVotes.get() : nullptr);
}

void CWorkshopViews::SetAgreementSource(const CAgreementSource* source)
{
    m_pSource = source;
    if (QAction* command = m_frame.Action(Command::Agreement))
        command->setEnabled(source != nullptr);
    if (!m_pAgreement)
        return;
    if (source)
        m_pAgreement->SetSource(*source);
    else
        m_pAgreement->DestroyWindow();
}


void CWorkshopViews::ShowAgreement()
{
    if (m_pAgreement) {
        m_pAgreement->ActivateFrame();
        return;
    }
    if (!m_pSource)
        return;
    auto* window = new CAgreementWindow(m_frame, m_frame.Document(), *m_pSource);
    m_pAgreement = window;
    connect(window, &CAgreementWindow::cellRequested, this, &CWorkshopViews::BringCellIntoSight);
    if (m_frame.CreateNewChild(window, Q(Text::AgreementTitle)))
        window->ActivateFrame();
}

CAgreementWindow* CWorkshopViews::AgreementWindow() const
{
    return m_pAgreement;
}

CCompareWindow* CWorkshopViews::CompareWindow() const
{
    return m_pCompare;
}

void CWorkshopViews::OnCompare()
{
    const std::optional<CProblemField::Table>& table = m_frame.Model().Field().table;
    if (!table)
        return;
    Desktop& desktop = Desktop::instance();
    const QString path =
        desktop.openFileName(&m_frame, {Q(Text::GroupFilterTables), Q(Text::FieldFilter), Q(Text::AllFilesFilter)});
    if (path.isEmpty())
        return;
    const CParticipantRead read = ReadParticipant(path);
    if (!read.participant) {
        desktop.messageBox(&m_frame, Q(Text::CompareReadFailed).arg(path, read.error), Q(Text::ErrorCaption),
                           Desktop::Icon::Error);
        return;
    }
    const GroupField::CParticipant& other = *read.participant;
    CCompareWindow::CSides sides{other.name, TextsOf(table->problems), other.problems, {}};
    sides.comparison = CompareTables({sides.ours, table->picks}, {sides.theirs, other.picks});
    if (m_pCompare)
        m_pCompare->DestroyWindow();
    auto* window = new CCompareWindow(m_frame, m_frame.Document(), std::move(sides));
    m_pCompare = window;
    connect(window, &CCompareWindow::cellRequested, this, &CWorkshopViews::BringCellIntoSight);
    if (m_frame.CreateNewChild(window, Q(Text::CompareTitle).arg(Q(other.name))))
        window->ActivateFrame();
}

void CWorkshopViews::BringCellIntoSight(int row, int column)
{
    // Only brought up as it is: making it anew from an outdated list would change the field.
    if (!m_frame.m_pDependTable && m_frame.Model().Field().table && !m_frame.Model().IsTableOutdated())
        m_frame.ShowDependTable(&m_frame);
    CDependTable* table = m_frame.m_pDependTable;
    if (!table || row > table->GetProblemCount())
        return;
    table->ActivateFrame();
    table->ScrollIntoView(row, column);
}
