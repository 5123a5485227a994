// SPDX-License-Identifier: MIT
#include <win32_layer/too_small_message.h>

#include <algorithm>
#include <iterator>

#include <win32_layer/fit_text.h>

namespace win32_layer {

namespace {

std::string Size(const ScreenSize& t) {
  return std::to_string(t.columns) + "x" + std::to_string(t.rows);
}

// The words of the text in lines of at most width columns. A word wider
// than that makes it nothing, or, when cutting is allowed, is cut with a
// mark.
std::vector<std::string> Wrap(const std::string& text, const ScreenSize& screen, bool cut) {
  const int width = screen.columns;
  std::vector<std::string> lines;
  const char* const kSpaces = " \t\n\v\f\r";
  for (size_t start = text.find_first_not_of(kSpaces); start != std::string::npos;
       start = text.find_first_not_of(kSpaces, start)) {
    const size_t end = std::min(text.find_first_of(kSpaces, start), text.size());
    const std::string word = text.substr(start, end - start);
    start = end;
    if (static_cast<int>(word.size()) > width) {
      if (!cut) return {};
      lines.push_back(FitText(word, width, false, screen.utf8).text);
    } else if (!lines.empty() && static_cast<int>(lines.back().size() + 1 + word.size()) <= width) {
      lines.back() += " " + word;
    } else {
      lines.push_back(word);
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> TooSmallMessage(const ScreenSize& needed, const ScreenSize& screen) {
  const std::string forms[] = {
      "Terminal too small: the dialog needs " + Size(needed) + ", this one is " + Size(screen),
      "Terminal too small: needs " + Size(needed) + ", is " + Size(screen),
      "Too small: needs " + Size(needed),
      "Needs " + Size(needed),
  };
  for (const std::string& form : forms) {
    std::vector<std::string> lines = Wrap(form, screen, false);
    if (!lines.empty() && static_cast<int>(lines.size()) <= screen.rows) return lines;
  }
  if (screen.columns <= 0 || screen.rows <= 0) return {};
  std::vector<std::string> lines = Wrap(forms[std::size(forms) - 1], screen, true);
  lines.resize(std::min(lines.size(), static_cast<size_t>(screen.rows)));
  return lines;
}

}  // namespace win32_layer
