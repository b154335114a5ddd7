#!/usr/bin/env bash
# End-to-end check of the window program under a virtual X server: velmora
# starts in an empty directory, "e" chooses English, the window shows the
# strip below the screen, and screenshots of the window at 640 x 634 and at
# 800 x 634 (letterboxed) must show the yellow chart frame and the "press a
# key to continue" line. Over the README's first network a click in the
# chart must move the cursor (the readouts change) and a wheel notch over
# the first element's panel line must tune it (the line changes). Then come two long
# frequency sweeps over the README's first network: the first must show its
# progress while it runs and stop within a second of ESC, and closing the
# window during the second must end the program at once. A terminate signal
# to a second start must end it normally too. Without a display velmora must
# say so in one line.
#
# Usage: end_to_end.sh PATH-TO-VELMORA PATH-TO-CLOSE-WINDOW. Exit 0 on
# success, 77 ("skipped: ...", which ctest reports as skipped and CI as a
# failure) when Xvfb, xdotool or imagemagick is missing, 1 with a message on
# failure. The whole check takes about 10 s; its waits add up to about 490 s
# at the most, inside the test's 540 s.
# shellcheck disable=SC2317  # the functions run from traps and through eval
set -u

usage="usage: end_to_end.sh PATH-TO-VELMORA PATH-TO-CLOSE-WINDOW"
velmora=${1:?$usage}
close_window=${2:?$usage}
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
[ -x "$close_window" ] || fail "no executable at $close_window"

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

# The window's picture: the screen's 350 rows and the strip's 8 text rows
# below them, the screen's rows at 4:3 (width to height 4 * 350 to
# 3 * frame_rows), the largest such rectangle centred in the window, as the
# program draws it.
frame_rows=462
picture_of() {  # picture_of W H: prints its width, height, left and top
  local w=$1 h=$2 pw=$1 ph=$2
  if [ $((w * 3 * frame_rows)) -gt $((h * 4 * 350)) ]; then
    pw=$((h * 4 * 350 / (3 * frame_rows)))
  else
    ph=$((w * 3 * frame_rows / (4 * 350)))
  fi
  echo "$pw $ph $(((w - pw) / 2)) $(((h - ph) / 2))"
}

# The screen's rows of the window's picture scaled back to 640 x 350, one
# sample a frame pixel taken at its centre, as raw RGB in $work/frame.rgb.
frame_of_shot() {
  local pw ph px py
  read -r pw ph px py <<<"$(picture_of "$1" "$2")"
  convert "$work/shot.png" -crop "${pw}x${ph}+${px}+${py}" +repage \
    -sample "640x${frame_rows}!" -crop 640x350+0+0 +repage -depth 8 "rgb:$work/frame.rgb"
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

# The window opened at the default size of the picture with the strip: 640
# pixels wide, as high as the strip's rows make it.
wait_for 5 eval '[ "$(shot)" = "640 634" ]' ||
  fail "the window is $(shot), not 640 x 634 (the screen and the strip)"
check_at 640 634 40
check_at 800 634 15
for x in 40 760; do
  [ "$(window_pixel "$x" 240)" = "0 0 0" ] || fail "the bar beside the 4:3 picture is not black at ($x,240)"
done

# --- long runs

# Runs xdotool with its arguments, failing when it cannot.
xdo() {
  timeout 5 xdotool "$@" || fail "xdotool $1 failed"
}
# shellcheck source=SCRIPTDIR/readme_network.sh
. "$(dirname "$0")/readme_network.sh"

# The window's frame in $work/frame.rgb, from a new screenshot.
frame_now() {
  local size
  size=$(shot) && frame_of_shot "${size% *}" "${size#* }"
}

# For each text row named (in rising order), prints the row, the number of
# cells of the panel (columns 60-80) with lit pixels, and the glyphs of those
# cells as a string of lit (1) and dark (0) pixels, from $work/frame.rgb.
panel_rows() {
  local first=$1 last=${*: -1}
  convert -size 640x350 -depth 8 "rgb:$work/frame.rgb" \
    -crop "168x$((14 * (last - first + 1)))+472+$((14 * (first - 1)))" +repage -depth 8 rgb:- |
    od -An -v -tu1 -w504 | awk -v rows="$*" -v first="$first" '
    BEGIN { n = split(rows, r, " "); for (i = 1; i <= n; ++i) wanted[r[i]] = 1 }
    {
      y = NR - 1
      if ((int(y / 14) + first) in wanted) for (i = 1; i <= NF; ++i) px[y, i - 1] = $i
    }
    function bright(x, y) { return px[y, 3 * x] >= 160 && px[y, 3 * x + 1] >= 160 && px[y, 3 * x + 2] >= 160 }
    END {
      for (i = 1; i <= n; ++i) {
        lit = 0
        glyphs = ""
        for (c = 0; c < 21; ++c) {
          s = ""
          for (cy = 0; cy < 14; ++cy) for (cx = 0; cx < 8; ++cx) s = s (bright(8 * c + cx, 14 * (r[i] - first) + cy) ? "1" : "0")
          if (index(s, "1")) ++lit
          glyphs = glyphs s
        }
        print r[i], lit, glyphs
      }
    }'
}

# How many cells of row 24 are lit in a new screenshot: 16 while a run shows
# "press <ESC> to quit", 0 once it has ended. Empty when no screenshot came.
row24_lit() {
  frame_now && panel_rows 24 | awk '{ print $2 }'
}
running() { [ "$(row24_lit)" = 16 ]; }

# Milliseconds since the clock reading $1 (an $EPOCHREALTIME).
ms_since() {
  local now=${EPOCHREALTIME/./} then=${1/./}
  echo $(((now - then) / 1000))
}

# A sweep from 1 MHz to 1000 MHz in steps of 50 Hz: 20 million passes, about
# 9 s on a desktop machine, much longer than the checks that stop it need.
start_sweep() {
  xdo type --delay 30 '!1'
  xdo key Return
  xdo type --delay 30 1000
  xdo key Return
  xdo type --delay 30 0.00005
  xdo key Return
  wait_for 15 running || fail "no sweep showed \"press <ESC> to quit\" within 15 s (row 24 lit: $(row24_lit))"
}

# The first session of the README: Z0 50 ohm, 145 MHz, a 10 ohm load, a
# series L and a parallel C.
type_readme_network

# Window point of the centre of frame pixel $1,$2 in a window of the size
# of the last screenshot.
window_point_of() {
  local size pw ph px py
  size=$(shot) || fail "no screenshot"
  read -r pw ph px py <<<"$(picture_of "${size% *}" "${size#* }")"
  echo "$((px + (2 * $1 + 1) * pw / 1280)) $((py + (2 * $2 + 1) * ph / (2 * frame_rows)))"
}

# Waits at most $2 seconds for the panel rows $1 (quoted, "3 10") to differ
# from $3.
rows_change() {
  local deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    frame_now && [ "$(panel_rows $1)" != "$3" ] && return 0
    sleep 0.2
  done
  return 1
}

# A click in the chart at frame pixel 100,120 moves the cursor there: its
# readouts (rows 3 to 10) change.
frame_now || fail "no screenshot before the click"
before=$(panel_rows 3 10)
read -r cx cy <<<"$(window_point_of 100 120)"
xdo mousemove --window "$window" "$cx" "$cy"
xdo click 1
rows_change "3 10" 5 "$before" || fail "a click in the chart at window point $cx,$cy did not change the readouts"

# A wheel notch away from the user (X button 4) over the first element's
# panel line (text row 13, pixel rows 168 to 181) tunes it: the line changes.
frame_now || fail "no screenshot before the wheel"
before=$(panel_rows 13)
read -r wx wy <<<"$(window_point_of 520 175)"
xdo mousemove --window "$window" "$wx" "$wy"
xdo click 4
rows_change 13 5 "$before" || fail "a wheel notch at window point $wx,$wy did not tune the first element"
echo "window end-to-end: a click and a wheel notch acted"

# While the sweep runs, its frequency (row 2) and counter (row 23) change on
# the screen from one screenshot to the next.
start_sweep
frame_now || fail "no screenshot during the sweep"
before=$(panel_rows 2 23 24)
sleep 0.5
frame_now || fail "no screenshot during the sweep"
after=$(panel_rows 2 23 24)
case "$after" in
  *$'\n24 16 '*) ;;
  *) fail "the sweep ended within half a second" ;;
esac
[ "$(printf '%s\n' "$before" | head -n2)" != "$(printf '%s\n' "$after" | head -n2)" ] ||
  fail "the frequency and the counter did not change in half a second of the sweep"

# ESC stops it: the row 24 text goes within a second.
pressed=$EPOCHREALTIME
xdo key Escape
until [ "$(row24_lit)" = 0 ]; do
  [ "$(ms_since "$pressed")" -lt 1000 ] || fail "the sweep still showed row 24 a second after ESC"
  sleep 0.05
done
echo "window end-to-end: the sweep stopped $(ms_since "$pressed") ms after ESC"

# Closing the window during a sweep ends the program within 2 s, normally.
start_sweep
closed=$EPOCHREALTIME
timeout 10 "$close_window" "$window" || fail "the window could not be asked to close"
while kill -0 "$velmora_pid" 2>/dev/null; do
  [ "$(ms_since "$closed")" -lt 2000 ] || fail "velmora did not end within 2 s after its window was closed during a sweep"
  sleep 0.05
done
echo "window end-to-end: velmora ended $(ms_since "$closed") ms after its window was closed during a sweep"
wait "$velmora_pid"
status=$?
velmora_pid=""
[ "$status" -eq 0 ] || fail "velmora ended with status $status after its window was closed during a sweep"

# A terminate signal reaches the program as the window being closed: it ends
# as after a confirmed quit.
(cd "$work/run" && exec "$velmora" </dev/null >"$work/velmora.log" 2>&1) &
velmora_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^VELMORA$' >/dev/null 2>&1 ||
  fail "no visible window named VELMORA appeared within 20 s at the second start"
kill -TERM "$velmora_pid"
for _ in $(seq 100); do
  kill -0 "$velmora_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$velmora_pid" 2>/dev/null && fail "velmora did not end within 10 s after a terminate signal"
wait "$velmora_pid"
status=$?
velmora_pid=""
[ "$status" -eq 0 ] || fail "velmora ended with status $status after a terminate signal"

echo "window end-to-end: passed"
exit 0
