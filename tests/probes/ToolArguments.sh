#!/usr/bin/env bash
# The tools of the probes refuse what they cannot carry out, with a message
# and a non-zero exit, and write nothing: more files or longer names than an
# archive of the kind holds, and an option where a name is expected. What
# the format holds they write whole.
#
#   bash tests/probes/ToolArguments.sh ARCHIVE_COMMAND WRITE_CC2_INSTALLATION
set -u
archive=$1 installation=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
fail() { echo "FAIL: $*"; status=1; }
# Runs the command, which must end non-zero, say why on its error output
# (mentioning WORD) and leave nothing new in the folder.
refused() {  # LABEL WORD COMMAND...
  local label=$1 word=$2 before
  shift 2
  before=$(ls -A)
  if "$@" >"$work.out" 2>"$work.err"; then fail "$label: it ended with 0"; fi
  grep -q -- "$word" "$work.err" || fail "$label: no message naming $word: $(cat "$work.err")"
  [ "$(ls -A)" = "$before" ] || fail "$label: it wrote $(ls -A)"
  rm -f "$work.out" "$work.err"
}

mkdir files
for i in $(seq 1 1501); do printf '%s' "$i" >"files/f$i"; done
printf 'long' >"files/thirteen.byte"
first() { for i in $(seq 1 "$1"); do echo "files/f$i"; done; }

refused "write-zfx of 601 files" 600 "$archive" write-zfx z.zfx $(first 601)
refused "write-azp of 1501 files" 1500 "$archive" write-azp a.azp $(first 1501)
refused "write-zfx of a name of 13 bytes" thirteen.byte "$archive" write-zfx z.zfx files/f1 files/thirteen.byte
refused "umbrak_archive_command --help" --help "$archive" --help
refused "umbrak_archive_command extract-azp --help" --help "$archive" extract-azp --help out
refused "umbrak_write_cc2_installation --help" --help "$installation" --help

"$archive" write-zfx z.zfx $(first 600) || fail "write-zfx of 600 files failed"
[ "$("$archive" list-zfx z.zfx | wc -l)" = 600 ] || fail "the archive of 600 files does not list 600 members"
"$archive" write-azp a.azp $(first 1500) || fail "write-azp of 1500 files failed"
[ "$("$archive" list-azp a.azp | wc -l)" = 1500 ] || fail "the archive of 1500 files does not list 1500 members"
exit $status
