// SPDX-License-Identifier: MIT
#include "modal_loop.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <csignal>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "resource_ids.h"
#include "signal_pipe.h"

namespace win32_layer {
namespace {

constexpr int kTest = IDC_TEST_BUTTON;
constexpr int kClose = IDC_CLOSE_BUTTON;

const Received kPressTest{WM_COMMAND, kTest};
const Received kPressClose{WM_COMMAND, kClose};
const Received kCancel{WM_COMMAND, IDCANCEL};
const Received kWmClose{WM_CLOSE, 0};

const Terminal kRoomy{100, 30, 256, true};
const Terminal kTooSmall{60, 20, 256, true};

struct Case {
  std::string name;
  Terminal screen;
  std::vector<Step> steps;
  std::vector<Received> received;
  int focusAfter;  // 0 when the dialog closed
};

// In a 100 x 30 screen the 79 x 18 frame starts at row 6, column 10; "Test"
// covers rows 8 and 9, "Close" rows 10 and 11, each columns 70 to 83.
TEST(ModalLoop, EventsBecomeMessagesAndFocusMoves) {
  const Case cases[] = {
      {"focus starts on Test", kRoomy, {}, {}, kTest},
      {"Tab", kRoomy, {Key(kKeyTab)}, {}, kClose},
      {"Tab wraps", kRoomy, {Key(kKeyTab), Key(kKeyTab)}, {}, kTest},
      {"Shift+Tab wraps back", kRoomy, {Key(kKeyBackTab)}, {}, kClose},
      {"Down", kRoomy, {Key(kKeyDown)}, {}, kClose},
      {"Right", kRoomy, {Key(kKeyRight)}, {}, kClose},
      {"Up", kRoomy, {Key(kKeyDown), Key(kKeyUp)}, {}, kTest},
      {"Left", kRoomy, {Key(kKeyLeft)}, {}, kClose},
      {"Enter", kRoomy, {Key(kKeyEnter)}, {kPressTest}, kTest},
      {"Space", kRoomy, {Key(kKeySpace)}, {kPressTest}, kTest},
      {"Tab, Enter", kRoomy, {Key(kKeyTab), Key(kKeyEnter)}, {kPressClose}, kClose},
      {"Escape is IDCANCEL", kRoomy, {Key(kKeyEscape)}, {kCancel}, kTest},
      {"other keys do nothing", kRoomy, {Key('x'), Key('\x1c'), Key(0)}, {}, kTest},
      {"Ctrl+C", kRoomy, {Key(kKeyCtrlC), Key(kKeyEnter)}, {kWmClose}, 0},
      {"hang-up", kRoomy, {HangUp()}, {kWmClose}, 0},
      {"SIGINT", kRoomy, {Signal(SIGINT)}, {kWmClose}, 0},
      {"SIGTERM", kRoomy, {Signal(SIGTERM)}, {kWmClose}, 0},
      {"SIGHUP", kRoomy, {Signal(SIGHUP)}, {kWmClose}, 0},
      {"SIGWINCH", kRoomy, {Signal(SIGWINCH)}, {}, kTest},
      {"click on Close", kRoomy, {Click(10, 70)}, {kPressClose}, kClose},
      {"click on Test's last cell", kRoomy, {Key(kKeyTab), Click(9, 83)}, {kPressTest}, kTest},
      {"click beside Test", kRoomy, {Click(8, 84), Click(8, 69), Click(7, 75)}, {}, kTest},
      {"click below Close", kRoomy, {Click(12, 75)}, {}, kTest},
      {"too small: keys and clicks do nothing", kTooSmall,
       {Key(kKeyTab), Key(kKeyEnter), Key(kKeySpace), Key(kKeyEscape), Click(8, 70),
        Click(2, 50)},
       {}, kTest},
      {"too small: Ctrl+C", kTooSmall, {Key(kKeyCtrlC)}, {kWmClose}, 0},
      {"too small: SIGTERM", kTooSmall, {Signal(SIGTERM)}, {kWmClose}, 0},
      {"too small: hang-up", kTooSmall, {HangUp()}, {kWmClose}, 0},
      {"too small, then large enough", kTooSmall,
       {Key(kKeyTab), ResizeTo(100, 30), Key(kKeyTab), Key(kKeyEnter)}, {kPressClose}, kClose},
      {"large enough, then too small", kRoomy,
       {ResizeTo(78, 18), Key(kKeyTab), Click(10, 70)}, {}, kTest},
  };
  for (const Case& c : cases) {
    const DialogRun run = RunTemplateDialog(c.screen, c.steps);
    EXPECT_EQ(run.received, c.received) << c.name;
    EXPECT_EQ(run.focusAfter, c.focusAfter) << c.name;
  }
}

TEST(ModalLoop, TheFocusedButtonIsDrawnAsSuch) {
  const struct {
    std::vector<Step> steps;
    std::string focused, plain;
  } cases[] = {
      {{}, "< Test >", "[ Close ]"},
      {{Key(kKeyTab)}, "< Close >", "[ Test ]"},
      {{Click(10, 75)}, "< Close >", "[ Test ]"},
  };
  for (const auto& c : cases) {
    const ScreenLayout layout = RunTemplateDialog(kRoomy, c.steps).lastLayout;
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
  EXPECT_TRUE(RunTemplateDialog(kRoomy, {ResizeTo(60, 20)}).lastLayout.tooSmall);
  EXPECT_FALSE(RunTemplateDialog(kTooSmall, {ResizeTo(79, 18)}).lastLayout.tooSmall);
}

TEST(ModalLoop, SignalsMean) {
  const struct {
    int signal;
    SignalMeaning meaning;
  } cases[] = {
      {SIGINT, SignalMeaning::kClose},      {SIGTERM, SignalMeaning::kClose},
      {SIGHUP, SignalMeaning::kClose},      {SIGQUIT, SignalMeaning::kEndProcess},
      {SIGUSR1, SignalMeaning::kEndProcess}, {SIGALRM, SignalMeaning::kEndProcess},
      {SIGPWR, SignalMeaning::kEndProcess}, {SIGSTKFLT, SignalMeaning::kEndProcess},
      {SIGIO, SignalMeaning::kEndProcess},  {SIGXFSZ, SignalMeaning::kEndProcess},
      {SIGRTMIN, SignalMeaning::kEndProcess}, {SIGRTMAX, SignalMeaning::kEndProcess},
      {SIGWINCH, SignalMeaning::kNone},     {SIGCONT, SignalMeaning::kNone},
      {SIGCHLD, SignalMeaning::kNone},      {SIGURG, SignalMeaning::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(MeaningOf(c.signal), c.meaning) << c.signal;
}

// Signals raised here reach this thread's handlers before raise returns.
TEST(SignalPipe, TakesSignalsInTheirOrderAndWakesTheWaitForALateOne) {
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGUSR2, &ignore, &before);
  SignalPipe pipe;
  const int signals[] = {SIGTERM, SIGUSR1, SIGUSR2, SIGWINCH};
  ASSERT_TRUE(pipe.Catch(signals, std::size(signals)));
  pollfd wait{pipe.Descriptor(), POLLIN, 0};
  EXPECT_EQ(poll(&wait, 1, 0), 0) << "nothing yet";

  for (int i = 0; i < 1000; ++i) raise(SIGWINCH);
  raise(SIGUSR2);  // ignored since before the pipe, as nohup leaves SIGHUP
  raise(SIGTERM);
  EXPECT_EQ(pipe.Take(), SIGTERM) << "before the storm of resizes";
  EXPECT_EQ(pipe.Take(), SIGWINCH);
  EXPECT_EQ(pipe.Take(), 0);

  // After the last Take, before the wait: the wait wakes.
  raise(SIGUSR1);
  EXPECT_EQ(poll(&wait, 1, 0), 1);
  EXPECT_EQ(pipe.Take(), SIGUSR1);
  EXPECT_EQ(pipe.Take(), 0);
  EXPECT_EQ(poll(&wait, 1, 0), 0) << "taking empties the pipe";

  pipe.Restore();
  struct sigaction now {};
  sigaction(SIGUSR2, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN) << "what it did before is put back";
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigaction(SIGUSR2, &before, nullptr);
}

}  // namespace
}  // namespace win32_layer
