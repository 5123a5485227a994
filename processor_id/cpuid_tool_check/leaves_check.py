#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the program's address sizes, frequencies, TLBs, SGX, SEV, RDT and
Processor Trace against Debian's cpuid decoding of the same dumps: every
value that both give must agree, but for the disagreements listed in
EXPLAINED, each with its reason. Where cpuid gives no crystal (it shows 0
Hz), our TSC from the SDM's crystal table must lie within 1% of the base
frequency cpuid shows from leaf 0x16. Then each leaf 2 descriptor byte
alone, read by us and by cpuid, as the caches' check does.

    leaves_check.py TEST_CPUID DUMP_DIR
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import to_cpuid_r  # noqa: E402
from caches_check import descriptor_processors, number, sections, ways_range  # noqa: E402

# (dump, value) -> why we differ from cpuid's reading.
AMD_BANDWIDTH = (
    "cpuid reads 0x80000020.1 EAX as a capacity bitmask's length minus one; AMD's APM "
    "and Linux's resctrl read it as the bandwidth limit's width, one less"
)
EXPLAINED = {
    ("AuthenticAMD0A40F41_K19_Rembrandt_01_CPUID.txt", "rdt.memory_bandwidth.bandwidth_bits"): (
        AMD_BANDWIDTH
    ),
    ("AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt", "rdt.memory_bandwidth.bandwidth_bits"): (
        AMD_BANDWIDTH
    ),
}

# cpuid prints leaf 0x18's level field plus one (an invalid sub-leaf's 0 as
# 1); the SDM's field "starts at 1", as Alder Lake-N's 48-entry L1 data TLB
# and 2048-entry shared L2 TLB show it.
LEAF18_LEVEL = "cpuid shows leaf 0x18's level one higher than its field, which starts at 1"

# Converted for cpuid, a dump keeps the first line of each sub-leaf across
# its processors: a hybrid one's first processor may stop short of
# sub-leaves that a later one has.
BEYOND_HIGHEST = (
    "only a later processor of the dump has it; the first one's sub-leaf 0 ends its list before"
)

# The SDM's second arrays of these descriptors, which cpuid leaves out.
SECOND_ARRAYS = {
    0x63: {"level": 1, "type": "data", "page_sizes": [1 << 30], "entries": 4, "ways": (4, 4)},
    0xC3: {"level": 2, "type": "unified", "page_sizes": [1 << 30], "entries": 16, "ways": (4, 4)},
}

# Descriptors cpuid decodes otherwise than the SDM's current table, which
# the library follows, each with its reason.
DESCRIPTORS_EXPLAINED = {
    0x02: "the SDM: 'Instruction TLB: 4 MByte pages, fully associative, 2 entries'; "
    "cpuid says 4-way",
    0x63: "the SDM adds 'a separate array with 1 GByte pages, 4-way set associative, "
    "4 entries', which cpuid leaves out",
    0xC3: "the SDM adds 'Also 1GBbyte pages, 4-way, 16 entries', which cpuid leaves out",
    0x90: "an older table's (Itanium's), not the SDM's current one",
    0x96: "an older table's (Itanium's), not the SDM's current one",
    0x9B: "an older table's (Itanium's), not the SDM's current one",
}

TLB_TYPES = {
    "data TLB": "data",
    "instruction TLB": "instruction",
    "unified TLB": "unified",
    "load-only TLB": "load",
    "store-only TLB": "store",
}
PAGES = {"4K": 4096, "2M": 2 << 20, "4M": 4 << 20, "1G": 1 << 30}


def flag(text):
    return text.strip() == "true"


def leaf18_tlbs(items):
    values = dict(items)
    kind = values.get("translation cache type", "")
    if kind not in TLB_TYPES:
        return []
    pages = [
        PAGES[size]
        for size in ("4K", "2M", "4M", "1G")
        if flag(values.get("%sB page size entries supported" % size, "false"))
    ]
    ways = number(values["ways of associativity"])
    sets = number(values["number of sets"])
    full = flag(values.get("fully associative", "false"))
    return [
        {
            "level": number(values["translation cache level"]) - 1,
            "type": TLB_TYPES[kind],
            "page_sizes": pages,
            "entries": ways * sets,
            "ways": (0, 0) if full else (ways, ways),
        }
    ]


DESCRIPTOR = re.compile(r"0x([0-9a-f]{2}): (L1 |L2 |micro-)?(data |instruction )?TLB: (.*)")


def descriptor_tlb(line):
    """A leaf 2 descriptor's TLB as cpuid words it: "0xb0: instruction TLB:
    4K, 4-way, 128 entries", "0x50: instruction TLB: 4K & 2M/4M pages, 64
    entries", "0xc1: L2 TLB: 4K/2M pages, 8-way, 1024 entries"."""
    match = DESCRIPTOR.match(line)
    if not match:
        return None
    code, level, kind, rest = match.groups()
    parts = [part.strip() for part in rest.split(",")]
    pages = [PAGES[size] for size in ("4K", "2M", "4M", "1G") if size in parts[0]]
    ways = None
    if len(parts) == 3:
        ways = (0, 0) if parts[1] == "fully" else (int(parts[1].split("-")[0]),) * 2
    entries = max(int(n) for n in parts[-1].split()[0].split("/"))
    return int(code, 16), {
        "level": 2 if level == "L2 " else 1,
        "type": "unified" if level == "L2 " else (kind or "data ").strip(),
        "page_sizes": pages,
        "entries": entries,
        "ways": ways,
    }


def amd_tlbs(header, items, vendor):
    """0x80000005's, 0x80000006's and 0x80000019's TLBs (not Intel's, who
    reserve the first two)."""
    places = {
        "L1 TLB/cache information: 2M/4M pages & L1 TLB (0x80000005/eax)": (1, ["2M", "4M"]),
        "L1 TLB/cache information: 4K pages & L1 TLB (0x80000005/ebx)": (1, ["4K"]),
        "L2 TLB/cache information: 2M/4M pages & L2 TLB (0x80000006/eax)": (2, ["2M", "4M"]),
        "L2 TLB/cache information: 4K pages & L2 TLB (0x80000006/ebx)": (2, ["4K"]),
        "L1 TLB information: 1G pages (0x80000019/eax)": (1, ["1G"]),
        "L2 TLB information: 1G pages (0x80000019/ebx)": (2, ["1G"]),
    }
    if header not in places or vendor == "GenuineIntel":
        return []
    level, pages = places[header]
    values = dict(items)
    found = []
    for kind in ("data", "instruction"):
        text = values.get("%s associativity" % kind, "0x0 (0)")
        entries = number(values.get("%s # entries" % kind, "0"))
        if "0x80000005" in header:
            raw = number(text)
            ways = None if raw == 0 else (0, 0) if raw == 0xFF else (raw, raw)
        else:
            ways = ways_range(text)
        if ways is None or entries == 0:
            continue
        found.append(
            {
                "level": level,
                "type": kind,
                "page_sizes": [PAGES[size] for size in pages],
                "entries": entries,
                "ways": ways,
            }
        )
    return found


def tlb_key(tlb):
    return (tlb["level"], tlb["type"], tuple(tlb["page_sizes"]), tlb["entries"])


PT_NAMES = {
    "IA32_RTIT_CR3_MATCH is accessible": "cr3_filtering",
    "configurable PSB & cycle-accurate": "psb_cyc",
    "IP & TraceStop filtering; PT preserve": "ip_filtering",
    "MTC timing packet; suppress COFI-based": "mtc",
    "PTWRITE support": "ptwrite",
    "power event trace support": "power_event_trace",
    "IA32_RTIT_CTL EventEn enable supported": "event_trace",
    "IA32_RTIT_CTL DisTNT disable supported": "tnt_disable",
    "ToPA output scheme support": "topa_output",
    "ToPA can hold many output entries": "topa_multiple_entries",
    "single-range output scheme support": "single_range_output",
    "output to trace transport": "output_subsys",
    "IP payloads have LIP values & CS": "payloads_lip",
    "configurable address ranges": "num_address_ranges",
    "supported MTC periods bitmask": "mtc_periods",
    "supported cycle threshold bitmask": "cycle_thresholds",
    "supported config PSB freq bitmask": "psb_periods",
}


def value_of(text):
    text = text.strip()
    if text in ("true", "false"):
        return text == "true"
    return number(text)


def member(report, path):
    value = report
    for part in path.split("."):
        if value is None:
            return None
        value = value.get(part)
    return value


def pairs(report, output, vendor, highest18):
    """(name, ours, cpuid's) for each value both give, and the two TLB
    lists."""
    found, theirs_tlbs, leaf18, leaf2 = [], [], [], []
    ratio = crystal = base = None
    explained = []

    def compare(path, theirs, absent=None):
        """Ours at the JSON path beside cpuid's; absent stands for our null."""
        ours = member(report, path)
        found.append((path, absent if ours is None else ours, theirs))

    for header, items in sections(output):
        values = dict(items)
        if header == "Physical Address and Linear Address Size (0x80000008/eax)":
            compare("address_sizes.physical", number(values["maximum physical address bits"]))
            compare("address_sizes.linear", number(values["maximum linear (virtual) address bits"]))
            compare(
                "address_sizes.guest_physical",
                number(values["maximum guest physical address bits"]),
                absent=0,
            )
        elif header == "Advanced Power Management Features (0x80000007/edx)":
            compare("frequencies.tsc_invariant", flag(values["TscInvariant"]))
        elif header == "Time Stamp Counter/Core Crystal Clock Information (0x15)":
            ratio = values["TSC/clock ratio"]
            crystal = int(values["nominal core crystal clock"].split()[0])
        elif header == "Processor Frequency Information (0x16)":
            for key, name in (
                ("Core Base Frequency (MHz)", "base_mhz"),
                ("Core Maximum Frequency (MHz)", "max_mhz"),
                ("Bus (Reference) Frequency (MHz)", "bus_mhz"),
            ):
                if name == "base_mhz":
                    base = number(values[key])
                compare("frequencies." + name, number(values[key]), absent=0)
        elif header.startswith("Deterministic Address Translation Parameters (0x18/"):
            subleaf = int(header.split("/")[1].rstrip(")"), 16)
            tlbs = leaf18_tlbs(items)
            if subleaf > highest18:
                explained += [
                    "leaf 0x18's sub-leaf %d (%s)" % (subleaf, BEYOND_HIGHEST) for _ in tlbs
                ]
                continue
            leaf18 += tlbs
            explained += ["a leaf 0x18 TLB's level (%s)" % LEAF18_LEVEL for _ in tlbs]
        elif header == "cache and TLB information (2)" and vendor == "GenuineIntel":
            for key, _ in items:
                parsed = descriptor_tlb(key)
                if parsed:
                    leaf2.append(parsed[1])
                    if parsed[0] == 0x02:
                        parsed[1]["ways"] = None
                        explained.append(
                            "descriptor 0x02's ways (%s)" % DESCRIPTORS_EXPLAINED[0x02]
                        )
                    if parsed[0] in SECOND_ARRAYS:
                        leaf2.append(SECOND_ARRAYS[parsed[0]])
                        explained.append(
                            "descriptor 0x%02x's 1 GB TLB (%s)"
                            % (parsed[0], DESCRIPTORS_EXPLAINED[parsed[0]])
                        )
        elif header == "Software Guard Extensions (SGX) capability (0x12/0)" and report["sgx"]:
            sgx = report["sgx"]
            found.append(("sgx.sgx1", sgx["sgx1"], flag(values["SGX1 supported"])))
            found.append(("sgx.sgx2", sgx["sgx2"], flag(values["SGX2 supported"])))
            for key, name in (
                ("MaxEnclaveSize_Not64 (log2)", "max_enclave_size_32"),
                ("MaxEnclaveSize_64 (log2)", "max_enclave_size_64"),
            ):
                found.append(("sgx." + name, sgx[name], 1 << number(values[key])))
        elif header == "AMD Secure Encryption (0x8000001f)":
            sev = report["sev"]
            sme, encrypted = flag(values[KEY_SME]), flag(values[KEY_SEV])
            found.append(("sev", sev is not None, sme or encrypted))
            if sev:
                for key, name in (
                    (KEY_SME, "sme"),
                    (KEY_SEV, "sev"),
                    ("SEV-ES: SEV encrypted state support", "sev_es"),
                    ("SEV-SNP: SEV secure nested paging", "sev_snp"),
                    ("encryption bit position in PTE", "c_bit"),
                    ("physical address space width reduction", "phys_addr_reduction"),
                    ("number of SEV-enabled guests supported", "encrypted_guests"),
                    ("minimum SEV guest ASID", "min_asid_no_es"),
                ):
                    found.append(("sev." + name, sev[name] or 0, value_of(values[key])))
        elif header == "Quality of Service Monitoring Resource Type (0xf/0)" and member(
            report, "rdt.monitoring"
        ):
            compare("rdt.monitoring.max_rmid", number(values["Maximum range of RMID"]), absent=0)
        elif header == "L3 Cache Quality of Service Monitoring (0xf/1)" and member(
            report, "rdt.monitoring.l3_max_rmid"
        ):
            for key, name in (
                ("Conversion factor from IA32_QM_CTR to bytes", "conversion_factor"),
                ("Maximum range of RMID", "l3_max_rmid"),
                ("Counter width", "counter_width"),
                ("supports L3 occupancy monitoring", "l3_occupancy"),
                ("supports L3 total bandwidth monitoring", "l3_total_bandwidth"),
                ("supports L3 local bandwidth monitoring", "l3_local_bandwidth"),
            ):
                compare("rdt.monitoring." + name, value_of(values[key]))
        elif header == "L3 Cache Allocation Technology (0x10/1)" and member(
            report, "rdt.l3_allocation"
        ):
            compare("rdt.l3_allocation.cbm_length", number(values["length of capacity bit mask"]))
            compare("rdt.l3_allocation.classes", number(values["highest COS number supported"]) + 1)
            compare("rdt.l3_allocation.cdp", flag(values["code and data prioritization supported"]))
        elif header == "PQoS Enforcement for L3 External Bandwidth (0x80000020/1)":
            compare(
                "rdt.memory_bandwidth.bandwidth_bits", number(values["capacity bitmask length"])
            )
            compare(
                "rdt.memory_bandwidth.classes", number(values["number of classes of service"]) + 1
            )
        elif header == "Intel Processor Trace (0x14)" and report["pt"]:
            for key, name in PT_NAMES.items():
                if key in values:
                    found.append(("pt." + name, report["pt"][name], value_of(values[key])))
    if ratio is not None and crystal:
        numerator, denominator = (int(n) for n in ratio.split("/"))
        if numerator and denominator:
            compare("frequencies.crystal_hz", crystal)
            compare("frequencies.tsc_hz", crystal * numerator // denominator)
    if leaf18:
        theirs_tlbs = leaf18
        explained = [e for e in explained if "0x18" in e]
    else:
        theirs_tlbs = leaf2
        explained = [e for e in explained if "0x18" not in e]
    if vendor != "GenuineIntel":
        for header, items in sections(output):
            theirs_tlbs += amd_tlbs(header, items, vendor)
    # Where cpuid gives no crystal, Intel's TSC runs at leaf 0x16's base.
    tsc = member(report, "frequencies.tsc_hz")
    if not crystal and base and tsc:
        found.append(
            ("frequencies.tsc_hz within 1% of the base", True, abs(tsc - base * 1e6) <= base * 1e4)
        )
    return found, theirs_tlbs, explained


KEY_SME = "SME: secure memory encryption support"
KEY_SEV = "SEV: secure encrypted virtualize support"


def compare_tlbs(name, ours, theirs, failures):
    """Each of cpuid's TLBs among ours, alike in ways, and no other of ours."""
    left = list(ours or [])
    checked = 0
    for tlb in theirs:
        match = next((t for t in left if tlb_key(t) == tlb_key(tlb)), None)
        checked += 1
        if match is None:
            failures.append("%s: cpuid's TLB %s is not ours" % (name, tlb))
            continue
        left.remove(match)
        ways = tlb["ways"]
        if ways is not None and not (
            match["ways"] is not None and ways[0] <= match["ways"] <= ways[1]
        ):
            failures.append("%s: TLB %s has %s ways for us" % (name, tlb, match["ways"]))
    for tlb in left:
        failures.append("%s: our TLB %s is not cpuid's" % (name, tlb))
    return checked


def check_descriptors(program):
    """Each descriptor byte 0x00 to 0xFF alone in leaf 2 of a family 6 Intel
    processor, read by us and by cpuid -f: the same TLBs, or none, but for
    DESCRIPTORS_EXPLAINED."""
    with descriptor_processors([0x6F6] * 256, range(256)) as (raw, decoded):
        theirs = {}
        for line in decoded.splitlines():
            parsed = descriptor_tlb(line.strip())
            if parsed:
                theirs.setdefault(parsed[0], []).append(parsed[1])
        failures, explained, with_tlbs = [], 0, 0
        for code in range(256):
            report = to_cpuid_r.report_of(program, raw, "--cpu", str(code))
            mine = []
            if report["tlbs"]:
                mine = report["tlbs"]
                with_tlbs += 1
            problems = []
            compare_tlbs("descriptor 0x%02x" % code, mine, theirs.get(code, []), problems)
            if problems and code in DESCRIPTORS_EXPLAINED:
                explained += 1
                print("descriptor 0x%02x: %s" % (code, DESCRIPTORS_EXPLAINED[code]))
                continue
            if not problems and code in DESCRIPTORS_EXPLAINED:
                problems.append("descriptor 0x%02x is explained but agrees" % code)
            failures += problems
    for line in failures:
        print("FAIL: " + line)
    print(
        "leaf 2: 256 descriptors checked, %d naming TLBs for us, %d disagreements explained"
        % (with_tlbs, explained)
    )
    return not failures


def main(program, dump_dir):
    failed = not check_descriptors(program)
    seen = set()
    total = 0
    for name, dump in to_cpuid_r.dump_files(dump_dir):
        report = to_cpuid_r.report_of(program, dump)
        if not report["cpuid"]:
            continue
        output = to_cpuid_r.decode_with_cpuid(dump)
        highest18 = to_cpuid_r.read_dump(dump, trim=True).get((0x18, 0), (0,))[0]
        found, theirs_tlbs, disagreements = pairs(report, output, report["vendor"], highest18)
        failures = []
        for value, mine, other in found:
            if mine == other:
                continue
            reason = EXPLAINED.get((name, value))
            seen.add((name, value))
            if reason is None:
                failures.append("%s is %s for cpuid, %s for us" % (value, other, mine))
            else:
                disagreements.append("%s (%s)" % (value, reason))
        checked = len(found) + compare_tlbs("TLBs", report["tlbs"], theirs_tlbs, failures)
        for line in failures:
            failed = True
            print("FAIL: %s: %s" % (name, line))
        total += checked
        print(
            "%s: %d values checked, %d disagreements%s"
            % (name, checked, len(disagreements), "".join("\n    " + d for d in disagreements))
        )
    failed = to_cpuid_r.stale_explanations(EXPLAINED, seen) or failed
    print("%d values checked" % total)
    return 1 if failed else 0


if __name__ == "__main__":
    to_cpuid_r.run_check(main, sys.argv[1], sys.argv[2])
