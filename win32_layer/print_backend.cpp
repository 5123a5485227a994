// SPDX-License-Identifier: MIT
#include "print_backend.h"

#include "dialog_layout.h"

namespace win32_layer {

void WriteRows(FILE* output, HWND dialog) {
  for (const LabelRow& row : CaptionedRows(dialog)) {
    std::fprintf(output, "%12s  %s\n", row.caption.c_str(), row.value.c_str());
  }
}

bool PrintBackend::Open(std::string*) {
  pressed_ = false;
  return true;
}

// Any dialog fits: nothing is shown.
Terminal PrintBackend::Screen() {
  Terminal unbounded;
  unbounded.columns = 1 << 15;
  unbounded.rows = 1 << 15;
  return unbounded;
}

InputEvent PrintBackend::WaitForEvent() {
  InputEvent event;
  if (!pressed_) {
    pressed_ = true;
    event.kind = InputEvent::Kind::kKey;
    event.code = kKeyEnter;
    return event;
  }
  writer_(output_, GetActiveWindow());
  event.kind = InputEvent::Kind::kHangUp;
  return event;
}

}  // namespace win32_layer
