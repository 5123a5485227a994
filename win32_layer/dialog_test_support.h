// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "backend.h"

namespace win32_layer {

// Opens the test dialog's template from the linked-in resources with a procedure that
// records the messages it gets and ends the dialog on WM_CLOSE, and runs the
// steps, one for each wait for input, on a screen of the given size.
struct Step {
  InputEvent event;
  Terminal resizeTo;  // taken as the new size when event is a kResize
};

struct Received {
  UINT message;
  WPARAM wParam;
  bool operator==(const Received& other) const {
    return message == other.message && wParam == other.wParam;
  }
};

struct DialogRun {
  std::vector<Received> received;  // WM_COMMAND and WM_CLOSE only
  int focusAfter = 0;              // the id of the focused control after the steps
  ScreenLayout lastLayout;
};

DialogRun RunTemplateDialog(const Terminal& screen, const std::vector<Step>& steps);

// Calls inspect with the open dialog, laid out on nothing yet.
void WithTemplateDialog(const std::function<void(HWND)>& inspect);

Step Key(int code);
Step Click(int row, int column);
Step Signal(int number);
Step HangUp();
Step ResizeTo(int columns, int rows);

}  // namespace win32_layer
