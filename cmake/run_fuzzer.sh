#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a libFuzzer target and prints only its closing figures, or the end of
# its log when it finds something.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  tail -n 80 "$log"
else
  grep -E '^(Done |stat::)' "$log"
fi
exit $status
