// SPDX-License-Identifier: MIT
#include "json_leaves.h"

#include <string>

namespace {

std::string Number(uint64_t value) { return value != 0 ? std::to_string(value) : "null"; }

const char* Flag(uint32_t value) { return value != 0 ? "true" : "false"; }

void WriteAddressSizes(FILE* output, const cpuidlib::Snapshot& snapshot) {
  cpuidlib::AddressSizes sizes;
  if (!cpuidlib::GetAddressSizes(snapshot, &sizes)) {
    std::fputs("\"address_sizes\": null", output);
    return;
  }
  std::fprintf(output,
               "\"address_sizes\": {\"physical\": %u, \"linear\": %u, \"guest_physical\": %s}",
               sizes.physical, sizes.linear, Number(sizes.guest_physical).c_str());
}

const char* FrequencySource(uint32_t source) {
  switch (source) {
    case CPUIDLIB_TSC_FROM_LEAF_15:
      return "\"leaf_15\"";
    case CPUIDLIB_TSC_FROM_CRYSTAL_TABLE:
      return "\"crystal_table\"";
    case CPUIDLIB_TSC_FROM_LEAF_16:
      return "\"leaf_16\"";
    case CPUIDLIB_TSC_FROM_HYPERVISOR:
      return "\"hypervisor\"";
    default:
      return "null";
  }
}

void WriteSgx(FILE* output, const cpuidlib::Snapshot& snapshot) {
  cpuidlib::Sgx sgx;
  if (!cpuidlib::GetSgx(snapshot, &sgx)) {
    std::fputs("\"sgx\": null", output);
    return;
  }
  std::fprintf(output,
               "\"sgx\": {\"sgx1\": %s, \"sgx2\": %s, \"max_enclave_size_32\": %s, "
               "\"max_enclave_size_64\": %s, \"epc\": [",
               Flag(sgx.sgx1), Flag(sgx.sgx2), Number(sgx.max_enclave_size_32).c_str(),
               Number(sgx.max_enclave_size_64).c_str());
  for (uint32_t i = 0; i < sgx.epc_count; ++i) {
    std::fprintf(output, "%s{\"base\": %s, \"size\": %s}", i == 0 ? "" : ", ",
                 std::to_string(sgx.epc[i].base).c_str(), std::to_string(sgx.epc[i].size).c_str());
  }
  std::fputs("]}", output);
}

void WriteSev(FILE* output, const cpuidlib::Snapshot& snapshot) {
  cpuidlib::Sev sev;
  if (!cpuidlib::GetSev(snapshot, &sev)) {
    std::fputs("\"sev\": null", output);
    return;
  }
  std::fprintf(
      output,
      "\"sev\": {\"sme\": %s, \"sev\": %s, \"sev_es\": %s, \"sev_snp\": %s, \"c_bit\": %s, "
      "\"phys_addr_reduction\": %u, \"encrypted_guests\": %u, \"min_asid_no_es\": %u}",
      Flag(sev.sme), Flag(sev.sev), Flag(sev.sev_es), Flag(sev.sev_snp), Number(sev.c_bit).c_str(),
      sev.phys_addr_reduction, sev.encrypted_guests, sev.min_asid_no_es);
}

void WriteRdt(FILE* output, const cpuidlib::Snapshot& snapshot) {
  cpuidlib::Rdt rdt;
  if (!cpuidlib::GetRdt(snapshot, &rdt)) {
    std::fputs("\"rdt\": null", output);
    return;
  }
  std::fputs("\"rdt\": {\"monitoring\": ", output);
  if (rdt.max_rmid != 0 || rdt.l3_max_rmid != 0) {
    const bool l3 = rdt.l3_max_rmid != 0;
    std::fprintf(output,
                 "{\"max_rmid\": %u, \"l3_max_rmid\": %s, \"conversion_factor\": %s, "
                 "\"counter_width\": %s, \"l3_occupancy\": %s, \"l3_total_bandwidth\": %s, "
                 "\"l3_local_bandwidth\": %s}",
                 rdt.max_rmid, l3 ? std::to_string(rdt.l3_max_rmid).c_str() : "null",
                 Number(rdt.conversion_factor).c_str(), Number(rdt.counter_width).c_str(),
                 l3 ? Flag(rdt.l3_occupancy) : "null", l3 ? Flag(rdt.l3_total_bandwidth) : "null",
                 l3 ? Flag(rdt.l3_local_bandwidth) : "null");
  } else {
    std::fputs("null", output);
  }
  const struct {
    const char* key;
    uint32_t length, classes, cdp;
  } caches[] = {{"l3_allocation", rdt.l3_cbm_length, rdt.l3_classes, rdt.l3_cdp},
                {"l2_allocation", rdt.l2_cbm_length, rdt.l2_classes, rdt.l2_cdp}};
  for (const auto& cache : caches) {
    if (cache.classes == 0) {
      std::fprintf(output, ", \"%s\": null", cache.key);
      continue;
    }
    std::fprintf(output, ", \"%s\": {\"cbm_length\": %u, \"classes\": %u, \"cdp\": %s}", cache.key,
                 cache.length, cache.classes, Flag(cache.cdp));
  }
  if (rdt.mba_classes == 0) {
    std::fputs(", \"memory_bandwidth\": null}", output);
    return;
  }
  // Intel throttles by a delay, AMD limits by a bandwidth value.
  const bool intel = rdt.mba_max_throttle != 0;
  std::fprintf(output,
               ", \"memory_bandwidth\": {\"classes\": %u, \"max_throttle\": %s, \"linear\": %s, "
               "\"bandwidth_bits\": %s}}",
               rdt.mba_classes, Number(rdt.mba_max_throttle).c_str(),
               intel ? Flag(rdt.mba_linear) : "null", Number(rdt.mba_bandwidth_bits).c_str());
}

// Linux's names of the capabilities (intel_pt/caps), by their bits.
struct TraceCapability {
  char name[24];
  bool output;  // in 0x14.0 ECX, else EBX
  int bit;
};
constexpr TraceCapability kTraceCapabilities[] = {
    {"cr3_filtering", false, 0},
    {"psb_cyc", false, 1},
    {"ip_filtering", false, 2},
    {"mtc", false, 3},
    {"ptwrite", false, 4},
    {"power_event_trace", false, 5},
    {"event_trace", false, 7},
    {"tnt_disable", false, 8},
    {"topa_output", true, 0},
    {"topa_multiple_entries", true, 1},
    {"single_range_output", true, 2},
    {"output_subsys", true, 3},
    {"payloads_lip", true, 31},
};

void WriteProcessorTrace(FILE* output, const cpuidlib::Snapshot& snapshot) {
  cpuidlib::ProcessorTrace pt;
  if (!cpuidlib::GetProcessorTrace(snapshot, &pt)) {
    std::fputs("\"pt\": null", output);
    return;
  }
  std::fputs("\"pt\": {", output);
  for (const TraceCapability& capability : kTraceCapabilities) {
    const uint32_t word = capability.output ? pt.output : pt.capabilities;
    std::fprintf(output, "\"%s\": %s, ", capability.name, Flag((word >> capability.bit) & 1));
  }
  std::fprintf(output,
               "\"num_address_ranges\": %u, \"mtc_periods\": %u, \"cycle_thresholds\": %u, "
               "\"psb_periods\": %u}",
               pt.address_ranges, pt.mtc_periods, pt.cycle_thresholds, pt.psb_periods);
}

}  // namespace

const char* TlbTypeName(uint32_t type) {
  switch (type) {
    case CPUIDLIB_TLB_DATA:
      return "data";
    case CPUIDLIB_TLB_INSTRUCTION:
      return "instruction";
    case CPUIDLIB_TLB_LOAD:
      return "load";
    case CPUIDLIB_TLB_STORE:
      return "store";
    default:
      return "unified";
  }
}

void WriteFrequencies(FILE* output, const cpuidlib::Snapshot& snapshot) {
  cpuidlib::Frequencies f;
  if (!cpuidlib::GetFrequencies(snapshot, &f)) {
    std::fputs("null", output);
    return;
  }
  std::fprintf(output,
               "{\"base_mhz\": %s, \"max_mhz\": %s, \"bus_mhz\": %s, \"tsc_hz\": %s, "
               "\"crystal_hz\": %s, \"tsc_invariant\": %s, \"source\": %s}",
               Number(f.base_mhz).c_str(), Number(f.max_mhz).c_str(), Number(f.bus_mhz).c_str(),
               Number(f.tsc_hz).c_str(), Number(f.crystal_hz).c_str(),
               f.tsc_invariant < 0 ? "null" : Flag(static_cast<uint32_t>(f.tsc_invariant)),
               FrequencySource(f.source));
}

void WriteTlbs(FILE* output, const cpuidlib::Snapshot& snapshot) {
  const int count = cpuidlib::TlbCount(snapshot);
  if (count <= 0) {
    std::fputs("null", output);
    return;
  }
  std::fputs("[", output);
  for (int i = 0; i < count; ++i) {
    cpuidlib::Tlb tlb;
    cpuidlib::GetTlb(snapshot, i, &tlb);
    std::fprintf(output, "%s{\"level\": %u, \"type\": \"%s\", \"page_sizes\": [",
                 i == 0 ? "" : ", ", tlb.level, TlbTypeName(tlb.type));
    const uint64_t sizes[] = {4096, uint64_t{2} << 20, uint64_t{4} << 20, uint64_t{1} << 30};
    const char* separator = "";
    for (int bit = 0; bit < 4; ++bit) {
      if (((tlb.page_sizes >> bit) & 1) == 0) continue;
      std::fprintf(output, "%s%s", separator, std::to_string(sizes[bit]).c_str());
      separator = ", ";
    }
    std::fprintf(
        output, "], \"entries\": %u, \"ways\": %s}", tlb.entries,
        tlb.ways == CPUIDLIB_TLB_WAYS_NOT_SAID ? "null" : std::to_string(tlb.ways).c_str());
  }
  std::fputs("]", output);
}

void WriteLeafKeys(FILE* output, const cpuidlib::Snapshot& snapshot) {
  std::fputs(", ", output);
  WriteAddressSizes(output, snapshot);
  std::fputs(", \"frequencies\": ", output);
  WriteFrequencies(output, snapshot);
  std::fputs(", \"tlbs\": ", output);
  WriteTlbs(output, snapshot);
  std::fputs(", ", output);
  WriteSgx(output, snapshot);
  std::fputs(", ", output);
  WriteSev(output, snapshot);
  std::fprintf(output, ", \"tdx\": %s, ",
               cpuidlib::IsTdxGuest(snapshot) ? "{\"guest\": true}" : "null");
  WriteRdt(output, snapshot);
  std::fputs(", ", output);
  WriteProcessorTrace(output, snapshot);
}
