"""Plays the game's layouts the way a plain player would, to size their stocks and to tell how often the
numbered deals are won. Used by make_layouts.py.

Everything that decides a game is done as the game does it: the covering rule of the layout deck, the card
sequence, one shuffled pack of layout cards and stock from which the deal decks take their cards, the
opening draw, one joker; for the numbered deals the seeded generator, the two shuffle passes and the rows of
the Classic game. The player sees only the faces the game shows: a free card, and in Classic the rows dealt
face up.
"""
import math
import random

W, H = 89.0, 124.0
DEAL_DECK_CARDS = 24


# ---- the covering rule of the layout deck ----

def fold(r):
    if r > 90:
        return r - 180
    if r < -90:
        return r + 180
    return r


def covers(lower, upper, steps=12):
    """Does upper (drawn later) lie over lower? Cards are (x, y, rotation) at their dealt, whole-unit places."""
    reach = math.sqrt(W * W + H * H)
    ax, ay, ar = lower
    bx, by, br = upper
    if abs(bx - ax) > reach or abs(by - ay) > reach:
        return False

    def norm(r):
        return r if r > 0 else 180 + (180 - abs(r))

    ra, rb = norm(ar), norm(br)

    def turn(x, y, deg):
        t = deg * math.pi / 180.0
        c, s = math.cos(t), math.sin(t)
        return c * x - s * y, s * x + c * y

    corners = []
    for cx, cy in ((-W / 2, -H / 2), (W / 2, -H / 2), (W / 2, H / 2), (-W / 2, H / 2)):
        px, py = turn(cx, cy, ra - rb)
        corners.append((px + ax, py + ay))
    ox, oy = turn(bx - ax, by - ay, -rb)
    cx, cy = ox + ax, oy + ay
    left, top = cx - W / 2 + 4, cy - H / 2 + 4
    right, bottom = left + (W - 6), top + (H - 6)

    def inside(px, py):
        return left <= px < right and top <= py < bottom

    if any(inside(px, py) for px, py in corners):
        return True
    for e in range(4):
        (fx, fy), (tx, ty) = corners[e], corners[(e + 1) % 4]
        sx, sy = (tx - fx) / steps, (ty - fy) / steps
        px, py = fx, fy
        for _ in range(steps):
            if inside(px, py):
                return True
            px += sx
            py += sy
    return False


def dealt_places(cards):
    """(x, y, rotation) as the deal leaves them: whole units, the rotation folded."""
    return [(math.floor(x), math.floor(y), fold(r)) for x, y, r in cards]


def covering(places):
    """For every card, the later cards that lie over it."""
    n = len(places)
    return [[j for j in range(i + 1, n) if covers(places[i], places[j])] for i in range(n)]


def free_at_start(cards):
    return sum(1 for over in covering(dealt_places(cards)) if not over)


# ---- the card sequence and the stock ----

def rank(sequence_index):
    """The value of the card made at that place of the sequence: Ace to King of each suit in turn."""
    return sequence_index % 52 % 13 + 1


def deal_deck_sizes(cards):
    cards = max(1, cards)
    decks = (cards + DEAL_DECK_CARDS - 1) // DEAL_DECK_CARDS
    return [cards - DEAL_DECK_CARDS * (decks - 1)] + [DEAL_DECK_CARDS] * (decks - 1)


def layout_game_pack(n, stock, rnd):
    """A layout game's pack of n + stock cards of the sequence, shuffled; the deal decks are made from the
    last to the first, each taking its cards from the front of the pack, and the n cards left are the
    layout, in string order. Answers (layout ranks, stock ranks in the order they are drawn)."""
    pack = [rank(i) for i in range(n + stock)]
    rnd.shuffle(pack)
    sizes = deal_deck_sizes(stock)
    decks = [None] * len(sizes)
    at = 0
    for d in reversed(range(len(sizes))):
        decks[d] = pack[at:at + sizes[d]]
        at += sizes[d]
    return pack[at:], [r for deck in decks for r in deck]


# ---- the table and the plain player ----

WILD = 0  # a joker on the pile: every card matches it


def matches(open_rank, r):
    if open_rank == WILD:
        return True
    d = abs(open_rank - r)
    return d == 1 or d == 12


class Table:
    """Cards in play: their ranks, which cards lie over which, which faces show. Classic adds rows."""

    def __init__(self):
        self.ranks, self.under, self.left, self.played, self.known, self.shown = [], [], [], [], [], []
        self.unplayed = 0

    def add(self, r, over, known, shown=True):
        i = len(self.ranks)
        self.ranks.append(r)
        self.under.append([])
        self.left.append(0)
        self.played.append(False)
        self.known.append(known)
        self.shown.append(shown)
        for j in over:
            self.under[j].append(i)
            self.left[i] += 0 if self.played[j] else 1
        self.unplayed += 1
        return i

    def add_over(self, i, over):
        """Later cards that were dealt over i after it (Classic deals its layout from the top row down)."""
        for j in over:
            self.under[j].append(i)
            self.left[i] += 1

    def free(self, i):
        return not self.played[i] and self.left[i] == 0 and self.shown[i]

    def play(self, i):
        self.played[i] = True
        self.unplayed -= 1
        for k in self.under[i]:
            self.left[k] -= 1
            if self.left[k] == 0:
                self.known[k] = True  # a free card turns face up

    def unplay(self, i, turned):
        self.played[i] = False
        self.unplayed += 1
        for k in self.under[i]:
            self.left[k] += 1
        for k in turned:
            self.known[k] = False

    def playable(self):
        return [i for i in range(len(self.ranks)) if self.free(i)]

    def after_match(self, i):
        """The game's own step after a match (Classic's rows)."""


def line_value(table, open_rank, depth):
    """The best run of matches a player sees from here, depth matches deep, among the faces showing:
    (matches, cards the run frees)."""
    if depth == 0:
        return 0, 0
    best = (0, 0)
    for i in table.playable():
        if table.known[i] and matches(open_rank, table.ranks[i]):
            best = max(best, line_from(table, i, depth))
    return best


def line_from(table, i, depth):
    """The best run that starts by playing card i: (matches, cards it frees)."""
    turned = [k for k in table.under[i] if table.left[k] == 1 and not table.known[k]]
    freed = sum(1 for k in table.under[i] if table.left[k] == 1)
    table.play(i)
    m, f = line_value(table, table.ranks[i], depth - 1)
    table.unplay(i, turned)
    return 1 + m, freed + f


def choose(table, open_rank, depth):
    """The free card a plain player plays onto the open card: the one that starts the longest run it can
    see, then the one that frees most cards, then the one with most cards under it; None when none
    matches."""
    best, best_key = None, None
    for i in table.playable():
        if not matches(open_rank, table.ranks[i]):
            continue
        key = line_from(table, i, depth) + (len(table.under[i]),)
        if best_key is None or key > best_key:
            best, best_key = i, key
    return best, best_key


def play(table, stock, jokers=1, depth=3):
    """Plays to the end: (True when the table is cleared, jokers left). stock is drawn front first, its
    first card being the opening draw."""
    stock = list(stock)
    if not stock:
        return False, jokers
    open_rank = stock.pop(0)
    while table.unplayed:
        card, _ = choose(table, open_rank, depth)
        if card is not None:
            table.play(card)
            open_rank = table.ranks[card]
            table.after_match(card)
            continue
        if jokers:
            # The joker is kept for a run it opens that goes as deep as the player looks, or for the end.
            _, after = choose(table, WILD, depth)
            if after is not None and (not stock or after[0] >= depth):
                jokers -= 1
                open_rank = WILD
                continue
        if not stock:
            return False, jokers
        open_rank = stock.pop(0)
    return True, jokers


def layout_table(places, cover=None):
    table = Table()
    over = cover if cover is not None else covering(places)
    # A card's coverers come after it in string order; add them all, then link.
    for _ in places:
        table.add(0, [], known=False)
    for i, js in enumerate(over):
        table.add_over(i, js)
    for i in range(len(places)):
        table.known[i] = table.left[i] == 0
    return table


def layout_win_rate(places, stock, games, seed, cover=None):
    cover = cover if cover is not None else covering(places)
    rnd = random.Random(seed)
    wins = 0
    for _ in range(games):
        table = layout_table(places, cover)
        layout, stock_ranks = layout_game_pack(len(places), stock, rnd)
        table.ranks = layout
        wins += play(table, stock_ranks)[0]
    return wins / games


def stock_for_rate(places, target, games, seed, lo=1, hi=160):
    """The smallest stock with which the plain player wins at least `target` of the games (the same games
    for every stock tried)."""
    cover = covering(places)
    rate = lambda s: layout_win_rate(places, s, games, seed, cover)
    if rate(hi) < target:
        return hi
    while lo < hi:
        mid = (lo + hi) // 2
        if rate(mid) >= target:
            hi = mid
        else:
            lo = mid + 1
    return lo


# ---- the 52 pickup ----

def pickup_win_rate(stock, games, seed):
    rnd = random.Random(seed)
    wins = 0
    for _ in range(games):
        places = dealt_places([(0.2 * 1024 + rnd.random() * 0.6 * 1024, 0.15 * 451 + rnd.random() * 0.7 * 451,
                                rnd.random() * 180 - 90) for _ in range(52)])
        table = layout_table(places)
        layout, stock_ranks = layout_game_pack(52, stock, rnd)
        table.ranks = layout
        wins += play(table, stock_ranks)[0]
    return wins / games


# ---- the seeded generator of the numbered deals ----

def _signed(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


class SeededRand:
    """The numbered deals' generator: the Mersenne Twister's table and twist with arithmetic right shifts
    and seeding in doubles (Python floats are IEEE doubles and never fuse the multiply and the add)."""
    N, M = 624, 397

    def __init__(self, seed):
        mt = [0] * self.N
        mt[0] = _signed(seed)
        for i in range(1, self.N):
            p = mt[i - 1]
            v = p ^ (p >> 30)
            product = 1812433253.0 * float(v)
            mt[i] = _signed(int(product + float(i)))
        self.mt, self.mti = mt, self.N

    def _twist(self):
        mt = self.mt
        for k in range(self.N):
            y = (mt[k] & 0x80000000) | (mt[(k + 1) % self.N] & 0x7FFFFFFF)
            shifted = _signed(y) >> 1
            mt[k] = _signed(mt[(k + self.M) % self.N] ^ shifted ^ (0x9908B0DF if y & 1 else 0))
        self.mti = 0

    def int32(self):
        if self.mti >= self.N:
            self._twist()
        y = self.mt[self.mti]
        self.mti += 1
        y ^= y >> 11
        y = _signed(y ^ ((y << 7) & 0x9D2C5680))
        y = _signed(y ^ ((y << 15) & 0xEFC60000))
        y ^= y >> 18
        return y & 0xFFFFFFFF

    def float(self):
        return self.int32() / 2147483647.0


def numbered_deal_seeds(count=120):
    rand = SeededRand(2147483647)
    return [rand.int32() for _ in range(count)]


def shuffle_pass(cards, offset, draw):
    """One pass of the deck's shuffle, drawing from `draw` (a seeded draw of exactly 1 keeps the last card)."""
    n = len(cards)
    last = n
    while last > offset:
        j = math.floor(draw() * (last - offset)) + offset
        last -= 1
        if j >= n:
            j = last
        cards[last], cards[j] = cards[j], cards[last]


# ---- the Classic game ----

SPACING = 0.66 * H


def slots(n):
    return [(1024 - (n * W + (n - 1) * 8)) / 2 + W / 2 + k * (W + 8) for k in range(n)]


def row_xs(count):
    """Where a row of that many cards lies: 10 and 9 in full rows, 6 in a row of 8 without its 3rd and 6th
    slot, 3 in the 1st, 4th and 7th of 7."""
    if count == 6:
        return [x for k, x in enumerate(slots(8)) if k not in (2, 5)]
    if count == 3:
        return [x for k, x in enumerate(slots(7)) if k in (0, 3, 6)]
    return slots(count)


def row_cover(upper_xs, lower_xs):
    """For each card of a row, the cards of the row one lower on the screen (drawn over it) that cover it."""
    y = 300
    return [[j for j, lx in enumerate(lower_xs)
             if covers((math.floor(ux), y, 0), (math.floor(lx), math.floor(y + SPACING), 0))] for ux in upper_xs]


class ClassicTable(Table):
    """A Classic level: six grid rows, row 0 at the bottom, row 5 hidden at the top; rows slide down when
    row 0 is cleared and a new row of the cycle 6, 3, 6, 9 comes in from the layout deck's remaining cards,
    dealt face down beneath the others."""
    CYCLE = (6, 3, 6, 9)

    def __init__(self, layout_ranks, incoming):
        super().__init__()
        self.incoming = list(incoming)
        self.cycle = 0
        self.end_phase = False
        self.xs = []
        counts = (9, 6, 3, 6, 9, 10)  # rows 5 to 0, in the order they are dealt
        rows = []
        at = 0
        for k, count in enumerate(counts):
            row = []
            for x in row_xs(count):
                face_up = k >= 2  # rows 3, 2, 1 and 0 are dealt face up
                row.append(self.add(layout_ranks[at], [], known=face_up, shown=k > 0))
                self.xs.append(x)
                at += 1
            rows.append(row)
        # Each row is covered by the row dealt after it, the one below it on the screen.
        for upper, lower in zip(rows, rows[1:]):
            self.link(upper, lower)
        self.rows = list(reversed(rows))  # rows[0] is the bottom row
        for i in range(len(self.ranks)):
            if self.left[i] == 0:
                self.known[i] = True

    def after_match(self, card):
        if any(not self.played[i] for i in self.rows[0]):
            return
        top_empty = all(self.played[i] for i in self.rows[5])
        if top_empty:
            self.end_phase = True
            return
        if self.end_phase:
            return
        self.rows = self.rows[1:] + [[]]
        for i in self.rows[4]:
            self.shown[i] = True
        count = self.CYCLE[self.cycle]
        self.cycle = (self.cycle + 1) % len(self.CYCLE)
        if len(self.incoming) < count:
            return
        row = []
        for x in row_xs(count):
            row.append(self.add(self.incoming.pop(0), [], known=False, shown=False))
            self.xs.append(x)
        self.link(row, self.rows[4])
        self.rows[5] = row

    def link(self, upper, lower):
        """The cards of row `lower`, drawn over row `upper` just above them on the screen, cover it."""
        cover = row_cover([self.xs[i] for i in upper], [self.xs[j] for j in lower])
        for i, js in zip(upper, cover):
            self.add_over(i, [lower[j] for j in js if not self.played[lower[j]]])


def classic_level(level, draw, jokers):
    """Deals Classic level `level` from `draw` and plays it; answers (won, jokers left)."""
    layout = list(range(43))
    shuffle_pass(layout, 0, draw)
    rest = layout + list(range(43, 43 + 9 + 52 * level))
    shuffle_pass(rest, 43, draw)
    ranks = [rank(i) for i in rest]
    decks = [27 - level] + [26 - level] * level
    stock = ranks[43:43 + sum(decks)]
    incoming = ranks[43 + sum(decks):]
    return play(ClassicTable(ranks[:43], incoming), stock, jokers)


def numbered_deal_levels(seed, most=5):
    """How many Classic levels the plain player clears in the numbered deal of that seed."""
    rand = SeededRand(seed)
    jokers = 1
    for level in range(1, most + 1):
        won, left = classic_level(level, rand.float, jokers)
        if not won:
            return level - 1
        jokers = left if left else 1
    return most
