#!/usr/bin/env bash
# An extraction waits for its own files, not for what other programs left
# unwritten on the same file system. On an ext4 image and an XFS image, each
# on a loop device with direct I/O (so that what the file system writes goes
# to the image file at once, and a flush of the device is not a flush of the
# image file's cache), in each of three rounds:
#
# - an extraction of 16 members of 4 KiB into an empty folder, with nothing
#   unwritten on the file system;
# - another program (dd) writes 1500 MB to a file there and flushes nothing;
#   the same extraction into another empty folder.
#
# The other file's data must still be unwritten after the extraction (the
# kernel's Dirty count in /proc/meminfo stays above two thirds of it), and
# the median of the extractions beside it must stay within twice the median
# of those with nothing unwritten, plus half a second. Then the same on the
# ext4 device throttled to 10 MiB/s and 50 writes a second (the root cgroup
# of the blkio controller, for that device alone: scripts/lib/slow-device.sh)
# with 200 MB unwritten.
#
#   bash scripts/probe-others-unwritten-data.sh [--compare OTHER_umbrak_archive_command]
#
# With --compare, another build's command (an older commit's
# tests/umbrak_archive_command) is timed beside, in the same rounds. Needs
# root (losetup, mount, the blkio controller). Prints one line a figure and
# one a check; ends non-zero on a FAIL.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/slow-device.sh "$@"
rounds=3

# The archive of 16 members, kept off the devices timed.
makeFiles "$work/files" 16 4096 "$work/a.azp"

dirtyMB() { awk '/^Dirty:/ { print int($2 / 1024) }' /proc/meminfo; }

# Extracts the archive with TOOL into a new folder NAME at AT; prints the
# seconds it took.
extractInto() {  # TOOL AT NAME
  rm -rf "${2:?}/$3"; mkdir "$2/$3"
  seconds "$1" extract-azp "$work/a.azp" "$2/$3" yes
  cmp -s "$work/files/m16.tex" "$2/$3/m16.tex" || echo "  (the extraction into $2/$3 is wrong)" >&2
}

# Three rounds on the file system mounted at AT, with MB of another file
# unwritten beside the second extraction of each.
tryBeside() {  # LABEL AT MB
  local label=$1 at=$2 mb=$3 round clean beside before after oclean obeside oafter
  local cleans=() besides=() afters=()
  for round in $(seq 1 $rounds); do
    sync
    clean=$(extractInto "$tool" "$at" clean)
    [ -n "$other" ] && oclean=$(extractInto "$other" "$at" clean-other)
    sync
    dd if=/dev/zero of="$at/another" bs=1M count="$mb" status=none
    before=$(dirtyMB)
    beside=$(extractInto "$tool" "$at" beside)
    after=$(dirtyMB)
    cleans+=("$clean"); besides+=("$beside"); afters+=("$after")
    echo "$label, round $round: nothing unwritten ${clean} s; beside ${mb} MB unwritten ${beside} s; unwritten before ${before} MB, after ${after} MB"
    if [ -n "$other" ]; then
      obeside=$(extractInto "$other" "$at" beside-other)
      oafter=$(dirtyMB)
      echo "$label, round $round, the other build: nothing unwritten ${oclean} s; beside the unwritten data ${obeside} s; unwritten after ${oafter} MB"
    fi
    rm -f "$at/another"
    sync
  done
  clean=$(median "${cleans[@]}"); beside=$(median "${besides[@]}")
  echo "$label, median of $rounds: nothing unwritten ${clean} s; beside ${mb} MB unwritten ${beside} s"
  check "$label: the other program's data is still unwritten after each extraction (after: ${afters[*]} MB)" \
    "[ \$(printf '%s\n' ${afters[*]} | sort -g | head -1) -ge $((mb * 2 / 3)) ]"
  check "$label: the extraction waits for its own files only (median $beside s, at most $clean s x 2 + 0.5 s)" \
    "[ \$(echo '$beside <= $clean * 2 + 0.5' | bc -l) = 1 ]"
}

# A file system on an image of its own, on a loop device with direct I/O.
mountImage() {  # KIND MKFS...
  local kind=$1
  shift
  # Room enough that ext4 does not start writing the other file early to
  # keep its delayed allocations covered.
  truncate -s 8G "$work/$kind.img"
  "$@" "$work/$kind.img"
  loops+=("$(losetup -f --show --direct-io=on "$work/$kind.img")")
  mkdir "$work/mnt-$kind"
  mount "${loops[-1]}" "$work/mnt-$kind"
}

mountImage ext4 mkfs.ext4 -q -E lazy_itable_init=0,lazy_journal_init=0
tryBeside "ext4, direct I/O loop device" "$work/mnt-ext4" 1500
mountImage xfs mkfs.xfs -q
tryBeside "XFS, direct I/O loop device" "$work/mnt-xfs" 1500

# ---- the ext4 device throttled
throttle "${loops[0]}"
tryBeside "ext4, 10 MiB/s and 50 writes a second" "$work/mnt-ext4" 200
unthrottle

exit $status
