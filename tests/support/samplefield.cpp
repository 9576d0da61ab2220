/*
 * Drives the program's windows to turn a sample field into a graph: the problem list opens the
 * table, the influences are picked cell by cell, and a click on ANALYSE asks for the graph. The
 * steps depend on each other in that order, and a failed one gives null. The sample itself is a
 * constant built once.
 */
#include "samplefield.h"

#include "app/mainfrm.h"
#include "testsupport.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QTest>

#include <algorithm>

const SampleField& FifteenProblems()
{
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

CDependTable* openTable(CMainFrame* frame, const SampleField& field)
{
    return openTable(frame, field.problems);
}

CGraf* analyseField(CMainFrame* frame, const SampleField& field)
{
    // The returned table serves only as a success check, because pressAnalyse takes the table from
    // the frame.
    return openTable(frame, field) ? pressAnalyse(frame, field) : nullptr;
}

CGraf* fifteenProblemGraph(CMainFrame* frame)
{
    // Sized first, so that the graph window opens when the work area already has its final size.
    if (!sizeWorkClients(frame, QSize(1000, 700)))
        return nullptr;
    CGraf* graf = analyseField(frame, FifteenProblems());
    return graf && graf->Points().size() == std::size_t(15) && graphPainted(graf) ? graf : nullptr;
}

CGraf* pressAnalyse(CMainFrame* frame, const SampleField& field)
{
    CDependTable* table = frame->m_pDependTable;
    if (!table)
        return nullptr;
    // Items: 1 is "-->" (the row influences the column), 2 is "<--".
    for (const auto& [from, to] : field.influences) {
        // The larger number is always the row, since cells lie below the diagonal. {13, 12} picks
        // item 1 at row 13, column 12; {6, 7} picks item 2 at row 7, column 6.
        if (!pickCell(table, std::max(from, to), std::min(from, to), from > to ? 1 : 2))
            return nullptr;
    }
    click(table->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
    return frame->m_pGraf;
}
