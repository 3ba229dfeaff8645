#!/usr/bin/env bash
# Start-up to the first window: the program with a generated workspace on its command line
# (10,000 items x 5 cases unless --items=N / --cases=M) beside an empty Qt main window, both
# started the same way under one Xvfb, in turns, --runs=K times each (21). The time of a run
# is from the launch until the process's window is mapped (xdotool, polled every 5 ms);
# the medians and their ratio are printed.
set -euo pipefail
bin="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
items=10000 cases=5 runs=21
for arg in "$@"; do
  case "$arg" in
    --items=*) items="${arg#--items=}" ;;
    --cases=*) cases="${arg#--cases=}" ;;
    --runs=*) runs="${arg#--runs=}" ;;
    *) echo "usage: startup_bench [--items=N] [--cases=M] [--runs=K]" >&2; exit 2 ;;
  esac
done
program="$bin/../../bin/thermal-design"
sample="$bin/../../bin/thermal-design-sample"
empty="$bin/startup_empty_window"
. "$bin/xvfb_bench.sh"
require_built "$program" "$sample" "$empty"
under_xvfb "$@"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The program's settings, log and checked-file record stay in the scratch folder.
export XDG_CONFIG_HOME="$scratch/config" TEMP="$scratch/temp"
mkdir -p "$XDG_CONFIG_HOME" "$TEMP"
workspace="$scratch/bench.pwx"
"$sample" --workspace "$workspace" --items "$items" --cases "$cases" >/dev/null
"$sample" --settings "$XDG_CONFIG_HOME" >/dev/null

# Milliseconds from the launch of "$@" until its window is mapped.
one() {
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "startup_bench: $1 ended without a window" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# A file written in the last 2 seconds is checked whole at every open: the runs begin after
# that, and after a first open that records the passed check, as on a user's machine.
sleep 2.1
one "$program" "$workspace" >/dev/null
one "$empty" >/dev/null
programRuns="" emptyRuns=""
for _ in $(seq "$runs"); do
  programRuns+="$(one "$program" "$workspace") "
  emptyRuns+="$(one "$empty") "
done
p=$(median "$programRuns")
e=$(median "$emptyRuns")
echo "items=$items cases=$cases runs=$runs"
echo "empty window   median ${e} ms  ($emptyRuns)"
echo "thermal-design median ${p} ms  ($programRuns)"
awk -v p="$p" -v e="$e" 'BEGIN {printf "ratio %.2f\n", p / e}'
