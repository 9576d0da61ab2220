#pragma once

#include "analysis/cdot.h"
#include "analysis/rootproblems.h"
#include "field/picks.h"

#include <functional>
#include <vector>

// What the graph tools and the problem sheet show of the picks: the arcs and,
// for each problem, its influences out and in and the root test the graph
// window colours by.
class CGraphFacts {
public:
    explicit CGraphFacts(const CPicks& picks);

    int ProblemCount() const { return m_nProblems; }
    // The influences in the order the analysis lists them.
    const std::vector<CDot>& Arcs() const { return m_arcs; }
    // 1 <= k <= ProblemCount().
    int OutDegree(int k) const { return m_degrees.GetOutDegree(k); }
    int InDegree(int k) const { return m_inDegrees[static_cast<std::size_t>(k - 1)]; }
    bool IsRoot(int k) const { return m_degrees.IsRootProblem(k); }

private:
    static std::vector<CDot> ArcsOf(const CPicks& picks);

    int m_nProblems;
    std::vector<CDot> m_arcs;
    COutDegrees m_degrees;
    std::vector<int> m_inDegrees;
};

// The steps of writing a graph file that a progress bar counts: one a
// vertex, then one for every thousand arcs. going is asked before each with
// the steps done and their count; false stops the writing.
class CGraphSteps {
public:
    using Going = std::function<bool(int done, int count)>;
    CGraphSteps(const CGraphFacts& facts, const Going& going);

    // Before vertex k, 1 <= k <= ProblemCount().
    bool BeforeVertex(int k) const { return Ask(k - 1); }
    // Before the arc of this place in Arcs(), from 0.
    bool BeforeArc(std::size_t place) const
    {
        return place % kArcsAStep != 0 || Ask(m_nVertices + static_cast<int>(place / kArcsAStep));
    }

private:
    static constexpr std::size_t kArcsAStep = 1000;
    bool Ask(int done) const { return !m_going || m_going(done, m_nCount); }

    const Going& m_going;
    int m_nVertices;
    int m_nCount;
};
