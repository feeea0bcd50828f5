# Sourced by the probes that time the Archives commands on loop devices,
# from the repository's folder, with the probe's arguments: installs what
# they need, builds the command (tool) in build-probe, takes another build's
# command from "--compare COMMAND" (other, else empty), makes the work
# folder and releases its mounts, loop devices and throttle when the probe
# ends; and gives the throttle that makes a loop device slow, and timing by
# median.
#
# The throttle is set in the root cgroup of the blkio controller (cgroup v1),
# for that one device, and the probe moves itself there: a child cgroup of
# cgroup v1 does not slow the kernel's own writeback, which sync uses, so a
# baseline measured in one runs at the full speed of the disk. unthrottle
# (which the probe's cleanup calls) clears it.
other=
if [ "${1:-}" = "--compare" ]; then other=$(readlink -f "$2"); fi
bash scripts/install-deps.sh xfsprogs
command -v bc >/dev/null || bash scripts/install-deps.sh bc
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak_archive_command
tool=$PWD/build-probe/tests/umbrak_archive_command
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d -p "$PWD/build-probe")
. scripts/lib/loop-images.sh
cleanup() {
  unthrottle
  releaseLoops "$work"/mnt-*
  rm -rf "$work"
}
trap cleanup EXIT

blkio=/sys/fs/cgroup/blkio
throttled=
# Limits the loop device's writes to 10 MiB/s and 50 a second, as a USB
# stick takes them.
throttle() {  # LOOP_DEVICE
  echo $$ >"$blkio/cgroup.procs"
  throttled=$(lsblk -no MAJ:MIN "$1" | tr -d ' ')
  echo "$throttled 10485760" >"$blkio/blkio.throttle.write_bps_device"
  echo "$throttled 50" >"$blkio/blkio.throttle.write_iops_device"
}
unthrottle() {
  [ -n "$throttled" ] || return 0
  echo "$throttled 0" >"$blkio/blkio.throttle.write_bps_device" 2>/dev/null || true
  echo "$throttled 0" >"$blkio/blkio.throttle.write_iops_device" 2>/dev/null || true
  throttled=
}
# The writes the throttled device has taken (the controller's count, a flush
# of its cache counted as one); nothing while no device is throttled.
writesSoFar() {
  [ -n "$throttled" ] || return 0
  awk -v d="$throttled" '$1 == d && $2 == "Write" { print $3 }' "$blkio/blkio.throttle.io_serviced"
}

# The seconds the command takes, its output dropped.
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l | xargs printf '%.2f'; }
# The median of the figures (each a number, or a number, ":" and more).
median() { printf '%s\n' "${@%:*}" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# COUNT files of SIZE random bytes, m001.tex and on (numbered to COUNT's
# width), in the new FOLDER, and an archive of them.
makeFiles() {  # FOLDER COUNT SIZE ARCHIVE
  local names=() i
  mkdir "$1"
  for i in $(seq -w 1 "$2"); do names+=("m$i.tex"); done
  python3 - "$1" "$3" "${names[@]}" <<'PY'
import os, sys
folder, size = sys.argv[1], int(sys.argv[2])
for name in sys.argv[3:]:
    with open(os.path.join(folder, name), "wb") as f:
        f.write(os.urandom(size))
PY
  (cd "$1" && "$tool" write-azp "$4" "${names[@]}")
}
