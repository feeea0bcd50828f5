#!/usr/bin/env bash
# Cuts the power, as far as the disk can tell, after the Archives commands
# wrote on XFS, and checks what the disk holds then. On an XFS image mounted
# through a loop device:
#
# - a folder of 16 files of 1000 bytes, on the disk, and an extraction of an
#   archive whose 16 members have those names, answered Yes; then another
#   program flushes a file of its own, which puts the file system's log on
#   the disk. Every one of the 16 names must hold its old bytes or its new
#   ones, whole: never an empty or a short file.
# - a rebuild over an old archive, reported as done: the new archive must be
#   there after the cut.
#
# The cut is a copy of the image file taken while it is mounted, with no
# sync: it holds what the loop device wrote, as a disk holds it when the
# power goes, and nothing that still waited in memory. The copy is mounted
# (XFS replays its log) and read. Needs root (losetup, mount).
#
#   bash scripts/probe-power-cut.sh
#
# Prints one line a check and ends non-zero on a FAIL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh xfsprogs
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak_archive_command
tool=$PWD/build-probe/tests/umbrak_archive_command
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
loops=()
cleanup() {
  local m l
  for m in "$work/cut" "$work/mnt"; do
    mountpoint -q "$m" 2>/dev/null && { umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; }
  done
  for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

status=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi; }

# XFS takes no image under 300 MB; the file is sparse.
truncate -s 512M "$work/xfs.img"
mkfs.xfs -q "$work/xfs.img"
loops+=("$(losetup -f --show "$work/xfs.img")")
mkdir "$work/mnt" "$work/cut" "$work/keep" "$work/keep/new"
mount "${loops[0]}" "$work/mnt" || { echo "FAIL: XFS cannot be mounted here"; exit 1; }
# From here on a failed step is a FAIL line of its own, not the end.
set +e

# Copies the image as the disk holds it now and mounts the copy at cut.
cutThePower() {  # NAME
  mountpoint -q "$work/cut" && umount "$work/cut"
  cp --sparse=always "$work/xfs.img" "$work/$1.img"
  loops+=("$(losetup -f --show "$work/$1.img")")
  # The copy has the same file system id as the mounted original.
  mount -o nouuid "${loops[-1]}" "$work/cut" || { echo "FAIL: the copy after the cut cannot be mounted"; return 1; }
}

# ---- an extraction that replaces 16 files
mkdir "$work/mnt/out"
names=()
for i in $(seq -w 1 16); do
  names+=("f$i.tex")
  head -c 1000 /dev/zero | tr '\0' 'o' >"$work/mnt/out/f$i.tex"
  head -c 1000 /dev/zero | tr '\0' 'n' >"$work/keep/new/f$i.tex"
done
head -c 1000 /dev/zero | tr '\0' 'o' >"$work/keep/old"
(cd "$work/keep/new" && "$tool" write-azp "$work/keep/a.azp" "${names[@]}")
sync
said=$("$tool" extract-azp "$work/keep/a.azp" "$work/mnt/out" yes)
check "extraction: it asked about replacing the 16 files" 'grep -q "^question: 16 of the files" <<<"$said"'
check "extraction: no message" '! grep -q "^message:" <<<"$said"'
xfs_io -f -c "pwrite -q 0 4096" -c fdatasync "$work/mnt/another"
if cutThePower extraction; then
  for name in "${names[@]}"; do
    check "extraction, after the cut: $name holds its old bytes or its new ones, whole" \
      'cmp -s "$work/keep/old" "$work/cut/out/$name" || cmp -s "$work/keep/new/$name" "$work/cut/out/$name" ||
       { echo "  $name: $(stat -c %s "$work/cut/out/$name" 2>&1) bytes"; false; }'
  done
fi

# ---- a rebuild over an old archive
mkdir "$work/mnt/in"
cp "$work/keep/new/"* "$work/mnt/in/"
printf 'the old archive' >"$work/mnt/r.azp"
sync
said=$("$tool" rebuild-azp "$work/mnt/in" "$work/mnt/r.azp")
check "rebuild: done without a message" '[ -z "$said" ]'
cp "$work/mnt/r.azp" "$work/keep/r.azp"
if cutThePower rebuild; then
  check "rebuild, after the cut: the archive is the new one" 'cmp -s "$work/keep/r.azp" "$work/cut/r.azp"'
fi

exit $status
