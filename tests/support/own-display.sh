#!/usr/bin/env bash
# Runs a command on a virtual display of its own (Xvfb), so that window
# tests run side by side without sharing a pointer or the focus. With
# QV_SHARED_DISPLAY=1, or without Xvfb, the command runs on the display it
# was given.
set -u
if [ "${QV_SHARED_DISPLAY:-}" = 1 ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/qv-display.XXXXXX") || exit 1
# The server picks a free display number and writes it once it accepts
# connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/number" 2>"$dir/log" &
server=$!
number=""
for _ in $(seq 1 200); do
  number=$(head -n1 "$dir/number" 2>/dev/null)
  [ -n "$number" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$number" ]; then
  echo "own-display: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  kill "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$number" "$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $rc
