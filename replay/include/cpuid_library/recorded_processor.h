// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <cpuid_library/leaf_walk.h>
#include <cpuid_library/processor.h>
#include <cpuid_library/replay_export.h>

namespace cpuidlib {

// A processor replayed from a CPUID dump. It has CPUID, so its ID flag can be
// toggled; a leaf it was not given reads as four zero registers, and XCR0 is
// known only where the dump records it.
// Once recorded, any number of threads may call every routine on it at
// once: each thread has flags of its own, as each has its own EFLAGS on the
// hardware. Record must not overlap any other call.
class RecordedProcessor final : public Processor {
 public:
  // Far more than any real processor reports; it bounds the memory that a
  // hostile dump can make us use. Further leaves are dropped.
  static constexpr size_t kMaxLeaves = 4096;

  uint32_t ReadFlags() override { return ThreadFlags(); }
  void WriteFlags(uint32_t flags) override { SetThreadFlags(flags); }
  CpuidRegisters Cpuid(uint32_t leaf) override { return Cpuid(leaf, 0); }
  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    return Cpuid(leaf, subleaf);
  }
  bool ReadXcr0(uint64_t* xcr0) override { return RecordedXcr0(xcr0); }

  CPUIDLIB_REPLAY_API CpuidRegisters Cpuid(uint32_t leaf, uint32_t subleaf) const;

  // The first answer recorded for a leaf and sub-leaf is kept. False when
  // the leaf is new and dropped, there being kMaxLeaves already.
  CPUIDLIB_REPLAY_API bool Record(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& registers);

  // The first XCR0 recorded is kept.
  void RecordXcr0(uint64_t xcr0) {
    if (xcr0Known_) return;
    xcr0_ = xcr0;
    xcr0Known_ = true;
  }

  size_t LeafCount() const { return leaves_.size(); }
  // Gives back the room kept for more leaves, once none are to come.
  void ShrinkToFit() { leaves_.shrink_to_fit(); }
  // Whether an answer is recorded for the leaf and sub-leaf.
  CPUIDLIB_REPLAY_API bool Recorded(uint32_t leaf, uint32_t subleaf) const;

  // Calls visit for each recorded leaf and sub-leaf, in order of leaf and
  // then sub-leaf.
  CPUIDLIB_REPLAY_API void VisitLeaves(LeafVisitor visit, void* context) const;
  // Whether XCR0 is recorded, and then what it is.
  bool RecordedXcr0(uint64_t* xcr0) const {
    *xcr0 = xcr0_;
    return xcr0Known_;
  }

  // The same leaves with the same registers, and the same XCR0 if any.
  CPUIDLIB_REPLAY_API bool operator==(const RecordedProcessor& other) const;

 private:
  // The calling thread's flags, shared by every recorded processor it asks.
  CPUIDLIB_REPLAY_API static uint32_t ThreadFlags();
  CPUIDLIB_REPLAY_API static void SetThreadFlags(uint32_t flags);

  // Sorted by leaf and sub-leaf, 24 bytes each: a dump's leaves come in
  // order, so each is appended, and a lookup is a binary search.
  struct Leaf {
    uint64_t key;
    CpuidRegisters registers;
  };
  const Leaf* Find(uint64_t key) const;
  std::vector<Leaf> leaves_;
  uint64_t xcr0_ = 0;
  bool xcr0Known_ = false;
};

}  // namespace cpuidlib
