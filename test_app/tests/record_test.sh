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

# Links that lead to a pipe, a device or an open file are written through,
# as a redirect writes them, and stay links, to a file too. stdout and
# stdout-again stand for /dev/stdout, which a wrong program would replace.
ln -s /proc/self/fd/1 "$work/stdout"
ln -s "$work/stdout" "$work/stdout-again"
for link in "$work/stdout" "$work/stdout-again" /dev/fd/1 /proc/self/fd/1; do
  "$program" --record "$link" | cmp -s - "$work/host.txt" || fail "$link: not written through"
  "$program" --record "$link" >"$work/through.txt" || fail "$link to a file: not written"
  cmp -s "$work/through.txt" "$work/host.txt" || fail "$link to a file: another recording"
done
[[ -L $work/stdout && -L $work/stdout-again ]] || fail "a link to standard output was replaced"
ln -s /dev/null "$work/to-null"
"$program" --record "$work/to-null" || fail "a link to a device was not written"
[[ -L $work/to-null && -c /dev/null ]] || fail "a link to a device was replaced"
ln -s "$work/nothing" "$work/dangling"
"$program" --record "$work/dangling" || fail "a link to nothing was not replaced"
[[ ! -L $work/dangling && -s $work/dangling && ! -e $work/nothing ]] ||
  fail "a link to nothing was followed, not replaced"

# A new file gets the mode the umask gives; a file replaced keeps its mode,
# owner and group; one the user may not write is refused, as a redirect
# refuses it (as nobody where the test runs as root, who may write any).
(umask 022 && "$program" --record "$work/new.txt") || fail "no new file"
[[ $(stat -c %a "$work/new.txt") == 644 ]] || fail "a new file is $(stat -c %a "$work/new.txt"), not 644"
echo old >"$work/kept.txt"
chmod 604 "$work/kept.txt"
[[ $(id -u) == 0 ]] && chown 65534:65534 "$work/kept.txt"
owner=$(stat -c %u:%g "$work/kept.txt")
"$program" --record "$work/kept.txt" || fail "a file was not replaced"
[[ $(stat -c %a "$work/kept.txt") == 604 ]] || fail "the file replaced is $(stat -c %a "$work/kept.txt"), not 604"
[[ $(stat -c %u:%g "$work/kept.txt") == "$owner" ]] || fail "the file replaced is no longer $owner's"
cmp -s "$work/kept.txt" "$work/host.txt" || fail "the file replaced holds another recording"
as_user=()
[[ $(id -u) == 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 755 "$work"
mkdir "$work/open"
chmod 777 "$work/open"
echo old >"$work/open/read-only.txt"
chmod 444 "$work/open/read-only.txt"
[[ $(id -u) == 0 ]] && chown 65534:65534 "$work/open/read-only.txt"
"${as_user[@]}" "$program" --record "$work/open/read-only.txt" 2>"$work/err" &&
  fail "a file the user may not write was replaced"
grep -q "Permission denied" "$work/err" || fail "a read-only file is refused otherwise: $(cat "$work/err")"
[[ $(cat "$work/open/read-only.txt") == old ]] || fail "the read-only file changed"

# A file that may not grow: the system's reason, and nothing left behind.
(ulimit -f 8 && "$program" --record "$work/limited.txt" 2>"$work/err") && fail "a full file took the recording"
grep -q "File too large" "$work/err" || fail "a file past its limit is told otherwise: $(cat "$work/err")"
[[ ! -e $work/limited.txt ]] || fail "a partial recording was left"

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
  grep -q "No space left on device" "$work/err" || fail "a full disk without its reason: $(cat "$work/err")"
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

# A signal that ends the program while the new file is being written
# leaves nothing behind: the path is as it was, or holds the whole
# recording where the signal came after the last write. The dump is large
# enough that the new file stands for a while.
mkdir "$work/ended"
for cpu in $(seq 0 199); do
  echo "CPU $cpu:"
  printf '   0x00000004 0x%x: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n' $(seq 0 399)
done >"$work/large.txt"
"$program" --replay "$work/large.txt" --record - >"$work/large-recorded.txt"
for signal in INT TERM HUP; do
  for _ in $(seq 20); do
    rm -f "$work/ended/r.txt"
    # A script's background jobs ignore SIGINT unless told otherwise.
    env --default-signal="$signal" "$program" --replay "$work/large.txt" --record "$work/ended/r.txt" &
    pid=$!
    until compgen -G "$work/ended/.test_cpuid-record-*" >/dev/null || ! kill -0 $pid 2>/dev/null; do :; done
    caught=$(compgen -G "$work/ended/.test_cpuid-record-*")
    kill -s "$signal" $pid 2>/dev/null
    wait $pid 2>/dev/null
    status=$?
    # Under load the program may end before the signal comes: try again.
    [[ -n $caught && $status != 0 ]] && break
  done
  [[ -n $caught ]] || fail "SIG$signal: the new file was never seen"
  [[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: exit status $status"
  [[ -z $(compgen -G "$work/ended/.test_cpuid-record-*") ]] || fail "SIG$signal: a partial file was left"
  [[ ! -e $work/ended/r.txt ]] || cmp -s "$work/ended/r.txt" "$work/large-recorded.txt" ||
    fail "SIG$signal: a partial recording was put in place"
done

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
