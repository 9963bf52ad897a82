#!/usr/bin/env bash
# The long network check, not part of the default test run: N game instances (default 19)
# on 127.0.0.1 play one session for a few minutes at 60 frames a second, walking, attacking
# and chatting, then report for every pair of players the game records one sent and the
# other took (lost records), the records dropped as malformed (unexpected records) and the
# longest run of frames in which a machine took the most records a frame takes (a run as long
# as the play means its queue fell behind).
#
#   tests/tools/net_soak.sh [BUILD_DIR] [PLAYERS] [ROUNDS]
#
# One round takes about 1.5 seconds; the default of 120 rounds plays about three minutes.
set -euo pipefail
build=${1:-build}
players=${2:-19}
rounds=${3:-120}
build=$(cd "$build" && pwd)
work=$(mktemp -d /tmp/tamrisk-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT
port=$(( 45000 + RANDOM % 10000 ))
export TAMRISK_NET_ADDRESS=127.0.0.1:$port

new="wait:2 press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3"
round() {  # walk, attack, walk back, a chat line of three characters
  local s=""
  for i in 1 2 3 4 5 6; do s+="press:39 wait:2 "; done
  s+="press:16 wait:8 "
  for i in 1 2 3 4 5 6; do s+="press:37 wait:2 "; done
  s+="press:84 wait:2 press:72 wait:2 press:73 wait:2 press:$((65 + $1 % 26)) wait:2 press:13 wait:30 "
  printf '%s' "$s"
}
play=""
for ((r = 0; r < rounds; ++r)); do play+=$(round "$r"); done
frames=$(( rounds * 120 + 2000 ))

pids=()
for ((k = 0; k < players; ++k)); do
  cp -r "$build/game" "$work/g$k"
  rm -f "$work/g$k/Data/player.dat"
  if ((k == 0)); then
    role="--host P0" keys="$new hold:players=$players press:40 wait:1 press:16 wait:10 $play hold:quiet=3000"
  else
    role="--join P$k" keys="$new press:40 wait:1 press:16 hold:mode=0 wait:10 $play hold:quiet=3000"
  fi
  # shellcheck disable=SC2086
  "$build/playtest" --dir "$work/g$k" --frames "$frames" --fps 60 --linger 15000 $role --keys "$keys" \
    --state "$work/s$k.txt" 2>"$work/e$k.txt" &
  pids+=($!)
  sleep 0.3
done
fail=0
for pid in "${pids[@]}"; do wait "$pid" || fail=1; done

python3 - "$work" "$players" <<'PY'
import sys
work, n = sys.argv[1], int(sys.argv[2])
st = []
for k in range(n):
    d = {}
    for line in open(f"{work}/s{k}.txt"):
        if "=" in line:
            a, b = line.rstrip("\n").split("=", 1)
            d[a] = b
    st.append(d)
lost = unexpected = extra = 0
for r in range(n):
    if int(st[r].get("PlayerCount", 0)) != n or int(st[r].get("MyPlayerNo", -1)) != r:
        print(f"player {r}: PlayerCount {st[r].get('PlayerCount')} MyPlayerNo {st[r].get('MyPlayerNo')}")
        unexpected += 1
    unexpected += int(st[r].get("RecordsDropped", 0))
    for s in range(n):
        if s == r:
            continue
        sent = int(st[s].get(f"SentTo{r}", 0))
        took = int(st[r].get(f"TakenFrom{s}", 0))
        if took < sent:
            print(f"from {s} to {r}: sent {sent}, taken {took}")
            lost += sent - took
        # A record to all that went out after r had joined but before the sender had taken
        # r's join notice reaches r without being counted for r: more taken than counted.
        extra += max(0, took - sent)
busy = max(int(d.get("LongestBusyRun", 0)) for d in st)
taken = sum(int(d.get("RecordsTaken", 0)) for d in st)
frames = max(int(d.get("Frames", 0)) for d in st)
print(f"players {n}, frames {frames}, records taken {taken}, lost {lost}, unexpected {unexpected}, "
      f"taken before the join was known {extra}, longest busy run {busy} frames")
sys.exit(1 if lost or unexpected else 0)
PY
rc=$?
exit $(( rc | fail ))
