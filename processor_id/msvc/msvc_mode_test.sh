#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library's CPUID and text routines as an MSVC program would, with
# clang in MSVC mode for 32-bit and 64-bit Windows, links each into a small
# program without a C runtime (lld-link, an import library by llvm-dlltool),
# runs both under Wine and compares their rows with the Linux program's.
# Then compiles the hardware processor for targets it must refuse or must
# answer "no CPUID" on.
#   msvc_mode_test.sh SOURCE_DIR BUILT_INCLUDE_DIR LINUX_PROGRAM
set -u
source_dir=$1
built_include=$2
linux_program=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$source_dir/test_app/tests/test_support.sh"
for tool in clang++ lld-link llvm-dlltool-14 wine wineserver; do
  command -v "$tool" >/dev/null || missing "$tool"
done

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
cleanup() {
  timeout 20 wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

includes=(-I"$source_dir/processor_id" -I"$source_dir/processor_id/include" -I"$source_dir/text_util/include" -I"$built_include")
sources=(processor_id/hardware/hardware_processor.cpp processor_id/snapshot/processor_id.cpp text_util/text_util.cpp
  processor_id/snapshot/snapshot.cpp processor_id/features/feature_table.cpp processor_id/features/feature_corrections.cpp
  processor_id/caches/caches.cpp processor_id/topology/topology.cpp
  processor_id/identity/hypervisor.cpp processor_id/identity/vendors.cpp processor_id/features/x86_64_level.cpp
  processor_id/signatures/signature_key.cpp processor_id/identity/identity_table.cpp
  processor_id/identity/compiler_targets.cpp processor_id/identity/identify.cpp
  processor_id/snapshot/leaf_facts.cpp processor_id/frequencies/frequencies.cpp processor_id/tlbs/tlbs.cpp
  processor_id/security/sgx.cpp processor_id/security/tdx.cpp processor_id/monitoring/rdt.cpp
  processor_id/monitoring/processor_trace.cpp
  processor_id/msvc/msvc_report.cpp)
# The nine rows, then each feature the processor has and whether it is usable.
{ "$linux_program" --print &&
  "$linux_program" --features | awk '{ print $1, ($2 == "usable" ? 1 : 0) }'; } >"$work/expected.txt" ||
  {
    echo "the Linux program failed"
    exit 1
  }
boot_wine_prefix || {
  echo "wineboot failed"
  exit 1
}

for target in i686 x86_64; do
  objects=()
  for source in "${sources[@]}"; do
    object=$work/$target-$(basename "$source" .cpp).obj
    clang++ --target=$target-pc-windows-msvc -fms-extensions -fms-compatibility -ffreestanding \
      -fno-rtti -fno-exceptions -std=c++17 -O2 -Wall -Wextra -Werror "${includes[@]}" \
      -c "$source_dir/$source" -o "$object" || fail "$target: $source does not compile"
    objects+=("$object")
  done
  # 32-bit stdcall exports carry their argument size, which the import
  # library keeps out of the names it imports.
  if [[ $target == i686 ]]; then
    llvm-dlltool-14 -m i386 -k -d "$here/kernel32.def" -l "$work/kernel32-$target.lib"
    machine=X86
  else
    sed 's/@[0-9]*$//' "$here/kernel32.def" >"$work/kernel32-64.def"
    llvm-dlltool-14 -m i386:x86-64 -d "$work/kernel32-64.def" -l "$work/kernel32-$target.lib"
    machine=X64
  fi
  program=$work/report-$target.exe
  lld-link /nologo /entry:ReportEntry /subsystem:console /nodefaultlib /machine:$machine \
    /out:"$program" "${objects[@]}" "$work/kernel32-$target.lib" || {
    fail "$target: no link"
    continue
  }
  timeout 60 wine "$program" >"$work/$target.txt"
  status=$?
  [[ $status == 0 ]] || fail "$target: exit code $status"
  if diff "$work/expected.txt" "$work/$target.txt"; then
    echo "ok: MSVC mode, $target, under Wine: the Linux program's rows"
  else
    fail "$target: other rows than the Linux program's"
  fi
done

# Where the processor is not x86, the hardware processor either answers "no
# CPUID" (processors known to lack the instruction) or stops the build.
compile() {
  clang++ -fsyntax-only -ffreestanding -std=c++17 "${includes[@]}" "$@" \
    "$source_dir/processor_id/hardware/hardware_processor.cpp" 2>&1
}
compile --target=aarch64-linux-gnu >/dev/null || fail "aarch64 is refused"
for unknown in "--target=wasm32" "--target=x86_64-linux-gnu -U__GNUC__"; do
  # shellcheck disable=SC2086
  message=$(compile $unknown) && fail "$unknown compiles"
  grep -q 'error: "\(Unknown processor\|x86 processor, but\)' <<<"$message" ||
    fail "$unknown: no clear error: $message"
done
[[ $failed == 0 ]] && echo "ok: unknown targets stop the build, aarch64 has no CPUID"
exit $failed
