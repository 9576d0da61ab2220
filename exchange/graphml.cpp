#include "exchange/graphfiles.h"

#include "exchange/graphfacts.h"

#include <array>
#include <charconv>
#include <string>

namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:y=\"http://www.yworks.com/xml/graphml\" "
    "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
    "http://www.yworks.com/xml/schema/graphml/1.1/ygraphml.xsd\">\r\n"
    " <key id=\"ng\" for=\"node\" yfiles.type=\"nodegraphics\"/>\r\n"
    " <key id=\"eg\" for=\"edge\" yfiles.type=\"edgegraphics\"/>\r\n"
    " <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\r\n"
    " <key id=\"number\" for=\"node\" attr.name=\"number\" attr.type=\"int\"/>\r\n"
    " <key id=\"influences\" for=\"node\" attr.name=\"influences\" attr.type=\"int\"/>\r\n"
    " <key id=\"influencedBy\" for=\"node\" attr.name=\"influencedBy\" attr.type=\"int\"/>\r\n"
    " <key id=\"root\" for=\"node\" attr.name=\"root\" attr.type=\"boolean\"/>\r\n";
constexpr std::string_view kPlaceKeys = " <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>\r\n"
                                        " <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\r\n";
constexpr std::string_view kGraph = " <graph id=\"G\" edgedefault=\"directed\">\r\n";
constexpr std::string_view kTail = " </graph>\r\n</graphml>\r\n";

constexpr std::string_view kRed = "#FF0000";
constexpr std::string_view kBlack = "#000000";
constexpr std::string_view kWhite = "#FFFFFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// The side of a vertex in yEd.
constexpr int kVertexSize = 30;
// What an arc takes in the file, yEd's picture of it most.
constexpr std::size_t kArcBytes = 260;

// Writes GraphML as text: Qt's stream writer takes many times as long for
// the tens of thousands of arcs of a large field.
class CGraphMlWriter {
public:
    CGraphMlWriter(const CDependencyTable& table, const std::vector<CPoint>& positions)
        : m_table(table), m_facts(table.picks), m_positions(positions),
          m_placed(positions.size() >= static_cast<std::size_t>(m_facts.ProblemCount()))
    {
    }

    // Written straight into the bytes the file is made of: a dense field of
    // thousands of problems gives gigabytes, which must not be held twice.
    QByteArray Write(const CGraphSteps::Going& going)
    {
        const CGraphSteps steps(m_facts, going);
        // Room for what a vertex, its text twice, and an arc take, so that
        // the bytes seldom have to grow.
        std::size_t room = kArcBytes * m_facts.Arcs().size();
        for (int k = 1; k <= m_facts.ProblemCount(); ++k)
            room += 1000 + 2 * ProblemText(m_table, k).size();
        m_out.reserve(static_cast<qsizetype>(room));
        Append(kHead);
        if (m_placed)
            Append(kPlaceKeys);
        Append(kGraph);
        for (int k = 1; k <= m_facts.ProblemCount(); ++k) {
            if (!steps.BeforeVertex(k))
                return {};
            WriteNode(k);
        }
        const std::vector<CDot>& arcs = m_facts.Arcs();
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            if (!steps.BeforeArc(i))
                return {};
            WriteEdge(static_cast<int>(i) + 1, arcs[i]);
        }
        Append(kTail);
        return std::move(m_out);
    }

private:
    template <typename... Pieces>
    void Put(const Pieces&... pieces)
    {
        (Append(pieces), ...);
    }

    void Append(std::string_view text) { m_out.append(text.data(), static_cast<qsizetype>(text.size())); }
    void Append(int number)
    {
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        m_out.append(digits.data(), end - digits.data());
    }

    // A problem text as XML text: the five characters of the mark-up as
    // references, a line break as CR LF (which a reader takes as LF), and
    // what XML 1.0 cannot hold (control characters, U+FFFE, U+FFFF) as U+FFFD.
    void AppendText(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            switch (c) {
            case '&':
                Append("&amp;");
                break;
            case '<':
                Append("&lt;");
                break;
            case '>':
                Append("&gt;");
                break;
            case '"':
                Append("&quot;");
                break;
            case '\'':
                Append("&apos;");
                break;
            case '\n':
                Append("\r\n");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r') {
                    Append(kReplacement);
                } else if (text.substr(i, 3) == "\xEF\xBF\xBE" || text.substr(i, 3) == "\xEF\xBF\xBF") {
                    Append(kReplacement);
                    i += 2;
                } else {
                    m_out.append(c);
                }
            }
        }
    }

    void Data(std::string_view key, std::string_view value) { Put("   <data key=\"", key, "\">", value, "</data>\r\n"); }
    void Data(std::string_view key, int value) { Put("   <data key=\"", key, "\">", value, "</data>\r\n"); }

    void NodeLabel(std::string_view model, std::string_view position)
    {
        Put("     <y:NodeLabel modelName=\"", model, "\" modelPosition=\"", position, "\">");
    }

    // yEd's picture of the vertex. It comes before the plain data, and the
    // text's label before the number's, so that readers which take x, y and
    // a label from it too end with the plain ones, and with the text.
    void WriteNodeGraphics(int k, std::string_view text)
    {
        Put("   <data key=\"ng\">\r\n    <y:ShapeNode>\r\n");
        if (m_placed) {
            const CPoint centre = m_positions[static_cast<std::size_t>(k - 1)];
            Put("     <y:Geometry height=\"", kVertexSize, "\" width=\"", kVertexSize, "\" x=\"",
                centre.x - kVertexSize / 2, "\" y=\"", centre.y - kVertexSize / 2, "\"/>\r\n");
        }
        Put("     <y:Fill color=\"", m_facts.IsRoot(k) ? kRed : kWhite, "\" transparent=\"false\"/>\r\n",
            "     <y:BorderStyle color=\"", kBlack, "\" type=\"line\" width=\"1.0\"/>\r\n");
        NodeLabel("sides", "s");
        AppendText(text);
        Put("</y:NodeLabel>\r\n");
        NodeLabel("internal", "c");
        Put(k, "</y:NodeLabel>\r\n", "     <y:Shape type=\"ellipse\"/>\r\n    </y:ShapeNode>\r\n   </data>\r\n");
    }

    void WriteNode(int k)
    {
        const std::string& text = ProblemText(m_table, k);
        Put("  <node id=\"n", k, "\">\r\n");
        WriteNodeGraphics(k, text);
        Put("   <data key=\"label\">");
        AppendText(text);
        Put("</data>\r\n");
        Data("number", k);
        Data("influences", m_facts.OutDegree(k));
        Data("influencedBy", m_facts.InDegree(k));
        Data("root", m_facts.IsRoot(k) ? "true" : "false");
        if (m_placed) {
            const CPoint centre = m_positions[static_cast<std::size_t>(k - 1)];
            Data("x", centre.x);
            Data("y", centre.y);
        }
        Put("  </node>\r\n");
    }

    void WriteEdge(int id, const CDot& arc)
    {
        Put("  <edge id=\"e", id, "\" source=\"n", arc.m_nFirst, "\" target=\"n", arc.m_nSecond, "\">\r\n",
            "   <data key=\"eg\">\r\n    <y:PolyLineEdge>\r\n",
            "     <y:LineStyle color=\"", m_facts.IsRoot(arc.m_nFirst) ? kRed : kBlack,
            "\" type=\"line\" width=\"1.0\"/>\r\n",
            "     <y:Arrows source=\"none\" target=\"standard\"/>\r\n    </y:PolyLineEdge>\r\n   </data>\r\n",
            "  </edge>\r\n");
    }

    const CDependencyTable& m_table;
    CGraphFacts m_facts;
    const std::vector<CPoint>& m_positions;
    bool m_placed;
    QByteArray m_out;
};

} // namespace

QByteArray WriteGraphMl(const CDependencyTable& table, const std::vector<CPoint>& positions,
                        const CGraphSteps::Going& going)
{
    return CGraphMlWriter(table, positions).Write(going);
}
