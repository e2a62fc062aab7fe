#!/usr/bin/env python3
"""Writes the Layouts levels of assets/data/config.xml (the <levelData> block of solitaireMode).

Run by hand after changing a layout:  python3 tools/layouts/make_layouts.py --write
Without --write the block is printed. Output is deterministic (fixed seeds), so a rerun without changes
leaves the document as it is.

Cards are 89 x 124 and placed by their centres in the 1024 x 451 card area; a layout may reach above the
area (negative y) and scroll down into view as it is cleared. Cards later in a string lie over earlier ones,
so every shape below is laid so that the player peels it from the front: the cards drawn last are the free
ones at the start. The script checks each layout against the game's covering rule and refuses a layout that
leaves too few cards free at the start or puts a card outside the area.
"""
import math
import random
import re
import sys
from pathlib import Path

W, H = 89.0, 124.0
AREA_W, AREA_H = 1024, 451
MIN_FREE = 4


def fold(r):
    r = (r + 180) % 360 - 180
    if r > 90:
        return r - 180
    if r < -90:
        return r + 180
    return r


def bbox_half(rot):
    a = math.radians(rot)
    c, s = abs(math.cos(a)), abs(math.sin(a))
    return (W * c + H * s) / 2, (W * s + H * c) / 2


def covers(lower, upper):
    """The game's pair test: does upper (drawn later) lie over lower?"""
    reach = math.hypot(W, H)
    ax, ay, ar = lower
    bx, by, br = upper
    if abs(bx - ax) > reach or abs(by - ay) > reach:
        return False

    def norm(r):
        return r if r > 0 else 180 + (180 - abs(r))

    ra, rb = norm(fold(ar)), norm(fold(br))

    def rot(x, y, deg):
        t = math.radians(deg)
        return x * math.cos(t) - y * math.sin(t), x * math.sin(t) + y * math.cos(t)

    corners = []
    for cx, cy in ((-W / 2, -H / 2), (W / 2, -H / 2), (W / 2, H / 2), (-W / 2, H / 2)):
        px, py = rot(cx, cy, ra - rb)
        corners.append((px + ax, py + ay))
    ox, oy = rot(bx - ax, by - ay, -rb)
    cx, cy = ox + ax, oy + ay
    left, top, width, height = cx - W / 2 + 4, cy - H / 2 + 4, W - 6, H - 6

    def inside(p):
        return left <= p[0] < left + width and top <= p[1] < top + height

    if any(inside(p) for p in corners):
        return True
    for e in range(4):
        p, q = corners[e], corners[(e + 1) % 4]
        for k in range(12):
            if inside((p[0] + (q[0] - p[0]) * k / 12, p[1] + (q[1] - p[1]) * k / 12)):
                return True
    return False


def free_at_start(cards):
    pts = [(math.floor(x), math.floor(y), r) for x, y, r, _ in cards]
    return sum(1 for i, a in enumerate(pts) if not any(covers(a, b) for b in pts[i + 1:]))


# ---- shapes: each answers a list of (x, y, rotation) in drawing order ----

def rows_pyramid(n_rows, top_y, dy, cx=512.0, dx=97.0):
    """A pyramid from its apex down; lower rows drawn later lie over the row above."""
    out = []
    for r in range(n_rows):
        n = r + 1
        for k in range(n):
            out.append((cx + (k - (n - 1) / 2) * dx, top_y + r * dy, 0))
    return out


def step_pyramid(base, bottom_y, dy, cx=512.0, dx=97.0):
    """A tall pyramid whose upper steps start above the area and scroll in."""
    out = []
    for n in range(1, base + 1):
        y = bottom_y - (base - n) * dy
        for k in range(n):
            out.append((cx + (k - (n - 1) / 2) * dx, y, 0))
    return out


def alternate(points):
    """Cards along a line that overlap their neighbours: every other card first, the rest over them, so that
    half of the line is free at the start rather than only its last card."""
    return points[0::2] + points[1::2]


def arc(cx, cy, radius, a0, a1, n, tangent=True):
    pts = []
    for i in range(n):
        a = a0 + (a1 - a0) * i / (n - 1) if n > 1 else a0
        t = math.radians(a)
        rot = fold(a + 90) if tangent else fold(a)
        pts.append((cx + radius * math.cos(t), cy + radius * math.sin(t), rot))
    return pts


def column(x, y_top, y_bottom, n, rot=0):
    return [(x, y_top + (y_bottom - y_top) * i / (n - 1), rot) for i in range(n)]


def twin_obelisks(height=8, spread=212):
    out = []
    for cx in (512 - spread, 512 + spread):
        for side in (-1, 1):
            out += column(cx + side * 46, 389 - (height - 1) * 58, 389, height)
    # Offering stones between the obelisks, clear of them and free from the start.
    out += [(512 - 100, 240, -8), (512, 200, 0), (512 + 100, 240, 8), (512 - 50, 360, 4), (512 + 50, 360, -4)]
    return out


def gate_of_the_sun(r_outer=320, r_inner=215):
    out = alternate(arc(512, 400, r_outer, 180, 360, 15))
    out += alternate(arc(512, 400, r_inner, 190, 350, 9))
    out += [(512 - 60, 360, 0), (512 + 60, 360, 0)]
    return out


def spiral(turns=1.3, n=30, a=90, b=26):
    pts = []
    for i in range(n):
        t = turns * 2 * math.pi * i / (n - 1)
        r = a + b * t
        x = 512 + r * math.cos(t) * 1.35
        y = 205 + r * math.sin(t) * 0.58
        pts.append((x, y, fold(math.degrees(t) + 90)))
    # The outer turn lies over the inner one, every other card of it on top.
    return alternate(pts)


def tomb_gate():
    out = []
    for x in (300, 724):
        out += column(x, 60, 330, 5)
        out += column(x + (60 if x < 512 else -60), 90, 360, 4, rot=0)
    # The lintel lies across the tops of the pillars, then the two doors of four cards each.
    out += [(x, 40, 90) for x in (330, 420, 512, 604, 694)]
    for x in (462, 562):
        out += column(x, 150, 360, 3)
    out += [(512, 220, 0)]
    return out


def scarab():
    out = []
    # Wings first, spread out and tilted; then the body over their roots; the head and legs last.
    for side in (-1, 1):
        for i in range(6):
            x = 512 + side * (130 + 60 * i)
            y = 190 + 18 * i
            out.append((x, y, side * (20 + 8 * i)))
    out += column(512, 130, 330, 5)
    out += [(512, 60, 90), (512 - 140, 355, -40), (512 + 140, 355, 40), (512 - 180, 110, 30), (512 + 180, 110, -30)]
    return out


def sun_disc():
    out = []
    out += [(p[0], p[1], fold(p[2] - 90)) for p in alternate(arc(512, 215, 170, 0, 330, 12, tangent=True))]
    out += [(512 - 48, 215, 0), (512 + 48, 215, 0), (512, 160, 90), (512, 270, 90)]
    rays = arc(512, 215, 320, 200, 340, 6, tangent=False)
    out += [(x, y, fold(r - 90)) for x, y, r in rays if y > 62]
    out += [(150, 340, -30), (874, 340, 30)]
    return out


def ankh():
    out = []
    out += alternate(arc(512, -40, 120, 0, 330, 12, tangent=True))
    out += [(512 - 200, 130, 90), (512 - 105, 130, 90), (512 + 105, 130, 90), (512 + 200, 130, 90)]
    out += column(512, 170, 389, 5)
    out += [(300, 330, -12), (724, 330, 12)]
    return out


def falcon_eye():
    out = []
    out += alternate(arc(512, 420, 380, 215, 325, 9, tangent=True))
    out += alternate(arc(512, 0, 380, 35, 145, 9, tangent=True))
    out += [(512, 215, 0), (450, 215, -15), (574, 215, 15)]
    out += [(512 - 330, 330, -60), (512 + 330, 330, 60)]
    return out


def sphinx():
    out = []
    # Pyramids far behind, then the raised haunch, the long back in two rows of cards lying on their side,
    # the head with its headdress, and the paws in front.
    out += rows_pyramid(3, 40, 45, cx=830, dx=92)
    out += alternate([(690 + 95 * i, 130, 90) for i in range(3)])
    for y in (205, 285):
        out += alternate([(420 + 95 * i, y, 90) for i in range(6)])
    out += [(215, 150, -20), (325, 150, 20), (270, 110, 0), (270, 200, 0)]
    out += [(230, 370, 90), (350, 370, 90), (470, 370, 90)]
    return out


def grid_stack(cols, rows_, x0, y0, dx, dy, tilt=0.0):
    out = []
    for r in range(rows_):
        for c in range(cols):
            out.append((x0 + c * dx, y0 + r * dy, tilt * (1 if (r + c) % 2 else -1)))
    return out


def burial_chamber():
    """Three layers of a 4 x 3 grid of slabs, each a little to the right of the one under it: the top layer is
    free at the start and each slab played shows a corner of the one below."""
    out = []
    for layer in range(3):
        out += grid_stack(4, 3, 270 + layer * 34, 70 + layer * 4, 150, 127, tilt=0 if layer % 2 == 0 else 5)
    return out


def dune_waves(n_waves=3, per=11):
    out = []
    for w in range(n_waves):
        pts = []
        for i in range(per):
            x = 90 + (844 / (per - 1)) * i
            y = 90 + w * (270 / (n_waves - 1)) + 25 * math.sin(i * 0.9 + w)
            rot = fold(math.degrees(math.atan(27 * math.cos(i * 0.9 + w) * 0.9 / (844 / (per - 1)))))
            pts.append((x, y, rot))
        out += alternate(pts)
    return out


def classic_rows():
    """The Classic grid as it stands at the deal (the hidden top row left out), for the button picture."""
    out = []
    slots = lambda n: [(1024 - (n * 89 + (n - 1) * 8)) / 2 + 44.5 + k * 97 for k in range(n)]
    for y, n, skip in ((61, 8, (2, 5)), (143, 7, (1, 2, 4, 5)), (225, 8, (2, 5)), (307, 9, ()), (389, 10, ())):
        out += [(x, y, 0) for k, x in enumerate(slots(n)) if k not in skip]
    return out


def pickup_scatter():
    """A fixed scatter for the button picture; the game deals a new one every time."""
    rnd = random.Random(52)
    return [(0.2 * 1024 + rnd.random() * 0.6 * 1024, 0.15 * 451 + rnd.random() * 0.7 * 451, rnd.random() * 180 - 90)
            for _ in range(52)]


# ---- the levels ----

FREE = [
    ("Pyramid", lambda: rows_pyramid(7, 40, 58)),
    ("Twin Obelisks", twin_obelisks),
    ("Gate of the Sun", gate_of_the_sun),
    ("Spiral of Ra", spiral),
    ("Tomb Gate", tomb_gate),
    ("Scarab", scarab),
    ("Sun Disc", sun_disc),
    ("Step Pyramid", lambda: step_pyramid(9, 389, 60)),
    ("Ankh", ankh),
    ("Eye of the Falcon", falcon_eye),
    ("Sphinx", sphinx),
    ("Burial Chamber", burial_chamber),
    ("Dunes", dune_waves),
]

# The adventure's rooms play these by mapid; they sit locked in the chooser until the room is passed. A room
# deals only cards / (1.5 x difficulty) stock cards and one or two jokers, so its layouts are open: stones of
# two cards each, the upper one free from the start, laid out on a grid of nine columns and three rows that do
# not touch, in the figure the name says.
ROOM_FIGURES = {
    "Pyramid": ["...XXX...", ".XXXXXX..", "XXXXXXXXX"],
    "Obelisks": ["XX..X..XX", "XX.X.X.XX", "XXXX.XXXX"],
    "Gate": ["XXXXXXXXX", "XX.....XX", "XXX.X.XXX"],
    "Spiral": ["XXXXXXXXX", "X.XXXX..X", "XXXXX..XX"],
    "Chamber": ["XXX...XXX", "XXXXXXXXX", "XXX...XXX"],
    "Dunes": ["X..XX..XX", "XXX..XXX.", "XXXXXXXXX"],
    "Steps": ["......XXX", "...XXXXXX", "XXXXXXXXX"],
    "Sphinx": ["XX...XXX.", "XXXXXXXXX", "XXXX...XX"],
    "Scarab": ["X.X.X.X.X", ".XXXXXXX.", "XX.XXX.XX"],
}


def room_layout(figure, variant):
    lower, upper = [], []
    for row, marks in enumerate(figure):
        # Every other variant shows the figure mirrored.
        for col, mark in enumerate(marks[::-1] if variant % 2 else marks):
            if mark != "X":
                continue
            x, y = 88 + 106 * col, 72 + 140 * row
            tilt = (-1) ** (row + col) * (3 + 2 * variant)
            lower.append((x - 6, y - 8, -tilt))
            upper.append((x + 6, y + 6, tilt))
    return lower + upper


ADVENTURE_SHAPES = [(name, lambda v, f=figure: room_layout(f, v)) for name, figure in ROOM_FIGURES.items()]
ADJECTIVES = ["Sandstone", "Golden", "Sunken", "Royal", "Hidden"]
MIN_ADVENTURE_CARDS = 36  # the action rooms place scepters up to card index 33


PROBLEMS = []


def check(name, cards):
    for x, y, r, _ in cards:
        hx, hy = bbox_half(fold(r))
        if x - hx < 0 or x + hx > AREA_W or y + hy > AREA_H:
            PROBLEMS.append(f"{name}: card at ({x:.1f}, {y:.1f}) rotated {r:.1f} leaves the card area")
    free = free_at_start(cards)
    if free < MIN_FREE:
        PROBLEMS.append(f"{name}: only {free} cards free at the start")
    return free


def fmt(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def layout_string(cards):
    return "".join(f"{fmt(x)},{fmt(y)},{fmt(r)},{face}," for x, y, r, face in cards)


def draws_to_clear(cards, games=400, seed=7):
    """Plays the layout many times the way a plain player would, with an endless stock and no joker: take a
    free card one rank up or down from the open card (the one that frees most cards first), else turn the
    next stock card. Answers, for each game, how many stock cards it turned before the layout was clear."""
    pts = [(math.floor(x), math.floor(y), r) for x, y, r, _ in cards]
    n = len(pts)
    over = [[j for j in range(i + 1, n) if covers(pts[i], pts[j])] for i in range(n)]
    under = [[i for i in range(n) if j in over[i]] for j in range(n)]
    rnd = random.Random(seed)
    out = []
    for _ in range(games):
        ranks = [rnd.randint(1, 13) for _ in range(n)]
        left = [len(o) for o in over]
        played = [False] * n
        open_rank, draws, cleared = rnd.randint(1, 13), 1, 0
        while cleared < n:
            best = None
            for i in range(n):
                if not played[i] and left[i] == 0:
                    d = abs(ranks[i] - open_rank)
                    if (d == 1 or d == 12) and (best is None or len(under[i]) > len(under[best])):
                        best = i
            if best is None:
                open_rank, draws = rnd.randint(1, 13), draws + 1
                continue
            played[best], open_rank, cleared = True, ranks[best], cleared + 1
            for k in under[best]:
                left[k] -= 1
        out.append(draws)
    return sorted(out)


def decksize(cards):
    """The stock with which a plain player clears the layout in half of the games; the joker and a
    player's care make it better than even."""
    draws = draws_to_clear(cards)
    return max(16, draws[len(draws) // 2])


def clear_rate(cards, stock):
    draws = draws_to_clear(cards)
    return sum(1 for d in draws if d <= stock) / len(draws)


def adventure_faces(cards, mapid):
    """Golden cards for the collect rooms and cobweb cards for the preset rooms, more of both further in."""
    rnd = random.Random(1000 + mapid)
    n = len(cards)
    idx = list(range(n))
    rnd.shuffle(idx)
    golden = set(idx[:5 + mapid // 12])
    webs = set(idx[5 + mapid // 12:5 + mapid // 12 + 4 + mapid // 8])
    return [(x, y, r, "collect" if i in golden else "spiderweb" if i in webs else "false")
            for i, (x, y, r) in enumerate(cards)]


def level(level_id, mapid, name, cards, deck):
    return (f'                        <level id="{level_id}" mapid="{mapid}">\n'
            f'                            <property id="description" value="{name}"/>\n'
            f'                            <property id="layout" value="{layout_string(cards)}"/>\n'
            f'                            <property id="decksize" value="{deck}"/>\n'
            f'                            <property id="cost" value="0"/>\n'
            f'                        </level>\n')


def build():
    report = []
    levels = []
    with_faces = lambda pts: [(x, y, r, "false") for x, y, r in pts]
    classic = with_faces(classic_rows())
    levels.append(level(1, 0, "Classic", classic, 24))
    pickup = with_faces(pickup_scatter())
    levels.append(level(2, 0, "52 Pickup", pickup, 34))
    next_id = 3
    for name, make in FREE:
        cards = with_faces(make())
        free = check(name, cards)
        deck = decksize(cards)
        report.append(f"{next_id:3} {name:28} {len(cards):3} cards {free:3} free  stock {deck}")
        levels.append(level(next_id, 0, name, cards, deck))
        next_id += 1
    for mapid in range(1, 46):
        shape, make = ADVENTURE_SHAPES[(mapid - 1) % len(ADVENTURE_SHAPES)]
        variant = (mapid - 1) // len(ADVENTURE_SHAPES)
        name = f"{ADJECTIVES[variant]} {shape}"
        pts = make(variant)
        if len(pts) < MIN_ADVENTURE_CARDS:
            PROBLEMS.append(f"{name}: {len(pts)} cards, fewer than the rooms need")
        cards = adventure_faces(pts, mapid)
        free = check(name, cards)
        deck = decksize(cards)
        # An adventure room deals cards / 1.5 stock cards at difficulty 1.
        room = clear_rate(cards, int(len(cards) / 1.5))
        report.append(f"{next_id:3} {name:28} {len(cards):3} cards {free:3} free  stock {deck}"
                      f"  mapid {mapid}  room at difficulty 1 clears {100 * room:.0f}%")
        levels.append(level(next_id, mapid, name, cards, deck))
        next_id += 1
    return "".join(levels), report


def main():
    block, report = build()
    print("\n".join(report), file=sys.stderr)
    if PROBLEMS:
        raise SystemExit("\n".join(PROBLEMS))
    if "--write" not in sys.argv:
        print(block, end="")
        return
    path = Path(__file__).resolve().parents[2] / "assets" / "data" / "config.xml"
    text = path.read_text(encoding="utf-8")
    pattern = re.compile(r'(<group id="random">.*?<levels>\n)(.*?)(                    </levels>)', re.S)
    start = text.index("<solitaireMode>")
    end = text.index("</solitaireMode>")
    section, n = pattern.subn(lambda m: m.group(1) + block + m.group(3), text[start:end], count=1)
    if n != 1:
        raise SystemExit("no <levels> of group random found in solitaireMode")
    path.write_text(text[:start] + section + text[end:], encoding="utf-8")


if __name__ == "__main__":
    main()
