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

# Keys go to the window under the pointer or given the focus: there is no window manager.
focus() {
  local target
  target="$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$target" | sed 's/^/T_/')"
  xdotool mousemove $((T_X + T_WIDTH / 2)) $((T_Y + T_HEIGHT / 2))
  xdotool windowfocus --sync "$target" 2>/dev/null || true
  sleep 0.5
}

# The item list fills the left pane, the case list the right one: a click focuses each.
# Typing a name's beginning in the item list makes that item the current row.
xdotool mousemove $((X + 40)) $((Y + HEIGHT / 2)) click 1
sleep 0.5
xdotool type --delay 50 'E-103'
sleep 0.5
xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 2)) click 1
sleep 0.5
xdotool key --clearmodifiers Home Down
sleep 0.5

# File, Export To (its access key), which opens on "File..."; Down skips the disabled
# plate and air-cooled entries to "Corvane Shell && Tube - Design".
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 1
xdotool key --clearmodifiers e
sleep 0.5
xdotool key --clearmodifiers Down Return
sleep 1

# The completion notice: Yes shows the log; the viewer is then closed.
focus 'View Log File'
xdotool key --clearmodifiers Return
sleep 1
focus 'CMThermal Design Messages'
xdotool key --clearmodifiers Escape
sleep 1

# File, Exit.
focus 'Thermal Design'
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 1
xdotool key --clearmodifiers Up Return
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
