#!/usr/bin/env bash
# Starts the real program on a fresh sample set-up under a virtual X display, waits for
# its window, quits it from File, Exit with the mouse, and checks the log it leaves.
set -euo pipefail
program="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" TEMP="$work/temp"
mkdir -p "$XDG_CONFIG_HOME" "$TEMP"
unset QT_QPA_PLATFORM
"$sample" --workspace "$work/sample.pwx" --settings "$XDG_CONFIG_HOME" >/dev/null

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
"$1" "$2" 2>/dev/null &
pid=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name 'Thermal Design' | head -n 1)"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The File menu sits at the window's top left; Exit is its last entry.
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 1
xdotool key --clearmodifiers Up Return
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not exit from File, Exit" >&2
  kill "$pid"
  exit 1
fi
wait "$pid"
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
