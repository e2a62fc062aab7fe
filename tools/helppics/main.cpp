// Takes the pictures of the help pages from the game itself. The whole game starts headless (software
// renderer, virtual clock, a data folder of its own); the chooser pictures are its own Layouts chooser, the
// table pictures are the game's scene files with its own decks and cards laid out where the games deal them
// (the rows of the Classic deal, a layout of the Layouts data, the open card, the stock and the joker pile at
// their places in the bottom bar). Each 1024 x 600 screen is shrunk by area averaging to 256 x 150 and
// written as help_<name>.png into the folder given.
//   zendral_helppics OUT_DIR
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelSprite.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cClassicLayout.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "src/zelMainStub.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 150;
constexpr double kCardW = 89;
constexpr double kCardH = 124;
// The bottom bar of every card game.
constexpr double kOpenX = 609, kOpenY = 530;
constexpr double kJokerX = 415, kJokerY = 530.5;
constexpr double kStockX = 512, kStockY = 520.5;
// The gate of the first pyramid's second floor, and the first action room's layout (its mapid).
constexpr std::int32_t kGateFloor = 2;
constexpr std::int32_t kGateRoom = 13;
constexpr const char* kActionLayout = "2";

void frame() {
    platform::Clock::advance(1000.0 / 60.0);
    platform::NativeStage::instance().frame();
}

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
    }
}

// The screen shrunk: each picture pixel is the mean of the screen pixels whose centres fall in it.
platform::Bitmap shrink(const platform::Bitmap& screen) {
    platform::Bitmap out(kWidth, kHeight);
    const double sx = static_cast<double>(screen.width) / kWidth;
    const double sy = static_cast<double>(screen.height) / kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int py = static_cast<int>(std::ceil(y * sy - 0.5)); py + 0.5 < (y + 1) * sy; ++py) {
                for (int px = static_cast<int>(std::ceil(x * sx - 0.5)); px + 0.5 < (x + 1) * sx; ++px) {
                    const std::uint32_t p = screen.pixel(px, py);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (p >> (8 * c)) & 0xff;
                    }
                    ++n;
                }
            }
            std::uint32_t argb = 0;
            for (int c = 0; c < 4; ++c) {
                argb |= static_cast<std::uint32_t>(std::lround(sum[c] / std::max(n, 1))) << (8 * c);
            }
            out.setPixel(x, y, argb | 0xff000000u);
        }
    }
    return out;
}

bool save(const platform::Bitmap& screen, const std::filesystem::path& dir, const std::string& name) {
    const std::filesystem::path file = dir / ("help_" + name + ".png");
    if (std::getenv("HELPPICS_FULL")) {
        screen.savePng((dir / ("full_" + name + ".png")).string());
    }
    std::string error;
    if (!shrink(screen).savePng(file.string(), &error)) {
        std::fprintf(stderr, "helppics: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

platform::Bitmap shoot() {
    zelMain::_engine->render();
    return zelMain::_engine->readPixels();
}

// A card game's screen as its scene file builds it, with the labels of a game under way.
std::shared_ptr<zelSprite> gameScreen(const char* time, int background) {
    auto screen = std::make_shared<zelSprite>();
    cSceneManager::loadScene(cSceneData::gameXML, screen.get());
    if (auto layer = cSceneManager::getSpriteLayer("background")) {
        layer->addChild(std::make_shared<zelImage>(
            zelTexture::fromLinkageOrPlaceholder("background" + std::to_string(background))));
    }
    const std::pair<const char*, const char*> texts[] = {{"score", "2,350"}, {"level", "1"},     {"time", time},
                                                         {"deckCount", ""},  {"jokerCount", ""}, {"coins", "1,250"},
                                                         {"diamonds", "3"},  {"undoCost", ""}};
    for (const auto& [id, text] : texts) {
        if (auto label = cSceneManager::getTextPointer(id)) {
            label->setText(text);
        }
    }
    if (auto hint = cSceneManager::getSpriteLayer("hintArrow")) {
        hint->setVisible(false);
    }
    return screen;
}

// The table of a game: its layout deck (cards dealt at once where the game deals them, the free ones face up),
// the open card, the stock and the joker pile.
struct Table {
    std::shared_ptr<cDeck> layout;
    std::shared_ptr<cDeck> stock;

    Table(zelSprite& screen, const std::vector<cClassicLayout::DealSpot>& spots, std::int32_t stockCards,
          std::uint32_t seed) {
        cDeck::rand = std::make_shared<SeededRand>(seed);
        auto game = cSceneManager::getSpriteLayer("gameLayer");
        zelSprite& into = game ? *game : screen;
        // The bottom bar's cards lie over the bar, under the buttons.
        auto top = cSceneManager::getSpriteLayer("spriteLayer");
        zelSprite& bar = top ? *top : screen;
        layout = std::make_shared<cDeck>(512, -125);
        layout->justShuffle(10);
        into.addChild(layout);
        for (const auto& spot : spots) {
            auto card = layout->dealNext(spot.x, spot.y, 0, true, true);
            card->setVisible(spot.bShown);
        }
        layout->calculateCardPlayability(true, false);
        stock = std::make_shared<cDeck>(kStockX, kStockY, cDeck::CardCallback{}, false);
        bar.addChild(stock);
        for (std::int32_t i = 0; i < stockCards; ++i) {
            stock->newCardFromSequence();
        }
        stock->stackRemainingCards(0.18, 0.18, kStockX, kStockY);
        auto open = std::make_shared<cCard>(7, cCard::HEARTS);
        open->setDealt(true);
        open->showFace();
        open->setX(kOpenX);
        open->setY(kOpenY);
        bar.addChild(open);
        auto joker = std::make_shared<cCard>(0, cCard::JOKER);
        joker->setDealt(true);
        joker->showFace();
        joker->setX(kJokerX);
        joker->setY(kJokerY);
        bar.addChild(joker);
        cDeck::rand = nullptr;
    }
};

// The spots of a layout string, as a layout game deals them (whole units, folded rotations are set after).
std::vector<cClassicLayout::DealSpot> layoutSpots(const std::string& layout) {
    std::vector<cClassicLayout::DealSpot> spots;
    for (const auto& card : cLayoutString::parse(layout)) {
        cClassicLayout::DealSpot spot;
        spot.x = std::floor(card.x);
        spot.y = std::floor(card.y);
        spots.push_back(spot);
    }
    return spots;
}

void turnAsLayout(cDeck& deck, const std::string& layout) {
    const auto cards = cLayoutString::parse(layout);
    std::size_t i = 0;
    for (const auto& child : deck.children()) {
        if (auto card = std::dynamic_pointer_cast<cCard>(child); card && i < cards.size()) {
            card->setRotation(cards[i++].rotation);
        }
    }
    deck.calculateCardPlayability(true, false);
}

std::vector<std::shared_ptr<cCard>> cardsOf(const cDeck& deck) {
    std::vector<std::shared_ptr<cCard>> out;
    for (const auto& child : deck.children()) {
        if (auto card = std::dynamic_pointer_cast<cCard>(child)) {
            out.push_back(card);
        }
    }
    return out;
}

// Shows a composed screen on top of the game, takes it and takes it away again.
platform::Bitmap take(const std::shared_ptr<zelSprite>& screen) {
    auto& stage = zelMain::_engine->stage();
    stage.addChild(screen);
    frames(2);
    platform::Bitmap b = shoot();
    screen->removeFromParent();
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zendral_helppics OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zendral_helppics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    // A quiet menu: the start-of-run notices are switched off.
    {
        std::FILE* f = std::fopen((data / "toggles.json").c_str(), "w");
        if (f) {
            std::fputs(R"({"toggles":["videorewards","buycards","paygate"]})", f);
            std::fclose(f);
        }
    }
    platform::resetServices();
    platform::Clock::useVirtual(true);
    platform::LocalStore::setDataDir(data);
    platform::NativeStage::instance().reset(1024, 600);
    zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
    zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
    auto app = std::make_unique<zelMainStub>([] { return std::make_shared<cMain>(); });
    if (!zelMain::_engine->createSoftwareContext()) {
        std::fprintf(stderr, "helppics: no software renderer\n");
        return 1;
    }
    for (int i = 0; i < 60 && !(cMain::thisPtr && cMain::thisPtr->scene); ++i) {
        frame();
    }
    if (!cMain::thisPtr || !cMain::thisPtr->scene) {
        std::fprintf(stderr, "helppics: the game did not start\n");
        return 1;
    }
    bool ok = true;
    frames(30);

    // The Layouts chooser, as the player sees it: a page of layouts with locks and best scores.
    cMain::coins = 1250;
    cMain::diamonds = 3;
    cMain::saveSolitaireScore("random", "Sphinx", 4250);
    cMain::saveSolitaireScore("random", "Dunes", 12870);
    cMain::thisPtr->scene->requestState(cState::SOLITAIRE_SELECT);
    frames(30);
    if (auto* chooser = dynamic_cast<cSolitaireSelect*>(cMain::thisPtr->scene.get())) {
        chooser->openList(cSolitaireSelect::RANDOM);
        chooser->showPage(1);
        frames(30);
        ok = save(shoot(), out, "chooser") && ok;
    } else {
        ok = false;
    }
    // The chooser as it opens, on its two groups.
    cMain::thisPtr->scene->requestState(cState::SOLITAIRE_SELECT);
    frames(30);
    ok = save(shoot(), out, "groups") && ok;
    // The adventure's map: the first floor of the first pyramid, its rooms along the path.
    cMain::thisPtr->scene->requestState(cState::MAP);
    frames(60);
    ok = save(shoot(), out, "map") && ok;
    // A puzzle gate paid for, its pipes scrambled.
    cMain::coins = 5000;
    cMain::diamonds = 20;
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = kGateFloor;
    cMapStatus::currentRoom = kGateRoom;
    cMain::thisPtr->scene->requestState(cState::PAYGATE);
    frames(40);
    if (auto ask = cMain::thisPtr->scene->confirmation; ask && ask->visible()) {
        if (auto yes = ask->getButtonPointer("yes")) {
            yes->cbFunc("yes");
        }
    }
    frames(240);
    ok = save(shoot(), out, "gate") && ok;
    cMain::thisPtr->scene->requestState(cState::MENU);
    frames(5);
    cMain::thisPtr->setVisible(false);

    const std::uint32_t seed = cSolitaireSelect::makeSeeds()[0];
    const auto classicSpots = cClassicLayout::layoutDeal(kCardW, kCardH);

    // Classic: the rows of the deal, the free cards face up.
    {
        auto screen = gameScreen("4:05", 1);
        Table table(*screen, classicSpots, 17, seed);
        ok = save(take(screen), out, "classic") && ok;
    }
    // A speed round: the slabs close in from the sides as the time runs out.
    {
        // Late in the level: the three bottom rows are left.
        std::vector<cClassicLayout::DealSpot> late;
        for (const auto& spot : classicSpots) {
            if (spot.gridRow <= 2) {
                late.push_back(spot);
            }
        }
        auto screen = gameScreen("0:21", 4);
        Table table(*screen, late, 9, seed + 1);
        if (auto left = cSceneManager::getSpriteLayer("slabLeft")) {
            left->setX(left->x() + 330);
        }
        if (auto right = cSceneManager::getSpriteLayer("slabRight")) {
            right->setX(right->x() - 330);
        }
        ok = save(take(screen), out, "speed") && ok;
    }
    // A Monte round: three cards, the diamond under one of them.
    {
        auto screen = gameScreen("1:12", 4);
        Table table(*screen, {}, 12, seed + 2);
        auto game = cSceneManager::getSpriteLayer("gameLayer");
        auto diamond = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder("large_diamond"));
        diamond->setX(512 - diamond->width() / 2);
        diamond->setY(250 - diamond->height() / 2);
        game->addChild(diamond);
        for (int i = 0; i < 3; ++i) {
            auto card = std::make_shared<cCard>(1 + i, cCard::SPADES);
            card->setDealt(true);
            card->setX(332 + 180 * i);
            card->setY(i == 1 ? 150 : 230);
            card->setRotation(i == 1 ? -8 : 0);
            game->addChild(card);
        }
        ok = save(take(screen), out, "monte") && ok;
    }
    // A preset round: a layout with cobwebbed cards and golden ones.
    {
        const std::string layout = Settings::getInstance().getSolitaireLevelValueById("random", "3");
        auto screen = gameScreen("", 6);
        Table table(*screen, layoutSpots(layout), 14, seed + 3);
        turnAsLayout(*table.layout, layout);
        const auto cards = cardsOf(*table.layout);
        const std::size_t webbed[] = {cards.size() - 2, cards.size() - 5, cards.size() - 9, 6, 10};
        const int layers[] = {6, 5, 6, 2, 4};
        for (std::size_t k = 0; k < std::size(webbed); ++k) {
            if (webbed[k] < cards.size()) {
                cards[webbed[k]]->setCoverage(layers[k]);
            }
        }
        for (std::size_t g : {cards.size() - 4, std::size_t{3}, std::size_t{12}}) {
            if (g < cards.size()) {
                cards[g]->makeGolden(true);
            }
        }
        ok = save(take(screen), out, "webs") && ok;
    }
    // An action room: its layout with a scepter among the free cards and one on the pile, spiders and a
    // beetle crawling over the table.
    {
        const std::string layout = Settings::getInstance().getSolitaireLevelValueByMapId("random", kActionLayout);
        auto screen = gameScreen("", 3);
        for (const char* hidden : {"time", "timeHeader"}) {
            if (auto label = cSceneManager::getTextPointer(hidden)) {
                label->setVisible(false);
            }
        }
        Table table(*screen, layoutSpots(layout), 11, seed + 5);
        turnAsLayout(*table.layout, layout);
        const auto cards = cardsOf(*table.layout);
        if (!cards.empty()) {
            cards.back()->initCard(0, cCard::WEAPON);
            cards.back()->showFace();
        }
        auto top = cSceneManager::getSpriteLayer("spriteLayer");
        zelSprite& bar = top ? *top : *screen;
        auto open = std::make_shared<cCard>(0, cCard::WEAPON);
        open->setDealt(true);
        open->showFace();
        open->setX(kOpenX);
        open->setY(kOpenY);
        bar.addChild(open);
        auto game = cSceneManager::getSpriteLayer("gameLayer");
        zelSprite& over = game ? *game : *screen;
        const struct {
            const char* picture;
            double x, y, rotation;
        } creatures[] = {{"spider3", 300, 150, 20}, {"spider1", 700, 250, -35}, {"beetle4", 520, 330, 80}};
        for (const auto& c : creatures) {
            auto creature = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(c.picture));
            creature->setPivotX(creature->width() / 2);
            creature->setPivotY(creature->height() / 2);
            creature->setX(c.x);
            creature->setY(c.y);
            creature->setRotation(c.rotation);
            over.addChild(creature);
        }
        ok = save(take(screen), out, "action") && ok;
    }
    // A layout game: the Twin Obelisks, free cards face up.
    {
        const std::string layout = Settings::getInstance().getSolitaireLevelValueById("random", "4");
        auto screen = gameScreen("", 2);
        for (const char* hidden : {"level", "levelHeader", "time", "timeHeader"}) {
            if (auto label = cSceneManager::getTextPointer(hidden)) {
                label->setVisible(false);
            }
        }
        Table table(*screen, layoutSpots(layout), 16, seed + 4);
        turnAsLayout(*table.layout, layout);
        ok = save(take(screen), out, "layout") && ok;
    }
    cMain::thisPtr->setVisible(true);
    app.reset();
    platform::LocalStore::closeAll();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return ok ? 0 : 1;
}
