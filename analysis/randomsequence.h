#pragma once

#include <cstdint>

// The linear congruential sequence that places the vertices. Every first
// placement starts it afresh at state 1, so the same field always gives the
// same picture.
class CRandomSequence {
public:
    int Draw();  // 0..32767
    // Moves on as that many draws would, without making them.
    void Skip(std::uint64_t draws);

private:
    std::uint32_t m_nState = 1;
};
