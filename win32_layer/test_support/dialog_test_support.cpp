// SPDX-License-Identifier: MIT
#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <utility>

#include "headless_backend.h"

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

Step StepOf(Event::Kind kind, int code = 0) {
  Step step;
  step.event = EventOf(kind, code);
  return step;
}

}  // namespace

bool ScriptedBackend::Open(std::string* why) {
  if (!canOpen) *why = "refused";
  next_ = 0;
  revisions_.clear();
  stillOpenAfterSteps = false;
  return canOpen;
}

void ScriptedBackend::Show(const DialogView& view) {
  lastView = view;
  lastLayout = LayOut(view, screen);
  for (const ControlView& control : view.controls) {
    unsigned& seen = revisions_[control.id];
    for (; seen < control.revision; ++seen) textsSet.emplace_back(control.id, control.text);
  }
}

Event ScriptedBackend::WaitForEvent() {
  const HWND dialog = GetActiveWindow();
  if (next_ < steps.size()) {
    const Step& step = steps[next_++];
    if (step.action) step.action(dialog);
    Event event = step.event;
    if (event.kind == Event::Kind::kResize) screen = step.resizeTo;
    if (step.clickOnCell) {
      event.control = ButtonAt(lastLayout, step.row, step.column);
      if (event.control != 0) event.kind = Event::Kind::kClick;
    }
    return event.kind == Event::Kind::kKey && !TakesKey(lastLayout, event.code) ? Event{} : event;
  }
  if (next_++ == steps.size()) return {};
  stillOpenAfterSteps = true;
  focusAfter = GetDlgCtrlID(GetFocus());
  if (ending == Ending::kHangUp) return HangUp().event;
  EndDialog(dialog, 0);
  return {};
}

DialogRun RunTemplateDialog(int templateId, const ScreenSize& screen,
                            const std::vector<Step>& steps) {
  DialogRun run;
  ScriptedBackend backend;
  backend.screen = screen;
  backend.steps = steps;
  RunWith(templateId, backend, &run.received);
  run.focusAfter = backend.focusAfter;
  run.lastView = backend.lastView;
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
Step Key(int code) { return StepOf(Event::Kind::kKey, code); }
Step Click(int row, int column) {
  Step step;
  step.clickOnCell = true;
  step.row = row;
  step.column = column;
  return step;
}
Step Signal(int number) { return StepOf(Event::Kind::kSignal, number); }
Step HangUp() { return StepOf(Event::Kind::kHangUp); }
Step ResizeTo(int columns, int rows) {
  Step step = StepOf(Event::Kind::kResize);
  step.resizeTo.columns = columns;
  step.resizeTo.rows = rows;
  return step;
}

UnitBox BoxOf(HWND dialog, int id) {
  for (const ControlView& control : ViewOf(dialog).controls) {
    if (control.id == id) return control.box;
  }
  ADD_FAILURE() << "no control " << id;
  return {};
}

std::vector<LabelRow> CaptionedRows(const DialogView& dialog) {
  std::vector<LabelRow> rows;
  for (const ControlView& caption : dialog.controls) {
    if (caption.kind != ControlView::Kind::kRightText) continue;
    for (const ControlView& value : dialog.controls) {
      if (value.kind == ControlView::Kind::kLeftText && value.box.y == caption.box.y &&
          value.box.x > caption.box.x) {
        rows.push_back({caption.text, value.text});
        break;
      }
    }
  }
  return rows;
}

}  // namespace win32_layer
