/*
 * Draws and runs the score-table dialog, of which current() holds at most one. open() loads the
 * name and table into the static fields of zelHighScores, enters a given score into those rows,
 * and build() lays out quads and text from them. Typed characters arrive through the text focus
 * and keys through the stage; a changed text goes to refreshInput(), which also copies it into the
 * new row. Done and Enter post close(), which writes the name and table, detaches the listeners
 * and runs the close function last. The listeners hold plain Dialog pointers, so dropInputs() must
 * run before a Dialog is destroyed.
 */
#include "framework/utils/zelHighScoresDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelInputBoxText.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/utils/zelHighScores.h"
#include "framework/utils/zelNumber.h"
#include "platform/display/Cursor.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/input/TextInput.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"

#include <cmath>
#include <vector>

namespace {

// The ten rows end at 35 + 10 * 18 = 215, 6 pixels above the button row at 221; a larger step or
// another row must keep clear of it.
constexpr double kRowTop = 35;
constexpr double kRowStep = 18;
constexpr double kButtonRow = 221;
constexpr double kTextSize = 14;

using Batch = std::shared_ptr<platform::QuadBatch>;

// The font a caller chose, else the game's standard font, so that the table always reads.
zelBitmapFont* dialogFont() {
    return zelHighScores::font != nullptr ? zelHighScores::font : cFontManager::getStandardFont();
}

// A rounded rectangle of plain quads: one quad a pixel row through the corners, one for the middle.
void roundedRect(platform::QuadBatch& b, double x, double y, double w, double h, double r, std::uint32_t color,
                 double alpha = 1) {
    r = std::min(r, std::min(w, h) / 2);
    int rows = static_cast<int>(std::ceil(r));
    for (int i = 0; i < rows; ++i) {
        double dy = r - (i + 0.5);
        // The circle is sampled at the pixel row's middle: with r = 10, row 0 has dy = 9.5 and an
        // inset of about 6.9, row 9 has dy = 0.5 and nearly none. The max keeps the root real for
        // radii under 0.25.
        double inset = r - std::sqrt(std::max(0.0, r * r - dy * dy));
        b.addQuad(nullptr, x + inset, y + i, w - 2 * inset, 1, color, alpha);
        b.addQuad(nullptr, x + inset, y + h - i - 1, w - 2 * inset, 1, color, alpha);
    }
    // Starts where the corner rows end, so with a whole radius no pixel is painted twice; an
    // overlap would show as a darker band in the translucent shadow.
    b.addQuad(nullptr, x, y + rows, w, h - 2 * rows, color, alpha);
}

// A bordered, rounded box with a soft bevel: a light edge at the top and a shade at the bottom.
void bevelBox(platform::QuadBatch& b, double x, double y, double w, double h, double r, std::uint32_t fill,
              bool bevel) {
    roundedRect(b, x, y, w, h, r, zelHighScores::borderColor);
    // Inset by one pixel with a radius one smaller, so the border colour stays visible as an even
    // line around the corners too.
    roundedRect(b, x + 1, y + 1, w - 2, h - 2, std::max(0.0, r - 1), fill);
    if (bevel) {
        // Both bevel lines lie just inside the border and stop r short of each side, where the
        // corners begin to curve.
        b.addQuad(nullptr, x + r, y + 1, w - 2 * r, 1, 0xFFFFFF, 0.8);
        b.addQuad(nullptr, x + r, y + h - 2, w - 2 * r, 1, 0x000000, 0.18);
    }
}

// Answers a batch even without a font or text, so callers can add the result unchecked and refill
// it later. It takes no touches, which leaves those on Done to the button's face.
Batch makeText(zelBitmapFont* font, const std::string& text, double x, double y, double w, double h, double size,
               std::uint32_t color, const char* hAlign = "left") {
    auto b = std::make_shared<platform::QuadBatch>();
    b->setX(x);
    b->setY(y);
    b->setTouchable(false);
    if (font != nullptr && !text.empty()) {
        font->fillQuadBatch(*b, w, h, text, size, color, hAlign, "center");
    }
    return b;
}

// Lives on the heap and must not be copied or moved to another address while its listeners are
// attached, since they point back to it.
struct Dialog {
    std::shared_ptr<platform::Sprite> root;
    std::string mode;
    std::function<void()> onClose;
    zelInputBoxText input;
    Batch inputLabel;
    std::shared_ptr<platform::QuadBatch> caret;
    Batch nameLabel; // the new row's name, which follows the typing
    std::shared_ptr<platform::Sprite> done;
    std::string result;
    platform::textinput::FocusId focus = 0;
    std::uint64_t keyListener = 0;
    std::uint64_t doneListener = 0;
    bool handShown = false;                                  // the Done button set the hand pointer
    platform::OwnerToken owner = platform::makeOwnerToken(); // a late click never closes a newer dialog
};

// Closing waits for the next frame: the click or key that asks for it is still being dispatched.
void closeLater(const Dialog& d) {
    platform::post([] { zelHighScoresDialog::close(); }, d.owner);
}

// Null while no dialog is open.
std::unique_ptr<Dialog>& current() {
    static std::unique_ptr<Dialog> d;
    return d;
}

// Needs inputLabel and caret to exist, so build() calls it only after creating both.
void refreshInput(Dialog& d) {
    zelBitmapFont* font = dialogFont();
    d.inputLabel->reset();
    double width = 0;
    if (font != nullptr) {
        width = font->fillQuadBatch(*d.inputLabel, 203.5, 18, d.input.text(), kTextSize - 2,
                                    zelHighScores::textHighlightColor, "left", "center", false);
    }
    // The cap holds the caret at x = 230 at most, inside the white field that ends at 26 + 205.5 =
    // 231.5.
    d.caret->setX(30 + std::min(width, 200.0));
    if (zelHighScores::linkNameID >= 0 && d.nameLabel) {
        // The shared row is changed with every edit, so the table that close() writes already
        // carries the typed name.
        zelHighScores::names[static_cast<std::size_t>(zelHighScores::linkNameID)] = d.input.text();
        d.nameLabel->reset();
        if (font != nullptr) {
            font->fillQuadBatch(*d.nameLabel, 145, kRowStep, d.input.text(), kTextSize,
                                zelHighScores::textHighlightColor, "left", "center");
        }
    }
}

// Each id is set to 0 once released, so a second call detaches nothing twice. Dialogs that took no
// name have no key listener, and their focus is still 0.
void dropInputs(Dialog& d) {
    // The pointer that clicked Done is still over where it stood: no hand over what lies beneath.
    if (d.handShown) {
        platform::Cursor::set("auto");
        d.handShown = false;
    }
    platform::textinput::releaseFocus(d.focus);
    d.focus = 0;
    if (d.keyListener != 0) {
        platform::NativeStage::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, d.keyListener);
        d.keyListener = 0;
    }
    if (d.done && d.doneListener != 0) {
        d.done->removeEventListener(platform::Event::TOUCH, d.doneListener);
        d.doneListener = 0;
    }
}

// Children are added from back to front: the panel first, then the texts, the input field and
// Done. The rows must already be loaded, and linkNameID set, because the highlight and the kind of
// button row depend on them.
void build(Dialog& d, const std::string& description, bool takesName) {
    zelBitmapFont* font = dialogFont();
    auto& root = *d.root;
    auto box = std::make_shared<platform::QuadBatch>();
    if (zelHighScores::bDrawBorder) {
        roundedRect(*box, 3, 3, zelHighScoresDialog::WIDTH, zelHighScoresDialog::HEIGHT, 10, 0x000000, 0.25);
    }
    roundedRect(*box, 0, 0, zelHighScoresDialog::WIDTH, zelHighScoresDialog::HEIGHT, 10, zelHighScores::borderColor);
    roundedRect(*box, 2, 2, zelHighScoresDialog::WIDTH - 4, zelHighScoresDialog::HEIGHT - 4, 8, zelHighScores::bgColor);
    box->addQuad(nullptr, 10, 27, 395, 1, zelHighScores::borderColor);
    root.addChild(box);
    root.addChild(makeText(font, description, 0, 2, zelHighScoresDialog::WIDTH, 24, kTextSize, zelHighScores::textColor,
                           "center"));

    for (int row = 0; row < zelHighScores::ROWS; ++row) {
        auto i = static_cast<std::size_t>(row);
        double y = kRowTop + row * kRowStep;
        std::uint32_t color =
            row == zelHighScores::linkNameID ? zelHighScores::textHighlightColor : zelHighScores::textColor;
        root.addChild(makeText(font, std::to_string(row + 1) + ".", 25, y, 25, kRowStep, kTextSize, color));
        auto name = makeText(font, zelHighScores::names[i], 50, y, 145, kRowStep, kTextSize, color);
        root.addChild(name);
        if (row == zelHighScores::linkNameID) {
            // Kept so that refreshInput() can redraw this one label without rebuilding the table.
            d.nameLabel = name;
        }
        root.addChild(makeText(font, zelHighScores::formatScore(zelHighScores::scores[i]), 195, y, 150, kRowStep,
                               kTextSize, color));
    }

    if (takesName && zelHighScores::linkNameID >= 0) {
        auto field = std::make_shared<platform::QuadBatch>();
        field->addQuad(nullptr, 25, kButtonRow, 207.5, 18, zelHighScores::borderColor);
        field->addQuad(nullptr, 26, kButtonRow + 1, 205.5, 16, 0xFFFFFF);
        root.addChild(field);
        d.inputLabel = std::make_shared<platform::QuadBatch>();
        d.inputLabel->setX(28);
        d.inputLabel->setY(kButtonRow);
        root.addChild(d.inputLabel);
        d.caret = std::make_shared<platform::QuadBatch>();
        d.caret->addQuad(nullptr, 0, kButtonRow + 3, 1, 12, zelHighScores::textHighlightColor);
        root.addChild(d.caret);
        // The last known name is the starting text, so a returning player can just press Enter.
        d.input.setText(zelInputBoxText::clean(zelHighScores::DefaultName, zelHighScoresDialog::NAME_CHARS));
        refreshInput(d);
        // Points at the heap object itself, which stays put when open() later moves the unique_ptr
        // into current().
        Dialog* self = &d;
        d.focus = platform::textinput::takeFocus([self](std::string_view typed) {
            self->input.insert(typed);
            // Cleaned as a whole after the insertion, so the length limit applies to old and new
            // characters together.
            self->input.setText(zelInputBoxText::clean(self->input.text(), zelHighScoresDialog::NAME_CHARS));
            refreshInput(*self);
        });
        d.keyListener = platform::NativeStage::instance().addEventListener(
            platform::KeyboardEvent::KEY_DOWN, [self](platform::Event& event) {
                int code = static_cast<platform::KeyboardEvent&>(event).keyCode;
                if (code == platform::key::ENTER) {
                    closeLater(*self);
                } else if (code == platform::key::BACKSPACE && self->input.backspace()) {
                    refreshInput(*self);
                }
            });
    } else if (takesName) {
        // A score was given but took no row. It is shown without commas here: 1280 reads "1280",
        // while the table shows "1,280".
        d.result = "Your score of " + zelNumber::toText(zelHighScores::lastScore) + " is not in the top 10.";
        root.addChild(makeText(font, d.result, 20, kButtonRow, 200, 40, kTextSize - 2, zelHighScores::textColor));
    }

    d.done = std::make_shared<platform::Sprite>();
    auto face = std::make_shared<platform::QuadBatch>();
    bevelBox(*face, 0, 0, 80, 18, 5, 0xE8E8E8, true);
    d.done->addChild(face);
    d.done->addChild(makeText(font, "Done", 0, 0, 80, 18, kTextSize - 2, zelHighScores::textColor, "center"));
    d.done->setX(315);
    d.done->setY(kButtonRow);
    Dialog* self = &d;
    d.doneListener = d.done->addEventListener(platform::Event::TOUCH, [self](platform::Event& event) {
        const auto& touch = static_cast<platform::TouchEvent&>(event);
        // The hand over Done, like over every other button of the game.
        self->handShown = zelButton::hasActiveTouch(touch, self->done.get());
        platform::Cursor::set(self->handShown ? "button" : "auto");
        // Acts on the release, not the press.
        if (touch.getTouch(self->done.get(), platform::TouchPhase::Ended)) {
            closeLater(*self);
        }
    });
    root.addChild(d.done);
}

} // namespace

void zelHighScoresDialog::open(platform::DisplayObjectContainer* parent, const std::string& mode,
                               const std::string& description, std::function<void()> onClose, double score,
                               double level) {
    // Replacing an open dialog bypasses close(), so neither its writes nor its close function run.
    // Its listeners go first, while the object they point to still exists.
    if (auto& old = current()) {
        dropInputs(*old);
        old->root->removeFromParent(true);
        old.reset();
    }
    auto d = std::make_unique<Dialog>();
    d->mode = mode;
    d->onClose = std::move(onClose);
    // A score of -1 means the table is only viewed: no row is entered and no name is asked for.
    zelHighScores::bInputName = score != -1;
    // Cleared before anything is drawn, or a row from an earlier score would be highlighted again.
    zelHighScores::linkNameID = -1;
    zelHighScores::uniqueDescriptor = mode;
    // Called for its effect on DefaultName, which enterScore() receives below.
    zelHighScores::loadName();
    zelHighScores::loadHS(mode);
    if (zelHighScores::bInputName) {
        zelHighScores::lastScore = score;
        // Works on the rows loadHS() has just read, so it must come after it; the dialog stores
        // the table on closing.
        zelHighScores::linkNameID = zelHighScores::enterScore(zelHighScores::DefaultName, score, level);
    }
    d->root = std::make_shared<platform::Sprite>();
    // Turns the centre into the top left corner: cx = 400 gives 400 - 207.5 = 192.5.
    d->root->setX(zelHighScores::cx - WIDTH / 2);
    d->root->setY(zelHighScores::cy - HEIGHT / 2);
    build(*d, description, zelHighScores::bInputName);
    // With a null parent the dialog is still built and counts as open, but is not attached to a
    // display list.
    if (parent != nullptr) {
        parent->addChild(d->root);
    }
    current() = std::move(d);
}

void zelHighScoresDialog::close() {
    // Taken out of current() first, so a repeated close() does nothing and the close function may
    // open a new dialog.
    std::unique_ptr<Dialog> d = std::move(current());
    if (!d) {
        return;
    }
    if (zelHighScores::bInputName && zelHighScores::linkNameID >= 0) {
        zelHighScores::writeName(d->input.text());
    }
    // Also runs when the table was only viewed. It writes the shared rows, so no other mode's
    // table may be loaded while the dialog is open.
    zelHighScores::writeHS(d->mode);
    dropInputs(*d);
    d->root->removeFromParent(true);
    if (d->onClose) {
        // Comes last, when the stores are written and the panel is gone, because it may load other
        // rows.
        d->onClose();
    }
}

bool zelHighScoresDialog::isOpen() {
    return current() != nullptr;
}

std::string zelHighScoresDialog::inputText() {
    return current() ? current()->input.text() : std::string();
}

std::string zelHighScoresDialog::resultText() {
    return current() ? current()->result : std::string();
}

std::shared_ptr<platform::DisplayObjectContainer> zelHighScoresDialog::panel() {
    return current() ? current()->root : nullptr;
}
