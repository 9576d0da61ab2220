#pragma once

#include "report/structurefacts.h"

#include <string>
#include <string_view>

// The pictures of the influence–dependence chart that go into the report,
// as PNG bytes in base64.
struct CStructureCharts {
    std::string direct;
    std::string indirect;
};

// «Сохранить отчёт о структуре...»: one UTF-8 HTML page that stands alone
// (the charts inside it as data: URLs) and prints on A4: the problems with
// their measures, the chart for direct and indirect influences, the loops
// and the levels. Problem texts go in through SafeMarkup. A group field's
// page ends with its agreement section (see AgreementSection); a field of
// one person's has none and its page stays as it always was.
std::string StructureReportPage(const CStructureFacts& facts, const CStructureCharts& charts,
                                std::string_view agreementSection = {});
