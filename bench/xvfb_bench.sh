# Shared by the benchmarks that drive windows under a virtual X display; sourced from
# build/bench/bin, where the build copies it.

# Ends the calling benchmark with a message when one of the files given is not built.
require_built() {
  local file
  for file in "$@"; do
    [ -x "$file" ] || { echo "$(basename "$0"): $file is not built" >&2; exit 1; }
  done
}

# Runs the calling benchmark again, with the arguments given, under an Xvfb of its own,
# unless it already runs there.
under_xvfb() {
  [ -z "${XVFB_BENCH_DISPLAY:-}" ] || return 0
  export XVFB_BENCH_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
}
