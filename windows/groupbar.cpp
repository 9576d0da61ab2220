#include "windows/groupbar.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/groupfield.h"
#include "platform/desktop.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>

namespace {
struct CShare {
    double share;
    std::string_view text;
};
const std::array<CShare, 3> kShares = {CShare{0.5, Text::GroupShareHalf}, CShare{2.0 / 3, Text::GroupShareTwoThirds},
                                       CShare{1.0, Text::GroupShareAll}};
constexpr int kPercentFrom = 50;
constexpr int kPercentTo = 100;

const CProblemField::Group& GroupOf(const CDocument& document)
{
    return *document.Model().Field().group;
}
} // namespace

CGroupBar::CGroupBar(CDocument& document, QAction* nextDispute, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("groupBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Q(Text::GroupShareLabel), this);
    layout->addWidget(label);
    m_pShare = new QComboBox(this);
    m_pShare->setObjectName(QStringLiteral("groupShare"));
    m_pShare->setAccessibleName(Q(Text::GroupShareLabel));
    label->setBuddy(m_pShare);
    FillShares();
    connect(m_pShare, &QComboBox::activated, this, &CGroupBar::OnShareChosen);
    layout->addWidget(m_pShare);

    auto* next = new QPushButton(nextDispute->text(), this);
    next->setObjectName(QStringLiteral("groupNextDispute"));
    next->setToolTip(nextDispute->toolTip());
    connect(next, &QPushButton::clicked, nextDispute, &QAction::trigger);
    layout->addWidget(next);

    m_pParticipants = new QPushButton(Q(Text::GroupParticipants), this);
    m_pParticipants->setObjectName(QStringLiteral("groupParticipants"));
    m_pMenu = new QMenu(m_pParticipants);
    m_pMenu->setObjectName(QStringLiteral("groupParticipantsMenu"));
    connect(m_pMenu, &QMenu::aboutToShow, this, &CGroupBar::FillParticipants);
    m_pParticipants->setMenu(m_pMenu);
    layout->addWidget(m_pParticipants);

    auto* agreement = new QPushButton(Q(Text::GroupAgreement), this);
    agreement->setObjectName(QStringLiteral("groupAgreement"));
    connect(agreement, &QPushButton::clicked, this, &CGroupBar::agreementWanted);
    layout->addWidget(agreement);
    layout->addStretch();
}

void CGroupBar::FillShares()
{
    const double share = GroupOf(m_document).votes.share;
    int current = -1;
    for (const CShare& preset : kShares) {
        if (std::abs(preset.share - share) < 1e-9)
            current = m_pShare->count();
        m_pShare->addItem(Q(preset.text), preset.share);
    }
    if (current < 0) {
        current = m_pShare->count();
        m_pShare->addItem(Q(Text::GroupShareOwn).arg(QLocale(QLocale::Russian).toString(share * 100, 'g', 4)), share);
    }
    m_pShare->addItem(Q(Text::GroupShareAsk));
    m_pShare->setCurrentIndex(current);
}

void CGroupBar::OnShareChosen(int index)
{
    const double was = GroupOf(m_document).votes.share;
    double share = m_pShare->itemData(index).toDouble();
    if (!m_pShare->itemData(index).isValid()) {
        const std::optional<QString> typed =
            Desktop::instance().textInput(window(), Q(Text::GroupShareQuestion), Q(Text::GroupShareCaption),
                                          QString::number(std::round(was * 100)));
        bool number = false;
        const int percent = typed ? typed->trimmed().remove(QLatin1Char('%')).trimmed().toInt(&number) : 0;
        if (typed && (!number || percent < kPercentFrom || percent > kPercentTo))
            Desktop::instance().messageBox(window(), Q(Text::GroupShareWrong), Q(Text::MessageCaption),
                                           Desktop::Icon::Information);
        if (!typed || !number || percent < kPercentFrom || percent > kPercentTo) {
            m_pShare->setCurrentIndex(m_pShare->findData(was));
            return;
        }
        // 50 % is more than half; above it a share is reached from that share on.
        share = percent / 100.0;
    }
    if (share == was)
        return;
    PushLater(Q(Text::StepGroupShare),
              [share](const CProblemField& field) { return GroupField::WithShare(field, share); });
}

void CGroupBar::FillParticipants()
{
    m_pMenu->clear();
    const std::vector<std::string>& names = GroupOf(m_document).votes.participants;
    for (std::size_t p = 0; p < names.size(); ++p) {
        connect(m_pMenu->addAction(Q(Text::GroupRename).arg(Q(names[p]))), &QAction::triggered, this,
                [this, p] { Rename(p); });
    }
    m_pMenu->addSeparator();
    for (std::size_t p = 0; p < names.size(); ++p) {
        QAction* remove = m_pMenu->addAction(Q(Text::GroupRemove).arg(Q(names[p])));
        // A group field keeps one participant at least.
        remove->setEnabled(names.size() > 1);
        connect(remove, &QAction::triggered, this, [this, p] { Remove(p); });
    }
    m_pMenu->addSeparator();
    connect(m_pMenu->addAction(Q(Text::GroupAddMenu)), &QAction::triggered, this,
            &CGroupBar::addParticipantWanted);
}

void CGroupBar::Rename(std::size_t p)
{
    const QString name = Q(GroupOf(m_document).votes.participants[p]);
    const std::optional<QString> typed = Desktop::instance().textInput(
        window(), Q(Text::GroupRenameLabel).arg(name), Q(Text::GroupRenameCaption), name);
    if (!typed || typed->trimmed().isEmpty() || typed->trimmed() == name)
        return;
    const std::string renamed = typed->trimmed().toStdString();
    PushLater(Q(Text::StepGroupRename).arg(name),
              [p, renamed](const CProblemField& field) { return GroupField::Renamed(field, p, renamed); });
}

void CGroupBar::Remove(std::size_t p)
{
    const QString name = Q(GroupOf(m_document).votes.participants[p]);
    if (Desktop::instance().question(window(), Q(Text::GroupRemoveQuestion).arg(name), Q(Text::AppTitle), false) !=
        Desktop::Answer::Yes)
        return;
    PushLater(Q(Text::StepGroupRemove).arg(name),
              [p](const CProblemField& field) { return GroupField::WithoutParticipant(field, p); });
}

void CGroupBar::PushLater(const QString& text, std::function<CProblemField(const CProblemField&)> edit)
{
    CDocument& document = m_document;
    QTimer::singleShot(0, &document, [&document, text, edit = std::move(edit)] {
        if (document.Model().Field().group)
            document.Push(new CGroupCommand(document.Model(), text, edit(document.Model().Field())));
    });
}
