// SPDX-License-Identifier: MIT
#include "modal_loop.h"

#include <csignal>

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

HWND VisibleButton(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  return control != nullptr && IsButton(*control) && (control->style & WS_VISIBLE) != 0 ? control
                                                                                        : nullptr;
}

}  // namespace

SignalMeaning MeaningOf(int signal) {
  switch (signal) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
      return SignalMeaning::kClose;
    case SIGWINCH:  // a resize, or ignored
    case SIGCONT:   // a resize too, or ignored: the screen is drawn anew
    case SIGCHLD:
    case SIGURG:
    case SIGTSTP:  // the backend gave back what it took, and stopped
    case SIGTTIN:
    case SIGTTOU:
      return SignalMeaning::kNone;
    default:
      return SignalMeaning::kEndProcess;
  }
}

bool HandleEvent(HWND dialog, const Event& event, Backend& backend) {
  switch (event.kind) {
    case Event::Kind::kNothing:
      return false;
    case Event::Kind::kResize:
      return true;
    case Event::Kind::kHangUp:
    case Event::Kind::kClose:
      Close(dialog);
      return false;
    case Event::Kind::kSignal:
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
    case Event::Kind::kKey:
      if (event.code == kKeyCtrlC) {
        Close(dialog);
      } else {
        HandleKey(dialog, event.code);
      }
      return false;
    case Event::Kind::kFocus: {
      const HWND control = GetDlgItem(dialog, event.control);
      if (control != nullptr && control != dialog->focus && IsTabStop(*control)) {
        dialog->focus = control;
        Notify(dialog);
      }
      return false;
    }
    case Event::Kind::kClick:
      if (HWND button = VisibleButton(dialog, event.control)) {
        dialog->focus = button;
        Notify(dialog);
        PressButton(button);
      }
      return false;
  }
  return false;
}

void RunModalLoop(HWND dialog, Backend& backend) {
  bool showAgain = true;
  while (!dialog->ended) {
    if (showAgain || dialog->changed) {
      dialog->changed = false;
      backend.Show(ViewOf(dialog));
    }
    showAgain = HandleEvent(dialog, backend.WaitForEvent(), backend);
  }
}

}  // namespace win32_layer
