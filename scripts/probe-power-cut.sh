#!/usr/bin/env bash
# Cuts the power, as far as the disk can tell, after the Archives commands
# wrote, and checks what the disk holds then. On an XFS image, and on an
# ext4 image mounted with data=writeback and a journal committed every 60
# seconds, each mounted through a loop device:
#
# - a folder of 16 files of 1000 bytes, on the disk, and an extraction of an
#   archive whose 16 members have those names, answered Yes; then another
#   program flushes a file of its own, which puts the file system's log on
#   the disk. Every one of the 16 names must hold its old bytes or its new
#   ones, whole: never an empty or a short file.
# - an extraction of an archive of 200 members into an empty folder,
#   reported as done, and the same flush of another program: each of the
#   200 files must be there with its bytes, whole.
# - a rebuild over an old archive, reported as done: the new archive must be
#   there after the cut.
#
# The cut is a copy of the image file taken while it is mounted, with no
# sync: it holds what the loop device wrote, as a disk holds it when the
# power goes, and nothing that still waited in memory. The copy is mounted
# (the journal is replayed) and read. Needs root (losetup, mount).
#
#   bash scripts/probe-power-cut.sh [umbrak_archive_command]
#
# With a path, that build's command is tried instead of this one's (an older
# commit's tests/umbrak_archive_command, to see what it left).
#
# Prints one line a check and ends non-zero on a FAIL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh xfsprogs
if [ -n "${1:-}" ]; then
  tool=$(readlink -f "$1")
else
  cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
  cmake --build build-probe -j"$(nproc)" --target umbrak_archive_command
  tool=$PWD/build-probe/tests/umbrak_archive_command
fi
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
. scripts/lib/loop-images.sh
cleanup() {
  releaseLoops "$work/cut" "$work/mnt"
  rm -rf "$work"
}
trap cleanup EXIT

# What every file system is tried with, kept off the images: 16 old files,
# the archive of their 16 new versions, and an archive of 200 members.
mkdir "$work/mnt" "$work/cut" "$work/keep" "$work/keep/new" "$work/keep/many"
names=()
for i in $(seq -w 1 16); do
  names+=("f$i.tex")
  head -c 1000 /dev/zero | tr '\0' 'n' >"$work/keep/new/f$i.tex"
done
head -c 1000 /dev/zero | tr '\0' 'o' >"$work/keep/old"
(cd "$work/keep/new" && "$tool" write-azp "$work/keep/a.azp" "${names[@]}")
many=()
for i in $(seq -w 1 200); do
  many+=("m$i.tex")
  head -c 3000 /dev/urandom >"$work/keep/many/m$i.tex"
done
(cd "$work/keep/many" && "$tool" write-azp "$work/keep/many.azp" "${many[@]}")

# Copies the image as the disk holds it now and mounts the copy at cut.
cutThePower() {  # IMAGE NAME
  mountpoint -q "$work/cut" && umount "$work/cut"
  cp --sparse=always "$1" "$work/$2.img"
  loops+=("$(losetup -f --show "$work/$2.img")")
  # An XFS copy has the same file system id as the mounted original.
  local options=()
  [ "$kind" = xfs ] && options=(-o nouuid)
  mount "${options[@]}" "${loops[-1]}" "$work/cut" || { echo "FAIL: the copy after the cut cannot be mounted"; return 1; }
}

# Another program flushes a file of its own, which puts the file system's
# journal, with whatever it holds of ours, on the disk.
anotherFlush() { xfs_io -f -c "pwrite -q 0 4096" -c fdatasync "$work/mnt/another$1"; }

# Runs the three commands on a fresh image of the kind and cuts the power
# after each.
tryOn() {  # KIND LABEL MKFS... -- MOUNT OPTIONS...
  kind=$1
  local label=$2 image="$work/$1.img" mkfs=() options=()
  shift 2
  while [ "$1" != -- ]; do mkfs+=("$1"); shift; done
  shift
  options=("$@")
  # XFS takes no image under 300 MB; the file is sparse.
  truncate -s 512M "$image"
  "${mkfs[@]}" "$image"
  loops+=("$(losetup -f --show "$image")")
  mount "${options[@]}" "${loops[-1]}" "$work/mnt" || { echo "FAIL: $label cannot be mounted here"; status=1; return; }

  # ---- an extraction that replaces 16 files
  mkdir "$work/mnt/out"
  for name in "${names[@]}"; do cp "$work/keep/old" "$work/mnt/out/$name"; done
  sync
  said=$("$tool" extract-azp "$work/keep/a.azp" "$work/mnt/out" yes)
  check "$label, extraction: it asked about replacing the 16 files" 'grep -q "^question: 16 of the files" <<<"$said"'
  check "$label, extraction: no message" '! grep -q "^message:" <<<"$said"'
  anotherFlush 1
  if cutThePower "$image" "$kind-extraction"; then
    for name in "${names[@]}"; do
      check "$label, extraction, after the cut: $name holds its old bytes or its new ones, whole" \
        'cmp -s "$work/keep/old" "$work/cut/out/$name" || cmp -s "$work/keep/new/$name" "$work/cut/out/$name" ||
         { echo "  $name: $(stat -c %s "$work/cut/out/$name" 2>&1) bytes"; false; }'
    done
  fi

  # ---- an extraction of 200 members into an empty folder
  mkdir "$work/mnt/empty"
  sync
  said=$("$tool" extract-azp "$work/keep/many.azp" "$work/mnt/empty" yes)
  check "$label, extraction into an empty folder: no question and no message" '[ -z "$said" ]'
  anotherFlush 2
  if cutThePower "$image" "$kind-empty"; then
    local whole=0 empty=0 missing=0 name
    for name in "${many[@]}"; do
      if cmp -s "$work/keep/many/$name" "$work/cut/empty/$name"; then whole=$((whole + 1))
      elif [ -e "$work/cut/empty/$name" ]; then empty=$((empty + 1))
      else missing=$((missing + 1)); fi
    done
    check "$label, extraction into an empty folder, after the cut: the 200 files are there, whole" \
      '[ $whole = 200 ] || { echo "  $whole whole, $empty empty or short, $missing missing"; false; }'
  fi

  # ---- a rebuild over an old archive
  mkdir "$work/mnt/in"
  cp "$work/keep/new/"* "$work/mnt/in/"
  printf 'the old archive' >"$work/mnt/r.azp"
  sync
  said=$("$tool" rebuild-azp "$work/mnt/in" "$work/mnt/r.azp")
  check "$label, rebuild: done without a message" '[ -z "$said" ]'
  cp "$work/mnt/r.azp" "$work/keep/r.azp"
  if cutThePower "$image" "$kind-rebuild"; then
    check "$label, rebuild, after the cut: the archive is the new one" 'cmp -s "$work/keep/r.azp" "$work/cut/r.azp"'
  fi

  umount "$work/cut" "$work/mnt"
  rm -f "$work"/"$kind"*.img
}

# From here on a failed step is a FAIL line of its own, not the end.
set +e
tryOn xfs XFS mkfs.xfs -q -- 
tryOn ext4 "ext4 (data=writeback, commit=60)" mkfs.ext4 -q -E lazy_itable_init=0,lazy_journal_init=0 -- \
  -o data=writeback,commit=60

exit $status
