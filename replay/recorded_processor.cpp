#include "recorded_processor.h"

namespace {

uint64_t Key(uint32_t leaf, uint32_t subleaf) {
  return (static_cast<uint64_t>(leaf) << 32) | subleaf;
}

}  // namespace

CpuidRegisters RecordedProcessor::Cpuid(uint32_t leaf, uint32_t subleaf) const {
  const auto found = leaves_.find(Key(leaf, subleaf));
  return found == leaves_.end() ? CpuidRegisters{0, 0, 0, 0} : found->second;
}

void RecordedProcessor::Record(uint32_t leaf, uint32_t subleaf,
                               const CpuidRegisters& registers) {
  if (leaves_.size() >= kMaxLeaves) return;
  leaves_.emplace(Key(leaf, subleaf), registers);
}
