#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the Windows program under Wine on a headless X server of its own, with
# a Wine prefix of its own, and drives it with wine_dialog_test.exe.
#   wine_test.sh dialog  LINUX_PROGRAM WINDOWS_BUILD_DIR
#   wine_test.sh soak    LINUX_PROGRAM WINDOWS_BUILD_DIR
#   wine_test.sh picture LINUX_PROGRAM WINDOWS_BUILD_DIR OUTPUT.png ICON
# WINEARCH (win32, the default, or win64) is the width of the Wine prefix,
# that of the programs in WINDOWS_BUILD_DIR. Everything it starts is ended
# before it returns.
set -u
mode=$1
linux_program=$2
windows_dir=$3
output=${4:-}
icon=${5:-}

source "$(dirname "$0")/../test_support.sh"
for tool in wine wineserver Xvfb; do command -v "$tool" >/dev/null || missing "$tool"; done
[[ $mode != picture ]] || command -v import >/dev/null || missing "import (ImageMagick)"
for file in test_cpuid.exe wine_dialog_test.exe wine_dialog_test_probe.dll; do
  [[ -f "$windows_dir/$file" ]] || missing "$windows_dir/$file (run the windows preset's build)"
done

work=$(mktemp -d)
xvfb_pid=
trap 'end_wine "$work"' EXIT

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

start_wine "$work"
# Without a window manager, Wine's managed windows get no frame and closing
# them stalls; unmanaged, Wine draws the frame and caption itself.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
timeout 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
  /v Auto /d 0 /f >/dev/null 2>&1

# Wine draws the caption buttons with glyphs of the Marlett font, but this
# Wine reads its own fonts only from the prefix's Fonts folder.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null

cp "$windows_dir"/{test_cpuid.exe,wine_dialog_test.exe,wine_dialog_test_probe.dll} "$work/"
program=$(windows_path "$work/test_cpuid.exe")
driver="$work/wine_dialog_test.exe"

case $mode in
  dialog | soak)
    "$linux_program" --print >"$work/expected.txt" || {
      echo "the Linux build failed"
      exit 1
    }
    expected=$(windows_path "$work/expected.txt")
    timeout 600 wine "$driver" "$mode" "$program" "$expected" "$(windows_path "$work/wine_dialog_test_probe.dll")"
    ;;
  picture)
    # A virtual desktop gives the window a caption and icon drawn by Wine.
    timeout 120 wine explorer /desktop=picture,640x400 "$driver" picture "$program" \
      "$(windows_path "$work/ready")" "$(windows_path "$work/done")" &
    driver_pid=$!
    for _ in $(seq 600); do
      [[ -f "$work/ready" ]] && break
      sleep 0.1
    done
    sleep 1
    taken=1
    [[ -f "$work/ready" ]] && import -window root "$work/desktop.png" && taken=0
    touch "$work/done"
    wait "$driver_pid"
    status=$?
    # The clock, centred in its control, against the icon; each value after
    # Test written in its label.
    shown=0
    if [[ $taken == 0 ]]; then
      shown=1
      while read -r what left top right bottom; do
        if [[ $what == clock ]]; then
          background=$(convert "$work/desktop.png" -crop "1x1+$left+$top" -depth 8 txt:- |
            sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n1)
          python3 "$(dirname "$0")/../clock_picture_check.py" "$work/desktop.png" "$icon" \
            $(((left + right) / 2 - 32)) $(((top + bottom) / 2 - 32)) 64 64 "$background" || shown=0
        else
          colours=$(convert "$work/desktop.png" -crop "$((right - left))x$((bottom - top))+$left+$top" \
            +repage -format %k info:)
          ((colours >= 2)) || {
            echo "FAIL: no text in the value label at $left,$top"
            shown=0
          }
        fi
      done < <(tr -d '\r' <"$work/ready")
      [[ $shown == 1 ]] && echo "ok: the clock and the nine values where the layout puts them"
      mkdir -p "$(dirname "$output")"
      convert "$work/desktop.png" -crop 640x400+0+0 +repage -trim +repage "$output"
      echo "picture: $output"
    fi
    [[ $taken == 0 && $status == 0 && $shown == 1 ]]
    ;;
  *)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
