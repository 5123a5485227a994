#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs dialog_manager_check.exe under Wine, on a headless X server and in a
# Wine prefix of its own, so that Windows' dialog manager answers the cases
# the layer's tests put to ours.
#   wine_dialog_manager_test.sh DIALOG_MANAGER_CHECK_EXE
set -u
check=$1

source "$(dirname "$0")/../../test_app/tests/test_support.sh"
for tool in wine wineserver Xvfb; do command -v "$tool" >/dev/null || missing "$tool"; done
[[ -f $check ]] || missing "$check (run the windows preset's build)"

work=$(mktemp -d)
xvfb_pid=
trap 'end_wine "$work"' EXIT

start_wine "$work"
timeout 60 wine "$check"
