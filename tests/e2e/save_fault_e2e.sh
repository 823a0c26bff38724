#!/usr/bin/env bash
# The real program's editor saving when the file cannot be written whole: the process may
# write no file beyond a size limit (as a full disk stops a write part way). Enter writes
# "error: Unexpected" and the editor goes on, with the level file on disk still the
# previous one, byte for byte, and no temporary file beside it.
# usage: save_fault_e2e.sh CASE TOVEKIN LEVEL   (run under tests/support/with-display)
#   retry        an edit, a failed save, then the limit lifted: the same edit is saved;
#                another failed save after it, and Tab plays what was last saved
#   never-saved  a new level whose every save fails: Tab ends with "error: FileNotFound"
set -euo pipefail
case_name=$1 game=$2 level=$3
source "$(dirname "$0")/../support/drive_game.sh"
cd "$dir"
mkdir files
cp "$level" files/level.json
[ "$(stat -c %s files/level.json)" -gt 1024 ] || fail "the fixture must be bigger than 1 KiB"

# The limit's signal is ignored, so a write past it fails with an error instead. The
# limit (the soft one, so that it can be lifted again) is set once the window is open: the
# graphics libraries size shared memory files while they start.
# Standard error goes through a pipe, which the limit does not cover.
trap '' XFSZ
mkfifo stderr.pipe
cat stderr.pipe >"$err" &
reader=$!

# Enter until the editor, once running, has tried to save: the error line, and the
# editor still running.
fail_a_save() {
    local lines
    lines=$(game_lines | wc -l)
    for _ in $(seq 30); do
        tap Return
        [ "$(game_lines | wc -l)" -gt "$lines" ] && break
    done
    [ "$(game_lines | tail -n 1)" = "error: Unexpected" ] || fail "no \"error: Unexpected\" line"
    sleep 0.5
    running || fail "a failed save ended the editor"
    [ "$(ls -A files)" = "${1:-level.json}" ] || fail "left behind: $(ls -A files)"
}

# The level's document with cell (0, 0) made rock, as the editor writes it.
expected_with_rock() {
    python3 - "$level" <<'EOF'
import json, sys
level = json.load(open(sys.argv[1], encoding="utf-8"))
level["tiles"][0][0] = "rock"
pos = lambda p: None if p is None else {"row": p["row"], "col": p["col"]}
enemy = lambda e: {"pos": pos(e["pos"]), "type": e["type"]}
line = lambda l: {"text": l["text"], "source": pos(l["source"])}
doc = {
    "tiles": level["tiles"], "start": pos(level["start"]),
    "start_facing": level.get("start_facing", "right"),
    "finish": [pos(p) for p in level["finish"]], "carrots": [pos(p) for p in level["carrots"]],
    "enemies": [enemy(e) for e in level["enemies"]],
    "start_dialogue": [line(l) for l in level["start_dialogue"]],
    "finish_dialogue": [line(l) for l in level.get("finish_dialogue", [])],
    "is_final_level": level.get("is_final_level", False), "player_type": level["player_type"],
    "timed_spawns": [{"seconds": t["seconds"], "spawn": enemy(t["spawn"])} for t in level["timed_spawns"]],
    "timer": level["timer"],
}
sys.stdout.write(json.dumps(doc, separators=(",", ":"), ensure_ascii=False))
EOF
}

case $case_name in
retry)
    stderr_to=stderr.pipe start_game files/level.json
    prlimit --pid "$pid" --fsize=1024:unlimited || fail "cannot limit the file size"
    fail_a_save
    cmp files/level.json "$level" || fail "the previous level file changed"
    # The edit made after the failure, and the one before it, are both still there.
    tap u && click_cell 0 0  # brush "rock"
    prlimit --pid "$pid" --fsize=unlimited:unlimited || fail "cannot lift the limit"
    save_with_enter
    expected_with_rock >expected.json
    cmp files/level.json expected.json || fail "the retried save is not the edited level"

    # Fails again after an edit; Tab plays what was saved last.
    prlimit --pid "$pid" --fsize=1024:unlimited || fail "cannot limit the file size"
    tap grave && click_cell 0 1  # brush "air"
    fail_a_save
    cmp files/level.json expected.json || fail "the saved level file changed"
    tap Tab
    sleep 1
    running || fail "the saved level did not play after Tab"
    [ "$(game_lines | tr '\n' ' ')" = "error: Unexpected saved error: Unexpected " ] ||
        fail "unexpected lines: $(game_lines)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    ;;
never-saved)
    stderr_to=stderr.pipe start_game files/new.json
    prlimit --pid "$pid" --fsize=512:unlimited || fail "cannot limit the file size"
    fail_a_save level.json
    # Tab until the editor, once running, sees it.
    for _ in $(seq 30); do
        running || break
        tap Tab
    done
    wait_for_exit
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    [ "$(game_lines | tail -n 1)" = "error: FileNotFound" ] || fail "no \"error: FileNotFound\" line"
    [ "$(ls -A files)" = "level.json" ] || fail "left behind: $(ls -A files)"
    ;;
*)
    fail "unknown case"
    ;;
esac
wait "$reader"
echo "ok"
