#pragma once

#include "field/groupfield.h"

#include <QString>

#include <string>
#include <vector>

// A workshop worked by hand: six problems, five participants. Ира and Олег
// list them as the group does, Анна with stray spaces, Пётр without the
// last one, Мария from the last to the first. By the group's pairs:
//   pair   Ира Олег Анна Пётр Мария
//   2,1     1   1    1    1    1
//   3,1     1   1    1    2    0
//   3,2     0   0    0    0    0
//   4,1     2   2    1    1    0
//   4,2     2   2    2    2    1
//   4,3     0   0    0    1    1
//   5,1     1   2    0    1    2
//   5,2     0   0    0    0    0
//   5,3     1   1    1    1    0
//   5,4     2   2    2    0    0
//   6,1-4   0   0    0    -    0
//   6,5     1   1    0    -    2
namespace Workshop {
using Texts = std::vector<std::string>;

// A table written row by row below the diagonal: "0", "1" (row on column), "2" (column on row).
CPicks PicksOf(const Texts& rows);
Texts RowsOf(const CPicks& picks);
// The group's problems in its order.
Texts Problems();
// Each participant's table, as in their own file.
std::vector<GroupField::CParticipant> Participants();
// A participant's own field, as «Импорт...» of their table makes it.
CProblemField FieldOf(const GroupField::CParticipant& participant);
// The participants' files in the folder: a field file each, Анна's as a CSV
// table; named after them in Latin letters. Their paths, in order.
QStringList WriteFiles(const QString& folder);
} // namespace Workshop
