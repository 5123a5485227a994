// SPDX-License-Identifier: MIT
// Puts the default button cases to Windows' own dialog manager: each
// template is opened modeless, and each key is posted to the focused
// control and taken through IsDialogMessage, as a dialog's message loop
// takes it. Prints a line a case; the exit code is 0 when every case
// pressed what it says.
#include <windows.h>

#include <cstdio>

#include "default_button_cases.h"

namespace {

int pressed[8];
int pressedCount = 0;

INT_PTR CALLBACK RecordingProcedure(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && pressedCount < 8) pressed[pressedCount++] = LOWORD(wParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

void TakeMessages(HWND dialog) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

bool Check(const DefaultButtonCase& c) {
  pressedCount = 0;
  const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.dialog),
                                         nullptr, RecordingProcedure, 0);
  if (dialog == nullptr) return false;
  TakeMessages(dialog);
  for (const char* key = c.keys; *key != '\0'; ++key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, *key == 'T' ? VK_TAB : VK_RETURN, 1);
    TakeMessages(dialog);
  }
  DestroyWindow(dialog);
  int expected = 0;
  while (expected < 3 && c.pressed[expected] != 0) ++expected;
  bool same = expected == pressedCount;
  for (int i = 0; same && i < expected; ++i) same = pressed[i] == c.pressed[i];
  std::printf("%s: %s (pressed", same ? "PASS" : "FAIL", c.name);
  for (int i = 0; i < pressedCount; ++i) std::printf(" %d", pressed[i]);
  std::printf(")\n");
  return same;
}

}  // namespace

int main() {
  int failed = 0;
  for (const DefaultButtonCase& c : kDefaultButtonCases) failed += Check(c) ? 0 : 1;
  return failed == 0 ? 0 : 1;
}
