#!/usr/bin/env bash
# Plays a fixed set of headless runs and leaves their frames and state files in OUT, so that two
# builds can be compared with `diff -r` (a change that should not alter play gives no difference).
# Usage: scripts/playtest-snapshot.sh BUILD_DIR OUT_DIR
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
out="${2:?output folder}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

NEW="wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3"
UP="wait:5 down:38 wait:12 up:38 wait:5"

run() {  # name, then playtest arguments
  local name="$1"; shift
  rm -rf "$work/g"; cp -r "$build/game" "$work/g"
  "$build/playtest" --dir "$work/g" --png "$out/$name.png" --state "$out/$name.txt" "$@" >/dev/null 2>&1
}

run town_walk --frames 200 --seed 1 --keys "$NEW down:39 wait:40 up:39 down:40 wait:30 up:40 down:37 wait:60 up:37"
run church    --frames 80 --seed 2 --place 0,0,296,184 --keys "$NEW $UP press:16 wait:3"
run mixer     --frames 80 --seed 2 --place 0,1,152,184 --keys "$NEW $UP press:16 wait:3"
run dealer    --frames 80 --seed 2 --place 0,1,456,184 --network --keys "$NEW $UP press:16 wait:3"
run itemshop  --frames 80 --seed 2 --place 2,0,152,184 --keys "$NEW $UP press:16 wait:2 press:39 wait:1 press:16 wait:3"
run smith     --frames 80 --seed 2 --place 2,0,456,184 --keys "$NEW $UP press:16 wait:3"
run training  --frames 80 --seed 2 --place 2,1,120,184 --keys "$NEW $UP press:16 wait:3"
run inn       --frames 80 --seed 2 --place 2,2,120,200 --keys "$NEW $UP press:16 wait:3"
K="$NEW wait:40"; for i in $(seq 45); do K="$K press:16 wait:5"; done
run stage_fight --frames 228 --seed 29 --goto 1 --keys "$K"
K="$NEW wait:10"; for i in $(seq 30); do K="$K down:38 wait:3 up:38 press:16 wait:4"; done
run boss_fight --frames 300 --seed 5 --goto 1 --boss 1 --keys "$K"
# A saved character with three magics (spread shots, a ring of three, a healing rain).
CONT="wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 press:40 wait:1 press:16 wait:3"
python3 - "$work/player.dat" <<'PY'
import sys
p = bytearray(122)
p[0] = p[1] = 40; p[3] = 3; p[8] = 25; p[9] = p[10] = 20; p[11] = 50
p[17], p[18], p[19], p[22] = 6, 4, 200, 1
p[23:35] = bytes([1, 0x04, 0, 2, 3, 0x50, 0x04, 4, 2, 0x01, 0, 8])
open(sys.argv[1], "wb").write(p)
PY
run_saved() {  # name, then playtest arguments
  local name="$1"; shift
  rm -rf "$work/g"; cp -r "$build/game" "$work/g"
  rm -f "$work/g/Data/player.dat"; cp "$work/player.dat" "$work/g/Data/Player.dat"
  "$build/playtest" --dir "$work/g" --png "$out/$name.png" --state "$out/$name.txt" "$@" >/dev/null 2>&1
}
run_saved spell_shots --frames 40 --seed 3 --keys "$CONT press:90 wait:4"
run_saved spell_rain  --frames 60 --seed 3 --keys "$CONT press:73 wait:1 press:39 press:39 press:39 press:39 press:39 press:39 press:90 press:27 wait:1 press:90 wait:3"
run item_screen   --frames 40 --seed 4 --keys "$NEW wait:5 press:73 wait:5"
run status_screen --frames 40 --seed 4 --keys "$NEW wait:5 press:80 wait:5"
run option_screen --frames 40 --seed 4 --keys "$NEW wait:5 press:79 wait:5"

# Two players in one session: only what does not depend on the timing of the two processes is
# kept (two players who start on one spot push each other apart as their frames meet).
port=$((47800 + RANDOM % 100))
for i in 0 1; do rm -rf "$work/n$i"; cp -r "$build/game" "$work/n$i"; done
NEWN="wait:2 press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3"
TAMRISK_NET_ADDRESS=127.0.0.1:$port "$build/playtest" --dir "$work/n0" --frames 200 --seed 7 --host Ann \
  --keys "$NEWN hold:players=2 press:40 press:16 wait:30 hold:quiet=500" --state "$work/s0.txt" >/dev/null 2>&1 &
TAMRISK_NET_ADDRESS=127.0.0.1:$port "$build/playtest" --dir "$work/n1" --frames 200 --seed 8 --join Bob \
  --keys "$NEWN press:40 press:16 hold:mode=0 wait:30 hold:quiet=500" --state "$work/s1.txt" >/dev/null 2>&1 &
wait
for i in 0 1; do
  grep -E '^(GameMode|Area|RoomX|RoomY|State|Life|MaxLife|Level|Money|StandAlone|PlayerCount|MyPlayerNo)=' \
    "$work/s$i.txt" > "$out/network_$i.txt"
done
echo "snapshot written to $out"
