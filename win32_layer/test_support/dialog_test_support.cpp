// SPDX-License-Identifier: MIT
#include "dialog_test_support.h"

#include <utility>

namespace win32_layer {

namespace {

std::vector<Received>* receivedNow = nullptr;

INT_PTR CALLBACK RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND || message == WM_CLOSE) receivedNow->push_back({message, wParam});
  if (message == WM_CLOSE) EndDialog(dialog, 0);
  return message == WM_INITDIALOG ? 1 : 0;
}

void RunWith(int templateId, ScriptedBackend& backend, std::vector<Received>* received) {
  receivedNow = received;
  SetBackend(&backend);
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), nullptr,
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

bool ScriptedBackend::Open(std::string* why) {
  if (!canOpen) *why = "refused";
  next_ = 0;
  stillOpenAfterSteps = false;
  return canOpen;
}

InputEvent ScriptedBackend::WaitForEvent() {
  const HWND dialog = GetActiveWindow();
  if (next_ < steps.size()) {
    const Step& step = steps[next_++];
    if (step.action) step.action(dialog);
    if (step.event.kind == InputEvent::Kind::kResize) screen = step.resizeTo;
    return step.event;
  }
  if (next_++ == steps.size()) return {};
  stillOpenAfterSteps = true;
  focusAfter = GetDlgCtrlID(GetFocus());
  if (ending == Ending::kHangUp) return HangUp().event;
  EndDialog(dialog, 0);
  return {};
}

void ScriptedBackend::Changed(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  textsSet.emplace_back(GetDlgCtrlID(window), std::move(text));
}

DialogRun RunTemplateDialog(int templateId, const ScreenSize& screen,
                            const std::vector<Step>& steps) {
  DialogRun run;
  ScriptedBackend backend;
  backend.screen = screen;
  backend.steps = steps;
  RunWith(templateId, backend, &run.received);
  run.focusAfter = backend.focusAfter;
  run.lastLayout = backend.lastLayout;
  return run;
}

void WithTemplateDialog(int templateId, const std::function<void(HWND)>& inspect) {
  ScriptedBackend backend;
  backend.steps = {Do(inspect)};
  std::vector<Received> ignored;
  RunWith(templateId, backend, &ignored);
}

Step Do(std::function<void(HWND)> action) {
  Step step;
  step.action = std::move(action);
  return step;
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
