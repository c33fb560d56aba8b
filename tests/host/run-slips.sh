#!/usr/bin/env bash
# Runs every row of a host-slip program (HostSlips.c, built against the
# library under test), each row in a process of its own on a virtual display
# of its own, four at a time. A row passes when the host ends with its own
# exit code 0 and wrote no fault report; the failed rows' output is shown.
#   run-slips.sh <host_slips program> <work folder>
set -u
host=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
faults='runtime error|Sanitizer|assert "|Assertion'
one() {
  local row=$1 log="$work/$1.log"
  QV_TEST_TMP="$work" timeout 250 "$here/../support/own-display.sh" "$host" "$row" >"$log" 2>&1
  local rc=$?
  if [ "$rc" -ne 0 ] || grep -qE "$faults" "$log"; then
    echo "FAILED: $row (exit $rc)"
    cat "$log"
    return 1
  fi
  echo "passed: $row"
}
export -f one
export host work here faults
rows=$("$host" --list) || exit 1
total=$(wc -w <<<"$rows")
# Each row's line is shown as it ends and kept for the count (a tee into
# /dev/stderr would open the caller's log file anew and empty it).
results="$work/results.txt"
xargs -n 1 -P 4 bash -c 'one "$0"' <<<"$rows" | tee "$results"
failed=$(grep -c '^FAILED' "$results")
echo "$((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
