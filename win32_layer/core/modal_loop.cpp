// SPDX-License-Identifier: MIT
#include "modal_loop.h"

#include <algorithm>
#include <csignal>
#include <vector>

#include "dialog_layout.h"
#include "window.h"

namespace win32_layer {

namespace {

void Close(HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }

void HandleKey(HWND dialog, int key) {
  switch (key) {
    case kKeyTab:
    case kKeyDown:
    case kKeyRight:
      MoveFocus(dialog, true);
      break;
    case kKeyBackTab:
    case kKeyUp:
    case kKeyLeft:
      MoveFocus(dialog, false);
      break;
    case kKeyEnter:
      PressDefault(dialog);
      break;
    case kKeySpace:
      if (dialog->focus != nullptr && IsButton(*dialog->focus)) PressButton(dialog->focus);
      break;
    case kKeyEscape:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      break;
    default:
      break;
  }
}

// The terminal is given back before the process ends as the signal ends it.
[[noreturn]] void EndProcess(Backend& backend, int signal) {
  backend.Close();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

HWND ClickedButton(HWND dialog, const ScreenSize& terminal, const InputEvent& event) {
  if (event.control == nullptr) return ButtonAt(dialog, terminal, event.row, event.column);
  return IsButton(*event.control) && IsTabStop(*event.control) ? event.control : nullptr;
}

}  // namespace

const std::vector<int>& ReportedSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1,
                             SIGUSR2, SIGALRM, SIGPIPE, SIGPROF,   SIGVTALRM,
                             SIGXCPU, SIGXFSZ, SIGPWR,  SIGSTKFLT, SIGIO};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
    list.push_back(SIGTSTP);
    list.push_back(SIGCONT);
    list.push_back(SIGWINCH);
    return list;
  }();
  return signals;
}

SignalMeaning MeaningOf(int signal) {
  switch (signal) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
      return SignalMeaning::kClose;
    case SIGWINCH:  // reported as a resize
    case SIGTSTP:   // the backend gives the terminal back and stops
    case SIGCONT:   // reported as a resize too: the screen is drawn anew
      return SignalMeaning::kNone;
    default: {
      const std::vector<int>& reported = ReportedSignals();
      return std::count(reported.begin(), reported.end(), signal) != 0 ? SignalMeaning::kEndProcess
                                                                       : SignalMeaning::kNone;
    }
  }
}

bool HandleEvent(HWND dialog, const ScreenSize& terminal, const InputEvent& event,
                 Backend& backend) {
  const bool fits = FitsOn(dialog, terminal);
  switch (event.kind) {
    case InputEvent::Kind::kNothing:
      return false;
    case InputEvent::Kind::kResize:
      return true;
    case InputEvent::Kind::kHangUp:
    case InputEvent::Kind::kClose:
      Close(dialog);
      return false;
    case InputEvent::Kind::kSignal:
      switch (MeaningOf(event.code)) {
        case SignalMeaning::kClose:
          Close(dialog);
          return false;
        case SignalMeaning::kEndProcess:
          EndProcess(backend, event.code);
        case SignalMeaning::kNone:
          return false;
      }
      return false;
    case InputEvent::Kind::kKey:
      if (event.code == kKeyCtrlC) {
        Close(dialog);
      } else if (fits) {
        HandleKey(dialog, event.code);
      }
      return false;
    case InputEvent::Kind::kFocus:
      if (event.control != dialog->focus && IsTabStop(*event.control)) {
        dialog->focus = event.control;
        Notify(dialog);
      }
      return false;
    case InputEvent::Kind::kClick:
      if (HWND button = ClickedButton(dialog, terminal, event)) {
        dialog->focus = button;
        Notify(dialog);
        PressButton(button);
      }
      return false;
  }
  return false;
}

void RunModalLoop(HWND dialog, Backend& backend) {
  ScreenSize terminal;
  bool layOut = true;
  while (!dialog->ended) {
    if (layOut || dialog->changed) {
      dialog->changed = false;
      terminal = backend.Screen();
      backend.Draw(LayOut(dialog, terminal));
    }
    layOut = HandleEvent(dialog, terminal, backend.WaitForEvent(), backend);
  }
}

}  // namespace win32_layer
