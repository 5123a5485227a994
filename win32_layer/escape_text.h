// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace win32_layer {

// Printable ASCII stands as it is, except the backslash, written "\\"; every
// other byte is written "\xHH". A label can hold any bytes a processor gave,
// and none of them may reach a terminal raw or split a line.
std::string EscapeText(std::string_view text);

}  // namespace win32_layer
