#pragma once

#include <string>
#include <string_view>

// Written files are Windows-1251. A character that has no byte there is
// written as an HTML character reference (&#NNNN;, decimal) so that nothing
// typed is lost; a byte sequence that is not UTF-8 becomes &#65533; (U+FFFD).
std::string EncodeWindows1251(std::string_view utf8);
// The same, appended to out.
void AppendWindows1251(std::string& out, std::string_view utf8);

// Windows-1251 bytes back to UTF-8; the one unassigned byte (0x98) becomes U+FFFD.
std::string DecodeWindows1251(std::string_view bytes);
