/*
 * Draws and runs a drop-down list whose closed and open looks are two textures built in advance.
 * The constructor puts the background, the selected text and one hidden label per entry into
 * holder and listens for touches there. A finished touch goes from onTouch to tapAt, which turns
 * its height into a row, flips bOpen, refreshes through showBackground and hands a chosen entry to
 * setSelectedIndex. values, enabled and labels share one index and keep the same length.
 */
#include "framework/display/zelDropDownBox.h"

#include "framework/display/zelImage.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"
#include "platform/display/TouchEvent.h"

#include <cmath>

namespace {

constexpr double kDisabledAlpha = 0.15;

} // namespace

zelDropDownBox::zelDropDownBox(std::string_view name, std::vector<std::string> valueList, std::uint32_t backgroundColor,
                               std::uint32_t outlineColor, zelBitmapFont* fnt, int fontSize, int x, int y, int w,
                               ChangeFunc change, bool centred)
    : values(std::move(valueList)), font(fnt), onChange(std::move(change)), size(fontSize), width(w) {
    if (values.empty()) {
        values.emplace_back(); // a box always shows one entry
    }
    setName(name);
    setX(x);
    setY(y);
    // Width 100 and size 16 give a box 126 wide with background rows 20 high, while the labels are
    // spaced by entryHeight, 18.
    boxW = width + size + 10;
    rowH = size + 4;
    const int n = static_cast<int>(values.size());
    enabled.assign(values.size(), true);
    currentValue = values.front();

    closedTexture =
        zelTexture::fromBitmapData(drawBackground(boxW, rowH, size, n, false, backgroundColor, outlineColor));
    openTexture = zelTexture::fromBitmapData(drawBackground(boxW, rowH, size, n, true, backgroundColor, outlineColor));

    holder = std::make_shared<platform::Sprite>();
    if (centred) {
        // Only the closed height counts here, so opening the list leaves the top row in place and
        // grows downwards.
        holder->setX(-boxW / 2.0);
        holder->setY(-rowH / 2.0);
    }
    addChild(holder);
    image = std::make_shared<zelImage>(closedTexture);
    holder->addChild(image);

    selected = std::make_shared<zelQuadBatch>(boxW, entryHeight(), font);
    selected->setX(2);
    selected->setY(2);
    selected->setTouchable(false);
    setText(currentValue, *selected, font, width, entryHeight(), "left", "middle", size);
    holder->addChild(selected);
    for (int i = 0; i < n; ++i) {
        auto label = std::make_shared<zelQuadBatch>(boxW, entryHeight(), font);
        label->setX(2);
        label->setY((i + 1) * entryHeight());
        label->setTouchable(false);
        label->setVisible(false);
        setText(values[static_cast<std::size_t>(i)], *label, font, width, entryHeight(), "left", "middle", size);
        holder->addChild(label);
        labels.push_back(label);
    }
    touchListener =
        holder->addEventListener(platform::Event::TOUCH, [this](platform::Event& event) { onTouch(event); });
}

zelDropDownBox::~zelDropDownBox() = default;

platform::Bitmap zelDropDownBox::drawBackground(int boxW, int rowH, int size, int entries, bool open,
                                                std::uint32_t backgroundColor, std::uint32_t outlineColor) {
    const int h = open ? rowH * (entries + 1) : rowH;
    platform::Bitmap bmp(boxW, h, outlineColor);
    bmp.fillRect(1, 1, boxW - 2, h - 2, backgroundColor); // a one-unit outline
    // For size 16 and rowH 20, a is 5 and ay is 7. The bars are 10, 8, 6, 4 and 2 wide, running
    // down from y 7 when closed and up from y 12 when open, which turns the arrow over. ax leaves
    // 5 units free on the right.
    const int a = size / 3;
    const int ay = static_cast<int>(std::trunc(rowH / 2.0 - a / 2.0));
    const int ax = boxW - (5 + 2 * a);
    const std::uint32_t arrow = outlineColor | 0xFF000000u;
    for (int i = 0; i < a; ++i) {
        const int rowY = open ? ay + a - i : ay + i;
        bmp.fillRect(ax + i, rowY, 2 * (a - i), 1, arrow);
    }
    return bmp;
}

void zelDropDownBox::setText(std::string_view text, zelQuadBatch& label, zelBitmapFont* fnt, int w, int h,
                             std::string_view hAlign, std::string_view vAlign, int fontSize) {
    // The reset comes first, so a null font leaves the label empty instead of showing the old
    // text.
    label.reset();
    if (fnt != nullptr) {
        fnt->fillQuadBatch(label, w, h, text, fontSize, 0xFFFFFF, hAlign, vAlign);
    }
}

void zelDropDownBox::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
        return;
    }
    // Copied before currentValue is overwritten, for the comparison below. That compares texts, so
    // moving between two entries with equal text changes the index without running onChange. The
    // callback comes last and can read the new selection. Disabled entries are not refused here,
    // only in tapAt.
    const std::string previous = currentValue;
    currentIndex = index;
    currentValue = values[static_cast<std::size_t>(index)];
    setText(currentValue, *selected, font, width, entryHeight(), "left", "middle", size);
    if (currentValue != previous && onChange) {
        onChange();
    }
}

bool zelDropDownBox::getIndexState(int index) const {
    return index >= 0 && index < static_cast<int>(enabled.size()) && enabled[static_cast<std::size_t>(index)];
}

void zelDropDownBox::enableIndex(int index) {
    if (index >= 0 && index < static_cast<int>(enabled.size())) {
        enabled[static_cast<std::size_t>(index)] = true;
        labels[static_cast<std::size_t>(index)]->setAlpha(1);
    }
}

// Fades the entry and blocks taps on it. If it is the current selection, it stays selected.
void zelDropDownBox::disableIndex(int index) {
    if (index >= 0 && index < static_cast<int>(enabled.size())) {
        enabled[static_cast<std::size_t>(index)] = false;
        labels[static_cast<std::size_t>(index)]->setAlpha(kDisabledAlpha);
    }
}

void zelDropDownBox::showBackground() {
    image->setZeltexture(bOpen ? openTexture : closedTexture);
    for (auto& label : labels) {
        label->setVisible(bOpen);
    }
}

void zelDropDownBox::tapAt(double holderY) {
    // Rows follow the label spacing: with an entry height of 18, y 40 gives row 2, which is entry
    // 1.
    const int row = static_cast<int>(std::trunc(holderY / entryHeight()));
    if (row >= 1 && !getIndexState(row - 1)) {
        return; // a disabled entry, or below the last one
    }
    bOpen = !bOpen;
    showBackground();
    // The list is already closed when onChange runs. A tap that has just opened it, or one on row
    // 0, selects nothing.
    if (!bOpen && row >= 1) {
        setSelectedIndex(row - 1);
    }
}

void zelDropDownBox::onTouch(platform::Event& event) {
    // The cast relies on this handler being registered for TOUCH only.
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    platform::Cursor::set(touchEvent.interactsWith(holder.get()) ? "button" : "auto");
    const platform::Touch* touch = touchEvent.getTouch(holder.get(), platform::TouchPhase::Ended);
    if (touch != nullptr) {
        // The location is taken relative to holder, so the centring offset does not disturb the
        // row calculation.
        tapAt(touch->getLocation(holder.get()).y);
    }
}

// The listener captures this, so it must not outlive the box; 0 marks that none is registered. The
// destructor does not call this method.
void zelDropDownBox::destroy() {
    if (touchListener != 0) {
        holder->removeEventListener(platform::Event::TOUCH, touchListener);
        touchListener = 0;
    }
    for (auto& label : labels) {
        label->dispose();
    }
    selected->dispose();
    closedTexture->dispose();
    openTexture->dispose();
}
