#!/usr/bin/env bash
# Pictures of a Monte round played by the real binary from the map, for a person to look at:
#   tests/e2e/monte-shots.sh [BINARY] [OUTPUT_FOLDER]
# Room 6 of the first floor entered from the map through the pre-play screen: the diamond shown and shaking,
# the diamond slid to its spot, the shuffle (twice), the layers being dealt, the table dealt and Back's
# question, at 1024x600 and 480x320 (software renderer). The won and lost rounds are pictured by the scene
# test (build/test/scene_shots/monte).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$root/build/release/zendral}"
out="${2:-$root/build/shots/monte}"
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

for size in 1024x600 480x320; do
    w="${size%x*}"
    h="${size#*x}"
    # Stage units (1024 x 600, letterboxed) to window pixels.
    at() { awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1024 < h / 600) ? w / 1024 : h / 600
        printf "%d %d", (w - 1024 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'; }
    tmp="$(mktemp -d)"
    # The frontier at room 6 (a Monte room) of the first floor; the notices seen.
    python3 - "$tmp" <<'PY'
import json, sys
progress = [[1] * 8 for _ in range(100)]
progress[0][0] = 6
json.dump({"version": 1, "currentPyramid": 1, "currentFloor": 1, "currentRoom": 6, "mapProgress": progress,
           "completedPresets": []}, open(sys.argv[1] + "/map_progress.json", "w"))
json.dump({"toggles": ["videorewards", "buycards", "monte_help"]}, open(sys.argv[1] + "/toggles.json", "w"))
PY
    # Adventure, room 6 (the map stands on it), Play; the round starts on frame 142.
    cat >"$tmp/script.txt" <<SCRIPT
40 tap $(at 392 366)
100 tap $(at 512 284)
140 tap $(at 512 554)
282 shot $out/diamond_shown-$size.png
404 shot $out/diamond_slid-$size.png
522 shot $out/mid_shuffle-$size.png
572 shot $out/mid_shuffle2-$size.png
742 shot $out/dealing-$size.png
982 shot $out/dealt-$size.png
1002 key back
1042 shot $out/back_question-$size.png
SCRIPT
    "$bin" --headless --software --virtual-clock --size "$size" --data-dir "$tmp" --script "$tmp/script.txt" \
        --frames 1043 >/dev/null 2>&1
    rm -rf "$tmp"
done
ls "$out"
