#!/usr/bin/env bash
# A census of how the windows change the settings: the session's writes they
# call, the verbs that ask for a refresh, the hand flushes of the frame's
# queue and the writable model pointers they hold. Counts are call sites
# (declarations and definitions left out), by grep, so they are a trend to
# compare, not a proof.
#   scripts/change-census.sh [tree]     (default: the tree this script is in)
#   scripts/change-census.sh --probe <build dir>
# The probe runs the window test of one Duplex pick under gdb and counts,
# between the test's two marker calls, the model's value reads
# (ZQControlInfo::GetCurrentValue), the pages' refreshes of a key
# (QVGroupPanel::RefreshControlForKey), the look-ups of a control by key
# (QVUIContainer::FindControlByKey) and the product files on their stacks.
# Run it under a display (qv_with_display).
set -uo pipefail

if [ "${1:-}" = "--probe" ]; then
  build="${2:?a build directory}"
  test="$build/tests/quillset/ui/mainwindow/mainwindow_gui_tests"
  [ -x "$test" ] || { echo "no $test: build mainwindow_gui_tests first" >&2; exit 2; }
  script=$(mktemp)
  trap 'rm -f "$script"' EXIT
  cat > "$script" <<'GDB'
set pagination off
set confirm off
set breakpoint pending on
set print thread-events off
python
import collections
import gdb

counts = collections.Counter()
files = set()

def note_stack():
    frame = gdb.newest_frame()
    for _ in range(60):
        if frame is None:
            break
        sal = frame.find_sal()
        if sal.symtab is not None:
            name = sal.symtab.filename
            if "quillset/" in name and "/tests/" not in name:
                files.add(name[name.index("quillset/"):])
        if frame.name() and "QvProbe" in frame.name():
            break
        if frame.name() and "TestBody" in frame.name():
            break
        frame = frame.older()

class Count(gdb.Breakpoint):
    def __init__(self, spec, what):
        super().__init__(spec, internal=True)
        self.what = what
        self.enabled = False
    def stop(self):
        counts[self.what] += 1
        note_stack()
        return False

counted = [Count("ZQControlInfo::GetCurrentValue", "model reads"),
           Count("QVGroupPanel::RefreshControlForKey", "page refreshes"),
           Count("QVUIContainer::FindControlByKey", "look-ups of a control by key")]

class Marker(gdb.Breakpoint):
    def __init__(self, spec, on):
        super().__init__(spec, internal=True)
        self.on = on
    def stop(self):
        for c in counted:
            c.enabled = self.on
        if not self.on:
            for what in ("model reads", "page refreshes", "look-ups of a control by key"):
                print("probe: %-32s %d" % (what, counts[what]))
            print("probe: %-32s %d" % ("product files on their stacks", len(files)))
            for f in sorted(files):
                print("probe:   " + f)
        return False

Marker("QvProbePickBegins", True)
Marker("QvProbePickEnds", False)
end
run
quit
GDB
  gdb -q -batch -x "$script" --args "$test" --gtest_filter='ServerRoadWindow.OneDuplexPick*' 2>&1 |
    grep -E "^probe:|\[  (PASSED|FAILED) |FAILED  \]"
  exit 0
fi

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

ui=quillset/ui
session=quillset/session

# Call sites of a name in the folders: lines that call it, without the lines
# that declare or define it (a return type or a class qualifier before it).
calls() {
  local name="$1"; shift
  grep -rhE --include='*.cpp' --include='*.h' "(^|[^A-Za-z0-9_:])${name}\(" "$@" 2>/dev/null |
    grep -vE "^\s*//" |
    grep -vE "(void|bool|int32_t|int|ZQResult|ChangeResult|WriteResult|std::vector<String>|auto)\s+([A-Za-z_:]+::)?${name}\(" |
    grep -vE "[A-Za-z_]+::${name}\(" |
    grep -oE "(^|[^A-Za-z0-9_:])${name}\(" | wc -l
}

files_calling() {
  local name="$1"; shift
  grep -rlE --include='*.cpp' --include='*.h' "(^|[^A-Za-z0-9_:])${name}\(" "$@" 2>/dev/null | wc -l
}

printf '%-44s %6s %6s\n' "what (in $ui)" calls files
for name in ApplyChange WriteValue WriteJobValue RestoreJobValue WriteJobMapping BeginChange; do
  printf '%-44s %6d %6d\n' "$name" "$(calls "$name" "$ui")" "$(files_calling "$name" "$ui")"
  # A window's write that is part of a pick goes through ApplyChange alone.
  if [ "$name" = ApplyChange ]; then
    alone=$(grep -rhoE --include='*.cpp' --include='*.h' "Change::Alone\(" "$ui" | wc -l)
    printf '%-44s %6d\n' "  Change::Alone (a pick's write alone)" "$alone"
  fi
done

# The state operations are the pure virtuals of the state writer.
mapfile -t states < <(grep -oE "virtual [^(]+ ([A-Za-z]+)\(" "$session/StateWriter.h" | sed -E 's/.* ([A-Za-z]+)\($/\1/' | sort -u)
state_total=0
state_used=0
for name in "${states[@]}"; do
  n=$(calls "$name" "$ui")
  state_total=$((state_total + n))
  [ "$n" -gt 0 ] && state_used=$((state_used + 1))
done
printf '%-44s %6d %6s\n' "state operations (${state_used} of ${#states[@]} used)" "$state_total" "-"
# Of those, the calls that go to the session's state editor by name.
through=$(grep -rhoE --include='*.cpp' --include='*.h' "States\(\)\s*\.\s*[A-Za-z]+\(" "$ui" | wc -l)
printf '%-44s %6d\n' "  through States()" "$through"

verbs=(OnKeyChanged RefreshControlForKey NotifyKeyChanged NotifyKeysChanged Announce ForwardToMainUI
       OnControlKeyChanged ShowChangedKeys SetMainUIText UpdateKeyInOtherPages ShowKeyOutsidePage)
verb_total=0
for name in "${verbs[@]}"; do
  n=$(( $(calls "$name" "$ui") + $(calls "$name" "$session") ))
  verb_total=$((verb_total + n))
  printf '  %-42s %6d\n' "$name (ui + session)" "$n"
done
printf '%-44s %6d\n' "change verbs (ui + session)" "$verb_total"
# What the session's sink hears as shown again without a write.
printf '%-44s %6d\n' "sink mentions (ui + session)" "$(( $(calls Mention "$ui") + $(calls Mention "$session") ))"
printf '%-44s %6d\n' "  a container's mentions (MentionChangedKeys)" "$(calls MentionChangedKeys "$ui")"

printf '%-44s %6d\n' "hand flushes (ShowWaitingKeys)" "$(calls ShowWaitingKeys "$ui")"

# Writable model pointers: a non-const ZQControlInfo pointer or reference
# named in a window file.
writable=$(grep -rhE --include='*.cpp' --include='*.h' "ZQControlInfo\s*[*&]" "$ui" |
  grep -vE "const\s+ZQControlInfo\s*[*&]" | grep -oE "ZQControlInfo\s*[*&]" | wc -l)
printf '%-44s %6d\n' "writable model pointers (in $ui)" "$writable"

members=$(grep -cE "^\s+[^/ ].*[;{]\s*(//.*)?$" "$session/QVUISession.h" || true)
printf '%-44s %6d\n' "QVUISession.h lines" "$(wc -l < "$session/QVUISession.h")"
printf '%-44s %6d\n' "QVUISession.h member-like lines" "$members"
