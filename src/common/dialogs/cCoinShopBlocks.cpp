// Building the coin shop's tabs and blocks: the captions, the pack rows (or "Not Available"), and the
// cards tab with its arrows, three backs, locks, unlock buttons and costs. Positions are in the shop's own
// units, its frame's top-left corner at (0, 0); the pack blocks stand 84 units in from its left edge.
#include "framework/display/zelButton.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "src/common/dialogs/cCoinShopDialog.h"
#include "src/utils/cEconomyLinks.h"

#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

constexpr int kBlockLeft = 84;     // the pack blocks' left edge in the shop
constexpr int kIconX = 60;         // the centre of a row's currency icon, in its block
constexpr int kFirstRowY = 60;     // the centre of the first row
constexpr int kRowGap = 21;        // between two icons
constexpr int kLabelWidth = 140;   // the amount and the price
constexpr int kPopularRow = 3;     // the fourth row carries the badges
constexpr double kBuyScale = 0.55; // the buy buttons
constexpr double kUnlockScale = 0.5;
constexpr int kCardSpacing = 135; // between the centres of two backs
constexpr int kCardCentreY = 150; // the backs' centres, and the arrows'
constexpr int kArrowInset = 40;   // the arrows from the shop's side edges

std::shared_ptr<zelImage> image(const char* linkage) {
    return std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(linkage));
}

void centreOn(platform::DisplayObject& node, double x, double y) {
    node.setX(std::trunc(x - node.width() / 2));
    node.setY(std::trunc(y - node.height() / 2));
}

std::shared_ptr<zelQuadBatch> label(int w, int h, zelBitmapFont* font, const char* hAlign, int size) {
    auto text = std::make_shared<zelQuadBatch>(w, h, font);
    text->setDefaults(hAlign, "center", size, font);
    return text;
}

// A standard button of the given scale, captioned in the half-size font, its top-left at (x, y).
std::shared_ptr<zelButton> standardButton(const std::string& caption, const std::string& identifier, double scale) {
    auto button = std::make_shared<zelButton>("btnStandard", "btnStandard_over", "btnStandard_down");
    button->identifier = identifier;
    button->setName(identifier);
    button->setText(caption, cFontManager::fntStandardHalf.get());
    button->setScale(scale);
    return button;
}

} // namespace

void cCoinShopDialog::captionTabs() {
    // The tabs' captions have keys of their own: the table's "coins" is a reward line.
    const std::pair<const char*, std::string_view> captions[] = {
        {"coins", cShopPacks::tabCaptionKey(cShopPacks::Currency::Coins)},
        {"diamonds", cShopPacks::tabCaptionKey(cShopPacks::Currency::Diamonds)},
        {"cards", cShopPacks::CARDS_TAB_CAPTION_KEY},
    };
    std::vector<zelButton*> tabs;
    for (const auto& [tab, key] : captions) {
        if (auto button = dialog_->getButtonPointer(tab)) {
            button->setText(cLanguage::getText(std::string(key)), cFontManager::fntStandardHalf.get(), 32);
            tabs.push_back(button.get());
        }
    }
    zelButton::captionAlike(tabs);
}

std::shared_ptr<zelSprite> cCoinShopDialog::buildPackBlock(cShopPacks::Currency currency) {
    auto block = std::make_shared<zelSprite>();
    if (!cShopPacks::showsRows()) {
        auto text = label(300, 70, cFontManager::getStandardFont(), "center", 64);
        text->setText(cLanguage::getText("not_available"));
        text->setX(dialog_->frameWidth() / 2 - kBlockLeft - 150);
        text->setY(dialog_->frameHeight() / 2 - 35 - 24);
        block->addChild(text);
        return block;
    }
    int r = 0;
    for (const cShopPacks::Row* row : cShopPacks::rowsOf(currency)) {
        addPackRow(*block, *row, r++);
    }
    return block;
}

void cCoinShopDialog::addPackRow(zelSprite& block, const cShopPacks::Row& row, int r) {
    const auto coin = image("coin_small");
    const double iconH = coin->height();
    const double y = kFirstRowY + r * (iconH + kRowGap);
    std::shared_ptr<zelImage> icon = coin;
    if (row.currency == cShopPacks::Currency::Diamonds) {
        icon = image("currency_diamond");
        if (icon->height() > 0) {
            icon->setScale(iconH / icon->height());
        }
    }
    icon->setX(std::trunc(kIconX - icon->width() * icon->scaleX() / 2));
    icon->setY(std::trunc(y - iconH / 2));
    block.addChild(icon);

    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    const int labelH = static_cast<int>(iconH);
    const double amountX = kIconX + coin->width() / 2 + 8;
    auto amount = label(kLabelWidth, labelH, half, "left", 32);
    amount->setText(cShopPacks::amountText(row));
    amount->setPos(amountX, std::trunc(y - iconH / 2));
    block.addChild(amount);

    auto price = label(kLabelWidth, labelH, half, "center", 32);
    price->setText(cShopPacks::priceText(row));
    price->setPos(amountX + kLabelWidth, std::trunc(y - iconH / 2));
    block.addChild(price);

    const std::string rowId(row.rowId);
    cEconomyLinks::log("Creating button named: " + rowId);
    auto buy = standardButton(cLanguage::getText("buy_now"), rowId, kBuyScale);
    buy->cbFunc = [this](const std::string& id) { storeCallback(id); };
    buy->setX(std::trunc(amountX + 2 * kLabelWidth + 4));
    buy->setY(std::trunc(y - buy->height() / 2));
    block.addChild(buy);

    if (r == kPopularRow) {
        // Drawn without smoothing, as the badge always was: one beside the buy button, one from the block's
        // left edge up to the icon, level with it; both reach over the frame like a ribbon.
        auto beside = image("most_popular");
        beside->setSmoothing("none");
        beside->setX(buy->x() + buy->width() + 4);
        beside->setY(std::trunc(buy->y() + buy->height() / 2 - beside->height() / 2));
        block.addChild(beside);
        auto left = image("most_popular");
        left->setSmoothing("none");
        left->setX(std::trunc(kIconX - coin->width() / 2 - 4 - left->width()));
        left->setY(std::trunc(y - left->height() / 2));
        block.addChild(left);
    }
}

std::shared_ptr<zelSprite> cCoinShopDialog::buildCardsBlock() {
    auto block = std::make_shared<zelSprite>();
    const int w = dialog_->frameWidth();
    const int h = dialog_->frameHeight();
    auto title = label(300, 70, cFontManager::getStandardFont(), "center", 54);
    title->setText(cLanguage::getText("unlock_cards"));
    title->setPos(w / 2 - 150, 20);
    block->addChild(title);
    auto hint = label(650, 30, cFontManager::getStandardFont(), "center", 24);
    hint->setText(cLanguage::getText("select_cards"));
    hint->setPos(w / 2 - 325, h - 180);
    block->addChild(hint);

    auto onPress = [this](const std::string& id) { storeCallback(id); };
    for (const auto& [id, linkage, x] :
         {std::tuple{"prev_cards", "prev", kArrowInset}, std::tuple{"next_cards", "next", w - kArrowInset - 60}}) {
        auto arrow =
            std::make_shared<zelButton>(linkage, std::string(linkage) + "_over", std::string(linkage) + "_down");
        arrow->identifier = id;
        arrow->setName(id);
        arrow->cbFunc = onPress;
        arrow->setX(x);
        arrow->setY(std::trunc(kCardCentreY - arrow->height() / 2));
        block->addChild(arrow);
    }
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        CardSlot& slot = slots_[s];
        const double cx = w / 2.0 + (static_cast<double>(s) - 1) * kCardSpacing;
        slot.card = image("back0_noshadow");
        slot.card->setName("card" + std::to_string(s + 1));
        centreOn(*slot.card, cx, kCardCentreY);
        block->addChild(slot.card);
        slot.lock = image("small_lock");
        slot.lock->setName("lock" + std::to_string(s + 1));
        centreOn(*slot.lock, cx, kCardCentreY + 30);
        block->addChild(slot.lock);
        slot.unlock = standardButton(cLanguage::getText("unlock"), "unlock" + std::to_string(s), kUnlockScale);
        slot.unlock->cbFunc = onPress;
        centreOn(*slot.unlock, cx, kCardCentreY + 30 + 45);
        block->addChild(slot.unlock);
        const int costW = static_cast<int>(std::ceil(slot.unlock->width()));
        slot.cost = label(costW, 30, half, "center", 24);
        slot.cost->setName("ctext" + std::to_string(s + 1));
        centreOn(*slot.cost, cx, kCardCentreY + 30 + 45 + 50);
        block->addChild(slot.cost);
    }
    return block;
}
