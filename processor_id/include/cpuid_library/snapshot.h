// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/processor_id_export.h>
#include <cpuid_library/processor.h>
#include <cpuid_library/snapshot_record.h>

// One look at a processor, kept as a plain value: FillSnapshot executes each
// leaf it needs once, and no other function here executes CPUID, so a filled
// snapshot may be read by any number of threads at once. FillSnapshot on the
// hardware may run on any number of threads at once; on a processor object
// it is as safe as that object's member functions are.
namespace cpuidlib {

CPUIDLIB_PROCESSOR_ID_API void FillSnapshot(Snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API void FillSnapshot(Processor& processor, Snapshot* snapshot);
// Only the parts asked (CPUIDLIB_PART_* bits), each leaf they need once. A
// query of a part the record does not hold says so: GetFeatureState gives
// CPUIDLIB_FEATURE_NOT_READ, CacheCount and the levels -1.
CPUIDLIB_PROCESSOR_ID_API void FillSnapshot(Snapshot* snapshot, uint32_t parts);
CPUIDLIB_PROCESSOR_ID_API void FillSnapshot(Processor& processor, Snapshot* snapshot,
                                            uint32_t parts);
// Whether the record holds every part asked.
CPUIDLIB_PROCESSOR_ID_API bool SnapshotHolds(const Snapshot& snapshot, uint32_t parts);

// Whether the processor has the feature. The bits of processors known to
// report them falsely are corrected; the raw registers stay in
// SnapshotLeaf.
// Whether a program may use it now: the processor has it and the OS has
// enabled every register state it uses (XCR0), and for PKU set CR4.PKE
// (OSPKE). False where that is unknown, and so always for the features
// whose state the OS keeps in IA32_XSS (shadow stacks and IBT, ENQCMD, user
// interrupts, Intel PT: FeatureInfo's xss_state), which no program can
// read; on Linux a thread's shadow stack is on only where
// arch_prctl(ARCH_SHSTK_STATUS) says so. On Linux the AMX features also need
// the process to ask for their state first (FeatureNeedsPermission). It
// says nothing of privilege: features for the kernel or a hypervisor (vmx,
// smep, sgx, ...) are usable in this sense and still not a program's.
// Both are false where the record holds no features. They are inline,
// reading the record's bits; the library exports them too, for callers that
// bind by symbol (define CPUIDLIB_NO_INLINE to call those).
#ifdef CPUIDLIB_NO_INLINE
CPUIDLIB_PROCESSOR_ID_API bool HasFeature(const Snapshot& snapshot, Feature feature);
CPUIDLIB_PROCESSOR_ID_API bool CanUseFeature(const Snapshot& snapshot, Feature feature);
#else
inline namespace inline_queries {
inline bool FeatureBit(const uint32_t* words, const Snapshot& snapshot, Feature feature) {
  const uint32_t f = static_cast<uint32_t>(feature);
  return (snapshot.parts_not_read & CPUIDLIB_PART_FEATURES) == 0 && f < CPUIDLIB_FEATURE_COUNT &&
         ((words[f / 32] >> (f % 32)) & 1u) != 0;
}
inline bool HasFeature(const Snapshot& snapshot, Feature feature) {
  return FeatureBit(snapshot.has, snapshot, feature);
}
inline bool CanUseFeature(const Snapshot& snapshot, Feature feature) {
  return FeatureBit(snapshot.usable, snapshot, feature);
}
}  // namespace inline_queries
#endif
CPUIDLIB_PROCESSOR_ID_API FeatureState GetFeatureState(const Snapshot& snapshot, Feature feature);
// XCR0, where known: false for a recorded processor whose dump lacks it.
CPUIDLIB_PROCESSOR_ID_API bool GetXcr0(const Snapshot& snapshot, uint64_t* xcr0);

// The x86-64 psABI's level, 1 to 4, or 0 without long mode. The usable
// level counts only what the OS lets a program use; it is -1 where that
// depends on an XCR0 that is not known. Both are -1 where the record holds
// no features.
CPUIDLIB_PROCESSOR_ID_API int X86_64Level(const Snapshot& snapshot);
CPUIDLIB_PROCESSOR_ID_API int X86_64LevelUsable(const Snapshot& snapshot);

CPUIDLIB_PROCESSOR_ID_API Signature GetSignature(const Snapshot& snapshot);

// Whether leaf 1 reports a hypervisor. Its signature is the twelve bytes of
// EBX, ECX and EDX of its leaves' base, and a zero byte (empty where no base
// answers); the name is that of a well-known signature, else nullptr.
// Windows with virtualization-based security reports "Microsoft Hv" on the
// bare machine.
CPUIDLIB_PROCESSOR_ID_API bool HypervisorPresent(const Snapshot& snapshot);
CPUIDLIB_PROCESSOR_ID_API void GetHypervisorSignature(const Snapshot& snapshot, char buffer[13]);
CPUIDLIB_PROCESSOR_ID_API const char* HypervisorName(const Snapshot& snapshot);

// The raw registers of a leaf the snapshot keeps (cpuidlib_snapshot lists
// them); false for another leaf or one beyond the processor's range.
CPUIDLIB_PROCESSOR_ID_API bool SnapshotLeaf(const Snapshot& snapshot, uint32_t leaf,
                                            uint32_t subleaf, cpuidlib_registers* registers);

// The processor's caches, from level 1 up, data before instruction, each
// from the best source the processor has (leaf 4 or 0x8000001D, leaf 2's
// descriptors, 0x80000005 and 0x80000006), corrected where the processor is
// known to report it wrongly. A cache's size is one instance's; how many
// logical processors share one instance takes the machine's APIC ids
// (FillMachine). The count is -1 where the record holds no caches.
CPUIDLIB_PROCESSOR_ID_API int CacheCount(const Snapshot& snapshot);
// False for an index past the last.
CPUIDLIB_PROCESSOR_ID_API bool GetCache(const Snapshot& snapshot, int index, Cache* cache);

// What the processor is, from the library's table of processor signatures:
// its core's design (microarchitecture) and its product generation or die
// (codename) as their maker names them, and GCC's -march= name (compiler
// target) for code that may use every instruction set the compiler emits
// on its own, all of them usable on this processor now. Where the OS has
// not enabled a state or a hypervisor hides a feature, it is the nearest
// lesser target, else the usable x86-64 level ("x86-64-v3"). Static
// strings; nullptr for a processor the table does not hold, never a
// neighbour's name (the compiler target is then the x86-64 level, where
// the processor has long mode). On a hybrid processor the
// microarchitecture is that of the logical processor the snapshot was
// filled on. They execute no CPUID. The names come with the features part;
// a hybrid processor's core type comes with the topology, the L2 that a few
// rows ask with the caches, and without them the names are those of the
// rows that do not ask.
CPUIDLIB_PROCESSOR_ID_API const char* Microarchitecture(const Snapshot& snapshot);
CPUIDLIB_PROCESSOR_ID_API const char* Codename(const Snapshot& snapshot);
CPUIDLIB_PROCESSOR_ID_API const char* CompilerTarget(const Snapshot& snapshot);

// The table of processor signatures, so that a program can list what the
// library knows; false for an index past the last. No CPUID.
CPUIDLIB_PROCESSOR_ID_API int IdentityCount();
CPUIDLIB_PROCESSOR_ID_API bool GetIdentityInfo(int index, IdentityInfo* info);

// The feature table, in its order.
CPUIDLIB_PROCESSOR_ID_API int FeatureCount();
// nullptr for a value that is no feature.
CPUIDLIB_PROCESSOR_ID_API const char* FeatureName(Feature feature);
CPUIDLIB_PROCESSOR_ID_API bool GetFeatureInfo(Feature feature, FeatureInfo* info);
// Finds a feature by its name, exactly as FeatureName gives it.
CPUIDLIB_PROCESSOR_ID_API bool FindFeature(const char* name, Feature* feature);
// On Linux a process must ask for the AMX tile state (arch_prctl
// ARCH_REQ_XCOMP_PERM) before its first AMX instruction; the library never
// asks on the caller's behalf.
CPUIDLIB_PROCESSOR_ID_API bool FeatureNeedsPermission(Feature feature);

}  // namespace cpuidlib
