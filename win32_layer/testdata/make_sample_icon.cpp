// SPDX-License-Identifier: MIT
// Writes the sample icon (sample_icon.h) as an .ico file: a directory, then
// each image as a bottom-up 32-bit bitmap and its transparency mask.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "sample_icon.h"

namespace {

void Put(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

int MaskRowBytes(int side) { return (side + 31) / 32 * 4; }

std::string Image(int side) {
  std::string image;
  Put(&image, 40, 4);
  Put(&image, side, 4);
  Put(&image, 2 * side, 4);  // the colours and the mask
  Put(&image, 1, 2);
  Put(&image, 32, 2);
  Put(&image, 0, 4);
  Put(&image, 4 * side * side, 4);
  for (int i = 0; i < 4; ++i) Put(&image, 0, 4);
  for (int row = side - 1; row >= 0; --row) {
    for (int column = 0; column < side; ++column) {
      Put(&image, SampleIconPixel(side, column, row), 4);
    }
  }
  for (int row = side - 1; row >= 0; --row) {
    std::string mask(MaskRowBytes(side), '\0');
    for (int column = 0; column < side; ++column) {
      if (SampleIconPixel(side, column, row) >> 24 == 0) {
        mask[column / 8] = static_cast<char>(mask[column / 8] | 0x80 >> (column % 8));
      }
    }
    image += mask;
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_icon OUTPUT\n");
    return 2;
  }
  const int count = static_cast<int>(std::size(kSampleIconSides));
  std::string directory, images;
  Put(&directory, 0, 2);
  Put(&directory, 1, 2);
  Put(&directory, count, 2);
  for (int side : kSampleIconSides) {
    const std::string image = Image(side);
    Put(&directory, side, 1);
    Put(&directory, side, 1);
    Put(&directory, 0, 2);
    Put(&directory, 1, 2);
    Put(&directory, 32, 2);
    Put(&directory, static_cast<uint32_t>(image.size()), 4);
    Put(&directory, 6 + 16 * count + static_cast<uint32_t>(images.size()), 4);
    images += image;
  }
  const std::string icon = directory + images;
  FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(icon.data(), 1, icon.size(), out) != icon.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
