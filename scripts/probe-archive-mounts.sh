#!/usr/bin/env bash
# Tries the Archives commands on mounts that give one file several inode
# numbers, where device and inode cannot tell the archive under another
# name: a FUSE exFAT image (each spelling of a name has its own number) and
# a bindfs mirror of a folder (another device). On each it extracts an
# archive into its own folder with a member named like the archive and
# answers Yes, and rebuilds an archive saved over the old one under another
# spelling of its name; then checks that the archive survived whole (after a
# remount too), that it was never packed into itself, and that no temporary
# file was left. On the local disk and on both mounts, under a limit of 64
# open files, it rebuilds beside and extracts over a hundred copies of the
# archive, none of which may be packed or replaced. Needs root (losetup,
# mount) and /dev/fuse.
#
#   bash scripts/probe-archive-mounts.sh
#
# Prints one line a check and ends non-zero on a FAIL.
set -euo pipefail
cd "$(dirname "$0")/.."
# fuse3 gives the fuse these need: Debian's fuse would take the place of
# fuse3 and of what depends on it (xdg-desktop-portal, say). Where fuse is
# installed already, it serves, and fuse3 would take its place.
fuse=fuse3
dpkg-query -W -f='${Status}' fuse 2>/dev/null | grep -q "install ok installed" && fuse=fuse
bash scripts/install-deps.sh "$fuse" exfat-fuse exfatprogs bindfs
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak_archive_command
tool=$PWD/build-probe/tests/umbrak_archive_command
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
. scripts/lib/loop-images.sh
cleanup() {
  releaseLoops "$work/fb" "$work/mnt"
  rm -rf "$work"
}
trap cleanup EXIT
# Nothing in the folder but these names (hidden ones counted, letter case
# aside: a rename on exFAT gives the entry the new name's spelling).
listed() { tr 'A-Z' 'a-z' | LC_ALL=C sort | tr '\n' ' '; }
only() { local got; got=$(ls -A "$1" | listed); [ "$got" = "$(printf '%s\n' $2 | listed)" ] || { echo "  $1 holds: $got"; false; }; }
members() { "$tool" "list-$1" "$2" | cut -d' ' -f1 | tr '\n' ' '; }
inode() { stat -c %d:%i "$1"; }
# Extracts ARCHIVE, whose first member is named MEMBER, into FOLDER with Yes
# to any question; ORIGINAL holds the archive's bytes.
extractOwn() {  # LABEL ARCHIVE FOLDER MEMBER ORIGINAL
  local label=$1 archive=$2 folder=$3 member=$4 original=$5 kind=${2##*.} said
  said=$("$tool" "extract-${kind,,}" "$archive" "$folder" yes)
  check "$label extraction: the member $member would replace the archive" \
    'grep -qF "'"'$member'"' (would replace the archive)" <<<"$said"'
  check "$label extraction: no question about replacing it" '! grep -q "^question:" <<<"$said"'
  check "$label extraction: the mount is still there" 'ls "$folder" >/dev/null 2>&1'
  check "$label extraction: the archive is whole" 'cmp -s "$original" "$archive"'
  check "$label extraction: the other member is written" 'cmp -s "$work/keep/other" "$folder/other"'
}
# Rebuilds FOLDER, holding 16 textures and an old AZP archive "packed", into
# TARGET, another name of "packed": the new archive holds the textures only.
rebuildAzpOver() {  # LABEL FOLDER TARGET
  local label=$1 folder=$2 target=$3 i said
  for i in $(seq -w 0 15); do printf '%s' "$i" >"$folder/f$i.tex"; done
  cp "$work/keep/hostile.azp" "$folder/packed"
  said=$("$tool" rebuild-azp "$folder" "$target")
  check "$label azp rebuild: no message" '[ -z "$said" ]'
  check "$label azp rebuild: the new archive holds the 16 textures only" \
    '[ "$("$tool" list-azp "$folder/packed" | wc -l)" = 16 ] && ! members azp "$folder/packed" | grep -qi packed'
}

# Under "ulimit -n 64": a rebuild over r.azp of a folder of 16 textures and
# 100 copies of r.azp's bytes (c001.tex..c100.tex) packs no copy, and an
# extraction of members c001.tex..c100.tex into a folder where each of those
# names holds a copy of the archive's bytes replaces none, asked or not.
lowLimit() {  # LABEL FOLDER
  local label=$1 dir=$2 i said packed kept
  mkdir "$dir" "$dir/in" "$dir/out" "$dir/members"
  for i in $(seq -w 0 15); do printf '%s' "$i" >"$dir/in/f$i.tex"; done
  for i in $(seq -w 1 100); do printf 'member %s' "$i" >"$dir/members/c$i.tex"; done
  "$tool" write-azp "$dir/r.azp" "$dir/in/f00.tex" "$dir/in/f01.tex"
  "$tool" write-azp "$dir/m.azp" "$dir/members/"c*.tex
  for i in $(seq -w 1 100); do cp "$dir/r.azp" "$dir/in/c$i.tex"; cp "$dir/m.azp" "$dir/out/c$i.tex"; done
  said=$(ulimit -n 64; "$tool" rebuild-azp "$dir/in" "$dir/r.azp")
  packed=$("$tool" list-azp "$dir/r.azp" | grep -c '^c' || true)
  check "$label, ulimit -n 64: the rebuild packs none of the 100 copies of the old archive (packed: $packed)" \
    '[ -z "$said" ] && [ "$packed" = 0 ] && [ "$("$tool" list-azp "$dir/r.azp" | wc -l)" = 16 ]'
  said=$(ulimit -n 64; "$tool" extract-azp "$dir/m.azp" "$dir/out" yes)
  kept=0
  for i in $(seq -w 1 100); do cmp -s "$dir/m.azp" "$dir/out/c$i.tex" && kept=$((kept + 1)); done
  check "$label, ulimit -n 64: the extraction replaces none of the 100 copies of the archive (kept: $kept)" \
    '[ "$kept" = 100 ] && ! grep -q "^question:" <<<"$said"'
}

# ---- FUSE exFAT
truncate -s 32M "$work/exfat.img"
mkfs.exfat "$work/exfat.img" >/dev/null
loops+=("$(losetup -f --show "$work/exfat.img")")
loop=${loops[-1]}
mkdir "$work/mnt"
mount.exfat-fuse "$loop" "$work/mnt" >/dev/null 2>&1 || { echo "FAIL: FUSE exFAT cannot be mounted here"; exit 1; }
remount() { unmount "$work/mnt"; mount.exfat-fuse "$loop" "$work/mnt" >/dev/null 2>&1 || echo "FAIL: no remount"; }
# From here on a failed step is a FAIL line of its own, not the end.
set +e

lowLimit "local folder" "$work/low"

mkdir "$work/mnt/azp" "$work/mnt/zfx" "$work/keep"
printf 'member bytes' >"$work/keep/HOSTILE.AZP"
printf 'member bytes' >"$work/keep/SHADOWS.ZFX"
printf 'other' >"$work/keep/other"
"$tool" write-azp "$work/keep/hostile.azp" "$work/keep/HOSTILE.AZP" "$work/keep/other"
"$tool" write-zfx "$work/keep/shadows.zfx" "$work/keep/SHADOWS.ZFX" "$work/keep/other"
cp "$work/keep/hostile.azp" "$work/mnt/azp/"
cp "$work/keep/shadows.zfx" "$work/mnt/zfx/"
check "exFAT: each spelling of a name has its own inode number" \
  '[ "$(inode "$work/mnt/azp/hostile.azp")" != "$(inode "$work/mnt/azp/HOSTILE.AZP")" ]'

extractOwn "exFAT azp" "$work/mnt/azp/hostile.azp" "$work/mnt/azp" HOSTILE.AZP "$work/keep/hostile.azp"
extractOwn "exFAT zfx" "$work/mnt/zfx/shadows.zfx" "$work/mnt/zfx" SHADOWS.ZFX "$work/keep/shadows.zfx"
remount
for kind in azp zfx; do
  archive=$([ $kind = azp ] && echo hostile.azp || echo shadows.zfx)
  check "exFAT $kind extraction: after a remount the archive is whole and nothing else is left" \
    'cmp -s "$work/keep/$archive" "$work/mnt/$kind/$archive" && only "$work/mnt/$kind" "$archive other"'
done

# A rebuild saved as SHADOWS.ZFX beside shadows.zfx, and as PACKED beside
# packed: the old archive is replaced, never packed.
mkdir "$work/mnt/rz" "$work/mnt/ra"
printf 'AAAA' >"$work/mnt/rz/A.NSD"
printf 'BB' >"$work/mnt/rz/B.NSD"
cp "$work/keep/shadows.zfx" "$work/mnt/rz/shadows.zfx"
said=$("$tool" rebuild-zfx "$work/mnt/rz" "$work/mnt/rz/SHADOWS.ZFX")
check "exFAT zfx rebuild: no message" '[ -z "$said" ]'
check "exFAT zfx rebuild: the new archive holds A.NSD and B.NSD only" \
  '[ "$(members zfx "$work/mnt/rz/shadows.zfx")" = "A.NSD B.NSD " ]'
rebuildAzpOver exFAT "$work/mnt/ra" "$work/mnt/ra/PACKED"
lowLimit exFAT "$work/mnt/low"
remount
check "exFAT rebuilds: after a remount no temporary file is left" \
  'only "$work/mnt/rz" "A.NSD B.NSD shadows.zfx" && [ "$(ls -A "$work/mnt/ra" | wc -l)" = 17 ]'

# ---- bindfs: the archive picked through the mirror, its folder as it is
mkdir -p "$work/real" "$work/fb"
bindfs "$work/real" "$work/fb" || { echo "FAIL: bindfs cannot mount here"; exit 1; }
mkdir "$work/keep/named"
printf 'member bytes' >"$work/keep/named/pack.azp"
"$tool" write-azp "$work/keep/pack.azp" "$work/keep/named/pack.azp" "$work/keep/other"
cp "$work/keep/pack.azp" "$work/real/"
check "bindfs: the mirror gives the archive another number" \
  '[ "$(inode "$work/fb/pack.azp")" != "$(inode "$work/real/pack.azp")" ]'
extractOwn bindfs "$work/fb/pack.azp" "$work/real" pack.azp "$work/keep/pack.azp"
check "bindfs extraction: nothing else is left" 'only "$work/real" "other pack.azp"'
mkdir "$work/real/r"
rebuildAzpOver bindfs "$work/real/r" "$work/fb/r/packed"
lowLimit bindfs "$work/fb/low"

exit $status
