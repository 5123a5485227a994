#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads the Linux program's headers and our libraries' symbols for the
# hardening that Debian's own packages have.
# Usage: hardening_test.sh PROGRAM LIBRARY...
set -u
program=$1
shift
failures=0
check() {
  if eval "$2"; then echo "ok: $1"; else
    echo "FAIL: $1"
    failures=$((failures + 1))
  fi
}

headers=$(readelf -hlW "$program")
dynamic=$(readelf -dW "$program")
check "position-independent executable" 'grep -q "Type: *DYN" <<<"$headers" && grep -q "FLAGS_1.*PIE" <<<"$dynamic"'
check "read-only relocations" 'grep -q "GNU_RELRO" <<<"$headers"'
check "symbols bound at start (full RELRO)" 'grep -qE "\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW" <<<"$dynamic"'
check "no executable stack" 'grep -E "GNU_STACK" <<<"$headers" | grep -qv "RWE"'

# The C runtime and ncurses come hardened already, so the program's own
# symbols tell little: our objects must call the checks themselves.
for library in "$@"; do
  undefined=$(nm -u "$library")
  name=$(basename "$library")
  check "$name: stack protector" 'grep -qw "__stack_chk_fail" <<<"$undefined"'
done
all_undefined=$(nm -u "$@")
check "_FORTIFY_SOURCE in our objects" 'grep -qE "__[a-z]+_chk$" <<<"$all_undefined"'
exit $((failures > 0))
