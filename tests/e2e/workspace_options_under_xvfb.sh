#!/usr/bin/env bash
# The real program under a virtual X display, driven with the keyboard and mouse: File,
# Close Workspace and Open Workspace... (typed into the database's open dialog), Refresh
# (F5) after another writer added an item, and the Options menu: Log Enabled off and on,
# Log File... (typed into the file dialog) and View Log. Checked in the workspace file, the
# log files and the settings file; a second start proves what the first one saved.
set -euo pipefail
program="$1"
sample="$2"
clipboard="$3"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample" logs
settings="$XDG_CONFIG_HOME/Corvane/Plantwise.conf"
[ -f "$settings" ] || { echo "the sample set-up wrote no settings at $settings" >&2; exit 1; }
# Another program's databases: opening one as a workspace fails, and the error names it.
for name in while-off while-closed after-choice run-two; do
  sqlite3 "$work/notes-$name.db" "CREATE TABLE note (text TEXT);"
done

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
program="$1"; work="$2"; clipboard="$3"; run="$4"
workspace="$work/sample.pwx"; out="$work/run.txt"
[ -z "${DRIVE_TRACE:-}" ] || set -x
"$program" "$workspace" 2>/dev/null &
pid=$!
note() { echo "$run: $1" >> "$out"; }
# Windows come and go while a search walks them, which can fail it: each poll is one try.
find_window() { (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | head -n 1; }
# Waits up to the given tenths of a second (10 s by default) for a window by its title.
await() {
  local found
  for _ in $(seq 1 "${2:-100}"); do
    found="$(find_window "$1")"
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window $1 showed; shown: $(for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$w" 2>/dev/null; done | sort -u | tr '\n' '|')" >&2
  return 1
}
gone() { for _ in $(seq 1 50); do [ -n "$(find_window "$1")" ] || return 0; sleep 0.1; done; echo "$1 stayed open" >&2; return 1; }
wid="$(await 'Thermal Design' 300)"
sleep 1
# Whether the program holds the workspace file open (its database connection).
holds() {
  local fd
  for fd in "/proc/$pid/fd"/*; do [ "$(readlink "$fd" 2>/dev/null)" = "$workspace" ] && return 0; done
  return 1
}
# Polls until the program holds the workspace file (yes) or no longer does (no).
await_hold() {
  for _ in $(seq 1 50); do
    if holds; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
    sleep 0.1
  done
  return 1
}
# Types a path into a file dialog's name box and accepts it. A completion list may take
# the first Return; a second one then accepts.
choose() {
  local dialog
  dialog="$(await "$1")"; focus_id "$dialog"
  xdotool key ctrl+a; xdotool type --delay 10 "$2"; sleep 0.3; xdotool key Return
  for _ in $(seq 1 20); do [ -n "$(find_window "$1")" ] || return 0; sleep 0.1; done
  # Only into the dialog itself: once it has gone, a Return would answer what comes next.
  [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$dialog" ] || xdotool key Return
  gone "$1"
}
# File, Open Workspace...: the database's open dialog.
open_workspace() { menu 0 w; choose '^Open Workspace$' "$1"; }
# The error shown for a file that is not a workspace, dismissed.
dismiss_error() {
  local box
  box="$(await '^CM Thermal Design$')"; note "error shown"
  focus_id "$box"; xdotool key Return; gone '^CM Thermal Design$'
}
create() {
  menu 1 t
  local dialog
  dialog="$(await '^Create case$')"; focus_id "$dialog"
  xdotool type --delay 20 "$1"; xdotool key Return
  gone '^Create case$'
}
quit() {
  focus_id "$wid"; menu 0 x
  await_exit "$pid"
}

if [ "$run" = second ]; then
  # Logging off, then a failure that would be logged; the options are saved at exit.
  menu 2 l; sleep 0.3
  menu 0 k
  await_hold no || note "still holds the workspace after Close Workspace"
  open_workspace "$work/notes-run-two.db"; dismiss_error
  quit
  exit 0
fi

await_hold yes && note "holds the workspace at start"
# Options, Log Enabled: off.
menu 2 l; sleep 0.3
# File, Close Workspace: the connection goes, and with the lists empty nothing is selected,
# so the Object menu offers no Create Case.
menu 0 k
await_hold no && note "released the workspace"
menu 1 t
if await '^Create case$' 20 >/dev/null 2>&1; then
  note "Create Case offered after Close Workspace"
fi
xdotool key Escape; sleep 0.2; xdotool key Escape; sleep 0.3
gone '^Create case$'
# A failure while logging is off, then one after it is switched on again but before the log
# is reopened: neither reaches the log.
open_workspace "$work/notes-while-off.db"; dismiss_error
menu 2 l; sleep 0.3
open_workspace "$work/notes-while-closed.db"; dismiss_error
# File, Open Workspace...: the sample again; its items come back.
open_workspace "$workspace"
await_hold yes && note "holds the workspace after Open Workspace"
create "Reopened"
# Another writer adds an item with a case of its own; F5 lists it. It waits out the
# program's own write of the case just made.
sqlite3 "$workspace" <<'SQL'
.timeout 5000
PRAGMA foreign_keys = ON;
BEGIN;
INSERT INTO object (oid, class, name, description)
  VALUES (900, 'ShellAndTubeHeatExchanger', 'Z-900', 'Added by another writer');
INSERT INTO design_case (id, name, owner_oid)
  VALUES ((SELECT next_restricted_case_id FROM workspace), 'Outside', 900);
INSERT INTO object_case (oid, case_id)
  VALUES (900, (SELECT next_restricted_case_id FROM workspace));
UPDATE workspace SET next_restricted_case_id = next_restricted_case_id - 1;
COMMIT;
SQL
focus_id "$wid"; xdotool key F5; sleep 0.5
# Typing a name's beginning in the item list makes that item the current row.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 40)) $((Y + HEIGHT / 2)) click 1; sleep 0.3
xdotool type --delay 50 'Z-900'; sleep 0.3
create "Refreshed"
# Options, Log File...: a new file, typed into the file dialog.
menu 2 f
choose '^Specify the Log File$' "$work/logs/chosen.log"
# A failure now goes to the chosen file.
menu 0 k
await_hold no || note "still holds the workspace after the second Close Workspace"
open_workspace "$work/notes-after-choice.db"; dismiss_error
# Options, View Log: the viewer shows the log; its text is copied out before it closes.
menu 2 v
viewer="$(await '^CMThermal Design Messages$')"; note "viewer shown"
focus_id "$viewer"; xdotool key ctrl+a ctrl+c; sleep 0.3
"$clipboard" > "$work/viewer.txt" 2>/dev/null || true
focus_id "$viewer"; xdotool key Escape; gone '^CMThermal Design Messages$'
quit
DRIVE
chmod +x "$work/drive.sh"

log="$TEMP/CMHXDesign.log"
chosen="$work/logs/chosen.log"
fail() {
  echo "$1" >&2
  for f in "$work/run.txt" "$work/drive.err" "$log" "$chosen" "$work/viewer.txt" "$settings"; do
    [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}
touch "$work/run.txt"
display() { xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$@"; }
display "$work/drive.sh" "$program" "$work" "$clipboard" first 2> "$work/drive.err" \
  || fail "the first drive did not finish"
cp "$settings" "$work/settings-first.conf"
cp "$log" "$work/default-first.log" 2>/dev/null || fail "the first run left no log at $log"
cp "$chosen" "$work/chosen-first.log" 2>/dev/null || fail "Log File... made no $chosen"

grep -q '^first: holds the workspace at start$' "$work/run.txt" \
  || fail "the program does not hold the workspace it opened at start"
grep -q '^first: released the workspace$' "$work/run.txt" \
  || fail "Close Workspace did not close the workspace"
! grep -q 'Create Case offered' "$work/run.txt" || fail "Close Workspace left an item to work on"
grep -q '^first: holds the workspace after Open Workspace$' "$work/run.txt" \
  || fail "Open Workspace... did not open the workspace typed into its dialog"
[ "$(grep -c '^first: error shown$' "$work/run.txt")" = 3 ] \
  || fail "opening a file that is not a workspace did not show an error each time"
grep -q '^first: viewer shown$' "$work/run.txt" || fail "View Log showed no viewer"

# The workspace file: the case made after reopening went to a listed item; after F5 the
# item the other writer added was found in the list by its name, and the case made then
# went to it.
python3 - "$work/sample.pwx" <<'PY' || fail "the workspace file does not hold what the commands did"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
def owners(name):
    return [oid for (oid,) in db.execute(
        "SELECT oc.oid FROM object_case oc JOIN design_case c ON c.id = oc.case_id"
        " WHERE c.name = ?", (name,))]
reopened, refreshed = owners("Reopened"), owners("Refreshed")
assert len(reopened) == 1 and reopened[0] != 900, reopened
assert refreshed == [900], refreshed
assert db.execute("SELECT count(*) FROM object WHERE oid = 900").fetchone()[0] == 1
PY

# The default log: the start line alone. The failures while logging was off, and while it
# was on again but not yet reopened, were dropped; the run ended in the chosen file.
tr -d '\r' < "$work/default-first.log" | sed '/^$/d' > "$work/default.txt"
[ "$(wc -l < "$work/default.txt")" = 1 ] && grep -q '^Corvane Morvit Equipment Design started at ' "$work/default.txt" \
  || fail "the default log holds more than its start line"
# The chosen log: the failure after the choice, then the end line written after the viewer
# closed (the log was reopened); nothing of the earlier failures.
tr -d '\r' < "$work/chosen-first.log" | sed '/^$/d' > "$work/chosen.txt"
grep -q '^Error:.*notes-after-choice\.db' "$work/chosen.txt" \
  || fail "the failure after Log File... is not in the chosen log"
! grep -q 'notes-while-' "$work/chosen.txt" || fail "a failure from before the choice reached the chosen log"
tail -n 1 "$work/chosen.txt" | grep -q '^Corvane Morvit Equipment Design ended at ' \
  || fail "the chosen log does not end with the end line after View Log"
! grep -q 'started at' "$work/chosen.txt" || fail "the chosen log was begun afresh rather than continued"
# The viewer showed the log as it stood: the failure after the choice, not the end line.
tr -d '\r' < "$work/viewer.txt" > "$work/viewer-lf.txt"
grep -q '^Error:.*notes-after-choice\.db' "$work/viewer-lf.txt" \
  || fail "the viewer did not show the log"
! grep -q 'ended at' "$work/viewer-lf.txt" || fail "the viewer showed an end line before the end"

setting() { python3 - "$1" "$2" <<'PY'
import configparser, sys
ini = configparser.RawConfigParser(strict=False, interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1])
print(ini.get("EquipmentDesign", "Options\\" + sys.argv[2], fallback="<missing>"))
PY
}
[ "$(setting "$work/settings-first.conf" LogData)" = 1 ] \
  || fail "Log Enabled, switched off and on, was not saved as LogData 1"
[ "$(setting "$work/settings-first.conf" LogFileName)" = "$chosen" ] \
  || fail "the chosen log file was not saved as LogFileName"

# The second start logs to the saved file (emptied, with its start line); logging
# switched off there drops the failure and the end line, and is saved as LogData 0.
display "$work/drive.sh" "$program" "$work" "$clipboard" second 2>> "$work/drive.err" \
  || fail "the second drive did not finish"
grep -q '^second: error shown$' "$work/run.txt" || fail "the second run showed no error"
tr -d '\r' < "$chosen" | sed '/^$/d' > "$work/chosen.txt"
[ "$(wc -l < "$work/chosen.txt")" = 1 ] && grep -q '^Corvane Morvit Equipment Design started at ' "$work/chosen.txt" \
  || fail "the second start did not log to the saved file, or logged while off"
cmp -s "$log" "$work/default-first.log" || fail "the second start wrote to the default log"
[ "$(setting "$settings" LogData)" = 0 ] || fail "Log Enabled off was not saved as LogData 0"
[ "$(setting "$settings" LogFileName)" = "$chosen" ] || fail "LogFileName changed in the second run"
echo "1 passed, 0 failed"
