#!/usr/bin/env bash
# Screenshots of the real program in an X server (run under xvfb-run): the error box of a
# failed start must show its Japanese text, and a normal start must show the game window.
# A third run plays: play alone, a new character, a few steps in the town, checked against
# the headless runner's frame of the same start.
# Usage: screenshot.sh GAMEFOLDER OUTFOLDER [PLAYTEST]
set -u
game="$1"
out="$2"
playtest="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy TAMRISK_WINDOWED=1 TAMRISK_KEYSTORE_DIR="$work/keys"
fail=0

# Mean brightness of a picture, 0 (black) to 1.
brightness() { convert "$1" -colorspace Gray -format "%[fx:mean]" info: 2>/dev/null || echo 0; }

# Starts the program in folder $1, waits, takes the whole screen into $2 and the window called
# "Tamrisk" (when there is one) into $3, then stops it.
shoot() {
  (cd "$1" && exec ./Vornik.exe >"$work/log.txt" 2>&1) &
  local pid=$!
  sleep 2.5
  timeout 15 import -window root "$2" 2>/dev/null
  if [ -n "${3:-}" ]; then timeout 15 import -window Tamrisk "$3" 2>/dev/null; fi
  kill "$pid" 2>/dev/null
  sleep 0.3
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# 1. No palette file: the start stops with the file error in a box.
cp -r "$game" "$work/broken"
rm -f "$work/broken/Paletteb.bmp"
shoot "$work/broken" "$out/error_box.png"
b=$(brightness "$out/error_box.png")
echo "error box screen brightness $b"
if ! awk "BEGIN{exit !($b > 0.02)}"; then
  echo "FAIL: no error box on the screen"; fail=1
fi

# 1b. The same failed start ends on SIGTERM while its box is open.
(cd "$work/broken" && exec ./Vornik.exe >"$work/term.txt" 2>&1) &
pid=$!
sleep 2
kill -TERM "$pid" 2>/dev/null
ended=0
for _ in $(seq 30); do
  if ! kill -0 "$pid" 2>/dev/null; then ended=1; break; fi
  sleep 0.1
done
if [ "$ended" = 1 ]; then
  wait "$pid"; rc=$?
  echo "SIGTERM with the error box open: ended, exit status $rc"
  [ "$rc" = 0 ] || { echo "FAIL: exit status $rc after SIGTERM"; fail=1; }
else
  echo "FAIL: SIGTERM with the error box open did not end the program"; fail=1
  kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
fi

# 2. A normal start: the game window is there and shows frames.
shoot "$game" "$out/start.png" "$out/window.png"
if [ ! -s "$out/window.png" ]; then
  echo "FAIL: no window called Tamrisk"; fail=1
else
  size=$(identify -format "%wx%h" "$out/window.png" 2>/dev/null)
  echo "game window $size"
  [ "$size" = "640x480" ] || { echo "FAIL: the window is $size, not 640x480"; fail=1; }
  w=$(brightness "$out/window.png")
  echo "game window brightness $w"
  if ! awk "BEGIN{exit !($w > 0.005)}"; then
    echo "FAIL: the game window shows no picture"; fail=1
  fi
fi
# 3. Play: the provider menu's fifth entry, a new character, then a walk to the right.
if [ -n "$playtest" ] && command -v xdotool >/dev/null 2>&1; then
  cp -r "$game" "$work/play"
  (cd "$work/play" && exec ./Vornik.exe >"$work/play.txt" 2>&1) &
  pid=$!
  # SDL may replace its first window when it makes the renderer, so the window is looked
  # up again each time it is used: the newest one is the game's.
  find_window() { xdotool search --name '^Tamrisk$' 2>/dev/null | tail -n 1; }
  wid=""
  for _ in $(seq 40); do  # up to 10 s for the window on a busy machine
    wid=$(find_window)
    [ -n "$wid" ] && break
    sleep 0.25
  done
  sleep 1
  wid=$(find_window)
  if [ -z "$wid" ]; then
    echo "FAIL: no window to play in"; fail=1
  else
    xdotool windowfocus --sync "$wid" 2>/dev/null
    # Down x4 and Shift (confirm): play alone. Shift, Right, Up, Shift: preset 1, start.
    for k in Down Down Down Down Shift_L; do xdotool key "$k"; sleep 0.15; done
    sleep 0.4
    for k in Shift_L Right Up Shift_L; do xdotool key "$k"; sleep 0.15; done
    sleep 0.5
    xdotool keydown Right; sleep 0.5; xdotool keyup Right
    sleep 0.3
    wid=$(find_window)
    timeout 15 import -window "$wid" "$out/town_window.png" 2>/dev/null
  fi
  kill "$pid" 2>/dev/null; sleep 0.3; kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  cp -r "$game" "$work/ref"
  "$playtest" --dir "$work/ref" --frames 40 --seed 1 --keystore "$work/refkeys" \
    --keys "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:5" \
    --png "$out/town_reference.png" 2>/dev/null
  if [ -s "$out/town_window.png" ]; then
    python3 "$here/check_town.py" "$out/town_window.png" "$out/town_reference.png" || fail=1
  else
    echo "FAIL: no screenshot of the town"; fail=1
  fi
fi
echo "screenshots in $out"
exit $fail
