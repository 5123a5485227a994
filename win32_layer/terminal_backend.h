#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "backend.h"
#include "signal_pipe.h"

struct screen;

namespace win32_layer {

// Shows dialogs in a terminal with ncurses: reports its size, keys, clicks,
// resizes, signals and its going away, and draws the screens laid out for
// it. Keys come from standard input, or from the controlling terminal when
// standard input is not a terminal (as when a dump is read from it).
class TerminalBackend final : public Backend {
 public:
  bool Open(std::string* why) override;
  Terminal Screen() override;
  void Draw(const ScreenLayout& layout) override;
  InputEvent WaitForEvent() override;
  void Close() override;

 private:
  InputEvent ReadKey(int key);
  InputEvent SignalEvent(int signal);
  void DrawFrame(const CellBox& box);
  void Resize();
  int ColourPair(int foreground, int background);

  screen* screen_ = nullptr;
  FILE* input_ = nullptr;
  FILE* ownInput_ = nullptr;  // /dev/tty, when opened here
  Terminal terminal_;
  bool defaultColours_ = false;
  SignalPipe signals_;
  std::map<std::pair<int, int>, int> colourPairs_;
};

}  // namespace win32_layer
