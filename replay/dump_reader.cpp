// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_reader.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

#include "line_splitter.h"

namespace cpuidlib {

namespace {

// A report's block header: "------[ name ]------"; its name, else empty.
std::string_view BlockName(std::string_view line) {
  constexpr std::string_view kOpen = "------[", kClose = "]------";
  if (line.size() < kOpen.size() + kClose.size() || line.substr(0, kOpen.size()) != kOpen) {
    return {};
  }
  const size_t close = line.find(kClose, kOpen.size());
  if (close == std::string_view::npos) return {};
  std::string_view name = line.substr(kOpen.size(), close - kOpen.size());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name.empty() ? std::string_view(" ") : name;
}

bool IsProcessorBlock(std::string_view name) {
  for (std::string_view prefix : {"CPUID Registers / Logical CPU #", "Logical CPU #"}) {
    if (name.substr(0, prefix.size()) == prefix && name.size() > prefix.size()) return true;
  }
  return false;
}

// libcpuid's "_________________ Logical CPU #N _________________".
bool IsLibcpuidProcessorHeader(std::string_view line) {
  constexpr std::string_view kName = " Logical CPU #";
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  const size_t rule = line.find_first_not_of('_');
  if (rule == 0 || rule == std::string_view::npos || line.substr(rule, kName.size()) != kName) {
    return false;
  }
  line.remove_prefix(rule + kName.size());
  size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == 0 || line.size() < digits + 2 || line[digits] != ' ') return false;
  return line.find_first_not_of('_', digits + 1) == std::string_view::npos;
}

// cpuid -r's "CPU N:" for each processor. With -1 it writes "CPU:", which
// starts nothing: outputs for one leaf each are often joined into one dump.
bool IsCpuidToolSection(std::string_view line) {
  if (line.substr(0, 4) != "CPU ") return false;
  line.remove_prefix(4);
  size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == 0 || digits > 9) return false;
  line.remove_prefix(digits);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line == ":";
}

}  // namespace

namespace detail {

void ProcessorReader::Feed(const char* data, size_t size) {
  auto take = [this](std::string_view line) { TakeLine(line); };
  lines_.Feed(data, size, take);
}

void ProcessorReader::Finish() {
  auto take = [this](std::string_view line) { TakeLine(line); };
  lines_.Finish(take);
  if (!xcr0Known_) return;
  if (first_ != nullptr) first_->RecordXcr0(xcr0_);
  if (machine_ == nullptr) return;
  for (size_t i = 0; i < machine_->ProcessorCount(); ++i) machine_->Processor(i).RecordXcr0(xcr0_);
}

RecordedProcessor& ProcessorReader::Current() {
  return machine_ != nullptr ? machine_->Processor(machine_->ProcessorCount() - 1) : *first_;
}

// A single processor is the first that holds a leaf: the others are dropped.
void ProcessorReader::StartProcessor() {
  outsideProcessors_ = false;
  nextCache_[0] = nextCache_[1] = 0;
  if (dropping_) return;
  if (machine_ == nullptr) {
    dropping_ = started_ && first_->LeafCount() != 0;
  } else if (!machine_->AddProcessor()) {
    dropping_ = true;
    tooManyProcessors_ = true;
  }
  started_ = true;
}

// A processor's block or section begins, or a block that is nobody's.
bool ProcessorReader::TakeBlockLine(std::string_view line) {
  const std::string_view name = BlockName(line);
  const bool section =
      name.empty() && (IsCpuidToolSection(line) || IsLibcpuidProcessorHeader(line));
  if (name.empty() && !section) return false;
  if (section || IsProcessorBlock(name)) {
    // Each one a processor, an empty one too: one that could not be read.
    StartProcessor();
    seenProcessors_ = true;
  } else {
    // Without any processor's block, a report's lines are its one
    // processor's wherever they stand.
    outsideProcessors_ = seenProcessors_;
  }
  return true;
}

void ProcessorReader::Record(const DumpLeaf& leaf, bool subleafNamed) {
  const bool again =
      leaf.leaf == 0 && leaf.subleaf == 0 && !dropping_ && started_ && Current().Recorded(0, 0);
  if (!started_ || again) StartProcessor();
  if (dropping_) return;
  uint32_t subleaf = leaf.subleaf;
  if (!subleafNamed) {
    if (leaf.leaf == 4 || leaf.leaf == 0x8000001D) {
      subleaf = nextCache_[leaf.leaf == 4 ? 0 : 1]++;
    } else if (leaf.leaf == 0xB || leaf.leaf == 0x1F) {
      subleaf = leaf.registers.ecx & 0xFF;
    }
  }
  if (!Current().Record(leaf.leaf, subleaf, leaf.registers)) tooManyLeaves_ = true;
  foundLeaf_ = true;
}

void ProcessorReader::TakeLine(std::string_view line) {
  if (TakeBlockLine(line)) return;
  DumpLeaf leaf;
  bool subleafNamed = false;
  if (ParseDumpLine(line, &leaf, &subleafNamed)) {
    if (!outsideProcessors_) Record(leaf, subleafNamed);
  } else if (!xcr0Known_ && ParseXcr0Line(line, &xcr0_)) {
    xcr0Known_ = true;
  }
}

}  // namespace detail

void MachineDumpReader::Feed(const char* data, size_t size) { reader_.Feed(data, size); }

void MachineDumpReader::Finish() { reader_.Finish(); }

void DumpReader::Feed(const char* data, size_t size) { reader_.Feed(data, size); }

void DumpReader::Finish() { reader_.Finish(); }

namespace {

template <class Reader, class Target>
bool ReadWith(FILE* file, Target* target, std::string* reason) {
  Reader reader(target);
  char chunk[1 << 16];
  // A terminal's end of input is met once: fread must not be asked again.
  while (!std::feof(file) && !std::ferror(file)) {
    reader.Feed(chunk, std::fread(chunk, 1, sizeof chunk, file));
  }
  if (std::ferror(file)) {
    *reason = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  reader.Finish();
  if (reader.TooManyLeaves()) {
    *reason = "more than " + std::to_string(RecordedProcessor::kMaxLeaves) +
              " distinct CPUID leaves, more than are kept";
    return false;
  }
  if constexpr (std::is_same_v<Reader, MachineDumpReader>) {
    if (reader.TooManyProcessors()) {
      *reason = "more than " + std::to_string(RecordedMachine::kMaxProcessors) +
                " logical processors, more than are kept";
      return false;
    }
  }
  if (!reader.FoundLeaf()) {
    *reason = "no CPUID leaf found";
    return false;
  }
  return true;
}

template <class Target>
bool LoadWith(const std::string& path, Target* target, std::string* reason) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    *reason = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  return ReadDump(file.get(), target, reason);
}

}  // namespace

bool ReadDump(FILE* file, RecordedProcessor* processor, std::string* reason) {
  return ReadWith<DumpReader>(file, processor, reason);
}

bool ReadDump(FILE* file, RecordedMachine* machine, std::string* reason) {
  return ReadWith<MachineDumpReader>(file, machine, reason);
}

bool LoadDump(const std::string& path, RecordedProcessor* processor, std::string* reason) {
  return LoadWith(path, processor, reason);
}

bool LoadDump(const std::string& path, RecordedMachine* machine, std::string* reason) {
  return LoadWith(path, machine, reason);
}

}  // namespace cpuidlib
