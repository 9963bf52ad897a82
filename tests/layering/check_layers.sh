#!/usr/bin/env bash
# The floors include only downwards: src/platform never includes src/media or src/game,
# src/media never includes src/game, the game state (game/game_state.*) at the bottom of
# the game floor includes no other game file, and the game files include each other in no
# loop; and every file at the top of src/game is named for its subsystem, so a listing of the
# folder shows them. Prints every offence and fails.
set -uo pipefail
src="${1:?usage: check_layers.sh SRC_DIR}"
bad=0
check() {  # folder, pattern of forbidden includes, what the rule is
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$3:"
    echo "$hits"
    bad=1
  fi
}
check "$src/platform" "media/|game/" "src/platform includes the media or game floor"
check "$src/media" "game/" "src/media includes the game floor"
for f in "$src"/game/game_state.h "$src"/game/game_state.cpp; do
  hits=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' "$f" | grep -v '"game/game_state.h"')
  if [ -n "$hits" ]; then
    echo "$f includes a game file above it:"
    echo "$hits"
    bad=1
  fi
done
# No loops between the game files, in every folder of the floor: a file (header and source
# taken together, named by its path under src/game) that includes another's header may not be
# included back by it, directly or round a circle.
pairs=$(find "$src/game" -name '*.h' -o -name '*.cpp' | sort | while read -r f; do
  from=${f#"$src"/game/}; from=${from%.*}
  sed -nE 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/([a-z_0-9/]+)\.h".*|\1|p' "$f" |
    while read -r to; do [ "$to" != "$from" ] && echo "$from $to"; done
done)
if ! loops=$(echo "$pairs" | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
  echo "src/game files include each other in a loop:"
  echo "$loops"
  bad=1
fi
# The subsystem prefixes of the game files (src/game/README.md); the program (main.cpp), the
# form (mainsunit.*), the README and the CMake list keep their names.
prefixes='game|view|text|screen|town|net|player|fight|magic|item|enemy|stage|boss'
unnamed=$(find "$src/game" -maxdepth 1 -type f | sed 's|.*/||' | sort |
  grep -vxE "($prefixes)_[a-z0-9_]+\.(h|cpp)|main\.cpp|mainsunit\.(h|cpp)|README\.md|CMakeLists\.txt")
if [ -n "$unnamed" ]; then
  echo "src/game files not named for their subsystem:"
  echo "$unnamed"
  bad=1
fi
[ "$bad" -eq 0 ] && echo "layers ok"
exit "$bad"
