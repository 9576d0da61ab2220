#include "exchange/graphfacts.h"

#include "analysis/collectdots.h"

#include <algorithm>

CGraphFacts::CGraphFacts(const CPicks& picks)
    : m_nProblems(picks.GetProblemCount()), m_arcs(ArcsOf(picks)), m_degrees(m_arcs, m_nProblems),
      m_inDegrees(static_cast<std::size_t>(std::max(m_nProblems, 0)), 0)
{
    for (const CDot& arc : m_arcs)
        ++m_inDegrees[static_cast<std::size_t>(arc.m_nSecond - 1)];
}

std::vector<CDot> CGraphFacts::ArcsOf(const CPicks& picks)
{
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    std::erase_if(dots, [](const CDot& dot) { return dot.m_nFlag == 0; });
    return dots;
}

CGraphSteps::CGraphSteps(const CGraphFacts& facts, const Going& going)
    : m_going(going), m_nVertices(facts.ProblemCount()),
      m_nCount(facts.ProblemCount() + static_cast<int>((facts.Arcs().size() + kArcsAStep - 1) / kArcsAStep))
{
}
