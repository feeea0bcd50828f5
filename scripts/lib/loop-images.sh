# Sourced by the probes that mount disk images through loop devices: the
# loop devices a probe sets up (it adds each to loops), released with their
# mounts when it ends, and the line each of its checks prints.
loops=()
status=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi; }
# A mount whose daemon died is still listed: taken away lazily.
unmount() { umount "$1" 2>/dev/null || umount -l "$1" 2>/dev/null || true; }
# Unmounts each folder given that is mounted, then detaches the loop devices.
releaseLoops() {
  local m l
  for m in "$@"; do unmount "$m"; done
  for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null || true; done
}
