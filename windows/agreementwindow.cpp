#include "windows/agreementwindow.h"

#include "common/qtext.h"
#include "common/strings.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QTableWidget* MakeTable(QWidget* parent, const char* name, std::string_view accessibleName,
                        std::initializer_list<std::string_view> heads)
{
    auto* table = new QTableWidget(0, static_cast<int>(heads.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(Q(accessibleName));
    QStringList labels;
    for (std::string_view head : heads)
        labels.append(Q(head));
    table->setHorizontalHeaderLabels(labels);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QTableWidgetItem* Cell(const std::string& text, bool number)
{
    auto* item = new QTableWidgetItem(Q(text));
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QWidget* Page(QWidget* parent, std::initializer_list<QWidget*> parts, QWidget* stretched)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    for (QWidget* part : parts) {
        part->setParent(page);
        layout->addWidget(part, part == stretched ? 1 : 0);
    }
    return page;
}

QLabel* WrappedLabel(std::string_view text)
{
    auto* label = new QLabel(Q(text));
    label->setWordWrap(true);
    return label;
}

} // namespace

CAgreementWindow::CAgreementWindow(CSharedState& frame, CDocument& document, const CAgreementSource& source)
    : CWorkWindow(frame, document), m_pSource(&source)
{
}

bool CAgreementWindow::OnCreate()
{
    BuildControls();
    Refresh();
    return true;
}

void CAgreementWindow::SetSource(const CAgreementSource& source)
{
    m_pSource = &source;
    Refresh();
}

void CAgreementWindow::BuildControls()
{
    // Built inside a widget not yet shown, then shown whole, as the structure window is.
    auto* client = new QWidget(Client());
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pSummary = new QLabel(client);
    m_pSummary->setObjectName(QStringLiteral("summary"));
    m_pSummary->setWordWrap(true);
    m_pSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_pSummary);

    m_pParts = new QTabWidget(client);
    m_pParts->setObjectName(QStringLiteral("parts"));
    m_pParts->setAccessibleName(Q(Text::AgreementParts));

    m_pParticipants = MakeTable(nullptr, "participants", Text::ParticipantsName,
                                {Text::ColumnParticipant, Text::ColumnMatching, Text::ColumnCohen});
    m_pParts->addTab(Page(m_pParts, {WrappedLabel(Text::AgreementParticipantsText), m_pParticipants}, m_pParticipants),
                     Q(Text::AgreementTabParticipants));

    m_pProblems = MakeTable(nullptr, "problems", Text::ProblemsDisputedName,
                            {Text::ColumnNumber, Text::ColumnDisputed, Text::ColumnProblem});
    m_pParts->addTab(Page(m_pParts, {m_pProblems}, m_pProblems), Q(Text::AgreementTabProblems));

    m_pDisputes = MakeTable(nullptr, "disputes", Text::DisputesName,
                            {Text::ColumnPair, Text::ColumnVotes, Text::ColumnSettled});
    connect(m_pDisputes, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnDisputeChosen(index.row()); });
    connect(m_pDisputes, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { OnDisputeChosen(index.row()); });
    m_pParts->addTab(Page(m_pParts, {m_pDisputes, WrappedLabel(Text::DisputesHint)}, m_pDisputes),
                     Q(Text::AgreementTabDisputes));
    layout->addWidget(m_pParts, 1);

    auto* outer = new QVBoxLayout(Client());
    // The frame lays the client out; the controls follow its size.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client);
    outer->activate();
    client->show();
}

void CAgreementWindow::Refresh()
{
    m_facts = AgreementFactsOf(m_pSource->Votes(), m_pSource->Settled(), m_pSource->ProblemTexts());
    const CAgreement& agreement = m_facts.agreement;
    m_pSummary->setText(Q(KappaLine(agreement)) + QLatin1Char('\n') + Q(UnanimousLine(agreement)) +
                        QLatin1Char('\n') + Q(DisputesLine(agreement)));
    FillParticipants();
    FillProblems();
    FillDisputes();
}

void CAgreementWindow::FillParticipants()
{
    const std::vector<CParticipantAgreement>& people = m_facts.agreement.participants;
    const int count = static_cast<int>(std::min(people.size(), m_facts.participants.size()));
    m_pParticipants->setRowCount(count);
    for (int p = 0; p < count; ++p) {
        const auto index = static_cast<std::size_t>(p);
        m_pParticipants->setItem(p, 0, Cell(m_facts.participants[index], false));
        m_pParticipants->setItem(p, 1, Cell(PercentText(people[index].matchingShare), true));
        m_pParticipants->setItem(p, 2, Cell(KappaText(people[index].kappa), true));
    }
    m_pParticipants->resizeColumnsToContents();
}

void CAgreementWindow::FillProblems()
{
    const std::vector<int> problems = ProblemsByDisputes(m_facts.agreement);
    m_pProblems->setRowCount(static_cast<int>(problems.size()));
    for (int row = 0; row < static_cast<int>(problems.size()); ++row) {
        const int k = problems[static_cast<std::size_t>(row)];
        const auto index = static_cast<std::size_t>(k - 1);
        const std::string text = index < m_facts.problems.size() ? m_facts.problems[index] : std::string();
        m_pProblems->setItem(row, 0, Cell(std::to_string(k), true));
        m_pProblems->setItem(row, 1, Cell(std::to_string(m_facts.agreement.disputedPerProblem[index]), true));
        m_pProblems->setItem(row, 2, Cell(text, false));
    }
    m_pProblems->resizeColumnsToContents();
}

void CAgreementWindow::FillDisputes()
{
    const std::vector<CDisputedPair>& disputes = m_facts.agreement.disputedPairs;
    m_pDisputes->setRowCount(static_cast<int>(disputes.size()));
    for (int row = 0; row < static_cast<int>(disputes.size()); ++row) {
        const CDisputedPair& dispute = disputes[static_cast<std::size_t>(row)];
        m_pDisputes->setItem(row, 0, Cell(PairName(dispute.place), true));
        m_pDisputes->setItem(row, 1, Cell(VotesText(dispute.votes), false));
        m_pDisputes->setItem(row, 2, Cell(dispute.settled ? std::string(Text::SettledMark) : std::string(), false));
    }
    m_pDisputes->resizeColumnsToContents();
}

void CAgreementWindow::OnDisputeChosen(int row)
{
    const std::vector<CDisputedPair>& disputes = m_facts.agreement.disputedPairs;
    if (row < 0 || row >= static_cast<int>(disputes.size()))
        return;
    const CPairPlace& place = disputes[static_cast<std::size_t>(row)].place;
    emit cellRequested(place.row, place.column);
}
