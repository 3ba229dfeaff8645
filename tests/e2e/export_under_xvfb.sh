#!/usr/bin/env bash
# The real program on a fresh sample set-up under a virtual X display: selects the item
# E-103 and its second case with the mouse and keyboard, exports it through File, Export
# To to the running sample design program, answers the completion notice with Yes,
# closes the log viewer, quits, and checks the log the export leaves.
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
start_program "$1" "$2"

# The item list fills the left pane, the case list the right one: a click focuses each.
# Typing a name's beginning in the item list makes that item the current row. The
# program takes these in the order sent; the case chosen is read in the log.
xdotool mousemove $((X + 40)) $((Y + HEIGHT / 2)) click 1
xdotool type --delay 50 'E-103'
xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 2)) click 1
xdotool key --clearmodifiers Home Down

# File, Export To (its access key), which opens on "File..."; Down skips the disabled
# plate and air-cooled entries to "Corvane Shell && Tube - Design".
file_sub_menu e Down Return

# The completion notice: Yes shows the log; the viewer is then closed.
focus_window 'View Log File'
xdotool key --clearmodifiers Return
wait_for "the completion notice to close" window_gone 'View Log File'
focus_window 'CMThermal Design Messages'
xdotool key --clearmodifiers Escape
# Until it has gone, the viewer's title would match the main window's too.
wait_for "the log viewer to close" window_gone 'CMThermal Design Messages'

# File, Exit.
focus_window 'Thermal Design'
menu 0 --clearmodifiers Up Return
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$program" "$work/sample.pwx"

log="$TEMP/CMHXDesign.log"
fail() { echo "$1" >&2; cat -A "$log" >&2; exit 1; }
# The export's lines, in order: an empty line, what the server received (the
# shell-and-tube item chosen, in mode Design, under its display name), the notice.
tr -d '\r' < "$log" > "$work/log.txt"
grep -n -x '' "$work/log.txt" | head -n 1 | grep -q '^2:' \
  || fail "the export does not begin with an empty line after the start line"
sed -n 3p "$work/log.txt" | grep -Eq '^Kivo\+: received [0-9]+ values of E-103 for Design$' \
  || fail "the sample server did not receive E-103's case in mode Design"
sed -n 4p "$work/log.txt" | grep -qx 'Operation completed with no errors or warnings.' \
  || fail "the completion notice is not the export's last line"
! grep -q '^Error:' "$work/log.txt" || fail "the export logged an error"
# The log was reopened for appending after the viewer: the end line follows.
tail -n 1 "$work/log.txt" | grep -q '^Corvane Morvit Equipment Design ended at ' \
  || fail "the log does not end with the end line"
echo "1 passed, 0 failed"
