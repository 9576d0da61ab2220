#pragma once

#include "field/problemfield.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CFieldModel;

// What the user's edits of the field make of it: each returns the field as
// it is after the edit, which the views push as one step of the undo stack.
// Rows are counted from 0.
namespace FieldEdits {
// ADD: an empty row after the last; TABLE waits for the next FINISH.
CProblemField AddProblem(const CProblemField& field);
// FINISH: every row locked and taken over as the list.
CProblemField Finish(const CProblemField& field);
// The lines of a pasted or dropped text that hold more than white space, as
// they stand, whatever ends them: a list of problems, one a line.
std::vector<std::string> NonBlankLines(const std::string& text);
// A pasted list: the first line into row k, every further one into a row
// after the last, at most until the list holds maxProblems.
CProblemField PasteList(const CProblemField& field, int k, const std::vector<std::string>& lines, int maxProblems);
// An imported list (not empty): the lines as rows after the last, the first
// into the last row when that is empty and open (as a paste into it puts
// it), at most until the list holds maxProblems.
CProblemField AppendList(const CProblemField& field, const std::vector<std::string>& lines, int maxProblems);
// A table from elsewhere takes the list's and the table's place: its
// problems, with identities the field never had, are the rows, locked and
// taken over, and its picks the table's. The table's title and help stay.
// A group field becomes one person's.
CProblemField TakeTable(const CProblemField& field, const std::vector<std::string>& texts, const CPicks& picks);
// An empty row in front of row k; among the locked rows it is locked too.
CProblemField InsertProblem(const CProblemField& field, int k);
CProblemField DeleteProblem(const CProblemField& field, int k);
// Row k changes places with its neighbour (step −1 or 1); a row stays among
// the locked or among the open ones.
bool CanMoveProblem(const CProblemField& field, int k, int step);
CProblemField MoveProblem(const CProblemField& field, int k, int step);
// TABLE: the list as it is now taken over and the table brought up to date.
CProblemField TakeOverForTable(const CProblemField& field);
// ANALYSE: a new analysis of the table with its vertices placed; the
// problems that stay keep their places (see PlaceGraph). clientHeight is the
// graph window's.
CProblemField Analyse(const CProblemField& field, int clientHeight);
// The field as ANALYSE takes it from the model: the model's own, or, where
// the table is older than the list, the field with its table brought up to
// the list, kept in updated. None when there is no table or no list to take,
// with what to tell the user in refusal.
const CProblemField* TableForAnalysis(const CFieldModel& model, std::optional<CProblemField>& updated,
                                      std::string_view& refusal);

// How many pairs of the table the problem has an influence picked in.
std::size_t PicksOf(const CProblemField& field, ProblemId id);
} // namespace FieldEdits
