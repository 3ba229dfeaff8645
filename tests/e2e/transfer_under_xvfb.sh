#!/usr/bin/env bash
# The real program on a fresh sample set-up under a virtual X display, driven by mouse and
# keyboard only: the item E-105 (whose input the sample marks for review) goes to the
# running sample program and its results come back into the case "Design", the report is
# saved from its window; then the case "Winter Operation" goes out through a design file
# and comes back from it. Afterwards the workspace is read with sqlite3, the settings and
# the log are checked.
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample" reports

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
work="$3"
start_program "$1" "$2"

# Keys go to the window under the pointer or given the focus: there is no window manager.
focus() {
  local target
  target="$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" \
    || { echo "no window '$1' came up" >&2; kill "$pid"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$target" | sed 's/^/T_/')"
  xdotool mousemove $((T_X + T_WIDTH / 2)) $((T_Y + T_HEIGHT / 2))
  xdotool windowfocus --sync "$target" 2>/dev/null || true
  sleep 0.5
}
# Waits until no visible window has that title any more.
gone() {
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  echo "the window '$1' stayed up" >&2; kill "$pid"; exit 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
type_text() { xdotool type --delay 20 "$1"; sleep 0.3; }
# The File menu at the window's top left, then the sub menu by its access key.
file_menu() {
  focus 'Thermal Design'
  xdotool mousemove $((X + 20)) $((Y + 8)) click 1
  sleep 1
  key "$1"
}
# The completion notice: No keeps the log open.
answer_notice_no() {
  focus 'View Log File'
  key alt+n
  gone 'View Log File'
}
# A transfer file dialog: the whole path typed into its file name box.
choose_file() {
  focus "$1"
  key ctrl+a
  type_text "$2"
  key Return
  gone "$1"
}
# The item list fills the left pane, the case list the right one: a click focuses each.
choose() {
  focus 'Thermal Design'
  xdotool mousemove $((X + 40)) $((Y + HEIGHT / 2)) click 1
  sleep 0.5
  key "${@:1:$#-1}"
  xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 2)) click 1
  sleep 0.5
  key ${!#}
}

# E-105 is the last shell-and-tube item but the fired heater H-401; its case "Design".
choose End Up Home

# Export To opens on "File..."; Down skips the disabled plate and air-cooled entries.
file_menu e
key Down Return
answer_notice_no

# Import From: the entry armed by the export, enabled while the program runs.
file_menu i
key Down Return
focus 'Report'
key alt+f
choose_file 'Report file name' "$work/reports/E-105 report.xml"
focus 'Report'
key Escape
gone 'Report'
answer_notice_no

# The same item's case "Winter Operation" through a design file.
choose End Up 'Home Down Down'
file_menu e
key Return
choose_file 'Export to file - Item E-105 Case - Winter Operation' "$work/E-105 winter.rvq"
answer_notice_no

file_menu i
key Return
choose_file 'Import from file - Item E-105 Case - Winter Operation' "$work/E-105 winter.rvq"
focus 'Report'
key Escape
gone 'Report'
answer_notice_no

# File, Exit.
file_menu Up
key Return
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"
# The run's date lies between these two, also when the run crosses midnight.
day_before="$(date +%F)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$program" "$work/sample.pwx" "$work"
day_after="$(date +%F)"

log="$TEMP/CMHXDesign.log"
fail() { echo "$1" >&2; cat -A "$log" >&2; exit 1; }
value() {
  sqlite3 "$work/sample.pwx" "SELECT v.value FROM case_value v JOIN design_case c ON c.id = v.case_id
    WHERE v.oid = 105 AND c.name = '$1' AND v.attribute = '$2'"
}
# The results written into both cases, by the sample program's reckoning.
[ "$(value 'Design' Comments)" = 'Kivo+ Design result for E-105' ] \
  || fail "E-105's Design case holds no results from the running program: '$(value Design Comments)'"
[ "$(value 'Winter Operation' Comments)" = 'Kivo+ Design result for E-105' ] \
  || fail "E-105's Winter Operation case holds no results from the design file"
calculated_on="$(value 'Design' CalculatedOn)"
[ "$calculated_on" = "$day_before" ] || [ "$calculated_on" = "$day_after" ] \
  || fail "no calculation date of the run: '$calculated_on'"
# The design file the program wrote and read back.
head -n 1 "$work/E-105 winter.rvq" | grep -q $'^SampleDesignFile\t1' \
  || fail "the export file is not a sample design file"
# The report was saved from its window; its folder is kept for the next report.
grep -q '<CMError' "$work/reports/E-105 report.xml" || fail "the saved report holds no error mark"
settings="$XDG_CONFIG_HOME/Corvane/Plantwise.conf"
# The store's INI file: the value sits in the group [EquipmentDesign] as Options\ReportDirectory.
sed -n '/^\[EquipmentDesign\]/,/^\[/p' "$settings" \
  | grep -Fxq "Options\\ReportDirectory=$work/reports" \
  || { grep -n ReportDirectory "$settings" >&2; fail "ReportDirectory is not the saved report's folder"; }
# The log: each transfer begins with an empty line and ends with its notice; nothing failed.
tr -d '\r' < "$log" > "$work/log.txt"
[ "$(grep -c -x '' "$work/log.txt")" -ge 5 ] || fail "not every transfer began with an empty line"
[ "$(grep -c '^Operation completed with ' "$work/log.txt")" -eq 4 ] || fail "not four notices"
grep -q 'Kivo+' "$work/log.txt" || fail "the sample program wrote nothing to the log"
! grep -q '^Error:' "$work/log.txt" || fail "a transfer logged an error"
tail -n 1 "$work/log.txt" | grep -q '^Corvane Morvit Equipment Design ended at ' \
  || fail "the log does not end with the end line"
echo "1 passed, 0 failed"
