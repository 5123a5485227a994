// SPDX-License-Identifier: MIT
// The exported forms of the inline feature queries are defined here.
#define CPUIDLIB_NO_INLINE
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/machine.h>
#include <cpuid_library/snapshot.h>

extern "C" {

void cpuidlib_fill_snapshot(cpuidlib_snapshot* snapshot) { cpuidlib::FillSnapshot(snapshot); }

void cpuidlib_fill_snapshot_parts(cpuidlib_snapshot* snapshot, uint32_t parts) {
  cpuidlib::FillSnapshot(snapshot, parts);
}

int32_t cpuidlib_snapshot_holds(const cpuidlib_snapshot* snapshot, uint32_t parts) {
  return cpuidlib::SnapshotHolds(*snapshot, parts) ? 1 : 0;
}

int32_t cpuidlib_has_feature(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature) {
  if (!cpuidlib::SnapshotHolds(*snapshot, CPUIDLIB_PART_FEATURES)) return -1;
  return cpuidlib::HasFeature(*snapshot, feature) ? 1 : 0;
}

int32_t cpuidlib_can_use_feature(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature) {
  if (!cpuidlib::SnapshotHolds(*snapshot, CPUIDLIB_PART_FEATURES)) return -1;
  return cpuidlib::CanUseFeature(*snapshot, feature) ? 1 : 0;
}

cpuidlib_feature_state cpuidlib_get_feature_state(const cpuidlib_snapshot* snapshot,
                                                  cpuidlib_feature feature) {
  return cpuidlib::GetFeatureState(*snapshot, feature);
}

int32_t cpuidlib_get_xcr0(const cpuidlib_snapshot* snapshot, uint64_t* xcr0) {
  return cpuidlib::GetXcr0(*snapshot, xcr0) ? 1 : 0;
}

int32_t cpuidlib_x86_64_level(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::X86_64Level(*snapshot);
}

int32_t cpuidlib_x86_64_level_usable(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::X86_64LevelUsable(*snapshot);
}

void cpuidlib_get_signature(const cpuidlib_snapshot* snapshot, cpuidlib_signature* signature) {
  *signature = cpuidlib::GetSignature(*snapshot);
}

const char* cpuidlib_microarchitecture(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::Microarchitecture(*snapshot);
}

const char* cpuidlib_codename(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::Codename(*snapshot);
}

const char* cpuidlib_compiler_target(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::CompilerTarget(*snapshot);
}

int32_t cpuidlib_identity_count(void) { return cpuidlib::IdentityCount(); }

int32_t cpuidlib_get_identity_info(int32_t index, cpuidlib_identity_info* info) {
  return cpuidlib::GetIdentityInfo(index, info) ? 1 : 0;
}

int32_t cpuidlib_hypervisor_present(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::HypervisorPresent(*snapshot) ? 1 : 0;
}

void cpuidlib_get_hypervisor_signature(const cpuidlib_snapshot* snapshot, char buffer[13]) {
  cpuidlib::GetHypervisorSignature(*snapshot, buffer);
}

const char* cpuidlib_hypervisor_name(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::HypervisorName(*snapshot);
}

int32_t cpuidlib_snapshot_leaf(const cpuidlib_snapshot* snapshot, uint32_t leaf, uint32_t subleaf,
                               cpuidlib_registers* registers) {
  return cpuidlib::SnapshotLeaf(*snapshot, leaf, subleaf, registers) ? 1 : 0;
}

int32_t cpuidlib_cache_count(const cpuidlib_snapshot* snapshot) {
  return cpuidlib::CacheCount(*snapshot);
}

int32_t cpuidlib_get_cache(const cpuidlib_snapshot* snapshot, int32_t index,
                           cpuidlib_cache* cache) {
  return cpuidlib::GetCache(*snapshot, index, cache) ? 1 : 0;
}

int32_t cpuidlib_fill_machine(cpuidlib_logical_processor* processors, uint32_t capacity,
                              uint32_t* count) {
  size_t needed = 0;
  const cpuidlib::MachineResult result = cpuidlib::FillMachine(processors, capacity, &needed);
  *count = static_cast<uint32_t>(needed);
  return result == cpuidlib::MachineResult::kRead       ? 1
         : result == cpuidlib::MachineResult::kTooSmall ? 0
                                                        : -1;
}

void cpuidlib_get_machine_topology(const cpuidlib_logical_processor* processors, uint32_t count,
                                   cpuidlib_machine_topology* topology) {
  *topology = cpuidlib::GetMachineTopology(processors, count);
}

int32_t cpuidlib_cache_shared_by(const cpuidlib_logical_processor* processors, uint32_t count,
                                 uint32_t index, int32_t cache) {
  return cpuidlib::CacheSharedBy(processors, count, index, cache);
}

int32_t cpuidlib_shares_cache(const cpuidlib_logical_processor* a,
                              const cpuidlib_logical_processor* b, const cpuidlib_cache* cache) {
  return cpuidlib::SharesCache(*a, *b, *cache) ? 1 : 0;
}

int32_t cpuidlib_feature_count(void) { return cpuidlib::FeatureCount(); }

const char* cpuidlib_feature_name(cpuidlib_feature feature) {
  return cpuidlib::FeatureName(feature);
}

int32_t cpuidlib_get_feature_info(cpuidlib_feature feature, cpuidlib_feature_info* info) {
  return cpuidlib::GetFeatureInfo(feature, info) ? 1 : 0;
}

int32_t cpuidlib_find_feature(const char* name) {
  cpuidlib_feature feature;
  return cpuidlib::FindFeature(name, &feature) ? static_cast<int32_t>(feature) : -1;
}

int32_t cpuidlib_feature_needs_permission(cpuidlib_feature feature) {
  return cpuidlib::FeatureNeedsPermission(feature) ? 1 : 0;
}
}
