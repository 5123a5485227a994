# SPDX-License-Identifier: MIT
"""The program's start-up path, laid out by the linker on its first pages.

  startup_path.py write PROGRAM SCRIPT   runs PROGRAM's quick modes under
                                         valgrind's lackey and writes SCRIPT,
                                         the linker script that places what
                                         they touched first
  startup_path.py check PROGRAM SCRIPT   every function SCRIPT names is in
                                         PROGRAM, inside its start-up section

A page fault maps at most one aligned 64 KiB window of a file and costs
microseconds, about what a CPUID costs in a virtual machine: functions
scattered over the text cost a fault each. PROGRAM must be built from
objects with a section for each function and object (-ffunction-sections
-fdata-sections).

valgrind answers CPUID as a processor of its own (an Intel Core i7 without a
hypervisor), so the path recorded is that processor's: code that a mode
runs only on other processors, such as the hypervisor's leaves in a virtual
machine, stays where it is and costs its own fault there.
"""

import argparse
import bisect
import os
import re
import subprocess
import sys
import tempfile

MODES = (["--print"], ["--version"], ["--features"])
# Where valgrind places a position-independent program (its m_ume/elf.c).
VALGRIND_PIE_BASE = 0x108000
# Zero-initialised objects this large are put after the others, so that the
# small ones a run touches share pages.
LARGE_BSS = 16 * 1024
TEXT_SECTION = ".text.startup_path"


def sections(program):
    found = {}
    out = subprocess.run(["readelf", "-S", "-W", program], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        m = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if m:
            found[m.group(1)] = (int(m.group(2), 16), int(m.group(3), 16))
    return found


def symbols(program):
    """(address, size, type, mangled name), sorted."""
    found = []
    out = subprocess.run(
        ["nm", "-S", "--defined-only", program], capture_output=True, text=True, check=True
    )
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) == 4:
            found.append((int(parts[0], 16), int(parts[1], 16), parts[2], parts[3]))
    return sorted(found)


def entry_point(program):
    out = subprocess.run(["readelf", "-h", program], capture_output=True, text=True, check=True)
    return int(re.search(r"Entry point address:\s+(0x[0-9a-f]+)", out.stdout).group(1), 16)


def touched(program, mode, work):
    """Offsets in PROGRAM of the instructions and of the data one run of
    MODE touches, each in the order of its first touch."""
    log = os.path.join(work, "lackey.txt")
    subprocess.run(
        ["valgrind", "--tool=lackey", "--trace-mem=yes", f"--log-file={log}", program] + mode,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        check=True,
    )
    code, data = {}, {}
    with open(log) as trace:
        for line in trace:
            m = re.match(r"^\s?([ILSM])\s+([0-9a-f]+),", line)
            if not m:
                continue
            offset = int(m.group(2), 16) - VALGRIND_PIE_BASE
            if 0 <= offset < 1 << 28:
                (code if m.group(1) == "I" else data).setdefault(offset, None)
    if entry_point(program) not in code:
        sys.exit(f"{program} {' '.join(mode)}: its entry point never ran at {VALGRIND_PIE_BASE:#x}")
    return list(code), list(data)


def owners(offsets, table, kinds):
    """The names of the symbols of KINDS holding OFFSETS, in order."""
    starts = [s[0] for s in table]
    names = {}
    for offset in offsets:
        i = bisect.bisect_right(starts, offset) - 1
        if i >= 0 and table[i][2] in kinds and offset < table[i][0] + max(table[i][1], 1):
            names.setdefault(table[i][3], None)
    return list(names)


def write(args):
    table = symbols(args.program)
    read_only = [v for k, v in sections(args.program).items() if k.startswith(".rodata")]
    in_rodata = [s for s in table if any(a <= s[0] < a + n for a, n in read_only)]
    functions, objects = {}, {}
    with tempfile.TemporaryDirectory() as work:
        for mode in MODES:
            code, data = touched(args.program, mode, work)
            for name in owners(code, table, "tTwWi"):
                functions.setdefault(name, None)
            for name in owners(data, in_rodata, "rRVvu"):
                objects.setdefault(name, None)
    large = [s[3] for s in table if s[2] in "bB" and s[1] >= LARGE_BSS]
    # _start and atexit come from the C library's start files and archive,
    # each in a plain .text of its own.
    del functions["_start"]
    functions.pop("atexit", None)
    text = "".join(f"    *(.text.{n} .text.startup.{n})\n" for n in functions)
    # A function's own constants and strings lie in sections named after it.
    constants = "".join(f"    *(.rodata.{n} .rodata.{n}.*)\n" for n in functions)
    data = "".join(f"    *(.rodata.{n})\n" for n in objects)
    big = "".join(f"    *(.bss.{n})\n" for n in large)
    with open(args.script, "w") as out:
        out.write(
            f"/* What {', '.join(m[0] for m in MODES)} touch, first; written by\n"
            "   startup_path.py from a run of each. */\n"
            "SECTIONS\n{\n"
            f"  {TEXT_SECTION} :\n  {{\n"
            "    *crt1.o(.text)\n    *crtbegin*.o(.text)\n    *libc_nonshared.a:*(.text)\n"
            f"{text}"
            "    KEEP (*(SORT_NONE(.fini)))\n"
            "  }\n}\nINSERT BEFORE .text;\n"
            "SECTIONS\n{\n  .rodata.startup_path ALIGN(CONSTANT (MAXPAGESIZE)) :\n  {\n"
            f"{constants}"
            "    *(.rodata.str* .rodata.cst*)\n"
            f"{data}"
            "  }\n}\nINSERT BEFORE .rodata;\n"
            "SECTIONS\n{\n  .bss.large (NOLOAD) :\n  {\n"
            f"{big}"
            "  }\n}\nINSERT AFTER .bss;\n"
        )
    print(f"{args.script}: {len(functions)} functions, {len(objects)} objects, {len(large)} large")


def check(args):
    listed = re.findall(r"\*\(\.text\.(\S+) ", open(args.script).read())
    where = sections(args.program)
    if TEXT_SECTION not in where:
        sys.exit(f"FAIL: {args.program} has no {TEXT_SECTION}: it was linked without {args.script}")
    start, size = where[TEXT_SECTION]
    defined = {s[3]: s[0] for s in symbols(args.program)}
    stale = [n for n in listed if n not in defined]
    outside = [n for n in listed if n in defined and not start <= defined[n] < start + size]
    for name in stale:
        print(f"FAIL: {name} is not in {args.program}")
    for name in outside:
        print(f"FAIL: {name} is not in {TEXT_SECTION}")
    if stale or outside:
        sys.exit(f"the start-up path has changed: run {sys.argv[0]} write PROGRAM {args.script}")
    print(f"ok: the {len(listed)} functions of the start-up path lie in its {size} bytes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=("write", "check"))
    parser.add_argument("program")
    parser.add_argument("script")
    args = parser.parse_args()
    write(args) if args.command == "write" else check(args)


if __name__ == "__main__":
    main()
