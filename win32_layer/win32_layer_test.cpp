// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "dialog_test_support.h"
#include "icon_image.h"
#include "module.h"
#include "resource_file.h"
#include "resource_ids.h"

namespace {

using win32_layer::DialogTemplate;

win32_layer::ResourceBytes Resources() { return GetModuleHandleA(nullptr)->resources; }

bool LoadDialog(DialogTemplate* dialog) {
  win32_layer::ResourceBytes bytes;
  return win32_layer::FindResource(Resources(), win32_layer::kDialogResource, IDD_TEST_DIALOG, &bytes) &&
         win32_layer::ParseDialogTemplate(bytes.data, bytes.size, dialog);
}

TEST(DialogTemplate, ReadsTheLinkedInTestDialog) {
  DialogTemplate dialog;
  ASSERT_TRUE(LoadDialog(&dialog));
  EXPECT_EQ(dialog.style, 0x10CC0840u);
  EXPECT_EQ(dialog.extendedStyle, 0u);
  EXPECT_EQ((std::vector<int>{dialog.x, dialog.y, dialog.width, dialog.height}),
            (std::vector<int>{0, -18, 309, 198}));
  EXPECT_EQ(dialog.caption, "Test CPUID Library");
  EXPECT_EQ(dialog.font, "MS Sans Serif");
  EXPECT_EQ(dialog.pointSize, 8);
  ASSERT_EQ(dialog.items.size(), size_t{IDC_LAST_CONTROL - IDC_FIRST_CONTROL + 1});
  for (size_t i = 0; i < dialog.items.size(); ++i) {
    const auto& item = dialog.items[i];
    EXPECT_EQ(item.id, IDC_FIRST_CONTROL + i);
    EXPECT_EQ(item.classOrdinal, i < 2 ? win32_layer::kButtonClass : win32_layer::kStaticClass);
    EXPECT_TRUE(item.className.empty());
  }
  EXPECT_EQ(dialog.items[0].text, "Test");
  EXPECT_EQ(dialog.items[20].style, 0x50000203u);
}

TEST(DialogTemplate, EveryTruncatedCopyIsRejected) {
  win32_layer::ResourceBytes bytes;
  ASSERT_TRUE(win32_layer::FindResource(Resources(), win32_layer::kDialogResource, IDD_TEST_DIALOG, &bytes));
  for (size_t size = 0; size + 2 < bytes.size; ++size) {
    DialogTemplate dialog;
    EXPECT_FALSE(win32_layer::ParseDialogTemplate(bytes.data, size, &dialog)) << size;
  }
}

TEST(IconImage, DecodesTheClockWithATransparentOutside) {
  win32_layer::IconImage image;
  ASSERT_TRUE(win32_layer::LoadIconImage(Resources(), IDI_CLOCK, 64, &image));
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  for (int corner : {0, 63, 64 * 63, 64 * 64 - 1}) EXPECT_EQ(image.pixels[corner] >> 24, 0u);
  EXPECT_EQ(image.pixels[32 * 64 + 20] >> 24, 0xFFu) << "the face is opaque";
  EXPECT_FALSE(win32_layer::LoadIconImage(Resources(), IDI_CLOCK + 1, 64, &image));
}

// The bitmap holds its bottom row first, each pixel as blue, green, red,
// alpha; the decoded image is top row first.
TEST(IconImage, DecodedRowsAreTheBitmapsRowsUpsideDown) {
  win32_layer::IconImage image;
  ASSERT_TRUE(win32_layer::LoadIconImage(Resources(), IDI_CLOCK, 64, &image));
  win32_layer::ResourceBytes bitmap;
  ASSERT_TRUE(win32_layer::FindResource(Resources(), win32_layer::kIconResource, 1, &bitmap));
  ASSERT_GE(bitmap.size, 40u + 64 * 64 * 4);
  auto rawRow = [&](int bottomUp) {
    std::vector<uint32_t> row;
    const uint8_t* p = bitmap.data + 40 + bottomUp * 64 * 4;
    for (int x = 0; x < 64; ++x, p += 4) {
      row.push_back(uint32_t{p[3]} << 24 | p[2] << 16 | p[1] << 8 | p[0]);
    }
    return row;
  };
  auto decodedRow = [&](int y) {
    return std::vector<uint32_t>(image.pixels.begin() + y * 64, image.pixels.begin() + y * 64 + 64);
  };
  for (int y : {0, 5, 20, 31, 32, 50, 63}) EXPECT_EQ(decodedRow(y), rawRow(63 - y)) << y;
  bool upsideDownDiffers = false;
  for (int y = 0; y < 64; ++y) upsideDownDiffers |= decodedRow(y) != rawRow(y);
  EXPECT_TRUE(upsideDownDiffers) << "the clock looks the same upside down: this test sees nothing";
}

TEST(GetWindowTextA, WritesAtMostMaxCountBytesWithTheTerminator) {
  win32_layer::WithTemplateDialog([](HWND dialog) {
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

// A .res entry: sizes, type and id as ordinals, and the fixed fields, then
// its data padded to four bytes.
std::vector<uint8_t> ResEntry(uint16_t type, uint16_t id, const std::string& data) {
  std::vector<uint8_t> bytes;
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  u32(static_cast<uint32_t>(data.size()));
  u32(32);
  u16(0xFFFF);
  u16(type);
  u16(0xFFFF);
  u16(id);
  u32(0);
  u16(0x1030);
  u16(0x0409);
  u32(0);
  u32(0);
  bytes.insert(bytes.end(), data.begin(), data.end());
  while (bytes.size() % 4 != 0) bytes.push_back(0);
  return bytes;
}

TEST(ResourceFile, FindsEntriesAfterDataOfEverySize) {
  for (const std::string first : {"", "a", "ab", "abc", "abcd", "abcde"}) {
    std::vector<uint8_t> file = ResEntry(0, 0, "");
    for (const auto& entry : {ResEntry(win32_layer::kDialogResource, 7, first),
                              ResEntry(win32_layer::kDialogResource, 8, "wanted")}) {
      file.insert(file.end(), entry.begin(), entry.end());
    }
    win32_layer::ResourceBytes found;
    ASSERT_TRUE(win32_layer::FindResource({file.data(), file.size()},
                                          win32_layer::kDialogResource, 8, &found))
        << first.size() << " bytes before";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(found.data), found.size), "wanted");
    ASSERT_TRUE(win32_layer::FindResource({file.data(), file.size()},
                                          win32_layer::kDialogResource, 7, &found));
    EXPECT_EQ(found.size, first.size());
  }
}

}  // namespace
