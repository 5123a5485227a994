#!/usr/bin/env bash
# Takes a picture of the terminal dialog after "Test": the program in xterm
# (256 colours, UTF-8) on a headless X server of its own, Enter pressed
# through the X server, the window captured, then Ctrl+C.
# Usage: terminal_picture_test.sh PROGRAM DUMP OUTPUT.png
# Everything it starts is ended before it returns.
set -u
program=$1
dump=$2
output=$3

source "$(dirname "$0")/test_support.sh"
for tool in Xvfb xterm xdotool import; do command -v "$tool" >/dev/null || missing "$tool"; done

work=$(mktemp -d)
xvfb_pid=
xterm_pid=
cleanup() {
  [[ -n $xterm_pid ]] && kill "$xterm_pid" 2>/dev/null && wait "$xterm_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"

# The inner shell records the program's process id, the outer one its exit
# status.
LC_ALL=C.UTF-8 xterm -geometry 83x20 -tn xterm-256color -fa 'DejaVu Sans Mono' -fs 11 \
  -bg black -fg grey85 -T "terminal dialog" -e sh -c \
  'sh -c "echo \$\$ >\"$1/pid\"; exec \"\$0\" --replay \"\$2\"" "$0" "$1" "$2"; echo $? >"$1/exit"' \
  "$program" "$work" "$dump" &
xterm_pid=$!
for _ in $(seq 100); do [[ -s "$work/pid" ]] && break; sleep 0.1; done
[[ -s "$work/pid" ]] || { echo "the program did not start in xterm"; exit 1; }
window=$(xdotool search --sync --pid "$xterm_pid" | head -1)
[[ -n $window ]] || { echo "no xterm window"; exit 1; }

# Without a window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$window" 20 20
sleep 1
xdotool key Return
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output" || { echo "no picture taken"; exit 1; }
xdotool key ctrl+c
for _ in $(seq 50); do [[ -s "$work/exit" ]] && break; sleep 0.1; done
[[ "$(cat "$work/exit" 2>/dev/null)" == 0 ]] || { echo "the program did not end with 0"; exit 1; }
wait "$xterm_pid"
xterm_pid=
echo "picture: $output"
