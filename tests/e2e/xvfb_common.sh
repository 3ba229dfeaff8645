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

# Starts the program with the arguments given and waits for its main window: sets $pid,
# $wid and the window's geometry ($X, $Y, $WIDTH, $HEIGHT).
start_program() {
  "$@" 2>/dev/null &
  pid=$!
  wid="$(timeout 30 xdotool search --sync --onlyvisible --name 'Thermal Design' | head -n 1)"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Gives the window the keyboard focus: there is no window manager to do it.
focus_id() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.3; }

# Opens the menu that many places right of File (clicked at the top left of the main
# window $wid) and picks an entry with the keys given.
menu() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local shown
  shown="$( (xdotool search --onlyvisible --name '.*' 2>/dev/null || true) | wc -l)"
  xdotool mousemove $((X + 20)) $((Y + 8)) click 1
  # Waits for the menu's own window before typing into it.
  for _ in $(seq 1 50); do
    [ "$(xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l)" -gt "$shown" ] && break
    sleep 0.1
  done
  sleep 0.2
  for ((i = 0; i < $1; i++)); do xdotool key Right; sleep 0.2; done
  shift; xdotool key "$@"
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
