#pragma once
// The puzzle gate of a gate room, opened from the kept map. Its price is the room's coins and one diamond for
// every pipe piece. A player who can pay is asked first; then a diamond flies into every piece while the coins
// count off, and a piece that holds its diamond turns at a tap. When every piece is charged the doors slide
// apart, the price is taken and the room is passed; "Skip Puzzle" pays and passes at once. A player short of
// coins or diamonds is told what is missing and goes back to the map. The room is passed at most once a visit,
// and nothing of a gate that has been left acts any more.
#include "src/common/cStandardScene.h"
#include "src/scenes/map/cGatePuzzle.h"
#include "src/scenes/map/cGateVisit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class sectionPiece;

class cPayGate : public cStandardScene {
public:
    cPayGate();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    bool checksChestAndVideo() const override { return false; }

    // A tap on the piece of a cell: its turn, every piece's charge check, and the doors once all are charged.
    void pieceTouched(int cell);

    std::int32_t gridWidth = 0;
    std::int32_t gridHeight = 0;
    std::int32_t size = 0;
    double scale = 1;
    std::vector<std::shared_ptr<sectionPiece>> pieces; // by cell; null for an empty cell
    std::int32_t diamondsNeeded = 0;
    std::int32_t coinsNeeded = 0;
    std::int32_t tempDiamonds = 0; // the diamonds shown while they fly
    // The coins counted off the shown balance so far (tweened; shared so that the tween holds it weakly).
    struct Counter {
        double value = 0;
    };
    std::shared_ptr<Counter> tempCoins = std::make_shared<Counter>();

    const cGatePuzzle& puzzle() const { return *puzzle_; }
    bool doorsOpening() const { return bDoorsOpening_; }

private:
    void buildPieces();
    void flyDiamonds();
    void countCoins();
    void askToPay();
    void tellShort();
    void accept(const std::string& identifier);
    void decline(const std::string& identifier);
    void openDoors();
    // Takes the price and passes the room, then back to the map; short (the wallet changed meanwhile), says so.
    void payAndPass();
    void backToMap();
    void showLooks();
    // Every tween of the gate's own pieces, diamonds, doors and counter, and every queued sound.
    void stopEverything();

    std::optional<cGatePuzzle> puzzle_;
    std::optional<cGateVisit> visit_;
    std::vector<std::shared_ptr<platform::DisplayObject>> flying_; // the diamonds in the air
    bool bDoorsOpening_ = false;
};
