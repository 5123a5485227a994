#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Print mode against lscpu and against the floor (a minimal C program doing
# the same seven CPUID instructions), as ratios of one hyperfine run, and the
# peak resident memory of each.
#   test_app/bench/print_mode_bench.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/native/test_app/test_cpuid}
[[ -x $program ]] || {
  echo "no $program: build the native preset first"
  exit 1
}
for tool in hyperfine:hyperfine lscpu:util-linux /usr/bin/time:time; do
  command -v "${tool%%:*}" >/dev/null || apt-get install -y -qq "${tool##*:}" >/dev/null
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/cpuid_floor" test_app/bench/cpuid_floor.c

hyperfine -N --warmup 50 --runs 500 --style basic --export-json "$work/times.json" \
  -n floor "$work/cpuid_floor" \
  -n print "$program --print" \
  -n lscpu lscpu >/dev/null

echo "mean wall time over 500 runs of each, in one hyperfine run:"
python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
for name in ("floor", "print", "lscpu"):
    r = results[name]
    print(f"  {name:6} {r['mean'] * 1e3:8.3f} ms  (+/- {r['stddev'] * 1e3:.3f})")
floor, printed, lscpu = (results[n]["mean"] for n in ("floor", "print", "lscpu"))
print(f"  print / floor = {printed / floor:.2f}   (target at most 1.10)")
print(f"  lscpu / print = {lscpu / printed:.2f}   (target at least 5)")
PY

echo "peak resident memory:"
for command in "$work/cpuid_floor" "$program --print" lscpu; do
  /usr/bin/time -f "  %M KiB  $(basename "${command%% *}")" $command >/dev/null
done
