#include "report/structurereport.h"

#include "common/strings.h"
#include "report/safemarkup.h"

#include <array>

namespace {

// Plain enough for any browser; on paper the heads of a long table repeat
// on every page and no row is cut in two.
constexpr std::string_view Style = R"(
@page { size: A4; margin: 15mm 12mm; }
body { font-family: "Liberation Serif", "Times New Roman", serif; font-size: 11pt; color: #000;
       background: #fff; max-width: 186mm; margin: 0 auto; }
h1 { font-size: 18pt; margin: 0 0 6pt; }
h2 { font-size: 14pt; margin: 14pt 0 6pt; break-after: avoid; page-break-after: avoid; }
p { margin: 0 0 6pt; }
table { border-collapse: collapse; width: 100%; font-size: 9pt; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 1px solid #555; padding: 2pt 3pt; vertical-align: top; }
th { background: #eee; font-weight: bold; text-align: center; }
td.n { text-align: right; white-space: nowrap; }
td.t { min-width: 40mm; }
tr.root td.k { color: #d00; font-weight: bold; }
figure { margin: 6pt 0; break-inside: avoid; page-break-inside: avoid; text-align: center; }
figure img { width: 120mm; max-width: 100%; height: auto; border: 1px solid #999; }
figcaption { font-weight: bold; margin-top: 3pt; }
ol.loops { columns: 2; column-gap: 10mm; margin: 0 0 6pt; }
@media print { body { max-width: none; } }
)";

constexpr std::array Classes = {MicmacClass::Driving, MicmacClass::Linkage, MicmacClass::Dependent,
                                MicmacClass::Autonomous};

bool IsNumeric(StructureColumn column)
{
    return column != StructureColumn::Problem && column != StructureColumn::DirectClass &&
           column != StructureColumn::IndirectClass && column != StructureColumn::Root;
}

void AppendProblems(std::string& out, const CStructureFacts& facts)
{
    AppendElement(out, "h2", Text::StructureReportProblems);
    AppendElement(out, "p", Text::StructureReportColumns);
    const std::string stability = IndirectStability(facts);
    if (!stability.empty())
        AppendElement(out, "p", stability);
    out += "<table>\n<thead><tr>";
    for (int c = 0; c < StructureColumnCount; ++c)
        AppendElement(out, "th", StructureColumnHead(static_cast<StructureColumn>(c)));
    out += "</tr></thead>\n<tbody>\n";
    for (int k = 1; k <= facts.ProblemCount(); ++k) {
        out += facts.IsRoot(k) ? "<tr class=\"root\">" : "<tr>";
        for (int c = 0; c < StructureColumnCount; ++c) {
            const auto column = static_cast<StructureColumn>(c);
            const std::string cell = StructureCell(facts, k, column);
            if (column == StructureColumn::Problem) {
                out += "<td class=\"t\">" + SafeMarkup(cell) + "</td>";
            } else {
                if (column == StructureColumn::Number)
                    out += "<td class=\"n k\">";
                else
                    out += IsNumeric(column) ? "<td class=\"n\">" : "<td>";
                out += Escaped(cell) + "</td>";
            }
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

void AppendChart(std::string& out, const std::string& png, std::string_view caption)
{
    out += "<figure><img src=\"data:image/png;base64,";
    out += png;
    out += "\" alt=\"";
    out += Escaped(Text::ChartName);
    out += " — ";
    out += Escaped(caption);
    out += "\">";
    AppendElement(out, "figcaption", caption);
    out += "</figure>\n";
}

void AppendCharts(std::string& out, const CStructureCharts& charts)
{
    AppendElement(out, "h2", Text::StructureReportChart);
    AppendElement(out, "p", Text::StructureReportChartText);
    out += "<ul>\n";
    for (MicmacClass kind : Classes)
        AppendElement(out, "li", Arg(Text::ClassMeaning, {std::string(ClassesName(kind)), std::string(ClassMeans(kind))}));
    out += "</ul>\n";
    AppendChart(out, charts.direct, Text::ChartDirect);
    AppendChart(out, charts.indirect, Text::ChartIndirect);
}

void AppendLoops(std::string& out, const CLoops& loops)
{
    AppendElement(out, "h2", Text::StructureReportLoops);
    AppendElement(out, "p", LoopsSummary(loops));
    if (!loops.cycles.empty()) {
        out += "<ol class=\"loops\">\n";
        for (const std::vector<int>& cycle : loops.cycles)
            AppendElement(out, "li", LoopText(cycle));
        out += "</ol>\n";
    }
    const std::string remainder = LoopsRemainder(loops);
    if (!remainder.empty())
        AppendElement(out, "p", remainder);
}

void AppendLevels(std::string& out, const CLevels& levels)
{
    AppendElement(out, "h2", Text::StructureReportLevels);
    AppendElement(out, "p", Text::LevelsHint);
    out += "<table>\n<thead><tr>";
    AppendElement(out, "th", Text::ColumnLevel);
    AppendElement(out, "th", Text::ColumnProblems);
    out += "</tr></thead>\n<tbody>\n";
    for (std::size_t l = 0; l < levels.levels.size(); ++l) {
        out += "<tr><td class=\"n\">" + std::to_string(l + 1) + "</td><td>";
        out += Escaped(ProblemNumbers(levels.levels[l]));
        out += "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

} // namespace

std::string StructureReportPage(const CStructureFacts& facts, const CStructureCharts& charts,
                                std::string_view agreementSection)
{
    std::string out = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n";
    AppendElement(out, "title", Text::StructureReportTitle);
    out += "<style>";
    out += Style;
    out += "</style>\n</head>\n<body>\n";
    AppendElement(out, "h1", Text::StructureReportTitle);
    AppendElement(out, "p", StructureSummary(facts));
    AppendProblems(out, facts);
    AppendCharts(out, charts);
    AppendLoops(out, facts.structure.loops);
    AppendLevels(out, facts.structure.levels);
    out += agreementSection;
    out += "</body>\n</html>\n";
    return out;
}
