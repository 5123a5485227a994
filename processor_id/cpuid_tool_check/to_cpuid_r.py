#!/usr/bin/env python3
"""Convert a CPUID dump into the raw format of Debian's `cpuid -r`, which
`cpuid -f FILE` reads back and decodes.

A test tool: the checks against `cpuid -f` use it. Its output mirrors the
replay library's own writer, `WriteDump` (replay/dump_writer.cpp): one
`CPU N:` section, its leaves in order of leaf and sub-leaf, each line as
`   0x%08x 0x%02x: eax=0x%08x ebx=0x%08x ecx=0x%08x edx=0x%08x`. (The library
also writes XCR0 as the line of leaf 0x58435230; a dump converted here has
none to write.) A change to the library's format changes this too.

Input forms accepted (auto-detected line by line):

  * AIDA64 / EVEREST / InstLatX64 reports:
        CPUID 80000002: 20444D41-35342D45-50412030-69772055 [SL 00] comment
    The colon may be missing or surrounded by blanks, blanks or tabs may
    separate leaf and registers, the registers may be separated by '-' or by
    blanks.  `[SL nn]` anywhere in the trailing comment names sub-leaf nn
    (hexadecimal); without it the sub-leaf is 0.
  * libcpuid raw dumps (cpuid_tool --save):
        basic_cpuid[N]=eax ebx ecx edx      leaf N
        ext_cpuid[N]=...                    leaf 0x80000000+N
        intel_fn4[N]  intel_fn11[N]  intel_fn12h[N]  intel_fn14h[N]
        amd_fn8000001dh[N]  amd_fn80000026h[N]
                                            sub-leaf N of 4, 0xB, 0x12, 0x14,
                                            0x8000001D, 0x80000026 (N decimal)
        via_cpuid[N]                        leaf 0xC0000000+N
  * `cpuid -r` output (the first CPU's lines are passed through).

Files may be UTF-8 (with or without BOM) or UTF-16 with a BOM, with LF or
CRLF line ends.  Reports repeat every leaf for each logical CPU; the first
line for a given (leaf, sub-leaf) wins.  Nothing is invented: only the leaves
present in the dump are written (see --trim for the one exception).

Usage:  to_cpuid_r.py [--trim] [INPUT|-] [OUTPUT|-]

  --trim  drop leaves above the highest leaf that the dump's own range head
          (leaf 0, 0x80000000, 0xC0000000, ...) reports.  libcpuid dumps fill
          every array slot, so beyond the highest leaf they hold whatever the
          processor answered for an out-of-range leaf (on Intel, a copy of
          the highest basic leaf); `cpuid -f` decodes such lines as if they
          were real.  Off by default.

As a module:  parse_dump(text) -> dict {(leaf, subleaf): (eax, ebx, ecx, edx)}
              read_dump(path)  -> same, from a file
              format_cpuid_r(regs) -> str
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

_HEX8 = r"([0-9A-Fa-f]{8})"
_REGSEP = r"(?:-|[ \t]+)"
# AIDA64: CPUID LLLLLLLL<sep>AAAAAAAA<sep>BBBBBBBB<sep>CCCCCCCC<sep>DDDDDDDD[comment]
# <sep> between leaf and EAX: a colon with optional blanks, or blanks/tabs.
_AIDA_RE = re.compile(
    r"^[ \t]*CPUID[ \t]+"
    + _HEX8
    + r"(?:[ \t]*:[ \t]*|[ \t]+)"
    + _HEX8
    + _REGSEP
    + _HEX8
    + _REGSEP
    + _HEX8
    + _REGSEP
    + _HEX8
    + r"(?![0-9A-Fa-f])(.*)$"
)
_SL_RE = re.compile(r"\[SL[ \t]*([0-9A-Fa-f]+)\]")

_LIBCPUID_RE = re.compile(
    r"^[ \t]*([A-Za-z0-9_]+)\[([0-9]+)\][ \t]*=[ \t]*"
    + _HEX8
    + r"[ \t]+"
    + _HEX8
    + r"[ \t]+"
    + _HEX8
    + r"[ \t]+"
    + _HEX8
    + r"[ \t]*$"
)
# array name -> function(N) -> (leaf, subleaf)
_LIBCPUID_ARRAYS = {
    "basic_cpuid": lambda n: (n, 0),
    "ext_cpuid": lambda n: (0x80000000 + n, 0),
    "intel_fn4": lambda n: (0x4, n),
    "intel_fn11": lambda n: (0xB, n),
    "intel_fn12h": lambda n: (0x12, n),
    "intel_fn14h": lambda n: (0x14, n),
    "amd_fn8000001dh": lambda n: (0x8000001D, n),
    "amd_fn80000026h": lambda n: (0x80000026, n),
    "via_cpuid": lambda n: (0xC0000000 + n, 0),
}

_CPUIDR_LINE_RE = re.compile(
    r"^[ \t]*0x([0-9A-Fa-f]+)[ \t]+0x([0-9A-Fa-f]+):[ \t]*"
    r"eax=0x([0-9A-Fa-f]+)[ \t]+ebx=0x([0-9A-Fa-f]+)[ \t]+"
    r"ecx=0x([0-9A-Fa-f]+)[ \t]+edx=0x([0-9A-Fa-f]+)[ \t]*$"
)
_CPUIDR_CPU_RE = re.compile(r"^[ \t]*CPU(?:[ \t]+[0-9]+)?[ \t]*:[ \t]*$")


def decode_bytes(data):
    """Bytes of a dump file -> text (UTF-16 with BOM, UTF-8 with/without BOM,
    else Latin-1 so that stray brand bytes never stop the conversion)."""
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return data.decode("utf-16")
    if data[:3] == b"\xef\xbb\xbf":
        data = data[3:]
    # UTF-16 without BOM: every other byte NUL in the first few characters.
    head = data[:64]
    if len(head) >= 4 and head[1::2].count(0) > len(head) // 4:
        return data.decode("utf-16-le", errors="replace")
    if len(head) >= 4 and head[0::2].count(0) > len(head) // 4:
        return data.decode("utf-16-be", errors="replace")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")


def parse_dump(text):
    """Return {(leaf, subleaf): (eax, ebx, ecx, edx)}, first occurrence wins,
    in first-seen order."""
    regs = {}
    cpu_sections = 0  # for `cpuid -r` input: CPU: headers seen
    next_cache = {}  # the next sub-leaf of 4 and 0x8000001D lines without [SL nn]

    def put(leaf, sub, values):
        key = (leaf, sub)
        if key not in regs:
            regs[key] = tuple(v & 0xFFFFFFFF for v in values)

    for raw in text.splitlines():
        line = raw.replace("\ufeff", "").rstrip("\r\n")
        if _CPUIDR_CPU_RE.match(line):
            cpu_sections += 1
            continue
        m = _CPUIDR_LINE_RE.match(line)
        if m:
            if cpu_sections > 1:
                continue  # a later CPU of a `cpuid -r` dump
            leaf, sub, a, b, c, d = (int(x, 16) for x in m.groups())
            put(leaf, sub, (a, b, c, d))
            continue
        m = _AIDA_RE.match(line)
        if m:
            leaf = int(m.group(1), 16)
            a, b, c, d = (int(m.group(i), 16) for i in range(2, 6))
            sl = _SL_RE.search(m.group(6))
            if leaf == 0:
                next_cache = {}  # a logical CPU's leaves start again
            if sl:
                sub = int(sl.group(1), 16)
            elif leaf in (4, 0x8000001D):
                # Older reports write one line a cache, naming no sub-leaf.
                sub = next_cache.get(leaf, 0)
                next_cache[leaf] = sub + 1
            elif leaf in (0xB, 0x1F):
                sub = c & 0xFF  # each level says its own index
            else:
                sub = 0
            put(leaf, sub, (a, b, c, d))
            continue
        m = _LIBCPUID_RE.match(line)
        if m and m.group(1) in _LIBCPUID_ARRAYS:
            leaf, sub = _LIBCPUID_ARRAYS[m.group(1)](int(m.group(2)))
            a, b, c, d = (int(m.group(i), 16) for i in range(3, 7))
            put(leaf, sub, (a, b, c, d))
            continue
        # anything else (headers, comments, other report lines) is skipped
    return regs


def trim_to_ranges(regs):
    """Drop leaves above the maximum that each range's head leaf reports.
    A range whose head is absent or does not look like a range head (EAX
    below the head or in another range) is left alone."""
    out = {}
    for (leaf, sub), v in regs.items():
        base = leaf & 0xFFFF0000
        if base == 0x40000000:  # hypervisor ranges come in blocks of 0x100
            base = leaf & 0xFFFFFF00
        head = regs.get((base, 0))
        if head is not None and leaf != base:
            top = head[0]
            if (top & 0xFFFF0000) == (base & 0xFFFF0000) and top >= base and leaf > top:
                continue
        out[(leaf, sub)] = v
    return out


def read_dump(path, trim=False):
    if path == "-":
        data = sys.stdin.buffer.read()
    else:
        with open(path, "rb") as f:
            data = f.read()
    regs = parse_dump(decode_bytes(data))
    return trim_to_ranges(regs) if trim else regs


def format_cpuid_r(regs):
    lines = ["CPU 0:"]
    for leaf, sub in sorted(regs):
        a, b, c, d = regs[(leaf, sub)]
        lines.append(
            "   0x%08x 0x%02x: eax=0x%08x ebx=0x%08x ecx=0x%08x edx=0x%08x"
            % (leaf, sub, a, b, c, d)
        )
    return "\n".join(lines) + "\n"


def decode_with_cpuid(dump):
    """Debian's cpuid -f decoding of the dump's first CPU, its ranges trimmed."""
    regs = read_dump(dump, trim=True)
    with tempfile.NamedTemporaryFile("w", suffix=".r", delete=False) as raw:
        raw.write(format_cpuid_r(regs))
    try:
        return subprocess.run(
            ["cpuid", "-f", raw.name], capture_output=True, text=True, check=True
        ).stdout
    finally:
        os.unlink(raw.name)


def dump_files(dump_dir):
    """Each dump of the folder, by name and path; its notes (*.md) left out."""
    for name in sorted(os.listdir(dump_dir)):
        if not name.endswith(".md"):
            yield name, os.path.join(dump_dir, name)


def report_of(program, *arguments):
    """The program's --json of a replayed dump."""
    return json.loads(
        subprocess.run(
            [program, "--json", "--replay", *arguments], capture_output=True, text=True, check=True
        ).stdout
    )


def stale_explanations(explained, seen, form="%s: %s"):
    """Says each explained disagreement that no longer disagrees; true where
    there is one."""
    stale = sorted(set(explained) - seen)
    for key in stale:
        print("FAIL: " + form % key + " is explained but agrees")
    return bool(stale)


def run_check(main, *arguments):
    """Runs a check that needs cpuid; without it the test is skipped (77), in
    CI it fails."""
    if shutil.which("cpuid") is None:
        print("cpuid is missing (Debian's package cpuid)")
        sys.exit(1 if os.environ.get("CI") == "true" else 77)
    sys.exit(main(*arguments))


def main(argv):
    args = list(argv[1:])
    trim = False
    if "--trim" in args:
        args.remove("--trim")
        trim = True
    if args and args[0] in ("-h", "--help"):
        print(__doc__)
        return 0
    src = args[0] if args else "-"
    dst = args[1] if len(args) > 1 else "-"
    regs = read_dump(src, trim=trim)
    if not regs:
        sys.stderr.write("%s: no CPUID leaf found\n" % src)
        return 1
    text = format_cpuid_r(regs)
    if dst == "-":
        sys.stdout.write(text)
    else:
        with open(dst, "w", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
