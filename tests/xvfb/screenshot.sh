#!/usr/bin/env bash
# Screenshots of the real program in an X server (run under xvfb-run): the error box of a
# failed start must show its Japanese text, and a normal start must show the game window.
# Usage: screenshot.sh GAMEFOLDER OUTFOLDER
set -u
game="$1"
out="$2"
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
  import -window root "$2" 2>/dev/null
  if [ -n "${3:-}" ]; then import -window Tamrisk "$3" 2>/dev/null; fi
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
echo "screenshots in $out"
exit $fail
