#!/usr/bin/env bash
# Times the Archives commands on a slow device, next to what the device
# itself costs for the same bytes. The device is an ext4 image without a
# journal on a loop device whose writes are throttled to 10 MiB/s and 50
# operations a second (the blkio controller of cgroup v1: a USB stick);
# then the same on an XFS image and on the folder of the build, unthrottled.
#
# For 600 files of 32 KiB (19 MB) it times:
# - a rebuild of the 600 files into one new archive (the bytes, in one file);
# - an extraction of the archive into an empty folder, and one over the 600
#   files it wrote before (replacing each);
# - the device's own cost of 600 files: cp of the 600 files and a sync, no
#   program of ours.
# Every command waits until what it wrote is on the disk before it says it
# is done, as the program does: the extraction may cost what the 600 files
# cost the device, plus a little, but not a wait for the disk a file.
#
#   bash scripts/probe-slow-device.sh [--compare OTHER_umbrak_archive_command]
#
# With --compare, the same commands of another build (an older commit's
# tests/umbrak_archive_command) are timed beside. Needs root (losetup,
# mount, the blkio controller). Prints one line a figure and one a check;
# ends non-zero on a FAIL.
set -euo pipefail
cd "$(dirname "$0")/.."
other=
if [ "${1:-}" = "--compare" ]; then other=$(readlink -f "$2"); fi
bash scripts/install-deps.sh xfsprogs
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak_archive_command
tool=$PWD/build-probe/tests/umbrak_archive_command
export QT_QPA_PLATFORM=offscreen
blkio=/sys/fs/cgroup/blkio

work=$(mktemp -d -p "$PWD/build-probe")
. scripts/lib/loop-images.sh
throttled=
cleanup() {
  if [ -n "$throttled" ]; then
    echo "$throttled 0" >"$blkio/blkio.throttle.write_bps_device" 2>/dev/null || true
    echo "$throttled 0" >"$blkio/blkio.throttle.write_iops_device" 2>/dev/null || true
  fi
  releaseLoops "$work"/mnt-*
  rm -rf "$work"
}
trap cleanup EXIT

# The 600 files and their archive, kept off the devices timed.
mkdir "$work/files"
names=()
for i in $(seq -w 1 600); do names+=("m$i.tex"); done
python3 - "$work/files" "${names[@]}" <<'PY'
import os, sys
folder = sys.argv[1]
for name in sys.argv[2:]:
    with open(os.path.join(folder, name), "wb") as f:
        f.write(os.urandom(32768))
PY
(cd "$work/files" && "$tool" write-azp "$work/a.azp" "${names[@]}")

seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l | xargs printf '%.2f'; }

# Times the commands of one build (TOOL) in the folder AT; prints the
# figures as "rebuild empty over".
timeCommands() {  # TOOL AT
  local t=$1 at=$2 rebuild empty over
  rm -rf "$at/in" "$at/out" "$at/r.azp"; mkdir "$at/out"
  cp -r "$work/files" "$at/in"; sync
  rebuild=$(seconds "$t" rebuild-azp "$at/in" "$at/r.azp")
  sync
  empty=$(seconds "$t" extract-azp "$work/a.azp" "$at/out" yes)
  sync
  over=$(seconds "$t" extract-azp "$work/a.azp" "$at/out" yes)
  sync
  cmp -s "$work/files/m300.tex" "$at/out/m300.tex" || echo "  (the extraction in $at is wrong)" >&2
  echo "$rebuild $empty $over"
}

# What the device costs for 600 files: cp, then a sync of them.
deviceCost() {  # AT
  rm -rf "$1/cp"; sync
  seconds bash -c "cp -r '$work/files' '$1/cp' && sync"
}

report() {  # LABEL AT [CHECK]
  local label=$1 at=$2 ours theirs floor
  floor=$(deviceCost "$at")
  read -r r e o <<<"$(timeCommands "$tool" "$at")"
  echo "$label: rebuild ${r} s; extraction into an empty folder ${e} s, over the files ${o} s; cp and sync of the files ${floor} s"
  if [ -n "$other" ]; then
    read -r r2 e2 o2 <<<"$(timeCommands "$other" "$at")"
    echo "$label, the other build: rebuild ${r2} s; extraction into an empty folder ${e2} s, over the files ${o2} s"
  fi
  if [ -n "${3:-}" ]; then
    # Each extraction costs at most what the device takes for the files
    # themselves, with a quarter and a second of room.
    check "$label: the extraction into an empty folder costs what the files cost the device" \
      "[ \$(echo '$e <= $floor * 1.25 + 1' | bc -l) = 1 ]"
    check "$label: the extraction over the files costs what the files cost the device" \
      "[ \$(echo '$o <= $floor * 1.25 + 1' | bc -l) = 1 ]"
  fi
}

command -v bc >/dev/null || bash scripts/install-deps.sh bc

# ---- ext4 without a journal, throttled
truncate -s 1G "$work/ext4.img"
mkfs.ext4 -q -O ^has_journal -E lazy_itable_init=0,lazy_journal_init=0 "$work/ext4.img"
loops+=("$(losetup -f --show "$work/ext4.img")")
mkdir "$work/mnt-slow"
mount "${loops[-1]}" "$work/mnt-slow"
throttled=$(lsblk -no MAJ:MIN "${loops[-1]}" | tr -d ' ')
echo "$throttled 10485760" >"$blkio/blkio.throttle.write_bps_device"
echo "$throttled 50" >"$blkio/blkio.throttle.write_iops_device"
report "ext4 without a journal, 10 MiB/s and 50 writes a second" "$work/mnt-slow" check
echo "$throttled 0" >"$blkio/blkio.throttle.write_bps_device"
echo "$throttled 0" >"$blkio/blkio.throttle.write_iops_device"
throttled=

# ---- XFS, not throttled
truncate -s 1G "$work/xfs.img"
mkfs.xfs -q "$work/xfs.img"
loops+=("$(losetup -f --show "$work/xfs.img")")
mkdir "$work/mnt-xfs"
mount "${loops[-1]}" "$work/mnt-xfs"
report "XFS on a loop device" "$work/mnt-xfs"

# ---- the build's own folder
mkdir "$work/local"
report "the build folder's disk" "$work/local"

exit $status
