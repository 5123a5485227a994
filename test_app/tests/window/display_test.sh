#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's failures, as clear as the terminal's: a display that cannot
# be opened gives exit code 255 and names what was tried; a display that
# goes away closes the dialog with exit code 0 and one line; a font
# configuration without fonts gives exit code 255 and says so.
# Usage: display_test.sh MODULE PROGRAM
set -u
module=$1
program=$2
source "$(dirname "$0")/../test_support.sh"
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || missing "$tool"; done
[[ -f $module ]] || missing "the window module (GTK 3's development files, libgtk-3-dev)"
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

refused() {
  local what=$1 reason=$2 output status
  shift 2
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u GDK_BACKEND XDG_RUNTIME_DIR="$work" "$@" \
    "$program" --window 2>&1 </dev/null)
  status=$?
  if [[ $status == 255 && $output == "test_cpuid: cannot create the dialog: $reason" ]]; then
    echo "ok: $what"
  else
    fail "$what: exit code $status: $output"
  fi
}
refused "no display" "cannot open a display: the Wayland display wayland-0 at $work/wayland-0 (WAYLAND_DISPLAY is not set) cannot be reached, and DISPLAY is not set"
refused "an X display that does not answer" "cannot open a display: the Wayland display wayland-0 at $work/wayland-0 (WAYLAND_DISPLAY is not set) cannot be reached, and the X display :77 cannot be opened" DISPLAY=:77
refused "Wayland asked for" "cannot open a display (GDK_BACKEND=wayland): the Wayland display wayland-5 at $work/wayland-5 cannot be reached" GDK_BACKEND=wayland WAYLAND_DISPLAY=wayland-5 DISPLAY=:77

start_xvfb "$work"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config GTK_THEME=Adwaita
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY GDK_BACKEND DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# Without fonts there is no text to show: exit code 255 and why, not a
# window tens of thousands of pixels tall.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/no-fonts.conf"
output=$(FONTCONFIG_FILE=$work/no-fonts.conf timeout 20 "$program" --window 2>&1 </dev/null)
status=$?
if [[ $status == 255 && $output == "test_cpuid: cannot create the dialog: no usable fonts: "* ]]; then
  echo "ok: no fonts: $output"
else
  fail "no fonts: exit code $status: $output"
fi

# The display goes away under the open dialog.
"$program" --window 2>"$work/lost.err" &
program_pid=$!
timeout 20 xdotool search --sync --name "Test CPUID Library" >/dev/null
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
status=timeout
for _ in $(seq 100); do
  if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    status=$?
    break
  fi
  sleep 0.1
done
[[ $status == timeout ]] && kill -KILL "$program_pid"
if [[ $status == 0 && $(cat "$work/lost.err") == "test_cpuid: the display went away" ]]; then
  echo "ok: a lost display closes the dialog with one line"
else
  fail "a lost display: exit code $status, standard error: $(cat "$work/lost.err")"
fi
exit $((failures > 0))
