// SPDX-License-Identifier: MIT
#include "window_host.h"

#include "window_view.h"

namespace win32_layer {

bool WindowHost::Open(std::string* why) {
  if (window_ == nullptr) window_ = find_(why);
  measured_ = false;
  return window_ != nullptr && window_->Open(why);
}

// A window is made to the dialog's size: it always fits.
ScreenSize WindowHost::Screen() {
  ScreenSize unbounded;
  unbounded.columns = 1 << 15;
  unbounded.rows = 1 << 15;
  return unbounded;
}

void WindowHost::Draw(const ScreenLayout&) {
  const HWND dialog = GetActiveWindow();
  if (!measured_) {
    const DialogFont font = FontOf(dialog);
    units_ = BaseUnitsOf(PlausibleMetrics(window_->Measure(font.family, font.pixels), font.pixels));
    measured_ = true;
  }
  window_->Show(ViewOf(dialog, units_));
}

InputEvent WindowHost::WaitForEvent() {
  const WindowEvent event = window_->WaitForEvent();
  InputEvent input;
  input.code = event.code;
  switch (event.kind) {
    case WindowEvent::Kind::kNothing:
      break;
    case WindowEvent::Kind::kKey:
      input.kind = InputEvent::Kind::kKey;
      break;
    case WindowEvent::Kind::kClick:
    case WindowEvent::Kind::kFocus:
      input.control = GetDlgItem(GetActiveWindow(), event.control);
      if (input.control != nullptr) {
        input.kind = event.kind == WindowEvent::Kind::kClick ? InputEvent::Kind::kClick
                                                             : InputEvent::Kind::kFocus;
      }
      break;
    case WindowEvent::Kind::kClose:
      input.kind = InputEvent::Kind::kClose;
      break;
    case WindowEvent::Kind::kSignal:
      input.kind = InputEvent::Kind::kSignal;
      break;
  }
  return input;
}

void WindowHost::Close() { window_->Close(); }

}  // namespace win32_layer
