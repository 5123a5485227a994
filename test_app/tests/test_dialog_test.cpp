// SPDX-License-Identifier: MIT
#include <win32_layer/backend.h>

#include "cpuid_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialog_test_support.h"
#include "fake_processor.h"
#include "print_report.h"
#include "processor_report.h"
#include "resource_ids.h"
#include "result_labels.h"

namespace {

using cpuidlib::FakeProcessor;
using cpuidlib::Word;

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

// Every text set on a value label, in order.
std::vector<std::pair<int, std::string>> ValueTextsSet(
    const win32_layer::ScriptedBackend& backend) {
  std::vector<std::pair<int, std::string>> set;
  for (const auto& change : backend.textsSet) {
    if (change.first >= IDC_FIRST_VALUE && change.first <= IDC_LAST_VALUE) set.push_back(change);
  }
  return set;
}

std::vector<std::string> ValueLabels(HWND dialog) {
  std::vector<std::string> texts;
  for (int id = IDC_FIRST_VALUE; id <= IDC_LAST_VALUE; ++id) {
    texts.push_back(WindowText(GetDlgItem(dialog, id)));
  }
  return texts;
}

HICON Icon(HWND window, UINT message, WPARAM which) {
  return reinterpret_cast<HICON>(SendMessageA(window, message, which, 0));
}

win32_layer::Step Send(UINT message, WPARAM wParam) {
  return win32_layer::Do([=](HWND dialog) { SendMessageA(dialog, message, wParam, 0); });
}

class TestDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    processor.leaves[0] = {0x0D, Word("Genu"), Word("ntel"), Word("ineI")};
    processor.leaves[1] = {0, 0, 0x00180001, 0x06800000};  // all six present
    processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
    processor.leaves[0x80000002] = {Word("   I"), Word("ntel"), Word("(R) "), Word(" Cor")};
    processor.leaves[0x80000003] = {Word("e(TM"), Word(")  i"), Word("7   "), Word("    ")};
    SetTestedProcessor(&processor);
    moduleHandle = GetModuleHandleA(nullptr);
    // After its steps the dialog's input ends.
    backend.screen = {80, 24, 256, true};
    backend.ending = win32_layer::ScriptedBackend::Ending::kHangUp;
    win32_layer::SetBackend(&backend);
  }
  void TearDown() override {
    win32_layer::SetBackend(nullptr);
    SetTestedProcessor(nullptr);
  }

  INT_PTR RunDialog() {
    return DialogBoxParamA(moduleHandle, MAKEINTRESOURCEA(IDD_TEST_DIALOG), nullptr, TestDialogProc,
                           0);
  }

  FakeProcessor processor;
  win32_layer::ScriptedBackend backend;
};

const std::vector<std::string> kAllDashes(9, "-");

TEST_F(TestDialogTest, TestFillsTheNineLabelsInOrder) {
  std::vector<std::string> before, afterOnce, afterTwice;
  backend.steps = {
      win32_layer::Do([&](HWND d) { before = ValueLabels(d); }),
      Send(WM_COMMAND, IDC_TEST_BUTTON),
      win32_layer::Do([&](HWND d) { afterOnce = ValueLabels(d); }),
      Send(WM_COMMAND, IDC_TEST_BUTTON),
      win32_layer::Do([&](HWND d) { afterTwice = ValueLabels(d); }),
      Send(WM_COMMAND, IDC_CLOSE_BUTTON),
  };
  EXPECT_EQ(RunDialog(), 0);

  EXPECT_EQ(before, kAllDashes);
  const std::vector<std::string> expected = {
      "CPUID is supported", "GenuineIntel",     "Intel(R) Core(TM) i7",
      "SSE4.2 Supported",   "SSE4.1 Supported", "SSE3 Supported",
      "SSE2 Supported",     "SSE Supported",    "MMX Supported"};
  EXPECT_EQ(afterOnce, expected);
  EXPECT_EQ(afterTwice, expected);
  const auto textsSet = ValueTextsSet(backend);
  ASSERT_EQ(textsSet.size(), 18u);
  for (size_t i = 0; i < textsSet.size(); ++i) {
    EXPECT_EQ(textsSet[i].first, IDC_FIRST_VALUE + static_cast<int>(i % 9));
  }
}

TEST_F(TestDialogTest, MissingFeaturesGetTheirOtherTexts) {
  processor.leaves[1] = {0, 0, 0xFFE7FFFE, 0xF97FFFFF};
  processor.leaves[0x80000000] = {0x80000001, 0, 0, 0};
  processor.leaves[0] = {3, 0, 0, 0};
  std::vector<std::string> after;
  backend.steps = {Send(WM_COMMAND, IDC_TEST_BUTTON),
                   win32_layer::Do([&](HWND d) { after = ValueLabels(d); })};
  RunDialog();
  EXPECT_EQ(after, (std::vector<std::string>{"CPUID is supported", "", "Pentium III Processor",
                                             "SSE4.2 Not Supported", "SSE4.1 Not Supported",
                                             "SSE3 Not Supported", "SSE2 Not Supported",
                                             "SSE Not Supported", "MMX Not Supported"}));
}

// Every other extension present, then the rest: each label says its own.
TEST_F(TestDialogTest, EachFeatureLabelSaysItsOwnBit) {
  const struct {
    uint32_t ecx, edx;
    std::vector<std::string> features;
  } cases[] = {
      {0x00080000,
       0x02000000,
       {"SSE4.2 Not Supported", "SSE4.1 Supported", "SSE3 Not Supported", "SSE2 Not Supported",
        "SSE Supported", "MMX Not Supported"}},
      {0x00100001,
       0x04800000,
       {"SSE4.2 Supported", "SSE4.1 Not Supported", "SSE3 Supported", "SSE2 Supported",
        "SSE Not Supported", "MMX Supported"}},
  };
  for (const auto& c : cases) {
    processor.leaves[1] = {0, 0, c.ecx, c.edx};
    std::vector<std::string> after;
    backend.steps = {Send(WM_COMMAND, IDC_TEST_BUTTON),
                     win32_layer::Do([&](HWND d) { after = ValueLabels(d); })};
    RunDialog();
    ASSERT_EQ(after.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(after.begin() + 3, after.end()), c.features)
        << std::hex << c.ecx << " " << c.edx;
  }
}

INT_PTR CALLBACK NoFocusProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) EndDialog(dialog, 0);
  return 0;
}

// As on Windows, the first tab stop gets the focus only when WM_INITDIALOG
// returns TRUE.
TEST_F(TestDialogTest, WmInitDialogReturningFalseSetsNoFocus) {
  bool focusSet = true;
  int focused = 0;
  backend.steps = {win32_layer::Do([&](HWND) { focusSet = GetFocus() != nullptr; })};
  DialogBoxParamA(moduleHandle, MAKEINTRESOURCEA(IDD_TEST_DIALOG), nullptr, NoFocusProcedure, 0);
  EXPECT_FALSE(focusSet);
  backend.steps = {win32_layer::Do([&](HWND) { focused = GetDlgCtrlID(GetFocus()); })};
  RunDialog();
  EXPECT_EQ(focused, IDC_TEST_BUTTON);
}

// Print mode writes what the dialog shows after "Test", row for row, with
// and without CPUID.
TEST_F(TestDialogTest, PrintReportIsWhatTheDialogShows) {
  FakeProcessor withoutCpuid(0);
  for (cpuidlib::Processor* tested : {static_cast<cpuidlib::Processor*>(&processor),
                                      static_cast<cpuidlib::Processor*>(&withoutCpuid)}) {
    SetTestedProcessor(tested);
    std::string shown;
    backend.steps = {Send(WM_COMMAND, IDC_TEST_BUTTON), win32_layer::Do([&](HWND d) {
                       for (const auto& row : win32_layer::CaptionedRows(win32_layer::ViewOf(d))) {
                         shown += std::string(12 - row.caption.size(), ' ') + row.caption + "  " +
                                  row.value + "\n";
                       }
                     })};
    RunDialog();
    ProcessorReport report;
    MakeProcessorReport(*tested, &report);
    FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    WritePrintReport(output, report);
    std::rewind(output);
    std::string written;
    for (int c; (c = std::fgetc(output)) != EOF;) written += static_cast<char>(c);
    std::fclose(output);
    EXPECT_EQ(written, shown);
  }
}

TEST_F(TestDialogTest, WithoutCpuidOnlyTheFirstLabelChanges) {
  FakeProcessor withoutCpuid(0);
  SetTestedProcessor(&withoutCpuid);
  std::vector<std::string> after;
  backend.steps = {Send(WM_COMMAND, IDC_TEST_BUTTON),
                   win32_layer::Do([&](HWND d) { after = ValueLabels(d); })};
  RunDialog();
  std::vector<std::string> expected = kAllDashes;
  expected[0] = "CPUID not supported";
  EXPECT_EQ(after, expected);
  EXPECT_EQ(withoutCpuid.cpuidCalls, 0);
}

TEST_F(TestDialogTest, OtherCommandsChangeNothingAndKeepTheDialogOpen) {
  std::vector<std::string> after;
  backend.steps = {Send(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, 1)),
                   Send(WM_COMMAND, MAKEWPARAM(IDC_CLOSE_BUTTON, 1)), Send(WM_COMMAND, IDOK),
                   Send(WM_COMMAND, IDCANCEL),
                   win32_layer::Do([&](HWND d) { after = ValueLabels(d); })};
  RunDialog();
  EXPECT_TRUE(backend.stillOpenAfterSteps);
  EXPECT_EQ(after, kAllDashes);
  EXPECT_EQ(processor.cpuidCalls, 0);
}

TEST_F(TestDialogTest, CloseButtonAndWmCloseEndWithZero) {
  for (const auto& closing : {Send(WM_COMMAND, IDC_CLOSE_BUTTON), Send(WM_CLOSE, 0)}) {
    backend.steps = {closing, win32_layer::Do([](HWND) { ADD_FAILURE() << "dialog still open"; })};
    EXPECT_EQ(RunDialog(), 0);
  }
}

TEST_F(TestDialogTest, InitialisationSetsIconsHandlesAndFocus) {
  backend.steps = {
      win32_layer::Do([](HWND dialog) {
        ASSERT_NE(Icon(dialog, WM_GETICON, ICON_BIG), nullptr);
        EXPECT_EQ(Icon(dialog, WM_GETICON, ICON_SMALL), nullptr);
        ASSERT_NE(Icon(GetDlgItem(dialog, IDC_PICTURE), STM_GETIMAGE, IMAGE_ICON), nullptr);
        const win32_layer::DialogView view = win32_layer::ViewOf(dialog);
        EXPECT_EQ(view.icon.width, 32);
        const win32_layer::ControlView& picture = view.controls[IDC_PICTURE - IDC_FIRST_CONTROL];
        ASSERT_EQ(picture.id, IDC_PICTURE);
        ASSERT_NE(picture.icon.image, nullptr);
        EXPECT_EQ(picture.icon.width, 64);
        EXPECT_EQ(picture.icon.image->width, 64);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_TEST_BUTTON));
        for (int id = IDC_FIRST_CONTROL; id <= IDC_LAST_CONTROL; ++id) {
          EXPECT_EQ(controlHandles[id - IDC_FIRST_CONTROL], GetDlgItem(dialog, id));
        }
      }),
      Send(WM_CLOSE, 0)};
  EXPECT_EQ(RunDialog(), 0);
}

TEST_F(TestDialogTest, ADialogThatCannotBeShownGivesMinusOne) {
  backend.canOpen = false;
  EXPECT_EQ(RunDialog(), -1);
  win32_layer::SetBackend(nullptr);
  EXPECT_EQ(RunDialog(), -1);
}

}  // namespace
