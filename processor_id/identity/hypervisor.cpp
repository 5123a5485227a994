// SPDX-License-Identifier: MIT
#include "identity/hypervisor.h"

#include "record/register_bytes.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kFirstBase = 0x40000000;
constexpr uint32_t kLastBase = 0x4000FF00;
constexpr uint32_t kBaseStep = 0x100;

// Texts held in the rows, so that the table needs no pointer written by the
// dynamic loader at each start.
struct KnownHypervisor {
  char signature[13];
  char name[18];
  bool timingLeaf;
};

// VMware defined the timing leaf; QEMU gives it to KVM guests (its
// vmware-cpuid-freq), VirtualBox and ACRN (the TSC's alone) give it too.
// Xen keeps the TSC's frequency elsewhere (its base + 3), and Hyper-V in
// an MSR.
constexpr KnownHypervisor kKnownHypervisors[] = {
    {"KVMKVMKVM\0\0\0", "KVM", true},
    {"Linux KVM Hv", "KVM", false},  // KVM's own Hyper-V interface
    {"Microsoft Hv", "Microsoft Hyper-V", false},
    {"VMwareVMware", "VMware", true},
    {"XenVMMXenVMM", "Xen", false},
    {"TCGTCGTCGTCG", "QEMU TCG", false},
    {"VBoxVBoxVBox", "VirtualBox", true},
    {"prl hyperv  ", "Parallels", false},
    {" lrpepyh  vr", "Parallels", false},  // older releases, bytes swapped
    {"bhyve bhyve ", "bhyve", false},
    {"ACRNACRNACRN", "ACRN", true},
    {"Jailhouse\0\0\0", "Jailhouse", false},
    {"OpenBSDVMM58", "OpenBSD vmm", false},
    {"HAXMHAXMHAXM", "Intel HAXM", false},
};

const KnownHypervisor* FindKnown(const char* signature) {
  for (const KnownHypervisor& known : kKnownHypervisors) {
    if (SameBytes(known.signature, signature, 12)) return &known;
  }
  return nullptr;
}

// A base answers for a hypervisor when its signature is not all zeros and
// its EAX, the highest leaf of its range, lies in that range. Early KVM gave
// 0 at the first base, meaning 0x40000001.
bool AnswersAt(uint32_t base, const CpuidRegisters& r, uint32_t* highestLeaf) {
  if ((r.ebx | r.ecx | r.edx) == 0) return false;
  if (base == kFirstBase && r.eax == 0) {
    *highestLeaf = kFirstBase + 1;
    return true;
  }
  *highestLeaf = r.eax;
  return r.eax >= base && r.eax < base + kBaseStep;
}

bool IsOfferedByOthers(const char* signature) { return SameBytes(signature, "Microsoft Hv", 12); }

}  // namespace

// Bases are read in turn, as Linux does, until a hypervisor's own interface
// answers. Hyper-V's is the one others offer at the first base, with their
// own right behind it (KVM and Xen at 0x40000100), so after it the search
// goes on to the next base only.
void FindHypervisor(Processor& processor, cpuidlib_snapshot* snapshot) {
  snapshot->hypervisor_present = 1;
  bool found = false;
  for (uint32_t base = kFirstBase;; base += kBaseStep) {
    const CpuidRegisters r = processor.Cpuid(base);
    uint32_t highestLeaf = 0;
    if (AnswersAt(base, r, &highestLeaf)) {
      snapshot->hypervisor_base = base;
      snapshot->hypervisor_highest_leaf = highestLeaf;
      StoreWord(snapshot->hypervisor_signature, r.ebx);
      StoreWord(snapshot->hypervisor_signature + 4, r.ecx);
      StoreWord(snapshot->hypervisor_signature + 8, r.edx);
      if (!IsOfferedByOthers(snapshot->hypervisor_signature)) return;
      found = true;
    } else if (found) {
      return;
    }
    if (base == kLastBase) return;
  }
}

const char* KnownHypervisorName(const char* signature) {
  const KnownHypervisor* known = FindKnown(signature);
  return known != nullptr ? known->name : nullptr;
}

bool HasTimingLeaf(const char* signature) {
  const KnownHypervisor* known = FindKnown(signature);
  return known != nullptr && known->timingLeaf;
}

}  // namespace cpuidlib
