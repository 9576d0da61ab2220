/*
 * Hands out one fixed set of problem texts and influence pairs, built on the first call and shared
 * read-only by later callers.
 */
#include "samplefield.h"

const SampleField& FifteenProblems()
{
    // The pairs 1-2, 2-3, 3-4, 4-5, 5-6 and 6-1 close a cycle. Two problems are paired in one
    // direction at most, so no table cell is asked to hold two values.
    static const SampleField field{
        {QStringLiteral("Низкая зарплата сотрудников"), QStringLiteral("Высокая текучесть кадров"),
         QStringLiteral("Нехватка квалифицированных специалистов"), QStringLiteral("Срывы сроков проектов"),
         QStringLiteral("Недовольство клиентов"), QStringLiteral("Падение выручки"),
         QStringLiteral("Сокращение бюджета на обучение"), QStringLiteral("Устаревшее оборудование"),
         QStringLiteral("Частые поломки техники"), QStringLiteral("Перегрузка сотрудников"),
         QStringLiteral("Ошибки в документации"), QStringLiteral("Слабое планирование"),
         QStringLiteral("Отсутствие стратегии развития: никто не знает, куда движется фирма через год, "
                        "через три года и через десять лет, и потому каждый отдел тянет в свою сторону"),
         QStringLiteral("Конфликты в коллективе"), QStringLiteral("Низкая мотивация персонала")},
        {{13, 12}, {13, 7}, {13, 8}, {12, 4}, {12, 10}, {6, 1}, {6, 7}, {6, 8}, {1, 2}, {1, 15}, {2, 3}, {3, 4},
         {3, 11}, {7, 3}, {8, 9}, {9, 4}, {10, 14}, {10, 15}, {15, 2}, {14, 2}, {4, 5}, {5, 6}, {11, 4}, {10, 11}}};
    return field;
}
