// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// How the programs write bytes that came from outside (a processor's texts, a
// file name, an argument) where only plain text may go.
namespace text_escape {

// Printable ASCII stands as it is, except the backslash, written "\\"; every
// other byte is written "\xHH". A label can hold any bytes a processor gave,
// and none of them may reach a terminal raw or split a line.
std::string EscapeText(std::string_view text);

// A JSON string in plain ASCII: printable ASCII as it is but for '"' and
// '\', which are escaped, and every other byte as \u00XX, so that a reader
// gets every byte back.
std::string JsonString(std::string_view bytes);

}  // namespace text_escape
