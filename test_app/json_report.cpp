// SPDX-License-Identifier: MIT
#include "json_report.h"

#include <string>

#include <text_escape/escape_text.h>

#include "extension_rows.h"
#include "json_leaves.h"

namespace {

std::string Level(int level) { return level > 0 ? std::to_string(level) : "null"; }

void WriteSignature(FILE* output, const cpuidlib::Snapshot& snapshot) {
  const cpuidlib::Signature signature = cpuidlib::GetSignature(snapshot);
  std::fprintf(output,
               "\"signature\": {\"family\": %u, \"model\": %u, \"stepping\": %u, \"eax\": %u}",
               static_cast<unsigned>(signature.family), static_cast<unsigned>(signature.model),
               static_cast<unsigned>(signature.stepping), static_cast<unsigned>(signature.eax));
}

// The signature as its twelve bytes, up to the zero bytes that pad it; the
// name of a well-known one, else the signature itself, or null where no
// base answered.
void WriteHypervisor(FILE* output, const cpuidlib::Snapshot& snapshot) {
  if (!cpuidlib::HypervisorPresent(snapshot)) {
    std::fputs("\"hypervisor\": null", output);
    return;
  }
  char signature[13];
  cpuidlib::GetHypervisorSignature(snapshot, signature);
  std::string text(signature, 12);
  text.erase(text.find_last_not_of('\0') + 1);
  const char* name = cpuidlib::HypervisorName(snapshot);
  const std::string nameText = name != nullptr ? text_escape::JsonString(name)
                               : text.empty()  ? "null"
                                               : text_escape::JsonString(text);
  std::fprintf(output, "\"hypervisor\": {\"signature\": %s, \"name\": %s}",
               text_escape::JsonString(text).c_str(), nameText.c_str());
}

void WriteNames(FILE* output, const char* key, const cpuidlib::Snapshot& snapshot,
                bool (*test)(const cpuidlib::Snapshot&, cpuidlib::Feature)) {
  std::fprintf(output, "\"%s\": [", key);
  const char* separator = "";
  for (int i = 0; i < cpuidlib::FeatureCount(); ++i) {
    const auto feature = static_cast<cpuidlib::Feature>(i);
    if (!test(snapshot, feature)) continue;
    std::fprintf(output, "%s\"%s\"", separator, cpuidlib::FeatureName(feature));
    separator = ", ";
  }
  std::fputs("]", output);
}

const char* CacheType(uint32_t type) {
  return type == CPUIDLIB_CACHE_DATA          ? "data"
         : type == CPUIDLIB_CACHE_INSTRUCTION ? "instruction"
                                              : "unified";
}

std::string NameOrNull(const char* name) {
  return name != nullptr ? text_escape::JsonString(name) : "null";
}

std::string NumberOrNull(int64_t value) { return value > 0 ? std::to_string(value) : "null"; }

// Processor index's caches.
void WriteCaches(FILE* output, const MachineView& machine, size_t index) {
  const cpuidlib::Snapshot& snapshot = machine.processors[index].snapshot;
  std::fputs("[", output);
  for (int c = 0; c < cpuidlib::CacheCount(snapshot); ++c) {
    const cpuidlib::Cache& cache = snapshot.caches[c];
    const bool waysKnown = (cache.source & CPUIDLIB_CACHE_WAYS_UNKNOWN) == 0;
    std::fprintf(output,
                 "%s{\"level\": %u, \"type\": \"%s\", \"size\": %s, \"ways\": %s, "
                 "\"ways_at_least\": %s, \"line\": %u, \"sets\": %s, \"shared_by\": %s, "
                 "\"inclusive\": %s}",
                 c == 0 ? "" : ", ", static_cast<unsigned>(cache.level), CacheType(cache.type),
                 NumberOrNull(cache.size).c_str(),
                 waysKnown ? std::to_string(cache.ways).c_str() : "null",
                 (cache.source & CPUIDLIB_CACHE_WAYS_AT_LEAST) != 0 ? "true" : "false",
                 static_cast<unsigned>(cache.line), NumberOrNull(cache.sets).c_str(),
                 NumberOrNull(SharedBy(machine, index, c)).c_str(),
                 cache.inclusive < 0    ? "null"
                 : cache.inclusive != 0 ? "true"
                                        : "false");
  }
  std::fputs("]", output);
}

void WriteTopology(FILE* output, const MachineView& machine) {
  const cpuidlib::MachineTopology topology =
      cpuidlib::GetMachineTopology(machine.processors.data(), machine.processors.size());
  std::fprintf(output,
               "\"topology\": {\"packages\": %u, \"cores\": %u, \"threads_per_core\": %u, "
               "\"logical\": %u, \"cpus\": [",
               topology.packages, topology.cores, topology.threads_per_core, topology.logical);
  for (size_t i = 0; i < machine.processors.size(); ++i) {
    const cpuidlib::LogicalProcessor& p = machine.processors[i];
    const char* separator = i == 0 ? "" : ", ";
    if (p.readable == 0) {
      std::fprintf(output,
                   "%s{\"cpu\": %u, \"apic_id\": null, \"package\": null, \"core\": null, "
                   "\"thread\": null, \"core_type\": null, \"microarchitecture\": null}",
                   separator, p.cpu);
      continue;
    }
    std::fprintf(output,
                 "%s{\"cpu\": %u, \"apic_id\": %u, \"package\": %u, \"core\": %u, "
                 "\"thread\": %u, \"core_type\": %s, \"microarchitecture\": %s}",
                 separator, p.cpu, p.snapshot.apic_id, p.package, p.core, p.thread,
                 NameOrNull(CoreTypeName(p.snapshot.core_type)).c_str(),
                 NameOrNull(cpuidlib::Microarchitecture(p.snapshot)).c_str());
  }
  std::fputs("]}", output);
}

// Each kind of core, from its first processor.
void WriteCoreTypes(FILE* output, const MachineView& machine) {
  const std::vector<cpuidlib::LogicalProcessor>& processors = machine.processors;
  std::vector<cpuidlib::CoreTypeCount> types(
      cpuidlib::GetCoreTypes(processors.data(), processors.size(), nullptr, 0));
  cpuidlib::GetCoreTypes(processors.data(), processors.size(), types.data(), types.size());
  std::fputs("\"core_types\": [", output);
  for (size_t t = 0; t < types.size(); ++t) {
    const cpuidlib::Snapshot& snapshot = processors[types[t].first].snapshot;
    std::fprintf(output, "%s{\"core_type\": %s, \"count\": %u, \"caches\": ", t == 0 ? "" : ", ",
                 NameOrNull(CoreTypeName(types[t].core_type)).c_str(), types[t].count);
    WriteCaches(output, machine, types[t].first);
    std::fputs(", \"tlbs\": ", output);
    WriteTlbs(output, snapshot);
    std::fputs(", \"frequencies\": ", output);
    WriteFrequencies(output, snapshot);
    std::fputs("}", output);
  }
  std::fputs("]", output);
}

}  // namespace

void WriteJsonReport(FILE* output, const ProcessorReport& report, const MachineView& machine) {
  const cpuidlib::Snapshot& snapshot = machine.processors[machine.tested].snapshot;
  if (!report.cpuid) {
    std::fputs("{\"cpuid\": false}\n", output);
    return;
  }
  std::fprintf(output, "{\"cpuid\": true, \"vendor\": %s, \"name\": %s, \"features\": {",
               text_escape::JsonString(report.vendor).c_str(),
               text_escape::JsonString(report.name).c_str());
  for (int i = 0; i < kExtensionRowCount; ++i) {
    const ExtensionRow& row = kExtensionRows[i];
    std::fprintf(output, "%s\"%s\": %s", i == 0 ? "" : ", ", row.jsonKey,
                 report.features.*row.field == 1 ? "true" : "false");
  }
  std::fputs("}, ", output);
  WriteSignature(output, snapshot);
  std::fputs(", ", output);
  WriteHypervisor(output, snapshot);
  // What is usable is told only where XCR0 is known.
  uint64_t xcr0;
  const bool osStateKnown = cpuidlib::GetXcr0(snapshot, &xcr0);
  std::fprintf(output, ", \"x86_64_level\": %s, \"x86_64_level_usable\": %s, ",
               Level(cpuidlib::X86_64Level(snapshot)).c_str(),
               osStateKnown ? Level(cpuidlib::X86_64LevelUsable(snapshot)).c_str() : "null");
  WriteNames(output, "flags", snapshot, cpuidlib::HasFeature);
  std::fputs(", ", output);
  if (osStateKnown) {
    WriteNames(output, "usable", snapshot, cpuidlib::CanUseFeature);
  } else {
    std::fputs("\"usable\": null", output);
  }
  std::fputs(", \"caches\": ", output);
  WriteCaches(output, machine, machine.tested);
  std::fputs(", ", output);
  WriteTopology(output, machine);
  std::fprintf(output, ", \"microarchitecture\": %s, \"codename\": %s, \"compiler_target\": %s",
               NameOrNull(cpuidlib::Microarchitecture(snapshot)).c_str(),
               NameOrNull(cpuidlib::Codename(snapshot)).c_str(),
               NameOrNull(cpuidlib::CompilerTarget(snapshot)).c_str());
  WriteLeafKeys(output, snapshot);
  std::fputs(", ", output);
  WriteCoreTypes(output, machine);
  std::fputs("}\n", output);
}
