// SPDX-License-Identifier: MIT
#include <cpuid_library/recorded_processor.h>

#include <algorithm>

namespace cpuidlib {

namespace {

uint64_t Key(uint32_t leaf, uint32_t subleaf) {
  return (static_cast<uint64_t>(leaf) << 32) | subleaf;
}

// The flags register a thread sees, as the hardware keeps one per thread;
// every recorded processor lets its ID flag be toggled.
thread_local uint32_t threadFlags = 0;

}  // namespace

uint32_t RecordedProcessor::ThreadFlags() { return threadFlags; }

void RecordedProcessor::SetThreadFlags(uint32_t flags) { threadFlags = flags; }

CpuidRegisters RecordedProcessor::Cpuid(uint32_t leaf, uint32_t subleaf) const {
  const auto found = leaves_.find(Key(leaf, subleaf));
  return found == leaves_.end() ? CpuidRegisters{0, 0, 0, 0} : found->second;
}

bool RecordedProcessor::Recorded(uint32_t leaf, uint32_t subleaf) const {
  return leaves_.count(Key(leaf, subleaf)) != 0;
}

bool RecordedProcessor::Record(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& registers) {
  const uint64_t key = Key(leaf, subleaf);
  if (leaves_.size() >= kMaxLeaves) return leaves_.count(key) != 0;
  leaves_.emplace(key, registers);
  return true;
}

void RecordedProcessor::VisitLeaves(LeafVisitor visit, void* context) const {
  for (const auto& [key, registers] : leaves_) {
    visit(static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key), registers, context);
  }
}

bool RecordedProcessor::operator==(const RecordedProcessor& other) const {
  const auto same = [](const auto& a, const auto& b) {
    return a.first == b.first && a.second.eax == b.second.eax && a.second.ebx == b.second.ebx &&
           a.second.ecx == b.second.ecx && a.second.edx == b.second.edx;
  };
  return xcr0Known_ == other.xcr0Known_ && xcr0_ == other.xcr0_ &&
         std::equal(leaves_.begin(), leaves_.end(), other.leaves_.begin(), other.leaves_.end(),
                    same);
}

}  // namespace cpuidlib
