#!/usr/bin/env bash
# lint_cases.sh TOOL: runs `TOOL lint` on small levels and checks the exit status and that
# the output has the expected line.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# The base level: sky over a floor, the start at (2, 0) and a finish cell at (2, 3); each
# case replaces some of its fields.
with() {
  python3 -c 'import json, sys
level = {"tiles": [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [1, 1, 1, 1]],
         "start": {"row": 2, "col": 0}, "finish": [{"row": 2, "col": 3}], "enemies": [],
         "carrots": [], "timed_spawns": [], "timer": None, "player_type": "nibly",
         "start_dialogue": []}
level.update(json.loads(sys.argv[1]))
print(json.dumps(level))' "$1"
}
# Five lines fill the box, and one word more makes six.
FIVE="The blobs came down from the hills again this morning, and the carrots in the field by the old mill are all gone, every single one of them, so I am going to follow their trail up the"
SIX="$FIVE valley"
# Rows of 1,820 cells: the widest grid the game plays as it stands.
AIR=$(printf '0,%.0s' $(seq 1819))0
GRASS=$(printf '1,%.0s' $(seq 1819))1
LONG="The blobs came down from the hills again this morning, and the carrots in the field by the old mill are all gone, every single one of them, so I am going to follow their trail up the valley and past the bridge until I find out where they come from and why."

n=0
# status | a line the output must have | fields that differ from the base level
while IFS='|' read -r want line fields; do
  [ -z "$want" ] && continue
  n=$((n + 1))
  with "${fields:-{\}}" >"$dir/case$n.json"
  out=$("$tool" lint "$dir/case$n.json" 2>&1)
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$dir/case$n.json: $line" <<<"$out"; then
    echo "case $n ($fields): status $status (expected $want), output:"
    echo "$out"
    failed=1
  fi
done <<CASES
0|clean|
1|row 3, col 0: the start is inside a solid cell|{"start":{"row":3,"col":0}}
1|row 9, col 0: the start is outside the grid|{"start":{"row":9,"col":0}}
1|row 3, col 1: a carrot is inside a solid cell|{"carrots":[{"row":3,"col":1}]}
1|row 0, col 4: a finish cell is outside the grid|{"finish":[{"row":2,"col":3},{"row":0,"col":4}]}
1|row 3, col 2: a crawler is inside a solid cell|{"enemies":[{"pos":{"row":3,"col":2},"type":"crawler"}]}
1|row 3, col 3: the jumper spawned at 5 s is inside a solid cell|{"timed_spawns":[{"seconds":5,"spawn":{"pos":{"row":3,"col":3},"type":"jumper"}}]}
1|the level is won at once: it has no finish cell, no countdown and no enemy|{"finish":[]}
0|clean|{"finish":[],"timer":30}
1|the countdown of 0 seconds wins the level at once|{"finish":[],"timer":0}
1|row 1, col 3: this finish cell can never be reached|{"tiles":[[0,0,1,1],[0,0,1,0],[0,0,1,1],[1,1,1,1]],"finish":[{"row":1,"col":3}]}
1|the level can never be won: no open way leads from the start to a finish cell, and there is no countdown|{"tiles":[[0,0,1,1],[0,0,1,0],[0,0,1,1],[1,1,1,1]],"finish":[{"row":1,"col":3}]}
1|the level can never be won: every enemy must be cleared, but no open way leads from the start to the crawler at row 1, col 3|{"tiles":[[0,0,1,1],[0,0,1,0],[0,0,1,1],[1,1,1,1]],"finish":[],"enemies":[{"pos":{"row":1,"col":1},"type":"crawler"},{"pos":{"row":1,"col":3},"type":"crawler"}]}
1|row 1, col 3: this carrot can never be reached|{"tiles":[[0,0,1,1],[0,0,1,0],[0,0,1,1],[1,1,1,1]],"carrots":[{"row":1,"col":3}]}
1|row 1, col 3: this flyer can never be reached|{"tiles":[[0,0,1,1],[0,0,1,0],[0,0,1,1],[1,1,1,1]],"enemies":[{"pos":{"row":1,"col":3},"type":"flyer"}]}
0|clean|{"tiles":[[0,0,0,1],[0,1,0,0],[0,1,0,1],[1,1,1,1]],"finish":[{"row":1,"col":3}]}
1|start dialogue line 2 takes|{"start_dialogue":[{"text":"Hello.","source":null},{"text":"$LONG","source":null}]}
1|row 0, col 2: finish dialogue line 1 takes|{"finish_dialogue":[{"text":"$LONG","source":{"row":0,"col":2}}]}
0|clean|{"start_dialogue":[{"text":"Off I go, then.","source":null}]}
0|clean|{"start_dialogue":[{"text":"$FIVE","source":null}]}
1|start dialogue line 1 takes 6 lines; the box holds 5|{"start_dialogue":[{"text":"$SIX","source":null}]}
1|row 7, col 1: start dialogue line 1 points at a speaker outside the grid|{"start_dialogue":[{"text":"Over here!","source":{"row":7,"col":1}}]}
1|row 1, col 3: row 1 has 3 cells but row 0 has 4: the game draws and plays the missing cells as solid grass|{"tiles":[[0,0,0,0],[0,0,0],[0,0,0,0],[1,1,1,1]]}
1|row 2, col 4: row 2 has 5 cells but row 0 has 4: the cells past row 0's length are never used|{"tiles":[[0,0,0,0],[0,0,0,0],[0,0,0,0,0],[1,1,1,1]]}
1|row 2, col 2: the level is won only by clearing every enemy, but the nibly cannot destroy this turret|{"finish":[],"enemies":[{"pos":{"row":2,"col":2},"type":"turret"}]}
0|clean|{"finish":[],"enemies":[{"pos":{"row":2,"col":2},"type":"turret"}],"player_type":"kitty"}
0|clean|{"finish":[],"enemies":[{"pos":{"row":2,"col":2},"type":"crawler"}]}
1|row 0, col 1: the crawler spawned at 3 s is listed after one at 8 s; spawns are taken in list order|{"timed_spawns":[{"seconds":8,"spawn":{"pos":{"row":0,"col":2},"type":"crawler"}},{"seconds":3,"spawn":{"pos":{"row":0,"col":1},"type":"crawler"}}]}
1|the level has no cells|{"tiles":[]}
1|the grid is 4 rows by 1821 columns; past 1820 either way|{"tiles":[[0,$AIR],[0,$AIR],[0,$AIR],[1,$GRASS]]}
0|clean|{"tiles":[[$AIR],[$AIR],[$AIR],[$GRASS]]}
CASES

# Arguments and file errors, and several levels in one run.
"$tool" lint >/dev/null 2>&1
[ $? = 2 ] || { echo "lint without a level: expected status 2"; failed=1; }
out=$("$tool" lint "$dir/missing.json" 2>&1)
[ $? = 1 ] && grep -qF "error: FileNotFound" <<<"$out" ||
  { echo "lint on a missing file: $out"; failed=1; }
out=$("$tool" lint "$dir/case1.json" "$dir/case2.json" 2>&1)
[ $? = 1 ] && grep -qF "$dir/case1.json: clean" <<<"$out" &&
  grep -qF "$dir/case2.json: row 3, col 0" <<<"$out" ||
  { echo "lint on a clean and a faulty level: $out"; failed=1; }
exit $failed
