#include "dump_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }

  bool AtBlank() const {
    return !AtEnd() && (text_[position_] == ' ' || text_[position_] == '\t');
  }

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

  // Reads between minDigits and maxDigits hexadecimal digits, no more.
  bool TakeHex(size_t minDigits, size_t maxDigits, uint32_t* value) {
    uint32_t result = 0;
    size_t digits = 0;
    while (!AtEnd() && digits < maxDigits) {
      const int digit = HexDigit(text_[position_]);
      if (digit < 0) break;
      result = (result << 4) | static_cast<uint32_t>(digit);
      ++position_;
      ++digits;
    }
    if (digits < minDigits || (!AtEnd() && HexDigit(text_[position_]) >= 0)) return false;
    *value = result;
    return true;
  }

  bool AtWordEnd() const { return AtEnd() || AtBlank(); }

  std::string_view Rest() const { return text_.substr(position_); }

 private:
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view text_;
  size_t position_ = 0;
};

// "[SL nn]" in the comment after the registers names the sub-leaf.
uint32_t SubleafFromComment(std::string_view comment) {
  const size_t at = comment.find("[SL ");
  if (at == std::string_view::npos) return 0;
  Cursor cursor(comment.substr(at + 4));
  uint32_t subleaf = 0;
  if (!cursor.TakeHex(1, 8, &subleaf) || !cursor.Take("]")) return 0;
  return subleaf;
}

bool ParseAidaLine(Cursor cursor, DumpLeaf* out) {
  DumpLeaf leaf{};
  if (!cursor.Take("CPUID") || !cursor.SkipBlanks()) return false;
  if (!cursor.TakeHex(8, 8, &leaf.leaf)) return false;
  cursor.SkipBlanks();
  if (!cursor.Take(":")) return false;
  cursor.SkipBlanks();
  uint32_t* const registers[] = {&leaf.registers.eax, &leaf.registers.ebx,
                                 &leaf.registers.ecx, &leaf.registers.edx};
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0 && !cursor.Take("-") && !cursor.SkipBlanks()) return false;
    if (!cursor.TakeHex(8, 8, registers[i])) return false;
  }
  if (!cursor.AtWordEnd()) return false;
  leaf.subleaf = SubleafFromComment(cursor.Rest());
  *out = leaf;
  return true;
}

bool ParseCpuidToolLine(Cursor cursor, DumpLeaf* out) {
  DumpLeaf leaf{};
  if (!cursor.Take("0x") || !cursor.TakeHex(1, 8, &leaf.leaf)) return false;
  if (!cursor.SkipBlanks()) return false;
  if (!cursor.Take("0x") || !cursor.TakeHex(1, 8, &leaf.subleaf)) return false;
  if (!cursor.Take(":")) return false;
  const struct {
    std::string_view name;
    uint32_t* value;
  } registers[] = {{"eax=0x", &leaf.registers.eax},
                   {"ebx=0x", &leaf.registers.ebx},
                   {"ecx=0x", &leaf.registers.ecx},
                   {"edx=0x", &leaf.registers.edx}};
  for (const auto& r : registers) {
    if (!cursor.SkipBlanks() || !cursor.Take(r.name) || !cursor.TakeHex(1, 8, r.value)) {
      return false;
    }
  }
  if (!cursor.AtWordEnd()) return false;
  *out = leaf;
  return true;
}

}  // namespace

bool ParseDumpLine(std::string_view line, DumpLeaf* leaf) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  Cursor cursor(line);
  cursor.SkipBlanks();
  return ParseAidaLine(cursor, leaf) || ParseCpuidToolLine(cursor, leaf);
}

void DumpReader::Feed(const char* data, size_t size) {
  const char* const end = data + size;
  while (data != end) {
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', end - data));
    const char* const lineEnd = newline != nullptr ? newline : end;
    const size_t room = kMaxLineKept - line_.size();
    line_.append(data, std::min(room, static_cast<size_t>(lineEnd - data)));
    if (newline == nullptr) return;
    EndLine();
    data = newline + 1;
  }
}

void DumpReader::Finish() {
  if (!line_.empty()) EndLine();
}

void DumpReader::EndLine() {
  DumpLeaf leaf;
  if (ParseDumpLine(line_, &leaf)) {
    processor_->Record(leaf.leaf, leaf.subleaf, leaf.registers);
    foundLeaf_ = true;
  }
  line_.clear();
}

bool LoadDump(const std::string& path, RecordedProcessor* processor, std::string* error) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                   &std::fclose);
  if (!file) {
    *error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  DumpReader reader(processor);
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) reader.Feed(chunk, got);
  if (std::ferror(file.get())) {
    *error = path + ": cannot read: " + std::strerror(errno);
    return false;
  }
  reader.Finish();
  if (!reader.FoundLeaf()) {
    *error = path + ": no CPUID leaf found";
    return false;
  }
  return true;
}
