// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The sample icon holds a 16 x 16 and a 32 x 32 image. Each pixel, as
// 0xAARRGGBB with the top row first, tells its own place and image: red is
// 8 x column, green 8 x row, blue the image's side; the 2 x 2 pixels in each
// corner are transparent.
constexpr int kSampleIconSides[] = {16, 32};

constexpr uint32_t SampleIconPixel(int side, int column, int row) {
  const bool cornerColumn = column < 2 || column >= side - 2;
  const bool cornerRow = row < 2 || row >= side - 2;
  if (cornerColumn && cornerRow) return 0;
  return 0xFF000000u | static_cast<uint32_t>(8 * column) << 16 |
         static_cast<uint32_t>(8 * row) << 8 | static_cast<uint32_t>(side);
}
