#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows and the Linux program twice, from copies of the source
# in two differently named folders, a moment apart, and compares the bytes.
# Usage: reproducible_build_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {
  local tree=$work/$1
  mkdir -p "$tree"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
  for preset in windows native; do
    (cd "$tree" && cmake --preset $preset -DCPUID_BUILD_TESTS=OFF >/dev/null &&
      cmake --build --preset $preset --target test_cpuid >/dev/null)
  done
}

build first
sleep 1
build "second copy"

status=0
for program in build/windows/test_app/test_cpuid.exe build/native/test_app/test_cpuid; do
  a=$(sha256sum <"$work/first/$program" | cut -d' ' -f1)
  b=$(sha256sum <"$work/second copy/$program" | cut -d' ' -f1)
  size=$(stat -c %s "$work/first/$program")
  if [[ "$a" == "$b" ]]; then
    echo "same bytes: $program ($size bytes, sha256 $a)"
  else
    echo "FAIL: $program differs between the two builds"
    status=1
  fi
done
exit $status
