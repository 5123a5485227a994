#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page formats without a warning from man or groff, and its
# option list is the one that --help prints, in both directions.
# Usage: man_page_test.sh PROGRAM MAN_PAGE
set -euo pipefail
source "$(dirname "$0")/test_support.sh"
program=$1
page=$2
command -v man >/dev/null || missing man
command -v groff >/dev/null || missing groff
export LC_ALL=C.UTF-8 MANWIDTH=80
status=0

for check in "man --warnings -l" "groff -man -ww -z"; do
  # shellcheck disable=SC2086
  messages=$($check "$page" 2>&1 >/dev/null) || {
    echo "FAIL: $check exits $?"
    status=1
  }
  if [[ -n "$messages" ]]; then
    echo "FAIL: $check reports:"
    echo "$messages"
    status=1
  fi
done

# The options' lines of --help ("  -p, --print   ...") and the tags of the
# page's option list ("       -p, --print"), as "-p, --print".
options_pattern='^ +(-[[:alnum:]], --[[:alnum:]-]+(=[[:upper:]]+)?)( |$)'
help_options=$("$program" --help | sed -En "s/$options_pattern.*/\\1/p" | sort)
page_options=$(man -l "$page" 2>/dev/null | sed -En "s/$options_pattern.*/\\1/p" | sort)
[[ -n "$help_options" ]] || {
  echo "FAIL: no option found in --help"
  exit 1
}
only_help=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
only_page=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
if [[ -n "$only_help" ]]; then
  echo "FAIL: options of --help missing from the page:"
  echo "$only_help"
  status=1
fi
if [[ -n "$only_page" ]]; then
  echo "FAIL: options in the page that --help does not print:"
  echo "$only_page"
  status=1
fi
[[ $status -eq 0 ]] && echo "ok: $(echo "$help_options" | wc -l) options, no warning"
exit $status
