/*
 * Turns a position in the shop's order into a back id, and the id into a price, a lock state and
 * texture names. Positions and ids are both small integers but not interchangeable: selection and
 * paging use positions, while ownership, prices and pictures go by id. A purchase runs from page
 * through unlockCard, which only quotes, to buyCardBack, which checks again and commits;
 * updateCardBack must follow to bring the new selection to the screen and the cards.
 */
#include "src/common/dialogs/cCardBacks.h"

#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cmath>

std::vector<std::int32_t> cCardBacks::backOrder;

namespace {

constexpr std::int32_t kBacks = 8;

std::vector<std::int32_t> plainOrder() {
    std::vector<std::int32_t> order(kBacks);
    for (std::int32_t i = 0; i < kBacks; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    return order;
}

bool owned(std::int32_t id) {
    const auto& owned = cMain::unlockedCards;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

std::string backName(std::int32_t id) {
    return "back" + std::to_string(id);
}

// The order, read on first use.
const std::vector<std::int32_t>& order() {
    // The order starts out empty, and readBackOrder leaves exactly eight entries even for a bad
    // setting, so this read is not repeated on later calls.
    if (cCardBacks::backOrder.size() != static_cast<std::size_t>(kBacks)) {
        cCardBacks::readBackOrder();
    }
    return cCardBacks::backOrder;
}

} // namespace

void cCardBacks::readBackOrder() {
    std::vector<std::int32_t> order;
    std::string_view rest = Settings::getInstance().getSetting("back_order");
    bool good = true;
    while (good && !rest.empty()) {
        // With no comma left, find gives npos and min turns it into the rest's length, so the last
        // piece is taken whole. The same clamp on comma + 1 below then empties the rest and ends
        // the loop.
        const std::size_t comma = std::min(rest.find(','), rest.size());
        const double id = cNumbers::toNumber(rest.substr(0, comma));
        // The range is tested before the cast; NaN fails the comparisons and 2.5 fails the floor
        // test.
        good = id >= 0 && id < kBacks && id == std::floor(id);
        order.push_back(good ? static_cast<std::int32_t>(id) : 0);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    // Every back exactly once, or the shop would offer one twice and another never.
    std::vector<std::int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // The sorted comparison alone is not enough, because a bad entry is stored as 0:
    // "1,2,3,4,5,6,7,8" yields 1 to 7 and then 0, which sorts into the plain order, and only the
    // good flag rejects it.
    backOrder = good && sorted == plainOrder() ? order : plainOrder();
}

// Built for single steps, not a true modulo: 8 gives 0, but so does 10.
std::int32_t cCardBacks::clampCardIndex(std::int32_t i) {
    if (i >= kBacks) {
        return 0;
    }
    if (i < 0) {
        return kBacks - 1;
    }
    return i;
}

std::int32_t cCardBacks::backId(std::int32_t position) {
    return order()[static_cast<std::size_t>(clampCardIndex(position))];
}

std::int32_t cCardBacks::getCardBackCost(std::int32_t position) {
    const double cost = cNumbers::toNumber(Settings::getInstance().getSetting(backName(backId(position)) + "_cost"));
    // Zero, a negative price and NaN all end as 0, which buyCardBack accepts as a price.
    return cost > 0 ? cNumbers::truncSaturate(cost) : 0;
}

bool cCardBacks::isCardLocked(std::int32_t position) {
    return !owned(backId(position));
}

bool cCardBacks::isCurrentCardLocked() {
    return isCardLocked(cMain::cardBackIndex);
}

std::string cCardBacks::getCardBackTextureShadow(bool bForGame) {
    // The fallback is id 0, not the back at position 0, and it is used without asking whether it
    // is owned.
    return backName(bForGame && isCurrentCardLocked() ? 0 : backId(cMain::cardBackIndex));
}

std::string cCardBacks::getCardBackTextureNoShadow(bool bForGame) {
    return getCardBackTextureShadow(bForGame) + "_noshadow";
}

bool cCardBacks::updateCardBack(zelImage* image, const std::function<void()>& updateCurrentGameBacks) {
    // The index is wrapped and stored first, since the texture names and the lock answer below are
    // all worked out from it.
    cMain::cardBackIndex = clampCardIndex(cMain::cardBackIndex);
    if (image != nullptr) {
        image->setZeltexture(zelTexture::fromLinkageOrPlaceholder(getCardBackTextureNoShadow(false)));
    }
    cCard::staticBackNoShadow = zelTexture::fromLinkageOrPlaceholder(getCardBackTextureNoShadow(true));
    cCard::staticBackShadow = zelTexture::fromLinkageOrPlaceholder(getCardBackTextureShadow(true));
    // Runs after the class-wide backs are replaced, so a game that re-skins from them picks up the
    // new pictures.
    if (updateCurrentGameBacks) {
        updateCurrentGameBacks();
    }
    return isCurrentCardLocked();
}

cCardBacks::Page cCardBacks::page(std::int32_t shopCardIndex) {
    Page page;
    // Each slot steps on from the last with wrapping, so a start of 6 shows positions 6, 7 and 0.
    std::int32_t position = clampCardIndex(shopCardIndex);
    page.first = position;
    for (Slot& slot : page.slots) {
        slot.position = position;
        slot.id = backId(position);
        slot.locked = isCardLocked(position);
        slot.cost = getCardBackCost(position);
        slot.texture = backName(slot.id) + "_noshadow";
        slot.costText = slot.locked ? cMain::addCommas(slot.cost) + " coins" : std::string();
        position = clampCardIndex(position + 1);
    }
    return page;
}

cCardBacks::Offer cCardBacks::unlockCard(std::int32_t position) {
    Offer offer;
    offer.id = backId(position);
    offer.cost = getCardBackCost(position);
    offer.affordable = cMain::canAfford(offer.cost);
    return offer;
}

bool cCardBacks::buyCardBack(std::int32_t id, std::int32_t cost) {
    const auto& ids = order();
    // The box remembers an id, while the selection needs a position, so the id is looked up in the
    // order; an unknown id is refused.
    const auto at = std::find(ids.begin(), ids.end(), id);
    // A second Yes on a box that is closing, or a wallet spent meanwhile, buys nothing.
    if (at == ids.end() || owned(id) || cost < 0 || !cMain::canAfford(cost)) {
        return false;
    }
    cEconomyLinks::playSfx("purchase");
    cEconomyLinks::reportGameEvent("Card Purchase Id", std::to_string(id));
    cEconomyLinks::reportGameEvent("Card Purchase Cost", std::to_string(cost));
    // The back owned and the coins taken in one write: an end at any moment leaves both or neither.
    cMain::cardBackIndex = static_cast<std::int32_t>(at - ids.begin());
    cMain::unlockedCards.push_back(id);
    cMain::addCoins(-cost, false);
    // Saving comes last, once selection, ownership and coins have all changed in memory.
    cMain::saveCardInfo();
    return true;
}
