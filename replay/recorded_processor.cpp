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

const RecordedProcessor::Leaf* RecordedProcessor::Find(uint64_t key) const {
  const auto found = std::lower_bound(leaves_.begin(), leaves_.end(), key,
                                      [](const Leaf& entry, uint64_t k) { return entry.key < k; });
  return found != leaves_.end() && found->key == key ? &*found : nullptr;
}

CpuidRegisters RecordedProcessor::Cpuid(uint32_t leaf, uint32_t subleaf) const {
  const Leaf* found = Find(Key(leaf, subleaf));
  return found == nullptr ? CpuidRegisters{0, 0, 0, 0} : found->registers;
}

bool RecordedProcessor::Recorded(uint32_t leaf, uint32_t subleaf) const {
  return Find(Key(leaf, subleaf)) != nullptr;
}

bool RecordedProcessor::Record(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& registers) {
  const uint64_t key = Key(leaf, subleaf);
  if (leaves_.empty() || leaves_.back().key < key) {
    if (leaves_.size() >= kMaxLeaves) return false;
    leaves_.push_back({key, registers});
    return true;
  }
  const auto at = std::lower_bound(leaves_.begin(), leaves_.end(), key,
                                   [](const Leaf& entry, uint64_t k) { return entry.key < k; });
  if (at->key == key) return true;
  if (leaves_.size() >= kMaxLeaves) return false;
  leaves_.insert(at, {key, registers});
  return true;
}

void RecordedProcessor::VisitLeaves(LeafVisitor visit, void* context) const {
  for (const Leaf& leaf : leaves_) {
    visit(static_cast<uint32_t>(leaf.key >> 32), static_cast<uint32_t>(leaf.key), leaf.registers,
          context);
  }
}

bool RecordedProcessor::operator==(const RecordedProcessor& other) const {
  const auto same = [](const Leaf& a, const Leaf& b) {
    return a.key == b.key && a.registers.eax == b.registers.eax &&
           a.registers.ebx == b.registers.ebx && a.registers.ecx == b.registers.ecx &&
           a.registers.edx == b.registers.edx;
  };
  return xcr0Known_ == other.xcr0Known_ && xcr0_ == other.xcr0_ &&
         std::equal(leaves_.begin(), leaves_.end(), other.leaves_.begin(), other.leaves_.end(),
                    same);
}

}  // namespace cpuidlib
