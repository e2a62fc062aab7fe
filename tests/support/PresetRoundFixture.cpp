/*
 * Runs a preset or collect round on edited game data. The setters rewrite the text held in config
 * and startRoom hands that text to Settings before it opens the map, so they belong before
 * startRoom; enter then waits until the round can be played. From there the helpers change ranks
 * directly on the cards, while cards, jokers and stock are played by taps that go from a sprite's
 * own coordinates to the stage and on to window pixels.
 */
#include "tests/support/PresetRoundFixture.h"

#include "framework/display/zelMain.h"
#include "framework/display/zelSprite.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Engine.h"
#include "platform/embed/Embedded.h"
#include "src/Settings.h"
#include "src/common/cSceneManager.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/menus/cSolitaireSelect.h"

namespace {

// The value of the attribute `value` of the first `<property id="ID" ...>` in text from `from`, replaced.
bool replaceProperty(std::string& text, std::size_t from, std::size_t end, const std::string& id,
                     const std::string& value) {
    // The key spans both attributes, so value must follow id directly in the data. A hit past end
    // belongs to a later element and counts as not found, leaving the text unchanged.
    const std::string key = "<property id=\"" + id + "\" value=\"";
    const std::size_t at = text.find(key, from);
    if (at == std::string::npos || at > end) {
        return false;
    }
    const std::size_t start = at + key.size();
    text.replace(start, text.find('"', start) - start, value);
    return true;
}

} // namespace

std::vector<cLayoutCard> cardRow(const std::vector<std::string>& faces, double y, double x0) {
    std::vector<cLayoutCard> cards;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        cards.push_back({x0 + 150 * static_cast<double>(i), y, 0, faces[i]});
    }
    return cards;
}

void PresetRoundFixture::SetUp() {
    AdventureFixture::SetUp();
    // The draws come from the fixture's fixed-seed rng, so a test gets the same sequence on each
    // run.
    cSystemRandom::source = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    config = std::string(platform::embedded::text("config.xml"));
    cSolitaireSelect::clearCache();
}

void PresetRoundFixture::TearDown() {
    AdventureFixture::TearDown();
    cSolitaireSelect::clearCache();
    // startRoom may have put an edited document in place, so the embedded one is put back for
    // later tests.
    Settings::useDocumentForTests(platform::embedded::text("config.xml"));
}

void PresetRoundFixture::setLayout(int mapid, const std::vector<cLayoutCard>& cards) {
    // The closing quote is part of the search: mapid 2 must not find mapid="20".
    const std::size_t level = config.find("mapid=\"" + std::to_string(mapid) + "\"");
    ASSERT_NE(level, std::string::npos) << mapid;
    ASSERT_TRUE(replaceProperty(config, level, config.find("</level>", level), "layout", cLayoutString::write(cards)));
}

void PresetRoundFixture::setRoom(const PresetRoom& r, const std::string& id, const std::string& value) {
    // Floor and room ids repeat across the data, so each search starts at the hit before it. A
    // missing pyramid carries npos through to replaceProperty, which answers false and fails the
    // assertion.
    std::size_t at = config.find("<pyramid id=\"" + std::to_string(r.pyramid) + "\">");
    at = config.find("<floor id=\"" + std::to_string(r.floor) + "\">", at);
    at = config.find("<location id=\"" + std::to_string(r.room) + "\">", at);
    ASSERT_TRUE(replaceProperty(config, at, config.find("</location>", at), id, value)) << id;
}

void PresetRoundFixture::setSetting(const std::string& id, const std::string& value) {
    // The search covers the whole document, so the first property with this id is the one changed.
    ASSERT_TRUE(replaceProperty(config, 0, config.size(), id, value)) << id;
}

void PresetRoundFixture::startRoom(const PresetRoom& r) {
    Settings::useDocumentForTests(config);
    progress(r.pyramid, r.floor, {{r.pyramid, r.floor, r.room}});
    openMap();
    if (!bDrawPictures) {
        cMain::thisPtr->setAlpha(0);
    }
    pressRoom(r.room);
    pressSceneButton("btnPlay");
}

void PresetRoundFixture::enter(const PresetRoom& r) {
    startRoom(r);
    // round() is null until the scene is a preset round, hence the test before bReadyToPlay. The
    // wait gives up after 600 passes.
    for (int i = 0; i < 600 && !(round() && round()->bReadyToPlay); ++i) {
        frames();
    }
    ASSERT_TRUE(round() && round()->bReadyToPlay) << "play never began";
    frames(45);
}

void PresetRoundFixture::play(const CardPtr& card) {
    openBelow(card);
    tapCard(card);
    frames(45);
}

void PresetRoundFixture::openBelow(const CardPtr& card) {
    // Ranks wrap: a Five gets a Four under it, and an Ace (1) gets a King (13).
    remake(g().playCard, card->faceValue == 1 ? 13 : card->faceValue - 1);
}

void PresetRoundFixture::remake(const CardPtr& card, std::int32_t value, std::int32_t suit) {
    // The card's state is read before initCard and put back after it, so the new rank does not
    // depend on what initCard does to these flags.
    const bool bPlayed = card->bPlayed;
    const bool bDealt = card->dealt();
    const bool bFace = card->showingFace();
    card->initCard(value, suit);
    card->bPlayed = bPlayed;
    card->setDealt(bDealt);
    card->setFaceState(bFace);
}

void PresetRoundFixture::tapCard(const CardPtr& card) {
    tapStage(card->localToGlobal({0, 0}));
}

void PresetRoundFixture::tapStage(const platform::Point& at) {
    platform::Engine& engine = *zelMain::_engine;
    // The view port gives the offset and scale: in a view 512 wide on a stage 1024 wide, x 300
    // lands 150 pixels right of the view's left edge. An empty view port falls back to scale 1.
    const platform::Rect& view = engine.viewPort();
    const double sx = view.width > 0 ? view.width / engine.stage().stageWidth() : 1;
    const double sy = view.height > 0 ? view.height / engine.stage().stageHeight() : 1;
    tap(view.x + at.x * sx, view.y + at.y * sy);
}

void PresetRoundFixture::tapJokers() {
    tapStage(g().sprCards->localToGlobal({cBaseCardGame::JOKER_X, g().openCardY()}));
    frames(45);
}

void PresetRoundFixture::tapStock() {
    // Unlike tapJokers, this adds no settling frames; the caller runs its own.
    tapStage(g().sprCards->localToGlobal({cBaseCardGame::STOCK_X, g().stockY() + 30}));
}

void PresetRoundFixture::undo() {
    g().sceneButtonPressed("btnUndo");
    frames(45);
}

void PresetRoundFixture::drawTheStockOutWithoutAMatch() {
    // Kings neighbour Queens and Aces, Sevens neighbour Sixes and Eights, so no draw can open a
    // match.
    for (const auto& card : layout()) {
        remake(card, 13);
    }
    remake(g().playCard, 7, cCard::HEARTS);
    for (const auto& deck : g().dealDecks) {
        for (const auto& card : deck->getCards()) {
            remake(card, 7, cCard::SPADES);
        }
    }
    // The limit of 60 taps ends the loop without a failure, so a test should check bDoingTease
    // itself.
    for (int i = 0; i < 60 && !g().bDoingTease; ++i) {
        tapStock();
        frames(40);
    }
}

std::string PresetRoundFixture::text(const char* id) {
    auto label = cSceneManager::getTextPointer(id);
    return label && label->visible() ? label->currentText : "(hidden)";
}

// Running out of frames is not reported either; the caller checks the state afterwards.
void PresetRoundFixture::waitForState(std::int32_t state, int maxFrames) {
    for (int i = 0; i < maxFrames && game().sceneState != state; ++i) {
        frames();
    }
}
