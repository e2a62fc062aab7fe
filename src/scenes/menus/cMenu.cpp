/*
 * Runs the main menu: init captions and shows the buttons, and from then on update looks for a
 * notice to start and counts hidden taps, while the button callback turns identifiers into state
 * requests or dialogs. Before it requests a game's screen, the button handler fills static fields
 * of cPrePlay and bAdventureMode, which outlive this scene. The daily bonus is a dialog of its
 * own, tracked by bonusOpen_; the other notices go through setupConfirmation or setupToggleBox.
 * The free-play badge is built in code and therefore taken down by hand in destroy. The share
 * icons appear only when the share addresses can be built.
 */
#include "src/scenes/menus/cMenu.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelMouse.h"
#include "framework/language/cLanguage.h"
#include "framework/text/Utf16.h"
#include "framework/text/cFontManager.h"
#include "framework/utils/zelString.h"
#include "platform/embed/Embedded.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/menus/cPrePlay.h"

#include <cmath>

// An alias and not a copy: a price written through either name is read through the other.
std::int32_t& cMenu::US_PRICE = cPackCredit::US_PRICE;
bool cMenu::bAdventureMode = false;

namespace {

// Each identifier doubles as the language key of its caption.
const char* const kCaptioned[] = {"btnLayouts", "btnClassic", "btnAdventure", "btnHelp", "btnMore", "btnScores"};

std::shared_ptr<zelButton> button(const char* identifier) {
    return cSceneManager::getButtonPointer(identifier);
}

void show(const char* identifier, bool visible) {
    // A button the scene does not have is passed over, so one call serves layouts with and without
    // it.
    if (auto b = button(identifier)) {
        b->setVisible(visible);
    }
}

} // namespace

cMenu::cMenu() : cStandardScene("cMenu") {}

void cMenu::init(const cSceneObject* sceneXML) {
    initStandardScene(sceneXML ? *sceneXML : cSceneData::menuXML);
    std::vector<cSceneManager::ButtonText> captions;
    for (const char* id : kCaptioned) {
        captions.push_back({id, cLanguage::getText(id), cFontManager::fntStandardHalf.get()});
    }
    cSceneManager::setButtonText(captions);
    // The mode buttons stand as one block: their captions read alike.
    zelButton::captionAlike({button("btnClassic").get(), button("btnLayouts").get(), button("btnAdventure").get(),
                             button("btnHelp").get()});
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    // Each set-up of the menu gives the card notice one new chance; startNotice uses it up.
    bTryCardNotification = true;
    show("btnQuit", DARavevEDI::showQuitButtons());
    show("btnScores", false);
    show("btnMore", DARavevEDI::showMoreGamesButtons());
    show("btnBonus", false);
    displaySocialIcons();
    setupFreePlayButton();
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_MAIN_MENU);
}

void cMenu::destroy() {
    if (fpdHolder) {
        // The pop-in may still be running when the menu is left, so its tweens go before the
        // holder is released.
        platform::Juggler::instance().removeTweens(fpdHolder.get());
        fpdHolder->removeFromParent();
    }
    if (btnFPD) {
        btnFPD->destroy();
    }
    btnFPD.reset();
    fpdHolder.reset();
    DARavevEDI::hideSocialIcons();
}

bool cMenu::holdsPause() const {
    // The daily bonus is opened by this class itself, so bonusOpen_ adds it to whatever the base
    // class already counts as holding the pause.
    return bonusOpen_ || cStandardScene::holdsPause();
}

// ---- Notices and the hidden tap -------------------------------------------------------------------------

bool cMenu::isHiddenTap(double x, double y) {
    // The corner is open towards the right and the bottom. The left edge belongs to it and the
    // upper one does not: (955, 532) counts, (955, 531) does not.
    return x >= 955 && y > 531;
}

void cMenu::update(double) {
    // Until the consent question is settled no notice starts and no tap is counted.
    if (bWaitingForGDPR) {
        return;
    }
    startNotice();
    if (zelMouse::bMouseClick) {
        if (isHiddenTap(zelMouse::x, zelMouse::y)) {
            ++cMain::forceChestCount;
        }
        // The click flag is taken back once it is handled, inside the corner or not, so one click
        // is counted in one frame only.
        zelMouse::bMouseClick = false;
    }
}

bool cMenu::startNotice() {
    const double centreX = zelMain::displayWidth / 2;
    const double centreY = zelMain::displayHeight / 2;
    // The notices are tried in a fixed order, and the first that starts ends the search, leaving
    // the rest for a later frame. This one is tried once: the flag falls even when the toggle box
    // is not to be shown, and the search then goes on to the daily bonus in the same frame.
    if (cMain::bShowThisSession) {
        const bool shown = cMain::showToggleBox("videorewards");
        if (shown) {
            setupToggleBox(cLanguage::getText("important"), cLanguage::getText("important_body"), "videorewards");
        }
        cMain::bShowThisSession = false;
        if (shown) {
            return true;
        }
    }
    if (cMain::bAllowDailyBonus) {
        const auto amount =
            static_cast<std::int32_t>(zelString::toNumber(Settings::getInstance().getSetting("dailyBonus")));
        // The coins are credited before the dialog opens, so the award does not depend on how or
        // when the dialog is closed.
        cMain::creditDailyBonus(amount);
        refreshWallet();
        DARavevEDI::reportGameEvent("Award Daily Bonus", std::to_string(amount));
        showDailyBonus(amount);
        requestState(cState::DIALOG_PAUSE);
        return true;
    }
    if (cMain::surpriseBonus != 0) {
        // Copied first, because the amount is needed for the text and again for the report after
        // the credit has been made.
        const std::int32_t amount = cMain::surpriseBonus;
        requestState(cState::DIALOG_PAUSE);
        setupConfirmation(
            cLanguage::getText("surprise"), cLanguage::getText("surprise_coins", cMain::addCommas(amount)),
            [this](const std::string&) { closeConfResume(); }, nullptr, centreX, centreY);
        cMain::creditSurpriseBonus();
        refreshWallet();
        DARavevEDI::reportGameEvent("Award Surprise Coins", std::to_string(amount));
        return true;
    }
    if (bTryCardNotification) {
        // Cleared before the test, so the draw is made once for each set-up and not in every
        // frame, which would make the notice almost certain within seconds. The draw lets it
        // through about 15 times in 100, and it is made only if the box may still be shown.
        bTryCardNotification = false;
        if (cMain::showToggleBox("buycards") && cSystemRandom::next() < 0.15) {
            setupToggleBox(cLanguage::getText("more_cards"), cLanguage::getText("more_cards_body"), "buycards");
            return true;
        }
    }
    return false;
}

void cMenu::showDailyBonus(std::int32_t amount) {
    // The dialog is built at the first bonus and used again afterwards; only its text is renewed
    // each time.
    if (!bonusDialog_) {
        bonusDialog_ =
            zelDialog::load(platform::embedded::text("dialogs/dailyfree.xml"), bound([this](const std::string& id) {
                                if (id == "close") {
                                    closeDailyBonus();
                                }
                            }),
                            cFontManager::getStandardFont(), cFontManager::getStandardFont());
        dialogLayer->addChild(bonusDialog_);
    }
    std::string body = cLanguage::getText("freebody");
    const std::string placeholder = "[freecoins]";
    // A translation without the placeholder is shown as it stands. Only the first occurrence is
    // replaced.
    if (const auto at = body.find(placeholder); at != std::string::npos) {
        body.replace(at, placeholder.size(), cMain::addCommas(amount));
    }
    bonusDialog_->updateText(body, "freebody");
    bonusOpen_ = true;
    // The dialog starts a full dialog height above the top edge and is sent to the middle of the
    // screen.
    bonusDialog_->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(bonusDialog_->height()),
                       static_cast<int>(zelMain::displayHeight / 2), 0.25);
}

void cMenu::closeDailyBonus() {
    // Cleared before the resume is requested, so that holdsPause no longer counts this dialog by
    // then.
    bonusOpen_ = false;
    requestState(cState::RESUME);
    bonusDialog_->close();
}

// ---- Buttons, Back and the quit question ----------------------------------------------------------------

void cMenu::showQuitQuestion() {
    // The pause is requested before the question appears; the second answer lifts it again through
    // closeConfResume.
    requestState(cState::DIALOG_PAUSE);
    setupConfirmation(
        cLanguage::getText("quit"), cLanguage::getText("quit_body"),
        [](const std::string&) { DARavevEDI::requestQuit(); }, [this](const std::string&) { closeConfResume(); },
        zelMain::displayWidth / 2, zelMain::displayHeight / 2);
}

bool cMenu::backPressed() {
    if (cStandardScene::backPressed()) {
        return true;
    }
    showQuitQuestion();
    return false;
}

bool cMenu::sceneButtonPressed(const std::string& identifier) {
    // The base class sees every press first, and only what it does not handle is compared with the
    // menu's own buttons.
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnClassic") {
        bAdventureMode = false;
        // The fields of cPrePlay keep their values from game to game, so the two Layouts switches
        // have to be turned off here, or Classic would start with those of an earlier Layouts
        // game.
        cPrePlay::bPresetPowerupPrices = false;
        cPrePlay::levelName = "Classic";
        // Entry is free while the badge status is 2, the same value that shows the fpdnow picture;
        // otherwise the price comes from the settings.
        cPrePlay::levelCost = cMain::iFreePlayDayButtonStatus == 2
                                  ? 0
                                  : zelString::toNumber(Settings::getInstance().getSetting("classicCost"));
        cPrePlay::bCustomLayouts = false;
        requestState(cState::PRE_PLAY);
    } else if (identifier == "btnLayouts") {
        bAdventureMode = false;
        requestState(cState::SOLITAIRE_SELECT);
    } else if (identifier == "btnAdventure") {
        bAdventureMode = true;
        // With the map complete there is nothing to open, so a notice with a single answer takes
        // its place and the menu stays.
        if (cMapStatus::isComplete()) {
            setupConfirmation(
                cLanguage::getText("complete"), cLanguage::getText("complete_body"),
                [this](const std::string&) { closeConfResume(); }, nullptr, zelMain::displayWidth / 2,
                zelMain::displayHeight / 2);
        } else {
            requestState(cState::MAP);
        }
    } else if (identifier == "btnHelp") {
        requestState(cState::HELP);
    } else if (identifier == "btnMore") {
        DARavevEDI::moreGames();
    } else if (identifier == "btnQuit") {
        showQuitQuestion();
    } else if (identifier == "btnOptions") {
        showOptionsScreen();
    } else if (identifier == "btnFPD") {
        setupConfirmation(
            cMain::iFreePlayDayHeader, cMain::iFreePlayDayBody, [this](const std::string&) { closeConfResume(); },
            nullptr, zelMain::displayWidth / 2, zelMain::displayHeight / 2);
    } else {
        return false;
    }
    return true;
}

// ---- The free-play-day badge and the share icons --------------------------------------------------------

void cMenu::setupFreePlayButton() {
    // An earlier badge is taken down first, so this can be called again after a status change
    // without leaving two on the screen.
    if (fpdHolder) {
        platform::Juggler::instance().removeTweens(fpdHolder.get());
        fpdHolder->removeFromParent();
        fpdHolder.reset();
    }
    if (btnFPD) {
        btnFPD->destroy();
        btnFPD.reset();
    }
    const std::int32_t status = cMain::iFreePlayDayButtonStatus;
    // Status 1 announces the day and 2 means it is on; with other values the old badge is gone and
    // no new one is made.
    if (status != 1 && status != 2) {
        return;
    }
    const std::string base = status == 1 ? "fpdsoon" : "fpdnow";
    btnFPD = std::make_shared<zelButton>(base, base, base + "_down");
    btnFPD->identifier = "btnFPD";
    // The button does not come from the scene file and is made after init has set the scene's
    // callback, so it gets its own link to the same handler.
    btnFPD->cbFunc = [this](const std::string& id) { sceneButtonPressed(id); };
    // The button is centred on the holder's origin, so that the holder's turn and growth pivot on
    // the badge's middle and not on its corner.
    btnFPD->setX(-btnFPD->width() / 2);
    btnFPD->setY(-btnFPD->height() / 2);
    fpdHolder = std::make_shared<zelSprite>();
    fpdHolder->setTouchable(true);
    fpdHolder->addChild(btnFPD);
    // Half the size is added back, so before turning the badge's upper left corner lies at (860,
    // 70). A badge 100 wide has its holder at x 910 and reaches from 860 to 960.
    fpdHolder->setX(860 + btnFPD->width() / 2);
    fpdHolder->setY(70 + btnFPD->height() / 2);
    fpdHolder->setRotation(20);
    fpdHolder->setScaleX(0);
    fpdHolder->setScaleY(0);
    interfaceLayer->addChild(fpdHolder);
    auto& juggler = platform::Juggler::instance();
    juggler.tween(fpdHolder, 1, {{"scaleX", 1}}, "easeOutElastic");
    // The height follows the width 0.2 seconds later, so the two elastic swings run out of step
    // and the badge wobbles as it pops up.
    juggler.tween(fpdHolder, 1, {{"scaleY", 1}}, "easeOutElastic", 0.2);
}

void cMenu::displaySocialIcons() {
    // Only the web portal and the tablet contexts carry share icons; the facade draws nothing elsewhere.
    auto* menu = dynamic_cast<cMenu*>(thisPtr);
    if (!menu || (DARavevEDI::context != DARavevEDI::_WILDTANGENT && !DARavevEDI::isIPad())) {
        return;
    }
    // This address is empty when either the store link or the share host is missing, so one test
    // covers the needs of both icons.
    if (twitterShareAddress().empty()) {
        return; // no share host set: no share icons
    }
    auto options = cSceneManager::getButtonPointer("btnOptions");
    // The icons begin 7 units to the right of the options button: with x 10 and width 60 they
    // start at 77. Without that button they start at the left edge.
    const double x = options ? options->x() + options->width() + 7 : 0;
    if (DARavevEDI::context == DARavevEDI::_WILDTANGENT) {
        DARavevEDI::displaySocialIcons(
            menu, x, 0, 0.25, [](platform::Event&) { cMain::shareFB(); },
            [](platform::Event&) { cMain::shareTwitter(); });
    } else {
        DARavevEDI::displaySocialIcons(
            &zelMain::zelMainPtr->overlayContainer(), x, 0, 0.25, [](platform::Event& e) { shareToFB(&e); },
            [](platform::Event& e) { shareToTwitter(&e); });
    }
}

std::string cMenu::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The walk is over UTF-16 units, so a character above U+FFFF comes out as two escapes: U+1F0A1
    // becomes %uD83C%uDCA1. A space becomes %20 and U+00E9 becomes %E9.
    for (const char16_t unit : toUtf16(text)) {
        const auto c = static_cast<std::uint32_t>(unit);
        // The ranges are spelled out to keep the result independent of the locale. The test for c
        // below 128 must come before the cast to char, which would cut U+0140 down to 0x40 and let
        // it pass as @.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          (c < 128 && std::string_view("@*_+-./").find(static_cast<char>(c)) != std::string_view::npos);
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else if (c <= 255) {
            out += {'%', kHex[c >> 4], kHex[c & 15]};
        } else {
            out += {'%', 'u', kHex[(c >> 12) & 15], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15], kHex[c & 15]};
        }
    }
    return out;
}

std::string cMenu::facebookShareAddress(double random) {
    const std::string host = ZENDRAL_SHARE_HOST;
    if (host.empty()) {
        return "";
    }
    // The random number comes in as an argument, so the same input gives the same address: 0 gives
    // 999 and 0.5 gives 5000998.
    const auto r = static_cast<long long>(std::floor(random * 9999999 + 999));
    const std::string landing = "http://" + host + "/fbshare.php?game=orvandellefree&r=" + std::to_string(r);
    // The landing address is escaped as a whole, so its own ? and & become %3F and %26 and are not
    // read as part of the outer query.
    return "https://m.facebook.com/sharer.php?u=" + escape(landing) + "&t=Orvandelle";
}

std::string cMenu::twitterShareAddress() {
    const std::string link = ZENDRAL_STORE_LINK;
    if (link.empty() || std::string(ZENDRAL_SHARE_HOST).empty()) {
        return "";
    }
    // Escaping turns each # into %23; left bare, the first would start the fragment and cut the
    // message off there.
    return "https://mobile.twitter.com/home?status=" + escape("I'm playing Orvandelle Free for mobile! (" + link +
                                                              ") #mobilegames #solitaire #cardgames #cards #zendral");
}

void cMenu::shareToFB(const platform::Event*) {
    const std::string address = facebookShareAddress(cSystemRandom::next());
    // An empty address means sharing is not set up, and the tap then does nothing.
    if (!address.empty()) {
        DARavevEDI::loadStageWebView(address, nullptr);
    }
}

void cMenu::shareToTwitter(const platform::Event*) {
    const std::string address = twitterShareAddress();
    if (!address.empty()) {
        DARavevEDI::loadStageWebView(address, nullptr);
    }
}
