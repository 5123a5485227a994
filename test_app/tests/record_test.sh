#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --record: this machine recorded and replayed gives what the hardware
# gives in every mode and for --cpu N; Debian's cpuid -f decodes the
# recording; the file is written the safe way; a dump recorded again
# replays as the dump does.
# Usage: record_test.sh PROGRAM DUMP_DIR
set -u
program=$1
dumps=$2
source "$(dirname "$0")/test_support.sh"

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
modes=(--print --json --features --caches --topology)

"$program" --record "$work/host.txt" || fail "the recording failed"
sections=$(grep -c '^CPU [0-9]*:$' "$work/host.txt")
for mode in "${modes[@]}"; do
  cmp -s <("$program" "$mode") <("$program" "$mode" --replay "$work/host.txt") ||
    fail "$mode: the replayed recording differs from the hardware"
done
last=$((sections - 1))
cmp -s <("$program" --json --cpu "$last") <("$program" --json --cpu "$last" --replay "$work/host.txt") ||
  fail "--cpu $last: the replayed recording differs from the hardware"
# --cpu N records processor N alone: one section, whose initial APIC id
# (leaf 1 EBX[31:24]) is the one the kernel gives processor N.
cpu=$(awk '$1 == "processor" { n = $3 } END { print n }' /proc/cpuinfo)
if [[ -n $cpu ]] && taskset -c "$cpu" true 2>/dev/null; then
  "$program" --record "$work/alone.txt" --cpu "$cpu" || fail "--cpu $cpu: not recorded"
  [[ $(grep '^CPU' "$work/alone.txt") == "CPU $cpu:" ]] ||
    fail "--cpu $cpu: sections $(grep '^CPU' "$work/alone.txt" | tr '\n' ' ')"
  ebx=$(sed -n 's/^ *0x00000001 0x00: eax=0x[0-9a-f]* ebx=0x\([0-9a-f]*\) .*/\1/p' "$work/alone.txt")
  apic=$(awk -v cpu="$cpu" '$1 == "processor" { p = $3 } $1 == "initial" && $2 == "apicid" && p == cpu { print $4 }' /proc/cpuinfo)
  [[ -n $ebx && -n $apic && $((0x$ebx >> 24)) == $((apic & 0xff)) ]] ||
    fail "--cpu $cpu: initial APIC id of leaf 1 EBX 0x$ebx, not the kernel's $apic"
fi
echo "ok: $sections logical processors recorded ($(wc -c <"$work/host.txt") bytes), replayed alike in ${modes[*]} and --cpu $last"

if command -v cpuid >/dev/null; then
  # It reads to the end: XCR0's line is a register line it shows as it is.
  cpuid -f "$work/host.txt" >/dev/null 2>"$work/err" || fail "cpuid -f exits $?: $(cat "$work/err")"
  grep -q '^   0x58435230 0x00: eax=0x[0-9a-f]\{8\} ebx=0x00000000 ecx=0x00000000 edx=0x[0-9a-f]\{8\}$' \
    "$work/host.txt" || fail "no XCR0 line"
  decoded=$(cpuid -f "$work/host.txt" 2>/dev/null | grep -c '^CPU [0-9]*:$')
  [[ $decoded == "$sections" ]] || fail "cpuid -f decodes $decoded of $sections sections"
  cpuid -f "$work/host.txt" 2>/dev/null | grep -q 'vendor_id' || fail "cpuid -f decodes no vendor"
  echo "ok: cpuid -f decodes all $decoded sections"
fi

# Standard output holds the same.
"$program" --record - | cmp -s - "$work/host.txt" || fail "--record - differs from the file"

# A link at the path is replaced, not followed; the file it pointed at stays.
echo "keep" >"$work/target"
ln -s "$work/target" "$work/link"
"$program" --record "$work/link" || fail "recording over a link failed"
[[ ! -L $work/link && -s $work/link ]] || fail "the link was followed, not replaced"
[[ $(cat "$work/target") == keep ]] || fail "the link's target was written"

# A folder that cannot be written: a clear error, no file left behind.
mkdir "$work/closed"
chmod a-w "$work/closed"
if [[ $(id -u) != 0 ]]; then
  "$program" --record "$work/closed/x.txt" 2>"$work/err" && fail "a closed folder was written"
  grep -q "cannot write" "$work/err" || fail "no reason given: $(cat "$work/err")"
fi
# A device is written, never replaced: a full disk fails, told once, and
# stays a device.
if [[ -c /dev/full && -w /dev/full ]]; then
  "$program" --record - >/dev/full 2>"$work/err" && fail "a full disk took the recording"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "a full standard output is told otherwise: $(cat "$work/err")"
  "$program" --record /dev/full 2>"$work/err" && fail "a full disk took the recording"
  [[ -c /dev/full ]] || fail "/dev/full was replaced"
fi
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/from-fifo" &
"$program" --record "$work/fifo" || fail "a pipe was not written"
wait
[[ -p $work/fifo ]] || fail "the pipe was replaced"
cmp -s "$work/from-fifo" "$work/host.txt" || fail "the pipe got another recording"
"$program" --record "$work/missing/x.txt" 2>"$work/err" && fail "a missing folder was written"
grep -q "cannot write" "$work/err" || fail "no reason for a missing folder"
leftovers=$(find "$work" -name '.test_cpuid-record-*' | wc -l)
[[ $leftovers == 0 ]] || fail "$leftovers partial files left behind"

# A dump recorded again replays as the dump does.
for name in GenuineIntel00906A4_AlderLakeP_01_CPUID.txt AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt \
  CentaurHauls000067A_C5C_Ezra_CPUID.txt GenuineIntel0000F24_P4_Northwood_CPUID.txt host-epyc-kvm.cpuid-r.txt; do
  "$program" --replay "$dumps/$name" --record "$work/again.txt" || fail "$name: not recorded again"
  for mode in "${modes[@]}"; do
    cmp -s <("$program" "$mode" --replay "$dumps/$name") <("$program" "$mode" --replay "$work/again.txt") ||
      fail "$name $mode: the dump recorded again replays otherwise"
  done
done
# The test tool that converts dumps for cpuid -f writes what the program
# writes, for a dump of one processor without XCR0.
converter="$(dirname "$0")/../../processor_id/cpuid_tool_check/to_cpuid_r.py"
for name in host-epyc-kvm.cpuid-r.txt libcpuid-mobile-pentium-4-m.raw.txt GenuineIntel0000673_P3_Katmai_CPUID.txt; do
  cmp -s <(python3 "$converter" "$dumps/$name" -) <("$program" --replay "$dumps/$name" --record -) ||
    fail "$name: to_cpuid_r.py and --record write it otherwise"
done

# A dump without leaf 0, or whose leaf 0 gives no range, and one with a
# processor that could not be read: recorded again, they replay alike.
printf 'CPUID 00000001: 000306C3-00100800-7FFAFBFF-BFEBFBFF\n' >"$work/leaf1.txt"
printf 'CPU 0:\nCPU 1:\n   0x00000000 0x00: eax=0x1 ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n' \
  >"$work/hole.txt"
for dump in "$work/leaf1.txt" "$work/hole.txt"; do
  "$program" --replay "$dump" --record "$work/again.txt" || fail "$dump: not recorded again"
  for mode in "${modes[@]}"; do
    cmp -s <("$program" "$mode" --replay "$dump") <("$program" "$mode" --replay "$work/again.txt") ||
      fail "$(basename "$dump") $mode: recorded again, it replays otherwise"
  done
done
echo "ok: dumps recorded again replay as the dumps do"
exit $failed
