#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from a copy of the source tree, holds lintian's
# report on them to no error and no warning, unpacks them into a throw-away
# root and builds the example against that root, as another project would:
# once through find_package, once through pkg-config.
# Usage: debian_package_test.sh SOURCE_DIR DUMP
set -euo pipefail
source "$(dirname "$0")/../test_app/tests/test_support.sh"
source_dir=$1
dump=$2
examples=$(cd "$(dirname "$0")" && pwd)
for tool in dpkg-buildpackage dpkg-checkbuilddeps dh lintian pkg-config; do
  command -v "$tool" >/dev/null || missing "$tool"
done
(cd "$source_dir" && dpkg-checkbuilddeps) || missing "a build dependency of the packages"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/cpuid-library
mkdir "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -

if ! (cd "$tree" && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  echo "FAIL: dpkg-buildpackage"
  exit 1
fi
changes=$(echo "$work"/*.changes)
[[ -f "$changes" ]] || {
  echo "FAIL: no .changes file"
  exit 1
}

lintian_status=0
lintian --display-info --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
if [[ $lintian_status -ne 0 ]] || grep -qE '^[EW]: ' "$work/lintian.log"; then
  echo "FAIL: lintian reports errors or warnings (exit code $lintian_status)"
  exit 1
fi

root=$work/root
for deb in "$work"/*.deb; do
  echo "== $(basename "$deb")"
  dpkg -c "$deb" | awk '{print $6}'
  dpkg -x "$deb" "$root"
done
[[ -x "$root/usr/bin/test_cpuid" ]] || {
  echo "FAIL: test_cpuid not packaged"
  exit 1
}
# Each shared library in a runtime package named for its SONAME, with a
# symbols file; the -dev package depends on them and holds the links.
for library in processor_id text_util replay; do
  package=libcpuid-${library//_/-}2
  deb=$(echo "$work/${package}_"*.deb)
  [[ -f $deb ]] || {
    echo "FAIL: no package $package"
    exit 1
  }
  dpkg -c "$deb" | grep -q "libcpuid_$library.so.2 -> " || {
    echo "FAIL: $package lacks its SONAME"
    exit 1
  }
  dpkg-deb -e "$deb" "$work/control-$package"
  grep -q "^libcpuid_$library.so.2 $package " "$work/control-$package/symbols" ||
    {
      echo "FAIL: $package has no symbols file"
      exit 1
    }
  dpkg-deb -f "$work"/libcpuid-library-dev_*.deb Depends | grep -q "$package (= " ||
    {
      echo "FAIL: libcpuid-library-dev does not depend on $package"
      exit 1
    }
  [[ -L $(echo "$root"/usr/lib/*/"libcpuid_$library.so") && -f $(echo "$root"/usr/lib/*/"libcpuid_$library.a") ]] ||
    {
      echo "FAIL: libcpuid-library-dev lacks the link or the static library of $library"
      exit 1
    }
done
echo "ok: the runtime packages, their symbols files, the -dev package's links"
[[ -f "$root/usr/share/man/man1/test_cpuid.1.gz" ]] || {
  echo "FAIL: the manual page is not packaged"
  exit 1
}
# The window's module is found where the packages put it: without a display
# the program gets as far as asking for one.
for file in usr/share/applications/test_cpuid.desktop usr/share/icons/hicolor/64x64/apps/test_cpuid.png; do
  [[ -f "$root/$file" ]] || {
    echo "FAIL: $file is not packaged"
    exit 1
  }
done
window_message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/test_cpuid" --window 2>&1 || true)
[[ $window_message == *"cannot open a display"* ]] ||
  {
    echo "FAIL: the packaged window: $window_message"
    exit 1
  }
# Without test-cpuid-window, --window names the package that brings it.
mkdir "$work/bare"
dpkg -x "$(echo "$work"/test-cpuid_*.deb)" "$work/bare"
window_message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/bare/usr/bin/test_cpuid" --window 2>&1 || true)
[[ $window_message == *"install the package test-cpuid-window"* ]] ||
  {
    echo "FAIL: without the window's package: $window_message"
    exit 1
  }
version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
[[ "$("$root/usr/bin/test_cpuid" --version)" == "test_cpuid $version" ]] ||
  {
    echo "FAIL: the package's version $version is not the program's"
    exit 1
  }
"$root/usr/bin/test_cpuid" --print --replay "$dump" | grep -qxF 'Processor ID  AMD-K6tm w/ multimedia extensions' ||
  {
    echo "FAIL: the packaged program gives other rows"
    exit 1
  }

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
  echo "ok: $how"
}

cmake -S "$examples/cpu_report" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
grep -q "^cpuid_library_DIR:PATH=$root/usr/lib/" "$work/with-cmake/CMakeCache.txt" ||
  {
    echo "FAIL: find_package found another copy of the library"
    exit 1
  }
cmake --build "$work/with-cmake" >/dev/null
check find_package "$work/with-cmake/cpu_report"

PKG_CONFIG_PATH=$(dirname "$(find "$root" -name cpuid-library.pc)")
export PKG_CONFIG_PATH
[[ "$(pkg-config --variable=libdir cpuid-library)" == "$root"/usr/lib/* ]] ||
  {
    echo "FAIL: the pkg-config module does not point into the root"
    exit 1
  }
# shellcheck disable=SC2046
c++ -std=c++17 -o "$work/with-pkg-config" "$examples/cpu_report/cpu_report.cpp" \
  $(pkg-config --cflags --libs cpuid-library)
# The linker takes the shared libraries of the runtime packages.
readelf -d "$work/with-pkg-config" | grep -q 'NEEDED.*libcpuid_processor_id.so.2' ||
  {
    echo "FAIL: the pkg-config build does not use the shared library"
    exit 1
  }
LD_LIBRARY_PATH=$(dirname "$(echo "$root"/usr/lib/*/libcpuid_processor_id.so.2)")
export LD_LIBRARY_PATH
check pkg-config "$work/with-pkg-config"
