// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_line.h>

namespace cpuidlib {

namespace {

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }

  bool AtBlank() const { return !AtEnd() && (text_[position_] == ' ' || text_[position_] == '\t'); }

  // Returns whether at least one blank was skipped.
  bool SkipBlanks() {
    const size_t start = position_;
    while (AtBlank()) ++position_;
    return position_ != start;
  }

  bool Take(std::string_view word) {
    if (text_.substr(position_, word.size()) != word) return false;
    position_ += word.size();
    return true;
  }

  // Reads between minDigits and maxDigits hexadecimal digits, and fails if
  // more follow.
  template <typename Value>
  bool TakeHex(size_t minDigits, size_t maxDigits, Value* value) {
    Value result = 0;
    size_t digits = 0;
    while (digits < maxDigits && HexDigit(Peek()) >= 0) {
      result = static_cast<Value>((result << 4) | static_cast<Value>(HexDigit(Peek())));
      ++position_;
      ++digits;
    }
    if (digits < minDigits || HexDigit(Peek()) >= 0) return false;
    *value = result;
    return true;
  }

  // Reads a decimal number of at most ten digits that fits in 32 bits.
  bool TakeDecimal(uint32_t* value) {
    uint64_t result = 0;
    size_t digits = 0;
    while (digits < 10 && Peek() >= '0' && Peek() <= '9') {
      result = result * 10 + static_cast<uint64_t>(Peek() - '0');
      ++position_;
      ++digits;
    }
    if (digits == 0 || (Peek() >= '0' && Peek() <= '9') || result > UINT32_MAX) return false;
    *value = static_cast<uint32_t>(result);
    return true;
  }

  bool AtWordEnd() const { return AtEnd() || AtBlank(); }

  std::string_view Rest() const { return text_.substr(position_); }

 private:
  char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view text_;
  size_t position_ = 0;
};

uint32_t* RegisterAt(CpuidRegisters* registers, size_t index) {
  uint32_t* const all[] = {&registers->eax, &registers->ebx, &registers->ecx, &registers->edx};
  return all[index];
}

// "[SL nn]" in the comment after the registers names the sub-leaf.
bool SubleafFromComment(std::string_view comment, uint32_t* subleaf) {
  const size_t at = comment.find("[SL ");
  if (at == std::string_view::npos) return false;
  Cursor cursor(comment.substr(at + 4));
  return cursor.TakeHex(1, 8, subleaf) && cursor.Take("]");
}

// AIDA64 and EVEREST reports. Older ones have no colon after the leaf.
bool ParseAidaLine(Cursor cursor, DumpLeaf* out, bool* subleafNamed) {
  DumpLeaf leaf{};
  if (!cursor.Take("CPUID") || !cursor.SkipBlanks()) return false;
  if (!cursor.TakeHex(8, 8, &leaf.leaf)) return false;
  const bool blanksBefore = cursor.SkipBlanks();
  if (cursor.Take(":")) {
    cursor.SkipBlanks();
  } else if (!blanksBefore) {
    return false;
  }
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0 && !cursor.Take("-") && !cursor.SkipBlanks()) return false;
    if (!cursor.TakeHex(8, 8, RegisterAt(&leaf.registers, i))) return false;
  }
  if (!cursor.AtWordEnd()) return false;
  *subleafNamed = SubleafFromComment(cursor.Rest(), &leaf.subleaf);
  if (!*subleafNamed) leaf.subleaf = 0;
  *out = leaf;
  return true;
}

// libcpuid's saved raw dump: one array element a line.
bool ParseLibcpuidLine(Cursor cursor, DumpLeaf* out) {
  struct Array {
    std::string_view name;
    uint32_t leaf;  // the leaf of index 0
    bool indexIsSubleaf;
  };
  static constexpr Array kArrays[] = {
      {"basic_cpuid[", 0, false},
      {"ext_cpuid[", 0x80000000, false},
      {"intel_fn4[", 4, true},
      {"intel_fn11[", 0xB, true},
      {"intel_fn12h[", 0x12, true},
      {"intel_fn14h[", 0x14, true},
      {"amd_fn8000001dh[", 0x8000001D, true},
      {"amd_fn80000026h[", 0x80000026, true},
      {"via_cpuid[", 0xC0000000, false},
  };
  for (const Array& array : kArrays) {
    if (!cursor.Take(array.name)) continue;
    DumpLeaf leaf{};
    uint32_t index = 0;
    if (!cursor.TakeDecimal(&index) || !cursor.Take("]=")) return false;
    if (array.indexIsSubleaf) {
      leaf.leaf = array.leaf;
      leaf.subleaf = index;
    } else {
      if (index > UINT32_MAX - array.leaf) return false;
      leaf.leaf = array.leaf + index;
    }
    for (size_t i = 0; i < 4; ++i) {
      if (i > 0 && !cursor.SkipBlanks()) return false;
      if (!cursor.TakeHex(8, 8, RegisterAt(&leaf.registers, i))) return false;
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd()) return false;
    *out = leaf;
    return true;
  }
  return false;
}

// The output of the cpuid tool's -r option.
bool ParseCpuidToolLine(Cursor cursor, DumpLeaf* out) {
  DumpLeaf leaf{};
  if (!cursor.Take("0x") || !cursor.TakeHex(1, 8, &leaf.leaf)) return false;
  if (!cursor.SkipBlanks()) return false;
  if (!cursor.Take("0x") || !cursor.TakeHex(1, 8, &leaf.subleaf)) return false;
  if (!cursor.Take(":")) return false;
  static constexpr std::string_view kNames[] = {"eax=0x", "ebx=0x", "ecx=0x", "edx=0x"};
  for (size_t i = 0; i < 4; ++i) {
    if (!cursor.SkipBlanks() || !cursor.Take(kNames[i]) ||
        !cursor.TakeHex(1, 8, RegisterAt(&leaf.registers, i))) {
      return false;
    }
  }
  cursor.SkipBlanks();
  if (!cursor.AtEnd()) return false;
  *out = leaf;
  return true;
}

// The line without its line end and leading blanks; false for a blank line
// or one too long to be a leaf.
bool LineText(std::string_view* line) {
  if (!line->empty() && line->back() == '\n') line->remove_suffix(1);
  if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
  const size_t start = line->find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line->remove_prefix(start);
  return line->size() <= kMaxDumpLineLength;
}

bool IsXcr0Leaf(const DumpLeaf& leaf) { return leaf.leaf == kXcr0DumpLeaf && leaf.subleaf == 0; }

}  // namespace

// Each format's lines begin their own way ("CPUID", "0x", an array's
// name), so the first character says which one to try.
bool ParseDumpLine(std::string_view line, DumpLeaf* leaf, bool* subleafNamed) {
  if (!LineText(&line)) return false;
  const Cursor cursor(line);
  if (line[0] == 'C') return ParseAidaLine(cursor, leaf, subleafNamed);
  *subleafNamed = true;
  if (line[0] != '0') return ParseLibcpuidLine(cursor, leaf);
  DumpLeaf read;
  if (!ParseCpuidToolLine(cursor, &read) || IsXcr0Leaf(read)) return false;
  *leaf = read;
  return true;
}

bool ParseDumpLine(std::string_view line, DumpLeaf* leaf) {
  bool subleafNamed = false;
  return ParseDumpLine(line, leaf, &subleafNamed);
}

bool ParseXcr0Line(std::string_view line, uint64_t* xcr0) {
  if (!LineText(&line)) return false;
  DumpLeaf leaf;
  if (ParseCpuidToolLine(Cursor(line), &leaf)) {
    if (!IsXcr0Leaf(leaf)) return false;
    *xcr0 = uint64_t{leaf.registers.edx} << 32 | leaf.registers.eax;
    return true;
  }
  Cursor cursor(line);
  uint64_t value = 0;
  if (!(cursor.Take("xcr0=0x") || cursor.Take("XCR0=0x")) || !cursor.TakeHex(1, 16, &value)) {
    return false;
  }
  cursor.SkipBlanks();
  if (!cursor.AtEnd()) return false;
  *xcr0 = value;
  return true;
}

}  // namespace cpuidlib
