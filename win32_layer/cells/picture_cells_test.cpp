// SPDX-License-Identifier: MIT
#include <win32_layer/picture_cells.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <win32_layer/resource_file.h>

#include "sample_dialog_ids.h"

namespace win32_layer {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000,
                   kClear = 0x00000000;

TEST(PictureCells, NearestColourOfEachPalette) {
  const struct {
    uint32_t rgb;
    int colours, expected;
  } cases[] = {
      {0xFF0000, 8, 1},
      {0xFF0000, 16, 9},
      {0xCD0000, 16, 1},
      {0x0000FF, 8, 4},
      {0x5C5CFF, 16, 12},
      {0xFFFFFF, 8, 7},
      {0xFFFFFF, 16, 15},
      {0x808080, 16, 8},
      {0x000000, 16, 0},
      {0x202020, 8, 0},
      {0xFF0000, 256, 196},
      {0xFFFFFF, 256, 231},
      {0x000000, 256, 16},
      {0x0000FF, 256, 21},
      {0x00FF00, 256, 46},
      // The cube's levels are 0, 95, 135, 175, 215, 255, then greys 8 to 238.
      {0x1A1A1F, 256, 234},
      {0x5F5F87, 256, 60},
      {0x808080, 256, 244},
      {0xAF875F, 256, 137},
      {0xCC1F1A, 256, 160},
      {0x1A1A1F, 1 << 24, 0x1A1A1F},
      {0x000005, 1 << 24, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestColour(c.rgb, c.colours), c.expected)
        << std::hex << c.rgb << " of " << std::dec << c.colours;
  }
}

IconImage Image(int width, int height, std::vector<uint32_t> pixels) {
  IconImage image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return image;
}

struct Expected {
  int row, column;
  std::string glyph;
  int foreground, background;
};

void ExpectCells(const std::vector<PictureCell>& cells, const std::vector<Expected>& expected,
                 const std::string& name) {
  ASSERT_EQ(cells.size(), expected.size()) << name;
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].row, expected[i].row) << name << " cell " << i;
    EXPECT_EQ(cells[i].column, expected[i].column) << name << " cell " << i;
    EXPECT_EQ(cells[i].glyph, expected[i].glyph) << name << " cell " << i;
    EXPECT_EQ(cells[i].foreground, expected[i].foreground) << name << " cell " << i;
    EXPECT_EQ(cells[i].background, expected[i].background) << name << " cell " << i;
  }
}

// Two columns, two rows of pixels: one cell row. Left column red over blue,
// right column white over transparent; then the same with a transparent top.
TEST(PictureCells, EachKindOfTerminal) {
  const IconImage upper = Image(2, 2, {kRed, kWhite, kBlue, kClear});
  const IconImage lower = Image(2, 2, {kClear, kClear, kBlack, kWhite});
  const std::string top = "\u2580", bottom = "\u2584";
  const struct {
    std::string name;
    const IconImage& image;
    ScreenSize terminal;
    std::vector<Expected> cells;
  } cases[] = {
      {"256 colours", upper, {0, 0, 256, true}, {{0, 0, top, 196, 21}, {0, 1, top, 231, -1}}},
      {"16 colours", upper, {0, 0, 16, true}, {{0, 0, top, 9, 4}, {0, 1, top, 15, -1}}},
      {"8 colours", upper, {0, 0, 8, true}, {{0, 0, top, 1, 4}, {0, 1, top, 7, -1}}},
      {"8 colours, lower half",
       lower,
       {0, 0, 8, true},
       {{0, 0, bottom, 0, -1}, {0, 1, bottom, 7, -1}}},
      // Red over blue averages to (127, 0, 127), brightness 52: the second
      // of nine shades; white is the brightest.
      {"monochrome", upper, {0, 0, 0, true}, {{0, 0, ":", -1, -1}, {0, 1, "@", -1, -1}}},
      {"without UTF-8", upper, {0, 0, 256, false}, {{0, 0, ":", -1, -1}, {0, 1, "@", -1, -1}}},
      {"without UTF-8, lower half",
       lower,
       {0, 0, 16, false},
       {{0, 0, ".", -1, -1}, {0, 1, "@", -1, -1}}},
  };
  for (const auto& c : cases) ExpectCells(PictureCells(c.image, 4, 4, c.terminal), c.cells, c.name);
}

// A block shrunk to one pixel is shown when at least half of its opacity is
// there, in the colour of what is there: the 2 x 2 block on the left of a
// 4 x 2 image becomes the top left quadrant of its one cell.
TEST(PictureCells, AHalfTransparentBlockIsShown) {
  const struct {
    std::vector<uint32_t> pixels;
    bool shown;
  } cases[] = {
      {{kRed, kClear, kRed, kClear}, true},
      {{kRed, kClear, kClear, kClear}, false},
      {{0x80FF0000, 0x80FF0000, 0x80FF0000, 0x80FF0000}, true},
      {{0x7FFF0000, 0x7FFF0000, 0x7FFF0000, 0x7FFF0000}, false},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t>& p = c.pixels;
    const IconImage image = Image(4, 2, {p[0], p[1], kClear, kClear, p[2], p[3], kClear, kClear});
    const auto cells = PictureCells(image, 1, 1, {0, 0, 256, true});
    if (c.shown) {
      ExpectCells(cells, {{0, 0, "\u2598", 196, -1}}, std::to_string(c.pixels[0]));
    } else {
      EXPECT_TRUE(cells.empty()) << std::hex << c.pixels[0] << " " << c.pixels[1];
    }
  }
}

// Where the image has two pixels a cell across, each cell shows four in
// two colours: its dark pixels (brightness under 96) average into ink, the
// others into paper; transparent quadrants stay blank, the shown ones then
// in the colour of what is there. One row of two cells from a 4 x 2 image.
TEST(PictureCells, QuadrantsOfInkOnPaper) {
  const uint32_t kGrey = 0xFF909090;
  const struct {
    std::string name;
    std::vector<uint32_t> pixels;  // the two cells' top rows, then their bottom rows
    std::vector<Expected> cells;
  } cases[] = {
      {"ink on paper, and a blank diagonal",
       {kBlack, kWhite, kWhite, kClear, kWhite, kWhite, kClear, kWhite},
       {{0, 0, "\u2598", 16, 231}, {0, 1, "\u259A", 231, -1}}},
      // Black and blue average to (0, 0, 127), nearest (0, 0, 135), colour
      // 18; grey 144 is paper with the white, (144 + 2 x 255) / 3 = 218,
      // grey 253.
      {"dark quadrants share one ink",
       {kBlack, kBlue, kGrey, kWhite, kWhite, kWhite, kWhite, kBlack},
       {{0, 0, "\u2580", 18, 231}, {0, 1, "\u2597", 16, 253}}},
      {"one colour",
       {kRed, kRed, kClear, kClear, kRed, kRed, kClear, kClear},
       {{0, 0, "\u2588", 196, -1}}},
  };
  for (const auto& c : cases) {
    ExpectCells(PictureCells(Image(4, 2, c.pixels), 2, 1, {0, 0, 256, true}), c.cells, c.name);
  }
}

// An image drawn in text: '#' black, '.' white, a row a string.
IconImage Drawn(const std::vector<std::string>& rows) {
  std::vector<uint32_t> pixels;
  for (const std::string& row : rows) {
    for (char pixel : row) pixels.push_back(pixel == '#' ? kBlack : kWhite);
  }
  return Image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), pixels);
}

// The clock's 64 pixels over about ten cells give cells of odd spans (7
// pixels across, 13 down, for some): a cell's quadrants split its span
// where the middle falls, the smaller half left and on top. Each cell
// worked out by hand, a quadrant being ink where a quarter of its pixels are
// dark.
TEST(PictureCells, QuadrantsOfOddSpans) {
  const struct {
    std::string name;
    IconImage image;
    int columns, rows;
    std::vector<Expected> cells;
  } cases[] = {
      // Two cells of 3 and 4 pixels across, 7 down: quadrants of 1 and 2
      // pixels across, then 2 and 2; 3 rows on top, 4 below. Left cell:
      // top left 1 of 3 dark, bottom right 2 of 8; right cell: top right 2
      // of 6, bottom left 2 of 8.
      {"7 x 7 in two cells",
       Drawn({"#......", ".......", ".....##", ".####..", ".......", ".......", "......."}),
       2,
       1,
       {{0, 0, "\u259A", 16, 231}, {0, 1, "\u259E", 16, 231}}},
      // Three cells of 3 pixels across; the second row's lower quadrants
      // fall past the image's 9 rows and stay blank. The one dark pixel is
      // 1 of the 3 of the second cell's bottom left quadrant.
      {"9 x 9 in three cells",
       Drawn({".........", ".........", ".........", ".........", ".........", "...#.....",
              ".........", ".........", "........."}),
       3,
       2,
       {{0, 0, "\u2588", 231, -1},
        {0, 1, "\u2596", 16, 231},
        {0, 2, "\u2588", 231, -1},
        {1, 0, "\u2580", 231, -1},
        {1, 1, "\u2580", 231, -1},
        {1, 2, "\u2580", 231, -1}}},
  };
  for (const auto& c : cases) {
    ExpectCells(PictureCells(c.image, c.columns, c.rows, {0, 0, 256, true}), c.cells, c.name);
  }
}

TEST(PictureCells, ShrinksToTheLargestSquareThatFits) {
  std::vector<uint32_t> pixels(8 * 8, kWhite);
  for (int x = 0; x < 4; ++x) pixels[x] = kClear;  // half the top row of a 4 x 4 block
  const IconImage image = Image(8, 8, pixels);
  const struct {
    int columns, rows, side;
  } cases[] = {{22, 6, 8}, {4, 6, 4}, {22, 1, 2}, {1, 1, 1}, {0, 3, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PictureSide(image, c.columns, c.rows), c.side) << c.columns << "x" << c.rows;
    const auto cells = PictureCells(image, c.columns, c.rows, {0, 0, 256, true});
    EXPECT_EQ(static_cast<int>(cells.size()), c.side * ((c.side + 1) / 2))
        << c.columns << "x" << c.rows << ": every block holds opaque pixels";
  }
}

// A dark line one pixel wide, a quarter of its 4 x 4 block, keeps its own
// shade when the block becomes one pixel; a light one is averaged in:
// (3 x 255 + 160) / 4 = 231, the brightest shade.
TEST(PictureCells, ThinDarkLinesSurviveShrinking) {
  for (const auto& [ink, shade] :
       {std::pair{kBlack, std::string(".")}, std::pair{0xFF5F5F5Fu, std::string("=")},
        std::pair{0xFFA0A0A0u, std::string("@")}}) {
    std::vector<uint32_t> pixels(8 * 8, kWhite);
    for (int y = 0; y < 8; ++y) pixels[y * 8 + 1] = ink;
    const auto cells = PictureCells(Image(8, 8, pixels), 2, 1, {0, 0, 0, false});
    ExpectCells(cells, {{0, 0, shade, -1, -1}, {0, 1, "@", -1, -1}}, std::to_string(ink));
  }
}

// Whatever the terminal, the sample's transparent corners stay blank and
// the rest of it is shown: a 16 x 16 image in 16 x 8 cells.
TEST(PictureCells, TheSampleShowsOnEveryTerminalWithBlankCorners) {
  IconImage sample;
  ASSERT_TRUE(LoadIconImage(ResourcesOf(GetModuleHandleA(nullptr)), IDI_SAMPLE_ICON, 16, &sample));
  const ScreenSize terminals[] = {
      {0, 0, 256, true}, {0, 0, 16, true}, {0, 0, 8, true}, {0, 0, 0, true}, {0, 0, 256, false},
  };
  for (const ScreenSize& terminal : terminals) {
    const auto cells = PictureCells(sample, 16, 8, terminal);
    std::vector<std::vector<bool>> shown(8, std::vector<bool>(16, false));
    for (const PictureCell& cell : cells) shown[cell.row][cell.column] = true;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 16; ++column) {
        const bool corner = (row == 0 || row == 7) && (column < 2 || column >= 14);
        EXPECT_EQ(shown[row][column], !corner)
            << terminal.colours << " colours, utf8 " << terminal.utf8 << ": row " << row
            << ", column " << column;
      }
    }
  }
}

}  // namespace
}  // namespace win32_layer
