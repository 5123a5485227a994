// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <win32_layer/dialog_view.h>

namespace win32_layer {

// What a backend reports, naming controls by id; the dialog manager decides
// what each one means.
struct Event {
  enum class Kind { kNothing, kKey, kClick, kFocus, kClose, kSignal, kResize, kHangUp };
  Kind kind = Kind::kNothing;
  int code = 0;     // a Key or a character for kKey, the number for kSignal
  int control = 0;  // the id of the control clicked, or the one a backend moved the focus to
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

// Where a dialog is shown and where its input comes from. The dialog manager
// shows a backend the dialog in dialog units whenever it changed, and the
// backend maps it to its own medium (cells, pixels, ...); input comes back
// in the dialog's own terms.
class Backend {
 public:
  virtual ~Backend() = default;

  // Gets ready to show a dialog; false, with the reason, when it cannot.
  virtual bool Open(std::string* why) = 0;

  // Shows the dialog as the view has it: the first time, after it changed,
  // and after the backend reported a kResize.
  virtual void Show(const DialogView& view) = 0;

  // Blocks until there is something to report.
  virtual Event WaitForEvent() = 0;

  // Gives back whatever Open took; the dialog has ended.
  virtual void Close() = 0;
};

// The backend that DialogBoxParamA uses; without one it fails.
void SetBackend(Backend* backend);

// The name that begins the layer's messages; the invoked name until set.
void SetProgramName(const char* name);

}  // namespace win32_layer
