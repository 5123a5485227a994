#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""--caches as lscpu -C lays out the same caches: util-linux's own lscpu,
reading a sysfs made for it (--sysroot) from the caches a small dump
describes, prints the expected text. The sizes from the manual's formula,
util-linux's rounding (1,280 KiB is 1.3M), its sum over every instance, and
the columns' widths and sides all come from there; a cell that the dump
does not tell reads "-", where lscpu, told nothing, leaves it blank or
counts what it has.
    lscpu_layout_check.py TEST_CPUID
Exit 77 without an lscpu that takes --sysroot.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Leaf 4's cache types, and sysfs's names of them.
TYPES = {1: "Data", 2: "Instruction", 3: "Unified"}


class Cache:
    def __init__(self, level, kind, ways, sets, sharing_ids=1, line=64, partitions=1):
        self.level, self.kind, self.ways, self.sets = level, kind, ways, sets
        self.sharing_ids, self.line, self.partitions = sharing_ids, line, partitions

    def size(self):
        # Intel's SDM, leaf 4: ways x partitions x line size x sets.
        return self.ways * self.partitions * self.line * self.sets

    def leaf4(self, cores):
        """Leaf 4's registers for this cache, field by field as the SDM
        lays them out."""
        eax = self.kind | self.level << 5 | 1 << 8 | (self.sharing_ids - 1) << 14
        eax |= (cores - 1) << 26
        ebx = (self.line - 1) | (self.partitions - 1) << 12 | (self.ways - 1) << 22
        return eax, ebx, self.sets - 1, 0


def line(leaf, subleaf, registers):
    eax, ebx, ecx, edx = registers
    return "   0x%08x 0x%02x: eax=0x%08x ebx=0x%08x ecx=0x%08x edx=0x%08x\n" % (
        leaf,
        subleaf,
        eax,
        ebx,
        ecx,
        edx,
    )


INTEL = (0x756E6547, 0x6C65746E, 0x49656E69)  # "GenuineIntel" in EBX, EDX, ECX


def leaf4_dump(apic_ids, caches, cores=8, logical=16):
    """A cpuid -r dump of processors with these APIC ids, each with leaf 1
    (HTT, EBX[23:16] logical ids a package) and these leaf-4 caches."""
    text = ""
    for cpu, apic in enumerate(apic_ids):
        text += "CPU %d:\n" % cpu
        text += line(0, 0, (4, INTEL[0], INTEL[2], INTEL[1]))
        text += line(1, 0, (0x000906A4, apic << 24 | logical << 16, 0, 1 << 28))
        for index, cache in enumerate(caches):
            text += line(4, index, cache.leaf4(cores))
        text += line(4, len(caches), (0, 0, 0, 0))
    return text


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text + "\n")


def sysroot(root, cpus, caches):
    """The sysfs and /proc/cpuinfo that Linux would give these processors:
    caches[i] lists each processor's caches as (level, type name, file
    values, instance id, the processors sharing it)."""
    cpu_dir = os.path.join(root, "sys/devices/system/cpu")
    every = "0-%d" % (cpus - 1) if cpus > 1 else "0"
    for name in ("possible", "present", "online"):
        write(os.path.join(cpu_dir, name), every)
    cpuinfo = ""
    for cpu in range(cpus):
        cpuinfo += "processor\t: %d\nvendor_id\t: GenuineIntel\nflags\t\t: fpu\n\n" % cpu
        for index, (level, kind, files, instance, sharers) in enumerate(caches[cpu]):
            d = os.path.join(cpu_dir, "cpu%d/cache/index%d" % (cpu, index))
            mask = sum(1 << s for s in sharers)
            values = dict(files, level=level, type=kind, id=instance)
            values.update(shared_cpu_map="%x" % mask, shared_cpu_list=",".join(map(str, sharers)))
            for name, value in values.items():
                write(os.path.join(d, name), str(value))
    write(os.path.join(root, "proc/cpuinfo"), cpuinfo)


def lscpu(root):
    return subprocess.run(
        ["lscpu", "-C", "--sysroot", root], capture_output=True, text=True, check=True
    ).stdout


def ours(program, dump):
    return subprocess.run(
        [program, "--caches", "--replay", dump], capture_output=True, text=True, check=True
    ).stdout


def cells(text_line):
    return [(m.start(), m.end(), m.group()) for m in re.finditer(r"\S+", text_line)]


def blanked_alike(mine, theirs):
    """Whether our listing is lscpu's but for cells we show as "-": every
    other cell in the same place, and each of lscpu's cells that we do not
    have ends where one of our dashes does (a column aligned right)."""
    mine_lines, their_lines = mine.splitlines(), theirs.splitlines()
    if len(mine_lines) != len(their_lines) or mine_lines[0] != their_lines[0]:
        return False
    for a, b in zip(mine_lines[1:], their_lines[1:]):
        known = {c for c in cells(a) if c[2] != "-"}
        dash_ends = {c[1] for c in cells(a) if c[2] == "-"}
        if not known <= set(cells(b)):
            return False
        if any(c not in known and c[1] not in dash_ends for c in cells(b)):
            return False
    return True


def main(program):
    if (
        shutil.which("lscpu") is None
        or subprocess.run(["lscpu", "--sysroot", "/"], capture_output=True).returncode
    ):
        print("no lscpu that takes --sysroot here")
        return 77
    failed = False
    with tempfile.TemporaryDirectory() as work:
        # Three cores of one package: their own L1 and L2, one L3 for all.
        caches = [
            Cache(1, 1, ways=12, sets=64, sharing_ids=2),
            Cache(1, 2, ways=8, sets=64, sharing_ids=2),
            Cache(2, 3, ways=10, sets=2048, sharing_ids=2),
            Cache(3, 3, ways=12, sets=40960, sharing_ids=16),
        ]
        apic_ids = [0, 2, 4]
        dump = os.path.join(work, "three-cores.txt")
        write(dump, leaf4_dump(apic_ids, caches))
        per_cpu = []
        for cpu in range(len(apic_ids)):
            listed = []
            for c in caches:
                files = {
                    "size": "%dK" % (c.size() // 1024),
                    "ways_of_associativity": c.ways,
                    "number_of_sets": c.sets,
                    "coherency_line_size": c.line,
                    "physical_line_partition": c.partitions,
                }
                shared = c.sharing_ids > 2
                sharers = list(range(len(apic_ids))) if shared else [cpu]
                listed.append((c.level, TYPES[c.kind], files, 0 if shared else cpu, sharers))
            per_cpu.append(listed)
        root = os.path.join(work, "three-cores")
        sysroot(root, len(apic_ids), per_cpu)
        expected, got = lscpu(root), ours(program, dump)
        if got != expected:
            print("FAIL: three cores: ours\n%slscpu's\n%s" % (got, expected))
            failed = True
        else:
            print("ok: three cores' caches as lscpu -C lays them out:\n" + got, end="")

        # Intel's 0x80000006 alone, its associativity code 3 reserved: the
        # ways, the sets and, from one processor, the instances are unknown.
        dump = os.path.join(work, "l2-only.txt")
        text = "CPU 0:\n" + line(0, 0, (1, INTEL[0], INTEL[2], INTEL[1]))
        text += line(1, 0, (0x000006F6, 0, 0, 0)) + line(0x80000000, 0, (0x80000006, 0, 0, 0))
        text += line(0x80000006, 0, (0, 0, 1280 << 16 | 3 << 12 | 64, 0))
        write(dump, text)
        root = os.path.join(work, "l2-only")
        files = {"size": "1280K", "coherency_line_size": 64, "physical_line_partition": 1}
        sysroot(root, 1, [[(2, "Unified", files, 0, [0])]])
        expected, got = lscpu(root), ours(program, dump)
        row = [c[2] for c in cells(got.splitlines()[1])]
        if not blanked_alike(got, expected) or row[2:4] != ["-", "-"] or row[6] != "-":
            print("FAIL: unknown cells: ours\n%slscpu's\n%s" % (got, expected))
            failed = True
        else:
            print(
                "ok: what the dump does not tell is '-' where lscpu leaves it out:\n" + got, end=""
            )
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
