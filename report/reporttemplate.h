#pragma once

#include <functional>
#include <string>
#include <string_view>

// The line of the template page after which the report body goes.
inline constexpr std::string_view ReportMarker = "<!-- Page Content START -->";

enum class TemplateSplit { Ok, MarkerNotFound, EmptyTail };

struct CReportTemplateParts {
    TemplateSplit result;
    std::string head;
    std::string tail;
};

// Splits the template into the head (every line up to and including the
// first line that holds the marker anywhere) and the tail (every later line).
// Each line is taken with "\r\n" put before it. A line ends at LF, or at the
// end of the bytes for a last line without one; a CR right before the LF is
// part of the line end. Works on bytes, so any ASCII-compatible encoding will
// do. With no marker both parts are empty; with nothing after the marker line
// the result is EmptyTail and the tail is empty.
CReportTemplateParts SplitReportTemplate(std::string_view templateBytes);

// The report page: the four pieces in this order with nothing between them,
// the template's head and tail as they are, the body and the note (UTF-8)
// encoded to Windows-1251 on the way in. Built in one buffer: a large field's
// page runs to megabytes, and every copy costs its memory afresh.
std::string AssembleReportPage(std::string_view head, std::string_view body, std::string_view note,
                               std::string_view tail);
// The same page in page (emptied first), the body appended, already encoded,
// by appendEncodedBody, so that it is made once, in a buffer the caller keeps.
void AssembleReportPage(std::string& page, std::string_view head,
                        const std::function<void(std::string&)>& appendEncodedBody, std::string_view note,
                        std::string_view tail);

// The note under the report body that points to the save-for-printing button (UTF-8).
std::string ReportSaveNote();
