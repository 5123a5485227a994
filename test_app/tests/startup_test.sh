#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program must not link the C++ runtime's streams: with them come its
# locales, set up by static constructors before main on every start, and
# pages of their tables that print mode would fault in for nothing.
# Usage: startup_test.sh PROGRAM
set -u
streams=$(nm -C "$1" | grep -E "std::ios_base::ios_base\(\)|std::locale::_S_initialize\(\)")
if [[ -n $streams ]]; then
  echo "FAIL: $1 links the C++ streams:"
  echo "$streams"
  exit 1
fi
echo "ok: no C++ streams in $1"
