#!/usr/bin/env bash
# Pictures of the main menu and its dialogs at four window sizes, for a person to look at:
#   tests/e2e/shots.sh [BINARY] [OUTPUT_FOLDER]
# menu, options, quit question, daily bonus (a wallet saved yesterday), the pause overlay of a game and the
# dim layer of a system pause, each at 1280x720, 1024x600, 800x480 and 480x320 (software renderer).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$root/build/release/zendral}"
out="${2:-$root/build/shots}"
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

for size in 1280x720 1024x600 800x480 480x320; do
    w="${size%x*}"
    h="${size#*x}"
    # Stage units (1024 x 600, letterboxed) to window pixels.
    at() { awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1024 < h / 600) ? w / 1024 : h / 600
        printf "%d %d", (w - 1024 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'; }
    run() { # data folder, script, frames
        "$bin" --headless --software --virtual-clock --size "$size" --data-dir "$1" --script "$2" --frames "$3" \
            >/dev/null 2>&1
    }
    tmp="$(mktemp -d)"
    quiet='{"toggles":["videorewards","buycards"]}'

    mkdir -p "$tmp/a" && echo "$quiet" >"$tmp/a/toggles.json"
    cat >"$tmp/a.txt" <<SCRIPT
40 shot $out/menu-$size.png
50 tap $(at 40 35)
100 shot $out/options-$size.png
110 tap $(at 663 550)
160 key back
200 shot $out/quit-$size.png
SCRIPT
    run "$tmp/a" "$tmp/a.txt" 201

    mkdir -p "$tmp/b" && echo "$quiet" >"$tmp/b/toggles.json"
    yesterday="$(LC_ALL=C date -d yesterday '+%a %b %d %Y')"
    echo "{\"coins\":1250,\"diamonds\":3,\"lastBonusDate\":\"$yesterday\",\"version\":\"0.02\"}" \
        >"$tmp/b/orvandelle_mon.json"
    echo "60 shot $out/dailybonus-$size.png" >"$tmp/b.txt"
    run "$tmp/b" "$tmp/b.txt" 61

    mkdir -p "$tmp/c" && echo "$quiet" >"$tmp/c/toggles.json"
    cat >"$tmp/c.txt" <<SCRIPT
20 tap $(at 390 281)
60 tap $(at 390 470)
100 tap $(at 940 510)
140 shot $out/pause-$size.png
SCRIPT
    run "$tmp/c" "$tmp/c.txt" 141

    mkdir -p "$tmp/d" && echo "$quiet" >"$tmp/d/toggles.json"
    printf '40 focus out\n45 shot %s\n' "$out/dim-$size.png" >"$tmp/d.txt"
    run "$tmp/d" "$tmp/d.txt" 46
    rm -rf "$tmp"
done
ls "$out"
