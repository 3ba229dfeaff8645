#!/usr/bin/env bash
# Starts the real program on a fresh sample set-up under a virtual X display, waits for
# its window, quits it from File, Exit with the mouse, and checks the log it leaves.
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
# The File menu sits at the window's top left; Exit is its last entry.
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 1
xdotool key --clearmodifiers Up Return
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$program" "$work/sample.pwx"

log="$TEMP/CMHXDesign.log"
head -c 43 "$log" | grep -q '^Corvane Morvit Equipment Design started at ' \
  || { echo "log does not begin with the start line" >&2; cat "$log" >&2; exit 1; }
tail -n 2 "$log" | head -n 1 | grep -q $'^\r$' \
  || { echo "log does not end with an empty line before the end line" >&2; cat -A "$log" >&2; exit 1; }
tail -n 1 "$log" | grep -q '^Corvane Morvit Equipment Design ended at ' \
  || { echo "log does not end with the end line" >&2; cat -A "$log" >&2; exit 1; }
echo "1 passed, 0 failed"
