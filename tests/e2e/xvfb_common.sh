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
  wid="$(timeout 30 xdotool search --sync --onlyvisible --name 'Thermal Design' | head -n 1)" \
    || true
  if [ -z "$wid" ]; then
    echo "the main window did not come up within 30 s" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  # Shown means started: the start-up runs before the window shows, and the window comes
  # up at its final size. What is sent to it from now on, it takes in order.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Gives the window the keyboard focus: there is no window manager to do it.
focus_id() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.3; }

# Opens the menu that many places right of File (clicked at the top left of the main
# window $wid) and picks an entry with the keys given.
menu() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local shown
  shown="$(shown_windows)"
  xdotool mousemove $((X + 20)) $((Y + 8)) click 1
  # Each menu has a window of its own: it shows before the keys go into it.
  wait_for "the File menu to open" windows_beyond "$shown"
  for ((i = 1; i <= $1; i++)); do
    shown="$(shown_windows)"
    xdotool key Right
    wait_for "the menu $i right of File to open" windows_beyond "$shown"
  done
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

# Polls the command given until it succeeds; after $WAIT_SECONDS (10) seconds gives up,
# saying what it waited for.
wait_for() {
  local what="$1"
  shift
  local deadline=$((SECONDS + ${WAIT_SECONDS:-10}))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "gave up after ${WAIT_SECONDS:-10} s waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The ids of the windows shown now, sorted. A search that a closing window makes fail is
# tried again; one that succeeds lists the root window at least.
shown_windows() {
  local list
  for _ in 1 2 3 4 5; do
    if list="$(xdotool search --onlyvisible --name '.*' 2>/dev/null)"; then
      sort <<< "$list"
      return 0
    fi
    sleep 0.1
  done
  echo "the shown windows could not be listed" >&2
  return 1
}

# Whether at least $2 (1) windows show that the list $1 from shown_windows did not hold.
windows_beyond() {
  local now
  now="$(shown_windows)" || return 1
  [ "$(comm -13 <(printf '%s\n' "$1") <(printf '%s\n' "$now") | wc -l)" -ge "${2:-1}" ]
}

# Waits for a window by its title, up to 20 seconds, puts the pointer over it and gives it
# the keyboard focus (there is no window manager to do it); sets $target to its id.
focus_window() {
  target=""
  WAIT_SECONDS=20 wait_for "the window '$1' to come up" first_window "$1" || return 1
  eval "$(xdotool getwindowgeometry --shell "$target" | sed 's/^/T_/')"
  xdotool mousemove $((T_X + T_WIDTH / 2)) $((T_Y + T_HEIGHT / 2))
  xdotool windowfocus "$target" 2>/dev/null || true
  wait_for "the focus on '$1'" has_focus "$target"
}
# Sets $target to the first shown window with that title. A search that a window closing
# meanwhile makes fail (X's BadWindow) finds nothing, and is tried again by the caller.
first_window() {
  target="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" || true
  [ -n "$target" ]
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Whether no window with that title shows any more: the search found none, and did not
# fail on a window that went while it walked them.
window_gone() {
  local error
  error="$(xdotool search --onlyvisible --name "$1" 2>&1 >/dev/null)" && return 1
  [ -z "$error" ]
}

# File, then its sub menu by the access key $1 (Export To, Import From), waiting for the sub
# menu's own window before the remaining keys go into it.
file_sub_menu() {
  local shown
  shown="$(shown_windows)"
  menu 0 --clearmodifiers "$1"
  wait_for "the sub menu '$1' of File to open" windows_beyond "$shown" 2
  shift
  xdotool key --clearmodifiers "$@"
}
