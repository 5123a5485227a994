// SPDX-License-Identifier: MIT
#pragma once

#include <win32_layer/backend.h>

namespace win32_layer {

// What a signal that a backend reports means to a dialog: SIGINT, SIGTERM
// and SIGHUP close it; those whose default action ignores them, continues or
// stops the process mean nothing (the backend has done what they ask); every
// other one ends the process by that signal, once the backend has given back
// what it took.
enum class SignalMeaning { kNone, kClose, kEndProcess };
SignalMeaning MeaningOf(int signal);

// Does what an event means to a dialog: Tab, Down and Right move the focus
// forward, Shift+Tab, Up and Left back; Space presses the focused button, as
// does a click on a visible button; Enter presses the default push button
// (the template's last, even hidden, or the one the focus was moved to by
// those keys, not by a click) or else sends IDOK; Escape sends IDCANCEL;
// Ctrl+C, a hang-up, the close box, SIGINT, SIGTERM and SIGHUP send
// WM_CLOSE; the focus that a backend moved itself to a tab stop is taken as
// the dialog's. Returns whether the dialog must be shown anew.
bool HandleEvent(HWND dialog, const Event& event, Backend& backend);

// Shows the dialog and handles the backend's events until EndDialog.
void RunModalLoop(HWND dialog, Backend& backend);

}  // namespace win32_layer
