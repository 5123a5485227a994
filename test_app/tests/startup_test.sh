#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What every start of the program costs before main, whatever its mode.
# - No C++ streams: with them come its locales, set up by static
#   constructors on every start, and pages of their tables that print mode
#   would fault in for nothing.
# - No table of our own in .data.rel.ro: the dynamic loader writes each
#   pointer there at every start, so each page of such a table becomes the
#   process's private copy, read or not. Tables of names keep their text in
#   the rows instead.
# Usage: startup_test.sh PROGRAM
set -u
status=0
streams=$(nm -C "$1" | grep -E "std::ios_base::ios_base\(\)|std::locale::_S_initialize\(\)")
if [[ -n $streams ]]; then
  echo "FAIL: $1 links the C++ streams:"
  echo "$streams"
  status=1
fi

read -r start size < <(readelf -S -W "$1" |
  awk '$2 == ".data.rel.ro" { print $4, $6 } $3 == ".data.rel.ro" { print $5, $7 }')
if [[ -z ${start:-} ]]; then
  echo "FAIL: no .data.rel.ro in $1"
  exit 1
fi
tables=$(nm -S -C -t d "$1" | awk -v start=$((16#$start)) -v end=$((16#$start + 16#$size)) '
  NF >= 4 && $2 ~ /^[0-9]+$/ {
    address = $1 + 0; bytes = $2 + 0
    name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name)
    if (address >= start && address < end && bytes >= 1024 &&
        name ~ /^(cpuidlib|win32_layer|\(anonymous namespace\))::/) print bytes, name
  }')
if [[ -n $tables ]]; then
  echo "FAIL: tables of pointers in $1's .data.rel.ro (bytes, name):"
  echo "$tables"
  status=1
fi
[[ $status == 0 ]] && echo "ok: no C++ streams and no tables of pointers in $1"
exit $status
