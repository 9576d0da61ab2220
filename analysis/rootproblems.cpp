#include "analysis/rootproblems.h"

#include <algorithm>

int GetOutDegree(const std::vector<CDot>& dots, int k)
{
    return static_cast<int>(std::ranges::count_if(dots, [k](const CDot& dot) {
        return dot.m_nFirst == k && dot.m_nFlag != 0;
    }));
}

int GetInDegree(const std::vector<CDot>& dots, int k)
{
    return static_cast<int>(std::ranges::count_if(dots, [k](const CDot& dot) {
        return dot.m_nSecond == k && dot.m_nFlag != 0;
    }));
}

int GetMaxOutDegree(const std::vector<CDot>& dots, int problemCount)
{
    int maxDegree = 0;
    for (int k = 1; k <= problemCount; ++k)
        maxDegree = std::max(maxDegree, GetOutDegree(dots, k));
    return maxDegree;
}

bool IsRootProblem(const std::vector<CDot>& dots, int problemCount, int k)
{
    if (k < 1 || k > problemCount)
        return false;
    return GetOutDegree(dots, k) > GetMaxOutDegree(dots, problemCount) / 2;
}

COutDegrees::COutDegrees(const std::vector<CDot>& dots, int problemCount)
    : m_Degrees(static_cast<std::size_t>(std::max(problemCount, 0)), 0)
{
    for (const CDot& dot : dots) {
        if (dot.m_nFlag != 0 && IsProblem(dot.m_nFirst))
            ++m_Degrees[static_cast<std::size_t>(dot.m_nFirst - 1)];
    }
    if (!m_Degrees.empty())
        m_nMaxDegree = std::ranges::max(m_Degrees);
}

bool COutDegrees::IsProblem(int k) const
{
    return k >= 1 && static_cast<std::size_t>(k) <= m_Degrees.size();
}

int COutDegrees::GetOutDegree(int k) const
{
    return IsProblem(k) ? m_Degrees[static_cast<std::size_t>(k - 1)] : 0;
}

int COutDegrees::GetMaxOutDegree() const
{
    return m_nMaxDegree;
}

bool COutDegrees::IsRootProblem(int k) const
{
    return IsProblem(k) && GetOutDegree(k) > m_nMaxDegree / 2;
}
