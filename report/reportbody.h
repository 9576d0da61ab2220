#pragma once

#include "analysis/cdot.h"

#include <string>
#include <string_view>
#include <vector>

// The script that opens the graph picture alone in a new browser window. The
// picture's path or name goes in as LinkToFile gives it, with its backslashes
// doubled, as the script's string needs.
std::string BuildZoomScript(std::string_view pictureReference);

// The report body shared by the report page and its printable copy: the
// problem list, the dependency table, the words about root problems and the
// picture. Problem texts go in through SafeMarkup, so the formatting typed
// into a problem formats and nothing else in it acts, and a bare LF (a line
// break typed into the problem) becomes CR LF, the line end of every written
// file. The picture's path or name goes in through LinkToFile. UTF-8 in, UTF-8 out.
std::string BuildReportBody(const std::vector<std::string>& problems,
                            const std::vector<CDot>& dots,
                            std::string_view pictureReference);

// The same body encoded to Windows-1251 (as EncodeWindows1251 of
// BuildReportBody gives it), appended to out as it is made: a large field's
// body runs to tens of megabytes, and building it twice costs that much again.
void AppendReportBodyInWindows1251(std::string& out, const std::vector<std::string>& problems,
                                   const std::vector<CDot>& dots, std::string_view pictureReference);
