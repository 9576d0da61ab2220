#pragma once

#include <cstdint>

// One entry of the list of influences. With a flag of 1 the first problem
// influences the second; with 0 the entry only stands for its table cell.
struct CDot {
    std::int32_t m_nFirst = 0;
    std::int32_t m_nSecond = 0;
    std::int32_t m_nFlag = 0;
    CDot() = default;
    CDot(std::int32_t first, std::int32_t second, std::int32_t flag);
    friend bool operator==(const CDot&, const CDot&) = default;
};

inline CDot::CDot(std::int32_t first, std::int32_t second, std::int32_t flag)
    : m_nFirst(first), m_nSecond(second), m_nFlag(flag)
{
}
