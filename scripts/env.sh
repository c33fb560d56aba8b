# Shared settings of the build scripts; sourced, not run.
QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$QV_ROOT"
QV_JOBS=${QV_JOBS:-$(nproc)}

# qv_configure <build dir> [cmake args...]
qv_configure() {
  local dir=$1; shift
  cmake -S "$QV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# Runs a command with a virtual display when none is available.
qv_with_display() {
  if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
  fi
}
