// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>

#include "backend.h"

namespace win32_layer {

// Writes every row as "caption right-aligned to 12 columns, two blanks,
// text", the texts escaped.
void WriteRows(FILE* output, HWND dialog);

// Runs a dialog without a screen: presses Enter once, writes what the dialog
// then shows, and ends its input, which closes the dialog as its close box
// would.
class PrintBackend final : public Backend {
 public:
  using Writer = void (*)(FILE* output, HWND dialog);

  explicit PrintBackend(FILE* output, Writer writer = WriteRows)
      : output_(output), writer_(writer) {}

  bool Open(std::string*) override;
  Terminal Screen() override;
  void Draw(const ScreenLayout&) override {}
  InputEvent WaitForEvent() override;
  void Close() override {}

 private:
  FILE* output_;
  Writer writer_;
  bool pressed_ = false;
};

}  // namespace win32_layer
