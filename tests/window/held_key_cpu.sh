#!/usr/bin/env bash
# How much of one core the window program uses while a tuning key is held:
# under a virtual X server velmora builds the README's first network (a
# series L and a parallel C on a 10 ohm load), then "A" (the first element's
# value) is held down for a while and the process's CPU time (user and
# system, all its threads, from /proc/PID/stat) is read before and after.
# Then the key is let go and the window left idle as long, which should cost
# next to nothing. Prints both shares of one core; it asserts nothing (the
# figure depends on the machine), so it is not part of ctest.
#
# Usage: held_key_cpu.sh PATH-TO-VELMORA [SECONDS (30)] [KEY (A)] [WIDTHxHEIGHT]
# The virtual display is 1920 x 1440, so the window opens at its default
# size there: the picture twice as wide as the screen, 1280 x 1267.
# With WIDTHxHEIGHT the window is set to that size before the key is held.
set -u

usage="usage: held_key_cpu.sh PATH-TO-VELMORA [SECONDS] [KEY] [WIDTHxHEIGHT]"
velmora=${1:?$usage}
seconds=${2:-30}
key=${3:-A}
size=${4:-}
velmora=$(cd "$(dirname "$velmora")" && pwd)/$(basename "$velmora")

fail() {
  echo "held_key_cpu: $*" >&2
  exit 1
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
xvfb_pid=""
velmora_pid=""
cleanup() {
  [ -n "$velmora_pid" ] && kill "$velmora_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 75); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

mkdir "$work/run"
(cd "$work/run" && exec "$velmora" </dev/null >"$work/velmora.log" 2>&1) &
velmora_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELMORA$' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window named VELMORA appeared"
sleep 1
xdo() { timeout 5 xdotool "$@" || fail "xdotool $1 failed"; }
# shellcheck source=SCRIPTDIR/readme_network.sh
. "$(dirname "$0")/readme_network.sh"
xdo windowfocus --sync "$window"
if [ -n "$size" ]; then
  xdo windowsize "$window" "${size%x*}" "${size#*x}"
  sleep 1
fi

# English, then the README's first network, shown on the chart.
xdo type --delay 50 e
sleep 1
type_readme_network
sleep 2

# Clock ticks of user and system time of the process, all its threads.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$velmora_pid/stat"; }
hz=$(getconf CLK_TCK)
share() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f %%", 100 * t / hz / s }'; }

before=$(cpu_ticks)
start=$EPOCHREALTIME
xdo keydown "$key"
sleep "$seconds"
xdo keyup "$key"
held=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
after=$(cpu_ticks)
echo "held '$key' for ${held} s: $((after - before)) ticks, $(share $((after - before)) "$held") of one core"

sleep 2
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
echo "idle for ${seconds} s: $((after - before)) ticks, $(share $((after - before)) "$seconds") of one core"
kill -0 "$velmora_pid" 2>/dev/null || fail "velmora ended early: $(cat "$work/velmora.log")"
