// SPDX-License-Identifier: MIT
#include <cpuid_library/leaf_walk.h>

#include "record/bit_fields.h"
#include "identity/hypervisor.h"
#include "identity/vendors.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kMaxSubleaves = 64;
constexpr uint32_t kMaxRangeLeaves = 256;
constexpr uint32_t kHypervisorBit = 1u << 31;  // leaf 1 ECX

struct Walk {
  Processor& processor;
  LeafVisitor visit;
  void* context;

  CpuidRegisters Ask(uint32_t leaf, uint32_t subleaf) {
    const CpuidRegisters r = subleaf == 0 && !HasSubleaves(leaf)
                                 ? processor.Cpuid(leaf)
                                 : processor.CpuidSubleaf(leaf, subleaf);
    visit(leaf, subleaf, r, context);
    return r;
  }

  static bool HasSubleaves(uint32_t leaf) {
    switch (leaf) {
      case 4:
      case 7:
      case 0xB:
      case 0xD:
      case 0xF:
      case 0x10:
      case 0x12:
      case 0x14:
      case 0x17:
      case 0x18:
      case 0x1B:
      case 0x1D:
      case 0x1E:
      case 0x1F:
      case 0x20:
      case 0x23:
      case 0x24:
      case 0x8000001D:
      case 0x80000020:
      case 0x80000026:
        return true;
      default:
        return false;
    }
  }

  // Until stop says sub-leaf n ends the list, that sub-leaf included.
  template <class Stop>
  void Until(uint32_t leaf, uint32_t first, Stop stop) {
    for (uint32_t n = first; n < kMaxSubleaves; ++n) {
      if (stop(Ask(leaf, n))) return;
    }
  }

  // Sub-leaf 0, then each n from 1 whose bit is set in bitmap.
  void ByBitmap(uint32_t leaf, uint64_t bitmap, uint32_t from) {
    for (uint32_t n = from; n < kMaxSubleaves; ++n) {
      if ((bitmap >> n) & 1) Ask(leaf, n);
    }
  }

  void Leaf(uint32_t leaf) {
    switch (leaf) {
      case 4:
      case 0x8000001D:
        return Until(leaf, 0, [](const CpuidRegisters& r) { return Bits(r.eax, 0, 5) == 0; });
      case 7:
      case 0x14:
      case 0x17:
      case 0x18:
      case 0x1D:
      case 0x1E:
      case 0x20:
      case 0x24: {
        const uint32_t highest = Ask(leaf, 0).eax;
        for (uint32_t n = 1; n <= highest && n < kMaxSubleaves; ++n) Ask(leaf, n);
        return;
      }
      case 0xB:
      case 0x1F:
        return Until(leaf, 0, [](const CpuidRegisters& r) { return Bits(r.ecx, 8, 8) == 0; });
      case 0x80000026:
        return Until(leaf, 0, [](const CpuidRegisters& r) { return Bits(r.ecx, 8, 8) == 0; });
      case 0xD: {
        const CpuidRegisters zero = Ask(leaf, 0), one = Ask(leaf, 1);
        ByBitmap(leaf, (uint64_t{zero.edx} << 32 | zero.eax) | (uint64_t{one.edx} << 32 | one.ecx),
                 2);
        return;
      }
      case 0xF:
        return ByBitmap(leaf, Ask(leaf, 0).edx, 1);
      case 0x10:
        return ByBitmap(leaf, Ask(leaf, 0).ebx, 1);
      case 0x23:
        return ByBitmap(leaf, Ask(leaf, 0).eax, 1);
      case 0x80000020:
        return ByBitmap(leaf, Ask(leaf, 0).ebx, 1);
      case 0x12:
        Ask(leaf, 0);
        Ask(leaf, 1);
        return Until(leaf, 2, [](const CpuidRegisters& r) { return Bits(r.eax, 0, 4) == 0; });
      case 0x1B:
        return Until(leaf, 0, [](const CpuidRegisters& r) { return Bits(r.eax, 0, 12) == 0; });
      default:
        Ask(leaf, 0);
    }
  }

  // A range's base, then each leaf up to its EAX where that lies in the
  // range.
  void Range(uint32_t base) {
    const CpuidRegisters first = Ask(base, 0);
    if ((first.eax >> 16) != (base >> 16)) return;
    for (uint32_t leaf = base + 1; leaf <= first.eax && leaf - base < kMaxRangeLeaves; ++leaf) {
      Leaf(leaf);
    }
  }
};

// The hypervisor's bases, asked as the snapshot asks them, each one
// recorded on the way, with the range each answering base gives.
class Recording final : public Processor {
 public:
  explicit Recording(Walk* walk) : walk_(walk) {}
  uint32_t ReadFlags() override { return walk_->processor.ReadFlags(); }
  void WriteFlags(uint32_t flags) override { walk_->processor.WriteFlags(flags); }
  CpuidRegisters Cpuid(uint32_t leaf) override {
    const CpuidRegisters r = walk_->Ask(leaf, 0);
    // Early KVM gave 0 at the first base, meaning 0x40000001.
    const uint32_t highest = leaf == 0x40000000 && r.eax == 0 ? leaf + 1 : r.eax;
    if ((r.ebx | r.ecx | r.edx) != 0 && highest > leaf && highest - leaf < 0x100 &&
        count_ < kAnswers) {
      answers_[count_++] = {leaf, highest};
    }
    return r;
  }

  // Each answering base's leaves, after it.
  void WalkAnswers() {
    for (size_t i = 0; i < count_; ++i) {
      for (uint32_t leaf = answers_[i].base + 1; leaf <= answers_[i].highest; ++leaf) {
        walk_->Leaf(leaf);
      }
    }
  }

 private:
  static constexpr size_t kAnswers = 4;
  struct Answer {
    uint32_t base, highest;
  };
  Walk* walk_;
  Answer answers_[kAnswers];
  size_t count_ = 0;
};

}  // namespace

void WalkLeaves(Processor& processor, LeafVisitor visit, void* context) {
  Walk walk{processor, visit, context};
  const CpuidRegisters zero = walk.Ask(0, 0);
  // Leaf 1 too where leaf 0 gives no range: the first routines read it
  // whatever leaf 0 says.
  if (zero.eax == 0) walk.Leaf(1);
  for (uint32_t leaf = 1; leaf <= zero.eax && leaf < kMaxRangeLeaves; ++leaf) walk.Leaf(leaf);
  if (zero.eax >= 1 && (processor.Cpuid(1).ecx & kHypervisorBit) != 0) {
    Recording recording(&walk);
    cpuidlib_snapshot found{};
    FindHypervisor(recording, &found);
    recording.WalkAnswers();
  }
  walk.Range(0x80000000);
  char vendor[13] = {};
  const uint32_t words[3] = {zero.ebx, zero.edx, zero.ecx};
  for (int i = 0; i < 12; ++i) vendor[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
  // Other vendors give leaves from 0xC0000000 and 0x80860000 other
  // meanings, or none.
  const uint32_t vendorBit = VendorFromText(vendor);
  if ((vendorBit & (CPUIDLIB_VENDOR_CENTAUR | CPUIDLIB_VENDOR_ZHAOXIN)) != 0) {
    walk.Range(0xC0000000);
  }
  if ((vendorBit & CPUIDLIB_VENDOR_TRANSMETA) != 0) walk.Range(0x80860000);
}

}  // namespace cpuidlib
