#pragma once

#include "analysis/agreement.h"
#include "analysis/cdot.h"
#include "analysis/layout.h"
#include "field/picks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A problem keeps its identity while the list around it changes, so that a
// pick belongs to its two problems, not to a row and a column number.
using ProblemId = std::uint32_t;

struct CProblem {
    ProblemId id = 0;
    // UTF-8, line breaks LF.
    std::string text;
    friend bool operator==(const CProblem&, const CProblem&) = default;
};
using CProblemList = std::vector<CProblem>;

// The problem field: the list as it is typed, the list as FINISH last took it
// over, and the snapshots the table and the graph show. The field model owns
// one; the field files store exactly this.
struct CProblemField {
    // The problem entry window's part.
    struct Entry {
        // The rows, in order, as typed.
        CProblemList problems;
        // Rows taken over by the last FINISH, which can no longer be edited;
        // the rows after them were added since.
        int lockedRows = 0;
        // TABLE is enabled: FINISH was the last of FINISH and ADD.
        bool finished = false;
        // The window's title and help text, where the user changed them.
        std::optional<std::string> title;
        std::optional<std::string> help;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The dependency table: the list as it was when TABLE was pressed.
    struct Table {
        CProblemList problems;
        CPicks picks;
        // Texts the user changed in the table's own fields; empty where a
        // field still shows what the table gave it.
        std::optional<std::string> title;
        std::optional<std::string> help;
        // The corner, the column heads 1 … n and the row heads 1 … n; empty
        // when the user changed none of them.
        std::vector<std::optional<std::string>> heads;
        friend bool operator==(const Table&, const Table&) = default;
    };

    // The graph: the last analysis.
    struct Graph {
        // The table's problems as the analysis read them.
        CProblemList problems;
        // The list of influences the analysis made from the table.
        std::vector<CDot> dots;
        // Vertex centres as they stand in a client area PositionsClientWidth
        // wide, problem k at k − 1; the analysis places every problem, a
        // file may hold fewer (see PlaceUnplaced).
        std::vector<CPoint> positions;
        // The first placement, the same way: what restoring brings back.
        // Where it holds fewer, the rest stand where positions put them.
        std::vector<CPoint> firstPositions;
        friend bool operator==(const Graph&, const Graph&) = default;
    };

    // A workshop's field: every participant's picks of the table's pairs, of
    // which the table's picks are made (see GroupField). It belongs to the
    // table and changes with it.
    struct Group {
        // Over the table's problems, in its order.
        CVoteTable votes;
        // The group's own pick of a pair it settled, by pair as the votes; -1 where it did not.
        std::vector<signed char> settled;
        friend bool operator==(const Group& a, const Group& b)
        {
            return a.votes.participants == b.votes.participants && a.votes.problemCount == b.votes.problemCount &&
                   a.votes.votes == b.votes.votes && a.votes.share == b.votes.share && a.settled == b.settled;
        }
    };

    // The list as FINISH or TABLE last took it over.
    CProblemList problems;
    Entry entry;
    std::optional<Table> table;
    std::optional<Graph> graph;
    std::optional<Group> group;

    // An identity no problem of the field has.
    ProblemId NewId() const;

    friend bool operator==(const CProblemField&, const CProblemField&) = default;
};

// Problems numbered 1 … n as identities, for a list that has none yet.
CProblemList NumberedProblems(const std::vector<std::string>& texts);
std::vector<std::string> TextsOf(const CProblemList& problems);
// Whether two lists hold the same problems in the same order, texts aside.
bool SameIdentities(const CProblemList& a, const CProblemList& b);

// The list TABLE takes over now: the rows as FINISH took them over and as
// they have been edited since; rows added after FINISH wait for the next one.
std::span<const CProblem> ListForTable(const CProblemField& field);

// The table for the field's list as it is now. Every pick between two
// problems that are still there stays, turned with them where they changed
// places; new pairs start at "0". The title and help stay; changed heads stay
// while the list is the same.
CProblemField::Table BuildTable(const CProblemField& field);
