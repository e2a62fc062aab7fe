#include "tests/support/PlainPlayer.h"

#include "src/Settings.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/deck/cRowRound.h"
#include "src/scenes/map/cAttackRound.h"
#include "src/scenes/map/cMonteRound.h"
#include "src/scenes/map/cPresetRoom.h"
#include "src/scenes/map/cRowRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace test_support {
namespace {

constexpr double kW = 89; // the card on the logical stage
constexpr double kH = 124;

struct Placed {
    double x = 0;
    double y = 0;
    double rotation = 0;
};

// The game's covering test, run on cards of the real size laid at given places.
class Covering {
public:
    static Covering& get() {
        static Covering c;
        return c;
    }
    // over[i]: the cards dealt after card i that lie over it. A table laid before is answered from memory.
    const std::vector<std::vector<int>>& over(const std::vector<Placed>& places) {
        std::vector<double> key;
        for (const Placed& p : places) {
            key.insert(key.end(), {std::floor(p.x), std::floor(p.y), p.rotation});
        }
        const auto known = tables_.find(key);
        if (known != tables_.end()) {
            return known->second;
        }
        ensure(places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            put(*cards_[i], places[i]);
        }
        std::vector<std::vector<int>> out(places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                if (deck_->covers(*cards_[i], *cards_[j], reach_)) {
                    out[i].push_back(static_cast<int>(j));
                }
            }
        }
        return tables_.emplace(std::move(key), std::move(out)).first->second;
    }
    // Whether a card of a row lies under a card of the row below it (drawn over it), by their x.
    bool rowCovers(double xUpperRow, double xLowerRow) {
        const auto key = std::make_pair(std::llround(xUpperRow * 2), std::llround(xLowerRow * 2));
        const auto found = rows_.find(key);
        if (found != rows_.end()) {
            return found->second;
        }
        ensure(2);
        put(*cards_[0], {xUpperRow, std::floor(cRowRound::rowY(1, kH)), 0});
        put(*cards_[1], {xLowerRow, std::floor(cRowRound::rowY(0, kH)), 0});
        const bool b = deck_->covers(*cards_[0], *cards_[1], reach_);
        rows_.emplace(key, b);
        return b;
    }

private:
    Covering() : deck_(std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false)) {}
    void ensure(std::size_t n) {
        while (cards_.size() < n) {
            deck_->newCardFromSequence();
            cards_.push_back(deck_->dealNext(0, 0, 0, true, true));
        }
        reach_ = std::sqrt(kW * kW + kH * kH);
    }
    static void put(cCard& card, const Placed& p) {
        card.setX(std::floor(p.x));
        card.setY(std::floor(p.y));
        card.setRotation(p.rotation);
    }
    std::shared_ptr<cDeck> deck_;
    std::vector<std::shared_ptr<cCard>> cards_;
    std::map<std::pair<long long, long long>, bool> rows_;
    std::map<std::vector<double>, std::vector<std::vector<int>>> tables_;
    double reach_ = 0;
};

enum class Goal { AllCards, Rows, Target, Golden, Hits };

struct Card {
    int rank = 0;
    bool scepter = false;
    bool golden = false;
    int webs = 0;
    bool inPlay = false; // on the table (the rows of a row round come in as they slide)
    bool played = false;
    bool shown = true;   // the hidden top row of the standard round cannot be played
    bool faceUp = false; // the player knows it
    bool toward = false; // it lies over what the room asks for
    double x = 0;        // row rounds: the card's x in its row
    std::vector<int> over;
};

class Game {
public:
    std::vector<Card> cards;
    std::vector<int> stock;
    std::size_t drawn = 0;
    int jokers = 0;
    Goal goal = Goal::AllCards;
    int target = -1;
    int hitsNeeded = 0;
    int hits = 0;
    int goldenLeft = 0;
    double clock = std::numeric_limits<double>::infinity();
    double elapsed = 0;

    // Row rounds.
    const cRowRound::Rules* rules = nullptr;
    cRowRound::Grid grid{};
    cRowRound::RowState rowState;
    std::vector<std::shared_ptr<cCard>>* tokens = nullptr; // the grid's cells name cards by these
    std::unordered_map<const cCard*, int>* tokenIndex = nullptr;
    std::size_t nextRowCard = 0;                      // the first card of the rows still to come
    std::vector<PlainPlayer::Move>* record = nullptr; // the moves as they are played, when asked for

    bool play() {
        refreshFaces();
        draw(); // the opening draw
        elapsed = 0;
        while (!goalReached()) {
            if (elapsed > clock) {
                return false;
            }
            const int move = bestMove();
            if (move >= 0) {
                match(move);
            } else if (drawn < stock.size()) {
                draw();
                note(PlainPlayer::Move::Kind::Stock);
            } else if (jokers > 0) {
                --jokers;
                wild_ = true;
                elapsed += PlainPlayer::SECONDS_A_MOVE;
                note(PlainPlayer::Move::Kind::Joker);
            } else {
                return false;
            }
        }
        return true;
    }

    void markToward(int card) {
        // Every card lying over it, however deep, is in the way.
        std::vector<int> todo{card};
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            for (const int o : cards[static_cast<std::size_t>(c)].over) {
                if (!cards[static_cast<std::size_t>(o)].toward) {
                    cards[static_cast<std::size_t>(o)].toward = true;
                    todo.push_back(o);
                }
            }
        }
    }

private:
    int open_ = 0;
    bool wild_ = false;
    std::vector<char> known_;
    std::vector<char> trial_; // cards played in the look-ahead

    bool free(std::size_t i) const {
        const Card& c = cards[i];
        if (!c.inPlay || c.played || trial_[i]) {
            return false;
        }
        for (const int o : c.over) {
            if (!cards[static_cast<std::size_t>(o)].played && !trial_[static_cast<std::size_t>(o)]) {
                return false;
            }
        }
        return true;
    }
    bool fits(int open, bool wild, const Card& c) const {
        if (c.scepter || wild) {
            return true;
        }
        const int d = std::abs(c.rank - open);
        return d == 1 || d == 12;
    }
    bool candidate(std::size_t i, int open, bool wild) const {
        const Card& c = cards[i];
        return known_[i] && c.shown && c.webs == 0 && free(i) && fits(open, wild, c);
    }

    void refreshFaces() {
        trial_.assign(cards.size(), 0);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (free(i)) {
                cards[i].faceUp = true;
            }
        }
    }

    void draw() {
        open_ = stock[drawn++];
        wild_ = false;
        elapsed += PlainPlayer::SECONDS_A_MOVE;
    }

    bool goalReached() const {
        switch (goal) {
        case Goal::Rows:
            return cRowRound::gridEmpty(grid);
        case Goal::Target:
            return cards[static_cast<std::size_t>(target)].played;
        case Goal::Golden:
            return goldenLeft <= 0;
        case Goal::Hits:
            return hits >= hitsNeeded;
        case Goal::AllCards:
            break;
        }
        return std::all_of(cards.begin(), cards.end(), [](const Card& c) { return c.played; });
    }

    // The longest run of matches from here among the cards the player can see now.
    int chain(int open, bool wild, int depth) {
        if (depth <= 0) {
            return 0;
        }
        int best = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!candidate(i, open, wild)) {
                continue;
            }
            trial_[i] = 1;
            const Card& c = cards[i];
            best = std::max(best, 1 + chain(c.scepter ? open : c.rank, c.scepter ? wild : false, depth - 1));
            trial_[i] = 0;
            if (best >= depth) {
                break;
            }
        }
        return best;
    }

    int freedBy(std::size_t m) {
        trial_[m] = 1;
        int n = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (i != m && !cards[i].played && cards[i].inPlay &&
                std::find(cards[i].over.begin(), cards[i].over.end(), static_cast<int>(m)) != cards[i].over.end() &&
                free(i)) {
                ++n;
            }
        }
        trial_[m] = 0;
        return n;
    }

    int bestMove() {
        known_.resize(cards.size());
        trial_.assign(cards.size(), 0);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            known_[i] = cards[i].faceUp ? 1 : 0;
        }
        int best = -1;
        double bestScore = -1;
        for (std::size_t m = 0; m < cards.size(); ++m) {
            if (!candidate(m, open_, wild_)) {
                continue;
            }
            const Card& c = cards[m];
            double score = 0;
            if (static_cast<int>(m) == target || c.scepter) {
                score += 1e6; // what the room asks for, free now
            } else if (c.golden && goal == Goal::Golden) {
                score += 1e5;
            }
            trial_[m] = 1;
            score +=
                100 * (1 + chain(c.scepter ? open_ : c.rank, c.scepter ? wild_ : false, PlainPlayer::LOOK_AHEAD - 1));
            trial_[m] = 0;
            score += (c.toward ? 50 : 0) + 2 * freedBy(m);
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(m);
            }
        }
        return best;
    }

    void note(PlainPlayer::Move::Kind kind, double x = 0, double y = 0, bool bSlide = false) {
        if (record) {
            record->push_back({kind, x, y, bSlide});
        }
    }
    // The grid row that holds a row round's card.
    int gridRowOf(int card) const {
        const cCard* token = (*tokens)[static_cast<std::size_t>(card)].get();
        for (std::size_t r = 0; r < grid.size(); ++r) {
            for (const auto& cell : grid[r]) {
                if (cell.get() == token) {
                    return static_cast<int>(r);
                }
            }
        }
        return -1;
    }

    void match(int move) {
        Card& c = cards[static_cast<std::size_t>(move)];
        const int row = rules ? gridRowOf(move) : -1;
        c.played = true;
        if (c.scepter) {
            ++hits; // thrown at once; the open card under it is the open card again
        } else {
            open_ = c.rank;
            wild_ = false;
        }
        if (c.golden) {
            --goldenLeft;
        }
        elapsed += PlainPlayer::SECONDS_A_MOVE;
        const bool bSlide = rules && rowsAfterMatch(move);
        note(PlainPlayer::Move::Kind::Card, c.x, cRowRound::rowY(row, kH), bSlide);
        refreshFaces();
        // Every match wears a layer off each web card that is free at that moment.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].webs > 0 && free(i)) {
                --cards[i].webs;
            }
        }
    }

    // Answers whether the rows slid.
    bool rowsAfterMatch(int move) {
        cRowRound::removeFromGrid(grid, (*tokens)[static_cast<std::size_t>(move)].get());
        const double left = static_cast<double>(cards.size() - nextRowCard);
        const cRowRound::RowCheck check = cRowRound::checkShiftDown(*rules, grid, rowState, left);
        if (!check.bSlide) {
            return false;
        }
        elapsed += cRowRound::SLIDE_SECONDS;
        cRowRound::shiftDown(grid);
        for (const auto& row : grid) {
            for (const auto& cell : row) {
                if (cell) {
                    cards[static_cast<std::size_t>(tokenIndex->at(cell.get()))].shown = true;
                }
            }
        }
        if (check.incoming > 0) {
            dealRow(5, check.incoming, cRowRound::rowShape(*rules, check.incoming).bFaceUp, !rules->bHiddenTopRow);
        }
        return true;
    }

public:
    // Deals the next `count` row cards into a grid row, each under the overlapping cards of the row below.
    void dealRow(std::int32_t gridRow, std::int32_t count, bool bFaceUp, bool bShown) {
        const std::vector<double> xs = cRowRound::rowXs(*rules, count, kW);
        std::vector<std::shared_ptr<cCard>> row;
        for (std::size_t k = 0; k < xs.size() && nextRowCard < cards.size(); ++k) {
            const std::size_t i = nextRowCard++;
            Card& c = cards[i];
            c.inPlay = true;
            c.faceUp = bFaceUp;
            c.shown = bShown;
            c.x = xs[k];
            if (gridRow > 0) {
                for (const auto& cell : grid[static_cast<std::size_t>(gridRow - 1)]) {
                    if (!cell) {
                        continue;
                    }
                    const int below = tokenIndex->at(cell.get());
                    if (Covering::get().rowCovers(c.x, cards[static_cast<std::size_t>(below)].x)) {
                        c.over.push_back(below);
                    }
                }
            }
            row.push_back((*tokens)[i]);
        }
        cRowRound::placeRow(grid, gridRow, row);
    }
};

// The first n cards of the game's card sequence (its ranks, wrapping after 52), shuffled.
std::vector<int> pack(std::int64_t n, std::mt19937& rng) {
    std::vector<int> ranks;
    for (std::int64_t i = 0; i < n; ++i) {
        ranks.push_back(static_cast<int>(i % 13) + 1);
    }
    std::shuffle(ranks.begin(), ranks.end(), rng);
    return ranks;
}

// Deals the pack: the stock from its front, the table from the rest.
void deal(Game& g, const std::vector<int>& ranks, std::int32_t stock, std::size_t tableCards) {
    g.stock.assign(ranks.begin(), ranks.begin() + stock);
    g.cards.assign(tableCards, Card{});
    for (std::size_t i = 0; i < tableCards && stock + i < ranks.size(); ++i) {
        g.cards[i].rank = ranks[static_cast<std::size_t>(stock) + i];
    }
}

void layTable(Game& g, const std::vector<Placed>& places) {
    const auto& over = Covering::get().over(places);
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        g.cards[i].over = over[i];
        g.cards[i].inPlay = true;
    }
}

struct RowTokens {
    std::vector<std::shared_ptr<cCard>> tokens;
    std::unordered_map<const cCard*, int> index;
    void ensure(std::size_t n) {
        while (tokens.size() < n) {
            tokens.push_back(std::make_shared<cCard>(1, cCard::HEARTS));
            index.emplace(tokens.back().get(), static_cast<int>(tokens.size()) - 1);
        }
    }
};

// A row round dealt from a pack whose front is the stock and whose rest the rows take, the opening rows
// from the bottom up (row 0 first), then the rows that come in, in order.
bool playRows(const cRoomData& room, const std::vector<int>& ranks, std::vector<PlainPlayer::Move>* record = nullptr) {
    static RowTokens tokens;
    const bool bSpeed = room.type == "speed";
    const cRowRoom r = bSpeed ? cRowRoom::speed(room, 0) : cRowRoom::standard(room);
    Game g;
    g.record = record;
    deal(g, ranks, r.startCards, static_cast<std::size_t>(r.rowCards));
    tokens.ensure(g.cards.size());
    g.rules = r.rules;
    g.tokens = &tokens.tokens;
    g.tokenIndex = &tokens.index;
    g.goal = Goal::Rows;
    g.jokers = room.jokers;
    if (bSpeed) {
        g.clock = r.clockSeconds;
    }
    // Each row lies under the row below it, so the opening rows are laid from the bottom up here (the pack is
    // shuffled, so which cards go to which row is as random as the game's deal from the top).
    for (auto row = r.rules->opening.rbegin(); row != r.rules->opening.rend(); ++row) {
        g.dealRow(row->gridRow, row->cards, row->bFaceUp, !(r.rules->bHiddenTopRow && row->gridRow == 5));
    }
    return g.play();
}

bool playRows(const cRoomData& room, std::mt19937& rng) {
    const bool bSpeed = room.type == "speed";
    const cRowRoom r = bSpeed ? cRowRoom::speed(room, 0) : cRowRoom::standard(room);
    return playRows(room, pack(r.packCards, rng));
}

bool playMonte(const cRoomData& room, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    const cMonteRound::Random random = [&] { return u(rng); };
    const cMonteRound::Setup s = cMonteRound::setup(room);
    Game g;
    deal(g, pack(s.packCards, rng), s.startCards, static_cast<std::size_t>(s.tableCards));
    g.jokers = s.jokers;
    g.goal = Goal::Target;
    g.target = cMonteRound::diamondCard(random);
    const auto shuffled = cMonteRound::shuffle(room.swapcount, room.minSwapTime, room.randSwapTime, kH, random);
    const auto spots = cMonteRound::shuffledSpots(shuffled.swapArray, kH);
    std::vector<Placed> places;
    for (const auto& spot : spots) {
        places.push_back({spot.x, spot.y, 0});
    }
    for (const auto& layer : cMonteRound::layers(spots, s.repeat, kW, kH)) {
        places.push_back({layer.x, layer.y, layer.rotation});
    }
    layTable(g, places);
    g.markToward(g.target);
    return g.play();
}

bool playLayout(const cRoomData& room, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    const cAttackRound::Random random = [&] { return u(rng); };
    const std::vector<cLayoutCard> layout = cLayoutString::parse(
        Settings::getInstance().getSolitaireLevelValueByMapId("random", std::to_string(room.mapid)));
    std::vector<Placed> places;
    std::vector<std::string_view> faces;
    for (const auto& c : layout) {
        places.push_back({c.x, c.y, c.rotation}); // the deal floors x and y, as the covering probe does
        faces.push_back(c.face);
    }
    Game g;
    if (room.type == "action") {
        const cAttackRound::Setup s = cAttackRound::setup(room, static_cast<std::int32_t>(layout.size()), random);
        deal(g, pack(s.packCards, rng), s.startCards, layout.size());
        layTable(g, places);
        g.jokers = s.jokers;
        g.goal = Goal::Hits;
        g.hitsNeeded = cAttackRound::hitsNeeded(room.spiders, room.health);
        for (const std::int32_t spot : s.scepters) {
            if (spot >= 0 && spot < static_cast<std::int32_t>(g.cards.size())) {
                g.cards[static_cast<std::size_t>(spot)].scepter = true;
                g.cards[static_cast<std::size_t>(spot)].rank = 0;
                g.markToward(spot);
            }
        }
        return g.play();
    }
    const bool bCollect = room.type == "collect";
    const cPresetRoom::Setup s = cPresetRoom::setup(room, faces, bCollect);
    deal(g, pack(s.packCards, rng), s.startCards, layout.size());
    layTable(g, places);
    g.jokers = s.jokers;
    g.goal = bCollect && s.needed > 0 ? Goal::Golden : Goal::AllCards;
    g.goldenLeft = s.needed;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const cPresetRoom::CardStart start = cPresetRoom::cardStart(faces[i], room.webCoverage, bCollect);
        g.cards[i].webs = start.webLayers;
        g.cards[i].golden = start.bNeeded;
        if (start.bNeeded) {
            g.markToward(static_cast<int>(i));
        }
    }
    return g.play();
}

} // namespace

std::optional<std::vector<PlainPlayer::Move>> PlainPlayer::playRowDeal(const cRoomData& room, const RowDeal& deal) {
    // The stock first, then the rows from the bottom up and the cards to come, as playRows deals a pack.
    std::vector<int> ranks = deal.stock;
    for (const auto& row : deal.rows) {
        ranks.insert(ranks.end(), row.begin(), row.end());
    }
    ranks.insert(ranks.end(), deal.toCome.begin(), deal.toCome.end());
    const cRowRoom r = room.type == "speed" ? cRowRoom::speed(room, 0) : cRowRoom::standard(room);
    if (static_cast<std::int64_t>(deal.stock.size()) != r.startCards ||
        static_cast<std::int64_t>(ranks.size()) != r.packCards) {
        return std::nullopt; // not a deal of this room
    }
    std::vector<Move> moves;
    if (!playRows(room, ranks, &moves)) {
        return std::nullopt;
    }
    return moves;
}

RoomRate PlainPlayer::play(const cRoomData& room, std::int32_t games, std::uint32_t seed) {
    RoomRate rate;
    for (std::int32_t k = 0; k < games; ++k) {
        std::mt19937 rng(seed + static_cast<std::uint32_t>(k));
        bool won = false;
        if (room.type == "standard" || room.type == "speed") {
            won = playRows(room, rng);
        } else if (room.type == "monte") {
            won = playMonte(room, rng);
        } else {
            won = playLayout(room, rng);
        }
        ++rate.games;
        rate.wins += won ? 1 : 0;
    }
    return rate;
}

} // namespace test_support
