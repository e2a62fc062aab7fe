// The context brqmobile: the game inside the publisher's container app, reached through the container
// bridge. Start-up waits for the container's ready announcement; the container's messages pause and
// resume the game and bring the outcomes of rewarded videos and score submissions; its store sells.
#include "services/connectors/KDGameAPI.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "services/facade/DARavevEDIState.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

using Internal = DARavevEDIInternal;
using P = DARavevEDIPeriphery;

bool owns(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The list is filled from the product options by loadContainerProducts; an id missing from it is
// kept as a lasting purchase.
bool autoConsume(const std::string& id) {
    return owns(P::facade().productIdAutoConsume, id);
}

// The text of a callback's first argument (the container's id or reason), or the fallback.
std::string firstText(const KDValue::List& args, const std::string& fallback) {
    if (!args.empty() && args[0].asText() != nullptr) {
        return *args[0].asText();
    }
    return fallback;
}

// A pair of answer functions of which only the first answer counts: a container that answers twice
// never credits a purchase twice.
struct Once {
    // The flag is shared through the pointer, so copies of this object captured by the success and
    // the failure callback see the same answer. A plain bool would be copied and each callback
    // would count its own.
    std::shared_ptr<bool> answered = std::make_shared<bool>(false);
    bool take(const std::string& what) const {
        if (*answered) {
            DARavevEDI::log("Ignoring a second container answer for " + what);
            return false;
        }
        *answered = true;
        return true;
    }
};

void onDetailsLoaded(const KDValue::List& args) {
    auto& s = P::facade();
    // A missing argument or one that is not a list counts as zero items; the inventory is still
    // read at the end.
    const KDValue::List* items = args.empty() ? nullptr : args[0].asList();
    const std::size_t count = items != nullptr ? items->size() : 0;
    P::containerLog("onBRQDetailsLoaded: " + std::to_string(count));
    for (std::size_t i = 0; i < count; ++i) {
        const KDValue& item = (*items)[i];
        // asText hands out a pointer, so the value is held in a local for as long as the pointer
        // is used.
        const KDValue idValue = item.field("itemId");
        const std::string* id = idValue.asText();
        if (id == nullptr) {
            P::containerLog("Skipping an item without an id: " + std::to_string(i));
            continue;
        }
        KDValue price = item.field("price");
        DARavevEDIProduct p;
        p.itemId = *id;
        p.price = price.isNone() ? std::string() : price.toText();
        // A repeated load overwrites the products by position instead of growing the list: with
        // two products kept and three items arriving, positions 0 and 1 are replaced and the third
        // is appended.
        if (i < s.gplayProducts.size()) {
            s.gplayProducts[i] = p;
        } else {
            s.gplayProducts.push_back(p);
        }
        P::containerLog("Loaded product: " + p.price + " : " + p.itemId);
    }
    // The inventory is read after the loop because it may credit owned packs and asks for their
    // price, and by now the products are filled in.
    P::readContainerInventory();
}

// Adds listeners without checking for earlier ones, so it must run once; onBRQApiReady guards
// that.
void listenForContainerEvents() {
    KDGameAPI& api = KDGameAPI::getInstance();
    auto on = [&api](const std::string& type, std::function<void()> fn) {
        api.addEventListener(type, [fn = std::move(fn)](platform::Event&) { fn(); });
    };
    on(KDGameEvent::GAME_PAUSING, [] {
        // While the more-games screen is up, its own two events decide about pausing. Without this
        // test a GAME_RESUMED in between would start the game behind that screen.
        if (!P::state().inMoreGames) {
            Internal::pause_game();
        }
    });
    on(KDGameEvent::GAME_RESUMED, [] {
        if (!P::state().inMoreGames) {
            Internal::resume_game();
        }
    });
    on(KDGameEvent::MORE_GAMES_SHOWING, [] {
        Internal::pause_game();
        P::state().inMoreGames = true;
    });
    on(KDGameEvent::MORE_GAMES_DISMISSED, [] {
        P::state().inMoreGames = false;
        Internal::resume_game();
    });
    // The video outcomes are only dispatched. Pausing and resuming around the video is left to the
    // container's GAME_PAUSING and GAME_RESUMED.
    on(KDGameEvent::REWARD_VIDEO_COMPLETE, [] { Internal::dispatch(PVEvent::PV_HELP_COMPLETE); });
    on(KDGameEvent::REWARD_VIDEO_FAIL, [] { Internal::dispatch(PVEvent::PV_HELP_FAIL); });
    on(KDGameEvent::REWARD_VIDEO_DISMISSED, [] { Internal::dispatch(PVEvent::PV_HELP_DISMISSED); });
    on(KDGameEvent::SCORE_SUBMIT_FAILED, [] {
        P::containerLog("Score submit failed");
        Internal::submit_failed();
    });
    on(KDGameEvent::SCORE_SUBMIT_SUCCESS, [] {
        P::containerLog("Score submitted ok");
        Internal::submit_ok();
    });
}

void loadContainerProducts() {
    auto& s = P::facade();
    const std::string list = s.options.product_ids.value_or("");
    if (list.empty()) {
        return;
    }
    std::vector<std::string> parts = splitCommas(list);
    std::vector<std::string> ids;
    std::string joined;
    // The list alternates ids and flags. Example: "coins,true,hat,false" gives the ids coins and
    // hat, the log text "coins,hat", and coins as the only auto-consumed product.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string& id = parts[i];
        P::containerLog("Loading product: " + id);
        ids.push_back(id);
        joined += (ids.size() > 1 ? "," : "") + id;
        // Only the exact text "true" counts, and a last id without a flag is not auto-consumed. An
        // id already listed is not added twice.
        if (i + 1 < parts.size() && parts[i + 1] == "true" && !autoConsume(id)) {
            s.productIdAutoConsume.push_back(id);
        }
    }
    P::containerLog("About to KDGameAPI.inApp.loadItemDetails: " + std::to_string(ids.size()) + " : " + joined);
    // A failed load is ignored: the product list stays as it was, and start-up does not depend on
    // it.
    KDGameAPI::inApp.loadItemDetails(
        ids,
        [](const KDValue::List& args) {
            onDetailsLoaded(args);
            return KDValue();
        },
        [](const KDValue::List&) { return KDValue(); });
}

} // namespace

void DARavevEDIPeriphery::containerLog(const std::string& text) {
    try {
        KDGameAPI::log(text);
    } catch (const std::logic_error&) {
        DARavevEDI::log(text); // no container to tell (a forced mobile test)
    }
}

void DARavevEDIPeriphery::containerCommand(const std::string& what, const std::function<void()>& command) {
    // Only std::logic_error and its subclasses are taken to mean that the container is missing;
    // other exceptions reach the caller. The caller is not told that the command was dropped, only
    // the log is.
    try {
        command();
    } catch (const std::logic_error& e) {
        DARavevEDI::log(what + ": the container is not ready (" + e.what() + ")");
    }
}

void DARavevEDIPeriphery::brqMobileBranch() {
    auto& s = P::facade();
    Internal::addDiagnostics("BRQMOBILE");
    setupMiniLogo(false);
    if (!Internal::requirePackageId()) {
        return;
    }
    KDGameAPI& api = KDGameAPI::create(platform::NativeStage::instance(), *s.options.brq_package_id);
    // The listener is in place before gameReady is called, so an announcement made during that
    // call is not missed.
    api.addEventListener(KDGameEvent::CONTAINER_READY, [](platform::Event&) { onBRQApiReady(); });
    KDGameAPI::gameReady();
    // A forced run does not wait for the announcement. Should one still come, onBRQApiReady
    // ignores it.
    if (DARavevEDI::isForcedApp()) {
        onBRQApiReady();
    }
}

void DARavevEDIPeriphery::onBRQApiReady() {
    DARavevEDIPeripheryState& p = state();
    if (p.containerHandlersSet) {
        // The container may announce again: its handlers are in place once, so no outcome is heard twice.
        DARavevEDI::log("onBRQApiReady: the container announced again.");
        return;
    }
    // Set before the work below, so an announcement arriving during the set-up is turned away as
    // well.
    p.containerHandlersSet = true;
    p.containerReady = true;
    listenForContainerEvents();
    KDGameAPI::inApp.addInventoryListener(
        [](const KDValue::List&) {
            readContainerInventory();
            return KDValue();
        },
        [](const KDValue::List& args) {
            DARavevEDI::log("onBRQInventoryFail: " + (args.empty() ? std::string("null") : args[0].toText()));
            return KDValue();
        });
    loadContainerProducts();
    const std::string& where = KDGameAPI::platform;
    if (where != "wildtangent" && where != "desktop") {
        containerLog("Setting up social, platform = " + where);
        Internal::setupSocial();
    }
    DARavevEDI::log("KDGameAPI.VERSION: " + KDGameAPI::VERSION);
    // Start-up is reported finished last, when the listeners are attached and the products have
    // been requested.
    Internal::init_finished("3942 - onBRQApiReady");
}

// Merges the container's inventory into purchaseArray, then credits and consumes the packs marked
// for it. It runs after the product details load and on each inventory announcement, so it must
// stand being repeated.
void DARavevEDIPeriphery::readContainerInventory() {
    auto& s = P::facade();
    KDValue inventory = KDGameAPI::inApp.getInventory();
    if (const KDValue::List* items = inventory.asList()) {
        for (const KDValue& item : *items) {
            const KDValue idValue = item.field("itemId");
            const std::string* id = idValue.asText();
            if (id == nullptr) {
                continue;
            }
            if (!owns(s.purchaseArray, *id)) {
                s.purchaseArray.push_back(*id);
            }
            DARavevEDI::log("In inventory: " + *id);
        }
    }
    // The loop erases from purchaseArray, which would invalidate the iterators of a walk over the
    // list itself; it walks a copy.
    const std::vector<std::string> owned = s.purchaseArray;
    for (const std::string& id : owned) {
        if (!autoConsume(id)) {
            DARavevEDI::log("Product is NOT an auto consume item: " + id);
            continue;
        }
        DARavevEDI::log("Product is an auto consume item: " + id);
        std::erase(s.purchaseArray, id);
        // The container may still list a pack whose consume is unanswered. Example: a second
        // inventory read in that time adds the id again, and this step drops it without a second
        // credit.
        if (state().containerConsuming.count(id) != 0) {
            continue; // credited already; its consume is under way
        }
        // A pack bought and never consumed: the game credits it before it goes.
        if (auto credit = s.options.owned_purchase_result) {
            DARavevEDI::log("Auto consuming an owned item: " + id);
            credit(true, id, DARavevEDI::getProductPriceString(id));
            containerConsume(id, Internal::internalConsumeResult);
        } else {
            // The id has left purchaseArray, but no consume was sent, so the pack remains with the
            // container and a later read can find it again.
            DARavevEDI::log("Owned item kept until the game can credit it: " + id);
        }
    }
}

void DARavevEDIPeriphery::containerPurchase(const std::string& id, DARavevEDI::PurchaseResult resultFunc) {
    facade().lastRequestPurchaseID = id;
    Once once;
    KDGameAPI::inApp.purchaseItem(
        id,
        [id, resultFunc, once](const KDValue::List& args) {
            if (!once.take(id)) {
                return KDValue();
            }
            auto& s = P::facade();
            // The container's id is used when it sends one as text, else the requested one. The
            // result, the ownership entry and the consume below all follow this id.
            const std::string bought = firstText(args, id);
            if (!owns(s.purchaseArray, bought)) {
                s.purchaseArray.push_back(bought);
            }
            if (resultFunc) {
                resultFunc(true, bought, "0");
            }
            // The result function runs before the consume, so the game has credited the pack by
            // the time the container is told to drop it.
            if (autoConsume(bought)) {
                DARavevEDI::log("Product is an auto consume item: " + bought);
                std::erase(s.purchaseArray, bought);
                containerConsume(bought, Internal::internalConsumeResult);
            }
            return KDValue();
        },
        [id, resultFunc, once](const KDValue::List& args) {
            if (!once.take(id)) {
                return KDValue();
            }
            DARavevEDI::log("Container purchase failed: " + id + " : " + firstText(args, "null"));
            if (resultFunc) {
                resultFunc(false, id, "0");
            }
            return KDValue();
        });
}

void DARavevEDIPeriphery::containerConsume(const std::string& id, DARavevEDI::ConsumeResult resultFunc) {
    // The container keeps an unconsumed pack in its inventory, which would credit it again at the next
    // start: it is told to consume it.
    state().containerConsuming.insert(id);
    Once once;
    auto answer = [id, resultFunc, once](bool ok) {
        if (!once.take(id)) {
            return KDValue();
        }
        // The mark goes on either answer and before the result function runs, so that function
        // already finds the consume ended.
        state().containerConsuming.erase(id);
        if (resultFunc) {
            resultFunc(ok, id);
        }
        return KDValue();
    };
    KDGameAPI::inApp.consumeItem(
        id, [answer](const KDValue::List&) { return answer(true); },
        [answer](const KDValue::List&) { return answer(false); });
}
