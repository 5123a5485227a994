/* SPDX-License-Identifier: MIT */
#ifndef CPUID_LIBRARY_MACHINE_RECORD_H
#define CPUID_LIBRARY_MACHINE_RECORD_H

/* Every logical processor of a machine, as plain values in storage the
   caller gives: C names them cpuidlib_logical_processor and
   cpuidlib_machine_topology, C++ cpuidlib::LogicalProcessor and
   cpuidlib::MachineTopology. */

#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

typedef struct cpuidlib_logical_processor {
  uint32_t cpu;      /* the OS's number for it (Windows: group * 64 + number),
                        or its place in a dump */
  uint32_t readable; /* 1: its snapshot was taken on it; 0: the process may not
                        run on it, and nothing else is known of it */
  uint32_t package;  /* numbered from 0 in the order of their APIC ids */
  uint32_t die;      /* numbered from 0 across the machine */
  uint32_t complex;  /* AMD's core complex, numbered from 0 across the machine;
                        where the levels name none, each die is one */
  uint32_t core;     /* numbered from 0 across the machine, as lscpu does */
  uint32_t thread;   /* numbered from 0 within its core */
  uint32_t reserved[9];
  cpuidlib_snapshot snapshot;
} cpuidlib_logical_processor;

typedef struct cpuidlib_machine_topology {
  uint32_t packages;
  uint32_t cores;
  uint32_t threads_per_core; /* the most that any core has */
  uint32_t logical;          /* the logical processors read */
  uint32_t unreadable;       /* those the process may not run on */
  uint32_t reserved[3];
} cpuidlib_machine_topology;

#ifdef __cplusplus
namespace cpuidlib {
typedef cpuidlib_logical_processor LogicalProcessor;
typedef cpuidlib_machine_topology MachineTopology;
}  // namespace cpuidlib
#endif

#endif
