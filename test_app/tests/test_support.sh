# SPDX-License-Identifier: MIT
# Shared by the test scripts, which source it.

# A tool the test needs is missing: CI installs every one, so there it is a
# failure; elsewhere the test is skipped (exit code 77).
missing() {
  echo "$1 is missing"
  [[ "${CI:-}" == true ]] && exit 1 || exit 77
}

# Starts a headless X server of the caller's own, its display number written
# into the folder WORK, its screen SIZE (1024x768x24 unless given); sets
# xvfb_pid and DISPLAY.
start_xvfb() {
  local work=$1 size=${2:-1024x768x24}
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$size" 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || {
    echo "Xvfb did not start"
    exit 1
  }
  export DISPLAY=":$(cat "$work/display")"
}
