#include "too_small_message.h"

#include <sstream>

namespace win32_layer {

namespace {

std::string Size(const Terminal& t) {
  return std::to_string(t.columns) + "x" + std::to_string(t.rows);
}

// The words of the text in lines of at most width characters, or nothing if
// a word is wider than that.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (static_cast<int>(word.size()) > width) return {};
    if (!lines.empty() && static_cast<int>(lines.back().size() + 1 + word.size()) <= width) {
      lines.back() += " " + word;
    } else {
      lines.push_back(word);
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> TooSmallMessage(const Terminal& needed, const Terminal& screen) {
  const std::string forms[] = {
      "Terminal too small: the dialog needs " + Size(needed) + ", this one is " + Size(screen),
      "Terminal too small: needs " + Size(needed) + ", is " + Size(screen),
      "Too small: needs " + Size(needed),
      "Needs " + Size(needed),
  };
  for (const std::string& form : forms) {
    std::vector<std::string> lines = Wrap(form, screen.columns);
    if (!lines.empty() && static_cast<int>(lines.size()) <= screen.rows) return lines;
  }
  return {};
}

}  // namespace win32_layer
