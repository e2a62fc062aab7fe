#pragma once
// The moves that can be undone. The class-wide members are the store (a ring of steps, of which every
// game keeps one); an instance is one step: what a move changed, recorded before and during the move.
// Popping puts the cards back itself and hands the step to the game, which restores its own values.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cCard;
class cDeck;
class zelSprite;

struct cClassicCardState {
    std::shared_ptr<cCard> card;
    double x = 0;
    double y = 0;
    bool bDealt = false;
    bool bShowFace = false;
    cDeck* deck = nullptr;
    bool bPlayed = false;
    bool visible = true;
    double alpha = 1;
    double rotation = 0;
    std::int32_t coverageCount = 0;
};

class cUndoStack {
public:
    using CardPtr = std::shared_ptr<cCard>;
    // The Classic rows: 6 rows of 10 cells.
    using Grid = std::array<std::array<CardPtr, 10>, 6>;

    // ---- The store --------------------------------------------------------------------------------------
    static std::vector<std::shared_ptr<cUndoStack>> stack;
    static std::int32_t undoIndex;
    static bool bEnabled;
    // The undo button's layer; shown exactly while an undo is available.
    static std::weak_ptr<zelSprite> sprUndo;
    static std::int32_t clickedUndoCount;
    static std::function<void()> pushCallbackUpdate;
    static bool bWasDeckCard;
    // Puts a joker of the joker pile back on the pile; the card game sets it.
    static std::function<void(const CardPtr&)> putJokerBack;

    static void initUndoStack(std::int32_t size, bool bResetCounter = true);
    static void resetUndoStack();
    static void enable() { bEnabled = true; }
    static void disable() { bEnabled = false; }

    static void addCard(const CardPtr& card, const CardPtr& playCard = nullptr, const CardPtr& prevPlayCard = nullptr);
    static void addRows(const Grid* grid);
    static void addScores(double score, double scoreMult, double sequence, double largestSequence);
    static void addDeck(const std::shared_ptr<cDeck>& deck);
    static void addPrevRowAddIndex(std::int32_t index);
    // A round's own count that a move changed (the collect round's golden cards still needed), as it stood
    // before the move.
    static void addRoundCount(std::int32_t count);
    static void pushStack();
    // The latest step, undone; null while disabled or with nothing stored.
    static std::shared_ptr<cUndoStack> popStack(Grid* grid = nullptr);
    static bool undoAvailable();

    // ---- One step ---------------------------------------------------------------------------------------
    Grid visibleRows{};
    std::vector<cClassicCardState> cardStates;
    CardPtr playCard;
    CardPtr prevPlayCard;
    std::int32_t prevRowAddIndex = -1;
    std::int32_t roundCount = -1; // -1: the move left the round's count alone
    double score = 0;
    double sequence = 0;
    double largestSequence = 0;
    double scoreMult = 0;
    std::shared_ptr<cDeck> dealDeck;

private:
    // The record being filled, after making room for it.
    static cUndoStack& current();
    static void showButton();
};
