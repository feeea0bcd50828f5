#!/usr/bin/env bash
# The matrix of the palette's and the team list's properties under each
# window manager: what Qt's own utility windows give alone (the program
# started with UMBRAK_QT_WINDOW_DEFAULTS=1) against what the program gives.
# Runs scripts/probe-window-manager.sh twice with the options given (the
# same as the probe's, e.g. --wm openbox,icewm --no-panel 1), first with
# --qt-defaults, then without, and prints for each session and property the
# checks that passed of those made: "Qt alone" and "program". The two runs'
# whole output goes to build-probe/window-manager-qt.txt and
# build-probe/window-manager-program.txt (or beside the programs that
# UMBRAK_PROBE_BUILD names). Ends non-zero when the program's run has a FAIL.
#
#   bash scripts/probe-window-manager-matrix.sh [PROBE OPTIONS]
set -u
cd "$(dirname "$0")/.."
out=${UMBRAK_PROBE_BUILD:-build-probe}
mkdir -p "$out"
bash scripts/probe-window-manager.sh --qt-defaults "$@" >"$out/window-manager-qt.txt" 2>&1
bash scripts/probe-window-manager.sh "$@" >"$out/window-manager-program.txt" 2>&1
status=$?
# "property: SESSION NAME: N ok, M FAIL" lines of both runs, side by side.
awk '
  FNR == 1 { run++ }
  /^property: / {
    key = $2 " " $3; sub(/:$/, "", key)
    ok = $4; fail = $6
    cell[key, run] = ok "/" (ok + fail)
    if (!(key in seen)) { seen[key] = 1; keys[++n] = key }
  }
  END {
    printf "%-28s %-10s %-10s\n", "session property", "Qt alone", "program"
    for (i = 1; i <= n; i++)
      printf "%-28s %-10s %-10s\n", keys[i], (cell[keys[i], 1] == "" ? "-" : cell[keys[i], 1]),
             (cell[keys[i], 2] == "" ? "-" : cell[keys[i], 2])
  }' "$out/window-manager-qt.txt" "$out/window-manager-program.txt"
exit $status
