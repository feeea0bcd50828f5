#!/usr/bin/env bash
# Times the Archives commands on a slow device, next to what the device
# itself costs for the same bytes. The device is an ext4 image without a
# journal on a loop device whose writes are throttled to 10 MiB/s and 50
# operations a second (a USB stick); then the same on an XFS image and on
# the folder of the build, unthrottled.
#
# The limits are set in the root cgroup of the blkio controller, for that
# loop device alone (scripts/lib/slow-device.sh), and cleared when the probe
# ends.
#
# For 600 files of 32 KiB (19 MB), in each of three rounds, it times:
# - a rebuild of the 600 files into one new archive (the bytes, in one file);
# - an extraction of the archive into an empty folder, and one over the 600
#   files it wrote before (replacing each);
# - the device's own cost of 600 files: cp of the 600 files and a sync, no
#   program of ours.
# Every command waits until what it wrote is on the disk before it says it
# is done, as the program does: on the slow device the median of each
# extraction over the three rounds must stay within 1.5 times the median of
# cp and sync, plus half a second. There each figure comes with the writes
# the device took for it (a flush of its cache counts as one).
#
# On the XFS image it also extracts an archive of 1500 members of 4 KiB
# under a limit of 16 open files and under the usual limit (three rounds
# each): the low limit splits the extraction into many small batches, but
# may flush no file system (sync, syncfs) and the folder once (strace counts
# the calls).
#
#   bash scripts/probe-slow-device.sh [--compare OTHER_umbrak_archive_command]
#
# With --compare, the same commands of another build (an older commit's
# tests/umbrak_archive_command) are timed beside, in the same rounds. Needs
# root (losetup, mount, the blkio controller). Prints one line a figure and
# one a check; ends non-zero on a FAIL.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/slow-device.sh "$@"
command -v strace >/dev/null || bash scripts/install-deps.sh strace
rounds=3

# The 600 files and their archive, kept off the devices timed.
makeFiles "$work/files" 600 32768 "$work/a.azp"

# Times the command: its seconds, and on the throttled device ":" and the
# writes it took.
timed() {
  local w0 s
  w0=$(writesSoFar); s=$(seconds "$@")
  if [ -n "$throttled" ]; then echo "$s:$(($(writesSoFar) - w0))"; else echo "$s"; fi
}
# A figure as a line shows it: "S s" or "S s (W writes)".
shown() { case $1 in *:*) echo "${1%:*} s (${1#*:} writes)" ;; *) echo "$1 s" ;; esac; }
within() { [ "$(echo "$1 <= $2 * 1.5 + 0.5" | bc -l)" = 1 ]; }  # FIGURE BASELINE

# Times the commands of one build (TOOL) in the folder AT; prints the
# figures as "rebuild empty over".
timeCommands() {  # TOOL AT
  local t=$1 at=$2 rebuild empty over
  rm -rf "$at/in" "$at/out" "$at/r.azp"; mkdir "$at/out"
  cp -r "$work/files" "$at/in"; sync
  rebuild=$(timed "$t" rebuild-azp "$at/in" "$at/r.azp")
  sync
  empty=$(timed "$t" extract-azp "$work/a.azp" "$at/out" yes)
  sync
  over=$(timed "$t" extract-azp "$work/a.azp" "$at/out" yes)
  sync
  cmp -s "$work/files/m300.tex" "$at/out/m300.tex" || echo "  (the extraction in $at is wrong)" >&2
  echo "$rebuild $empty $over"
}

# What the device costs for 600 files: cp, then a sync of them.
deviceCost() {  # AT
  rm -rf "$1/cp"; sync
  timed bash -c "cp -r '$work/files' '$1/cp' && sync"
}

report() {  # LABEL AT [CHECK]
  local label=$1 at=$2 round floor r e o r2 e2 o2
  local floors=() rebuilds=() empties=() overs=() rebuilds2=() empties2=() overs2=()
  for round in $(seq 1 $rounds); do
    floor=$(deviceCost "$at")
    read -r r e o <<<"$(timeCommands "$tool" "$at")"
    floors+=("$floor"); rebuilds+=("$r"); empties+=("$e"); overs+=("$o")
    echo "$label, round $round: rebuild $(shown "$r"); extraction into an empty folder $(shown "$e"), over the files $(shown "$o"); cp and sync of the files $(shown "$floor")"
    if [ -n "$other" ]; then
      read -r r2 e2 o2 <<<"$(timeCommands "$other" "$at")"
      rebuilds2+=("$r2"); empties2+=("$e2"); overs2+=("$o2")
      echo "$label, round $round, the other build: rebuild $(shown "$r2"); extraction into an empty folder $(shown "$e2"), over the files $(shown "$o2")"
    fi
  done
  floor=$(median "${floors[@]}"); e=$(median "${empties[@]}"); o=$(median "${overs[@]}")
  echo "$label, median of $rounds: rebuild $(median "${rebuilds[@]}") s; extraction into an empty folder ${e} s, over the files ${o} s; cp and sync of the files ${floor} s"
  if [ -n "$other" ]; then
    echo "$label, median of $rounds, the other build: rebuild $(median "${rebuilds2[@]}") s; extraction into an empty folder $(median "${empties2[@]}") s, over the files $(median "${overs2[@]}") s"
  fi
  if [ -n "${3:-}" ]; then
    # Each extraction costs about what the device takes for the files
    # themselves.
    check "$label: the extraction into an empty folder costs what the files cost the device (median $e s, at most $floor s x 1.5 + 0.5 s)" \
      "within $e $floor"
    check "$label: the extraction over the files costs what the files cost the device (median $o s, at most $floor s x 1.5 + 0.5 s)" \
      "within $o $floor"
  fi
}

# Extractions of 1500 members under a limit of 16 open files and under the
# usual one, into an empty folder at AT: the low limit splits the batch into
# many small ones, but flushes no file system and the folder once.
lowLimit() {  # LABEL AT
  local label=$1 at=$2 round low usual lows=() usuals=() calls
  makeFiles "$work/many" 1500 4096 "$work/many.azp"
  for round in $(seq 1 $rounds); do
    rm -rf "$at/low" "$at/usual"; mkdir "$at/low" "$at/usual"; sync
    low=$(seconds bash -c "ulimit -n 16 && exec '$tool' extract-azp '$work/many.azp' '$at/low' yes")
    sync
    usual=$(seconds "$tool" extract-azp "$work/many.azp" "$at/usual" yes)
    sync
    cmp -s "$work/many/m1500.tex" "$at/low/m1500.tex" || echo "  (the extraction under 16 open files is wrong)" >&2
    lows+=("$low"); usuals+=("$usual")
    echo "$label, round $round: 1500 members under 16 open files ${low} s, under the usual limit ${usual} s"
    if [ -n "$other" ]; then
      rm -rf "$at/low" "$at/usual"; mkdir "$at/low" "$at/usual"; sync
      low=$(seconds bash -c "ulimit -n 16 && exec '$other' extract-azp '$work/many.azp' '$at/low' yes")
      sync
      usual=$(seconds "$other" extract-azp "$work/many.azp" "$at/usual" yes)
      sync
      echo "$label, round $round, the other build: 1500 members under 16 open files ${low} s, under the usual limit ${usual} s"
    fi
  done
  echo "$label, median of $rounds: 1500 members under 16 open files $(median "${lows[@]}") s, under the usual limit $(median "${usuals[@]}") s"
  # The flushes it asks for, counted by strace.
  rm -rf "$at/low"; mkdir "$at/low"
  strace -f -qq -e trace=sync,syncfs,fsync,fdatasync -o "$work/calls" \
    bash -c "ulimit -n 16 && exec '$tool' extract-azp '$work/many.azp' '$at/low' yes" >/dev/null
  calls=$(grep -oE '(^|[^a-z])(sync|syncfs|fsync|fdatasync)\(' "$work/calls" | tr -d '( 0-9' | sort | uniq -c | xargs)
  echo "$label: 1500 members under 16 open files ask for $calls"
  check "$label: 1500 members under 16 open files flush each member and the folder once, and no file system" \
    '[ "$calls" = "1500 fdatasync 1 fsync" ]'
}

# ---- ext4 without a journal, throttled
truncate -s 1G "$work/ext4.img"
mkfs.ext4 -q -O ^has_journal -E lazy_itable_init=0,lazy_journal_init=0 "$work/ext4.img"
loops+=("$(losetup -f --show "$work/ext4.img")")
mkdir "$work/mnt-slow"
mount "${loops[-1]}" "$work/mnt-slow"
throttle "${loops[-1]}"
report "ext4 without a journal, 10 MiB/s and 50 writes a second" "$work/mnt-slow" check
unthrottle

# ---- XFS, not throttled
truncate -s 1G "$work/xfs.img"
mkfs.xfs -q "$work/xfs.img"
loops+=("$(losetup -f --show "$work/xfs.img")")
mkdir "$work/mnt-xfs"
mount "${loops[-1]}" "$work/mnt-xfs"
report "XFS on a loop device" "$work/mnt-xfs"
lowLimit "XFS on a loop device" "$work/mnt-xfs"

# ---- the build's own folder
mkdir "$work/local"
report "the build folder's disk" "$work/local"

exit $status
