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

# A Wine prefix of the caller's own in the folder WORK, as wide as WINEARCH
# says (win32 unless set), booted on a headless X server of its own
# (start_xvfb), with no Mono or Gecko installers and no debugger window when
# a program crashes. The caller traps end_wine WORK on its exit.
start_wine() {
  local work=$1
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=${WINEARCH:-win32}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  start_xvfb "$work"
  boot_wine_prefix || {
    echo "wineboot failed"
    exit 1
  }
}

# Makes the prefix that WINEPREFIX names. wineboot now and then fails at
# once while other tests start Wine too; it is tried once more after that
# prefix's server has ended before that counts as a failure.
boot_wine_prefix() {
  timeout 180 wineboot -i >/dev/null 2>&1 && return
  timeout 20 wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
  timeout 180 wineboot -i >/dev/null 2>&1
}

# Ends every process of the prefix and waits for them, ends the X server,
# and removes the folder WORK.
end_wine() {
  timeout 20 wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
  [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$1"
}
