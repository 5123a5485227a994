// SPDX-License-Identifier: MIT
#ifndef CPUID_LIBRARY_CPUIDLIB_H
#define CPUID_LIBRARY_CPUIDLIB_H

/* The library's interface for C (C99 and later) and for C++ alike. Every
   routine keeps no state and writes only into what its caller passes, so any
   number of threads may call them at once. */

#include <stdint.h>

#include <cpuid_library/processor_id_export.h>
#include <cpuid_library/leaves_record.h>
#include <cpuid_library/machine_record.h>
#include <cpuid_library/processor_features.h>
#include <cpuid_library/snapshot_record.h>
#include <cpuid_library/version.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when this processor has the CPUID instruction, else 0. Call it first:
   the other routines execute CPUID without testing for it. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_is_cpuid_supported(void);

/* Writes exactly 16 bytes, the vendor text and a zero word; returns buffer. */
CPUIDLIB_PROCESSOR_ID_API char* cpuidlib_get_processor_vendor(char* buffer);

/* Writes the brand string (52 bytes with its zero word) or a fallback name
   chosen by processor generation; buffer must hold at least 52 bytes. */
CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_processor_brand(char* buffer);

CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_processor_features(cpuidlib_processor_features* record);

/* "MAJOR.MINOR.PATCH", as CPUIDLIB_VERSION_STRING was when the library was
   built. */
CPUIDLIB_PROCESSOR_ID_API const char* cpuidlib_version(void);

/* Copies source, terminator included, into destination; returns its length.
   The destination is not bounds-checked. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_copy_string(const char* source, char* destination);

/* Removes leading and trailing blanks and tabs and reduces each inner run of
   them to one blank, in place; returns text. */
CPUIDLIB_PROCESSOR_ID_API char* cpuidlib_collapse_whitespace(char* text);

/* Fills a snapshot of this processor (cpuidlib_snapshot): every leaf it
   needs, once. Safe on any number of threads at once, and every function
   below reads only the record it is given, so a filled record may be shared
   by threads as any plain value is. */
CPUIDLIB_PROCESSOR_ID_API void cpuidlib_fill_snapshot(cpuidlib_snapshot* snapshot);
/* The same for only the parts asked (CPUIDLIB_PART_* bits): a program that
   asks only the features executes none of the caches' and topology's
   leaves. A query of a part the record does not hold says so: -1 (or
   CPUIDLIB_FEATURE_NOT_READ) where it would answer. */
CPUIDLIB_PROCESSOR_ID_API void cpuidlib_fill_snapshot_parts(cpuidlib_snapshot* snapshot,
                                                            uint32_t parts);
/* 1 when the record holds every part asked, else 0. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_snapshot_holds(const cpuidlib_snapshot* snapshot,
                                                          uint32_t parts);

/* 1 when the processor has the feature (known false reports corrected),
   else 0; -1 where the record holds no features. */
/* 1 when a program may use it now: the processor has it and the OS enabled
   every register state it uses (XCR0); 0 otherwise, also where that is not
   known, and so always for a feature whose state the OS keeps in IA32_XSS
   (cpuidlib_feature_info's xss_state), which no program can read; -1 where
   the record holds no features. On Linux the AMX features also need the
   process to ask for their state first (cpuidlib_feature_needs_permission). */
/* Both are inline, reading the record's bits. The library exports them
   too, for callers that bind by symbol (other languages); define
   CPUIDLIB_NO_INLINE before including this header to call those. */
#ifdef CPUIDLIB_NO_INLINE
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_has_feature(const cpuidlib_snapshot* snapshot,
                                                       cpuidlib_feature feature);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_can_use_feature(const cpuidlib_snapshot* snapshot,
                                                           cpuidlib_feature feature);
#else
static inline int32_t cpuidlib_feature_bit_(const uint32_t* words,
                                            const cpuidlib_snapshot* snapshot,
                                            cpuidlib_feature feature) {
  const uint32_t f = (uint32_t)feature;
  if ((snapshot->parts_not_read & CPUIDLIB_PART_FEATURES) != 0) return -1;
  return f < CPUIDLIB_FEATURE_COUNT ? (int32_t)((words[f / 32] >> (f % 32)) & 1u) : 0;
}
static inline int32_t cpuidlib_has_feature(const cpuidlib_snapshot* snapshot,
                                           cpuidlib_feature feature) {
  return cpuidlib_feature_bit_(snapshot->has, snapshot, feature);
}
static inline int32_t cpuidlib_can_use_feature(const cpuidlib_snapshot* snapshot,
                                               cpuidlib_feature feature) {
  return cpuidlib_feature_bit_(snapshot->usable, snapshot, feature);
}
#endif
CPUIDLIB_PROCESSOR_ID_API cpuidlib_feature_state
cpuidlib_get_feature_state(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature);
/* 1 and XCR0 where it is known, else 0. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_xcr0(const cpuidlib_snapshot* snapshot,
                                                    uint64_t* xcr0);

/* The x86-64 psABI level, 1 to 4, or 0 without long mode; the usable level
   counts only what the OS lets a program use, and is -1 where that depends
   on an XCR0 that is not known. Both are -1 where the record holds no
   features. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_x86_64_level(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_x86_64_level_usable(const cpuidlib_snapshot* snapshot);

CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_signature(const cpuidlib_snapshot* snapshot,
                                                      cpuidlib_signature* signature);

/* 1 when leaf 1 reports a hypervisor. Its signature is the twelve bytes of
   EBX, ECX and EDX at its leaves' base and a zero byte (empty where no base
   answers); its name that of a well-known signature, else NULL. Windows
   with virtualization-based security reports "Microsoft Hv" on the bare
   machine. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_hypervisor_present(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_hypervisor_signature(const cpuidlib_snapshot* snapshot,
                                                                 char buffer[13]);
CPUIDLIB_PROCESSOR_ID_API const char* cpuidlib_hypervisor_name(const cpuidlib_snapshot* snapshot);

/* The raw registers of a leaf the record keeps; 0 for another leaf or one
   beyond the processor's range. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_snapshot_leaf(const cpuidlib_snapshot* snapshot,
                                                         uint32_t leaf, uint32_t subleaf,
                                                         cpuidlib_registers* registers);

/* The processor's caches, from level 1 up, data before instruction: their
   count (-1 where the record holds no caches), and one of them (0 for an
   index past the last). */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_cache_count(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_cache(const cpuidlib_snapshot* snapshot,
                                                     int32_t index, cpuidlib_cache* cache);

/* What the processor is, from the library's table of processor
   signatures: its core's microarchitecture and its codename as their
   maker names them, and GCC's -march= name for code that may use every
   instruction set the compiler emits on its own, all usable here now (else
   the nearest lesser target, else the usable x86-64 level, "x86-64-v3").
   Static strings, NULL for a processor the table does not hold (the
   compiler target is then the x86-64 level, with long mode). On a hybrid
   processor, the microarchitecture of the logical processor the record was
   filled on. No CPUID is executed. */
CPUIDLIB_PROCESSOR_ID_API const char* cpuidlib_microarchitecture(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API const char* cpuidlib_codename(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API const char* cpuidlib_compiler_target(const cpuidlib_snapshot* snapshot);
/* The table itself, for a program to list what the library knows: its
   row count, and one row (0 for an index past the last). No CPUID. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_identity_count(void);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_identity_info(int32_t index,
                                                             cpuidlib_identity_info* info);
/* The address sizes in bits: from 0x80000008, else Linux's defaults (36
   physical bits with PAE or PSE-36, else 32; 32 linear). 0 only without
   CPUID. What CPUID says: with memory encryption on, Linux counts fewer
   physical bits. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_address_sizes(const cpuidlib_snapshot* snapshot,
                                                             cpuidlib_address_sizes* sizes);
/* Leaf 0x16's frequencies (MHz), the TSC's and the crystal's (Hz) from leaf
   0x15 or the hypervisor's timing leaf, and whether the TSC is invariant;
   0 where no leaf says any of it. No frequency is guessed. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_frequencies(const cpuidlib_snapshot* snapshot,
                                                           cpuidlib_frequencies* frequencies);
/* The TLBs, from level 1 up: their count (-1 for a snapshot filled without
   CPUIDLIB_PART_LEAVES, where every query here answers 0), and one of them
   (0 for an index past the last). */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_tlb_count(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_tlb(const cpuidlib_snapshot* snapshot, int32_t index,
                                                   cpuidlib_tlb* tlb);
/* SGX, SEV (capabilities: whether this system runs encrypted is in an MSR),
   a TDX guest, RDT and Processor Trace: 1 and the record where the
   processor has it, else 0 and the record untouched. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_sgx(const cpuidlib_snapshot* snapshot,
                                                   cpuidlib_sgx* sgx);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_sev(const cpuidlib_snapshot* snapshot,
                                                   cpuidlib_sev* sev);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_is_tdx_guest(const cpuidlib_snapshot* snapshot);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_rdt(const cpuidlib_snapshot* snapshot,
                                                   cpuidlib_rdt* rdt);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_processor_trace(const cpuidlib_snapshot* snapshot,
                                                               cpuidlib_pt* pt);

/* Every logical processor of this machine into the caller's storage of
   capacity records: 1 when read, with *count processors; 0 when the storage
   is too small, *count saying how many it needs; -1 when the thread's
   affinity could not be read or set. It moves the calling thread onto each
   logical processor the process may use, and gives it back exactly the
   affinity it had, also when it fails; one the process may not use is
   listed, not readable. Any number of threads may call it at once. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_fill_machine(cpuidlib_logical_processor* processors,
                                                        uint32_t capacity, uint32_t* count);
/* Packages, cores, logical processors and the most threads a core has;
   never 0 cores while any processor was read. */
CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_machine_topology(
    const cpuidlib_logical_processor* processors, uint32_t count,
    cpuidlib_machine_topology* topology);
/* How many readable processors share processor index's cache number cache,
   by their APIC ids, as Linux's shared_cpu_list counts; 0 where the cache
   does not say. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_cache_shared_by(
    const cpuidlib_logical_processor* processors, uint32_t count, uint32_t index, int32_t cache);
/* 1 where two readable processors of one package share one instance of a
   cache of that level and type, by their APIC ids and the cache's
   sharing_ids; 0 otherwise, or where the cache does not say. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_shares_cache(const cpuidlib_logical_processor* a,
                                                        const cpuidlib_logical_processor* b,
                                                        const cpuidlib_cache* cache);

/* The kinds of core among the readable processors (one, core type 0, on a
   processor that is not hybrid), in the order of their first processor:
   each one's count and the index of its first processor, whose snapshot
   gives that kind's caches, TLBs and frequencies. Writes up to capacity and
   returns how many kinds there are. */
CPUIDLIB_PROCESSOR_ID_API uint32_t
cpuidlib_get_core_types(const cpuidlib_logical_processor* processors, uint32_t count,
                        cpuidlib_core_type_count* types, uint32_t capacity);

/* The feature table: CPUIDLIB_FEATURE_COUNT features, in its order. The
   name is NULL, and info not written (0), for a value that is no feature;
   the lookup gives -1 for a name that is none. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_feature_count(void);
CPUIDLIB_PROCESSOR_ID_API const char* cpuidlib_feature_name(cpuidlib_feature feature);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_get_feature_info(cpuidlib_feature feature,
                                                            cpuidlib_feature_info* info);
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_find_feature(const char* name);
/* 1 where the process must ask the OS for a feature's state before using
   it: on Linux the AMX tile data (arch_prctl ARCH_REQ_XCOMP_PERM). The
   library never asks on the caller's behalf. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_feature_needs_permission(cpuidlib_feature feature);

#ifdef __cplusplus
}
#endif

#endif
