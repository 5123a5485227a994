#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the program's caches against Debian's cpuid decoding of the same
dumps: for each dump, the caches cpuid decodes from the best source it
holds (leaf 4 or 0x8000001D, then Intel's leaf 2 descriptors, then
0x80000005 and 0x80000006) must be ours, size, ways, line size and sets
alike, but for the disagreements listed in EXPLAINED, each with its reason.
    caches_check.py TEST_CPUID DUMP_DIR
"""
import contextlib
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import to_cpuid_r  # noqa: E402

# (dump, cache, field) -> why we differ from cpuid's reading.
EXPLAINED = {
    (
        "CentaurHauls000067A_C5C_Ezra_CPUID.txt",
        "L2",
        "size",
    ): "the VIA C3 keeps its L2 in 0x80000006 ECX as 0x80000005 lays out an L1: "
    "64 KB in [31:24], where cpuid reads [31:16] as 16388 KB",
    (
        "CentaurHauls000067A_C5C_Ezra_CPUID.txt",
        "L2",
        "ways",
    ): "the same VIA C3 layout: 4 ways in [23:16], where cpuid reads [15:12] as L2 off",
}

KINDS = {"data": 1, "instruction": 2, "unified": 3}
NAMES = {1: "d", 2: "i", 3: ""}


def number(text):
    """The value of "0x40 (64)", "64" or "49152 (48 KB)"."""
    match = re.search(r"\((\d+)\)", text)
    if text.startswith("0x") and match:
        return int(match.group(1))
    return int(text.split()[0], 0)


def ways_range(text):
    """cpuid's associativity: "0x4 (4)", "8-way (6)", "16 to 31-way (8)",
    "full (15)", "L2 off (0)": the range of ways it allows, 0 for full, None
    for none."""
    if text.startswith("full"):
        return (0, 0)
    if "off" in text or text.startswith("0x0 "):
        return None
    match = re.match(r"(\d+) to (\d+)-way", text)
    if match:
        return (int(match.group(1)), int(match.group(2)))
    match = re.match(r"(\d+)-way", text)
    if match:
        return (int(match.group(1)), int(match.group(1)))
    value = number(text)
    return (0, 0) if value == 0xFF else (value, value)


def sections(output):
    """cpuid -f's decoding as (header, [(key, value)]) in its order."""
    result = []
    for line in output.splitlines():
        if line.startswith("   ") and not line.startswith("      "):
            result.append((line.strip().rstrip(":"), []))
        elif line.startswith("      ") and result:
            key, _, value = line.strip().partition("=")
            result[-1][1].append((key.strip(), value.strip()))
    return result


def deterministic(items, keys):
    """The caches of a leaf 4 or 0x8000001D section, one a "--- cache N ---"."""
    caches, current = [], None
    for key, value in items:
        if key.startswith("--- cache"):
            current = {}
            caches.append(current)
            continue
        if current is None:
            continue
        for field, names in keys.items():
            if key in names:
                current[field] = value
    found = []
    for cache in caches:
        kind = cache["type"].split()[0]
        if kind not in KINDS:
            continue
        full = cache.get("full", "false") == "true"
        found.append(
            {
                "level": number(cache["level"]),
                "type": KINDS[kind],
                "size": number(cache["size"]),
                "ways": (0, 0) if full else (number(cache["ways"]),) * 2,
                "line": number(cache["line"]),
                "sets": number(cache["sets"]),
            }
        )
    return found


DETERMINISTIC_4 = {
    "type": ["cache type"],
    "level": ["cache level"],
    "full": ["fully associative cache"],
    "line": ["system coherency line size"],
    "ways": ["ways of associativity"],
    "sets": ["number of sets (s)"],
    "size": ["(size synth)"],
}
DETERMINISTIC_1D = {
    "type": ["type"],
    "level": ["level"],
    "full": ["fully associative"],
    "line": ["line size in bytes"],
    "ways": ["number of ways"],
    "sets": ["number of sets"],
    "size": ["(synth size)"],
}

DESCRIPTOR = re.compile(
    r"0x[0-9a-f]{2}: L([123]) (data |instruction )?cache: ([\d.]+)([KM]), (\d+)-way.*?(\d+)[ -]byte"
)


def descriptors(items):
    found = []
    for key, _ in items:
        match = DESCRIPTOR.match(key)
        if not match:
            continue
        level, kind, size, unit, ways, line = match.groups()
        found.append(
            {
                "level": int(level),
                "type": KINDS[(kind or "unified ").strip()],
                "size": int(float(size) * (1024 if unit == "K" else 1 << 20)),
                "ways": (int(ways), int(ways)),
                "line": int(line),
            }
        )
    return found


def extended(header, items, vendor):
    """A cache of 0x80000005 (not Intel's) or 0x80000006."""
    values = dict(items)
    places = {
        "L1 data cache information (0x80000005/ecx)": (1, 1, "size (KB)", 1024),
        "L1 instruction cache information (0x80000005/edx)": (1, 2, "size (KB)", 1024),
        "L2 unified cache information (0x80000006/ecx)": (2, 3, "size (KB)", 1024),
        "L3 cache information (0x80000006/edx)": (3, 3, "size (in 512KB units)", 512 * 1024),
    }
    if header not in places:
        return []
    level, kind, size_key, unit = places[header]
    if level == 1 and vendor == "GenuineIntel":
        return []
    if level == 3 and vendor not in ("AuthenticAMD", "HygonGenuine"):
        return []
    ways = ways_range(values.get("associativity", "0x0 (0)"))
    size = number(values.get(size_key, "0")) * unit
    if size == 0 or (ways is None and level != 2):
        return []
    return [
        {
            "level": level,
            "type": kind,
            "size": size,
            "ways": ways,
            "line": number(values.get("line size (bytes)", "0")),
        }
    ]


def cpuid_caches(dump, vendor):
    output = to_cpuid_r.decode_with_cpuid(dump)
    best, leaf2, legacy = [], [], []
    for header, items in sections(output):
        if header == "deterministic cache parameters (4)":
            best += deterministic(items, DETERMINISTIC_4)
        elif header == "Cache Properties (0x8000001d)":
            best += deterministic(items, DETERMINISTIC_1D)
        elif header == "cache and TLB information (2)" and vendor == "GenuineIntel":
            leaf2 += descriptors(items)
        else:
            legacy += extended(header, items, vendor)
    found = {}
    for source in (best, leaf2 if not best else [], legacy):
        for cache in source:
            found.setdefault((cache["level"], cache["type"]), cache)
    return found


# Descriptors cpuid decodes as caches that the library leaves out: Itanium's,
# which no x86 processor reports.
OLDER_DESCRIPTORS = {0x10, 0x15, 0x1A, 0x77, 0x7E, 0x88, 0x89, 0x8A, 0x8D}

DESCRIPTOR_LINE = re.compile(
    r"0x([0-9a-f]{2}): L([123]) (data |instruction )?cache: ([\d.]+)([KM])[^,]*, (\d+)-way.*?(\d+)[ -]byte"
)


@contextlib.contextmanager
def descriptor_processors(signatures, descriptors):
    """A cpuid -r file of one Intel processor a descriptor byte, alone in
    its leaf 2, and cpuid -f's decoding of it."""
    text = ""
    for cpu, (signature, descriptor) in enumerate(zip(signatures, descriptors)):
        text += (
            "CPU %d:\n"
            "   0x00000000 0x00: eax=0x00000002 ebx=0x756e6547 ecx=0x6c65746e edx=0x49656e69\n"
            "   0x00000001 0x00: eax=0x%08x ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n"
            "   0x00000002 0x00: eax=0x0000%02x01 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n"
            % (cpu, signature, descriptor)
        )
    with tempfile.NamedTemporaryFile("w", suffix=".r", delete=False) as raw:
        raw.write(text)
    try:
        yield raw.name, subprocess.run(
            ["cpuid", "-f", raw.name], capture_output=True, text=True, check=True
        ).stdout
    finally:
        os.unlink(raw.name)


def check_descriptors(program):
    """Each descriptor byte 0x00 to 0xFF alone in leaf 2 of a family 6
    Intel processor, and 0x49 on family 0xF model 6, read by us and by
    cpuid -f: the same cache, or none, but for OLDER_DESCRIPTORS."""
    signatures = [0x6F6] * 256 + [0xF61]
    descriptors = list(range(256)) + [0x49]
    with descriptor_processors(signatures, descriptors) as (raw, decoded):
        theirs = {}
        cpu = -1
        for line in decoded.splitlines():
            if line.startswith("CPU "):
                cpu = int(line.split()[1].rstrip(":"))
            match = DESCRIPTOR_LINE.search(line)
            if match and cpu >= 0:
                _, level, kind, size, unit, ways, line_size = match.groups()
                theirs[cpu] = (
                    int(level),
                    int(float(size) * (1024 if unit == "K" else 1 << 20)),
                    int(ways),
                    int(line_size),
                )
        failures, checked, older = [], 0, 0
        for cpu, descriptor in enumerate(descriptors):
            report = to_cpuid_r.report_of(program, raw, "--cpu", str(cpu))
            ours = [(c["level"], c["size"], c["ways"], c["line"]) for c in report["caches"]]
            other = theirs.get(cpu)
            checked += 1
            if other is not None and not ours and descriptor in OLDER_DESCRIPTORS:
                older += 1
                continue
            if ours != ([other] if other is not None else []):
                failures.append(
                    "descriptor 0x%02x (signature 0x%x): ours %s, cpuid's %s"
                    % (descriptor, signatures[cpu], ours, other)
                )
    for line in failures:
        print("FAIL: " + line)
    print("leaf 2: %d descriptors checked, %d of Itanium's left out" % (checked, older))
    return not failures


def main(program, dump_dir):
    failed = not check_descriptors(program)
    seen = set()
    total = 0
    for name, dump in to_cpuid_r.dump_files(dump_dir):
        report = to_cpuid_r.report_of(program, dump)
        ours = {(c["level"], KINDS[c["type"]]): c for c in report.get("caches", [])}
        theirs = cpuid_caches(dump, report.get("vendor"))
        disagreements, checked = [], 0
        for key in sorted(set(ours) | set(theirs)):
            cache = "L%d%s" % (key[0], NAMES[key[1]])
            if key not in ours or key not in theirs:
                failed = True
                print("FAIL: %s: %s only %s" % (name, cache, "ours" if key in ours else "cpuid's"))
                continue
            mine, other = ours[key], theirs[key]
            for field in ("size", "ways", "line", "sets"):
                if field not in other:
                    continue
                checked += 1
                if field == "ways":
                    # A range of ours is cpuid's range, by its least; no
                    # count of ours (a reserved code) agrees with none.
                    agree = (
                        other["ways"] is not None
                        and mine["ways"] is not None
                        and (
                            other["ways"][0] == mine["ways"] < other["ways"][1]
                            if mine.get("ways_at_least")
                            else other["ways"][0] <= mine["ways"] <= other["ways"][1]
                        )
                    )
                else:
                    agree = mine[field] == other[field]
                if agree:
                    continue
                reason = EXPLAINED.get((name, cache, field))
                seen.add((name, cache, field))
                if reason is None:
                    failed = True
                    print(
                        "FAIL: %s: %s %s is %s for cpuid, %s for us"
                        % (name, cache, field, other[field], mine[field])
                    )
                else:
                    disagreements.append("%s %s (%s)" % (cache, field, reason))
        total += checked
        print(
            "%s: %d caches, %d values checked, %d disagreements%s"
            % (
                name,
                len(ours),
                checked,
                len(disagreements),
                "".join("\n    " + d for d in disagreements),
            )
        )
    failed = to_cpuid_r.stale_explanations(EXPLAINED, seen, "%s: %s %s") or failed
    print("%d values checked" % total)
    return 1 if failed else 0


if __name__ == "__main__":
    to_cpuid_r.run_check(main, sys.argv[1], sys.argv[2])
