// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"

namespace win32_layer {

// One wait for input: an action on the open dialog, if any, then an event.
struct Step {
  std::function<void(HWND)> action;
  InputEvent event;
  ScreenSize resizeTo;  // taken as the new screen when event is a kResize
};

Step Do(std::function<void(HWND)> action);
Step Key(int code);
Step Click(int row, int column);
Step Signal(int number);
Step HangUp();
Step ResizeTo(int columns, int rows);

// A backend that plays its steps, one for each wait for input, on a screen
// it reports, and records what it is asked to draw and every change to a
// window's text. After the steps it waits once more, so that the last step's
// drawing is seen, then ends the dialog: by EndDialog, or as the terminal
// going away would.
class ScriptedBackend final : public Backend {
 public:
  enum class Ending { kEndDialog, kHangUp };

  bool Open(std::string* why) override;
  ScreenSize Screen() override { return screen; }
  void Draw(const ScreenLayout& layout) override { lastLayout = layout; }
  InputEvent WaitForEvent() override;
  void Close() override {}
  void Changed(HWND window) override;

  ScreenSize screen;
  std::vector<Step> steps;
  Ending ending = Ending::kEndDialog;
  bool canOpen = true;  // Open refuses otherwise

  ScreenLayout lastLayout;
  int focusAfter = 0;  // the id of the control with the focus after the steps
  bool stillOpenAfterSteps = false;
  std::vector<std::pair<int, std::string>> textsSet;  // each window's id and new text

 private:
  size_t next_ = 0;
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
  int focusAfter = 0;              // 0 when the dialog closed
  ScreenLayout lastLayout;
};

// Shows the template of that id from the linked-in resources on a screen of
// that size, with a procedure that records what it gets and ends the dialog
// on WM_CLOSE, through the steps.
DialogRun RunTemplateDialog(int templateId, const ScreenSize& screen,
                            const std::vector<Step>& steps);

// Calls inspect with that template's dialog open, laid out on nothing yet.
void WithTemplateDialog(int templateId, const std::function<void(HWND)>& inspect);

}  // namespace win32_layer
