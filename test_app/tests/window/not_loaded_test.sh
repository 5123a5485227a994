#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Print mode, JSON and the terminal dialog load no toolkit: the program links
# none, and only --window loads the window module and GTK with it.
# Usage: not_loaded_test.sh PROGRAM MODULE DUMP
set -u
program=$1
module=$2
dump=$3
source "$(dirname "$0")/../test_support.sh"
command -v script >/dev/null || missing script
[[ -f $module ]] || missing "the window module (GTK 3's development files, libgtk-3-dev)"
failures=0
check() {
  if eval "$2"; then echo "ok: $1"; else
    echo "FAIL: $1"
    failures=$((failures + 1))
  fi
}
toolkit='libgtk-3|libgdk-3|libglib-2|libgobject-2|win32_layer_gtk'

# The libraries the dynamic loader opens in a run, by their names.
loaded() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*\[0\];  *\(generating link map\|dynamically loaded by\).*/\1/p' | sort -u; }

linked=$(ldd "$program")
check "the program links no toolkit" '! grep -qE "$toolkit" <<<"$linked"'
check "the window module links GTK" 'ldd "$module" | grep -q libgtk-3'
for mode in "--print" "--json" "--print --replay"; do
  read -ra words <<<"$mode"
  [[ $mode == *--replay ]] && words+=("$dump")
  libraries=$(loaded "$program" "${words[@]}")
  check "$mode loads no toolkit" '[[ -n $libraries ]] && ! grep -qE "$toolkit" <<<"$libraries"'
done
terminal=$(TERM=dumb LD_DEBUG=files script -qec "$(printf '%q' "$program")" /dev/null 2>&1)
check "the terminal dialog loads no toolkit" \
  'grep -q "cannot use the terminal" <<<"$terminal" && grep -q "file=" <<<"$terminal" && ! grep -qE "$toolkit" <<<"$terminal"'
window=$(env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$program" --window 2>&1)
check "--window loads the module and GTK" \
  'grep -q "file=.*win32_layer_gtk.so" <<<"$window" && grep -q "file=.*libgtk-3" <<<"$window"'
exit $((failures > 0))
