#pragma once

#include "analysis/cdot.h"

#include <cstdint>
#include <random>
#include <vector>

// The list of influences the analysis makes of a table of n problems in which
// every pair influences one way or the other with the given probability,
// either way alike: one entry per cell, row by row. The same seed gives the
// same field on every machine.
inline std::vector<CDot> RandomField(int n, double density, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    const auto chance = [&generator] { return generator() / 4294967296.0; };
    std::vector<CDot> dots;
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column) {
            if (chance() >= density)
                dots.emplace_back(row, column, 0);
            else if (chance() < 0.5)
                dots.emplace_back(row, column, 1);
            else
                dots.emplace_back(column, row, 1);
        }
    }
    return dots;
}
