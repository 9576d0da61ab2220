#include "exchange/graphfacts.h"
#include "exchange/graphfiles.h"

#include <string>

namespace {

constexpr std::string_view kRed = R"("#FF0000")";

// Graphviz reads no quoted string longer than 16 384 bytes; a longer label
// goes out in pieces joined by +, each well under it.
constexpr qsizetype kPieceBytes = 8000;

bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// A DOT label in quotes: a quote and a backslash escaped, a line break as
// \n, and & as &amp;, since Graphviz reads entities such as &amp; in labels.
// A piece ends only between characters.
void AppendLabel(QByteArray& out, std::string_view text)
{
    out += '"';
    qsizetype pieceStart = out.size();
    for (const char c : text) {
        if (out.size() - pieceStart >= kPieceBytes && StartsCharacter(c)) {
            out += "\" + \"";
            pieceStart = out.size();
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

QByteArray WriteDot(const CDependencyTable& table, const std::vector<CPoint>& positions,
                    const CGraphSteps::Going& going)
{
    const CGraphFacts facts(table.picks);
    const CGraphSteps steps(facts, going);
    const int n = facts.ProblemCount();
    const bool placed = positions.size() >= static_cast<std::size_t>(n);
    // The file's bytes themselves, so that a large graph is not held twice.
    QByteArray out;
    const auto put = [&out](std::string_view text) { out.append(text.data(), static_cast<qsizetype>(text.size())); };
    put("digraph {\r\n  node [shape=ellipse];\r\n");
    for (int k = 1; k <= n; ++k) {
        if (!steps.BeforeVertex(k))
            return {};
        put("  " + std::to_string(k) + " [label=");
        AppendLabel(out, ProblemText(table, k));
        if (facts.IsRoot(k)) {
            put(", color=");
            put(kRed);
            put(", fontcolor=");
            put(kRed);
        }
        if (placed) {
            const CPoint centre = positions[static_cast<std::size_t>(k - 1)];
            put(", pos=\"" + std::to_string(centre.x) + ',' + std::to_string(-centre.y) + "!\"");
        }
        put("];\r\n");
    }
    const std::vector<CDot>& arcs = facts.Arcs();
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        if (!steps.BeforeArc(i))
            return {};
        const CDot& arc = arcs[i];
        put("  " + std::to_string(arc.m_nFirst) + " -> " + std::to_string(arc.m_nSecond));
        if (facts.IsRoot(arc.m_nFirst)) {
            put(" [color=");
            put(kRed);
            put("]");
        }
        put(";\r\n");
    }
    put("}\r\n");
    return out;
}
