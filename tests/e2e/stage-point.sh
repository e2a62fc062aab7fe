# Sourced by the look-at scripts: `at X Y` prints the window pixel of a stage point (1024 x 600, letterboxed)
# in a window of $w x $h.
at() { awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 1024 < h / 600) ? w / 1024 : h / 600
    printf "%d %d", (w - 1024 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'; }
