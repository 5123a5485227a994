// SPDX-License-Identifier: MIT
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/leaves.h>

extern "C" {

int32_t cpuidlib_get_address_sizes(const cpuidlib_snapshot* snapshot,
                                   cpuidlib_address_sizes* sizes) {
  return cpuidlib::GetAddressSizes(*snapshot, sizes) ? 1 : 0;
}

int32_t cpuidlib_get_frequencies(const cpuidlib_snapshot* snapshot,
                                 cpuidlib_frequencies* frequencies) {
  return cpuidlib::GetFrequencies(*snapshot, frequencies) ? 1 : 0;
}

int32_t cpuidlib_tlb_count(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::TlbCount(*snapshot);
}

int32_t cpuidlib_get_tlb(const cpuidlib_snapshot* snapshot, int32_t index, cpuidlib_tlb* tlb) {
  return cpuidlib::GetTlb(*snapshot, index, tlb) ? 1 : 0;
}

int32_t cpuidlib_get_sgx(const cpuidlib_snapshot* snapshot, cpuidlib_sgx* sgx) {
  return cpuidlib::GetSgx(*snapshot, sgx) ? 1 : 0;
}

int32_t cpuidlib_get_sev(const cpuidlib_snapshot* snapshot, cpuidlib_sev* sev) {
  return cpuidlib::GetSev(*snapshot, sev) ? 1 : 0;
}

int32_t cpuidlib_is_tdx_guest(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::IsTdxGuest(*snapshot) ? 1 : 0;
}

int32_t cpuidlib_get_rdt(const cpuidlib_snapshot* snapshot, cpuidlib_rdt* rdt) {
  return cpuidlib::GetRdt(*snapshot, rdt) ? 1 : 0;
}

int32_t cpuidlib_get_processor_trace(const cpuidlib_snapshot* snapshot, cpuidlib_pt* pt) {
  return cpuidlib::GetProcessorTrace(*snapshot, pt) ? 1 : 0;
}

uint32_t cpuidlib_get_core_types(const cpuidlib_logical_processor* processors, uint32_t count,
                                 cpuidlib_core_type_count* types, uint32_t capacity) {
  return static_cast<uint32_t>(cpuidlib::GetCoreTypes(processors, count, types, capacity));
}
}
