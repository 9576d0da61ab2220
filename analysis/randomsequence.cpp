#include "analysis/randomsequence.h"

namespace {
constexpr std::uint32_t Multiplier = 214013u;
constexpr std::uint32_t Increment = 2531011u;
} // namespace

int CRandomSequence::Draw()
{
    // Unsigned arithmetic wraps modulo 2^32 as the sequence requires.
    m_nState = m_nState * Multiplier + Increment;
    return static_cast<int>((m_nState >> 16) & 32767u);
}

void CRandomSequence::Skip(std::uint64_t draws)
{
    // A step is the map s -> a s + c; the map of 2^i steps is that of 2^(i-1)
    // applied twice, so any count takes one squaring per bit.
    std::uint32_t a = Multiplier;
    std::uint32_t c = Increment;
    for (; draws != 0; draws >>= 1) {
        if (draws & 1u)
            m_nState = m_nState * a + c;
        c = c * a + c;
        a = a * a;
    }
}
