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

// Writes every row as "caption right-aligned to 12 columns, two blanks,
// text", the texts escaped.
void WriteRows(FILE* output, HWND dialog);

// Runs a dialog without a screen: presses the focused button once, writes
// what the dialog then shows, and closes it as its close box would.
class PrintBackend final : public Backend {
 public:
  using Writer = void (*)(FILE* output, HWND dialog);

  explicit PrintBackend(FILE* output, Writer writer = WriteRows)
      : output_(output), writer_(writer) {}

  bool Open(HWND, std::string*) override { return true; }
  void RunModalLoop(HWND dialog) override;
  void Close() override {}

 private:
  FILE* output_;
  Writer writer_;
};

}  // namespace win32_layer
