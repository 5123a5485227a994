// SPDX-License-Identifier: MIT
#include "dialog_layout.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "fit_text.h"
#include "resource_ids.h"
#include "too_small_message.h"

namespace win32_layer {

bool operator==(const CellBox& a, const CellBox& b) {
  return a.row == b.row && a.column == b.column && a.rows == b.rows && a.columns == b.columns;
}

std::ostream& operator<<(std::ostream& out, const CellBox& box) {
  return out << "rows " << box.row << "+" << box.rows << ", columns " << box.column << "+"
             << box.columns;
}

namespace {

Terminal Screen(int columns, int rows) { return Terminal{columns, rows, 256, true}; }

// Worked out by hand from the template: a control covers the cells whose
// centre (4c + 2 across, 12r + 6 down, in dialog units) lies inside it.
TEST(DialogLayout, ControlsCoverTheCellsWhoseCentreTheyHold) {
  const struct {
    int id;
    CellBox cells;
  } cases[] = {
      {IDC_TEST_BUTTON, {1, 59, 2, 14}},   // 237, 18, 54 x 15
      {IDC_CLOSE_BUTTON, {3, 59, 2, 14}},   // 237, 42, 54 x 15
      {IDC_CPUID_CAPTION, {6, 3, 1, 17}},    // 12, 75, 69 x 9
      {IDC_MANUFACTURER_CAPTION, {7, 3, 1, 17}},    // 12, 87
      {IDC_MMX_CAPTION, {14, 3, 1, 17}},   // 12, 171
      {IDC_CPUID_VALUE, {6, 23, 1, 53}},   // 93, 75, 210 x 9
      {IDC_MMX_VALUE, {14, 23, 1, 53}},  // 93, 171
      {IDC_PICTURE, {0, 1, 6, 22}},    // 3, 3, 90 x 66
  };
  WithTemplateDialog([&](HWND dialog) {
    const CellBox origin{-1, -1, 0, 0};  // ControlOn counts from the frame
    for (const auto& c : cases) {
      EXPECT_EQ(ControlOn(origin, GetDlgItem(dialog, c.id)), c.cells) << c.id;
    }
    // 309 x 198 units: 77 x 16 cells inside, and the frame around them.
    const Terminal needed = SizeNeeded(dialog);
    EXPECT_EQ(needed.columns, 79);
    EXPECT_EQ(needed.rows, 18);
  });
}

TEST(DialogLayout, CellsOfEdges) {
  const struct {
    int x, y, width, height;
    CellBox cells;
  } cases[] = {
      {0, 0, 4, 12, {0, 0, 1, 1}},
      {0, 0, 2, 6, {0, 0, 0, 0}},    // up to the centre, not over it
      {0, 0, 3, 7, {0, 0, 1, 1}},
      {2, 6, 4, 12, {0, 0, 1, 1}},   // from a centre on
      {3, 7, 1, 1, {1, 1, 0, 0}},
      {-8, -24, 8, 24, {-2, -2, 2, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellsOf(c.x, c.y, c.width, c.height), c.cells)
        << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
}

std::vector<CellBox> ControlBoxes(HWND dialog, const CellBox& frame) {
  std::vector<CellBox> boxes;
  for (int id = IDC_FIRST_CONTROL; id <= IDC_LAST_CONTROL; ++id) boxes.push_back(ControlOn(frame, GetDlgItem(dialog, id)));
  return boxes;
}

TEST(DialogLayout, NoControlOverlapsAnotherOrTheFrame) {
  WithTemplateDialog([](HWND dialog) {
    const CellBox frame = FrameOn(dialog, Screen(79, 18));
    const CellBox inside{frame.row + 1, frame.column + 1, frame.rows - 2, frame.columns - 2};
    const std::vector<CellBox> boxes = ControlBoxes(dialog, frame);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_GT(boxes[i].rows * boxes[i].columns, 0) << IDC_FIRST_CONTROL + i << " has no cell";
      EXPECT_TRUE(inside.Contains(boxes[i].row, boxes[i].column) &&
                  inside.Contains(boxes[i].row + boxes[i].rows - 1,
                                  boxes[i].column + boxes[i].columns - 1))
          << IDC_FIRST_CONTROL + i << " leaves the inside: " << boxes[i];
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << IDC_FIRST_CONTROL + i << " and " << IDC_FIRST_CONTROL + j;
      }
    }
  });
}

TEST(DialogLayout, TheNineRowsAreOneLineApart) {
  WithTemplateDialog([](HWND dialog) {
    const CellBox frame = FrameOn(dialog, Screen(79, 18));
    const std::vector<CellBox> boxes = ControlBoxes(dialog, frame);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(boxes[2 + i].row, frame.row + 7 + i) << "caption " << IDC_CPUID_CAPTION + i;
      EXPECT_EQ(boxes[11 + i].row, boxes[2 + i].row) << "value " << IDC_CPUID_VALUE + i;
    }
  });
}

TEST(DialogLayout, TooSmallExactlyWhenTheFrameWouldNotShowWhole) {
  WithTemplateDialog([](HWND dialog) {
    const struct {
      int columns, rows;
      bool fits;
    } cases[] = {
        {79, 18, true},  {78, 18, false}, {79, 17, false}, {80, 24, true},
        {78, 26, false}, {79, 25, true},  {60, 20, false}, {20, 5, false},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(FitsOn(dialog, Screen(c.columns, c.rows)), c.fits) << c.columns << "x" << c.rows;
      EXPECT_EQ(LayOut(dialog, Screen(c.columns, c.rows)).tooSmall, !c.fits);
    }
    for (int columns = 70; columns <= 90; ++columns) {
      for (int rows = 10; rows <= 30; ++rows) {
        const CellBox frame = FrameOn(dialog, Screen(columns, rows));
        const bool wholeFrame = frame.row >= 0 && frame.column >= 0 &&
                                frame.row + frame.rows <= rows &&
                                frame.column + frame.columns <= columns;
        EXPECT_EQ(FitsOn(dialog, Screen(columns, rows)), wholeFrame) << columns << "x" << rows;
      }
    }
  });
}

TEST(DialogLayout, TooSmallMessage) {
  const Terminal needed{79, 18, 0, false};
  const struct {
    int columns, rows;
    std::vector<std::string> lines;
  } cases[] = {
      {60, 20, {"Terminal too small: the dialog needs 79x18, this one is", "60x20"}},
      {78, 26, {"Terminal too small: the dialog needs 79x18, this one is 78x26"}},
      {20, 5, {"Terminal too small:", "the dialog needs", "79x18, this one is", "20x5"}},
      {20, 3, {"Terminal too small:", "needs 79x18, is 20x3"}},
      {22, 1, {"Too small: needs 79x18"}},
      {11, 1, {"Needs 79x18"}},
      {6, 4, {"Too", "small:", "needs", "79x18"}},  // a word as wide as the screen
      {5, 2, {"Needs", "79x18"}},
      {10, 1, {"Needs"}},
      {5, 1, {"Needs"}},
      {4, 9, {"Nee\u2026", "79x\u2026"}},
      {1, 1, {"\u2026"}},
      {0, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TooSmallMessage(needed, Screen(c.columns, c.rows)), c.lines)
        << c.columns << "x" << c.rows;
  }
}

TEST(DialogLayout, TheMessageFitsEveryScreenFrom20x5AndShowsOnlyWholeSizes) {
  const Terminal needed{79, 18, 0, false};
  const std::regex size("[0-9x]+");
  for (int columns = 20; columns <= 100; ++columns) {
    for (int rows = 5; rows < 30; ++rows) {
      if (columns >= 79 && rows >= 18) continue;
      const std::string screen = std::to_string(columns) + "x" + std::to_string(rows);
      const std::vector<std::string> lines = TooSmallMessage(needed, Screen(columns, rows));
      ASSERT_FALSE(lines.empty()) << screen;
      EXPECT_LE(static_cast<int>(lines.size()), rows) << screen;
      std::string all;
      for (const std::string& line : lines) {
        EXPECT_LE(static_cast<int>(line.size()), columns) << screen;
        all += line + "\n";
      }
      EXPECT_NE(all.find("79x18"), std::string::npos) << screen;
      for (std::sregex_iterator it(all.begin(), all.end(), size), end; it != end; ++it) {
        EXPECT_TRUE(it->str() == "79x18" || it->str() == screen) << screen << ": " << it->str();
      }
    }
  }
}

TEST(DialogLayout, TheMessageIsCentredAndAlone) {
  WithTemplateDialog([](HWND dialog) {
    const ScreenLayout layout = LayOut(dialog, Screen(20, 5));
    ASSERT_EQ(layout.texts.size(), 4u);
    EXPECT_TRUE(layout.picture.empty());
    EXPECT_EQ(layout.texts[0].row, 0);
    EXPECT_EQ(layout.texts[0].column, 0);  // "Terminal too small:", 19 wide
    EXPECT_EQ(layout.texts[3].row, 3);
    EXPECT_EQ(layout.texts[3].column, 8);  // "20x5"
    const ScreenLayout tiny = LayOut(dialog, Screen(4, 2));
    ASSERT_EQ(tiny.texts.size(), 2u);
    EXPECT_EQ(tiny.texts[0].column, 0) << "a cut word fills the line";
  });
}

TEST(FitText, CutsWithAMark) {
  const struct {
    std::string text;
    int width;
    bool rightAligned, utf8;
    std::string shown;
  } cases[] = {
      {"AMD EPYC", 8, false, true, "AMD EPYC"},
      {"AMD EPYC", 20, true, false, "AMD EPYC"},
      {"0123456789AB", 10, false, true, "012345678\u2026"},
      {"0123456789AB", 10, false, false, "012345678>"},
      {"0123456789AB", 10, true, true, "\u20263456789AB"},
      {"0123456789AB", 10, true, false, "<3456789AB"},
      {"ab", 1, false, true, "\u2026"},
      {"ab", 0, false, true, ""},
  };
  for (const auto& c : cases) {
    const FittedText fitted = FitText(c.text, c.width, c.rightAligned, c.utf8);
    EXPECT_EQ(fitted.text, c.shown) << c.text << " in " << c.width;
    EXPECT_EQ(fitted.columns, std::min<int>(c.width, c.text.size()));
  }
}

TEST(DialogLayout, AValueLongerThanItsLabelIsCutWithAMark) {
  WithTemplateDialog([](HWND dialog) {
    const std::string brand(48, '\xff');  // escaped to four characters a byte
    SetWindowTextA(GetDlgItem(dialog, IDC_PROCESSOR_ID_VALUE), brand.c_str());
    const ScreenLayout layout = LayOut(dialog, Screen(79, 18));
    const ScreenText* value = nullptr;
    for (const ScreenText& text : layout.texts) {
      if (text.row == 9 && text.column == 24) value = &text;
    }
    ASSERT_NE(value, nullptr);
    std::string expected;
    for (int i = 0; i < 13; ++i) expected += "\\xff";
    expected = expected.substr(0, 52) + "\u2026";
    EXPECT_EQ(value->text, expected);
    const std::vector<LabelRow> rows = CaptionedRows(dialog);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[2].caption, "Processor ID");
    EXPECT_EQ(rows[2].value.size(), 4 * 48u) << "the rows keep the whole text";
  });
}

// The title in the frame's top line and each button's text in its cells
// leave as many columns on the left as on the right, or one fewer.
TEST(DialogLayout, TitleAndButtonsAreCentredByColumn) {
  WithTemplateDialog([](HWND dialog) {
    for (const Terminal& screen : {Screen(79, 18), Screen(100, 30), Screen(84, 20)}) {
      const ScreenLayout layout = LayOut(dialog, screen);
      const CellBox frame = FrameOn(dialog, screen);
      const std::vector<CellBox> boxes = ControlBoxes(dialog, frame);
      const struct {
        std::string text;
        CellBox box;
      } cases[] = {
          {" Test CPUID Library ", {frame.row, frame.column + 1, 1, frame.columns - 2}},
          {"< Test >", boxes[0]},
          {"[ Close ]", boxes[1]},
      };
      for (const auto& c : cases) {
        const ScreenText* found = nullptr;
        for (const ScreenText& text : layout.texts) {
          if (text.text == c.text) found = &text;
        }
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->row, c.box.row) << c.text;
        const int left = found->column - c.box.column;
        const int right = c.box.column + c.box.columns - (found->column + int(c.text.size()));
        EXPECT_TRUE(left == right || left + 1 == right)
            << c.text << " at " << screen.columns << "x" << screen.rows << ": " << left << " | "
            << right;
      }
    }
  });
}

TEST(DialogLayout, TheClockIsCentredInItsControl) {
  WithTemplateDialog([](HWND dialog) {
    const HANDLE clock = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_CLOCK),
                                    IMAGE_ICON, 64, 64, 0);
    SendMessageA(GetDlgItem(dialog, IDC_PICTURE), STM_SETIMAGE, IMAGE_ICON,
                 reinterpret_cast<LPARAM>(clock));
    const ScreenLayout layout = LayOut(dialog, Screen(79, 18));
    ASSERT_FALSE(layout.picture.empty());
    int top = 99, bottom = -1, left = 99, right = -1;
    for (const PictureCell& cell : layout.picture) {
      top = std::min(top, cell.row);
      bottom = std::max(bottom, cell.row);
      left = std::min(left, cell.column);
      right = std::max(right, cell.column);
    }
    // Control cells: rows 1 to 6, columns 2 to 23; a 12 x 12 pixel square
    // is 12 columns by 6 rows, 5 columns in.
    EXPECT_GE(top, 1);
    EXPECT_LE(bottom, 6);
    EXPECT_GE(left, 7);
    EXPECT_LE(right, 18);
    EXPECT_GE(bottom - top, 4);
    EXPECT_GE(right - left, 9);
  });
}

}  // namespace
}  // namespace win32_layer
