#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"

namespace win32_layer {

// The dialog's rows: each right-aligned caption with the left-aligned label
// beside it, in template order.
std::vector<std::pair<HWND, HWND>> CaptionedRows(HWND dialog);

// Runs a dialog without a screen: presses the focused button once, writes
// every row as "caption right-aligned to 12 columns, two blanks, text", then
// closes the dialog as its close box would.
class PrintBackend final : public Backend {
 public:
  explicit PrintBackend(FILE* output) : output_(output) {}

  bool Open(HWND, std::string*) override { return true; }
  void RunModalLoop(HWND dialog) override;
  void Close() override {}

 private:
  FILE* output_;
};

}  // namespace win32_layer
