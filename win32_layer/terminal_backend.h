#pragma once

#include <map>
#include <string>
#include <utility>

#include "backend.h"

struct screen;

namespace win32_layer {

// Shows a dialog in a terminal with ncurses: 4 horizontal and 8 vertical
// dialog units to a cell, centred, framed with its caption. Tab, Shift+Tab
// and the arrows move the focus, Enter or Space (or a click) presses a
// button, Escape sends IDCANCEL, and Ctrl+C, SIGINT, SIGTERM and SIGHUP send
// WM_CLOSE.
class TerminalBackend final : public Backend {
 public:
  bool Open(HWND dialog, std::string* why) override;
  void RunModalLoop(HWND dialog) override;
  void Close() override;
  void Changed(HWND) override { dirty_ = true; }

 private:
  struct Box {
    int top, left, height, width;
  };

  Box DialogBox(HWND dialog) const;
  Box ControlBox(const Box& dialog, HWND control) const;
  void Draw(HWND dialog);
  void DrawControl(const Box& dialog, HWND control, bool focused);
  void DrawIcon(const Box& area, HICON icon, bool centred);
  short ColourPair(short foreground, short background);
  void HandleKey(HWND dialog, int key);
  void HandleMouse(HWND dialog);

  screen* screen_ = nullptr;
  bool dirty_ = true;
  bool canDrawIcons_ = false;
  std::map<std::pair<short, short>, short> colourPairs_;
};

}  // namespace win32_layer
