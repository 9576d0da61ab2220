#include "report/reporttemplate.h"

#include "common/strings.h"
#include "report/cp1251.h"

#include <cstddef>

CReportTemplateParts SplitReportTemplate(std::string_view templateBytes)
{
    CReportTemplateParts parts{TemplateSplit::MarkerNotFound, {}, {}};
    bool markerSeen = false;
    std::size_t pos = 0;
    while (pos < templateBytes.size()) {
        const std::size_t lineFeed = templateBytes.find('\n', pos);
        std::size_t end = lineFeed == std::string_view::npos ? templateBytes.size() : lineFeed;
        const std::size_t next = lineFeed == std::string_view::npos ? end : lineFeed + 1;
        if (lineFeed != std::string_view::npos && end > pos && templateBytes[end - 1] == '\r')
            --end;
        const std::string_view line = templateBytes.substr(pos, end - pos);
        std::string& part = markerSeen ? parts.tail : parts.head;
        part += "\r\n";
        part += line;
        if (!markerSeen && line.find(ReportMarker) != std::string_view::npos)
            markerSeen = true;
        pos = next;
    }
    if (!markerSeen) {
        parts.head.clear();
        return parts;
    }
    parts.result = parts.tail.empty() ? TemplateSplit::EmptyTail : TemplateSplit::Ok;
    return parts;
}

std::string AssembleReportPage(std::string_view head, std::string_view body, std::string_view note,
                               std::string_view tail)
{
    std::string page;
    page.reserve(head.size() + body.size() + note.size() + tail.size());
    AssembleReportPage(page, head, [body](std::string& out) { AppendWindows1251(out, body); }, note, tail);
    return page;
}

void AssembleReportPage(std::string& page, std::string_view head,
                        const std::function<void(std::string&)>& appendEncodedBody, std::string_view note,
                        std::string_view tail)
{
    page.clear();
    page.append(head);
    appendEncodedBody(page);
    AppendWindows1251(page, note);
    page.append(tail);
}

std::string ReportSaveNote()
{
    std::string note = "<div style='font-size:12px; color:blue;'>";
    note.append(Text::ReportSaveNote).append("</div>");
    return note;
}
