#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks this machine's compiler target and microarchitecture, as the
program gives them, against GCC's own reading of the processor: the -march=
that -march=native stands for (gcc -march=native -Q --help=target) and
__builtin_cpu_is for each name GCC knows.

    gcc_host_check.py TEST_CPUID
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Our microarchitectures as __builtin_cpu_is names them (GCC's manual, x86
# Built-in Functions).
CPU_IS = {
    "Zen": "znver1",
    "Zen+": "znver1",
    "Zen 2": "znver2",
    "Zen 3": "znver3",
    "Zen 3+": "znver3",
    "Zen 4": "znver4",
    "Zen 4c": "znver4",
    "Zen 5": "znver5",
    "Zen 5c": "znver5",
    "Bulldozer": "bdver1",
    "Piledriver": "bdver2",
    "Steamroller": "bdver3",
    "Excavator": "bdver4",
    "Bobcat": "btver1",
    "Jaguar": "btver2",
    "Puma": "btver2",
    "K10": "amdfam10h",
    "Nehalem": "nehalem",
    "Westmere": "westmere",
    "Sandy Bridge": "sandybridge",
    "Ivy Bridge": "ivybridge",
    "Haswell": "haswell",
    "Broadwell": "broadwell",
    "Bonnell": "bonnell",
    "Silvermont": "silvermont",
    "Goldmont": "goldmont",
    "Goldmont Plus": "goldmont-plus",
    "Tremont": "tremont",
    "Knights Landing": "knl",
    "Knights Mill": "knm",
}

VENDORS = {"AuthenticAMD": "amd", "GenuineIntel": "intel"}
AMD_FAMILIES = {
    0x10: "amdfam10h",
    0x15: "amdfam15h",
    0x17: "amdfam17h",
    0x19: "amdfam19h",
    0x1A: "amdfam1ah",
}


def cpu_is(names):
    """__builtin_cpu_is for each name this GCC accepts, as {name: bool}."""
    answers = {}
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            source = os.path.join(work, "is.c")
            with open(source, "w") as f:
                f.write(
                    "int main(void) { __builtin_cpu_init(); return __builtin_cpu_is(%s) ? 0 : 1; }\n"
                    % json.dumps(name)
                )
            program = os.path.join(work, "is")
            built = subprocess.run(["gcc", source, "-o", program], capture_output=True)
            if built.returncode == 0:
                answers[name] = subprocess.run([program]).returncode == 0
    return answers


def enabled(march):
    """The -m options that gcc -march=MARCH -Q --help=target shows enabled."""
    listing = subprocess.run(
        ["gcc", "-march=%s" % march, "-Q", "--help=target"], capture_output=True, text=True
    ).stdout
    return set(re.findall(r"^\s+(-m\S+)\s+\[enabled\]", listing, re.M))


def known_to_gcc(name):
    command = ["gcc", "-march=%s" % name, "-E", "-x", "c", os.devnull]
    return bool(name) and subprocess.run(command, capture_output=True).returncode == 0


def main(program):
    if shutil.which("gcc") is None:
        print("gcc is missing")
        return 77
    report = json.loads(
        subprocess.run([program, "--json"], capture_output=True, text=True, check=True).stdout
    )
    ours, uarch = report["compiler_target"], report["microarchitecture"]
    print("this machine: %s / %s / %s" % (uarch, report["codename"], ours))
    native = subprocess.run(
        ["gcc", "-march=native", "-Q", "--help=target"], capture_output=True, text=True, check=True
    ).stdout
    march = re.search(r"^\s+-march=\s+(\S+)", native, re.M).group(1)
    print("gcc -march=native: %s" % march)
    failed = False
    # GCC names the model even where a hypervisor or the OS hides some of
    # its target's extensions (it adds -mno-... options): then our target
    # is a lesser one of its line, and only where -march=native enables all
    # that GCC's own target does must the two agree.
    missing = enabled(march) - enabled("native")
    if not known_to_gcc(ours):
        print("gcc knows no %s: its -march=native is not compared" % ours)
    elif missing:
        print("gcc's %s is not all here (%s): not compared" % (march, " ".join(sorted(missing))))
    elif march != ours:
        failed = True
        print("FAIL: gcc -march=native is %s, our compiler target %s" % (march, ours))
    family = (
        AMD_FAMILIES.get(report["signature"]["family"])
        if report["vendor"] == "AuthenticAMD"
        else None
    )
    names = {CPU_IS.get(uarch), VENDORS.get(report["vendor"]), family}
    if march == ours:
        names.add(ours)
    for name, answer in sorted(cpu_is([n for n in names if n]).items()):
        print("__builtin_cpu_is(%r): %s" % (name, answer))
        if not answer:
            failed = True
            print("FAIL: __builtin_cpu_is(%r) is false" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
