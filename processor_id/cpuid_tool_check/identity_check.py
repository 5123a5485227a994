#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the program's microarchitecture and codename of every dump against
three sources that do not come from this library: Debian's cpuid -f (its
(synth), (simple synth) and (uarch synth) lines), the dump's own file name,
which carries its maker's code name, and on hybrid processors the core type
that the reporting program wrote for each logical processor.

    identity_check.py TEST_CPUID DUMP_DIR
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import to_cpuid_r  # noqa: E402

# Debian 12's cpuid (20230120) knows no family 1Ah, no Arrow Lake and no
# KX-7000.
TOO_NEW = "cpuid -f, of January 2023, does not know the model"

# (dump, "codename" or "microarchitecture") -> why we differ from cpuid -f.
EXPLAINED = {
    ("AuthenticAMD0A40F41_K19_Rembrandt_01_CPUID.txt", "microarchitecture"): "AMD names "
    "Rembrandt's core Zen 3+ (Ryzen 6000 mobile); cpuid -f files it under Zen 3",
    ("AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt", "codename"): TOO_NEW,
    ("AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt", "microarchitecture"): TOO_NEW,
    ("CentaurHauls000067A_C5C_Ezra_CPUID.txt", "microarchitecture"): "VIA C3 is the "
    "product; VIA names this core (C5C) Ezra, as cpuid -f's own parentheses do",
    ("CentaurHauls00006F2_CNA_Isaiah_CPUID.txt", "microarchitecture"): "cpuid -f files the "
    "Nano under the C7; VIA designed the Nano's core anew as Isaiah, which cpuid -f names too",
    ("CentaurHauls00607B1_KX7000_05_CPUID.txt", "codename"): TOO_NEW,
    ("CentaurHauls00607B1_KX7000_05_CPUID.txt", "microarchitecture"): TOO_NEW,
    ("GenuineIntel0000590_Clanton_03_CPUID.txt", "codename"): "Intel names the Quark "
    "X1000's core Lakemont (our microarchitecture) and the SoC Clanton",
    ("GenuineIntel0000590_Clanton_03_CPUID.txt", "microarchitecture"): "cpuid -f files "
    "Lakemont under the P5 it derives from; Intel names the core Lakemont",
    ("GenuineIntel00806F8_SapphireRapids_05_CPUID.txt", "microarchitecture"): "Sapphire "
    "Rapids' cores are Golden Cove (Intel's Architecture Day 2021); cpuid -f says Sunny Cove",
    ("GenuineIntel00906E9_KabylakeG_CPUID.txt", "codename"): "the die is Kaby Lake-H's, "
    "which cpuid -f names; Intel names the i7-8705G with its Radeon on the package Kaby Lake-G",
    ("GenuineIntel00B06E0_AlderLakeN_02_CPUID.txt", "microarchitecture"): "Alder Lake-N has "
    "efficient cores only, Gracemont (Intel); cpuid -f names Alder Lake's performance core",
    ("GenuineIntel00C0662_ArrowLake_07_CPUID.txt", "codename"): TOO_NEW,
    ("GenuineIntel00C0662_ArrowLake_07_CPUID.txt", "microarchitecture"): TOO_NEW,
    ("HygonGenuine0900F02_Hygon_CPUID.txt", "codename"): "A2 is the stepping; Hygon gives "
    "the C86 3185 no code name of its own beside the core's",
    ("HygonGenuine0900F02_Hygon_CPUID.txt", "microarchitecture"): "Hygon names the core "
    "Dhyana (as cpuid -f's product name has it); cpuid -f's Moksha is its name for the core",
}

# (dump, name) -> why the file name's code name is not ours.
EXPLAINED_FILE_NAMES = {
    ("GenuineIotel00306C3_Haswell_CPUID5.txt", "Haswell"): "GenuineIotel is no vendor's "
    "text: the table matches by vendor, so the processor stays unknown",
    ("Genuine__RDC0000586_RDC_CPUID.txt", "RDC"): "the file name gives the vendor; the "
    "table holds no design of RDC's",
    ("HygonGenuine0900F02_Hygon_CPUID.txt", "Hygon"): "the file name gives the vendor only",
}

# The designs of each hybrid dump's core types, as AIDA64's "allcpu:" lines
# name the types: AMD's Strix Point is Zen 5 and Zen 5c, Intel's Arrow Lake
# Lion Cove and Skymont (their makers' product briefs).
CORE_TYPES = {
    "AMD P-Core": "Zen 5",
    "AMD E-Core": "Zen 5c",
    "Intel Core": "Lion Cove",
    "Intel Atom": "Skymont",
}


def normal(text):
    return re.sub(r"[^0-9a-z+]", "", text.lower())


def cpuid_names(dump):
    """The code names cpuid -f gives in parentheses, the products' names its
    synth lines give, and the designs in brackets and braces, with its
    (uarch synth) line."""
    output = to_cpuid_r.decode_with_cpuid(dump)
    lines = re.findall(r"^\s*\((?:synth|simple synth)\)\s*=\s*(.*)$", output, re.M)
    uarch = re.findall(r"^\s*\(uarch synth\)\s*=\s*(.*)$", output, re.M)
    text = " ".join(lines)
    codenames = [c for c in re.findall(r"\(([^)]*)\)", text) if "unknown" not in c]
    designs = re.findall(r"\[([^\]]*)\]", text) + re.findall(r"\{([^}]*)\}", text) + uarch
    return codenames, lines, designs


def agrees(ours, theirs):
    if ours is None:
        return not theirs
    return any(normal(ours) in normal(t) for t in theirs)


def file_name_token(name):
    """The last part of an InstLatx64 file name that is a name: the code name
    after the family, before a count of cores or the CPUID suffix."""
    parts = name.split("_")[1:]
    words = [p for p in parts if not re.fullmatch(r"\d\d|CPUID\d*\.txt", p)]
    return words[-1] if words else None


def allcpu_types(dump):
    text = to_cpuid_r.decode_bytes(open(dump, "rb").read())
    return re.findall(r"^allcpu:.*Valid(?:, Virtual)?(?:, (.*))?$", text, re.M)


def main(program, dump_dir):
    failed = False
    seen = set()
    checked = 0
    for name, dump in to_cpuid_r.dump_files(dump_dir):
        report = to_cpuid_r.report_of(program, dump)
        codenames, products, designs = cpuid_names(dump)
        notes = []
        for key, theirs in (("codename", codenames), ("microarchitecture", designs)):
            checked += 1
            ours = report[key]
            if agrees(ours, theirs) or (key == "codename" and ours and agrees(ours, products)):
                continue
            reason = EXPLAINED.get((name, key))
            seen.add((name, key))
            if reason is None:
                failed = True
                print("FAIL: %s: %s %r, cpuid -f says %r" % (name, key, ours, theirs))
            else:
                notes.append("%s %r, cpuid -f %r: %s" % (key, ours, theirs, reason))
        token = file_name_token(name) if "_CPUID" in name else None
        if token is not None:
            checked += 1
            ours = [n for n in (report["codename"], report["microarchitecture"]) if n]
            if not any(normal(n) in normal(token) or normal(token) in normal(n) for n in ours):
                reason = EXPLAINED_FILE_NAMES.get((name, token))
                seen.add((name, token))
                if reason is None:
                    failed = True
                    print("FAIL: %s: the file name says %s, we %r" % (name, token, ours))
                else:
                    notes.append("file name %s, ours %r: %s" % (token, ours, reason))
        cpus = [c for c in report["topology"]["cpus"] if c["apic_id"] is not None]
        for cpu, kind in zip(cpus, allcpu_types(dump)):
            if kind in CORE_TYPES:
                checked += 1
                if cpu["microarchitecture"] != CORE_TYPES[kind]:
                    failed = True
                    print(
                        "FAIL: %s: cpu %d is an %s, we say %r"
                        % (name, cpu["cpu"], kind, cpu["microarchitecture"])
                    )
        print(
            "%s: %r / %r, cpuid -f %r %r%s"
            % (
                name,
                report["microarchitecture"],
                report["codename"],
                codenames,
                designs,
                "".join("\n    " + n for n in notes),
            )
        )
    failed = to_cpuid_r.stale_explanations({**EXPLAINED, **EXPLAINED_FILE_NAMES}, seen) or failed
    print("%d expectations checked" % checked)
    return 1 if failed else 0


if __name__ == "__main__":
    to_cpuid_r.run_check(main, sys.argv[1], sys.argv[2])
