#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the terminal dialog as a person would, in tmux: keys in, screen out.
# Each run of this script plays one scenario, a function below, in a tmux
# server of its own. Every run of the program records its own process id;
# nothing is found by name.
# Usage: terminal_dialog_test.sh --program PROGRAM --dump DUMP SCENARIO
#        terminal_dialog_test.sh --list
set -u
export LC_ALL=C.UTF-8 # for bash to count characters, not bytes, in the screen

source "$(dirname "$0")/test_support.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
screen() { tmux_ capture-pane -p -t dialog; }
joined_screen() { tmux_ capture-pane -p -J -t dialog; }
pid() { cat "$run/pid"; }

# Runs a command every tenth of a second until it succeeds, for up to five
# seconds.
poll() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
# Waits for the screen to show a pattern.
wait_for() { poll shows "$1"; }

# start [--size COLUMNSxROWS] [--env ENVIRONMENT] [--before SHELL_COMMAND]
#       [--dump DUMP] [--arguments WORDS]
# Starts the program in a fresh tmux window of that size (100x30), with
# env's arguments ENVIRONMENT (a UTF-8 locale and a 256-colour terminal),
# after SHELL_COMMAND in the wrapper shell, replaying DUMP (the one given to
# the script), and WORDS after its arguments: more arguments or a shell
# redirection. The wrapper records the terminal's settings before and after,
# the program's process id, its exit status and the input it left unread.
start() {
  local size=100x30 environment="LC_ALL=C.UTF-8 TERM=screen-256color" before=true
  local replayed=$dump arguments=
  while (($# > 0)); do
    case $1 in
      --size) size=$2 ;;
      --env) environment=$2 ;;
      --before) before=$2 ;;
      --dump) replayed=$2 ;;
      --arguments) arguments=$2 ;;
      *)
        echo "start: unknown option $1"
        exit 2
        ;;
    esac
    shift 2
  done
  # A new server each time: one that is still ending could take the next.
  tmux_ kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="terminal-test-$$-$runs"
  rm -f "$run"/*
  tmux_ new-session -d -s dialog -x "${size%x*}" -y "${size#*x}" \
    "ulimit -c 0; $before; stty -g >'$run/before';
     env $environment sh -c 'echo \$\$ >\"$run/pid\"; exec \"\$0\" \"\$@\"' '$program' --replay '$replayed' $arguments;
     echo \$? >'$run/exit'; stty -g >'$run/settings';
     stty -icanon min 0 time 0; cat >'$run/unread'; stty \$(cat '$run/settings');
     mv '$run/settings' '$run/after'; echo PROGRAM-ENDED; sleep 60"
  tmux_ set-option -t dialog remain-on-exit on >/dev/null
  poll test -s "$run/pid" || fail "the program did not start"
}

wait_exit() { poll test -s "$run/after"; }

expect_ended_with() {
  wait_exit || {
    fail "$2: the program did not end"
    return
  }
  [[ "$(cat "$run/exit")" == "$1" ]] || fail "$2: exit code $(cat "$run/exit") instead of $1"
  cmp -s "$run/before" "$run/after" || fail "$2: terminal settings not restored"
  wait_for PROGRAM-ENDED || fail "$2: the screen was not given back"
  # Main screen, cursor shown, no mouse reports, keypad in normal mode.
  [[ $(tmux_ display -p -t dialog '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{keypad_flag}') == "0 1 0 0" ]] ||
    fail "$2: the terminal's modes were not given back"
  [[ ! -s $run/unread ]] || fail "$2: input left for the shell: $(cat -v "$run/unread")"
}
expect_ended_with_zero() { expect_ended_with 0 "$1"; }

# Tab to Close, then Enter on it, which ends the program.
close_with_keys() {
  tmux_ send-keys -t dialog Tab
  wait_for "< Close >" || fail "$1: Tab did not move the focus to Close"
  tmux_ send-keys -t dialog Enter
  expect_ended_with_zero "$1"
}

expect_still_open() {
  sleep 0.5
  [[ -s "$run/exit" ]] && fail "$1 ended the program"
}

# The frame's corners: top left and bottom right of a 79 x 18 box, centred.
frame_whole() {
  local lines top bottom left right
  mapfile -t lines < <(screen)
  top=$(((${#lines[@]} - 18) / 2))
  bottom=$((top + 17))
  left=$((($(tmux_ display -p -t dialog '#{pane_width}') - 79) / 2))
  right=$((left + 78))
  [[ ${lines[$top]:$left:1} != " " && ${lines[$top]:$right:1} != " " &&
    ${lines[$bottom]:$left:1} != " " && ${lines[$bottom]:$right:1} != " " ]]
}
# The screen's lines that hold more than blanks, without the blanks around.
shown_lines() { screen | sed -e 's/^ *//' -e 's/ *$//' -e '/^$/d'; }
# Whether those lines, joined by blanks, are the text.
shown_as() { [[ "$(shown_lines | tr '\n' ' ' | sed 's/ $//')" == "$1" ]]; }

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

# Each wake-up is a voluntary context switch; a poll with a timeout wakes
# ten times a second, a busy loop uses the processor.
idle_check() {
  local before_switches before_ticks after_switches after_ticks
  read -r before_switches < <(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$(pid)/status")
  read -r before_ticks < <(awk '{print $14 + $15}' "/proc/$(pid)/stat")
  sleep 2
  read -r after_switches < <(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$(pid)/status")
  read -r after_ticks < <(awk '{print $14 + $15}' "/proc/$(pid)/stat")
  ((after_switches - before_switches <= 1)) ||
    fail "$1: woke $((after_switches - before_switches)) times in 2 idle seconds"
  ((after_ticks - before_ticks <= 1)) ||
    fail "$1: used $((after_ticks - before_ticks)) clock ticks in 2 idle seconds"
}

# Whether the screen shows the text in reverse video.
reversed() { tmux_ capture-pane -p -e -t dialog | grep -qE $'\e\\[([0-9]+;)*7(;[0-9]+)*m'"$1"; }

# The clock's control covers rows 7 to 12, columns 12 to 33, of a 100 x 30
# terminal.
clock_area() { screen | sed -n '8,13p' | while IFS= read -r line; do echo "${line:12:22}"; done; }
clock_escapes() { tmux_ capture-pane -p -e -t dialog | sed -n '8,13p'; }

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

captions='(CPUID|Manufacturer|Processor ID|SSE 4\.2|SSE 4\.1|SSE 3|SSE 2|SSE|MMX)'

# The first Enter does nothing, as on Windows (no default push button);
# after Tab and Shift+Tab Enter on Test fills the values, one line apart;
# Escape keeps the dialog; Tab and Enter on Close end it
scenario_test_button() {
  local value rows
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  wait_for "MMX   -" || fail "the dialog is not drawn whole"
  [[ $(screen | grep -cE "^ *[^ ]+ +$captions   -  +[^ ]+\$") == 9 ]] ||
    fail "not every value reads - before Test"
  screen | grep -qF "< Test >" || fail "the focus does not start on Test"
  tmux_ send-keys -t dialog Enter
  expect_still_open "the first Enter"
  screen | grep -qF "MMX   -" || fail "the first Enter pressed Test"
  tmux_ send-keys -t dialog Tab BTab Enter
  wait_for "MMX   MMX Supported" || fail "Tab, Shift+Tab, Enter on Test did not fill the labels"
  for value in "${values[@]}"; do
    screen | grep -qF -- "$value" || fail "missing after Test: $value"
  done
  tmux_ send-keys -t dialog Escape
  expect_still_open "Escape"
  screen | grep -qF "MMX   MMX Supported" || fail "Escape changed the dialog"
  rows=$(screen | grep -nE "$captions   " |
    cut -d: -f1 | tr '\n' ' ')
  [[ $rows == "14 15 16 17 18 19 20 21 22 " ]] || fail "the rows are on lines $rows"
  close_with_keys "Close"
}

# a click on Test, then on Close
scenario_mouse_clicks() {
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  click 74 9
  wait_for "MMX   MMX Supported" || fail "a click on Test did not fill the labels"
  click 74 10
  expect_ended_with_zero "a click on Close"
}

# only the left button presses
scenario_left_button_only() {
  # ESC [ M reports (buttons 2 and 3, the wheel, the back button 8, a left
  # press with motion) and ESC [ < ones (the back button, the wheel, a release)
  # over Test do nothing; a left press after them is a click.
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  tmux_ send-keys -t dialog -H 1b 5b 4d 21 6b 2a 1b 5b 4d 22 6b 2a 1b 5b 4d 60 6b 2a \
    1b 5b 4d a0 6b 2a 1b 5b 4d 40 6b 2a
  tmux_ send-keys -t dialog -l $'\e[<128;75;10M\e[<64;75;10M\e[<0;75;10m\e[<1;75;10M'
  expect_still_open "other buttons"
  screen | grep -qF "MMX   -" || fail "a button other than the left one pressed Test"
  tmux_ send-keys -t dialog -l $'\e[<0;75;10M'
  wait_for "MMX   MMX Supported" || fail "the left press after other buttons was lost"
  click 74 10
  expect_ended_with_zero "a click on Close after other buttons"
}

# a left press with Ctrl (or Shift, or Alt) held is a click too, in either
# encoding; with Ctrl on Test it presses Test, with Shift and Alt on Close
# it closes
scenario_modified_clicks() {
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  tmux_ send-keys -t dialog -l $'\e[<16;75;10M\e[<16;75;10m'
  wait_for "MMX   MMX Supported" || fail "Ctrl and a left press on Test did not press it"
  tmux_ send-keys -t dialog -H 1b 5b 4d 2c 6b 2c 1b 5b 4d 23 6b 2c
  expect_ended_with_zero "Shift+Alt and a left press on Close"
}

# a paste presses nothing and nothing typed ahead reaches the shell
scenario_paste() {
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  tmux_ set-buffer -b paste $'\t \r echo PASTED\r'
  tmux_ paste-buffer -p -b paste -t dialog
  expect_still_open "a paste of Tab, Space, Enter"
  screen | grep -qF "< Test >" || fail "a paste moved the focus"
  screen | grep -qF "MMX   -" || fail "a paste pressed Test"
  tmux_ send-keys -t dialog C-c "echo TYPED-AHEAD" Enter
  expect_ended_with_zero "Ctrl+C and keys typed ahead"
  screen | grep -qF TYPED-AHEAD && fail "the keys typed ahead reached the shell"
}

# the terminal's size, not LINES and COLUMNS
scenario_real_size() {
  local size columns rows environment
  for size in "100 30 LINES=10 COLUMNS=40" "80 24 LINES=60 COLUMNS=200"; do
    read -r columns rows environment <<<"$size"
    start --size "${columns}x$rows" --env "LC_ALL=C.UTF-8 TERM=screen-256color $environment"
    wait_for "MMX   -" || fail "$columns x $rows, $environment: no dialog"
    frame_whole || fail "$columns x $rows, $environment: the frame is not whole"
    tmux_ send-keys -t dialog C-c
    expect_ended_with_zero "$columns x $rows, $environment"
  done
}

# keys on terminals with and without back-tab in their description
scenario_keys_per_terminal() {
  local term step key focused
  for term in screen-256color xterm vt100; do
    start --env "LC_ALL=C.UTF-8 TERM=$term"
    wait_for "MMX   -" || {
      fail "$term: no dialog"
      continue
    }
    for step in "BTab < Close >" "BTab < Test >" "Down < Close >" "Up < Test >" \
      "Right < Close >" "Left < Test >"; do
      read -r key focused <<<"$step"
      tmux_ send-keys -t dialog "$key"
      wait_for "$focused" || fail "$term: $key did not move the focus to $focused"
    done
    tmux_ send-keys -t dialog C-c
    expect_ended_with_zero "$term, keys"
  done
}

# --json in a terminal writes the JSON, not the dialog (a screen that holds
# all of it)
scenario_json_in_terminal() {
  start --size 200x50 --arguments --json
  expect_ended_with_zero "--json in a terminal"
  joined_screen | grep -qF '{"cpuid": true, "vendor": "AuthenticAMD", "name": "AMD EPYC", "features": {"sse4.2": true, "sse4.1": true, "sse3": true, "sse2": true, "sse": true, "mmx": true}, "signature": ' ||
    fail "--json in a terminal: $(shown_lines)"
}

# the dump on standard input, the keys from the terminal
scenario_dump_on_standard_input() {
  start --dump - --arguments "<'$dump'"
  wait_for "MMX   -" || fail "no dialog with the dump on standard input"
  tmux_ send-keys -t dialog Space
  wait_for "MMX   MMX Supported" || fail "Space on Test did not fill the labels"
  screen | grep -qF "Processor ID   AMD EPYC" || fail "not the dump's processor"
  close_with_keys "Close, with the dump on standard input"
}

# Ctrl+C
scenario_ctrl_c() {
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  tmux_ send-keys -t dialog C-c
  expect_ended_with_zero "Ctrl+C"
}

# SIGTERM closes the dialog; SIGQUIT, the other signals that end a process and the faults give the terminal back first
scenario_ending_signals() {
  local signal
  for signal in TERM QUIT USR1 ALRM PWR STKFLT IO SYS TRAP RTMIN RTMAX ABRT SEGV BUS FPE ILL; do
    start
    wait_for "Test CPUID Library" || fail "no dialog on the screen"
    kill -"$signal" "$(pid)" || fail "program not found"
    if [[ $signal == TERM ]]; then
      expect_ended_with_zero "SIGTERM"
    else
      expect_ended_with $((128 + $(kill -l "$signal"))) "SIG$signal"
    fi
  done
}

# stopped and continued, the dialog takes its keys again and is drawn whole
scenario_stop_and_continue() {
  local tty
  # While the program is stopped its terminal is put back in cooked mode with
  # echo, as a shell does, and written over. (SIGTSTP cannot stop it here: a
  # process group without job control is orphaned, and the kernel drops it.)
  start
  wait_for "MMX   -" || fail "SIGSTOP: no dialog on the screen"
  kill -STOP "$(pid)"
  poll grep -q '^State:.*T' "/proc/$(pid)/status" || fail "SIGSTOP: the program did not stop"
  tty=$(tmux_ display -p -t dialog '#{pane_tty}')
  stty sane <"$tty"
  printf '\033[HSTOPPED-LINES' >"$tty"
  kill -CONT "$(pid)"
  poll hides STOPPED-LINES ||
    fail "SIGSTOP: the dialog was not drawn anew after SIGCONT"
  close_with_keys "Close after SIGSTOP and SIGCONT"
}

# a SIGTERM after a storm of resizes still closes the dialog
scenario_sigterm_after_resizes() {
  start
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  # More signals than the wake-up pipe holds bytes.
  perl -e 'kill "WINCH", $ARGV[0] for 1 .. 100000; kill "TERM", $ARGV[0]' "$(pid)"
  expect_ended_with_zero "SIGTERM after 100,000 SIGWINCH"
}

# idle, the program sleeps
scenario_idle() {
  start
  wait_for "MMX   -" || fail "no dialog on the screen"
  idle_check "the dialog"
  tmux_ resize-window -t dialog -x 60 -y 20
  wait_for "Terminal too small" || fail "no message after the terminal shrank"
  idle_check "the message"
  tmux_ send-keys -t dialog C-c
  expect_ended_with_zero "Ctrl+C while idle"
}

# the terminal goes away without a SIGHUP reaching the program
scenario_terminal_goes_away() {
  local program_pid ended
  start --before "trap '' HUP"
  wait_for "Test CPUID Library" || fail "no dialog on the screen"
  program_pid=$(pid)
  tmux_ kill-server
  ended=
  for _ in $(seq 10); do
    sleep 0.1
    [[ -d /proc/$program_pid ]] || {
      ended=yes
      break
    }
  done
  [[ $ended ]] || {
    fail "the program still runs a second after its terminal went"
    kill -KILL "$program_pid"
  }
  for _ in $(seq 20); do
    [[ -s "$run/exit" ]] && break
    sleep 0.1
  done
  [[ "$(cat "$run/exit" 2>/dev/null)" == 0 ]] || fail "exit code $(cat "$run/exit" 2>/dev/null) after the terminal went"
}

# the focused button in reverse video
scenario_reverse_video() {
  start
  wait_for "MMX   -" || fail "no dialog on the screen"
  reversed "< Test >" || fail "the focused Test is not in reverse video"
  reversed "\[ Close \]" && fail "the plain Close is in reverse video"
  tmux_ send-keys -t dialog Tab
  wait_for "< Close >" || fail "Tab did not move the focus"
  reversed "< Close >" || fail "the focused Close is not in reverse video"
  reversed "\[ Test \]" && fail "the plain Test is in reverse video"
  tmux_ send-keys -t dialog C-c
  expect_ended_with_zero "Ctrl+C after Tab"
}

# after a resize the whole screen is drawn anew
scenario_redraw_after_resize() {
  local tty
  start
  wait_for "MMX   -" || fail "no dialog on the screen"
  tty=$(tmux_ display -p -t dialog '#{pane_tty}')
  printf '\033[HSTRAY-TEXT' >"$tty"
  wait_for STRAY-TEXT || fail "the stray text was not written"
  tmux_ resize-window -t dialog -x 100 -y 31
  poll hides STRAY-TEXT || fail "stray text stays after a resize"
  tmux_ send-keys -t dialog C-c
  expect_ended_with_zero "Ctrl+C after a resize"
}

# the size the dialog needs, exactly
scenario_exact_size() {
  local size columns rows expected
  for size in "79 18 whole" "80 24 whole" "79 25 whole" "78 18 small" "79 17 small" \
    "78 26 small"; do
    read -r columns rows expected <<<"$size"
    start --size "${columns}x$rows"
    if [[ $expected == whole ]]; then
      wait_for "MMX   -" || fail "$columns x $rows: no dialog"
      screen | grep -qF "Terminal too small" && fail "$columns x $rows: the message shows"
      frame_whole || fail "$columns x $rows: the frame is not whole"
    else
      wait_for "Terminal too small" || fail "$columns x $rows: no message"
      screen | grep -qF "Test CPUID Library" && fail "$columns x $rows: the dialog shows"
    fi
    tmux_ send-keys -t dialog C-c
    expect_ended_with_zero "Ctrl+C at $columns x $rows"
  done
}

# the too-small message, whole, alone and in charge
scenario_too_small_message() {
  local tiny columns rows message
  start --size 60x20
  wait_for "Terminal too small" || fail "no message in a small terminal"
  [[ "$(shown_lines)" == "Terminal too small: the dialog needs 79x18, this one is"$'\n'"60x20" ]] ||
    fail "at 60 x 20 the screen shows: $(shown_lines)"
  tmux_ send-keys -t dialog Tab
  tmux_ send-keys -t dialog Enter
  expect_still_open "Tab, Enter under the message"
  tmux_ send-keys -t dialog Escape
  tmux_ send-keys -t dialog Space
  expect_still_open "Escape, Space under the message"
  click 30 10
  expect_still_open "a click under the message"
  tmux_ resize-window -t dialog -x 20 -y 5
  wait_for "20x5" || fail "no message at 20 x 5"
  [[ "$(shown_lines | tr '\n' '|')" == "Terminal too small:|the dialog needs|79x18, this one is|20x5|" ]] ||
    fail "at 20 x 5 the screen shows: $(shown_lines | tr '\n' '|')"
  for tiny in "10 1 Needs" "5 1 Needs" "4 2 Nee… 79x…" "11 1 Needs 79x18"; do
    read -r columns rows message <<<"$tiny"
    tmux_ resize-window -t dialog -x "$columns" -y "$rows"
    poll shown_as "$message" ||
      fail "at $columns x $rows the screen shows: $(shown_lines | tr '\n' '|')"
  done
  tmux_ resize-window -t dialog -x 100 -y 30
  wait_for "Test CPUID Library" || fail "no dialog after the terminal grew"
  screen | grep -qF "< Test >" || fail "keys under the message moved the focus"
  screen | grep -qF "MMX   -" || fail "keys under the message pressed a button"
  tmux_ send-keys -t dialog C-c
  expect_ended_with_zero "after resize"
}

# the clock on every terminal
scenario_clock() {
  local terminal term kind colours locale area marks
  for terminal in "TERM=screen-256color blocks 38;5;" "TERM=xterm blocks 3[0-7]m" \
    "TERM=xterm-16color blocks 9[0-7]m" "TERM=vt100 shades" "TERM=ansi blocks 3[0-7]m"; do
    read -r term kind colours <<<"$terminal"
    for locale in C.UTF-8 C; do
      [[ $locale == C ]] && kind=shades
      start --env "LC_ALL=$locale $term"
      wait_for "MMX   -" || {
        fail "$term $locale: no dialog"
        continue
      }
      area=$(clock_area)
      marks=$(tr -d ' \n' <<<"$area")
      [[ ${#marks} -ge 40 ]] || fail "$term $locale: the clock is missing: $area"
      [[ $(head -1 <<<"$area") == " "* ]] || fail "$term $locale: the corner is not blank"
      if [[ $kind == blocks ]]; then
        [[ $marks =~ ^[▀▄▌▐█▖▗▘▝▙▚▛▜▞▟]+$ ]] || fail "$term $locale: not drawn in blocks: $area"
        [[ $marks =~ [▖▗▘▝▙▚▛▜▞▟] ]] || fail "$term $locale: not drawn in quadrants: $area"
        clock_escapes | grep -q -- "$colours" || fail "$term $locale: not in its colours ($colours)"
      else
        [[ $marks =~ ^[.:=+*#%@-]+$ ]] || fail "$term $locale: not drawn in shades: $area"
      fi
      tmux_ send-keys -t dialog C-c
      expect_ended_with_zero "$term $locale"
    done
  done
}

# a value longer than its label
scenario_long_value() {
  local long thirteen locale name mark
  # A brand string of 47 bytes 0xFF, each shown as \xff: 188 characters for
  # a label of 53 columns, which shows 13 of them and the mark.
  long="$work/long-brand.cpuid-r.txt"
  cat >"$long" <<'DUMP'
CPU:
   0x00000000 0x00: eax=0x00000001 ebx=0x756e6547 ecx=0x6c65746e edx=0x49656e69
   0x00000001 0x00: eax=0x00000f41 ebx=0x00000000 ecx=0x00000000 edx=0x00000000
   0x80000000 0x00: eax=0x80000004 ebx=0x00000000 ecx=0x00000000 edx=0x00000000
   0x80000002 0x00: eax=0xffffffff ebx=0xffffffff ecx=0xffffffff edx=0xffffffff
   0x80000003 0x00: eax=0xffffffff ebx=0xffffffff ecx=0xffffffff edx=0xffffffff
   0x80000004 0x00: eax=0xffffffff ebx=0xffffffff ecx=0xffffffff edx=0x00ffffff
DUMP
  thirteen='\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'
  for locale in "C.UTF-8 …" "C >"; do
    read -r name mark <<<"$locale"
    start --env "LC_ALL=$name TERM=screen-256color" --dump "$long"
    wait_for "Test CPUID Library" || fail "no dialog on the screen"
    tmux_ send-keys -t dialog Space
    wait_for "MMX   MMX Not Supported" || fail "Space on Test did not fill the labels"
    screen | grep -qF -- "Processor ID   $thirteen$mark │" ||
      screen | grep -qF -- "Processor ID   $thirteen$mark x" ||
      fail "$name: the long value is not cut with $mark: $(screen | grep -F 'Processor ID')"
    tmux_ send-keys -t dialog C-c
    expect_ended_with_zero "$name, long value"
  done
}

# terminals that cannot be used
scenario_unusable_terminals() {
  local terminal environment
  for terminal in "TERM=dumb|TERM=dumb cannot place the cursor" \
    "TERM=no-such-terminal|TERM=no-such-terminal is a terminal type this system does not know" \
    "-u TERM|TERM is not set" "TERM=|TERM is not set"; do
    environment=${terminal%%|*}
    start --env "$environment LC_ALL=C.UTF-8"
    expect_ended_with 255 "$environment"
    joined_screen | grep -qF "cannot create the dialog: cannot use the terminal: ${terminal#*|}" ||
      fail "$environment: no message saying why: $(shown_lines)"
  done
}

program=
dump=
scenario=
while (($# > 0)); do
  case $1 in
    --program)
      program=$2
      shift 2
      ;;
    --dump)
      dump=$2
      shift 2
      ;;
    --list)
      declare -F | sed -n 's/^declare -f scenario_//p'
      exit 0
      ;;
    -*)
      echo "unknown option $1"
      exit 2
      ;;
    *)
      scenario=$1
      shift
      ;;
  esac
done
if [[ -z $program || -z $dump ]] || ! declare -F "scenario_$scenario" >/dev/null; then
  echo "usage: $0 --program PROGRAM --dump DUMP SCENARIO, one of:" $("$0" --list)
  exit 2
fi
command -v tmux >/dev/null || missing tmux

work=$(mktemp -d)
run="$work/run"
mkdir "$run"
runs=0
socket="terminal-test-$$-$runs"
# No status line: the window's size is the terminal's.
echo "set -g status off" >"$work/tmux.conf"
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT

"scenario_$scenario"
((failures == 0))
