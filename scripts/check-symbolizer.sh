#!/usr/bin/env bash
# Fails early, with a message, when the sanitizers' reports would come out
# without function names (no symbolizer, or one they cannot find): then no
# report says where its fault is. Builds tests/symbolizer/probe.c with AddressSanitizer and
# with ThreadSanitizer, lets each report once under the run-time options of
# scripts/env.sh, and looks for the reporting function in the report.
set -euo pipefail
source "$(dirname "$0")/env.sh"
qv_sanitizer_options

cc=cc
if command -v clang >/dev/null 2>&1; then cc=clang; fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/qv-symbolizer.XXXXXX")
trap 'rm -rf "$dir"' EXIT

# probe <sanitizer> <mode> <function>
probe() {
  local sanitizer=$1 mode=$2 function=$3 log="$dir/$1.log"
  if ! "$cc" -g -O0 -fsanitize="$sanitizer" -pthread "$QV_ROOT/tests/symbolizer/probe.c" \
      -o "$dir/probe-$sanitizer" 2>"$log"; then
    echo "check-symbolizer: $cc cannot build a program with -fsanitize=$sanitizer:" >&2
    cat "$log" >&2
    return 1
  fi
  "$dir/probe-$sanitizer" "$mode" >"$log" 2>&1 || true
  if ! grep -q 'Sanitizer' "$log"; then
    echo "check-symbolizer: the $sanitizer probe made no report:" >&2
    cat "$log" >&2
    return 1
  fi
  if ! grep -Eq "#0 (0x[0-9a-f]+ in )?$function[ (]" "$log"; then
    {
      echo "check-symbolizer: the sanitizers' reports carry no function names, so no report"
      echo "would say where its fault is. The $sanitizer probe's report begins:"
      grep -m 6 -E 'WARNING|ERROR|#[0-9]' "$log" | sed 's/^/    /'
      echo "The symbolizer the sanitizers were given: ${QV_SYMBOLIZER_FOUND:-none found}."
      echo "Run scripts/install-deps.sh (it installs llvm-symbolizer, Debian package llvm-14),"
      echo "or name an llvm-symbolizer with QV_SYMBOLIZER=<path>."
    } >&2
    return 1
  fi
}

probe address freed qv_reported_here_freed
probe thread race qv_reported_here
echo "Sanitizer reports are symbolized (${QV_SYMBOLIZER_FOUND:-by the run-time itself})."
