#!/usr/bin/env bash
# The real program under a virtual X display, driven with the mouse: a window dragged
# below its minimum snaps back in each dimension on its own; the split bar dragged with
# the mouse moves; size, bar and column widths are saved at exit and come back at the
# next start; a layout of the screen's whole size comes back wholly on the screen.
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
program="$1"; workspace="$2"; out="$3"; mode="$4"
start_program "$program" "$workspace"
size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
resized_from() { [ "$(size)" != "$1" ]; }
# Sizes the window below its minimum and waits for the program to answer with a resize.
shrink() {
  xdotool windowsize "$wid" "$1" "$2"
  wait_for "the program to resize the window it was given at ${1}x$2" resized_from "${1}x$2"
}
# The whole window, with the frame of a window manager when there is one: the window's
# ancestor that is a child of the root. Written as WIDTHxHEIGHT+X+Y.
outer() {
  local w="$wid" line
  while line="$(xwininfo -tree -id "$w" | grep '^ *Parent window id: ')" \
    && [[ $line != *'(the root window)'* ]]; do
    w="$(awk '{print $4}' <<< "$line")"
  done
  eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/O_/')"
  echo "${O_WIDTH}x${O_HEIGHT}+${O_X}+${O_Y}"
}
echo "start $(size)" >> "$out"
if [ "$mode" = first ]; then
  # Below the minimum (4000 x 3000 twips = 267 x 200 pixels at 96 dpi): both, then the
  # height alone.
  shrink 100 100
  echo "both-below $(size)" >> "$out"
  shrink 600 100
  echo "height-below $(size)" >> "$out"
  # Above it the program keeps what it is given: it takes the resize before what follows.
  xdotool windowsize "$wid" 700 500
  echo "resized $(size)" >> "$out"
  # The bar starts at its designed place: 2 pixels of margin and 240 in the host. The
  # program takes the pointer's moves in order; where the bar went is read in the saved
  # Splitter.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + 2 + 241)) $((Y + HEIGHT / 2))
  xdotool mousedown 1
  for _ in $(seq 1 10); do xdotool mousemove_relative -- 20 0; done
  xdotool mouseup 1
fi
[ "$mode" != screen ] || echo "screen $(outer)" >> "$out"
# File, Exit (Up from the first entry).
menu 0 --clearmodifiers Up Return
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"

settings="$XDG_CONFIG_HOME/Corvane/Plantwise.conf"
value() { python3 - "$settings" "$1" <<'PY'
import configparser, sys
config = configparser.RawConfigParser()
config.optionxform = str
config.read(sys.argv[1])
for section in config.sections():
    for key, value in config.items(section):
        if (section + "/" + key).replace("\\", "/").endswith("Position/" + sys.argv[2]):
            print(value.strip('"'))
            sys.exit(0)
sys.exit("missing " + sys.argv[2])
PY
}
# Sets a Position value that a run has saved, in place.
set_value() { python3 - "$settings" "$1" "$2" <<'PY'
import re, sys
path, name, value = sys.argv[1:]
lines, section, found = open(path).read().split("\n"), "", False
for i, line in enumerate(lines):
    if re.match(r"^\[.*\]$", line):
        section = line[1:-1]
    key = line.split("=", 1)[0]
    if "=" in line and (section + "/" + key).replace("\\", "/").endswith("Position/" + name):
        lines[i], found = key + "=" + value, True
open(path, "w").write("\n".join(lines))
sys.exit(0 if found else "missing " + name)
PY
}
fail() { echo "$1" >&2; cat "$work/run.txt" >&2; grep -A6 Position "$settings" >&2 || true; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$work/drive.sh" "$program" "$work/sample.pwx" "$work/run.txt" first
grep -q '^both-below 267x200$' "$work/run.txt" || fail "100 x 100 did not snap to 267 x 200"
grep -q '^height-below 600x200$' "$work/run.txt" || fail "600 x 100 did not snap to 600 x 200"
grep -q '^resized 700x500$' "$work/run.txt" || fail "the window did not take 700 x 500"
[ "$(value Width)" = 10500 ] || fail "Width saved as $(value Width), not 10500"
[ "$(value Height)" = 7500 ] || fail "Height saved as $(value Height), not 7500"
# Dragged 200 pixels right from 241: the bar's left at 441 pixels, 6615 twips.
python3 -c "import sys; r=float(sys.argv[1]); sys.exit(0 if abs(r*10500-6615) <= 30 else 1)" "$(value Splitter)" \
  || fail "Splitter saved as $(value Splitter), not about 6615/10500"
# The item list followed the bar: its columns (112 pixels each, half its designed width)
# are saved per twip of its new width, 6615.
python3 -c "import sys; r=float(sys.argv[1]); sys.exit(0 if abs(r*6615-112) <= 1 else 1)" "$(value ListWidth1)" \
  || fail "ListWidth1 saved as $(value ListWidth1): the item list did not follow the bar"
first_splitter="$(value Splitter)"; first_list1="$(value ListWidth1)"; first_list2="$(value ListWidth2)"

xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$work/drive.sh" "$program" "$work/sample.pwx" "$work/run.txt" second
tail -n 1 "$work/run.txt" | grep -q '^start 700x500$' || fail "the second start did not come back at 700 x 500"
[ "$(value Width)" = 10500 ] && [ "$(value Height)" = 7500 ] || fail "the size changed over a restart"
python3 - "$first_splitter" "$(value Splitter)" "$first_list1" "$(value ListWidth1)" "$first_list2" "$(value ListWidth2)" <<'PY' \
  || fail "the bar or the column widths changed over a restart"
import sys
pairs = [(float(a), float(b)) for a, b in zip(sys.argv[1::2], sys.argv[2::2])]
sys.exit(0 if all(abs(a - b) <= 0.01 * a for a, b in pairs) else 1)
PY

# What a window maximised at exit leaves: the screen's whole size (1280 x 1024 pixels at
# 96 dpi). The window comes back wholly on the screen, its status bar included.
set_value Width 19200
set_value Height 15360
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$work/drive.sh" "$program" "$work/sample.pwx" "$work/run.txt" screen
# No panels take a part of this screen: wholly on it, the window can only lie at 0, 0.
screen="$(sed -n 's/^screen //p' "$work/run.txt")"
[ "$screen" = 1280x1024+0+0 ] \
  || fail "the screen-sized window came back at $screen, not at 1280x1024+0+0"
[ "$(value Width)" = 19200 ] && [ "$(value Height)" = 15360 ] || fail "the screen's size changed"
echo "1 passed, 0 failed"
