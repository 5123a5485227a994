#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --window with a window module that is missing or is not one of ours: a
# file cut short, another architecture's, a shared object without the
# entry, an entry that makes nothing. Each gives exit code 255 and one line
# that names the file, never a crash.
# Usage: broken_module_test.sh PROGRAM MODULE MODULE_PATH_FROM_PROGRAM
set -u
program=$1
module=$2
relative=$3
source "$(dirname "$0")/../test_support.sh"
[[ -f $module ]] || missing "the window module (GTK 3's development files, libgtk-3-dev)"
command -v cc >/dev/null || missing "a C compiler"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cp "$program" "$work/bin/test_cpuid"
installed=$work/bin/$relative
mkdir -p "$(dirname "$installed")"
failures=0

printf 'void* win32_layer_window_backend(void) { return 0; }\n' >"$work/nothing.c"
cc -shared -fPIC -o "$work/nothing.so" "$work/nothing.c"
printf 'int something(void) { return 1; }\n' >"$work/other.c"
cc -shared -fPIC -o "$work/no-entry.so" "$work/other.c"
# The entry that makes nothing, for the other width of x86.
[[ $(od -An -j4 -N1 -tu1 "$program" | tr -d ' ') == 2 ]] && width=-m32 || width=-m64
cc "$width" -shared -fPIC -o "$work/other-width.so" "$work/nothing.c" 2>/dev/null

expect() {
  local what=$1 reason=$2 output status
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/bin/test_cpuid" --window 2>&1 </dev/null)
  status=$?
  if [[ $status == 255 && $output == "test_cpuid: cannot create the dialog: "*"$reason"* &&
    $(wc -l <<<"$output") == 1 ]]; then
    echo "ok: $what: $output"
  else
    echo "FAIL: $what: exit code $status: $output"
    failures=$((failures + 1))
  fi
}

rm -f "$installed"
expect "no module" "the desktop window is not installed ($installed is missing): "
head -c 4096 "$module" >"$installed"
expect "a module cut short" "is cut short"
head -c 100 "$module" >"$installed"
expect "a module cut inside its headers" "is cut short"
printf 'not a module\n' >"$installed"
expect "a text file" "is not a shared object"
if [[ -f $work/other-width.so ]]; then
  cp "$work/other-width.so" "$installed"
  expect "another architecture's module" "is built for another architecture"
fi
rm -f "$installed"
mkdir "$installed"
expect "a folder" "is not a shared object"
rmdir "$installed"
mkfifo "$installed"
expect "a pipe" "is not a shared object"
rm -f "$installed"
cp "$work/no-entry.so" "$installed"
expect "a shared object without the entry" "has no win32_layer_window_backend"
cp "$work/nothing.so" "$installed"
expect "an entry that makes nothing" "made no window"
exit $((failures > 0))
