// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace win32_layer {

// Every widget in the dialog's font, and buttons and labels without the
// theme's padding and least sizes, so that each control takes the size the
// template gives it, as on Windows.
void UseDialogLook(const std::string& font, int pixels);

}  // namespace win32_layer
