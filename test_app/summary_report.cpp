// SPDX-License-Identifier: MIT
#include "summary_report.h"

#include <cinttypes>
#include <string>
#include <utility>
#include <vector>

#include <cpuid_library/leaves.h>
#include <text_escape/escape_text.h>

#include "json_leaves.h"
#include "machine_listing.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

bool Has(const cpuidlib::Snapshot& snapshot, const char* name) {
  cpuidlib::Feature feature;
  return cpuidlib::FindFeature(name, &feature) && cpuidlib::HasFeature(snapshot, feature);
}

// lscpu's "720 KiB", from the listing's "720K".
std::string Bytes(uint64_t bytes) {
  std::string text = HumanSize(bytes);
  const char unit = text.back();
  text.pop_back();
  return text + (unit == 'B' ? " B" : std::string(" ") + unit + "iB");
}

// A size of 0 is one the record does not hold: unknown, as --caches has it.
std::string SizeOfEach(uint32_t size) { return size != 0 ? Bytes(size) + " each" : "size unknown"; }

std::string Hz(uint64_t hz) {
  const uint64_t khz = (hz + 500) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%" PRIu64 ".%03" PRIu64 " MHz", khz / 1000, khz % 1000);
  return text;
}

// A kind of core that is neither of leaf 0x1A's two.
const char* CoreTypeText(uint32_t type) {
  const char* name = CoreTypeName(type);
  return name != nullptr ? name : "other";
}

void AddIdentity(const ProcessorReport& report, const MachineView& machine, Lines* lines) {
  const cpuidlib::Snapshot& s = machine.processors[machine.tested].snapshot;
  const cpuidlib::MachineTopology topology =
      cpuidlib::GetMachineTopology(machine.processors.data(), machine.processors.size());
  const cpuidlib::Signature signature = cpuidlib::GetSignature(s);
  lines->push_back({"CPU op-mode(s)", Has(s, "lm") ? "32-bit, 64-bit" : "32-bit"});
  cpuidlib::AddressSizes sizes;
  if (cpuidlib::GetAddressSizes(s, &sizes)) {
    lines->push_back({"Address sizes", std::to_string(sizes.physical) + " bits physical, " +
                                           std::to_string(sizes.linear) + " bits virtual"});
    if (sizes.guest_physical != 0) {
      lines->push_back({"Guest address size", std::to_string(sizes.guest_physical) + " bits"});
    }
  }
  lines->push_back({"CPU(s)", std::to_string(topology.logical)});
  lines->push_back({"Vendor ID", text_escape::EscapeText(report.vendor)});
  lines->push_back({"Model name", text_escape::EscapeText(report.name)});
  lines->push_back({"CPU family", std::to_string(signature.family)});
  lines->push_back({"Model", std::to_string(signature.model)});
  lines->push_back({"Thread(s) per core", std::to_string(topology.threads_per_core)});
  const uint32_t packages = topology.packages != 0 ? topology.packages : 1;
  lines->push_back({"Core(s) per socket", std::to_string(topology.cores / packages)});
  lines->push_back({"Socket(s)", std::to_string(topology.packages)});
  lines->push_back({"Stepping", std::to_string(signature.stepping)});
  char eax[16];
  std::snprintf(eax, sizeof eax, "0x%08x", static_cast<unsigned>(signature.eax));
  lines->push_back({"Signature", eax});
  const std::pair<const char*, const char*> names[] = {
      {"Microarchitecture", cpuidlib::Microarchitecture(s)},
      {"Codename", cpuidlib::Codename(s)},
      {"Compiler target", cpuidlib::CompilerTarget(s)}};
  for (const auto& name : names) {
    if (name.second != nullptr) lines->push_back({name.first, name.second});
  }
  const int level = cpuidlib::X86_64Level(s), usable = cpuidlib::X86_64LevelUsable(s);
  if (level > 0) {
    lines->push_back(
        {"x86-64 level",
         std::to_string(level) +
             (usable < 0 ? " (usable: unknown)" : " (usable: " + std::to_string(usable) + ")")});
  }
  std::vector<cpuidlib::CoreTypeCount> types(
      cpuidlib::GetCoreTypes(machine.processors.data(), machine.processors.size(), nullptr, 0));
  cpuidlib::GetCoreTypes(machine.processors.data(), machine.processors.size(), types.data(),
                         types.size());
  if (types.size() > 1) {
    std::string text;
    for (const cpuidlib::CoreTypeCount& type : types) {
      text += (text.empty() ? "" : ", ") + std::to_string(type.count) + " " +
              CoreTypeText(type.core_type);
    }
    lines->push_back({"Core types", text + " (logical processors)"});
  }
  std::string flags;
  for (int i = 0; i < cpuidlib::FeatureCount(); ++i) {
    const auto feature = static_cast<cpuidlib::Feature>(i);
    if (cpuidlib::HasFeature(s, feature))
      flags += (flags.empty() ? "" : " ") + std::string(cpuidlib::FeatureName(feature));
  }
  lines->push_back({"Flags", flags});
  if (Has(s, "svm")) {
    lines->push_back({"Virtualization", "AMD-V"});
  } else if (Has(s, "vmx")) {
    lines->push_back({"Virtualization", "VT-x"});
  }
  if (cpuidlib::HypervisorPresent(s)) {
    const char* name = cpuidlib::HypervisorName(s);
    char signature[13];
    cpuidlib::GetHypervisorSignature(s, signature);
    lines->push_back(
        {"Hypervisor vendor", name != nullptr ? name : text_escape::EscapeText(signature)});
  }
}

const char* FrequencySource(uint32_t source) {
  switch (source) {
    case CPUIDLIB_TSC_FROM_LEAF_15:
      return "leaf 0x15 and its crystal";
    case CPUIDLIB_TSC_FROM_CRYSTAL_TABLE:
      return "leaf 0x15, the crystal by model";
    case CPUIDLIB_TSC_FROM_LEAF_16:
      return "leaf 0x15, the crystal from leaf 0x16";
    default:
      return "the hypervisor's leaf 0x40000010";
  }
}

void AddFrequencies(const cpuidlib::Snapshot& s, const std::string& suffix, Lines* lines) {
  cpuidlib::Frequencies f{};
  const bool any = cpuidlib::GetFrequencies(s, &f);
  lines->push_back({"TSC frequency" + suffix,
                    f.tsc_hz != 0 ? Hz(f.tsc_hz) + " (" + FrequencySource(f.source) + ")"
                                  : "not given by CPUID"});
  if (f.crystal_hz != 0) lines->push_back({"Crystal frequency" + suffix, Hz(f.crystal_hz)});
  const std::pair<const char*, uint32_t> mhz[] = {
      {"Base frequency", f.base_mhz}, {"Max frequency", f.max_mhz}, {"Bus frequency", f.bus_mhz}};
  for (const auto& value : mhz) {
    if (value.second != 0)
      lines->push_back({value.first + suffix, std::to_string(value.second) + " MHz"});
  }
  if (any && f.tsc_invariant >= 0) {
    lines->push_back({"TSC invariant" + suffix, f.tsc_invariant != 0 ? "yes" : "no"});
  }
}

void AddCaches(const MachineView& machine, Lines* lines) {
  const cpuidlib::Snapshot& s = machine.processors[machine.tested].snapshot;
  for (int c = 0; c < cpuidlib::CacheCount(s); ++c) {
    const CacheTotal total = TotalOfCache(machine, c);
    const std::string name = CacheName(s.caches[c]) + " cache";
    if (total.instances > 0 && total.known) {
      lines->push_back({name, Bytes(total.bytes) + " (" + std::to_string(total.instances) +
                                  (total.instances == 1 ? " instance)" : " instances)")});
    } else {
      lines->push_back({name, SizeOfEach(s.caches[c].size)});
    }
  }
}

std::string PageSizes(uint32_t sizes) {
  const char* names[] = {"4K", "2M", "4M", "1G"};
  std::string text;
  for (int bit = 0; bit < 4; ++bit) {
    if (((sizes >> bit) & 1) != 0) text += (text.empty() ? "" : "/") + std::string(names[bit]);
  }
  return text;
}

void AddTlbs(const cpuidlib::Snapshot& s, const std::string& suffix, Lines* lines) {
  for (int i = 0; i < cpuidlib::TlbCount(s); ++i) {
    cpuidlib::Tlb tlb;
    cpuidlib::GetTlb(s, i, &tlb);
    const std::string ways = tlb.ways == 0 ? ", fully associative"
                             : tlb.ways == CPUIDLIB_TLB_WAYS_NOT_SAID
                                 ? ""
                                 : ", " + std::to_string(tlb.ways) + "-way";
    lines->push_back({"L" + std::to_string(tlb.level) + " " + TlbTypeName(tlb.type) + " TLB " +
                          PageSizes(tlb.page_sizes) + suffix,
                      std::to_string(tlb.entries) + " entries" + ways});
  }
}

// On a hybrid processor, each kind of core's caches, TLBs and frequencies,
// from a processor of its own, where the kinds differ in them.
void AddCoreTypes(const MachineView& machine, Lines* lines) {
  std::vector<cpuidlib::CoreTypeCount> types(
      cpuidlib::GetCoreTypes(machine.processors.data(), machine.processors.size(), nullptr, 0));
  cpuidlib::GetCoreTypes(machine.processors.data(), machine.processors.size(), types.data(),
                         types.size());
  if (types.size() < 2) return;
  std::vector<Lines> each(types.size());
  for (size_t t = 0; t < types.size(); ++t) {
    const cpuidlib::Snapshot& s = machine.processors[types[t].first].snapshot;
    for (int c = 0; c < cpuidlib::CacheCount(s); ++c) {
      each[t].push_back({CacheName(s.caches[c]) + " cache", SizeOfEach(s.caches[c].size)});
    }
    AddTlbs(s, "", &each[t]);
    AddFrequencies(s, "", &each[t]);
  }
  const auto valueOf = [](const Lines& of, const std::string& key) {
    for (const auto& line : of) {
      if (line.first == key) return line.second;
    }
    return std::string("none");
  };
  for (size_t t = 0; t < types.size(); ++t) {
    for (const auto& line : each[t]) {
      bool differs = false;
      for (const Lines& other : each)
        differs = differs || valueOf(other, line.first) != line.second;
      if (!differs) continue;
      lines->push_back({line.first + " (" + CoreTypeText(types[t].core_type) + ")", line.second});
    }
  }
}

std::string PowerOfTwoBytes(uint64_t bytes) { return bytes != 0 ? Bytes(bytes) : "not given"; }

void AddSecurity(const cpuidlib::Snapshot& s, Lines* lines) {
  cpuidlib::Sgx sgx;
  if (cpuidlib::GetSgx(s, &sgx)) {
    std::string text = std::string(sgx.sgx1 != 0 ? "SGX1" : "no SGX1") +
                       (sgx.sgx2 != 0 ? ", SGX2" : "") + "; enclaves up to " +
                       PowerOfTwoBytes(sgx.max_enclave_size_32) + " (32-bit), " +
                       PowerOfTwoBytes(sgx.max_enclave_size_64) + " (64-bit)";
    for (uint32_t i = 0; i < sgx.epc_count; ++i) {
      char base[24];
      std::snprintf(base, sizeof base, "0x%" PRIx64, sgx.epc[i].base);
      text += "; EPC " + Bytes(sgx.epc[i].size) + " at " + base;
    }
    lines->push_back({"SGX", text});
  }
  cpuidlib::Sev sev;
  if (cpuidlib::GetSev(s, &sev)) {
    std::string text;
    const std::pair<const char*, uint32_t> kinds[] = {
        {"SME", sev.sme}, {"SEV", sev.sev}, {"SEV-ES", sev.sev_es}, {"SEV-SNP", sev.sev_snp}};
    for (const auto& kind : kinds) {
      if (kind.second != 0) text += (text.empty() ? "" : ", ") + std::string(kind.first);
    }
    text += "; C-bit " + std::to_string(sev.c_bit) + ", " +
            std::to_string(sev.phys_addr_reduction) + " physical address bits fewer";
    if (sev.sev != 0) {
      text += "; " + std::to_string(sev.encrypted_guests) +
              " encrypted guests, without ES from ASID " + std::to_string(sev.min_asid_no_es);
    }
    lines->push_back({"Memory encryption", text});
    lines->push_back({"",
                      "what the processor can do: whether this system runs encrypted is in an "
                      "MSR (SEV_STATUS), not in CPUID"});
  }
  if (cpuidlib::IsTdxGuest(s)) lines->push_back({"TDX", "a TDX guest (leaf 0x21)"});
}

void AddMonitoring(const cpuidlib::Snapshot& s, Lines* lines) {
  cpuidlib::Rdt rdt;
  if (cpuidlib::GetRdt(s, &rdt)) {
    if (rdt.max_rmid != 0) {
      std::string text = "RMIDs up to " + std::to_string(rdt.max_rmid);
      if (rdt.l3_max_rmid != 0) {
        text += "; L3" + std::string(rdt.l3_occupancy != 0 ? " occupancy" : "") +
                (rdt.l3_total_bandwidth != 0 ? " total-bandwidth" : "") +
                (rdt.l3_local_bandwidth != 0 ? " local-bandwidth" : "") + ", " +
                std::to_string(rdt.counter_width) + "-bit counters of " +
                std::to_string(rdt.conversion_factor) + " bytes";
      }
      lines->push_back({"RDT monitoring", text});
    }
    std::string text;
    if (rdt.l3_classes != 0) {
      text += "L3 " + std::to_string(rdt.l3_cbm_length) + "-bit masks, " +
              std::to_string(rdt.l3_classes) + " classes" + (rdt.l3_cdp != 0 ? ", CDP" : "");
    }
    if (rdt.l2_classes != 0) {
      text += (text.empty() ? "" : "; ") + std::string("L2 ") + std::to_string(rdt.l2_cbm_length) +
              "-bit masks, " + std::to_string(rdt.l2_classes) + " classes" +
              (rdt.l2_cdp != 0 ? ", CDP" : "");
    }
    if (rdt.mba_classes != 0) {
      text +=
          (text.empty() ? "" : "; ") + std::string("memory bandwidth ") +
          std::to_string(rdt.mba_classes) + " classes" +
          (rdt.mba_max_throttle != 0 ? ", throttle up to " + std::to_string(rdt.mba_max_throttle)
                                     : "") +
          (rdt.mba_bandwidth_bits != 0
               ? ", " + std::to_string(rdt.mba_bandwidth_bits) + "-bit limits"
               : "");
    }
    if (!text.empty()) lines->push_back({"RDT allocation", text});
  }
  cpuidlib::ProcessorTrace pt;
  if (cpuidlib::GetProcessorTrace(s, &pt)) {
    lines->push_back({"Processor Trace", std::to_string(pt.address_ranges) + " address ranges" +
                                             ((pt.output & 1) != 0 ? ", ToPA" : "") +
                                             ((pt.output & 4) != 0 ? ", single range" : "") +
                                             ((pt.capabilities & 1) != 0 ? ", CR3 filter" : "") +
                                             ((pt.capabilities & 8) != 0 ? ", MTC" : "") +
                                             ((pt.capabilities & 16) != 0 ? ", PTWRITE" : "")});
  }
}

}  // namespace

void WriteSummary(FILE* output, const ProcessorReport& report, const MachineView& machine) {
  if (!report.cpuid) {
    std::fputs("CPUID: not supported\n", output);
    return;
  }
  const cpuidlib::Snapshot& s = machine.processors[machine.tested].snapshot;
  Lines lines;
  AddIdentity(report, machine, &lines);
  AddFrequencies(s, "", &lines);
  AddCaches(machine, &lines);
  AddTlbs(s, "", &lines);
  AddCoreTypes(machine, &lines);
  AddSecurity(s, &lines);
  AddMonitoring(s, &lines);
  size_t width = 0;
  for (const auto& line : lines) {
    if (line.first.size() + 2 > width) width = line.first.size() + 2;
  }
  for (const auto& line : lines) {
    const std::string key = line.first.empty() ? "" : line.first + ":";
    std::fprintf(output, "%-*s%s\n", static_cast<int>(width), key.c_str(), line.second.c_str());
  }
}
