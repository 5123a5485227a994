// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace win32_layer {

// The way to a terminal that may stop reading at any time (a stalled ssh
// session, a frozen emulator): ncurses writes to a pseudo-terminal of our
// own, whose bytes go on to the terminal only as fast as it takes them, so
// that no write ever blocks the dialog and a signal is always acted on at
// once. ncurses finds there a terminal as it expects one (its modes, its
// size), and its bytes pass unchanged. What a terminal leaves unread piles
// up to a bound; past it, the pile is dropped and the screen must be drawn
// anew.
class TerminalOutput {
 public:
  // Opens the way to the terminal on standard output.
  bool Open(std::string* why);
  void Close();

  // What ncurses writes to.
  FILE* Stream() const { return stream_; }

  // The size ncurses finds, the terminal's.
  void SetSize(int rows, int columns);

  // Bytes of our own, after what ncurses wrote before them.
  void Write(const std::string& bytes);

  // Moves what ncurses wrote into the pile and gives the terminal what it
  // takes now. Call it after every refresh: ncurses' writes wait for it.
  void Pump();

  bool Pending() const { return !pile_.empty(); }
  int TerminalDescriptor() const { return terminal_; }

  // True once when bytes were dropped since the last call.
  bool TakeLost();

  // Gives the terminal what is left, waiting at most so long for it.
  void Finish(int milliseconds);

 private:
  FILE* stream_ = nullptr;  // the pseudo-terminal's own side
  int master_ = -1;         // where its bytes come out
  int terminal_ = -1;       // the terminal, opened anew, not blocking
  std::string pile_;
  bool lost_ = false;
};

}  // namespace win32_layer
