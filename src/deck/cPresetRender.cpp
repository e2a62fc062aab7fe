/*
 * Builds a still picture of a layout by parsing its string, filling a deck with one card per
 * entry, dealing those cards at scaled positions and flattening the result into the destination
 * sprite.
 */
#include "src/deck/cPresetRender.h"

#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"

#include <memory>

namespace {

// Cards are bare backs while the picture is built, and only then.
struct BacksOnly {
    // The flag is shared by all cards; clearing it in the destructor covers early exits too, but
    // nested use would clear it too soon.
    BacksOnly() { cCard::bDoingPreset = true; }
    ~BacksOnly() { cCard::bDoingPreset = false; }
    BacksOnly(const BacksOnly&) = delete;
    BacksOnly& operator=(const BacksOnly&) = delete;
};

} // namespace

void cPresetRender::renderLevel(std::string_view levelData, double scale, zelSprite& dest, double xOff, double yOff,
                                std::int32_t) {
    const BacksOnly backs;
    const auto cards = cLayoutString::parse(levelData);
    auto deck = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
    // The button under the picture takes the taps.
    deck->setTouchable(false);
    dest.addChild(deck);
    // The deck is filled before dealing; entries skipped below leave their cards undealt.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        deck->newCardFromSequence();
    }
    for (const auto& card : cards) {
        if (card.y <= 0) {
            continue;
        }
        auto back = deck->dealNext(card.x * scale + xOff, card.y * scale + yOff, 0, true, true);
        back->setScaleX(scale);
        back->setScaleY(scale);
        back->setRotation(card.rotation);
    }
    dest.flatten();
}
