// SPDX-License-Identifier: MIT
#pragma once

#include <termios.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "signal_pipe.h"
#include "terminal_output.h"

struct screen;

namespace win32_layer {

// Shows dialogs in a terminal with ncurses: reports its size, keys, clicks,
// resizes, signals and its going away, and draws the screens laid out for
// it. Until it is closed, and when a signal ends the process, a fault too,
// the terminal is given back as it was found, with no pending input left
// for the shell. No write to the terminal ever blocks the dialog. Keys come from standard input, or
// from the controlling terminal when standard input is not a terminal (as when a dump is read from
// it).
class TerminalBackend final : public Backend {
 public:
  bool Open(std::string* why) override;
  ScreenSize Screen() override;
  void Draw(const ScreenLayout& layout) override;
  InputEvent WaitForEvent() override;
  void Close() override;

 private:
  InputEvent ReadKey(int key);
  InputEvent ReadMouse(bool sgr);
  bool OpenInput(std::string* why);
  bool StartScreen(std::string* why);
  void SetUpScreen();
  void PutProgramModes();
  void PutModes();
  void PrepareRescue();
  InputEvent SignalEvent(int signal);
  void Suspend();
  void GiveBack();
  void DrawFrame(const CellBox& box);
  void Resize();
  int ColourPair(int foreground, int background);

  screen* screen_ = nullptr;
  TerminalOutput output_;
  termios shellModes_{};    // as the shell had the terminal
  termios programModes_{};  // raw, without echo
  FILE* input_ = nullptr;
  FILE* ownInput_ = nullptr;  // /dev/tty, when opened here
  ScreenSize terminal_;
  bool defaultColours_ = false;
  bool mouse_ = false;
  bool pasting_ = false;
  std::vector<int> faultsCaught_;
  SignalPipe signals_;
  std::map<std::pair<int, int>, int> colourPairs_;
};

}  // namespace win32_layer
