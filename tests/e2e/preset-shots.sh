#!/usr/bin/env bash
# Pictures of the preset and collect rounds as a player reaches them, for a person to look at:
#   tests/e2e/preset-shots.sh [BINARY] [OUTPUT_FOLDER]
# From the menu through the map and the pre-play screen into room 5 of floor 1 (a preset room) and room 7 of
# pyramid 2's floor 1 (a collect room, webs of three layers): the deal under way, play begun, a few draws
# later, and the pause question of Back, at 1024x600 and 480x320 (software renderer). The rounds' ends and
# torn webs are pictured by the game scene's own test (AdventureShotsTest, build/test/scene_shots).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/e2e/stage-point.sh"
bin="${1:-$root/build/release/zendral}"
out="${2:-$root/build/shots}"
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# A data folder whose adventure stands at the frontier room of a floor.
progress() { # folder pyramid floor room
    mkdir -p "$1"
    echo '{"toggles":["videorewards","buycards"]}' >"$1/toggles.json"
    python3 - "$@" <<'PY'
import json, sys
folder, p, f, r = sys.argv[1], *map(int, sys.argv[2:])
table = [[1] * 8 for _ in range(100)]
if p == 2:
    table[0] = [30] * 8
table[p - 1][f - 1] = r
json.dump({"version": 1, "currentPyramid": p, "currentFloor": f, "currentRoom": r, "mapProgress": table,
           "completedPresets": []}, open(folder + "/map_progress.json", "w"))
PY
}

for size in 1024x600 480x320; do
    w="${size%x*}"
    h="${size#*x}"
    tmp="$(mktemp -d)"
    # room: name pyramid floor room, and where its button stands on the map (stage units)
    for room in "preset 1 1 5 512 284" "collect 2 1 7 512 300"; do
        read -r name p f r x y <<<"$room"
        progress "$tmp/$name" "$p" "$f" "$r"
        {
            echo "40 tap $(at 392 366)"
            echo "100 tap $(at "$x" "$y")"
            echo "140 tap $(at 512 554)"
            echo "175 shot $out/$name-deal-$size.png"
            echo "420 shot $out/$name-play-$size.png"
            for i in 0 1 2 3 4; do
                echo "$((440 + 40 * i)) tap $(at 512 550)"
            done
            echo "650 shot $out/$name-draws-$size.png"
            echo "660 key back"
            echo "720 shot $out/$name-pause-$size.png"
        } >"$tmp/$name.txt"
        "$bin" --headless --software --virtual-clock --size "$size" --data-dir "$tmp/$name" \
            --script "$tmp/$name.txt" --frames 721 --log "$out/$name-$size.log" >/dev/null 2>&1
    done
    rm -rf "$tmp"
done
echo "pictures in $out"
