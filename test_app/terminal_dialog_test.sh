#!/usr/bin/env bash
# Drives the terminal dialog as a person would, in tmux: keys in, screen out.
# Usage: terminal_dialog_test.sh PROGRAM DUMP
set -u
program=$1
dump=$2

if ! command -v tmux >/dev/null; then
  echo "tmux is missing"
  [[ "${CI:-}" == true ]] && exit 1 || exit 77
fi

work=$(mktemp -d)
socket="terminal-test-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { tmux_ capture-pane -p -t dialog; }

# Waits up to five seconds for the screen to show a pattern.
wait_for() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Starts the program in a fresh tmux window of the given size, with TERM as
# the third argument if given. A wrapper shell records the terminal's
# settings before and after, and the exit code.
start() {
  tmux_ kill-server 2>/dev/null
  rm -f "$work"/*
  tmux_ new-session -d -s dialog -x "$1" -y "$2" \
    "stty -g >'$work/before'; LC_ALL=C.UTF-8 TERM=${3:-screen-256color} '$program' --replay '$dump';
     echo \$? >'$work/exit'; stty -g >'$work/after'; echo PROGRAM-ENDED; sleep 60"
  tmux_ set-option -t dialog remain-on-exit on >/dev/null
}

wait_exit() {
  for _ in $(seq 50); do
    [[ -s "$work/after" ]] && return 0
    sleep 0.1
  done
  return 1
}

expect_ended_with_zero() {
  wait_exit || { fail "$1: the program did not end"; return; }
  [[ "$(cat "$work/exit")" == 0 ]] || fail "$1: exit code $(cat "$work/exit")"
  cmp -s "$work/before" "$work/after" || fail "$1: terminal settings not restored"
  wait_for PROGRAM-ENDED || fail "$1: the screen was not given back"
}

values=(
  "CPUID   CPUID is supported"
  "Manufacturer   AuthenticAMD"
  "Processor ID   AMD EPYC"
  "SSE 4.2   SSE4.2 Supported"
  "SSE 4.1   SSE4.1 Supported"
  "SSE 3   SSE3 Supported"
  "SSE 2   SSE2 Supported"
  "SSE   SSE Supported"
  "MMX   MMX Supported"
)

echo "-- before and after Test, Escape"
start 100 30
wait_for "Test CPUID Library" || fail "no dialog on the screen"
wait_for "MMX   -" || fail "the dialog is not drawn whole"
[[ $(screen | grep -cE '^ *[^ ]+ +(CPUID|Manufacturer|Processor ID|SSE 4\.2|SSE 4\.1|SSE 3|SSE 2|SSE|MMX)   -  +[^ ]+$') == 9 ]] \
  || fail "not every value reads - before Test"
screen | grep -qF "< Test >" || fail "the focus does not start on Test"
tmux_ send-keys -t dialog Enter
wait_for "MMX   MMX Supported" || fail "Enter on Test did not fill the labels"
for value in "${values[@]}"; do
  screen | grep -qF -- "$value" || fail "missing after Test: $value"
done
tmux_ send-keys -t dialog Escape
sleep 0.5
[[ -s "$work/exit" ]] && fail "Escape closed the dialog"
screen | grep -qF "MMX   MMX Supported" || fail "Escape changed the dialog"

echo "-- Tab then Enter on Close"
tmux_ send-keys -t dialog Tab
wait_for "< Close >" || fail "Tab did not move the focus to Close"
tmux_ send-keys -t dialog Enter
expect_ended_with_zero "Close"

echo "-- mouse clicks"
# A press and a release in the terminal's mouse encoding (ESC [ M, then the
# button, column and row, each plus 32, counted from 1). In a 100 x 30
# terminal the 79 x 18 dialog starts at column 10, row 6 (from 0); "Test"
# covers rows 8 and 9, "Close" rows 10 and 11, both from column 70.
click() {
  local column row
  printf -v column '%x' $(($1 + 33))
  printf -v row '%x' $(($2 + 33))
  tmux_ send-keys -t dialog -H 1b 5b 4d 20 "$column" "$row" 1b 5b 4d 23 "$column" "$row"
}
start 100 30
wait_for "Test CPUID Library" || fail "no dialog on the screen"
click 74 9
wait_for "MMX   MMX Supported" || fail "a click on Test did not fill the labels"
click 74 10
expect_ended_with_zero "a click on Close"

echo "-- Ctrl+C"
start 100 30
wait_for "Test CPUID Library" || fail "no dialog on the screen"
tmux_ send-keys -t dialog C-c
expect_ended_with_zero "Ctrl+C"

echo "-- SIGTERM"
start 100 30
wait_for "Test CPUID Library" || fail "no dialog on the screen"
pkill -TERM -f -- "--replay $dump" || fail "program not found"
expect_ended_with_zero "SIGTERM"

echo "-- a small terminal, then large enough"
start 60 20
wait_for "Terminal too small" || fail "no message in a small terminal"
[[ $(screen | grep -c .) == 1 ]] || fail "the message is not one line alone"
tmux_ resize-window -t dialog -x 100 -y 30
wait_for "Test CPUID Library" || fail "no dialog after the terminal grew"
tmux_ send-keys -t dialog C-c
expect_ended_with_zero "after resize"

echo "-- a terminal that cannot be used"
start 100 30 no-such-terminal
wait_exit || fail "the program did not end"
[[ "$(cat "$work/exit")" == 255 ]] || fail "exit code $(cat "$work/exit") instead of 255"
wait_for "cannot create the dialog: cannot use the terminal" || fail "no message saying why"

echo "$((failures == 0 ? 1 : 0)) passed, $((failures == 0 ? 0 : 1)) failed"
[[ $failures == 0 ]]
