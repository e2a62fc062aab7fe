#pragma once
// The card backs: eight backs offered in the tuning order "back_order", the ones the player owns
// (cMain::unlockedCards, ids), the selected one (cMain::cardBackIndex, a position in that order) and the
// pictures that follow from them. The shop's cards tab, the options dialog's selector and the card games
// all read them here. A locked back may be selected to look at it; the cards in play keep back 0 then.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class zelImage;

class cCardBacks {
public:
    // The back ids by position, read from the tuning value "back_order".
    static std::vector<std::int32_t> backOrder;
    // Reads backOrder again; a value that is not every id 0 to 7 once gives the plain order 0 to 7.
    static void readBackOrder();

    // Paging wraps round the backs: 0 for i of 8 or more, 7 for i below 0, else i.
    static std::int32_t clampCardIndex(std::int32_t i);
    // The id of the back at a position (wrapped).
    static std::int32_t backId(std::int32_t position);
    // The back's price in coins, the tuning value "back" id "_cost".
    static std::int32_t getCardBackCost(std::int32_t position);
    static bool isCardLocked(std::int32_t position);
    static bool isCurrentCardLocked();
    // The selected back's pictures; bForGame gives back 0 while the selected back is locked.
    static std::string getCardBackTextureNoShadow(bool bForGame);
    static std::string getCardBackTextureShadow(bool bForGame);

    // The selection changed: cardBackIndex is wrapped, the picture (the options dialog's "back", may be
    // null) shows the selected back even when locked, the cards' class-wide backs get the game's pictures,
    // and the running game re-skins its decks. Answers whether the selection is locked (the options
    // dialog's lock shows then).
    static bool updateCardBack(zelImage* image, const std::function<void()>& updateCurrentGameBacks);

    // The cards tab from its first shown position: three slots, each locked with its cost label or owned.
    struct Slot {
        std::int32_t position = 0;
        std::int32_t id = 0;
        bool locked = false;
        std::int32_t cost = 0;
        std::string texture;  // "back" id "_noshadow"
        std::string costText; // "5,500 coins" when locked, else empty
    };
    struct Page {
        std::int32_t first = 0; // the wrapped shopCardIndex
        std::array<Slot, 3> slots;
    };
    static Page page(std::int32_t shopCardIndex);

    // What an unlock press offers: the back, its cost and whether the wallet holds it.
    struct Offer {
        std::int32_t id = 0;
        std::int32_t cost = 0;
        bool affordable = false;
    };
    static Offer unlockCard(std::int32_t position);
    // Buys the back: "purchase" plays, the two analytics events go, the back is owned, selected and saved,
    // then the coins are taken. Refused (false, nothing changes) when the back is owned already or the
    // wallet no longer holds the cost.
    static bool buyCardBack(std::int32_t id, std::int32_t cost);
};
