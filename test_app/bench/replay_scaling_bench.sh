#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reading a dump is linear in its size and bounded in memory: replays a 10 MB
# and a 100 MB dump of repeated leaf lines, and one 100 MB line, and prints
# the wall time and peak resident memory of each and the 100 MB / 10 MB ratio.
#   test_app/bench/replay_scaling_bench.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/native/test_app/test_cpuid}
[[ -x $program ]] || {
  echo "no $program: build the native preset first"
  exit 1
}
command -v /usr/bin/time >/dev/null || apt-get install -y -qq time >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
header="CPUID 00000000: 0000000D-756E6547-6C65746E-49656E69"
line="CPUID 00000001: 00000001-00000002-00000003-00000004 [SL 00] repeated"
make_dump() { # NAME MEGABYTES
  {
    echo "$header"
    head -c "$(($2 * 1024 * 1024))" < <(yes "$line")
  } >"$work/$1"
}
make_dump small 10
make_dump large 100
{
  head -c $((100 * 1024 * 1024)) /dev/zero | tr '\0' 'x'
  echo
  echo "$header"
} >"$work/one-line"

declare -A seconds
for name in small large one-line; do
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$work/$name.kib" "$program" --print --replay "$work/$name" >/dev/null
  elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.3f", e - s }')
  kib=$(cat "$work/$name.kib")
  seconds[$name]=$elapsed
  printf '  %-9s %6s MB  %6s s  %6s KiB peak\n' "$name" "$(($(stat -c %s "$work/$name") / 1000000))" "$elapsed" "$kib"
done
awk -v a="${seconds[large]}" -v b="${seconds[small]}" \
  'BEGIN { if (b > 0) printf "  100 MB / 10 MB time ratio: %.1f (linear: 10)\n", a / b }'
