#!/usr/bin/env bash
# The real program on a fresh sample set-up under a virtual X display, driven by mouse and
# keyboard, where a transfer goes wrong:
# - an export into a design file the user has, that the chosen program then refuses: the
#   file stays byte for byte as it was;
# - a named pipe chosen for an export and for an import: refused at once, nothing waits;
# - an import while another user holds the workspace (sqlite3 keeps a write lock past the
#   wait for it): the report shows the failure, the log keeps it as an error line, and the
#   completion notice counts it.
# Afterwards the files, the workspace and the log are checked.
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample"
mkfifo "$work/pipe.lxi"
: > "$work/steps"
sqlite3 "$work/sample.pwx" "SELECT v.value FROM case_value v JOIN design_case c
  ON c.id = v.case_id WHERE v.oid = 101 AND c.name = 'Design' ORDER BY v.attribute" \
  > "$work/e101-before.txt"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
workspace="$2"
work="$3"
start_program "$1" "$workspace"
# A program stuck in a step must not keep the display up after the drive has given up.
trap '[ $? -eq 0 ] || kill -9 "$pid" 2>/dev/null' EXIT

# The item whose name begins so, and its first case: typing in the item list makes the
# item current; the program takes the keys in the order sent.
pick() {
  xdotool windowfocus "$wid" 2>/dev/null || true
  xdotool mousemove $((X + 40)) $((Y + HEIGHT / 2)) click 1
  xdotool type --delay 50 "$1"
  xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 2)) click 1
  xdotool key --clearmodifiers Home
}
# A transfer file dialog: the whole path typed into its file name box.
choose_file() {
  focus_window "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
  shown="$(shown_windows)"
  xdotool key --clearmodifiers Return
}
# The dialog asks whether to replace the file that is there: Yes.
replace_it() {
  wait_for "the question whether to replace $1" windows_beyond "$shown"
  xdotool key --clearmodifiers alt+y
}
# The common error display; OK closes it.
error_shown() {
  focus_window '^CM Thermal Design$'
  xdotool key --clearmodifiers Return
  wait_for "the error to close" window_gone '^CM Thermal Design$'
}
notice_no() {
  focus_window 'View Log File'
  xdotool key --clearmodifiers alt+n
  wait_for "the completion notice to close" window_gone 'View Log File'
}

# PHE-301 into a design file of its own; the file type preselected is the plate program's.
pick PHE-301
file_sub_menu e Return
choose_file '^Export to file' "$work/plant.lxi"
notice_no
cp "$work/plant.lxi" "$work/plant-good.lxi"
echo "exported PHE-301" >> "$work/steps"

# AC-201 into that file with the same type: the plate program does not take air coolers.
pick AC-201
file_sub_menu e Return
choose_file '^Export to file' "$work/plant.lxi"
replace_it "$work/plant.lxi"
error_shown
echo "refused AC-201" >> "$work/steps"

# A named pipe to export to and to import from.
pick PHE-301
file_sub_menu e Return
choose_file '^Export to file' "$work/pipe.lxi"
replace_it "$work/pipe.lxi"
error_shown
file_sub_menu i Return
choose_file '^Import from file' "$work/pipe.lxi"
error_shown
echo "refused the pipe" >> "$work/steps"

# E-101 to the running shell-and-tube program, then its results back while another user
# holds the workspace: the write waits out its time and fails.
pick E-101
file_sub_menu e Down Return
notice_no
mkfifo "$work/locker.in"
sqlite3 "$workspace" < "$work/locker.in" &
locker=$!
exec 7> "$work/locker.in"
echo 'BEGIN IMMEDIATE;' >&7
held() { ! sqlite3 -cmd '.timeout 0' "$workspace" 'BEGIN IMMEDIATE; ROLLBACK;' 2>/dev/null; }
wait_for "another user's lock on the workspace" held
file_sub_menu i Down Return
WAIT_SECONDS=30 focus_window '^Report$'
xdotool key --clearmodifiers Escape
wait_for "the report to close" window_gone '^Report$'
notice_no
echo 'ROLLBACK;' >&7
exec 7>&-
wait "$locker"
echo "imported under the lock" >> "$work/steps"

xdotool windowfocus "$wid" 2>/dev/null || true
menu 0 --clearmodifiers Up Return
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$program" "$work/sample.pwx" "$work" \
  || echo "the drive failed" >&2

log="$TEMP/CMHXDesign.log"
tr -d '\r' < "$log" > "$work/log.txt"
failed=0
fail() { echo "$1" >&2; failed=1; }
[ "$(wc -l < "$work/steps")" -eq 4 ] || fail "the drive stopped after: $(cat "$work/steps")"

# The user's design file is what the good export made of it.
cmp "$work/plant-good.lxi" "$work/plant.lxi" \
  || fail "the design file changed in the refused export ($(wc -c < "$work/plant.lxi") bytes)"
grep -q "^Error:.*does not take objects of the class 'AirCooledExchanger'" "$work/log.txt" \
  || fail "the refused export is not in the log"

# The pipe: refused twice, at once, and still a pipe.
[ "$(grep -cxF "Error:Not a regular file: $work/pipe.lxi (a named pipe)" "$work/log.txt")" = 2 ] \
  || fail "the pipe was not refused on export and on import"
[ -p "$work/pipe.lxi" ] || fail "the pipe was replaced"

# The locked write: an error line, then the notice that counts it; the case as it was.
grep -A1 -xF 'Error:Failed to transfer object results' "$work/log.txt" \
  | grep -q 'The workspace is locked by another user' \
  || fail "the failed write is not an error line in the log"
sed -n '/^Error:Failed to transfer object results$/,$p' "$work/log.txt" \
  | grep -qxF 'Operation completed with errors and/or warnings.' \
  || fail "the completion notice does not count the failed write"
sqlite3 "$work/sample.pwx" "SELECT v.value FROM case_value v JOIN design_case c
  ON c.id = v.case_id WHERE v.oid = 101 AND c.name = 'Design' ORDER BY v.attribute" \
  | cmp -s - "$work/e101-before.txt" || fail "E-101's Design case changed under the lock"
if [ "$failed" -ne 0 ]; then
  cat -A "$log" >&2
  exit 1
fi
echo "3 passed, 0 failed"
