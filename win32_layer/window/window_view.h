// SPDX-License-Identifier: MIT
#pragma once

#include "dialog_units.h"
#include "win32_layer.h"
#include "window_backend.h"

namespace win32_layer {

// The dialog's font as its template names it, in pixels.
struct DialogFont {
  std::string family;
  int pixels = 0;
};
DialogFont FontOf(HWND dialog);

// The dialog and its visible controls in pixels: buttons, left- and
// right-aligned texts, icons; texts escaped.
WindowView ViewOf(HWND dialog, BaseUnits units);

}  // namespace win32_layer
