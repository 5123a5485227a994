#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's install component: the window module where the installed
# program finds it, a menu entry that desktop-file-validate accepts, and its
# icon, the same pixels as the 64 x 64 image of the icon file that the
# resources are compiled from.
# Usage: installed_test.sh MODULE BUILD_DIR DESKTOP_FILE CLOCK_ICO
# MODULE is the window module as built, or "none" when it was not.
set -u
built_module=$1
build=$2
desktop=$3
ico=$4
source "$(dirname "$0")/../test_support.sh"
[[ -f $built_module ]] || missing "the window module (GTK 3's development files, libgtk-3-dev)"
for tool in desktop-file-validate compare; do command -v "$tool" >/dev/null || missing "$tool"; done
failures=0
check() {
  if eval "$2"; then echo "ok: $1"; else
    echo "FAIL: $1"
    failures=$((failures + 1))
  fi
}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" --component program >/dev/null ||
  {
    echo "FAIL: cmake --install"
    exit 1
  }
module=$(find "$root/usr/lib" -name win32_layer_gtk.so)
png=$root/usr/share/icons/hicolor/64x64/apps/test_cpuid.png
check "the module under the library folder, test_cpuid/" '[[ $module == */test_cpuid/win32_layer_gtk.so ]]'
reason=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/test_cpuid" --window 2>&1)
check "the installed program loads its module" '[[ $reason == *"DISPLAY is not set" ]]'
check "the menu entry is valid" 'desktop-file-validate "$root/usr/share/applications/test_cpuid.desktop"'
check "the menu entry is the source's" 'cmp -s "$desktop" "$root/usr/share/applications/test_cpuid.desktop"'
check "the entry opens the window" 'grep -qx "Exec=test_cpuid --window" "$desktop" && grep -qx "Icon=test_cpuid" "$desktop"'
check "the icon is 64 x 64" '[[ $(identify -format "%w %h" "$png") == "64 64" ]]'
differing=$(compare -metric AE "$ico" "$png" null: 2>&1)
check "the icon has the icon file's pixels ($differing differ)" '[[ $differing == 0 ]]'
exit $((failures > 0))
