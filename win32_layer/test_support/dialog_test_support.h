// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <win32_layer/backend.h>
#include <win32_layer/cell_layout.h>

namespace win32_layer {

// One wait for input: an action on the open dialog, if any, then an event.
struct Step {
  std::function<void(HWND)> action;
  Event event;
  bool clickOnCell = false;  // a click on the cell at row and column
  int row = 0, column = 0;
  ScreenSize resizeTo;  // taken as the new screen when event is a kResize
};

Step Do(std::function<void(HWND)> action);
Step Key(int code);
Step Click(int row, int column);
Step Signal(int number);
Step HangUp();
Step ResizeTo(int columns, int rows);

// A backend that shows the dialog in cells as the terminal does, on a screen
// it is given, and plays its steps, one for each wait for input: keys as the
// terminal takes them, clicks on cells as landing on the buttons drawn
// there. It records what it laid out and every text set. After the steps it
// waits once more, so that the last step's showing is seen, then ends the
// dialog: by EndDialog, or as the terminal going away would.
class ScriptedBackend final : public Backend {
 public:
  enum class Ending { kEndDialog, kHangUp };

  bool Open(std::string* why) override;
  void Show(const DialogView& view) override;
  Event WaitForEvent() override;
  void Close() override {}

  ScreenSize screen;
  std::vector<Step> steps;
  Ending ending = Ending::kEndDialog;
  bool canOpen = true;  // Open refuses otherwise

  DialogView lastView;
  ScreenLayout lastLayout;
  int focusAfter = 0;  // the id of the control with the focus after the steps
  bool stillOpenAfterSteps = false;
  std::vector<std::pair<int, std::string>> textsSet;  // each control's id and new text

 private:
  size_t next_ = 0;
  std::map<int, unsigned> revisions_;  // of each control, as last shown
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
  DialogView lastView;
  ScreenLayout lastLayout;
};

// Shows the template of that id from the linked-in resources on a screen of
// that size, with a procedure that records what it gets and ends the dialog
// on WM_CLOSE, through the steps.
DialogRun RunTemplateDialog(int templateId, const ScreenSize& screen,
                            const std::vector<Step>& steps);

// Calls inspect with that template's dialog open, shown on nothing yet.
void WithTemplateDialog(int templateId, const std::function<void(HWND)>& inspect);

// Where the open dialog's control of that id is, in dialog units.
UnitBox BoxOf(HWND dialog, int id);

// A caption and the value beside it, as the view has them.
struct LabelRow {
  std::string caption;
  std::string value;
};

// Each right-aligned caption with the left-aligned label beside it, in
// template order.
std::vector<LabelRow> CaptionedRows(const DialogView& dialog);

}  // namespace win32_layer
