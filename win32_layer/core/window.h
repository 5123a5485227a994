// SPDX-License-Identifier: MIT
#pragma once

// The layer's own record of a window. Only its core (the dialog manager, the
// layout and the modal loop) reads it: backends and tests go through the
// Win32 functions.

#include <memory>
#include <string>
#include <vector>

#include <win32_layer/win32_layer.h>

struct Win32Window {
  Win32Window* parent = nullptr;
  int id = 0;
  uint16_t classOrdinal = 0;
  DWORD style = 0;
  int x = 0, y = 0, width = 0, height = 0;  // in dialog units
  std::string text;
  std::string font;  // the dialog's, from its template
  int pointSize = 0;
  HICON image = nullptr;    // a static control's STM_SETIMAGE
  HICON bigIcon = nullptr;  // the dialog's WM_SETICON
  HICON smallIcon = nullptr;
  DLGPROC procedure = nullptr;
  std::vector<std::unique_ptr<Win32Window>> children;
  Win32Window* focus = nullptr;
  // The push button that Enter presses: the template's (last) default push
  // button, or the push button that the dialog manager's own navigation
  // moved the focus to, as on Windows.
  Win32Window* templateDefault = nullptr;
  Win32Window* defaultButton = nullptr;
  bool changed = true;    // since the dialog was last shown
  unsigned revision = 0;  // how many times its text or image was set
  bool ended = false;
  INT_PTR result = 0;
};

namespace win32_layer {

bool IsButton(const Win32Window& window);
bool IsPushButton(const Win32Window& window);
bool IsTabStop(const Win32Window& window);
DWORD StaticType(
    const Win32Window& window);  // SS_LEFT, SS_RIGHT, SS_ICON, ...; 0xFFFF if no static

// Marks the window's dialog for showing anew.
void Notify(HWND window);

// The next (or previous) tab stop after the focus, wrapping; nullptr for
// none.
HWND NextTabStop(HWND dialog, bool forward);

// Moves the keyboard focus to the next (or previous) tab stop, wrapping. A
// push button it lands on becomes the default one; elsewhere the
// template's is again.
void MoveFocus(HWND dialog, bool forward);

// What Enter does: presses the default push button, hidden or not, or,
// where there is none, sends IDOK.
void PressDefault(HWND dialog);

// What a click on a push button does: WM_COMMAND to its dialog with the
// button's id and BN_CLICKED.
void PressButton(HWND button);

}  // namespace win32_layer
