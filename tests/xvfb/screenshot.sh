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

# Starts the program in folder $1, waits for its window (the game's when $3 is given, else
# an error box; a busy machine may take seconds), takes the whole screen into $2 and the window
# called "Tamrisk" (when there is one) into $3, then stops it.
shoot() {
  (cd "$1" && exec ./Vornik.exe >"$work/log.txt" 2>&1) &
  local pid=$!
  if [ -n "${3:-}" ]; then
    wait_game_window || sleep 2.5
    sleep 1  # a few frames drawn
  else
    wait_box || sleep 2.5
  fi
  timeout 15 import -window root "$2" 2>/dev/null
  if [ -n "${3:-}" ]; then timeout 15 import -window Tamrisk "$3" 2>/dev/null; fi
  kill "$pid" 2>/dev/null
  sleep 0.3
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Waits up to 10 s for a shown window called "Tamrisk".
wait_game_window() {
  command -v xdotool >/dev/null 2>&1 || return 1
  for _ in $(seq 40); do
    [ -n "$(xdotool search --onlyvisible --name '^Tamrisk$' 2>/dev/null)" ] && return 0
    sleep 0.25
  done
  return 1
}

# Waits up to 10 s for an error box (an FLTK window) to be on the screen.
wait_box() {
  command -v xwininfo >/dev/null 2>&1 || return 1
  for _ in $(seq 40); do
    xwininfo -root -tree 2>/dev/null | grep '("FLTK" "FLTK")' | grep -qv ' 1x1+' && { sleep 0.3; return 0; }
    sleep 0.25
  done
  return 1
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

# 1b. The same failed start: the box stands alone (no empty game window beside it), and
# SIGTERM while it is open ends the program.
(cd "$work/broken" && exec ./Vornik.exe >"$work/term.txt" 2>&1) &
pid=$!
wait_box || sleep 2
if command -v xwininfo >/dev/null 2>&1; then
  # Everything on the screen but the box itself is black: no empty window, no stale grey
  # where the box was first drawn.
  geom=$(xwininfo -root -tree 2>/dev/null | grep '("FLTK" "FLTK")' | grep -v ' 1x1+' | head -n 1 |
         grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n 1)
  timeout 15 import -window root "$out/error_box_alone.png" 2>/dev/null
  if [ -n "$geom" ] && [ -s "$out/error_box_alone.png" ]; then
    IFS='x+' read -r bw bh bx by <<<"$geom"
    rest=$(convert "$out/error_box_alone.png" -fill black \
           -draw "rectangle $bx,$by $((bx + bw - 1)),$((by + bh - 1))" \
           -colorspace Gray -format "%[fx:maxima]" info: 2>/dev/null || echo 1)
    echo "brightest point beside the error box: $rest"
    awk "BEGIN{exit !($rest < 0.05)}" || { echo "FAIL: something beside the error box"; fail=1; }
  else
    echo "FAIL: no error box to look beside"; fail=1
  fi
fi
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

# 1c. A start without its town map: keys other than F10 do nothing, the box's OK ends the
# program, and nothing is written (no saved character, no settings).
if command -v xdotool >/dev/null 2>&1; then
  cp -r "$game" "$work/nomap"
  rm -f "$work/nomap/Data/Mapdat0.dat"
  # The saved character a new game would overwrite.
  find "$work/nomap/Data" -maxdepth 1 -iname 'player.dat' -delete
  head -c 122 /dev/urandom >"$work/nomap/Data/player.dat"
  cp "$work/nomap/Data/player.dat" "$work/saved_player.dat"
  export TAMRISK_KEYSTORE_DIR="$work/nomapkeys"
  (cd "$work/nomap" && exec ./Vornik.exe >"$work/nomap.txt" 2>&1) &
  pid=$!
  wait_box || sleep 2
  box=$(xdotool search --class FLTK 2>/dev/null | tail -n 1)
  if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
  fi
  ended=0
  for _ in $(seq 30); do
    if ! kill -0 "$pid" 2>/dev/null; then ended=1; break; fi
    sleep 0.1
  done
  if [ "$ended" = 1 ]; then
    echo "OK on the failed start's box ended the program"
  else
    echo "FAIL: OK on the failed start's box left the program running"; fail=1
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  if [ "$(find "$work/nomap/Data" -maxdepth 1 -iname 'player.dat' | wc -l)" != 1 ] ||
     ! cmp -s "$work/nomap/Data/player.dat" "$work/saved_player.dat"; then
    echo "FAIL: a failed start wrote over the saved character"; fail=1
  fi
  if [ -n "$(ls -A "$work/nomapkeys" 2>/dev/null)" ]; then echo "FAIL: a failed start wrote the key store"; fail=1; fi
  export TAMRISK_KEYSTORE_DIR="$work/keys"
fi

# 2. A normal start: the game window is there and shows frames. On a copy: the shared game
# folder stays as built while other tests copy it.
cp -r "$game" "$work/start"
shoot "$work/start" "$out/start.png" "$out/window.png"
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
