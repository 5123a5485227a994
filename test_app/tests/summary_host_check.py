#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks --summary on this machine against lscpu's default page: every
field both show must agree (the physical address bits but where Linux
counts fewer, with SME on or TME-MK's key ids), the flags but for Linux's own (the kernel's
synthetic flags, and CPUID bits it hides, renames or clears), each named
with its reason. Then the frequencies: where the hypervisor's range covers
0x40000010 with a non-zero TSC, against the kernel's "tsc: Detected ...
MHz" (where the kernel log is readable); otherwise the summary must say
no frequency, as the leaves do.
    summary_host_check.py TEST_CPUID
Exit 77 without lscpu.
"""
import os
import re
import shutil
import subprocess
import sys

# Fields both pages have, by lscpu's names.
FIELDS = [
    "Address sizes",
    "CPU(s)",
    "Vendor ID",
    "Model name",
    "CPU family",
    "Model",
    "Thread(s) per core",
    "Core(s) per socket",
    "Socket(s)",
    "Stepping",
    "Virtualization",
    "Hypervisor vendor",
]

# The kernel's flags that no CPUID bit of ours stands for, or under another
# name (arch/x86/include/asm/cpufeatures.h): reasons by flag.
KERNEL_ONLY = {
    "constant_tsc": "Linux's own, set from the invariant TSC (ours: nonstop_tsc)",
    "cpuid": "Linux's own: the CPUID instruction",
    "cpuid_fault": "Linux's own: CPUID faulting, from an MSR",
    "extd_apicid": "Linux's own, set by family on AMD",
    "nopl": "Linux's own: NOPL works",
    "rep_good": "Linux's own: REP MOVSB is fast",
    "xtopology": "Linux's own: leaf 0xB is there",
    "tsc_known_freq": "Linux's own: the TSC's frequency came from elsewhere",
    "vmmcall": "Linux's own: the hypervisor call is VMMCALL",
    "ibpb": "Linux's name for AMD's amd_ibpb (0x80000008 EBX bit 12)",
    "ibrs": "Linux's name for AMD's amd_ibrs (0x80000008 EBX bit 14)",
    "stibp": "Linux's name for AMD's amd_stibp (0x80000008 EBX bit 15)",
    "ssbd": "Linux's name for AMD's amd_ssbd (0x80000008 EBX bit 24)",
}
# Our flags that the kernel does not show: it hides them (an empty name in
# cpufeatures.h), shows them under another name, or clears them.
OURS_ONLY = {
    "osxsave": "hidden by Linux",
    "amd_ibpb": "shown by Linux as ibpb",
    "amd_ibrs": "shown by Linux as ibrs",
    "amd_stibp": "shown by Linux as stibp",
    "amd_ssbd": "shown by Linux as ssbd",
    "amd_stibp_always_on": "hidden by Linux",
    "amd_psfd": "hidden by Linux",
    "spec_ctrl": "hidden by Linux on AMD (its ibrs stands for it)",
    "intel_stibp": "hidden by Linux on AMD (its stibp stands for it)",
    "spec_ctrl_ssbd": "hidden by Linux on AMD (its ssbd stands for it)",
    "virt_ssbd": "hidden by Linux",
    "ibpb_ret": "hidden by Linux",
    "lfence_rdtsc": "hidden by Linux",
    "no_efer_lmsle": "hidden by Linux",
    "no_smm_ctl_msr": "hidden by Linux",
    "gp_on_user_cpuid": "hidden by Linux",
    "no_nested_data_bp": "hidden by Linux",
    "null_sel_clr_base": "hidden by Linux",
    "rdseed": "cleared by Linux on Zen 5 whose RDSEED may return 0",
    "shstk": "cleared by Linux unless user shadow stacks are enabled",
}


def fields(text):
    found = {}
    for line in text.splitlines():
        key, _, value = line.partition(":")
        if key.strip():
            found[key.strip()] = value.strip()
    return found


def fewer_physical_bits(ours, theirs):
    """Linux counts fewer physical bits than CPUID gives where SME is on
    (by 0x8000001F EBX[11:6]) or TME-MK takes key-id bits: lscpu's may be
    lower by as much, the linear bits alike."""
    mine, other = ours.get("Address sizes", ""), theirs.get("Address sizes", "")
    pattern = re.compile(r"(\d+) bits physical, (\d+) bits virtual")
    a, b = pattern.match(mine), pattern.match(other)
    if not a or not b or a.group(2) != b.group(2):
        return False
    lost = int(a.group(1)) - int(b.group(1))
    reduction = re.search(r"(\d+) physical address bits fewer", ours.get("Memory encryption", ""))
    if reduction and lost == int(reduction.group(1)):
        return True
    return lost > 0 and "tme" in ours.get("Flags", "").split()


def main(program):
    if shutil.which("lscpu") is None:
        print("no lscpu here")
        return 77
    ours = fields(
        subprocess.run([program, "--summary"], capture_output=True, text=True, check=True).stdout
    )
    environment = dict(os.environ, LC_ALL="C")
    theirs = fields(
        subprocess.run(
            ["lscpu"], capture_output=True, text=True, check=True, env=environment
        ).stdout
    )
    failures, checked = [], 0

    def expect(what, mine, other):
        nonlocal checked
        checked += 1
        if mine != other:
            failures.append("%s: ours %r, lscpu's %r" % (what, mine, other))

    for field in FIELDS:
        if field == "Address sizes" and fewer_physical_bits(ours, theirs):
            checked += 1
            continue
        expect(field, ours.get(field), theirs.get(field))
    for key, value in theirs.items():
        if key.endswith(" cache"):
            expect(key, ours.get(key), value)
    ours_flags, kernel_flags = set(ours["Flags"].split()), set(theirs["Flags"].split())
    explained = []
    for only, reasons, whose in (
        (kernel_flags - ours_flags, KERNEL_ONLY, "the kernel's, not ours"),
        (ours_flags - kernel_flags, OURS_ONLY, "ours, not the kernel's"),
    ):
        for flag in sorted(only):
            checked += 1
            if flag in reasons:
                explained.append("%s: %s" % (flag, reasons[flag]))
            else:
                failures.append("flag %s: %s" % (flag, whose))
    checked += len(ours_flags & kernel_flags)

    tsc = ours.get("TSC frequency", "")
    dmesg = subprocess.run(["dmesg"], capture_output=True, text=True)
    detected = re.search(r"tsc: Detected ([\d.]+) MHz", dmesg.stdout)
    if tsc.endswith("(the hypervisor's leaf 0x40000010)"):
        checked += 1
        if detected is None:
            print("the kernel log is not readable: the hypervisor's TSC not checked")
        elif abs(float(tsc.split()[0]) - float(detected.group(1))) > 1:
            failures.append("TSC %s, the kernel detected %s MHz" % (tsc, detected.group(1)))
    elif ours.get("Hypervisor vendor"):
        checked += 1
        if tsc != "not given by CPUID" and "leaf 0x15" not in tsc:
            failures.append("TSC %r where no leaf gives it" % tsc)

    for line in explained:
        print("explained: " + line)
    for line in failures:
        print("FAIL: " + line)
    print("%d values checked, %d explained" % (checked, len(explained)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
