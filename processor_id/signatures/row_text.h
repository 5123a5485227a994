// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>

namespace cpuidlib {

// A name held inside its table's row rather than pointed to. In a
// position-independent program the dynamic loader writes every pointer of a
// table when the program starts, so each page of a table of pointers becomes
// a private copy in every process, whether it reads the table or not; a
// table of these stays in read-only pages shared with the file.
template <size_t Capacity>
class RowText {
 public:
  constexpr RowText() = default;
  // A text that does not fit writes past the array, which stops the
  // compilation of a constexpr table.
  constexpr RowText(const char* text) {  // NOLINT(google-explicit-constructor)
    if (text == nullptr) return;
    size_t length = 0;
    for (; text[length] != '\0'; ++length) text_[length] = text[length];
    text_[length] = '\0';
  }

  // nullptr where the row names nothing.
  constexpr const char* text() const { return text_[0] != '\0' ? text_ : nullptr; }

 private:
  char text_[Capacity] = {};
};

}  // namespace cpuidlib
