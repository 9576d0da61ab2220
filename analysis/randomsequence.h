#pragma once

#include <cstdint>

// The linear congruential sequence that places the vertices. One sequence
// runs through the whole program, so equal sessions give equal layouts.
class CRandomSequence {
public:
    int Draw();                          // 0..32767
    static CRandomSequence& Program();   // state 1 at start, never re-seeded

private:
    std::uint32_t m_nState = 1;
};
