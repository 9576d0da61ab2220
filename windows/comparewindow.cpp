#include "windows/comparewindow.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "report/structurefacts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <array>

namespace {

constexpr std::array<std::string_view, 3> PickNames = {Text::CellNone, Text::CellRight, Text::CellLeft};

std::string_view PickName(Pick pick)
{
    return PickNames[static_cast<std::size_t>(pick)];
}

const std::string& TextOf(const std::vector<std::string>& texts, int k)
{
    static const std::string none;
    const auto index = static_cast<std::size_t>(k - 1);
    return index < texts.size() ? texts[index] : none;
}

std::string Numbered(const std::vector<std::string>& texts, int k)
{
    return std::to_string(k) + ". " + TextOf(texts, k);
}

// A line that names a part of the list: shown, not chosen.
void AddHeading(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled);
    QFont bold = list->font();
    bold.setBold(true);
    item->setFont(bold);
}

void AddLine(QListWidget* list, const std::string& text)
{
    new QListWidgetItem(Q(text), list);
}

QListWidget* MakeList(QWidget* parent, const char* name, std::string_view accessibleName)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(Q(accessibleName));
    return list;
}

} // namespace

CCompareWindow::CCompareWindow(CSharedState& frame, CDocument& document, CSides sides)
    : CWorkWindow(frame, document), m_sides(std::move(sides))
{
}

bool CCompareWindow::OnCreate()
{
    // Built inside a widget not yet shown, then shown whole, as the structure window is.
    auto* client = new QWidget(Client());
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pSummary = new QLabel(client);
    m_pSummary->setObjectName(QStringLiteral("summary"));
    m_pSummary->setWordWrap(true);
    layout->addWidget(m_pSummary);

    m_pParts = new QTabWidget(client);
    m_pParts->setObjectName(QStringLiteral("parts"));
    m_pProblems = MakeList(m_pParts, "problems", Text::CompareTabProblems);
    m_pParts->addTab(m_pProblems, Q(Text::CompareTabProblems));
    auto* pairs = new QWidget(m_pParts);
    auto* pairsLayout = new QVBoxLayout(pairs);
    m_pPairs = MakeList(pairs, "pairs", Text::ComparePairs);
    auto* hint = new QLabel(Q(Text::ComparePairsHint), pairs);
    hint->setWordWrap(true);
    pairsLayout->addWidget(m_pPairs, 1);
    pairsLayout->addWidget(hint);
    connect(m_pPairs, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnPairChosen(m_pPairs->row(item)); });
    connect(m_pPairs, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OnPairChosen(m_pPairs->row(item)); });
    m_pParts->addTab(pairs, Q(Text::ComparePairs));
    m_pStructure = MakeList(m_pParts, "structure", Text::CompareTabStructure);
    m_pParts->addTab(m_pStructure, Q(Text::CompareTabStructure));
    layout->addWidget(m_pParts, 1);

    auto* outer = new QVBoxLayout(Client());
    // The frame lays the client out; the controls follow its size.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client);
    outer->activate();
    client->show();
    Fill();
    return true;
}

void CCompareWindow::Fill()
{
    const CFieldComparison& c = m_sides.comparison;
    const QString other = Q(m_sides.otherName);
    m_pSummary->setText(c.Same() ? Q(Text::CompareNothing)
                                 : Q(Arg(Text::CompareSummary, {std::to_string(c.added.size()),
                                                               std::to_string(c.gone.size()),
                                                               std::to_string(c.pairs.size())})));
    AddHeading(m_pProblems, Q(Text::CompareAdded).arg(other));
    for (int k : c.added)
        AddLine(m_pProblems, Numbered(m_sides.ours, k));
    AddHeading(m_pProblems, Q(Text::CompareGone).arg(other));
    for (int k : c.gone)
        AddLine(m_pProblems, Numbered(m_sides.theirs, k));

    for (const CPickDifference& pair : c.pairs)
        AddLine(m_pPairs, Arg(Text::ComparePairItem, {std::to_string(pair.place.row), std::to_string(pair.place.column),
                                                      std::string(PickName(pair.ours)),
                                                      std::string(PickName(pair.theirs))}));

    AddHeading(m_pStructure, Q(Text::CompareRoots));
    for (int k : c.rootsGained)
        AddLine(m_pStructure, Arg(Text::CompareRootGained, {std::to_string(k), TextOf(m_sides.ours, k)}));
    for (int k : c.rootsLost)
        AddLine(m_pStructure, Arg(Text::CompareRootLost, {TextOf(m_sides.theirs, k)}));
    AddHeading(m_pStructure, Q(Text::CompareChanged));
    for (const CProblemShift& shift : c.shifts) {
        const std::string number = std::to_string(shift.ours);
        const std::string& text = TextOf(m_sides.ours, shift.ours);
        if (shift.ourClass != shift.theirClass)
            AddLine(m_pStructure, Arg(Text::CompareClassChanged, {number, text, std::string(ClassName(shift.theirClass)),
                                                                  std::string(ClassName(shift.ourClass))}));
        if (shift.ourLevel != shift.theirLevel)
            AddLine(m_pStructure, Arg(Text::CompareLevelChanged, {number, text, std::to_string(shift.theirLevel),
                                                                  std::to_string(shift.ourLevel)}));
    }
}

void CCompareWindow::OnPairChosen(int row)
{
    const std::vector<CPickDifference>& pairs = m_sides.comparison.pairs;
    if (row < 0 || row >= static_cast<int>(pairs.size()))
        return;
    const CPairPlace& place = pairs[static_cast<std::size_t>(row)].place;
    emit cellRequested(place.row, place.column);
}
