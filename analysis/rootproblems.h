#pragma once

#include "analysis/cdot.h"

#include <vector>

// Out-degree of problem k: entries with first number k and a flag other than 0.
// Counts any k, also one outside the current problem list.
int GetOutDegree(const std::vector<CDot>& dots, int k);
// In-degree of problem k: entries with second number k and a flag other than 0.
int GetInDegree(const std::vector<CDot>& dots, int k);
// Largest out-degree among the problems 1..problemCount; 0 when there is none.
int GetMaxOutDegree(const std::vector<CDot>& dots, int problemCount);
// Twice the out-degree exceeds the largest one; false for k outside 1..problemCount.
bool IsRootProblem(const std::vector<CDot>& dots, int problemCount, int k);

// The same answers from one pass over the list, for a paint that asks once
// per vertex and once per arc.
class COutDegrees {
public:
    COutDegrees(const std::vector<CDot>& dots, int problemCount);
    int GetOutDegree(int k) const;      // 0 for k outside 1..N
    int GetMaxOutDegree() const;
    bool IsRootProblem(int k) const;    // false for k outside 1..N

private:
    bool IsProblem(int k) const;

    std::vector<int> m_Degrees;         // element k - 1 for problem k
    int m_nMaxDegree = 0;
};
