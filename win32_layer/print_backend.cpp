#include "print_backend.h"

#include "dialog_template.h"
#include "escape_text.h"
#include "window.h"

namespace win32_layer {

namespace {

bool IsStatic(const Win32Window& window, DWORD alignment) {
  return window.classOrdinal == kStaticClass && (window.style & SS_TYPEMASK) == alignment;
}

}  // namespace

std::vector<std::pair<HWND, HWND>> CaptionedRows(HWND dialog) {
  std::vector<std::pair<HWND, HWND>> rows;
  for (const auto& caption : dialog->children) {
    if (!IsStatic(*caption, SS_RIGHT)) continue;
    for (const auto& value : dialog->children) {
      if (IsStatic(*value, SS_LEFT) && value->y == caption->y && value->x > caption->x) {
        rows.emplace_back(caption.get(), value.get());
        break;
      }
    }
  }
  return rows;
}

void WriteRows(FILE* output, HWND dialog) {
  for (const auto& [caption, value] : CaptionedRows(dialog)) {
    std::fprintf(output, "%12s  %s\n", EscapeText(caption->text).c_str(),
                 EscapeText(value->text).c_str());
  }
}

void PrintBackend::RunModalLoop(HWND dialog) {
  if (dialog->focus != nullptr && IsButton(*dialog->focus)) PressButton(dialog->focus);
  writer_(output_, dialog);
  SendMessageA(dialog, WM_CLOSE, 0, 0);
}

}  // namespace win32_layer
