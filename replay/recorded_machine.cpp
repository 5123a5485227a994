// SPDX-License-Identifier: MIT
#include <cpuid_library/recorded_machine.h>

namespace cpuidlib {

bool RecordedMachine::AddProcessor() {
  if (processors_.size() >= kMaxProcessors) return false;
  // Processors are recorded one after the other: the last one is complete.
  if (!processors_.empty()) processors_.back().ShrinkToFit();
  processors_.emplace_back();
  return true;
}

bool RecordedMachine::operator==(const RecordedMachine& other) const {
  return processors_ == other.processors_;
}

}  // namespace cpuidlib
