# Shared by the scripts that drive the real program under a virtual X display. Sourced
# twice: by a script itself, for the sample set-up, and by its drive script under the
# display, for waiting on the program.

# A fresh sample set-up in a folder of its own, removed at exit: its settings, log folder
# and workspace ($work/sample.pwx). Extra folders inside $work are named as arguments.
sample_setup() {
  local sample="$1"
  shift
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME="$work/config" TEMP="$work/temp"
  mkdir -p "$XDG_CONFIG_HOME" "$TEMP"
  local folder
  for folder in "$@"; do mkdir -p "$work/$folder"; done
  unset QT_QPA_PLATFORM
  XVFB_COMMON="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xvfb_common.sh"
  export XVFB_COMMON
  "$sample" --workspace "$work/sample.pwx" --settings "$XDG_CONFIG_HOME" >/dev/null
}

# After File, Exit: the program must end within ten seconds; its exit status is returned.
await_exit() {
  local pid="$1"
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
}
