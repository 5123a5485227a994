/* SPDX-License-Identifier: MIT */
#ifndef CPUID_LIBRARY_LEAVES_RECORD_H
#define CPUID_LIBRARY_LEAVES_RECORD_H

/* What the remaining leaves of a processor say, as plain values: address
   sizes, frequencies, TLBs, SGX, SEV, a TDX guest, RDT and Processor Trace.
   C names them cpuidlib_address_sizes, ...; C++ cpuidlib::AddressSizes,
   .... A snapshot holds them once filled; the functions of
   <cpuid_library/cpuidlib.h> (C) and <cpuid_library/leaves.h> (C++) read
   them from it without executing CPUID. A member that the leaf does not
   give is 0 unless its comment says otherwise. */

#include <stdint.h>

/* Address sizes in bits (0x80000008 EAX). Without that leaf, 36 physical
   bits with PAE or PSE-36 (else 32) and 32 linear bits, as Linux assumes. */
typedef struct cpuidlib_address_sizes {
  uint32_t physical;
  uint32_t linear;
  uint32_t guest_physical; /* 0: the leaf does not say (the physical bits apply) */
  uint32_t from_leaf;      /* 1: read from 0x80000008; 0: assumed */
} cpuidlib_address_sizes;

/* How the TSC's frequency was found (cpuidlib_frequencies.source). */
typedef enum cpuidlib_frequency_source {
  CPUIDLIB_TSC_UNKNOWN = 0,
  CPUIDLIB_TSC_FROM_LEAF_15 = 1,       /* leaf 0x15's ratio and its crystal (ECX) */
  CPUIDLIB_TSC_FROM_CRYSTAL_TABLE = 2, /* leaf 0x15's ratio, the crystal by model */
  CPUIDLIB_TSC_FROM_LEAF_16 = 3,       /* leaf 0x15's ratio, the crystal from leaf
                                          0x16's base frequency */
  CPUIDLIB_TSC_FROM_HYPERVISOR = 4     /* the hypervisor's timing leaf 0x40000010 */
} cpuidlib_frequency_source;

typedef struct cpuidlib_frequencies {
  uint64_t tsc_hz;                /* 0: no leaf gives it */
  uint32_t crystal_hz;            /* the core crystal clock; 0: unknown */
  uint32_t base_mhz;              /* leaf 0x16 EAX */
  uint32_t max_mhz;               /* leaf 0x16 EBX */
  uint32_t bus_mhz;               /* leaf 0x16 ECX, or the hypervisor's bus (its kHz rounded) */
  uint32_t tsc_ratio_numerator;   /* leaf 0x15 EBX: TSC = crystal * numerator / */
  uint32_t tsc_ratio_denominator; /* leaf 0x15 EAX      denominator */
  uint32_t source;                /* cpuidlib_frequency_source of tsc_hz */
  int32_t tsc_invariant;          /* 0x80000007 EDX bit 8: 1, 0; -1 without the leaf */
  uint32_t reserved[2];
} cpuidlib_frequencies;

/* What a TLB holds translations for: leaf 0x18's codes. */
typedef enum cpuidlib_tlb_type {
  CPUIDLIB_TLB_DATA = 1,
  CPUIDLIB_TLB_INSTRUCTION = 2,
  CPUIDLIB_TLB_UNIFIED = 3,
  CPUIDLIB_TLB_LOAD = 4, /* loads only */
  CPUIDLIB_TLB_STORE = 5 /* stores only */
} cpuidlib_tlb_type;

/* The page sizes a TLB holds (cpuidlib_tlb.page_sizes). */
#define CPUIDLIB_PAGE_4K 0x1u
#define CPUIDLIB_PAGE_2M 0x2u
#define CPUIDLIB_PAGE_4M 0x4u
#define CPUIDLIB_PAGE_1G 0x8u

/* Where a TLB's description came from (cpuidlib_tlb.source). */
#define CPUIDLIB_TLB_FROM_LEAF_18 1u       /* leaf 0x18 */
#define CPUIDLIB_TLB_FROM_DESCRIPTOR 2u    /* a leaf 2 descriptor */
#define CPUIDLIB_TLB_FROM_LEAF_80000005 3u /* 0x80000005, 0x80000006, 0x80000019 */

/* cpuidlib_tlb.ways where the source gives no associativity. */
#define CPUIDLIB_TLB_WAYS_NOT_SAID 0xFFFFu

/* One TLB. Where it holds 2 MB and 4 MB pages, entries counts 2 MB pages:
   4 MB pages take two entries each (AMD's and Intel's rule alike). */
typedef struct cpuidlib_tlb {
  uint8_t level;
  uint8_t type;         /* cpuidlib_tlb_type */
  uint8_t page_sizes;   /* CPUIDLIB_PAGE_* bits */
  uint8_t source;       /* CPUIDLIB_TLB_FROM_* */
  uint16_t ways;        /* 0 for a fully associative TLB; CPUIDLIB_TLB_WAYS_NOT_SAID; from
                           AMD's codes of 0x80000006 and 0x80000019, which stand for
                           ranges ("8 to 15 ways"), the least of the range */
  uint16_t sharing_ids; /* leaf 0x18 EDX[25:14] + 1, as a cache's; 0: not said */
  uint32_t entries;
} cpuidlib_tlb;

#define CPUIDLIB_MAX_TLBS 12

/* An EPC section: physical base and size in bytes. */
typedef struct cpuidlib_epc_section {
  uint64_t base;
  uint64_t size;
} cpuidlib_epc_section;

#define CPUIDLIB_MAX_EPC_SECTIONS 4

/* SGX (leaf 0x12, where 7.0 EBX bit 2 says the processor has it). */
typedef struct cpuidlib_sgx {
  uint32_t sgx1;                /* 0x12.0 EAX bit 0 */
  uint32_t sgx2;                /* 0x12.0 EAX bit 1 */
  uint32_t capabilities;        /* 0x12.0 EAX as it is: bit 5 ENCLV, 6 ENCLS ETRACKC...,
                                   7 EVERIFYREPORT2, 10 EDECCSSA */
  uint32_t misc_select;         /* 0x12.0 EBX: the MISCSELECT bits the processor supports */
  uint64_t max_enclave_size_32; /* bytes, 2 to the power EDX[7:0]; 0: not given */
  uint64_t max_enclave_size_64; /* bytes, 2 to the power EDX[15:8]; 0: not given */
  uint32_t epc_count;           /* EPC sections, those past CPUIDLIB_MAX_EPC_SECTIONS
                                   not counted */
  uint32_t reserved;
  cpuidlib_epc_section epc[CPUIDLIB_MAX_EPC_SECTIONS];
} cpuidlib_sgx;

/* AMD's and Hygon's memory encryption (0x8000001F): what the processor can
   do. Whether this system or guest runs encrypted is in an MSR
   (SEV_STATUS), which CPUID does not show. */
typedef struct cpuidlib_sev {
  uint32_t sme;                 /* EAX bit 0 */
  uint32_t sev;                 /* EAX bit 1 */
  uint32_t sev_es;              /* EAX bit 3 */
  uint32_t sev_snp;             /* EAX bit 4 */
  uint32_t c_bit;               /* EBX[5:0]: the page-table bit that marks a page encrypted */
  uint32_t phys_addr_reduction; /* EBX[11:6]: physical address bits lost, in bits */
  uint32_t encrypted_guests;    /* ECX: how many encrypted guests at once */
  uint32_t min_asid_no_es;      /* EDX: the lowest ASID of a guest with SEV but not ES */
} cpuidlib_sev;

/* RDT: monitoring (leaf 0xF) and allocation (leaf 0x10; AMD's memory
   bandwidth in 0x80000020).
   A flag is 1 or 0; a count is 0 where its resource is absent. */
typedef struct cpuidlib_rdt {
  uint32_t max_rmid;           /* 0xF.0 EBX: the highest RMID of any resource */
  uint32_t l3_max_rmid;        /* 0xF.1 ECX */
  uint32_t conversion_factor;  /* 0xF.1 EBX: bytes per unit of IA32_QM_CTR */
  uint32_t counter_width;      /* bits of IA32_QM_CTR: 0xF.1 EAX[7:0] + 24 */
  uint32_t l3_occupancy;       /* 0xF.1 EDX bit 0 */
  uint32_t l3_total_bandwidth; /* bit 1 */
  uint32_t l3_local_bandwidth; /* bit 2 */
  uint32_t l3_cbm_length;      /* bits of the L3 capacity bitmask: EAX[4:0] + 1 */
  uint32_t l3_classes;         /* L3 classes of service: EDX[15:0] + 1 */
  uint32_t l3_cdp;             /* code and data prioritization: ECX bit 2 */
  uint32_t l2_cbm_length;      /* the same for the L2 (Intel's 0x10.2) */
  uint32_t l2_classes;
  uint32_t l2_cdp;
  uint32_t mba_classes;        /* memory bandwidth allocation: EDX[15:0] + 1 */
  uint32_t mba_max_throttle;   /* Intel's 0x10.3 EAX[11:0] + 1 */
  uint32_t mba_linear;         /* Intel's 0x10.3 ECX bit 2: the delay is linear */
  uint32_t mba_bandwidth_bits; /* AMD's 0x80000020.1 EAX: bits of a bandwidth limit */
  uint32_t reserved;
} cpuidlib_rdt;

/* Processor Trace (leaf 0x14, where 7.0 EBX bit 25 says the processor has
   it); the names are Linux's (/sys/bus/event_source/devices/intel_pt/caps). */
typedef struct cpuidlib_pt {
  uint32_t capabilities;     /* 0x14.0 EBX: bit 0 cr3_filtering, 1 psb_cyc, 2 ip_filtering,
                                3 mtc, 4 ptwrite, 5 power_event_trace, 7 event_trace,
                                8 tnt_disable */
  uint32_t output;           /* 0x14.0 ECX: bit 0 topa_output, 1 topa_multiple_entries,
                                2 single_range_output, 3 output_subsys, 31 payloads_lip */
  uint32_t address_ranges;   /* 0x14.1 EAX[2:0] */
  uint32_t mtc_periods;      /* 0x14.1 EAX[31:16], a bitmap */
  uint32_t cycle_thresholds; /* 0x14.1 EBX[15:0], a bitmap */
  uint32_t psb_periods;      /* 0x14.1 EBX[31:16], a bitmap */
} cpuidlib_pt;

/* One kind of core of a machine (cpuidlib_core_type): how many readable
   logical processors it has, and the index of the first of them. */
typedef struct cpuidlib_core_type_count {
  uint32_t core_type;
  uint32_t count;
  uint32_t first;
} cpuidlib_core_type_count;

/* What a snapshot keeps of these leaves; read it through the functions. */
typedef struct cpuidlib_leaf_facts {
  uint32_t present; /* bit 0 SGX, 1 TDX guest, 2 RDT, 3 Processor Trace */
  uint32_t tlb_count;
  cpuidlib_frequencies frequencies;
  cpuidlib_tlb tlbs[CPUIDLIB_MAX_TLBS];
  cpuidlib_sgx sgx;
  cpuidlib_rdt rdt;
  cpuidlib_pt pt;
} cpuidlib_leaf_facts;

#ifdef __cplusplus
namespace cpuidlib {
typedef cpuidlib_address_sizes AddressSizes;
typedef cpuidlib_frequencies Frequencies;
typedef cpuidlib_tlb Tlb;
typedef cpuidlib_epc_section EpcSection;
typedef cpuidlib_sgx Sgx;
typedef cpuidlib_sev Sev;
typedef cpuidlib_rdt Rdt;
typedef cpuidlib_pt ProcessorTrace;
typedef cpuidlib_core_type_count CoreTypeCount;
}  // namespace cpuidlib
#endif

#endif
