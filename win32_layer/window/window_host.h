// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "backend.h"
#include "dialog_units.h"
#include "window_backend.h"

namespace win32_layer {

// Shows the dialog in a toolkit's window through the same modal loop as the
// terminal: the toolkit's input comes in as the same events, and whenever
// the dialog changed the window is brought up to date from its view in
// pixels, in place of the cells that the loop laid out.
class WindowHost final : public Backend {
 public:
  // The toolkit is found when the dialog opens, not before.
  using Finder = WindowBackend* (*)(std::string* why);
  explicit WindowHost(Finder find) : find_(find) {}

  bool Open(std::string* why) override;
  ScreenSize Screen() override;
  void Draw(const ScreenLayout&) override;
  InputEvent WaitForEvent() override;
  void Close() override;

 private:
  Finder find_;
  WindowBackend* window_ = nullptr;
  bool measured_ = false;
  BaseUnits units_;  // of the dialog's font, measured when it is first drawn
};

}  // namespace win32_layer
