#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it: dependencies run downward
# only, and the stand-ins reach nothing of the system but the declarations they implement.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"

declare -A allowed=(
  [platform]="platform"
  [UserServiceInclude]="UserServiceInclude"
  [workspace]="workspace platform UserServiceInclude"
  [services]="services workspace platform UserServiceInclude"
  [report]="report services workspace platform UserServiceInclude"
  [exchange]="exchange report services workspace platform UserServiceInclude"
  [mainwindow]="mainwindow exchange report services workspace platform UserServiceInclude"
  [app]="app mainwindow exchange report services workspace platform UserServiceInclude morvit"
  [morvit]="morvit workspace platform"
)
cd "$root"
folders=(src/*/ samples/)
status=0
for dir in "${folders[@]}"; do
  dir="${dir%/}"
  name="$(basename "$dir")"
  [ "$dir" = samples ] && ok="UserServiceInclude platform" || ok="${allowed[$name]-}"
  if [ -z "$ok" ]; then
    echo "unknown folder $dir: give it its place in $0" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target="$(sed -E 's/.*#include "([A-Za-z_]+)\/.*/\1/' <<<"$text")"
    if ! grep -qw -- "$target" <<<"$ok"; then
      echo "$file:$line: $name includes a header of $target" >&2
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include "[A-Za-z_]+/' "$dir" || true)
done
exit $status
