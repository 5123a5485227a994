#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Uses the library as other projects do, each way in a folder of its own:
#   consumers_test.sh installed     SOURCE BUILD DUMP  find_package, components, pkg-config
#   consumers_test.sh c             SOURCE BUILD DUMP  a C program and a C compiler alone
#   consumers_test.sh no_reexport   SOURCE BUILD DUMP  a shared object on the static libraries
#   consumers_test.sh subproject    SOURCE BUILD DUMP  add_subdirectory
#   consumers_test.sh fetch_content SOURCE BUILD DUMP  FetchContent from a git repository
#   consumers_test.sh library_only  SOURCE BUILD DUMP  the libraries alone, with a user's warnings
#   consumers_test.sh no_tests      SOURCE BUILD DUMP  the programs without tests (BUILD_TESTING)
#   consumers_test.sh shared        SOURCE BUILD DUMP  shared libraries and what they export
#   consumers_test.sh threads       SOURCE BUILD DUMP  the routines from 8 threads under TSan
#   consumers_test.sh mingw         SOURCE BUILD DUMP  a MinGW build's libraries in a Windows
#                                                      program, run under Wine (BUILD is the
#                                                      cross build; LINUX_PROGRAM gives the rows)
#   consumers_test.sh mingw_shared  SOURCE BUILD DUMP  the same as DLLs with import libraries
# DUMP is the K6's recorded processor. CXX, CXXFLAGS, CC and CFLAGS are the
# library's own compilers and flags.
set -euo pipefail
mode=$1
source_dir=$2
build=$3
dump=$4
examples=$source_dir/examples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CXX=${CXX:-c++} CC=${CC:-cc}
CXXFLAGS=${CXXFLAGS:-} CFLAGS=${CFLAGS:-}
export CXXFLAGS CFLAGS

fail() {
  echo "FAIL ($mode): $*"
  exit 1
}

# A library built under a sanitizer needs the C++ runtime for the
# sanitizer's own checks: C programs are tried on the libraries users get.
sanitized=false
[[ $CXXFLAGS == *-fsanitize* ]] && sanitized=true

expected_report="vendor: AuthenticAMD
name: AMD-K6tm w/ multimedia extensions
sse2: no"

check_report() {
  local how=$1 program=$2 got
  got=$("$program" "$dump") || fail "$how: exit $?"
  [[ "$got" == "$expected_report" ]] || fail "$how: got
$got"
  "$program" >/dev/null || fail "$how: the hardware run failed"
  echo "ok: $how"
}

configure() { cmake -S "$1" -B "$2" "${@:3}" >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log"
  fail "configure $1"
}; }
build_tree() { cmake --build "$1" -j4 >"$work/build.log" 2>&1 || {
  cat "$work/build.log"
  fail "build $1"
}; }

install_component() {
  cmake --install "$build" --prefix "$1" --component "$2" >/dev/null
}

# The source as a clean tree of its own, without any build folder.
copy_source() {
  mkdir -p "$1"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}

case $mode in
  installed)
    prefix=$work/prefix
    install_component "$prefix" library
    for header in processor_id.h processor.h text_util.h cpuidlib.h version.h export.h \
      dump_line.h dump_reader.h recorded_processor.h; do
      [[ -f "$prefix/include/cpuid_library/$header" ]] || fail "$header not installed"
    done
    [[ ! -e "$prefix/bin" ]] || fail "the library component installs $(ls "$prefix/bin")"
    program_prefix=$work/program
    install_component "$program_prefix" program
    [[ -x "$program_prefix/bin/test_cpuid" ]] || fail "the program component lacks test_cpuid"
    [[ ! -e "$program_prefix/include" ]] || fail "the program component installs headers"

    configure "$examples/cpu_report" "$work/cpu_report" -DCMAKE_PREFIX_PATH="$prefix"
    build_tree "$work/cpu_report"
    check_report "find_package with components, C++14" "$work/cpu_report/cpu_report"

    configure "$examples/name_clash" "$work/name_clash" -DCMAKE_PREFIX_PATH="$prefix"
    build_tree "$work/name_clash"
    got=$("$work/name_clash/name_clash")
    [[ "$got" == "i486 or early Pentium Processor
[two words]
the program's own Processor" ]] || fail "the program's own names got in the way:
$got"
    echo "ok: a program with its own CopyString and Processor, C++11"

    # An unknown component fails, and says which.
    mkdir -p "$work/unknown"
    cat >"$work/unknown/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(unknown LANGUAGES NONE)
find_package(cpuid_library REQUIRED COMPONENTS processor_id frobnicator)
CMAKE
    if cmake -S "$work/unknown" -B "$work/unknown/build" -DCMAKE_PREFIX_PATH="$prefix" \
      >"$work/unknown.log" 2>&1; then
      fail "an unknown component was found"
    fi
    grep -q 'no component "frobnicator"' "$work/unknown.log" || {
      cat "$work/unknown.log"
      fail "no reason given"
    }
    echo "ok: an unknown component is refused by name"

    export PKG_CONFIG_PATH
    PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name cpuid-library.pc)")
    # shellcheck disable=SC2046,SC2086
    "$CXX" $CXXFLAGS -std=c++17 -o "$work/with-pkg-config" "$examples/cpu_report/cpu_report.cpp" \
      $(pkg-config --cflags --libs cpuid-library)
    check_report pkg-config "$work/with-pkg-config"
    [[ "$(pkg-config --modversion cpuid-library)" == "$("$program_prefix/bin/test_cpuid" --version | cut -d' ' -f2)" ]] ||
      fail "the module's version is not the program's"
    ;;

  c)
    prefix=$work/prefix
    install_component "$prefix" library
    export PKG_CONFIG_PATH
    PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name cpuid-library.pc)")
    # shellcheck disable=SC2046,SC2086
    "$CC" $CFLAGS -std=c99 -Wall -Wextra -Wpedantic -Werror -o "$work/c_report" \
      "$examples/c_report/c_report.c" $(pkg-config --cflags --libs cpuid-library)
    if readelf -d "$work/c_report" | grep -q 'NEEDED.*libstdc++'; then
      fail "the C program needs the C++ runtime"
    fi
    "$work/c_report" >"$work/c.txt" || fail "the C program failed"
    "$build/test_app/test_cpuid" --print >"$work/program.txt"
    diff "$work/program.txt" "$work/c.txt" || fail "the C program's rows differ from the program's"
    "$work/c_report" --machine >"$work/c-machine.txt" || fail "the C program's machine failed"
    "$build/test_app/test_cpuid" --topology | head -n 4 | diff - "$work/c-machine.txt" ||
      fail "the C program's machine differs from the program's"
    "$work/c_report" --features >"$work/c-features.txt" || fail "the C program's features failed"
    "$build/test_app/test_cpuid" --features >"$work/program-features.txt"
    diff "$work/program-features.txt" "$work/c-features.txt" ||
      fail "the C program's features differ from the program's"
    vendor=$(sed -n 's/^vendor_id[[:space:]]*: //p' /proc/cpuinfo | head -n1)
    grep -qxF "Manufacturer  $vendor" "$work/c.txt" || fail "the vendor is not the kernel's ($vendor)"
    echo "ok: C99 with $CC alone"
    ;;

  no_reexport)
    prefix=$work/prefix
    install_component "$prefix" library
    cat >"$work/plugin.cpp" <<'CPP'
#include <cpuid_library/processor_id.h>
extern "C" __attribute__((visibility("default"))) int plugin_has_cpuid() {
  return cpuidlib::IsCpuidSupported();
}
CPP
    for visibility in default hidden; do
      # shellcheck disable=SC2086
      "$CXX" $CXXFLAGS -fPIC -shared -fvisibility=$visibility -I"$prefix/include" \
        -o "$work/plugin.so" "$work/plugin.cpp" -L"$(dirname "$(find "$prefix" -name libcpuid_processor_id.a)")" \
        -lcpuid_processor_id -lcpuid_text_util
      exported=$(nm -D --defined-only "$work/plugin.so" | awk '{print $3}' | grep -v '^plugin_has_cpuid$' |
        grep -v -e '^_init$' -e '^_fini$' -e '^_edata$' -e '^_end$' -e '^__bss_start$' || true)
      [[ -z $exported ]] || fail "a shared object built with -fvisibility=$visibility re-exports: $exported"
    done
    echo "ok: a consumer's shared object exports only its own"
    ;;

  subproject)
    copy_source "$work/cpuid_library"
    configure "$examples/subproject" "$work/build" -DCPUID_SOURCE_DIR="$work/cpuid_library" \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Curses=ON
    build_tree "$work/build"
    check_report "add_subdirectory" "$work/build/replay"
    [[ -z $(find "$work/build" -name test_cpuid -type f) ]] || fail "the program was built"
    [[ $(cd "$work/build" && ctest -N | tail -n1) == "Total Tests: 0" ]] || fail "the library's tests came along"
    cmake --install "$work/build" --prefix "$work/installed" >/dev/null
    [[ -z $(find "$work/installed" -type f 2>/dev/null) ]] || fail "the library installed itself"
    echo "ok: nothing but the libraries"

    [[ $sanitized == true ]] && exit 0
    # A project of C alone takes the library in the same way.
    configure "$examples/c_subproject" "$work/c_build" -DCPUID_SOURCE_DIR="$work/cpuid_library"
    build_tree "$work/c_build"
    "$work/c_build/c_report" >"$work/c.txt" || fail "the C program failed"
    "$build/test_app/test_cpuid" --print | diff - "$work/c.txt" || fail "the C program's rows differ"
    echo "ok: add_subdirectory from a C project"
    ;;

  fetch_content)
    copy_source "$work/repository"
    git -C "$work/repository" init -q -b main
    git -C "$work/repository" add -A
    git -C "$work/repository" -c user.name=test -c user.email=test@localhost commit -qm source
    configure "$examples/fetch_content" "$work/build" -DCPUID_GIT_REPOSITORY="file://$work/repository" \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Curses=ON
    build_tree "$work/build"
    check_report "FetchContent" "$work/build/cpu_report"
    [[ $(cd "$work/build" && ctest -N | tail -n1) == "Total Tests: 0" ]] || fail "the library's tests came along"
    ;;

  library_only)
    copy_source "$work/source"
    # Nothing but CMake and a C++ compiler: no resource compiler, ncurses or
    # GoogleTest is looked for, and the user's own warnings are no errors of
    # ours to force.
    configure "$work/source" "$work/build" -DCPUID_BUILD_PROGRAMS=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Curses=ON \
      -DCMAKE_CXX_FLAGS="$CXXFLAGS -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror"
    if grep -E '^(WINDRES|CURSES_|GTEST_)' "$work/build/CMakeCache.txt"; then
      fail "the library-only build looked for the programs' tools"
    fi
    build_tree "$work/build"
    cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
    [[ ! -e "$work/prefix/bin" && ! -e "$work/prefix/share/man" ]] || fail "more than the libraries installed"
    ls "$work/prefix"/lib*/libcpuid_processor_id.a >/dev/null || fail "no library installed"
    echo "ok: the libraries alone, clean under the user's warnings"
    ;;

  no_tests)
    # BUILD_TESTING=OFF, CTest's switch for a project's tests, leaves them
    # out and GoogleTest unsought.
    copy_source "$work/source"
    configure "$work/source" "$work/build" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    targets=$(cmake --build "$work/build" --target help)
    ! grep -qE '_test$' <<<"$targets" || fail "BUILD_TESTING=OFF still builds tests"
    grep -qE '\.\.\. test_cpuid$' <<<"$targets" || fail "no program without the tests"
    echo "ok: BUILD_TESTING=OFF builds the programs alone"
    ;;

  shared)
    copy_source "$work/source"
    configure "$work/source" "$work/build" -DCPUID_BUILD_PROGRAMS=OFF -DBUILD_SHARED_LIBS=ON \
      -DCMAKE_CXX_FLAGS="$CXXFLAGS"
    build_tree "$work/build"
    cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
    libdir=$(dirname "$(find "$work/prefix" -name 'libcpuid_processor_id.so*' | head -n1)")
    major=$(sed -n 's/^#define CPUIDLIB_VERSION_MAJOR //p' "$work/prefix/include/cpuid_library/version.h")
    for library in libcpuid_text_util libcpuid_processor_id libcpuid_replay; do
      so=$libdir/$library.so.$major
      [[ -f $so ]] || fail "$so missing"
      soname=$(readelf -d "$so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
      [[ $soname == "$library.so.$major" ]] || fail "$library's SONAME is '$soname'"
      # Absolute symbols are the version nodes, not code or data.
      nm -D --defined-only -C "$so" | sed -nE 's/^[0-9a-f]+ [^A ] //p' | sed -e 's/@@.*//' -e 's/(.*//' |
        grep -v -x -e _init -e _fini | sort >"$work/exported" || true
      grep "^$library " "$examples/exported_symbols.txt" | cut -d' ' -f2 | sort >"$work/documented"
      diff "$work/documented" "$work/exported" || fail "$library exports other than its interface"
    done
    echo "ok: each shared library exports its interface alone"
    configure "$examples/cpu_report" "$work/cpu_report" -DCMAKE_PREFIX_PATH="$work/prefix"
    build_tree "$work/cpu_report"
    readelf -d "$work/cpu_report/cpu_report" | grep -q 'NEEDED.*libcpuid_replay.so' ||
      fail "the example did not link the shared library"
    check_report "shared libraries" "$work/cpu_report/cpu_report"
    [[ $sanitized == true ]] && exit 0

    # A program that names only the CPUID library, linked as Debian's
    # compiler links (--as-needed), finds the text library through it.
    export PKG_CONFIG_PATH=$libdir/pkgconfig
    # shellcheck disable=SC2046,SC2086
    "$CC" $CFLAGS -std=c99 -o "$work/c_report" "$examples/c_report/c_report.c" -Wl,--as-needed \
      $(pkg-config --cflags --libs cpuid-library) -Wl,-rpath,"$libdir"
    "$work/c_report" >/dev/null || fail "the C program does not start"
    echo "ok: the shared libraries find each other"
    ;;

  threads)
    copy_source "$work/source"
    configure "$work/source" "$work/build" -DCPUID_BUILD_PROGRAMS=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=thread"
    build_tree "$work/build"
    cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
    configure "$examples/threads" "$work/threads" -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DCMAKE_CXX_FLAGS="-fsanitize=thread"
    build_tree "$work/threads"
    # ThreadSanitizer needs the address layout it expects.
    TSAN_OPTIONS="halt_on_error=1 exitcode=66" setarch "$(uname -m)" -R "$work/threads/threads" "$dump" ||
      fail "exit $?"
    ;;

  mingw | mingw_shared)
    source "$source_dir/test_app/tests/test_support.sh"
    for tool in wine wineserver; do command -v "$tool" >/dev/null || missing "$tool"; done
    [[ -f $build/CMakeCache.txt ]] || missing "$build (run the Windows presets' build)"
    toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt")
    triple=$(basename "$toolchain" .cmake)
    [[ -n $triple ]] || fail "no cross build in $build"
    prefix=$work/prefix
    if [[ $mode == mingw ]]; then
      install_component "$prefix" library
    else
      copy_source "$work/source"
      configure "$work/source" "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCPUID_BUILD_PROGRAMS=OFF -DBUILD_SHARED_LIBS=ON
      build_tree "$work/build"
      cmake --install "$work/build" --prefix "$prefix" >/dev/null
      for library in libcpuid_text_util libcpuid_processor_id libcpuid_replay; do
        [[ -f "$prefix/bin/$library.dll" && -f "$prefix/lib/$library.dll.a" ]] ||
          fail "no $library.dll with its import library"
        "$triple-objdump" -p "$prefix/bin/$library.dll" |
          sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' |
          "$triple-c++filt" --no-strip-underscore | sed 's/(.*//' | sort >"$work/exported"
        grep "^$library " "$examples/exported_symbols.txt" | cut -d' ' -f2 | sort >"$work/documented"
        diff "$work/documented" "$work/exported" || fail "$library.dll exports other than its interface"
      done
      echo "ok: each DLL exports its interface alone"
    fi
    "$triple-gcc" -std=c99 -Wall -Wextra -Wpedantic -Werror -I"$prefix/include" \
      -o "$work/c_report.exe" "$examples/c_report/c_report.c" \
      -L"$prefix/lib" -lcpuid_processor_id -lcpuid_text_util || fail "the C program does not build"
    configure "$examples/name_clash" "$work/name_clash" \
      -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/$triple.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_EXE_LINKER_FLAGS=-static
    build_tree "$work/name_clash"
    if [[ $mode == mingw_shared ]]; then
      # Windows finds a program's DLLs beside it.
      cp "$prefix"/bin/*.dll "$work/"
      cp "$prefix"/bin/*.dll "$work/name_clash/"
      for dll in "$(dirname "$("$triple-g++" -print-libgcc-file-name)")"/libstdc++-6.dll \
        "$(dirname "$("$triple-g++" -print-libgcc-file-name)")"/libgcc_s_*.dll; do
        [[ -f $dll ]] && cp "$dll" "$work/" && cp "$dll" "$work/name_clash/"
      done
    fi
    export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
    [[ $triple == x86_64-* ]] && export WINEARCH=win64 || export WINEARCH=win32
    trap 'timeout 20 wineserver -k 2>/dev/null; timeout 20 wineserver -w 2>/dev/null; rm -rf "$work"' EXIT
    timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
    # The C runtime writes text with CR LF line ends.
    timeout 60 wine "$work/c_report.exe" | tr -d '\r' >"$work/c.txt" || fail "the C program failed"
    "$LINUX_PROGRAM" --print >"$work/program.txt"
    diff "$work/program.txt" "$work/c.txt" || fail "the Windows C program's rows differ"
    # Every logical processor, each read on it through Windows' processor
    # groups, and the thread's affinity given back.
    timeout 60 wine "$work/c_report.exe" --machine | tr -d '\r' >"$work/c-machine.txt" ||
      fail "the Windows C program's machine failed"
    # Wine shows a Windows program only the processors this process may run
    # on, where Linux's sysfs lists them all (a cpuset, taskset).
    if [[ $(nproc) == "$(getconf _NPROCESSORS_ONLN)" ]]; then
      "$LINUX_PROGRAM" --topology | head -n 4 | diff - "$work/c-machine.txt" ||
        fail "the Windows C program's machine differs from the Linux program's"
    else
      grep -qx "Logical processors: $(nproc)" "$work/c-machine.txt" ||
        fail "the Windows C program's machine is not the $(nproc) processors it may run on"
    fi
    got=$(timeout 60 wine "$work/name_clash/name_clash.exe" | tr -d '\r')
    [[ "$got" == "i486 or early Pentium Processor
[two words]
the program's own Processor" ]] || fail "the Windows C++ program got: $got"
    echo "ok: $triple: a C and a C++ program on the installed libraries, under Wine"
    ;;

  *)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
