#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a driver of the dialog's desktop window as a screen reader would
# reach it: on a private X server and a private session bus, with the
# accessibility bus that the session bus starts.
# Usage: window_test.sh MODULE DRIVER.py PROGRAM [ARGUMENT]...
# MODULE is the window module the program loads, or "none" when it was not
# built. Everything it starts is ended before it returns.
set -u
module=$1
driver=$2
shift 2
source "$(dirname "$0")/../test_support.sh"
for tool in Xvfb dbus-run-session import; do command -v "$tool" >/dev/null || missing "$tool"; done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing "at-spi-bus-launcher (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing "python3-pyatspi"
[[ -f $module ]] || missing "the window module (GTK 3's development files, libgtk-3-dev)"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Room for the window at twice the scale.
start_xvfb "$work" 1600x1200x24

# The window must not take a session's settings or accessibility bus.
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config GTK_THEME=Adwaita
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A build under AddressSanitizer reports only our own leaks.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_gtk.supp:print_suppressions=0"
dbus-run-session -- /usr/bin/python3 "$driver" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
