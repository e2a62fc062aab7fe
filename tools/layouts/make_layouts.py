#!/usr/bin/env python3
"""Writes the Layouts levels of assets/data/config.xml (the <levels> of group random in solitaireMode).

Run by hand after changing a layout:  python3 tools/layouts/make_layouts.py --write
Without --write the block is printed. Output is deterministic (fixed seeds), so a rerun without changes
leaves the document as it is. --deals also reports how the 120 numbered deals play.

Cards are 89 x 124 and placed by their centres in the 1024 x 451 card area. Every layout lies wholly inside
the area at the deal, so that its picture on the chooser's button shows every card and nothing waits above
the screen. Cards later in a string lie over earlier ones, so every shape below is laid so that the player
peels it from the front: the cards drawn last are the free ones at the start. The script checks each layout
against the game's covering rule and refuses one that leaves too few cards free at the start or puts a card
outside the area.

Each layout's stock (decksize) is the one with which a plain player (layout_play.py: the longest run it can
see a few matches ahead, a joker kept for a long run or the end) wins about TARGET of the games, each game
dealt as the game deals it: one shuffled pack of the layout's cards and the stock, the deal decks taken from
its front, the opening draw, one joker.
"""
import math
import multiprocessing
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import layout_play as play  # noqa: E402

W, H = play.W, play.H
AREA_W, AREA_H = 1024, 451
MIN_FREE = 4
TARGET = 0.55  # the middle of the 40-70 % a layout should be won in
SEARCH_GAMES, SEARCH_SEED = 400, 7
REPORT_GAMES, REPORT_SEED = 2000, 11
WORKERS = 4
fold = play.fold


def bbox_half(rot):
    a = math.radians(rot)
    c, s = abs(math.cos(a)), abs(math.sin(a))
    return (W * c + H * s) / 2, (W * s + H * c) / 2


def inside(x, y, r):
    hx, hy = bbox_half(fold(r))
    return x - hx >= 0 and x + hx <= AREA_W and y - hy >= 0 and y + hy <= AREA_H


# ---- shapes: each answers a list of (x, y, rotation) in drawing order ----

def rows_pyramid(n_rows, top_y, dy, cx=512.0, dx=97.0):
    """A pyramid from its apex down; lower rows drawn later lie over the row above."""
    out = []
    for r in range(n_rows):
        n = r + 1
        for k in range(n):
            out.append((cx + (k - (n - 1) / 2) * dx, top_y + r * dy, 0))
    return out


def step_pyramid(counts=(1, 3, 5, 7, 9, 11), top_y=64, dy=65, dx=88):
    """Terraces of upright cards standing in columns, each terrace two cards wider than the one above it and
    drawn over it, so that every card waits for the one in front of it."""
    out = []
    for t, n in enumerate(counts):
        for k in range(n):
            out.append((512 + (k - (n - 1) / 2) * dx, top_y + t * dy, 0))
    return out


def alternate(points):
    """Cards along a line that overlap their neighbours: every other card first, the rest over them, so that
    half of the line is free at the start rather than only its last card."""
    return points[0::2] + points[1::2]


def arc(cx, cy, radius, a0, a1, n, tangent=True, ry=None):
    ry = radius if ry is None else ry
    pts = []
    for i in range(n):
        a = a0 + (a1 - a0) * i / (n - 1) if n > 1 else a0
        t = math.radians(a)
        rot = _turn(a + 90 if tangent else a)
        pts.append((cx + radius * math.cos(t), cy + ry * math.sin(t), rot))
    return pts


def _turn(deg):
    """Degrees brought into -90 to 90, as the game draws a card (half turns look the same)."""
    return fold((deg + 180) % 360 - 180)


def column(x, y_top, y_bottom, n, rot=0):
    return [(x, y_top + (y_bottom - y_top) * i / (n - 1), rot) for i in range(n)]


def twin_obelisks(height=7, spread=212):
    out = []
    for cx in (512 - spread, 512 + spread):
        for side in (-1, 1):
            out += column(cx + side * 46, 389 - (height - 1) * 54.5, 389, height)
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
        pts.append((x, y, _turn(math.degrees(t) + 90)))
    # The outer turn lies over the inner one, every other card of it on top.
    return alternate(pts)


def tomb_gate():
    out = []
    for x in (300, 724):
        out += column(x, 66, 330, 5)
        out += column(x + (60 if x < 512 else -60), 90, 360, 4, rot=0)
    # The lintel lies across the tops of the pillars, then the two doors of three cards each.
    out += [(x, 46, 90) for x in (330, 420, 512, 604, 694)]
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
    out += [(x, y, _turn(r - 90)) for x, y, r in alternate(arc(512, 225, 170, 0, 330, 12, tangent=True))]
    out += [(512 - 48, 225, 0), (512 + 48, 225, 0), (512, 170, 90), (512, 280, 90)]
    rays = arc(512, 225, 320, 200, 340, 6, tangent=False)
    out += [(x, y, _turn(r - 90)) for x, y, r in rays if inside(x, y, _turn(r - 90))]
    out += [(150, 340, -30), (874, 340, 30)]
    return out


def ankh():
    """The loop as a wreath of cards pointing at its middle, the crossbar of cards lying on their side, the
    stem standing under it, and an offering on either side."""
    out = []
    out += alternate(arc(512, 142, 110, 0, 330, 12, ry=72))
    out += [(300, 250, 90), (395, 250, 90), (629, 250, 90), (724, 250, 90)]
    out += column(512, 262, 389, 3)
    out += [(250, 360, -12), (774, 360, 12)]
    return out


def falcon_eye():
    out = []
    out += alternate(arc(512, 440, 360, 215, 325, 9))
    out += alternate(arc(512, 20, 360, 35, 145, 9))
    out += [(512, 230, 0), (450, 230, -15), (574, 230, 15)]
    out += [(512 - 330, 330, -60), (512 + 330, 330, 60)]
    return out


def sphinx():
    out = []
    # Pyramids far behind, then the raised haunch, the long back in two rows of cards lying on their side,
    # the head with its headdress, and the paws in front.
    out += rows_pyramid(3, 64, 45, cx=830, dx=92)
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
    ("Pyramid", lambda: rows_pyramid(7, 62, 54.5)),
    ("Twin Obelisks", twin_obelisks),
    ("Gate of the Sun", gate_of_the_sun),
    ("Spiral of Ra", spiral),
    ("Tomb Gate", tomb_gate),
    ("Scarab", scarab),
    ("Sun Disc", sun_disc),
    ("Step Pyramid", step_pyramid),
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
            x, y = 88 + 106 * col, 78 + 148 * row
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
        if not inside(x, y, r):
            PROBLEMS.append(f"{name}: card at ({x:.1f}, {y:.1f}) rotated {r:.1f} leaves the card area")
    free = play.free_at_start([(x, y, r) for x, y, r, _ in cards])
    if free < MIN_FREE:
        PROBLEMS.append(f"{name}: only {free} cards free at the start")
    return free


def fmt(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def layout_string(cards):
    return "".join(f"{fmt(x)},{fmt(y)},{fmt(r)},{face}," for x, y, r, face in cards)


def as_dealt(cards):
    """The places the game deals the cards to, read back from the text that is written."""
    return play.dealt_places([(float(fmt(x)), float(fmt(y)), float(fmt(r))) for x, y, r, _ in cards])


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


def sized(job):
    """The layout's stock for the target, and a report line with the share of games won with it (measured
    on other games than the ones the stock was chosen on)."""
    name, cards, extra = job
    before = len(PROBLEMS)
    free = check(name, cards)
    places = as_dealt(cards)
    deck = play.stock_for_rate(places, TARGET, SEARCH_GAMES, SEARCH_SEED)
    rate = play.layout_win_rate(places, deck, REPORT_GAMES, REPORT_SEED)
    line = f"{name:22} {len(cards):3} cards {free:3} free  stock {deck:3}  won {100 * rate:3.0f}%{extra}"
    return deck, line, PROBLEMS[before:]


def build():
    report = []
    with_faces = lambda pts: [(x, y, r, "false") for x, y, r in pts]
    levels = [(1, 0, "Classic", with_faces(classic_rows()), 24)]
    pickup_stock = int(52 / 1.5)
    levels.append((2, 0, "52 Pickup", with_faces(pickup_scatter()), pickup_stock))
    rate = play.pickup_win_rate(pickup_stock, REPORT_GAMES // 4, REPORT_SEED)
    report.append(f"  2 {'52 Pickup':22}  52 cards, a new scatter each game  stock {pickup_stock:3}"
                  f"  won {100 * rate:3.0f}%")
    jobs = [(name, with_faces(make()), "", 0) for name, make in FREE]
    for mapid in range(1, 46):
        shape, make = ADVENTURE_SHAPES[(mapid - 1) % len(ADVENTURE_SHAPES)]
        variant = (mapid - 1) // len(ADVENTURE_SHAPES)
        name = f"{ADJECTIVES[variant]} {shape}"
        pts = make(variant)
        if len(pts) < MIN_ADVENTURE_CARDS:
            PROBLEMS.append(f"{name}: {len(pts)} cards, fewer than the rooms need")
        jobs.append((name, adventure_faces(pts, mapid), f"  mapid {mapid}", mapid))
    # Every layout's plays are seeded on their own, so the work can be shared out and still come out the same.
    with multiprocessing.Pool(WORKERS) as pool:
        results = pool.map(sized, [(name, cards, extra) for name, cards, extra, _ in jobs])
    for level_id, ((name, cards, _, mapid), (deck, line, problems)) in enumerate(zip(jobs, results), start=3):
        report.append(f"{level_id:3} {line}")
        PROBLEMS.extend(problems)
        levels.append((level_id, mapid, name, cards, deck))
    return "".join(level(*args) for args in levels), report


def deals_report():
    """How many levels of each numbered deal the plain player clears, and how often a Classic deal of the
    system's random numbers is won (its first level cleared)."""
    seeds = play.numbered_deal_seeds()
    levels = [play.numbered_deal_levels(seed) for seed in seeds]
    lines = ["Numbered deals, levels cleared by the plain player (deal: levels):"]
    for start in range(0, 120, 20):
        lines.append("  " + " ".join(f"{start + k + 1}:{levels[start + k]}" for k in range(20)))
    won = sum(1 for n in levels if n >= 1)
    lines.append(f"  won (level 1 cleared) {won} of 120 = {100 * won / 120:.0f}%;"
                 f" level 2 cleared {sum(1 for n in levels if n >= 2)}, level 3 {sum(1 for n in levels if n >= 3)}")
    rnd = random.Random(REPORT_SEED)
    games = 1000
    wins = sum(play.classic_level(1, rnd.random, 1)[0] for _ in range(games))
    lines.append(f"  a Classic deal of the system's random numbers: level 1 cleared in {100 * wins / games:.0f}%"
                 f" of {games}")
    return lines


def main():
    block, report = build()
    print("\n".join(report), file=sys.stderr)
    if "--deals" in sys.argv:
        print("\n".join(deals_report()), file=sys.stderr)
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
