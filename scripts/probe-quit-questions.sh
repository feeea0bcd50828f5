#!/usr/bin/env bash
# Tries the quit's save questions as a user meets them, under Xvfb 1600x1000
# and openbox, with a settings folder of its own: a generated CC2
# installation loaded in the team list; Team 012 and Team 014 each with a
# hotpoint value typed in and not saved; the hotpoint table with a Hot-X
# value typed in, then closed (hidden); a new empty editor window in front
# (Ctrl+N). Then Ctrl+Q, twice:
#   1. answered No, No, and Cancel at the hotpoint table: the program goes
#      on, every window left on screen as it was, the table with the
#      question cancelled at on screen too;
#   2. answered No to every question: the program ends, and no file of the
#      installation was written.
# At every question it checks that the question belongs to a window with
# unsaved work (WM_TRANSIENT_FOR), a different one each time, and that this
# window is on screen, right below the question, above every other window of
# the program (the palette and the team list, which float above them all,
# left aside), and the question has the keyboard; at the end, that the
# program wrote nothing to its standard error (a user's terminal). Prints
# one line a check, "ok: ..." or "FAIL: ...", ends non-zero on a FAIL; the
# screen at each question goes to OUT.
#
#   bash scripts/probe-quit-questions.sh [OUT]     (default: build-probe/quit-questions)
#
# It takes the first free X display of :90 to :99, and builds in build-probe
# (UMBRAK_BUILD=folder names another build folder).
set -u
cd "$(dirname "$0")/.."
out=${1:-build-probe/quit-questions}
bash scripts/install-deps.sh xdotool openbox wmctrl x11-utils || exit 1
build=${UMBRAK_BUILD:-build-probe}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null || exit 1
cmake --build "$build" -j"$(($(nproc) > 6 ? 6 : $(nproc)))" --target umbrak umbrak_write_cc2_installation >/dev/null || exit 1
mkdir -p "$out"

# ---- processes, each in a process group of its own, ended by its id
work=$(mktemp -d)
# The programs run as in a user's session, which has a runtime folder.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
. scripts/lib/x-windows.sh
gone() { [ ! -e "/proc/$1" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
running() { ! gone "$1"; }
finishAll() {
  local p
  for p in "${pids[@]}"; do kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
}
trap 'finishAll; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

status=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; status=1; fi
}

# ---- the session
n=90
while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do
  n=$((n + 1))
  [ $n -le 99 ] || { echo "no free X display among :90 to :99"; exit 1; }
done
launch "$work/xvfb.log" Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -noreset
export DISPLAY=:$n
waitFor 10 xdpyinfo || { echo "FAIL: Xvfb :$n does not start"; exit 1; }
launch "$work/wm.log" openbox
waitFor 10 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
QT_QPA_PLATFORM=offscreen "./$build/tests/umbrak_write_cc2_installation" "$work/cc2" pc >/dev/null
cp -r "$work/cc2" "$work/original"
mkdir -p "$work/home/.config"
launch "$work/umbrak.log" env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "./$build/umbrak"
app=$last

# ---- what is on the screen
# The program's windows from the top down, as openbox stacks them, without
# the palette and the team list.
stackedFromTheTop() {
  local i
  for i in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tac); do
    i=$((i))
    [ "$i" -eq "$tools" ] || [ "$i" -eq "$teams" ] && continue
    xdotool search --pid "$app" 2>/dev/null | grep -qx "$i" && echo "$i"
  done
}
name() { xdotool getwindowname "$1" 2>/dev/null; }

# ---- the user's hand
activate() { xdotool windowactivate "$1"; waitFor 2 activeIs "$1"; sleep 0.2; }
# Types value $4 into the cell at ($2,$3) of window $1's client.
typeIntoCell() {
  local x y w h
  read -r x y w h <<<"$(geo "$1")"
  activate "$1"
  xdotool mousemove $((x + $2)) $((y + $3)) click --repeat 2 --delay 80 1; sleep 0.5
  xdotool key ctrl+a; xdotool type "$4"; xdotool key Return; sleep 0.5
}

tools=$(window Tools) teams=$(window "CC2 Vehicle Teams")
check "the palette and the team list come on screen" test -n "$tools" -a -n "$teams" || exit 1
sleep 1
activate "$teams"
chooseItem "$teams" "20 8" 118 29                          # File > Select the CC2 installation...
sleep 1; xdotool type --delay 10 "$work/cc2"; xdotool key Return; sleep 1
chooseItem "$teams" "20 8" 137 51                          # File > Load all CC2 vehicle related files...
sleep 2
declare -A about
openTeam() {  # ROW NUMBER: opens the team of row ROW, types a value into its Hot-X cell
  local x y w h id
  read -r x y w h <<<"$(geo "$teams")"
  click $((x + 92)) $((y + 46 + 18 * $1))
  id=$(window "Editing Vehicle Shadow:  Team $2")
  check "a click on Team $2 opens its editor window" test -n "$id" || exit 1
  xdotool windowmove "$id" $((300 + 80 * $1)) $((40 * $1)); sleep 0.5
  typeIntoCell "$id" 357 97 $((20 + $1))
  about[$id]="Team $2"
  eval "team$2=$id"
}
openTeam 3 012
openTeam 4 014
chooseItem "$team014" "275 10" 320 73                       # Windows > Show CC2 vehicle hotpoint table
table=$(window "CC2 default vehicle hotpoint table")
check "Windows > Show CC2 vehicle hotpoint table shows the table" test -n "$table" || exit 1
typeIntoCell "$table" 105 55 7
about[$table]="hotpoint table"
wmctrl -i -c "$table"
check "the hotpoint table's close box hides it" waitFor 5 hidden "$table"
activate "$team014"
before=$(shownWindows | tr '\n' ' ')
xdotool key ctrl+n
empty=$(window "Editing Vehicle Shadow" "$before")
check "Ctrl+N shows a new empty editor window that gets the keyboard" waitFor 3 activeIs "${empty:-0}"
import -window root "$out/0-before-quit.png"

# Ctrl+Q, answering the questions in turn with $@ (no or cancel); the ids of
# the windows the questions belonged to go to $asked.
quit() {
  local answer question owner x y w h i=0 top q
  asked=()
  activate "$empty"
  xdotool key ctrl+q
  for answer in "$@"; do
    i=$((i + 1))
    q="quit $round, question $i"
    question=$(window Question) || { check "$q comes up" false; return 1; }
    sleep 1
    import -window root "$out/$round-$i-question.png"
    owner=$(transientFor "$question")
    check "$q belongs to a window with unsaved work: ${about[$owner]:-$(name "$owner") ($owner)}" [ -n "${about[$owner]:-}" ]
    case " ${asked[*]} " in *" $owner "*) check "$q is about a window not asked before" false;; esac
    asked+=("$owner")
    check "$q: its window is on screen" viewable "$owner"
    top=($(stackedFromTheTop))
    check "$q stands right above its window, above every other window of the program (from the top: $(for w in "${top[@]:0:3}"; do printf '"%s" ' "$(name "$w")"; done))" \
      test "${top[0]:-} ${top[1]:-}" = "$question $owner"
    check "$q has the keyboard" activeIs "$question"
    read -r x y w h <<<"$(geo "$question")"
    case $answer in
      no) click $((x + 310)) $((y + 117));;
      cancel) click $((x + 179)) $((y + 117));;
    esac
    waitFor 5 hidden "$question"
  done
}
round=1
quit no no cancel
sleep 1
check "after the Cancel the program goes on" running "$app"
check "the questions were about Team 012, Team 014 and the hotpoint table, the table last" \
  test "${#asked[@]} ${asked[2]:-}" = "3 $table"
for w in "$team012" "$team014" "$empty" "$table"; do
  check "after the Cancel \"$(name "$w")\" is on screen" viewable "$w"
done
import -window root "$out/1-after-cancel.png"

round=2
quit no no no
check "answered No to every question the program ends" waitFor 10 gone "$app"
check "no file of the installation was written" diff -r "$work/original" "$work/cc2"
check "the program wrote nothing to its standard error" test ! -s "$work/umbrak.log"
[ ! -s "$work/umbrak.log" ] || cat "$work/umbrak.log"
echo "screenshots in $out"
exit $status
