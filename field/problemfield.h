#pragma once

#include "analysis/layout.h"
#include "field/picks.h"

#include <optional>
#include <string>
#include <vector>

// A problem field as the user left it: what the open work windows hold and the
// main frame's problem list, without any window. The windows fill it for a
// save and are made again from it when a field is opened; the field files
// store exactly this. Texts are UTF-8, line breaks LF.
struct CProblemField {
    // The problem entry window.
    struct Entry {
        // The rows, in order, as typed.
        std::vector<std::string> problems;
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

    // The dependency table window.
    struct Table {
        // The window's own copy of the problem list, taken when it opened.
        std::vector<std::string> problems;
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

    // The graph window.
    struct Graph {
        // The table as the analysis read it, which the graph draws.
        CPicks picks;
        // Vertex centres in the window's client area, problem k at k − 1.
        std::vector<CPoint> positions;
        friend bool operator==(const Graph&, const Graph&) = default;
    };

    // The main frame's problem list as FINISH, TABLE or closing a window left it.
    std::vector<std::string> problems;
    std::optional<Entry> entry;
    std::optional<Table> table;
    std::optional<Graph> graph;

    friend bool operator==(const CProblemField&, const CProblemField&) = default;
};
