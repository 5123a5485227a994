#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the program's feature flags against Debian's cpuid decoding of the
same dumps: every flag that both cpuid and our table name must agree, but
for the disagreements listed in EXPLAINED, each with its reason.

    features_check.py TEST_CPUID DUMP_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cpuid_f_map  # noqa: E402
import to_cpuid_r  # noqa: E402

# (dump, our name) -> why we differ from cpuid's reading of the bit.
EXPLAINED = {
    (
        "AuthenticAMD0000562_K6_CPUID.txt",
        "syscall",
    ): "the K6 model 6 reports SYSCALL in bit 10 of 0x80000001 EDX, not bit 11 (AMD)"
}


def cpuid_flags(dump):
    output = to_cpuid_r.decode_with_cpuid(dump)
    flags = {}
    for key, value in cpuid_f_map.parse_cpuid_f(output).items():
        name = cpuid_f_map.FLAG_TEXTS.get(key)
        if name is not None and key not in cpuid_f_map.DIFFERENT_MEANING:
            flags[name] = flags.get(name, False) or value
    return flags


def main(program, dump_dir):
    failed = False
    seen = set()
    total = 0
    for name, dump in to_cpuid_r.dump_files(dump_dir):
        theirs = cpuid_flags(dump)
        ours = set(to_cpuid_r.report_of(program, dump)["flags"])
        disagreements = []
        for flag, value in sorted(theirs.items()):
            if (flag in ours) == value:
                continue
            reason = EXPLAINED.get((name, flag))
            seen.add((name, flag))
            if reason is None:
                failed = True
                print("FAIL: %s: %s is %s for cpuid, %s for us" % (name, flag, value, flag in ours))
            else:
                disagreements.append("%s (%s)" % (flag, reason))
        total += len(theirs)
        print(
            "%s: %d flags checked, %d disagreements%s"
            % (name, len(theirs), len(disagreements), "".join("\n    " + d for d in disagreements))
        )
    failed = to_cpuid_r.stale_explanations(EXPLAINED, seen) or failed
    print("%d expectations checked" % total)
    return 1 if failed else 0


if __name__ == "__main__":
    to_cpuid_r.run_check(main, sys.argv[1], sys.argv[2])
