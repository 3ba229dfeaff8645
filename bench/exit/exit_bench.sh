#!/usr/bin/env bash
# File, Exit to the end of the process: the program on a fresh sample set-up, started
# without a workspace, with the sample workspace, after an export to the running sample
# program (its server loaded) and after that export and an import, beside a plain Qt main
# window left through its own File, Exit (the floor); under one Xvfb, --runs=K times each
# (11). A run is timed from the Exit key until no window of the process is mapped (the
# shut-down: workspace closed, settings, layout and log written) and from then until the
# process has ended, polled with xdotool every 5 ms, so each time is good to about one poll
# (some 10 ms); the medians are printed.
set -euo pipefail
bin="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
runs=11
for arg in "$@"; do
  case "$arg" in
    --runs=*) runs="${arg#--runs=}" ;;
    *) echo "usage: exit_bench [--runs=K]" >&2; exit 2 ;;
  esac
done
program="$bin/../../bin/thermal-design"
sample="$bin/../../bin/thermal-design-sample"
plain="$bin/exit_plain_window"
. "$bin/xvfb_bench.sh"
require_built "$program" "$sample" "$plain"
under_xvfb "$@"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" TEMP="$scratch/temp"
workspace="$scratch/sample.pwx"

now() { date +%s%N; }
fail() { echo "exit_bench: $1" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
# Polls, every 50 ms for up to 20 s, until the command succeeds.
until_true() {
  for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done
  return 1
}
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
hidden() { ! shown "$1"; }
shown_by_pid() { xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; }
# Points at the window with that title and gives it the keyboard focus (no window manager
# does); sets its geometry ($X, $Y, $WIDTH, $HEIGHT).
point_at() {
  until_true shown "$1" || fail "no window '$1' came up"
  local w
  w="$(xdotool search --onlyvisible --name "$1" | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.3
}
press() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
# Opens the File menu at the main window's top left.
open_file_menu() {
  point_at "$1"
  xdotool mousemove $((X + 20)) $((Y + 8)) click 1
  sleep 0.6
}
# The completion notice, answered No.
decline_notice() {
  point_at 'View Log File'
  press alt+n
  until_true hidden 'View Log File' || fail "the completion notice stayed up"
}
# The current case, the first of the first item (a shell and tube exchanger), to the
# running sample program: Export To, "Corvane Shell & Tube - Design".
export_case() {
  open_file_menu 'Thermal Design'
  press e
  press Down Return
  decline_notice
}
# Its results back from the program, through the entry the export armed.
import_case() {
  open_file_menu 'Thermal Design'
  press i
  press Down Return
  point_at 'Report'
  press Escape
  until_true hidden 'Report' || fail "the report window stayed up"
  decline_notice
}

# One run of the case named: sets $closing_ms, from the Exit key to the unmapping, and
# $after_ms, from the unmapping to the end of the process.
one() {
  local title=Thermal
  rm -rf "$XDG_CONFIG_HOME" "$TEMP"
  mkdir -p "$XDG_CONFIG_HOME" "$TEMP"
  "$sample" --workspace "$workspace" --settings "$XDG_CONFIG_HOME" >/dev/null
  case "$1" in
    plain) title=Plain; "$plain" >/dev/null 2>&1 & ;;
    none) "$program" >/dev/null 2>&1 & ;;
    *) "$program" "$workspace" >/dev/null 2>&1 & ;;
  esac
  pid=$!
  until_true shown_by_pid || fail "$1: no window came up"
  sleep 0.5
  case "$1" in
    export) export_case ;;
    import) export_case; import_case ;;
  esac
  open_file_menu "$title"
  xdotool key x
  local start unmapped="" end
  start=$(now)
  while kill -0 "$pid" 2>/dev/null; do
    [ -n "$unmapped" ] || shown_by_pid || unmapped=$(now)
    sleep 0.005
  done
  end=$(now)
  wait "$pid" || fail "$1: the process ended with a failure"
  [ -n "$unmapped" ] || unmapped=$end
  # The export and the import did reach the sample program.
  case "$1" in
    export) grep -q ': received ' "$TEMP/CMHXDesign.log" || fail "export: nothing was exported" ;;
    import) grep -q ': returned ' "$TEMP/CMHXDesign.log" || fail "import: nothing was imported" ;;
  esac
  closing_ms=$(((unmapped - start) / 1000000))
  after_ms=$(((end - unmapped) / 1000000))
}
median() {
  tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

echo "runs=$runs (milliseconds: Exit key to unmapped, unmapped to process end)"
for case in plain none workspace export import; do
  closing="" after=""
  for _ in $(seq "$runs"); do
    one "$case"
    closing+="$closing_ms " after+="$after_ms "
  done
  case "$case" in
    plain) label="plain window (floor)" ;;
    none) label="no workspace" ;;
    workspace) label="sample workspace" ;;
    export) label="after an export" ;;
    import) label="after export, import" ;;
  esac
  printf '%-22s to unmapped median %4d ms (%s)  after it median %4d ms (%s)\n' "$label" \
    "$(median "$closing")" "${closing% }" "$(median "$after")" "${after% }"
done
