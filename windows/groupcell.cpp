#include "windows/groupcell.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "windows/dependgrid.h"

#include <QPainter>

namespace {
constexpr int kMarkSize = 12;
constexpr int kMargin = 4;
} // namespace

CGroupCell::CGroupCell(const CProblemField::Group& group, int row, int column)
{
    const std::size_t pair = CPicks::PairIndex(row, column);
    for (std::size_t p = 0; p < GroupField::ParticipantCount(group); ++p) {
        const int vote = GroupField::Vote(group, pair, p);
        const QString name = Q(group.votes.participants[p]);
        if (vote < 0) {
            m_noVote.append(name);
            continue;
        }
        m_names[static_cast<std::size_t>(vote)].append(name);
        ++m_nVoters;
    }
    m_shown = GroupField::TablePick(group, pair);
    m_bDisputed = GroupField::IsDisputed(group, pair);
    m_bSettled = GroupField::Settlement(group, pair).has_value();
}

QColor CGroupCell::Ink(bool disputed, bool settled)
{
    if (settled)
        return QColor(0x1B, 0x5E, 0x20);
    return disputed ? QColor(0xA3, 0x1A, 0x1A) : QColor(0x1A, 0x3A, 0x7A);
}

QString CGroupCell::Label() const
{
    const auto chose = [this](Pick pick) { return m_names[static_cast<std::size_t>(pick)].size(); };
    if (m_bSettled)
        return Q(Text::GroupCellSettled).arg(chose(m_shown)).arg(m_nVoters);
    if (m_bDisputed)
        return Q(Text::GroupCellDisputed)
            .arg(chose(Pick::RowOnColumn))
            .arg(chose(Pick::ColumnOnRow))
            .arg(chose(Pick::None));
    return Q(Text::GroupCellAgreed).arg(chose(m_shown)).arg(m_nVoters);
}

namespace {
QRect Below(const QRect& cell, int dropDownHeight)
{
    return QRect(cell.left() + kMargin, cell.top() + dropDownHeight + kMargin, cell.width() - 2 * kMargin,
                 cell.height() - dropDownHeight - 2 * kMargin);
}
} // namespace

QRect CGroupCell::MarkPlace(const QRect& cell, int dropDownHeight)
{
    const QRect below = Below(cell, dropDownHeight);
    return QRect(below.left(), below.center().y() - kMarkSize / 2, kMarkSize, kMarkSize);
}

void CGroupCell::Draw(QPainter& painter, const QRect& cell, int dropDownHeight) const
{
    const QColor ink = Ink(m_bDisputed, m_bSettled);
    const QRect below = Below(cell, dropDownHeight);
    // The pattern tells the three apart on a grey print: solid agreed, hatched disputed, crossed settled.
    const Qt::BrushStyle pattern = m_bSettled ? Qt::DiagCrossPattern
                                   : m_bDisputed ? Qt::BDiagPattern
                                                 : Qt::SolidPattern;
    const QRect mark = MarkPlace(cell, dropDownHeight);
    painter.save();
    painter.setPen(QPen(ink, 1));
    painter.setBrush(QBrush(ink, pattern));
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    QRect text = below;
    text.setLeft(mark.right() + kMargin + 1);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Label());
    // A dispute still open stands out: a dashed frame round the whole cell.
    if (IsOpenDispute()) {
        painter.setPen(QPen(ink, 2, Qt::DashLine));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

QStringList CGroupCell::Lines() const
{
    QStringList lines;
    if (m_bSettled)
        lines.append(Q(Text::GroupTipSettled).arg(Q(PickText(m_shown))));
    else if (m_bDisputed)
        lines.append(Q(Text::GroupTipDisputed));
    else
        lines.append(Q(Text::GroupTipPick).arg(Q(PickText(m_shown))));
    for (const Pick pick : {Pick::RowOnColumn, Pick::ColumnOnRow, Pick::None}) {
        const QStringList& names = m_names[static_cast<std::size_t>(pick)];
        if (!names.isEmpty())
            lines.append(Q(Text::GroupTipVotes)
                             .arg(Q(PickText(pick)))
                             .arg(names.size())
                             .arg(names.join(QStringLiteral(", "))));
    }
    if (!m_noVote.isEmpty())
        lines.append(Q(Text::GroupTipNoVote).arg(m_noVote.join(QStringLiteral(", "))));
    return lines;
}

QString CGroupCell::Description() const
{
    return Lines().join(QStringLiteral("; "));
}
