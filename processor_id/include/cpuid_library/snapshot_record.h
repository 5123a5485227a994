/* SPDX-License-Identifier: MIT */
#ifndef CPUID_LIBRARY_SNAPSHOT_RECORD_H
#define CPUID_LIBRARY_SNAPSHOT_RECORD_H

/* What one look at a processor found, as a plain value of a fixed size: its
   features, what the OS lets a program use, its x86-64 level, signature and
   hypervisor. C names it cpuidlib_snapshot, C++ cpuidlib::Snapshot. Read it
   through the functions of <cpuid_library/cpuidlib.h> (C) or
   <cpuid_library/snapshot.h> (C++); none of them executes CPUID, and a
   filled record may be copied and read by any number of threads at once. */

#include <stdint.h>

#include <cpuid_library/leaves_record.h>

/* Every feature of <cpuid_library/feature_list.h>, in its order:
   CPUIDLIB_FEATURE_SSE4_2, CPUIDLIB_FEATURE_AVX2, ... */
typedef enum cpuidlib_feature {
#define CPUIDLIB_FEATURE(id, name, leaf, subleaf, reg, bit, vendors, state) CPUIDLIB_FEATURE_##id,
#include <cpuid_library/feature_list.h>
#undef CPUIDLIB_FEATURE
  CPUIDLIB_FEATURE_COUNT
} cpuidlib_feature;

/* Whether a program may use a feature now. */
typedef enum cpuidlib_feature_state {
  CPUIDLIB_FEATURE_ABSENT = 0,        /* the processor does not have it */
  CPUIDLIB_FEATURE_USABLE = 1,        /* it has it, and the OS enabled its state */
  CPUIDLIB_FEATURE_NOT_ENABLED = 2,   /* it has it, but the OS did not enable the
                                         registers it uses: it faults */
  CPUIDLIB_FEATURE_STATE_UNKNOWN = 3, /* it has it; what the OS enabled is not
                                         known (a dump without XCR0, or state
                                         in IA32_XSS: xss_state) */
  CPUIDLIB_FEATURE_NOT_READ = 4       /* the record holds no features: it was
                                         filled without them */
} cpuidlib_feature_state;

/* What a fill reads (cpuidlib_fill_snapshot_parts): the features, with what
   the OS lets a program use, the x86-64 levels, the signature and the
   hypervisor; the caches; the APIC id, topology levels and core type; the
   remaining leaves of <cpuid_library/leaves.h> (address sizes, frequencies,
   TLBs, SGX, SEV, TDX, RDT, Processor Trace), which bring the features
   with them. Each part executes only the leaves it needs, each once. */
#define CPUIDLIB_PART_FEATURES 0x1u
#define CPUIDLIB_PART_CACHES 0x2u
#define CPUIDLIB_PART_TOPOLOGY 0x4u
#define CPUIDLIB_PART_LEAVES 0x8u
#define CPUIDLIB_PART_ALL 0xFu

/* The vendors a feature's bit has its meaning for (cpuidlib_feature_info). */
#define CPUIDLIB_VENDOR_INTEL 0x00000001u
#define CPUIDLIB_VENDOR_AMD 0x00000002u
#define CPUIDLIB_VENDOR_HYGON 0x00000004u
#define CPUIDLIB_VENDOR_CENTAUR 0x00000008u
#define CPUIDLIB_VENDOR_ZHAOXIN 0x00000010u
#define CPUIDLIB_VENDOR_CYRIX 0x00000020u
#define CPUIDLIB_VENDOR_TRANSMETA 0x00000040u
#define CPUIDLIB_VENDOR_NSC 0x00000080u
#define CPUIDLIB_VENDOR_NEXGEN 0x00000100u
#define CPUIDLIB_VENDOR_RISE 0x00000200u
#define CPUIDLIB_VENDOR_SIS 0x00000400u
#define CPUIDLIB_VENDOR_UMC 0x00000800u
#define CPUIDLIB_VENDOR_VORTEX 0x00001000u
#define CPUIDLIB_VENDOR_RDC 0x00002000u
#define CPUIDLIB_VENDOR_UNKNOWN 0x80000000u /* a vendor text the library does not know */

/* Where a feature stands in CPUID and what it needs of the OS. */
typedef struct cpuidlib_feature_info {
  uint64_t xcr0_state; /* XCR0 bits the OS must set; 0 for none */
  const char* name;    /* as Linux's /proc/cpuinfo shows it */
  uint32_t leaf;
  uint32_t subleaf;
  uint32_t reg; /* 0 EAX, 1 EBX, 2 ECX, 3 EDX */
  uint32_t bit;
  uint32_t vendors; /* CPUIDLIB_VENDOR_* bits */
  /* IA32_XSS bits, the supervisor state that the OS manages for the feature
     beyond XCR0; 0 for none. No program can read what the OS set there, so
     such a feature's state is never known from CPUID (shadow stacks, IBT,
     ENQCMD, user interrupts, Intel PT). */
  uint32_t xss_state;
} cpuidlib_feature_info;

/* Family, model and stepping as Linux's /proc/cpuinfo shows them, and leaf
   1's EAX as it is. */
typedef struct cpuidlib_signature {
  uint32_t family;
  uint32_t model;
  uint32_t stepping;
  uint32_t eax;
} cpuidlib_signature;

typedef struct cpuidlib_registers {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
} cpuidlib_registers;

/* One cache of one logical processor, from the best source the processor
   has: leaf 4 (or 0x8000001D), else leaf 2's descriptors (Intel), else
   0x80000005 and 0x80000006. */
typedef enum cpuidlib_cache_type {
  CPUIDLIB_CACHE_DATA = 1,
  CPUIDLIB_CACHE_INSTRUCTION = 2,
  CPUIDLIB_CACHE_UNIFIED = 3
} cpuidlib_cache_type;

/* Where a cache's description came from (cpuidlib_cache.source). */
#define CPUIDLIB_CACHE_FROM_LEAF_4 1u        /* leaf 4 or 0x8000001D */
#define CPUIDLIB_CACHE_FROM_DESCRIPTOR 2u    /* a leaf 2 descriptor */
#define CPUIDLIB_CACHE_FROM_LEAF_80000005 3u /* 0x80000005 or 0x80000006 */
/* Set with the source where the processor is known to report the cache
   wrongly and the library corrected it. */
#define CPUIDLIB_CACHE_CORRECTED 0x100u
/* Set where ways is the least of a range that the source gives (AMD's codes
   in 0x80000006: "8 to 15 ways"); sets is then 0. */
#define CPUIDLIB_CACHE_WAYS_AT_LEAST 0x200u
/* Set where the source gives no count of ways (a reserved code): ways and
   sets are 0. */
#define CPUIDLIB_CACHE_WAYS_UNKNOWN 0x400u

typedef struct cpuidlib_cache {
  uint32_t level;
  uint32_t type; /* cpuidlib_cache_type */
  uint32_t size; /* bytes, of one instance; 0 where that is 4 GiB or more
                    (a hostile answer) */
  uint32_t ways; /* 0 for a fully associative cache (see source's flags) */
  uint32_t line; /* bytes */
  uint32_t sets; /* 0 where the source does not say, or 2^32 or more */
  uint32_t partitions;
  /* How many logical processors may share one by their APIC ids: ids that
     agree above the bits this many need share it (leaf 4's EAX[25:14] + 1);
     0 where the source does not say. It is not a count of sharers. */
  uint32_t sharing_ids;
  int32_t inclusive; /* 1, 0, or -1 where the source does not say */
  uint32_t source;   /* CPUIDLIB_CACHE_FROM_*, and CPUIDLIB_CACHE_CORRECTED,
                        CPUIDLIB_CACHE_WAYS_AT_LEAST, CPUIDLIB_CACHE_WAYS_UNKNOWN */
} cpuidlib_cache;

#define CPUIDLIB_MAX_CACHES 8

/* A level of the processor topology, from leaf 0x1F, 0xB or 0x80000026. */
typedef enum cpuidlib_topology_level_type {
  /* Each AMD level of 0x80000026 is one lower than its type says: its shift
     leaves the ids of its own units, where Intel's leaves those above. */
  CPUIDLIB_LEVEL_THREAD = 1, /* Intel's SMT level; AMD's core level */
  CPUIDLIB_LEVEL_CORE = 2,   /* AMD's complex level */
  CPUIDLIB_LEVEL_MODULE = 3,
  CPUIDLIB_LEVEL_TILE = 4,
  CPUIDLIB_LEVEL_DIE = 5, /* AMD's socket level */
  CPUIDLIB_LEVEL_DIE_GROUP = 6,
  CPUIDLIB_LEVEL_COMPLEX = 7 /* AMD's die level: core complexes lie below it */
} cpuidlib_topology_level_type;

/* The level's type, and how far to shift the APIC id right to leave the ids
   of the levels above it. */
typedef struct cpuidlib_topology_level {
  uint32_t type;
  uint32_t shift;
} cpuidlib_topology_level;

#define CPUIDLIB_MAX_TOPOLOGY_LEVELS 6

/* What kind of core a hybrid processor's logical processor belongs to. */
typedef enum cpuidlib_core_type {
  CPUIDLIB_CORE_NOT_SAID = 0, /* not a hybrid processor, or it does not say */
  CPUIDLIB_CORE_PERFORMANCE = 1,
  CPUIDLIB_CORE_EFFICIENT = 2
} cpuidlib_core_type;

/* One row of the library's table of processor signatures
   (cpuidlib_get_identity_info): the processors it is about and what it
   names them. The most specific row that matches a processor names it. A
   range from 0 to 0xFFFFFFFF leaves that fact open; a name the row does
   not know is NULL. */
#define CPUIDLIB_ANY_CORE_TYPE 0xFFu
typedef struct cpuidlib_identity_info {
  uint32_t vendors;                   /* CPUIDLIB_VENDOR_* bits */
  uint32_t family_first, family_last; /* as cpuidlib_signature gives them */
  uint32_t model_first, model_last;
  uint32_t stepping_first, stepping_last;
  uint32_t cores_first, cores_last; /* of the package, as the processor counts them */
  uint32_t l2_kilobytes_first, l2_kilobytes_last;
  uint32_t core_type; /* a cpuidlib_core_type, or CPUIDLIB_ANY_CORE_TYPE */
  const char* brand;  /* a text the brand string holds, or NULL for any */
  const char* microarchitecture;
  const char* codename;
  /* GCC's -march= name for the design; a processor that cannot use all of
     its instruction sets is given a lesser one (cpuidlib_compiler_target) */
  const char* compiler_target;
} cpuidlib_identity_info;

/* Room for 512 features, so that the record keeps its size as rows are
   added. */
#define CPUIDLIB_FEATURE_WORDS 16
/* The leaves the record keeps, raw: 0, 1, 6, 7.0, 7.1, 7.2, 0xD.1,
   0x80000000, 0x80000001, 0x80000007, 0x80000008, 0x8000001F, 0x80000021,
   0xC0000000, 0xC0000001. */
#define CPUIDLIB_SNAPSHOT_LEAVES 15

/* The fields are the library's; read them through the functions. The
   record's size stays the same within a major version: later versions use
   the reserved words. */
typedef struct cpuidlib_snapshot {
  uint64_t xcr0;
  uint32_t xcr0_known;
  uint32_t cpuid;       /* 1 when the processor has CPUID */
  uint32_t vendor;      /* one CPUIDLIB_VENDOR_* bit */
  char vendor_text[16]; /* twelve bytes and a zero word */
  cpuidlib_signature signature;
  uint32_t has[CPUIDLIB_FEATURE_WORDS];    /* the processor's features, corrected */
  uint32_t usable[CPUIDLIB_FEATURE_WORDS]; /* those the OS lets a program use */
  int32_t x86_64_level;                    /* 0 without long mode, else 1 to 4 */
  int32_t x86_64_level_usable;             /* the same from what is usable; -1 unknown */
  uint32_t hypervisor_present;
  uint32_t hypervisor_base; /* its leaves' base, 0x40000000 + n * 0x100 */
  uint32_t hypervisor_highest_leaf;
  char hypervisor_signature[16]; /* twelve bytes and a zero word */
  uint32_t leaf_kept;            /* bit i: leaves[i] was within range and read */
  cpuidlib_registers leaves[CPUIDLIB_SNAPSHOT_LEAVES];
  uint32_t cache_count;
  cpuidlib_cache caches[CPUIDLIB_MAX_CACHES]; /* by level, data before instruction */
  uint32_t apic_id;                           /* the x2APIC id, else leaf 1's initial APIC id */
  uint32_t apic_id_bits;                      /* 32 for an x2APIC id, 8 for leaf 1's, 0 for none */
  uint32_t topology_level_count;
  cpuidlib_topology_level topology_levels[CPUIDLIB_MAX_TOPOLOGY_LEVELS]; /* lowest first */
  uint32_t core_type;                                                    /* cpuidlib_core_type */
  uint32_t core_type_raw;    /* 0x1A EAX[31:24], or 0x80000026 EBX[31:28] */
  uint32_t parts_not_read;   /* CPUIDLIB_PART_* bits; 0 for a whole snapshot */
  uint32_t identity;         /* the identity table's row + 1; 0 for none */
  uint32_t compiler_target;  /* the library's own number of it; 0 for none */
  cpuidlib_leaf_facts facts; /* frequencies, TLBs, SGX, ...: <cpuid_library/leaves.h> */
  uint32_t reserved[54];
} cpuidlib_snapshot;

#ifdef __cplusplus
namespace cpuidlib {
typedef cpuidlib_snapshot Snapshot;
typedef cpuidlib_feature Feature;
typedef cpuidlib_feature_state FeatureState;
typedef cpuidlib_feature_info FeatureInfo;
typedef cpuidlib_signature Signature;
typedef cpuidlib_cache Cache;
typedef cpuidlib_topology_level TopologyLevel;
typedef cpuidlib_core_type CoreType;
typedef cpuidlib_identity_info IdentityInfo;
}  // namespace cpuidlib
#endif

#endif
