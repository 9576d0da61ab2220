#include "report/printpage.h"

#include "common/strings.h"
#include "report/cp1251.h"

namespace {

std::string PageStart()
{
    std::string start;
    start.append("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' "
                 "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>")
        .append("<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='rus' lang='rus' dir='ltr'>")
        .append("<head>")
        .append("<title>")
        .append(Text::ReportPageTitle)
        .append("</title>")
        // Browsers take the old system colour of the blank boxes for black, and print it so.
        .append("<style type='text/css'>td[style*='ThreeDShadow'] { background-color:#D3D3D3 !important; "
                "-webkit-print-color-adjust:exact; print-color-adjust:exact; }</style>")
        .append("</head>")
        .append("<body>");
    return start;
}

constexpr std::string_view PageEnd = "</body></html>";

} // namespace

std::string BuildPrintablePage(std::string_view body)
{
    std::string page = PageStart();
    page.reserve(page.size() + body.size() + PageEnd.size());
    page.append(body).append(PageEnd);
    return page;
}

void AssemblePrintablePage(std::string& page, const std::function<void(std::string&)>& appendEncodedBody)
{
    page.clear();
    AppendWindows1251(page, PageStart());
    appendEncodedBody(page);
    page.append(PageEnd);
}

std::string PictureCopyName(std::string_view fileNameWithoutFolder)
{
    const std::size_t dot = fileNameWithoutFolder.find('.');
    std::string name(dot == std::string_view::npos ? std::string_view() : fileNameWithoutFolder.substr(0, dot));
    name += "_graf.png";
    return name;
}
