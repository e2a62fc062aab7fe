// The card-game screen leaves the cards alone: no button of the game scene file (the wallet strip with its
// shop buttons, undo, options, pause) lies over a card that a game deals, in any shipped layout, in the
// rows of Classic (which the adventure's standard round deals too) or on the bottom bar (the open card,
// the stock and the joker pile). A tap on a card must reach the card.
#include "framework/display/zelButton.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Rect.h"
#include "src/Settings.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/deck/cClassicLayout.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "tests/support/CardGameFixture.h"
#include "tests/support/LayoutStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct Area {
    std::string name;
    platform::Rect rect;
};

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The outline of a card lying at (x, y) turned by `rotation` degrees.
platform::Rect cardRect(double x, double y, double rotation, double w = 89, double h = 124) {
    const double r = rotation * std::numbers::pi / 180;
    const double c = std::abs(std::cos(r));
    const double s = std::abs(std::sin(r));
    const double bw = w * c + h * s;
    const double bh = w * s + h * c;
    return {x - bw / 2, y - bh / 2, bw, bh};
}

class GameSceneButtons : public CardGameFixture {
protected:
    // Every button of the game scene on the stage, and the wallet's numbers beside them.
    std::vector<Area> sceneAreas() {
        std::vector<Area> areas;
        for (const auto& button : *cSceneManager::buttons) {
            areas.push_back({button->identifier, button->bounds(nullptr)});
        }
        for (const char* id : {"coins", "diamonds"}) {
            const auto text = cSceneManager::getTextPointer(id);
            areas.push_back({id, text->bounds(nullptr)});
        }
        return areas;
    }
    void expectClear(const std::vector<Area>& areas, const std::string& where, const platform::Rect& card) {
        for (const Area& area : areas) {
            EXPECT_FALSE(overlap(area.rect, card))
                << where << " lies under " << area.name << " (card at " << card.x << "," << card.y << ")";
        }
    }
};

} // namespace

TEST_F(GameSceneButtons, NoDealtCardLiesUnderAButton) {
    startClassic(false);
    const std::vector<Area> areas = sceneAreas();
    ASSERT_GE(areas.size(), 8u);
    // Nothing of them reaches into the card area, where the layouts scroll their cards in.
    for (const Area& area : areas) {
        EXPECT_GE(area.rect.y, cBaseCardGame::defaultGameAreaHeight) << area.name;
    }
    // The rows of Classic.
    for (const auto& spot : cClassicLayout::layoutDeal(89, 124)) {
        expectClear(areas, "a Classic row card", cardRect(std::floor(spot.x), std::floor(spot.y), 0));
    }
    // The bottom bar's cards, the stock with its lean.
    cBaseCardGame& game = *cardGame();
    expectClear(areas, "the open card", cardRect(cBaseCardGame::OPEN_CARD_X, game.openCardY(), 0));
    expectClear(areas, "the joker pile", cardRect(cBaseCardGame::JOKER_X, game.openCardY(), 0));
    expectClear(areas, "the stock", cardRect(cBaseCardGame::STOCK_X - 5, game.stockY() - 5, 0, 99, 134));
    // Every layout of the Layouts data, which the adventure's layout rounds take too.
    const Settings& s = Settings::getInstance();
    int layouts = 0;
    for (int id = 1; !s.getSolitaireLevelNameById("random", std::to_string(id)).empty(); ++id) {
        const std::string name = s.getSolitaireLevelNameById("random", std::to_string(id));
        for (const auto& card : test_support::parseLayout(s.getSolitaireLevelValueById("random", std::to_string(id)))) {
            if (card.y >= 0) { // cards above the card area come in later, scrolled into it
                expectClear(areas, "a card of " + name, cardRect(card.x, card.y, card.rotation));
            }
        }
        ++layouts;
    }
    EXPECT_GT(layouts, 10);
}
