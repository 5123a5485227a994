// SPDX-License-Identifier: MIT
#include <text_escape/escape_text.h>

namespace text_escape {

namespace {

// The two forms differ only in which printable bytes take a backslash and
// how any other byte is written.
struct Form {
  std::string_view backslashed;
  const char* hexPrefix;
};

constexpr Form kTextForm = {"\\", "\\x"};
constexpr Form kJsonForm = {"\"\\", "\\u00"};

std::string Escape(std::string_view bytes, const Form& form) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (form.backslashed.find(c) != std::string_view::npos) {
      escaped += '\\';
      escaped += c;
    } else if (byte >= 0x20 && byte <= 0x7E) {
      escaped += c;
    } else {
      escaped += form.hexPrefix;
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeText(std::string_view text) { return Escape(text, kTextForm); }

std::string JsonString(std::string_view bytes) { return '"' + Escape(bytes, kJsonForm) + '"'; }

}  // namespace text_escape
