#!/usr/bin/env bash
# The real program under a virtual X display, driven with the keyboard: the Object menu's
# Create Case (typed into the case name dialog), Remove Case and Copy Case (a source picked
# in the database's picker), checked in the workspace file; and the Help menu: F1 and
# Contacting Support open the shipped help pages, Training, Product Support and About show
# their windows.
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample" path
# The desktop's handler, standing in for a browser: it notes what it was asked to open.
cat > "$work/path/xdg-open" <<OPEN
#!/bin/sh
echo "\$1" >> "$work/opened.txt"
OPEN
chmod +x "$work/path/xdg-open"
export PATH="$work/path:$PATH"

snapshot() { python3 - "$work/sample.pwx" "$1" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
cases = {}
for oid, name, attribute, value in db.execute(
        "SELECT v.oid, c.name, v.attribute, v.value FROM case_value v JOIN design_case c ON c.id = v.case_id"):
    cases.setdefault("%s|%s" % (oid, name), {})[attribute] = value
names = [n for (n,) in db.execute("SELECT name FROM design_case")]
json.dump({"values": cases, "names": names}, open(sys.argv[2], "w"))
PY
}
snapshot "$work/before.json"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
program="$1"; workspace="$2"; out="$3"
[ -z "${DRIVE_TRACE:-}" ] || set -x
start_program "$program" "$workspace"
await() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
gone() { for _ in $(seq 1 50); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done; echo "$1 stayed open" >&2; return 1; }
create() {
  menu 1 t
  dialog="$(await '^Create case$')"; focus_id "$dialog"
  xdotool type --delay 20 "$1"; xdotool key Return
  gone '^Create case$'
}
create "  Xvfb kept "
create "Xvfb gone"
# Remove Case: the case just created is the current one.
# Its caption carries no access key at run time: reached from Create, the first entry.
menu 1 Down Down Return; sleep 0.5
# Copy Case into the current case (the first, after the removal) from the second listed.
menu 1 p
picker="$(await '^Select Source Case$')"; focus_id "$picker"
xdotool key Home Down; sleep 0.2; xdotool key Return
gone '^Select Source Case$'
# Help: F1 over the lists, then Contacting Support, Training, Product Support, About.
focus_id "$wid"; xdotool key F1; sleep 0.5
# Contents (highlighted on arrival) and Contacting Support share their access key.
menu 3 c Return; sleep 0.5
for entry in t p; do
  menu 3 "$entry"
  box="$(await '^CM Thermal Design$')"; echo "help-$entry shown" >> "$out"
  focus_id "$box"; xdotool key Return; gone '^CM Thermal Design$'
done
menu 3 a
about="$(await '^About ')"; echo "about shown" >> "$out"
focus_id "$about"; xdotool key Escape; gone '^About '
# File, Exit.
menu 0 x
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"
fail() { echo "$1" >&2; cat "$work/run.txt" "$work/opened.txt" >&2 2>/dev/null || true; cat "$TEMP/CMHXDesign.log" >&2 || true; exit 1; }
touch "$work/run.txt"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$work/drive.sh" "$program" "$work/sample.pwx" "$work/run.txt" 2> "$work/drive.err" \
  || { tail -n 20 "$work/drive.err" >&2; fail "the drive did not finish"; } && true \
  || fail "the drive did not finish"
snapshot "$work/after.json"

python3 - "$work/before.json" "$work/after.json" <<'PY' || fail "the workspace file does not hold what the case commands did"
import json, sys
before, after = (json.load(open(p)) for p in sys.argv[1:3])
# Created with its outer spaces trimmed, and the second one removed again.
assert "Xvfb kept" in after["names"] and "  Xvfb kept " not in after["names"], after["names"]
assert "Xvfb gone" not in after["names"], after["names"]
assert "Xvfb gone" not in before["names"]
# Exactly one case of one item changed: it now holds what another case of that item holds.
changed = [k for k, v in after["values"].items() if before["values"].get(k) not in (None, v)]
assert len(changed) == 1, changed
oid = changed[0].split("|")[0]
sources = [k for k, v in after["values"].items() if k != changed[0] and k.split("|")[0] == oid
           and v == after["values"][changed[0]]]
assert sources, changed
PY
grep -q '/Help/MvThermal/index.html$' "$work/opened.txt" || fail "F1 did not open the help contents"
grep -q '/Help/Morvit/context2.html$' "$work/opened.txt" || fail "Contacting Support did not open its topic"
grep -q '^help-t shown$' "$work/run.txt" && grep -q '^help-p shown$' "$work/run.txt" || fail "Training or Product Support showed nothing"
grep -q '^about shown$' "$work/run.txt" || fail "About showed nothing"
# The help entries log nothing; the case commands end without errors.
if grep -q '^Error:' "$TEMP/CMHXDesign.log"; then fail "errors were logged"; fi
echo "1 passed, 0 failed"
