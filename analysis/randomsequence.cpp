#include "analysis/randomsequence.h"

int CRandomSequence::Draw()
{
    // Unsigned arithmetic wraps modulo 2^32 as the sequence requires.
    m_nState = m_nState * 214013u + 2531011u;
    return static_cast<int>((m_nState >> 16) & 32767u);
}

CRandomSequence& CRandomSequence::Program()
{
    static CRandomSequence sequence;
    return sequence;
}
