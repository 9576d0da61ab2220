#pragma once

#include "exchange/dependencytable.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

// Texts that trip up readers and writers of tables and graphs.
inline constexpr std::array<const char*, 18> kOddTexts = {
    "Нехватка кадров",
    "Он сказал \"нет\"",
    "Сроки, бюджет",
    "Первое; второе",
    "Строка\nс переносом",
    "   Отступ в начале",
    "Пробел в конце ",
    "Табуляция\tвнутри",
    "",
    "\"В кавычках\"",
    "-->",
    "0",
    "=СУММ(A1:A3)",
    "Обратная \\ косая",
    "Эмодзи 😀 и «ёлочки»",
    "sep=;",
    "<b>&amp;</b>",
    "Две\n\nпустых строки\n",
};

// A table of n problems with odd texts, most followed by their number (so
// that some heads repeat and most differ), and every pair picked at random;
// the same seed gives the same table.
inline CDependencyTable RandomTable(int n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    CDependencyTable table{{}, CPicks(n)};
    for (int k = 1; k <= n; ++k) {
        std::string text = kOddTexts[random() % kOddTexts.size()];
        if (random() % 4 != 0)
            text += ' ' + std::to_string(k);
        table.problems.push_back(text);
    }
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            table.picks.Set(row, column, static_cast<Pick>(random() % kPickCount));
    }
    return table;
}
