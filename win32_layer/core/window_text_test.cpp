// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <win32_layer/win32_layer.h>

#include "dialog_test_support.h"
#include "sample_dialog_ids.h"

namespace {

TEST(GetWindowTextA, WritesAtMostMaxCountBytesWithTheTerminator) {
  win32_layer::WithTemplateDialog(IDD_SAMPLE_DIALOG, [](HWND dialog) {
    const HWND close = GetDlgItem(dialog, IDC_CLOSE_BUTTON);
    const struct {
      int maxCount;
      std::string written;
      int returned;
    } cases[] = {
        {10, std::string("Close\0", 6), 5},
        {6, std::string("Close\0", 6), 5},
        {3, std::string("Cl\0", 3), 2},
        {1, std::string("\0", 1), 0},
        {0, "", 0},
    };
    for (const auto& c : cases) {
      char buffer[12];
      std::memset(buffer, '#', sizeof buffer);
      EXPECT_EQ(GetWindowTextA(close, buffer, c.maxCount), c.returned) << c.maxCount;
      EXPECT_EQ(std::string(buffer, c.written.size()), c.written) << c.maxCount;
      EXPECT_EQ(std::string(buffer + c.written.size(), sizeof buffer - c.written.size()),
                std::string(sizeof buffer - c.written.size(), '#'))
          << "written past " << c.maxCount;
    }
  });
}

// The caption, like every text a backend gets, has its outside bytes
// escaped as <text_escape/escape_text.h> says: "\xHH", and the backslash
// doubled; the terminal draws it so in the frame.
TEST(SetWindowTextA, TheDialogsCaptionReachesTheBackendEscaped) {
  const std::string escaped = "Odd\\x1b[2J\\x07\\\\";
  const win32_layer::ScreenSize roomy{100, 30, 256, true};
  const win32_layer::DialogRun run = win32_layer::RunTemplateDialog(
      IDD_SAMPLE_DIALOG, roomy,
      {win32_layer::Do([](HWND dialog) { SetWindowTextA(dialog, "Odd\x1b[2J\a\\"); })});
  EXPECT_EQ(run.lastView.caption, escaped);
  std::vector<std::string> framed;
  for (const win32_layer::ScreenText& text : run.lastLayout.texts) {
    if (text.text.find("Odd") != std::string::npos) framed.push_back(text.text);
  }
  EXPECT_EQ(framed, std::vector<std::string>{" " + escaped + " "});
}

}  // namespace
