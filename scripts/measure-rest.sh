#!/usr/bin/env bash
# What the game costs at rest: starts the real program under its own Xvfb, plays into the
# town with xdotool (play alone, a new character), stands still, and prints for each renderer
# the CPU used over 10 s (in % of one core), the time from exec to the first picture on the
# screen, resident memory and thread count. Not part of the test run (it takes ~20 s a mode).
#
# Usage: scripts/measure-rest.sh [GAMEFOLDER]      (default build/game)
#   MEASURE_MODES   renderers to measure, in order (default "auto software accelerated"):
#                   auto          the game's own choice
#                   software      TAMRISK_RENDERER=software
#                   accelerated   TAMRISK_RENDERER=accelerated
#                   sdl-software  SDL's variables only: SDL_RENDER_DRIVER=software,
#                                 SDL_FRAMEBUFFER_ACCELERATION=0
#   MEASURE_SECONDS length of the rest measurement (default 10)
#   MEASURE_WINDOWED=1  start in the window (TAMRISK_WINDOWED=1) instead of full screen
#   MEASURE_SCREEN  the Xvfb screen (default 1280x1024x24)
#   MEASURE_SHOTS   folder for a screenshot of each run at rest (default: none)
#   MEASURE_WM      a window manager to run in the X server first (e.g. openbox, which
#                   apt-get installs; default none)
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
game="$(cd "${1:-$here/build/game}" && pwd)" || { echo "no game folder" >&2; exit 2; }

if [ "${MEASURE_IN_XVFB:-}" != 1 ]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
    { echo "needs xvfb-run and xdotool (scripts/setup.sh installs them)" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 ${MEASURE_SCREEN:-1280x1024x24}" \
    env MEASURE_IN_XVFB=1 "$0" "$game"
fi

if [ -n "${MEASURE_WM:-}" ]; then
  "$MEASURE_WM" >/dev/null 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null' EXIT
  sleep 1
fi
modes="${MEASURE_MODES:-auto software accelerated}"
seconds="${MEASURE_SECONDS:-10}"
tick=$(getconf CLK_TCK)
work="$(mktemp -d)"
trap 'rm -rf "$work"; [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null' EXIT

# utime + stime of the whole process (all threads), in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
find_window() { xdotool search --name '^Tamrisk$' 2>/dev/null | tail -n 1; }

printf '%-13s %10s %12s %9s %8s  %s\n' renderer "CPU at rest" "first frame" RSS threads "renderer in use"
for mode in $modes; do
  envs=(SDL_AUDIODRIVER=dummy TAMRISK_REPORT_FIRST_FRAME=1 "TAMRISK_KEYSTORE_DIR=$work/keys-$mode")
  case "$mode" in
    auto) ;;
    software|accelerated) envs+=("TAMRISK_RENDERER=$mode") ;;
    sdl-software) envs+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    *) echo "unknown mode $mode" >&2; continue ;;
  esac
  [ "${MEASURE_WINDOWED:-}" = 1 ] && envs+=(TAMRISK_WINDOWED=1)
  rm -rf "$work/game"
  cp -r "$game" "$work/game"
  start=$(date +%s%N)
  (cd "$work/game" && exec env "${envs[@]}" ./Vornik.exe >"$work/log.txt" 2>&1) &
  pid=$!
  first=""
  for _ in $(seq 100); do  # up to 10 s for the first picture
    first=$(sed -n 's/^first frame shown at \([0-9]*\) ns$/\1/p' "$work/log.txt" | head -n 1)
    [ -n "$first" ] && break
    sleep 0.1
  done
  sleep 0.5
  wid=$(find_window)
  if [ -z "$wid" ] || [ -z "$first" ]; then
    echo "$mode: the game showed no window (log: $(head -c 300 "$work/log.txt"))"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    continue
  fi
  # Play alone (provider menu, fifth entry), then a new character with preset 1.
  xdotool windowfocus --sync "$wid" 2>/dev/null
  for k in Down Down Down Down Shift_L; do xdotool key "$k"; sleep 0.15; done
  sleep 0.4
  for k in Shift_L Right Up Shift_L; do xdotool key "$k"; sleep 0.15; done
  sleep 2  # the town is drawn and the player stands still
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  threads=$(awk '/^Threads/ { print $2 }' "/proc/$pid/status")
  if [ -n "${MEASURE_SHOTS:-}" ]; then
    mkdir -p "$MEASURE_SHOTS"
    timeout 15 import -window root "$MEASURE_SHOTS/rest-$mode.png" 2>/dev/null
  fi
  used=$(sed -n 's/^renderer: //p' "$work/log.txt" | head -n 1)
  kill "$pid" 2>/dev/null; sleep 0.3; kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  awk -v m="$mode" -v b="$before" -v a="$after" -v t="$tick" -v s="$seconds" \
      -v f="$first" -v st="$start" -v r="$rss" -v th="$threads" -v u="${used:-?}" 'BEGIN {
    printf "%-13s %9.1f%% %9.0f ms %6.1f MB %8d  %s\n", m, 100 * (a - b) / t / s,
           (f - st) / 1e6, r / 1024, th, u }'
done
