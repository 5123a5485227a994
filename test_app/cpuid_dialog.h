// SPDX-License-Identifier: MIT
#pragma once

#include "win32_api.h"

extern HMODULE moduleHandle;
extern HICON windowIcon;
extern HICON pictureIcon;

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the dialog and ends the process with its result: 0 after a normal
// close, -1 when the dialog cannot be created.
[[noreturn]] void RunTestDialog();
