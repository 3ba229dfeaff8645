#!/usr/bin/env bash
# LogFileName naming a second name of the settings file (a hard link): the program starts
# with its log at the default path, the settings file stays whole while the window is up,
# and File, Exit saves the default path with every registration kept.
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample"
settings="$XDG_CONFIG_HOME/Corvane/Plantwise.conf"
second="$work/thermal.log"
printf 'Options\\LogFileName=%s\n' "$second" >> "$settings"
ln "$settings" "$second"
cp "$settings" "$work/before.conf"
registrations() { grep -c '^DesignPrograms\\[^\\]*\\ServerName=' "$1"; }
[ "$(registrations "$settings")" -gt 0 ] \
  || { echo "the sample registered no programs" >&2; exit 1; }

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
program="$1"; workspace="$2"; settings="$3"; before="$4"
start_program "$program" "$workspace"
cmp "$before" "$settings" || { echo "the settings changed at start-up" >&2; kill "$pid"; exit 1; }
menu 0 x
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$program" "$work/sample.pwx" \
  "$settings" "$work/before.conf"

log="$TEMP/CMHXDesign.log"
head -c 43 "$log" | grep -q '^Corvane Morvit Equipment Design started at ' \
  || { echo "the default log does not begin with the start line" >&2; cat -A "$log" >&2; exit 1; }
cmp "$work/before.conf" "$second" || { echo "the second name was written to" >&2; exit 1; }
[ "$(registrations "$settings")" = "$(registrations "$work/before.conf")" ] \
  || { echo "registrations lost:" >&2; cat "$settings" >&2; exit 1; }
grep -qxF "Options\\LogFileName=$log" "$settings" \
  || { echo "the default log path was not saved" >&2; cat "$settings" >&2; exit 1; }
echo "1 passed, 0 failed"
