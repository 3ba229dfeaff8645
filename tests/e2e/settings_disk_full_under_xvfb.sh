#!/usr/bin/env bash
# The settings and the workspace on a small file system that fills up while the window is
# up, to 4 KB free and then to none: File, Exit must leave the settings file byte for byte
# as it was and log that it cannot be written. Mounting the file system needs root; without
# it the test is skipped (exit 77).
set -euo pipefail
program="$1"
sample="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
sample_setup "$sample" disk
disk="$work/disk"
mount -t tmpfs -o size=2m tmpfs "$disk" 2>/dev/null \
  || { echo "skipped: mounting a small file system needs root"; exit 77; }
trap 'umount "$disk"; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$disk/config" DISK="$disk"
"$sample" --workspace "$disk/sample.pwx" --settings "$XDG_CONFIG_HOME" >/dev/null
settings="$XDG_CONFIG_HOME/Corvane/Plantwise.conf"
cp "$settings" "$work/before.conf"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
. "$XVFB_COMMON"
program="$1"; workspace="$2"; free="$3"
start_program "$program" "$workspace"
# Filled whole in pages of 4 KB, then the last ones given back.
dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null || true
truncate -s "-$((free * 1024))" "$DISK/filler"
available="$(df -B1 --output=avail "$DISK" | tail -n 1 | tr -d ' ')"
[ "$available" = "$((free * 1024))" ] \
  || { echo "the file system has $available bytes free, not $free KB" >&2; kill "$pid"; exit 1; }
menu 0 x
await_exit "$pid"
DRIVE
chmod +x "$work/drive.sh"

log="$TEMP/CMHXDesign.log"
line="Error:<CMError Desc=\"The settings file '$settings' cannot be written.\"/>"
for free in 4 0; do
  xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$program" "$disk/sample.pwx" "$free"
  cmp "$work/before.conf" "$settings" \
    || { echo "$free KB free: the settings file changed (now $(wc -c < "$settings") bytes)" >&2
         exit 1; }
  left="$(cd "$XDG_CONFIG_HOME/Corvane" && ls -A | grep -F 'Plantwise.conf.' || true)"
  [ -z "$left" ] || { echo "$free KB free: left behind: $left" >&2; exit 1; }
  grep -qxF "$line"$'\r' "$log" \
    || { echo "$free KB free: the log does not say that the settings cannot be written" >&2
         cat -A "$log" >&2; exit 1; }
  tail -n 1 "$log" | grep -q '^Corvane Morvit Equipment Design ended at ' \
    || { echo "$free KB free: the log does not end with the end line" >&2; cat -A "$log" >&2
         exit 1; }
  echo "$free KB free: settings kept ($(wc -c < "$settings") bytes), logged: $line"
  rm -f "$disk/filler"
done
echo "2 passed, 0 failed"
