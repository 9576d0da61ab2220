#pragma once

#include <string>
#include <string_view>

// A text the user typed, made safe to stand as the content of an element of a
// page we write. A few formatting elements typed without attributes stay
// mark-up: b, i, u, s, em, strong, sub, sup, br, small, big and mark, in any
// case, with blanks before the ">" and, for br, "<br/>" or "<br />". Every
// other "<" becomes "&lt;", so the rest shows as typed and nothing in it acts.
// Nothing else changes: "&", ">", quotes and typed entities pass as they are,
// and a text without "<" comes back byte for byte.
// What the text opened and left open it closes at its end, so that it formats
// nothing after it; a closing tag of an element the text has not opened is
// dropped, as a browser would ignore it; a closing tag closes what the text
// opened inside that element too. UTF-8 (any ASCII-compatible bytes) in and out.
std::string SafeMarkup(std::string_view text);

// Our own words and numbers, which hold no mark-up: an "&", "<" or ">" in
// them shows as typed.
std::string Escaped(std::string_view text);
// <tag>text</tag> and a line break, the text escaped.
void AppendElement(std::string& out, std::string_view tag, std::string_view text);
