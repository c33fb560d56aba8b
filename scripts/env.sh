# Shared settings of the build scripts; sourced, not run.
QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$QV_ROOT"
QV_JOBS=${QV_JOBS:-$(nproc)}
# Parallel test jobs (default: twice the build jobs). The window tests spend
# most of their time waiting on their displays, so twice as many tests as
# cores keep the cores busy.
QV_TEST_JOBS=${QV_TEST_JOBS:-$((2 * QV_JOBS))}

# qv_configure <build dir> [cmake args...]
qv_configure() {
  local dir=$1; shift
  cmake -S "$QV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# The Release tree as the README gives it (no tests, no unity batches): the
# demo's, and the tree the test command's Release rows run on (a host's slips
# against its libqv2.so, its installation and its packages).
QV_RELEASE_DIR="$QV_ROOT/build/release"
# Further cache settings (-DQV_BUILD_BENCH=ON) go after the fixed ones.
qv_release_configure() {
  qv_configure "$QV_RELEASE_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQV_BUILD_TESTS=OFF "$@"
}

# The sanitizer builds' settings (scripts/test.sh says why), shared by the
# scripts that build those trees.
QV_SANITIZER_BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
    -DQV_TEST_SHARDS=3 -DQV_QUICK_OPT=-O0
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG")
# The sanitizer builds' compiler: clang (from the set-up) compiles them in
# half the time the default compiler takes, with the same sanitizers; without
# it they use the default. Called after the set-up has run.
qv_sanitizer_compiler() {
  if command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then
    echo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  fi
}

# The symbolizer the sanitizers' reports are given: QV_SYMBOLIZER, else the
# llvm-symbolizer of the clang that builds the sanitizer trees, else any;
# empty when there is none.
qv_symbolizer() {
  if [ -n "${QV_SYMBOLIZER:-}" ]; then
    echo "$QV_SYMBOLIZER"
    return
  fi
  local major="" s
  if command -v clang >/dev/null 2>&1; then major=$(clang -dumpversion 2>/dev/null | cut -d. -f1); fi
  for s in ${major:+/usr/lib/llvm-$major/bin/llvm-symbolizer} "$(command -v llvm-symbolizer 2>/dev/null)" \
      /usr/lib/llvm-*/bin/llvm-symbolizer; do
    if [ -n "$s" ] && [ -x "$s" ]; then
      echo "$s"
      return
    fi
  done
}

# The sanitizers' run-time options of every script that runs the tests; run
# again after the set-up, which may have installed the symbolizer.
# Strict string checks read the whole string at every intercepted call; the
# toolkit's style parser calls strspn on the rest of its theme text at each
# token, which made that check quadratic and most of the window tests' CPU
# time, so strspn and strcspn alone are left unchecked.
qv_sanitizer_options() {
  QV_SYMBOLIZER_FOUND=$(qv_symbolizer)
  local sym=""
  if [ -n "$QV_SYMBOLIZER_FOUND" ]; then
    sym=":external_symbolizer_path=$QV_SYMBOLIZER_FOUND"
    export ASAN_SYMBOLIZER_PATH="$QV_SYMBOLIZER_FOUND" TSAN_SYMBOLIZER_PATH="$QV_SYMBOLIZER_FOUND" \
      LSAN_SYMBOLIZER_PATH="$QV_SYMBOLIZER_FOUND" UBSAN_SYMBOLIZER_PATH="$QV_SYMBOLIZER_FOUND"
  fi
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:intercept_strspn=0:detect_stack_use_after_return=0$sym"
  export LSAN_OPTIONS="suppressions=$QV_ROOT/tests/lsan.supp:print_suppressions=0$sym"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1$sym"
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$QV_ROOT/tests/tsan.supp$sym"
}
qv_sanitizer_options

# What changes the pixels of a window: the display's size and depth, the GTK
# backend, no client-side decorations, no desktop settings, no accessibility
# bus, one theme (fonts: fonts-dejavu-core from the set-up).
export GDK_BACKEND=x11 GTK_CSD=0 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_THEME=Adwaita

# Runs a command with a virtual display when none is available.
qv_with_display() {
  if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
  fi
}

# qv_phase <name> <command...>: runs one phase of a script and records its wall
# time and the CPU time of its processes; qv_phase_summary prints them all.
QV_PHASES=()
QV_START=$SECONDS
QV_TIMES=$(mktemp)
# CPU seconds (user and system) of this shell's finished child processes. The
# shell itself must run `times`: a subshell would report its own children.
qv_cpu_mark() { times >"$QV_TIMES"; }
qv_cpu_read() {
  awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, a, "m"); t += a[1] * 60 + a[2] }
                 printf "%d", t }' "$QV_TIMES"
}
qv_phase() {
  local name=$1; shift
  local t0=$SECONDS c0 c rc=0
  qv_cpu_mark; c0=$(qv_cpu_read)
  echo "== $name"
  "$@" || rc=$?
  qv_cpu_mark; c=$(( $(qv_cpu_read) - c0 ))
  # A background phase that ended meanwhile was reaped by this shell, and its
  # CPU time came with this phase's: it is counted in its own phase only.
  if [ -n "$QV_BG_PID" ] && [ -z "$QV_BG_COUNTED" ] && ! kill -0 "$QV_BG_PID" 2>/dev/null; then
    QV_BG_COUNTED=1
    c=$(( c - $(QV_TIMES="$QV_BG_LOG.cpu" qv_cpu_read 2>/dev/null || echo 0) ))
    if [ "$c" -lt 0 ]; then c=0; fi
  fi
  local s=$((SECONDS - t0))
  QV_PHASES+=("$(printf '%-24s %3d:%02d   CPU %3d:%02d' "$name" $((s / 60)) $((s % 60)) $((c / 60)) $((c % 60)))")
  printf '== %s: %d:%02d\n' "$name" $((s / 60)) $((s % 60))
  return $rc
}
# qv_phase_start <name> <command...>: starts a phase in the background, at the
# lowest priority, to fill the cores the phases in front leave idle (the
# window tests mostly wait on their displays); qv_phase_wait waits for it,
# shows its output and records it like qv_phase. One at a time. With
# QV_BG_NICE=0 the phase keeps this shell's priority and lowers that of its
# own builds itself.
QV_BG_PID=""
QV_BG_COUNTED=""
qv_phase_start() {
  QV_BG_NAME=$1; shift
  QV_BG_COUNTED=""
  QV_BG_LOG=$(mktemp)
  echo "== $QV_BG_NAME (started; runs beside the next phases)"
  # Its own process group, so that an early exit stops all of it.
  set -m
  (
    if [ "${QV_BG_NICE:-19}" != 0 ]; then renice -n "${QV_BG_NICE:-19}" -p "$BASHPID" >/dev/null 2>&1 || true; fi
    t0=$SECONDS rc=0
    "$@" || rc=$?
    times >"$QV_BG_LOG.cpu"
    echo $((SECONDS - t0)) >"$QV_BG_LOG.wall"
    exit $rc
  ) >"$QV_BG_LOG" 2>&1 &
  QV_BG_PID=$!
  set +m
}
qv_phase_wait() {
  local rc=0 s c
  wait "$QV_BG_PID" || rc=$?
  QV_BG_PID=""
  echo "== $QV_BG_NAME (output)"
  cat "$QV_BG_LOG"
  s=$(cat "$QV_BG_LOG.wall" 2>/dev/null || echo 0)
  c=$(QV_TIMES="$QV_BG_LOG.cpu" qv_cpu_read 2>/dev/null || echo 0)
  rm -f "$QV_BG_LOG" "$QV_BG_LOG.cpu" "$QV_BG_LOG.wall"
  QV_PHASES+=("$(printf '%-24s %3d:%02d   CPU %3d:%02d   (beside other phases)' "$QV_BG_NAME" \
    $((s / 60)) $((s % 60)) $((c / 60)) $((c % 60)))")
  printf '== %s: %d:%02d\n' "$QV_BG_NAME" $((s / 60)) $((s % 60))
  return $rc
}
qv_phase_summary() {
  local s=$((SECONDS - QV_START)) p
  if [ -n "$QV_BG_PID" ]; then
    kill -- "-$QV_BG_PID" 2>/dev/null || true
    wait "$QV_BG_PID" 2>/dev/null || true
  fi
  echo "Phase times (wall, and CPU time of the phase's processes) on $(nproc) cores:"
  for p in "${QV_PHASES[@]}"; do echo "  $p"; done
  printf '  %-24s %3d:%02d\n' total $((s / 60)) $((s % 60))
  rm -f "$QV_TIMES"
}
