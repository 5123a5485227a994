// SPDX-License-Identifier: MIT
#include "modal_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "default_button_cases.h"
#include "dialog_test_support.h"
#include "layout_rule.h"
#include "sample_dialog.h"

namespace win32_layer {
namespace {

constexpr int kOpen = IDC_OPEN_BUTTON;
constexpr int kClose = IDC_CLOSE_BUTTON;

const Received kPressOpen{WM_COMMAND, kOpen};
const Received kPressClose{WM_COMMAND, kClose};
const Received kCancel{WM_COMMAND, IDCANCEL};
const Received kOk{WM_COMMAND, IDOK};
const Received kWmClose{WM_CLOSE, 0};

const ScreenSize kRoomy{100, 30, 256, true};
const CellBox kNeeded = FrameByRule(kSampleWidth, kSampleHeight, ScreenSize{});
// One column short: the frame would start at the screen's first column.
const ScreenSize kTooSmall{kNeeded.columns - 1, kNeeded.rows + 2, 256, true};

// Where the control's cells are, or would be if the dialog fitted, on a
// screen of that size.
CellBox CellsOn(const ScreenSize& screen, int id) {
  const SampleControl& c = SampleControlOf(id);
  return ControlByRule(FrameByRule(kSampleWidth, kSampleHeight, screen), c.x, c.y, c.width,
                       c.height);
}

DialogRun RunSample(const ScreenSize& screen, const std::vector<Step>& steps) {
  return RunTemplateDialog(IDD_SAMPLE_DIALOG, screen, steps);
}

struct Case {
  std::string name;
  ScreenSize screen;
  std::vector<Step> steps;
  std::vector<Received> received;
  int focusAfter;  // 0 when the dialog closed
};

TEST(ModalLoop, EventsBecomeMessagesAndFocusMoves) {
  const CellBox open = CellsOn(kRoomy, kOpen), close = CellsOn(kRoomy, kClose);
  const CellBox hidden = CellsOn(kRoomy, IDC_HIDDEN_BUTTON);
  const CellBox openWouldBe = CellsOn(kTooSmall, kOpen);
  const CellBox closeWouldBe = CellsOn(kTooSmall, kClose);
  const ScreenSize shrunk{kNeeded.columns - 1, kNeeded.rows, 0, false};
  const CellBox closeWhenShrunk = CellsOn(shrunk, kClose);
  const Case cases[] = {
      {"focus starts on Open", kRoomy, {}, {}, kOpen},
      {"Tab", kRoomy, {Key(kKeyTab)}, {}, kClose},
      {"Tab wraps past the hidden button", kRoomy, {Key(kKeyTab), Key(kKeyTab)}, {}, kOpen},
      {"Shift+Tab wraps back", kRoomy, {Key(kKeyBackTab)}, {}, kClose},
      {"Down", kRoomy, {Key(kKeyDown)}, {}, kClose},
      {"Right", kRoomy, {Key(kKeyRight)}, {}, kClose},
      {"Up", kRoomy, {Key(kKeyDown), Key(kKeyUp)}, {}, kOpen},
      {"Left", kRoomy, {Key(kKeyLeft)}, {}, kClose},
      {"Enter without a default push button is IDOK", kRoomy, {Key(kKeyEnter)}, {kOk}, kOpen},
      {"Tab, Shift+Tab, Enter",
       kRoomy,
       {Key(kKeyTab), Key(kKeyBackTab), Key(kKeyEnter)},
       {kPressOpen},
       kOpen},
      {"Space", kRoomy, {Key(kKeySpace)}, {kPressOpen}, kOpen},
      {"Tab, Enter", kRoomy, {Key(kKeyTab), Key(kKeyEnter)}, {kPressClose}, kClose},
      {"Escape is IDCANCEL", kRoomy, {Key(kKeyEscape)}, {kCancel}, kOpen},
      {"other keys do nothing", kRoomy, {Key('x'), Key('\x1c'), Key(0)}, {}, kOpen},
      {"Ctrl+C", kRoomy, {Key(kKeyCtrlC), Key(kKeyEnter)}, {kWmClose}, 0},
      {"hang-up", kRoomy, {HangUp()}, {kWmClose}, 0},
      {"SIGINT", kRoomy, {Signal(SIGINT)}, {kWmClose}, 0},
      {"SIGTERM", kRoomy, {Signal(SIGTERM)}, {kWmClose}, 0},
      {"SIGHUP", kRoomy, {Signal(SIGHUP)}, {kWmClose}, 0},
      {"SIGWINCH", kRoomy, {Signal(SIGWINCH)}, {}, kOpen},
      {"click on Close", kRoomy, {Click(close.row, close.column)}, {kPressClose}, kClose},
      {"a click makes no default",
       kRoomy,
       {Click(close.row, close.column), Key(kKeyEnter)},
       {kPressClose, kOk},
       kClose},
      {"click on Open's last cell",
       kRoomy,
       {Key(kKeyTab), Click(open.row + open.rows - 1, open.column + open.columns - 1)},
       {kPressOpen},
       kOpen},
      {"click beside Open",
       kRoomy,
       {Click(open.row, open.column + open.columns), Click(open.row, open.column - 1),
        Click(open.row - 1, open.column + 1)},
       {},
       kOpen},
      {"click below Close", kRoomy, {Click(close.row + close.rows, close.column + 1)}, {}, kOpen},
      {"click on the hidden button", kRoomy, {Click(hidden.row, hidden.column)}, {}, kOpen},
      {"too small: keys and clicks where the buttons would be do nothing",
       kTooSmall,
       {Key(kKeyTab), Key(kKeyEnter), Key(kKeySpace), Key(kKeyEscape),
        Click(openWouldBe.row, openWouldBe.column), Click(closeWouldBe.row, closeWouldBe.column)},
       {},
       kOpen},
      {"too small: Ctrl+C", kTooSmall, {Key(kKeyCtrlC)}, {kWmClose}, 0},
      {"too small: SIGTERM", kTooSmall, {Signal(SIGTERM)}, {kWmClose}, 0},
      {"too small: hang-up", kTooSmall, {HangUp()}, {kWmClose}, 0},
      {"too small, then large enough",
       kTooSmall,
       {Key(kKeyTab), ResizeTo(100, 30), Key(kKeyTab), Key(kKeyEnter)},
       {kPressClose},
       kClose},
      {"large enough, then too small",
       kRoomy,
       {ResizeTo(shrunk.columns, shrunk.rows), Key(kKeyTab),
        Click(closeWhenShrunk.row, closeWhenShrunk.column)},
       {},
       kOpen},
  };
  for (const Case& c : cases) {
    const DialogRun run = RunSample(c.screen, c.steps);
    EXPECT_EQ(run.received, c.received) << c.name;
    EXPECT_EQ(run.focusAfter, c.focusAfter) << c.name;
  }
}

// Enter presses the template's default push button, until the keys move the
// focus to another push button, which is then the default; a click moves
// the focus but not the default.
TEST(ModalLoop, EnterPressesTheDefaultPushButton) {
  const CellBox open = CellsOn(kRoomy, kOpen);
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<Received> received;
  } cases[] = {
      {"the template's default", {Key(kKeyEnter)}, {kPressClose}},
      {"Tab to Close, Tab to Open", {Key(kKeyTab), Key(kKeyTab), Key(kKeyEnter)}, {kPressOpen}},
      {"a click on Open",
       {Click(open.row, open.column), Key(kKeyEnter)},
       {kPressOpen, kPressClose}},
      {"Space on the focused Open", {Key(kKeySpace)}, {kPressOpen}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunTemplateDialog(IDD_DEFAULT_SAMPLE, kRoomy, c.steps).received, c.received)
        << c.name;
  }
}

// The cases that dialog_manager_check.exe puts to Windows' own dialog
// manager under Wine; the view names the button that Enter pressed as the
// default.
TEST(ModalLoop, EnterPressesWhatWindowsPresses) {
  for (const DefaultButtonCase& c : kDefaultButtonCases) {
    std::vector<Step> steps;
    for (const char* key = c.keys; *key != '\0'; ++key) {
      steps.push_back(Key(*key == 'T' ? kKeyTab : kKeyEnter));
    }
    std::vector<Received> pressed;
    for (int id : c.pressed) {
      if (id != 0) pressed.push_back({WM_COMMAND, static_cast<WPARAM>(id)});
    }
    const DialogRun run = RunTemplateDialog(c.dialog, kRoomy, steps);
    EXPECT_EQ(run.received, pressed) << c.name;
    EXPECT_EQ(run.lastView.defaultButton, c.pressed[0]) << c.name;
  }
}

// The clicks that do nothing on a screen too small do press on one that is
// large enough, at the same place relative to the frame.
TEST(ModalLoop, TheTooSmallClicksAreWhereTheButtonsWouldBe) {
  const ScreenSize justLargeEnough{kNeeded.columns, kTooSmall.rows, 256, true};
  const CellBox openWouldBe = CellsOn(kTooSmall, kOpen);
  const CellBox openOnLarger = CellsOn(justLargeEnough, kOpen);
  ASSERT_EQ(openWouldBe.column, openOnLarger.column) << "both frames start at column 0";
  ASSERT_EQ(openWouldBe.row, openOnLarger.row);
  EXPECT_EQ(RunSample(justLargeEnough, {Click(openWouldBe.row, openWouldBe.column)}).received,
            std::vector<Received>{kPressOpen});
}

TEST(ModalLoop, TheFocusedButtonIsDrawnAsSuch) {
  const CellBox close = CellsOn(kRoomy, kClose);
  const struct {
    std::vector<Step> steps;
    std::string focused, plain;
  } cases[] = {
      {{}, "< Open >", "[ Close ]"},
      {{Key(kKeyTab)}, "< Close >", "[ Open ]"},
      {{Click(close.row, close.column + 2)}, "< Close >", "[ Open ]"},
  };
  for (const auto& c : cases) {
    const ScreenLayout layout = RunSample(kRoomy, c.steps).lastLayout;
    int focused = 0, plain = 0;
    for (const ScreenText& text : layout.texts) {
      if (text.text == c.focused && text.style == TextStyle::kFocusedButton) ++focused;
      if (text.text == c.plain && text.style == TextStyle::kButton) ++plain;
    }
    EXPECT_EQ(focused, 1) << c.focused;
    EXPECT_EQ(plain, 1) << c.plain;
  }
}

TEST(ModalLoop, ResizesAreLaidOutAnew) {
  EXPECT_TRUE(RunSample(kRoomy, {ResizeTo(kTooSmall.columns, kTooSmall.rows)}).lastLayout.tooSmall);
  EXPECT_FALSE(RunSample(kTooSmall, {ResizeTo(kNeeded.columns, kNeeded.rows)}).lastLayout.tooSmall);
}

TEST(ModalLoop, SignalsMean) {
  const struct {
    int signal;
    SignalMeaning meaning;
  } cases[] = {
      {SIGINT, SignalMeaning::kClose},        {SIGTERM, SignalMeaning::kClose},
      {SIGHUP, SignalMeaning::kClose},        {SIGQUIT, SignalMeaning::kEndProcess},
      {SIGUSR1, SignalMeaning::kEndProcess},  {SIGALRM, SignalMeaning::kEndProcess},
      {SIGPWR, SignalMeaning::kEndProcess},   {SIGSTKFLT, SignalMeaning::kEndProcess},
      {SIGIO, SignalMeaning::kEndProcess},    {SIGXFSZ, SignalMeaning::kEndProcess},
      {SIGRTMIN, SignalMeaning::kEndProcess}, {SIGRTMAX, SignalMeaning::kEndProcess},
      {SIGWINCH, SignalMeaning::kNone},       {SIGCONT, SignalMeaning::kNone},
      {SIGCHLD, SignalMeaning::kNone},        {SIGURG, SignalMeaning::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(MeaningOf(c.signal), c.meaning) << c.signal;
}

}  // namespace
}  // namespace win32_layer
