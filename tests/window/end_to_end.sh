#!/usr/bin/env bash
# End-to-end check of the window program under a virtual X server: velmora
# starts in an empty directory, "e" chooses English, and screenshots of the
# window at 640 x 480 and at 800 x 480 (letterboxed) must show the yellow
# chart frame and the "press a key to continue" line. A terminate signal then
# closes the window, which must end the program normally. Without a display
# velmora must say so in one line.
#
# Usage: end_to_end.sh PATH-TO-VELMORA. Exit 0 on success, 77 ("skipped:
# ...", which ctest reports as skipped and CI as a failure) when Xvfb,
# xdotool or imagemagick is missing, 1 with a message on failure. The waits
# below add up to about 215 s at the most, inside the test's 300 s.
# shellcheck disable=SC2317  # the functions run from traps and through eval
set -u

velmora=${1:?usage: end_to_end.sh PATH-TO-VELMORA}
velmora=$(cd "$(dirname "$velmora")" && pwd)/$(basename "$velmora")

fail() {
  echo "window end-to-end: $*" >&2
  if [ -s "${work:-/nonexistent}/velmora.log" ]; then
    echo "velmora's output:" >&2
    sed 's/^/  /' "$work/velmora.log" >&2
  fi
  exit 1
}

# Runs the command until it succeeds, for at most $1 seconds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

[ -x "$velmora" ] || fail "no executable at $velmora"

# --- without a display: one line that points to the headless runner
message=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$velmora" 2>&1 </dev/null)
status=$?
[ "$status" -eq 1 ] || fail "without a display velmora exited with $status, not 1"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "without a display velmora printed more than one line: $message"
case "$message" in
  *velmora-headless*) ;;
  *) fail "the no-display message does not name velmora-headless: $message" ;;
esac

for tool in Xvfb xdotool import identify convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (make test installs it)"; exit 77; }
done
for tool in od awk; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (coreutils)"
done

work=$(mktemp -d)
xvfb_pid=""
velmora_pid=""

stop() {  # stop PID: terminate, then kill if it lingers
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null
}
cleanup() {
  stop "$velmora_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- a virtual X server on a display number it picks itself
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 15 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

mkdir "$work/run"
(cd "$work/run" && exec "$velmora" </dev/null >"$work/velmora.log" 2>&1) &
velmora_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELMORA$' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no visible window named VELMORA appeared within 20 s"

# Screenshot of the window as $work/shot.png; prints its width and height.
shot() {
  timeout 10 import -window "$window" "$work/shot.png" 2>/dev/null &&
    identify -format '%w %h' "$work/shot.png" 2>/dev/null
}

# The window's 4:3 picture scaled back to 640 x 350, one sample a frame pixel
# taken at its centre, as raw RGB in $work/frame.rgb. The rectangle is the
# largest 4:3 one centred in the window, as the program draws it.
frame_of_shot() {
  local w=$1 h=$2 pw=$1 ph=$2
  if [ $((w * 3)) -gt $((h * 4)) ]; then pw=$((h * 4 / 3)); else ph=$((w * 3 / 4)); fi
  convert "$work/shot.png" -crop "${pw}x${ph}+$(((w - pw) / 2))+$(((h - ph) / 2))" +repage \
    -sample '640x350!' -depth 8 "rgb:$work/frame.rgb"
}

# Checks the frame and the text line in $work/frame.rgb; prints what is wrong.
check_frame() {
  od -An -v -tu1 -w1920 "$work/frame.rgb" | awk '
    # Keeps the rows that are checked: the frame lines and text row 24.
    {
      y = NR - 1
      if (y == 0 || y == 175 || y == 349 || (y >= 322 && y <= 335))
        for (i = 1; i <= NF; ++i) px[y, i - 1] = $i
    }
    function red(x, y) { return px[y, 3 * x] }
    function green(x, y) { return px[y, 3 * x + 1] }
    function blue(x, y) { return px[y, 3 * x + 2] }
    function yellow(x, y) { return red(x, y) >= 200 && green(x, y) >= 200 && blue(x, y) <= 150 }
    function bright(x, y) { return red(x, y) >= 160 && green(x, y) >= 160 && blue(x, y) >= 160 }
    # The glyph of text row 24, column c as a string of lit (1) and dark (0) pixels.
    function cell(c,   s, cx, cy) {
      s = ""
      for (cy = 0; cy < 14; ++cy) for (cx = 0; cx < 8; ++cx) s = s (bright(8 * (c - 1) + cx, 322 + cy) ? "1" : "0")
      return s
    }
    function lit(c,   s) { s = cell(c); return gsub(/1/, "", s) }
    END {
      if (NR != 350) { print "the picture has " NR " rows, not 350"; exit }
      if (!yellow(0, 175)) print "no yellow frame at the left (0,175)"
      if (!yellow(471, 175)) print "no yellow frame at the right (471,175)"
      if (!yellow(236, 0)) print "no yellow frame at the top (236,0)"
      if (!yellow(236, 349)) print "no yellow frame at the bottom (236,349)"
      text = "press a key to continue"
      for (c = 2; c <= 44; ++c) {
        ch = (c >= 20 && c < 20 + length(text)) ? substr(text, c - 19, 1) : " "
        n = lit(c)
        if (ch == " " && n > 0) print "text row 24, column " c " should be blank but has " n " lit pixels"
        if (ch != " " && n < 3) print "text row 24, column " c " should show \"" ch "\" but has " n " lit pixels"
        if (ch == " ") continue
        if (!(ch in first)) first[ch] = cell(c)
        else if (cell(c) != first[ch]) print "the \"" ch "\" at column " c " differs from the one before"
      }
      if (first["p"] == first["e"] || first["e"] == first["s"]) print "different letters of row 24 look the same"
    }'
}

# Sets the window size and waits at most $3 seconds for a screenshot of that
# size that passes the checks.
check_at() {
  local w=$1 h=$2 size problems=""
  timeout 10 xdotool windowsize "$window" "$w" "$h" || fail "xdotool could not resize the window"
  local deadline=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$velmora_pid" 2>/dev/null || fail "velmora ended early"
    size=$(shot) || { sleep 0.3; continue; }
    if [ "$size" = "$w $h" ] && frame_of_shot "$w" "$h"; then
      problems=$(check_frame)
      [ -z "$problems" ] && return 0
    fi
    sleep 0.3
  done
  fail "at ${w}x${h} (last screenshot ${size:-none}): ${problems:-the window did not take that size}"
}

# Prints "R G B" of a window pixel of $work/shot.png.
window_pixel() {
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tu1 | awk '{print $1, $2, $3}'
}

# Whether the last screenshot shows anything but black.
shot_lit() {
  [ "$(convert "$work/shot.png" -format '%[fx:maxima > 0]' info: 2>/dev/null)" = 1 ]
}

# The language question comes first; "e" is typed once it shows (or after
# 20 s of a black window, which the checks below then report).
wait_for 20 eval 'shot >/dev/null && shot_lit'
timeout 10 xdotool windowfocus --sync "$window" || fail "xdotool could not focus the window"
timeout 10 xdotool type --delay 50 e || fail "xdotool could not type"

check_at 640 480 40
check_at 800 480 15
for x in 40 760; do
  [ "$(window_pixel "$x" 240)" = "0 0 0" ] || fail "the bar beside the 4:3 picture is not black at ($x,240)"
done

# A terminate signal reaches the program as the window being closed: it ends
# as after a confirmed quit.
kill -TERM "$velmora_pid"
for _ in $(seq 100); do
  kill -0 "$velmora_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$velmora_pid" 2>/dev/null && fail "velmora did not end within 10 s after its window was closed"
wait "$velmora_pid"
status=$?
velmora_pid=""
[ "$status" -eq 0 ] || fail "velmora ended with status $status after its window was closed"

echo "window end-to-end: passed"
exit 0
