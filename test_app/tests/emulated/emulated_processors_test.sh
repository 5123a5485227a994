#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the print mode of one build on processors that qemu-user emulates and
# compares its rows with two independent sources: the same emulated
# processor's CPUID dump replayed through the program, and rows worked out by
# hand from what every real processor of the model has.
#
#   emulated_processors_test.sh ARCH PROGRAM DUMPER
#
# ARCH is x86_64 or i386, PROGRAM the build's test_cpuid and DUMPER the
# build's emulated_processors_test_dump. On x86_64 the dump replayed is Debian's `cpuid -r -1`,
# and DUMPER must agree with it on every leaf; on i386, which Debian's x86-64
# cpuid cannot run as, it is DUMPER's.
set -euo pipefail

arch=$1 program=$2 dumper=$3
qemu=qemu-$arch

source "$(dirname "$0")/../test_support.sh"
command -v "$qemu" >/dev/null || missing "$qemu (package qemu-user)"
cpuid_tool=
if [[ $arch == x86_64 ]]; then
  cpuid_tool=$(command -v cpuid) || missing "cpuid (package cpuid)"
fi

# model          builds         vendor        rows every such processor shows
#                                             (+ supported, - not supported)
# Under qemu every model lets popf toggle the ID flag, as the real ones do,
# so each shows "CPUID is supported"; emulated_processors_test_dump's own ID-flag test (the
# compiler's <cpuid.h>) would print no leaves otherwise.
# Left out: 486 and pentium. Debian's i386 C library is built for the i686
# and uses its CMOV instruction from the start, so on those two models the
# program dies of an illegal instruction before main.
models='
qemu64          x86_64,i386    AuthenticAMD  +SSE2 +SSE +MMX
core2duo        x86_64,i386    GenuineIntel  -SSE4.1 +SSE3 +SSE2 +SSE +MMX
Nehalem         x86_64,i386    GenuineIntel  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
SandyBridge     x86_64,i386    GenuineIntel  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
Haswell         x86_64,i386    GenuineIntel  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
Skylake-Client  x86_64,i386    GenuineIntel  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
Icelake-Server  x86_64,i386    GenuineIntel  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
Denverton       x86_64,i386    GenuineIntel  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
Opteron_G1      x86_64,i386    AuthenticAMD  -SSE4.1 +SSE2 +SSE +MMX
Opteron_G5      x86_64,i386    AuthenticAMD  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
phenom          x86_64,i386    AuthenticAMD  -SSE4.1 +SSE3 +SSE2 +SSE +MMX
EPYC            x86_64,i386    AuthenticAMD  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
EPYC-Milan      x86_64,i386    AuthenticAMD  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
Dhyana          x86_64,i386    HygonGenuine  +SSE4.2 +SSE4.1 +SSE3 +SSE2 +SSE +MMX
pentium2        i386           GenuineIntel  -SSE +MMX
pentium3        i386           GenuineIntel  -SSE2 +SSE +MMX
athlon          i386           AuthenticAMD  -SSE4.1 +MMX
kvm32           i386           GenuineIntel  -SSE4.1 +SSE2 +SSE +MMX
coreduo         i386           GenuineIntel  -SSE4.1 +SSE3 +SSE2 +SSE +MMX
n270            i386           GenuineIntel  -SSE4.1 +SSE3 +SSE2 +SSE +MMX
'
# Pentium II and III have no extended leaves: qemu, like them, answers
# 0x80000000 with the highest basic leaf's data, and the name comes from the
# highest basic leaf (2 and 3).
declare -A fallback_names=(
  [pentium2]="Pentium Pro, II or Celeron Processor"
  [pentium3]="Pentium III Processor"
)
# The design each model is named after, as its maker names the core and the
# product (microarchitecture/codename; "-" for none the signature tells),
# for the signature qemu gives it. qemu's Icelake-Server gives model 0x86,
# Snow Ridge's (Tremont), where Ice Lake-SP's is 0x6A: the signature wins.
# Its qemu64 is an Athlon 64's signature (family 0xF, model 0x6B).
declare -A designs=(
  [qemu64]="K8/Brisbane" [core2duo]="Core/-" [Nehalem]="Nehalem/Bloomfield"
  [SandyBridge]="Sandy Bridge/Sandy Bridge" [Haswell]="Haswell/Haswell"
  ["Skylake-Client"]="Skylake/Skylake" ["Icelake-Server"]="Tremont/Snow Ridge"
  [Denverton]="Goldmont/Denverton" [Opteron_G1]="K8/-" [Opteron_G5]="Piledriver/Abu Dhabi"
  [phenom]="K10/Agena" [EPYC]="Zen/Naples" ["EPYC-Milan"]="Zen 3/Milan" [Dhyana]="Dhyana/-"
  [pentium2]="P6/Deschutes" [pentium3]="P6/Katmai" [athlon]="K7/Pluto"
  [kvm32]="NetBurst/Cedar Mill" [coreduo]="Pentium M/Yonah" [n270]="Bonnell/Diamondville"
)
declare -A captions=([SSE4.2]="SSE 4.2" [SSE4.1]="SSE 4.1" [SSE3]="SSE 3" [SSE2]="SSE 2"
  [SSE]="SSE" [MMX]="MMX")

row() { printf '%12s  %s' "$1" "$2"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Prints a failure with what qemu said about the model.
fail() {
  echo "FAIL $model: $1" >&2
  [[ -s $work/stderr ]] && sed 's/^/  qemu: /' "$work/stderr" >&2
  failures=$((failures + 1))
}

emulate() { timeout 60 "$qemu" -cpu "$model" "$@" </dev/null 2>"$work/stderr"; }

check_model() {
  local dump=$work/$model.dump
  if ! emulate "$dumper" >"$dump"; then
    fail "emulated_processors_test_dump did not run"
    return
  fi
  if [[ -n $cpuid_tool ]]; then
    # Only the leaves the library reads: qemu's Denverton answers leaf 0x12
    # with sub-leaves that never end, so a whole `cpuid -r` never finishes.
    local leaf
    for leaf in 0x00000000 0x00000001 0x80000000 0x80000002 0x80000003 0x80000004; do
      if ! emulate "$cpuid_tool" -r -1 -l "$leaf"; then
        fail "cpuid -r -1 -l $leaf did not run"
        return
      fi
    done >"$work/$model.cpuid-r"
    local disagreeing
    disagreeing=$(grep -vxFf "$dump" "$work/$model.cpuid-r" || true)
    if [[ -n $disagreeing ]]; then
      fail "emulated_processors_test_dump and cpuid -r disagree on"$'\n'"$disagreeing"
      return
    fi
    dump=$work/$model.cpuid-r
  fi

  local expected actual
  if ! expected=$(timeout 60 "$program" --replay "$dump" </dev/null); then
    fail "the dump does not replay"
    return
  fi
  if ! actual=$(emulate "$program" --print); then
    fail "print mode ended with an error"
    return
  fi
  if [[ $actual != "$expected" ]]; then
    fail "rows differ from the replayed dump"$'\n'"$(diff <(echo "$expected") <(echo "$actual") || true)"
    return
  fi

  local anchors=("$(row CPUID "CPUID is supported")" "$(row Manufacturer "$vendor")")
  [[ -n ${fallback_names[$model]:-} ]] && anchors+=("$(row "Processor ID" "${fallback_names[$model]}")")
  local mark extension
  for mark in "${marks[@]}"; do
    extension=${mark:1}
    if [[ $mark == +* ]]; then
      anchors+=("$(row "${captions[$extension]}" "$extension Supported")")
    else
      anchors+=("$(row "${captions[$extension]}" "$extension Not Supported")")
    fi
  done
  local anchor
  for anchor in "${anchors[@]}"; do
    grep -qxF -- "$anchor" <<<"$actual" || fail "no row '$anchor' in"$'\n'"$actual"
  done

  # Every feature, from the hardware path under the emulator and from an
  # independent dump of all its leaves: cpuid -r where it runs, else ours.
  # (All leaves would not do: cpuid walks leaf 0x12's sub-leaves without end
  # on the emulated Denverton.)
  local all_leaves=$work/$model.dump
  if [[ -n $cpuid_tool ]]; then
    all_leaves=$work/$model.features
    local leaf
    for leaf in 0x0:0 0x1:0 0x6:0 0x7:0 0x7:1 0x7:2 0xd:1 0x80000000:0 0x80000001:0 0x80000007:0 \
      0x80000008:0 0x8000001f:0 0x80000021:0; do
      emulate "$cpuid_tool" -r -1 -l "${leaf%:*}" -s "${leaf#*:}" ||
        {
          fail "cpuid -r -1 -l $leaf did not run"
          return
        }
    done >"$all_leaves"
  fi
  local expected_features actual_features
  expected_features=$(timeout 60 "$program" --features --replay "$all_leaves" </dev/null | cut -d' ' -f1)
  actual_features=$(emulate "$program" --features | cut -d' ' -f1)
  if [[ $actual_features != "$expected_features" ]]; then
    fail "features differ from the dump"$'\n'"$(diff <(echo "$expected_features") <(echo "$actual_features") || true)"
    return
  fi
  # The caches, from the hardware path and from cpuid -r's leaves that
  # describe them, recorded under the same model (how many processors
  # share each is the machine's, not the dump's: left out).
  local caches_expected caches_actual cache_count=0
  if [[ -n $cpuid_tool ]]; then
    local cache_leaves=$work/$model.caches leaf_spec
    {
      for leaf_spec in 0x0:0 0x1:0 0x2:0 0x4:0 0x4:1 0x4:2 0x4:3 0x4:4 0x7:0 0x80000000:0 \
        0x80000001:0 0x80000005:0 0x80000006:0 0x8000001d:0 0x8000001d:1 0x8000001d:2 \
        0x8000001d:3 0x8000001d:4; do
        emulate "$cpuid_tool" -r -1 -l "${leaf_spec%:*}" -s "${leaf_spec#*:}" || return 1
      done
    } >"$cache_leaves" || {
      fail "cpuid -r -1 did not run for the caches"
      return
    }
    local without_sharers='s/"shared_by": [0-9a-z]*, //g; s/.*"caches": \(\[[^]]*\]\).*/\1/'
    caches_expected=$(timeout 60 "$program" --json --replay "$cache_leaves" </dev/null | sed "$without_sharers")
    caches_actual=$(emulate "$program" --json | sed "$without_sharers")
    if [[ $caches_actual != "$caches_expected" ]]; then
      fail "caches differ from cpuid -r's"$'\n'"$caches_expected"$'\n'"$caches_actual"
      return
    fi
    cache_count=$(grep -o '"level"' <<<"$caches_actual" | wc -l)
  fi

  # XGETBV raises #UD where OSXSAVE is clear (every model here without
  # XSAVE): JSON, which reads the OS's state, and a recording, which asks
  # the hardware for XCR0 itself, must each run to their end.
  local json recording
  if ! json=$(emulate "$program" --json) || ! python3 -c 'import json, sys; json.load(sys.stdin)' <<<"$json"; then
    fail "--json did not run to its end"
    return
  fi
  if ! recording=$(emulate "$program" --record -) ||
    ! timeout 60 "$program" --print --replay - <<<"$recording" >/dev/null; then
    fail "--record - did not run to its end"
    return
  fi

  local level
  level=$(sed -n 's/.*"x86_64_level": \([0-9a-z]*\),.*/v\1/p' <<<"$json")
  local names='s/.*, "microarchitecture": "\{0,1\}\([^",]*\)"\{0,1\}, "codename": "\{0,1\}\([^",]*\)"\{0,1\}, "compiler_target".*/\1\/\2/p'
  local design
  design=$(emulate "$program" --json | sed -n "$names" | sed 's/null/-/g')
  [[ $design == "${designs[$model]}" ]] || fail "named $design, not ${designs[$model]}"

  local id_flag=stays name supported
  grep -qxF "$(row CPUID "CPUID is supported")" <<<"$actual" && id_flag=toggles
  name=$(sed -n 's/^Processor ID  //p' <<<"$actual")
  supported=$(sed -n 's/^ *SSE[ 0-9.]*  \(SSE[0-9.]*\) Supported$/\1/p; s/^ *MMX  MMX Supported$/MMX/p' \
    <<<"$actual" | paste -sd' ')
  printf '%-15s %-8s %-13s %-42s %-5s %3d features %d caches  %s  %s\n' "$model" "$id_flag" \
    "$vendor" "$name" "$level" "$(wc -l <<<"$actual_features")" "$cache_count" "$supported" "$design"
}

echo "$qemu, $(basename "$program"): model, ID flag, vendor, name, x86-64 level, features, extensions supported, design"
while read -r model builds vendor marks_text; do
  [[ -z $model || ,$builds, != *,$arch,* ]] && continue
  read -ra marks <<<"$marks_text"
  check_model
done <<<"$models"

if [[ $failures -ne 0 ]]; then
  echo "$failures failures" >&2
  exit 1
fi
