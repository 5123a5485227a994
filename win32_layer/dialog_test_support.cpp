// SPDX-License-Identifier: MIT
#include "dialog_test_support.h"

#include <utility>

#include "resource_ids.h"

namespace win32_layer {

namespace {

std::vector<Received>* receivedNow = nullptr;

INT_PTR CALLBACK RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND || message == WM_CLOSE) receivedNow->push_back({message, wParam});
  if (message == WM_CLOSE) EndDialog(dialog, 0);
  return message == WM_INITDIALOG ? 1 : 0;
}

class ScriptedBackend final : public Backend {
 public:
  ScriptedBackend(const Terminal& screen, std::vector<Step> steps, DialogRun* run)
      : screen_(screen), steps_(std::move(steps)), run_(run) {}

  bool Open(std::string*) override { return true; }
  Terminal Screen() override { return screen_; }
  void Draw(const ScreenLayout& layout) override { run_->lastLayout = layout; }
  InputEvent WaitForEvent() override {
    if (next_ < steps_.size()) {
      const Step& step = steps_[next_++];
      if (step.event.kind == InputEvent::Kind::kResize) screen_ = step.resizeTo;
      return step.event;
    }
    // Once more, so that the last step's drawing is seen.
    if (next_++ == steps_.size()) return {};
    run_->focusAfter = GetDlgCtrlID(GetFocus());
    EndDialog(GetActiveWindow(), 0);
    return {};
  }
  void Close() override {}

 private:
  Terminal screen_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  DialogRun* run_;
};

// Shows the template through the backend, recording what the dialog gets.
void RunWith(Backend& backend, std::vector<Received>* received) {
  receivedNow = received;
  SetBackend(&backend);
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TEST_DIALOG), nullptr,
                  RecordingProcedure, 0);
  SetBackend(nullptr);
  receivedNow = nullptr;
}

Step Event(InputEvent::Kind kind, int code = 0, int row = 0, int column = 0) {
  Step step;
  step.event.kind = kind;
  step.event.code = code;
  step.event.row = row;
  step.event.column = column;
  return step;
}

}  // namespace

DialogRun RunTemplateDialog(const Terminal& screen, const std::vector<Step>& steps) {
  DialogRun run;
  ScriptedBackend backend(screen, steps, &run);
  RunWith(backend, &run.received);
  return run;
}

void WithTemplateDialog(const std::function<void(HWND)>& inspect) {
  class Inspecting final : public Backend {
   public:
    explicit Inspecting(const std::function<void(HWND)>& f) : inspect_(f) {}
    bool Open(std::string*) override { return true; }
    Terminal Screen() override { return {}; }
    void Draw(const ScreenLayout&) override {}
    InputEvent WaitForEvent() override {
      inspect_(GetActiveWindow());
      EndDialog(GetActiveWindow(), 0);
      return {};
    }
    void Close() override {}

   private:
    const std::function<void(HWND)>& inspect_;
  } backend(inspect);
  std::vector<Received> ignored;
  RunWith(backend, &ignored);
}

Step Key(int code) { return Event(InputEvent::Kind::kKey, code); }
Step Click(int row, int column) { return Event(InputEvent::Kind::kClick, 0, row, column); }
Step Signal(int number) { return Event(InputEvent::Kind::kSignal, number); }
Step HangUp() { return Event(InputEvent::Kind::kHangUp); }
Step ResizeTo(int columns, int rows) {
  Step step = Event(InputEvent::Kind::kResize);
  step.resizeTo.columns = columns;
  step.resizeTo.rows = rows;
  return step;
}

}  // namespace win32_layer
