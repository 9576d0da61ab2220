#pragma once

#include <functional>
#include <string>
#include <string_view>

// The plain printable copy of the report: a minimal XHTML 1.0 Strict page
// around the report body, without the template and without the save note.
// It declares no character set. Its blank boxes (the shaded cells of the
// table) are light grey on the screen and on paper. UTF-8 in, UTF-8 out.
std::string BuildPrintablePage(std::string_view body);
// The same page encoded to Windows-1251 in page (emptied first), the body
// appended, already encoded, by appendEncodedBody: a large field's page is
// made in one pass, in a buffer the caller keeps.
void AssemblePrintablePage(std::string& page, const std::function<void(std::string&)>& appendEncodedBody);

// The name of the picture stored beside the printable page: the page's file
// name up to its first "." followed by "_graf.png" ("field.htm" gives
// "field_graf.png", "my.field.htm" gives "my_graf.png"). A name without any
// "." gives "_graf.png".
std::string PictureCopyName(std::string_view fileNameWithoutFolder);
