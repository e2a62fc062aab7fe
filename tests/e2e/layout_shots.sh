#!/usr/bin/env bash
# Pictures of Layouts and the help pages through the real binary, for a person to look at:
#   tests/e2e/layout_shots.sh [BINARY] [OUTPUT_FOLDER]
# at 1024x600 and 480x320 (software renderer): the chooser's groups, the numbered deals' pages 1 and 10,
# every page of the various layouts, a locked level's question, the level unlocked for coins; the largest
# layout game at its start and after a round of taps on its cards; 52 pickup dealing and after its spin-in;
# the help chooser and every help page.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/e2e/stage-point.sh"
bin="${1:-$root/build/release/zendral}"
out="${2:-$root/build/shots}"
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
today="$(LC_ALL=C date '+%a %b %d %Y')"

# The largest layout (level 19, which its room locks), from its last card to its first: where to tap.
cards="$(python3 - "$root/assets/data/config.xml" <<'PY'
import sys
import xml.etree.ElementTree as ET
for group in ET.parse(sys.argv[1]).getroot().iter('group'):
    for level in group.iter('level'):
        if group.get('id') == 'random' and level.get('id') == '19':
            fields = {p.get('id'): p.get('value') for p in level.findall('property')}['layout'].split(',')
            for i in reversed(range(len(fields) // 4)):
                print(int(float(fields[4 * i])), int(float(fields[4 * i + 1])))
PY
)"

for size in 1024x600 480x320; do
    w="${size%x*}"
    h="${size#*x}"
    run() { # data folder, script, frames
        "$bin" --headless --software --virtual-clock --size "$size" --data-dir "$1" --script "$2" --frames "$3" \
            >/dev/null 2>&1
    }
    data() { # a quiet menu and 5,000 coins, today's bonus given
        mkdir -p "$1"
        echo '{"toggles":["videorewards","buycards"]}' >"$1/toggles.json"
        echo "{\"coins\":5000,\"diamonds\":3,\"lastBonusDate\":\"$today\",\"version\":\"0.02\"}" >"$1/orvandelle_mon.json"
    }
    tmp="$(mktemp -d)"

    # The chooser: Layouts (632, 282), Numbered Deals (300, 260), Various (700, 260), Next (960, 325),
    # Prev (57, 325), Back (40, 36), a level button's middle 94 and 65 units in from its corner.
    data "$tmp/a"
    {
        echo "30 tap $(at 632 282)"
        echo "70 shot $out/chooser-groups-$size.png"
        echo "80 tap $(at 300 260)"
        echo "110 shot $out/chooser-numbered-p1-$size.png"
        f=120
        for _ in 1 2 3 4 5 6 7 8 9; do echo "$f tap $(at 960 325)"; f=$((f + 6)); done
        echo "$((f + 10)) shot $out/chooser-numbered-p10-$size.png"
        echo "$((f + 20)) tap $(at 40 36)"
        f=$((f + 60))
        echo "$f tap $(at 700 260)"
        f=$((f + 30))
        echo "$f shot $out/chooser-various-p1-$size.png"
        for p in 2 3 4 5; do
            echo "$((f + 10)) tap $(at 960 325)"
            f=$((f + 20))
            echo "$f shot $out/chooser-various-p$p-$size.png"
        done
        for _ in 1 2 3; do f=$((f + 10)); echo "$f tap $(at 57 325)"; done
        echo "$((f + 10)) tap $(at 612 280)" # level 19, locked
        f=$((f + 50))
        echo "$f shot $out/chooser-locked-$size.png"
        echo "$((f + 10)) tap $(at 412 426)" # Unlock Now!
        f=$((f + 50))
        echo "$f shot $out/chooser-unlocked-$size.png"
        echo "$((f + 10)) tap $(at 612 280)"
        echo "$((f + 60)) tap $(at 512 554)" # Play
        f=$((f + 410))
        echo "$f shot $out/layout-start-$size.png"
        while read -r x y; do f=$((f + 25)); echo "$f tap $(at "$x" "$y")"; done <<<"$cards"
        f=$((f + 30))
        echo "$f shot $out/layout-played-$size.png"
    } >"$tmp/a.txt"
    run "$tmp/a" "$tmp/a.txt" $((f + 1))

    # 52 pickup: the second button of the various layouts.
    data "$tmp/b"
    cat >"$tmp/b.txt" <<SCRIPT
30 tap $(at 632 282)
80 tap $(at 700 260)
120 tap $(at 414 125)
170 tap $(at 512 554)
320 shot $out/pickup-dealing-$size.png
560 shot $out/pickup-spun-$size.png
SCRIPT
    run "$tmp/b" "$tmp/b.txt" 561

    # The help pages: How to Play (632, 366), the categories (512, 272 / 348 / 424), Next (857, 484),
    # Back (512, 484).
    data "$tmp/c"
    {
        echo "30 tap $(at 632 366)"
        echo "90 shot $out/help-chooser-$size.png"
        f=100
        for c in "classic 272 2" "adventure 348 9" "preset 424 3"; do
            read -r name y pages <<<"$c"
            echo "$f tap $(at 512 "$y")"
            f=$((f + 80))
            for p in $(seq 1 "$pages"); do
                echo "$f shot $out/help-$name-$p-$size.png"
                f=$((f + 5))
                if [ "$p" -lt "$pages" ]; then echo "$f tap $(at 857 484)"; f=$((f + 75)); fi
            done
            echo "$f tap $(at 512 484)"
            f=$((f + 80))
        done
    } >"$tmp/c.txt"
    run "$tmp/c" "$tmp/c.txt" $((f + 1))
    rm -rf "$tmp"
done
ls "$out"
