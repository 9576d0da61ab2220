#pragma once

#include "field/groupfield.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class QFont;
class QPainter;

// How a cell of a group field's table shows the votes beside the group's
// pick: a mark and a line under the drop-down field, in colours that print
// and patterns that tell them apart without colour, and the same in words
// for the tooltip and a screen reader.
class CGroupCell {
public:
    CGroupCell(const CProblemField::Group& group, int row, int column);

    // Below the cell's drop-down field: a mark, «4 из 5», and a frame round a
    // dispute left open.
    void Draw(QPainter& painter, const QRect& cell, int dropDownHeight) const;
    // «4 из 5», «спор: 2/2/1» (-->, <--, 0) or «решено: 2 из 5».
    QString Label() const;
    // Who chose what, a line for each item chosen.
    QStringList Lines() const;
    // Lines as one text for a screen reader.
    QString Description() const;

    bool IsOpenDispute() const { return m_bDisputed && !m_bSettled; }

    // Where the mark stands in the cell.
    static QRect MarkPlace(const QRect& cell, int dropDownHeight);
    // The ink of the mark and the line: dark enough for a printer's grey.
    static QColor Ink(bool disputed, bool settled);

private:
    std::array<QStringList, kPickCount> m_names;
    QStringList m_noVote;
    int m_nVoters = 0;
    Pick m_shown = Pick::None;
    bool m_bDisputed = false;
    bool m_bSettled = false;
};
