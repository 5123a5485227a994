// SPDX-License-Identifier: MIT
// Draws the program's icon, a clock face with Roman numerals, and writes it as
// a .ico file with one 64 x 64, 32-bit image. The output depends on nothing
// but this code, so the committed icon can be checked against it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges
constexpr double kPi = 3.14159265358979323846;
constexpr double kCentre = kSize / 2.0;

struct Colour {
  double r, g, b;
};

constexpr Colour kRim{0.16, 0.20, 0.30};
constexpr Colour kFace{0.98, 0.97, 0.92};
constexpr Colour kInk{0.10, 0.10, 0.12};
constexpr Colour kHand{0.12, 0.14, 0.22};
constexpr Colour kSecondHand{0.80, 0.12, 0.10};

struct Pixel {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied

  void Over(const Colour& c, double coverage) {
    r = c.r * coverage + r * (1 - coverage);
    g = c.g * coverage + g * (1 - coverage);
    b = c.b * coverage + b * (1 - coverage);
    a = coverage + a * (1 - coverage);
  }
};

using Image = std::vector<Pixel>;  // top row first

template <typename Inside>
void Fill(Image* image, const Colour& colour, Inside inside) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
      }
      if (hits > 0) (*image)[y * kSize + x].Over(colour, hits / double(kSamples * kSamples));
    }
  }
}

double Distance(double x, double y) { return std::hypot(x - kCentre, y - kCentre); }

// Distance from (px, py) to the segment from the centre towards angle, of
// the given length; the angle is in clock hours (0 at twelve, clockwise).
double DistanceToHand(double px, double py, double hours, double length, double tail) {
  const double angle = hours / 12.0 * 2 * kPi;
  const double dx = std::sin(angle), dy = -std::cos(angle);
  const double along = (px - kCentre) * dx + (py - kCentre) * dy;
  const double t = std::fmax(-tail, std::fmin(length, along));
  return std::hypot(px - (kCentre + t * dx), py - (kCentre + t * dy));
}

// Glyphs three pixels wide and five high; 'I' uses only its middle column.
const char* Glyph(char letter) {
  switch (letter) {
    case 'I':
      return ".#..#..#..#..#.";
    case 'V':
      return "#.##.##.#.#..#.";
    default:
      return "#.##.#.#.#.##.#";  // X
  }
}

int GlyphWidth(char letter) { return letter == 'I' ? 1 : 3; }

void DrawNumeral(Image* image, const std::string& numeral, double cx, double cy) {
  int width = -1;
  for (char letter : numeral) width += GlyphWidth(letter) + 1;
  int left = static_cast<int>(std::lround(cx - width / 2.0));
  const int top = static_cast<int>(std::lround(cy - 2.5));
  for (char letter : numeral) {
    const int glyphWidth = GlyphWidth(letter);
    const int firstColumn = letter == 'I' ? 1 : 0;
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < glyphWidth; ++column) {
        if (Glyph(letter)[row * 3 + firstColumn + column] != '#') continue;
        const int x = left + column, y = top + row;
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) (*image)[y * kSize + x].Over(kInk, 1);
      }
    }
    left += glyphWidth + 1;
  }
}

Image DrawClock() {
  Image image(kSize * kSize);
  Fill(&image, kRim, [](double x, double y) { return Distance(x, y) <= 31.5; });
  Fill(&image, kFace, [](double x, double y) { return Distance(x, y) <= 28.5; });
  static const char* const kNumerals[] = {"XII", "I",   "II",   "III", "IIII", "V",
                                          "VI",  "VII", "VIII", "IX",  "X",    "XI"};
  for (int hour = 0; hour < 12; ++hour) {
    const double angle = hour / 12.0 * 2 * kPi;
    const double radius = (hour % 3 == 0) ? 22.5 : 22.0;
    DrawNumeral(&image, kNumerals[hour], kCentre + radius * std::sin(angle),
                kCentre - radius * std::cos(angle));
  }
  Fill(&image, kHand,
       [](double x, double y) { return DistanceToHand(x, y, 10 + 10 / 60.0, 11, 2) <= 1.7; });
  Fill(&image, kHand, [](double x, double y) { return DistanceToHand(x, y, 2, 17, 2) <= 1.2; });
  Fill(&image, kSecondHand,
       [](double x, double y) { return DistanceToHand(x, y, 7, 19, 4) <= 0.5; });
  Fill(&image, kSecondHand, [](double x, double y) { return Distance(x, y) <= 2.2; });
  return image;
}

void Put16(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(value & 0xFF);
  out->push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>* out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

uint8_t Channel(double value) {
  return static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, value)) * 255));
}

std::vector<uint8_t> EncodeIcon(const Image& image) {
  constexpr uint32_t kPixelBytes = kSize * kSize * 4;
  constexpr uint32_t kMaskBytes = kSize * (kSize / 8);
  constexpr uint32_t kImageBytes = 40 + kPixelBytes + kMaskBytes;
  std::vector<uint8_t> out;
  Put16(&out, 0);  // icon directory: reserved, type 1 (icon), one image
  Put16(&out, 1);
  Put16(&out, 1);
  out.push_back(kSize);  // directory entry
  out.push_back(kSize);
  out.push_back(0);  // colour count
  out.push_back(0);
  Put16(&out, 1);   // planes
  Put16(&out, 32);  // bits per pixel
  Put32(&out, kImageBytes);
  Put32(&out, 22);  // offset of the image
  Put32(&out, 40);  // BITMAPINFOHEADER; the height counts the mask too
  Put32(&out, kSize);
  Put32(&out, 2 * kSize);
  Put16(&out, 1);
  Put16(&out, 32);
  Put32(&out, 0);
  Put32(&out, kPixelBytes + kMaskBytes);
  for (int i = 0; i < 4; ++i) Put32(&out, 0);
  // Bitmaps run bottom row first. Icon pixels are not premultiplied.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      const Pixel& p = image[y * kSize + x];
      const double a = p.a;
      out.push_back(a > 0 ? Channel(p.b / a) : 0);
      out.push_back(a > 0 ? Channel(p.g / a) : 0);
      out.push_back(a > 0 ? Channel(p.r / a) : 0);
      out.push_back(Channel(a));
    }
  }
  // The mask marks the fully transparent pixels.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < kSize / 8; ++byte) {
      uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (Channel(image[y * kSize + byte * 8 + bit].a) == 0) bits |= 0x80 >> bit;
      }
      out.push_back(bits);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  const std::vector<uint8_t> icon = EncodeIcon(DrawClock());
  FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(icon.data(), 1, icon.size(), file) != icon.size() ||
      std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
