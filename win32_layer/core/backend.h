// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include "screen.h"

namespace win32_layer {

// What a backend reports; the dialog manager decides what each one means.
// A backend that draws its own controls (a toolkit's window) reports a click
// on a control, the focus it moved itself, and its close box.
struct InputEvent {
  enum class Kind { kNothing, kKey, kClick, kResize, kHangUp, kSignal, kFocus, kClose };
  Kind kind = Kind::kNothing;
  int code = 0;             // a Key or a character for kKey, the number for kSignal
  int row = 0, column = 0;  // the cell of a kClick, counted from 0
  HWND control = nullptr;   // the control of a kClick, if the backend knows it, or of a kFocus
};

enum Key : int {
  kKeyCtrlC = 3,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyBackTab = 0x100,
  kKeyUp,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
};

// The signals a backend that holds a terminal catches and reports: every one
// whose default action ends the process and that is not a fault, so that the
// terminal is given back first, the real-time ones too; SIGTSTP, on which it
// gives the terminal back and stops; then SIGCONT, after which the
// terminal's modes and screen are put back, and SIGWINCH, which it reports
// as a resize. Earlier ones are taken first, so that a signal that
// ends the dialog is taken before a storm of resizes.
const std::vector<int>& ReportedSignals();

// Where a dialog is shown and where its input comes from. A backend knows
// nothing of dialogs: it reports its screen and raw input, and draws the
// screens that the dialog manager lays out.
class Backend {
 public:
  virtual ~Backend() = default;

  // Gets ready to show a dialog; false, with the reason, when it cannot.
  virtual bool Open(std::string* why) = 0;

  virtual ScreenSize Screen() = 0;

  virtual void Draw(const ScreenLayout& layout) = 0;

  // Blocks until there is something to report.
  virtual InputEvent WaitForEvent() = 0;

  // Gives back whatever Open took; the dialog has ended.
  virtual void Close() = 0;

  // A control's text or image changed.
  virtual void Changed(HWND) {}
};

// The backend that DialogBoxParamA uses; without one it fails.
void SetBackend(Backend* backend);

// The name that begins the layer's messages; the invoked name until set.
void SetProgramName(const char* name);

}  // namespace win32_layer
