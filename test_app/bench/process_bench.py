# SPDX-License-Identifier: MIT
"""Whole processes of the program, timed side by side in one run.

  startup PROGRAM FLOOR [OTHER]   --print, --version and --features against
                                  the floor program doing the same CPUIDs and
                                  writing the same rows
  replay PROGRAM RECORDING [OTHER]  --print and --json of dumps of 1, 64, 256
                                  and 1,024 processors made by repeating the
                                  recording's first section, with cpuid -f

OTHER, another build of the program, runs interleaved with PROGRAM (before and
after a change). Each command runs --runs times, every command once a round,
so that the host's drift falls on all alike, and all on one logical processor,
so that none pays for moving or for another processor's colder caches. A
virtual machine's wall time is noisy, so CPU time (user and system, from
wait4) is given beside it, and the minor page faults and peak resident memory
of the median run.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv):
    null = os.open(os.devnull, os.O_RDWR)
    actions = [(os.POSIX_SPAWN_DUP2, null, 0), (os.POSIX_SPAWN_DUP2, null, 1)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(null)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_minflt


def peak_memory(argv):
    """KiB. A process keeps its parent's peak through exec, so the command
    starts from GNU time's small process rather than from this one."""
    out = subprocess.run(
        ["/usr/bin/time", "-f", "%M"] + argv,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.PIPE,
        text=True,
        check=True,
    )
    return int(out.stderr.split()[-1])


def measure(commands, runs):
    """commands: name -> argv. Every round runs each once, in turn."""
    samples = {name: [] for name in commands}
    for _ in range(runs):
        for name, argv in commands.items():
            samples[name].append(run_once(argv))
    return samples


def summary(values):
    ordered = sorted(values)
    q1 = ordered[len(ordered) // 4]
    q3 = ordered[(3 * len(ordered)) // 4]
    return statistics.median(ordered), q3 - q1


def report(samples, floors, commands):
    """floors: name -> the name of the command it is compared with."""
    print(
        f"  {'command':24} {'wall ms':>8} {'iqr':>6} {'cpu ms':>8} {'iqr':>6} "
        f"{'faults':>6} {'peak KiB':>8}  ratio (wall, cpu)"
    )
    medians = {}
    for name, runs in samples.items():
        wall, wall_iqr = summary([r[0] for r in runs])
        cpu, cpu_iqr = summary([r[1] for r in runs])
        faults = statistics.median(r[2] for r in runs)
        kib = peak_memory(commands[name])
        medians[name] = (wall, cpu)
        ratio = ""
        if name in floors:
            floor_wall, floor_cpu = medians[floors[name]]
            ratio = f"  {wall / floor_wall:.2f}, {cpu / floor_cpu:.2f}"
        print(
            f"  {name:24} {wall * 1e3:8.3f} {wall_iqr * 1e3:6.3f} {cpu * 1e3:8.3f} "
            f"{cpu_iqr * 1e3:6.3f} {faults:6.0f} {kib:8d}{ratio}"
        )


def programs_of(args):
    """The program, and another build to run beside it, by their labels."""
    programs = {"": args.program}
    if args.other:
        programs["other "] = args.other
    return programs


def startup(args, work):
    floor = os.path.join(work, "cpuid_floor")
    subprocess.run(["cc", "-O2", "-o", floor, args.floor], check=True)
    rows = subprocess.run([args.program, "--print"], capture_output=True, check=True).stdout
    if subprocess.run([floor], capture_output=True, check=True).stdout != rows:
        print("note: the floor's rows are not the program's --print on this processor")
    features = os.path.join(work, "features.txt")
    with open(features, "wb") as out:
        subprocess.run([args.program, "--features"], stdout=out, check=True)
    programs = programs_of(args)
    commands, floors = {}, {}
    for mode, floor_mode in (
        ("--print", []),
        ("--version", ["version"]),
        ("--features", ["features", features]),
    ):
        floor_name = f"floor {mode}"
        commands[floor_name] = [floor] + floor_mode
        for label, program in programs.items():
            commands[f"{label}{mode}"] = [program, mode]
            floors[f"{label}{mode}"] = floor_name
    print(
        f"{args.runs} runs of each, interleaved; medians, their interquartile range, "
        "and the ratio to the floor:"
    )
    report(measure(commands, args.runs), floors, commands)


def repeated_dump(recording, processors, path):
    """The recording's first section once for each processor, each with its
    own APIC id (leaf 1 EBX[31:24], the x2APIC ids of 0xB, 0x1F and
    0x8000001E)."""
    lines = []
    with open(recording) as text:
        for line in text:
            if line.startswith("CPU") and lines:
                break
            if not line.startswith("CPU"):
                lines.append(line)
    leaf = re.compile(
        r"^\s*0x([0-9a-f]{8}) 0x([0-9a-f]{2}): eax=0x([0-9a-f]{8}) "
        r"ebx=0x([0-9a-f]{8}) ecx=0x([0-9a-f]{8}) edx=0x([0-9a-f]{8})"
    )
    with open(path, "w") as out:
        for n in range(processors):
            out.write(f"CPU {n}:\n")
            for line in lines:
                m = leaf.match(line)
                if not m:
                    out.write(line)
                    continue
                number, sub = int(m.group(1), 16), int(m.group(2), 16)
                a, b, c, d = (int(m.group(i), 16) for i in range(3, 7))
                if number == 1:
                    b = (b & 0x00FFFFFF) | ((n & 0xFF) << 24)
                elif number in (0xB, 0x1F):
                    d = n
                elif number == 0x8000001E:
                    a = n
                out.write(
                    f"   0x{number:08x} 0x{sub:02x}: eax=0x{a:08x} ebx=0x{b:08x} "
                    f"ecx=0x{c:08x} edx=0x{d:08x}\n"
                )


def replay(args, work):
    programs = programs_of(args)
    cpuid_tool = shutil.which("cpuid")
    print(
        f"{args.runs} runs of each, interleaved; medians, their interquartile range, "
        "and the ratio to --print of the same dump:"
    )
    for processors in (1, 64, 256, 1024):
        dump = os.path.join(work, f"dump-{processors}")
        repeated_dump(args.recording, processors, dump)
        commands, floors = {}, {}
        for label, program in programs.items():
            for mode in ("--print", "--json"):
                commands[f"{label}{mode} {processors}"] = [program, mode, "--replay", dump]
            floors[f"{label}--json {processors}"] = f"{label}--print {processors}"
        if cpuid_tool:
            commands[f"cpuid -f {processors}"] = [cpuid_tool, "-f", dump]
        report(measure(commands, args.runs), floors, commands)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=200)
    sub = parser.add_subparsers(dest="bench", required=True)
    s = sub.add_parser("startup")
    s.add_argument("program")
    s.add_argument("floor")
    s.add_argument("other", nargs="?")
    r = sub.add_parser("replay")
    r.add_argument("program")
    r.add_argument("recording")
    r.add_argument("other", nargs="?")
    args = parser.parse_args()
    if not shutil.which("cc") or not os.path.exists("/usr/bin/time"):
        print("skipped: needs a C compiler (cc) and GNU time (/usr/bin/time)")
        sys.exit(77)
    allowed = os.sched_getaffinity(0)
    os.sched_setaffinity(0, {max(allowed)})
    with tempfile.TemporaryDirectory() as work:
        startup(args, work) if args.bench == "startup" else replay(args, work)


if __name__ == "__main__":
    main()
