#!/usr/bin/env bash
# Installs a build into a fresh prefix and builds the example against it, as
# another project would: once through find_package, once through pkg-config.
# Usage: install_test.sh BUILD_DIR DUMP
set -euo pipefail
build=$1
dump=$2
examples=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

for header in processor_id.h processor.h text_util.h dump_line.h dump_reader.h recorded_processor.h; do
  [[ -f "$prefix/include/cpuid_library/$header" ]] || { echo "FAIL: $header not installed"; exit 1; }
done
[[ -x "$prefix/bin/test_cpuid" ]] || { echo "FAIL: test_cpuid not installed"; exit 1; }

expected="vendor: AuthenticAMD
name: AMD-K6tm w/ multimedia extensions
sse2: no"

check() {
  local how=$1 program=$2 got
  got=$("$program" "$dump")
  if [[ "$got" != "$expected" ]]; then
    echo "FAIL ($how): got"
    echo "$got"
    exit 1
  fi
  "$program" >/dev/null || { echo "FAIL ($how): the hardware run failed"; exit 1; }
  echo "ok: $how"
}

cmake -S "$examples/cpu_report" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/with-cmake" >/dev/null
check find_package "$work/with-cmake/cpu_report"

pc=$(dirname "$(find "$prefix" -name cpuid-library.pc)")
export PKG_CONFIG_PATH=$pc
# shellcheck disable=SC2046,SC2086
"${CXX:-c++}" ${CXXFLAGS:-} -std=c++17 -o "$work/with-pkg-config" "$examples/cpu_report/cpu_report.cpp" \
  $(pkg-config --cflags --libs cpuid-library)
check pkg-config "$work/with-pkg-config"
[[ "$(pkg-config --modversion cpuid-library)" == "$("$prefix/bin/test_cpuid" --version | cut -d' ' -f2)" ]] ||
  { echo "FAIL: the module's version is not the program's"; exit 1; }
