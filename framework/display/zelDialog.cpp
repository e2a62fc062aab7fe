/*
 * Builds a framed panel and manages the controls placed on it. The constructor lays out the frame
 * from the static settings, so these have to be set before a dialog is made. The add methods then
 * shift a control by the frame's offset, put it in the container and record it in the list for its
 * kind. Lookups, changes and removals work through those lists, so a control outside them is not
 * reached. Adding a slider also starts a frame listener that moves the input box and the sliders
 * until the sliders are removed.
 */
#include "framework/display/zelDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelDialogFrame.h"
#include "framework/display/zelDropDownBox.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelSlider.h"
#include "framework/display/zelSprite.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/zelString.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"

#include <cmath>

std::uint32_t zelDialog::backgroundColor = 0xFF000000u;
int zelDialog::stepRight = 7;
int zelDialog::stepLeft = 7;
int zelDialog::stepDown = 9;
int zelDialog::stepUp = 9;
double zelDialog::backAlpha = 1;
// Copied into each dialog's own scale at construction, and read again whenever width() or height()
// is asked for.
double zelDialog::dialogScaleX = 1;
double zelDialog::dialogScaleY = 1;
bool zelDialog::bUseTrackEnds = false;
std::string zelDialog::standardButton = "dialog_button_normal.png";
std::string zelDialog::standardButtonOver = "dialog_button_over.png";
std::string zelDialog::standardButtonDown = "dialog_button_down.png";

namespace {

// Centring by a size moves back by the whole part of half of it.
int centringOffset(double size) {
    // Truncation goes towards zero, so an odd size moves back by the smaller half: 55 gives -27.5
    // and then -27.
    return static_cast<int>(std::trunc(-size / 2));
}

double textureWidth(const std::shared_ptr<zelTexture>& t) {
    return t ? t->width() : 0;
}
double textureHeight(const std::shared_ptr<zelTexture>& t) {
    return t ? t->height() : 0;
}

// Walks the list in the order of adding, so of several items with the same name the earliest wins.
// Here key is a test on the item, not a value.
template <class T, class Key> std::shared_ptr<T> firstExact(const std::vector<std::shared_ptr<T>>& list, Key key) {
    for (const auto& item : list) {
        if (key(*item)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

zelDialog::zelDialog(int w, int h, bool fullScreen) : bFullScreen(fullScreen), token(std::make_shared<int>(0)) {
    // The scale has to be in place before buildFrame(), which passes scaleX() and scaleY() to the
    // layout.
    setScaleX(dialogScaleX);
    setScaleY(dialogScaleY);
    container = std::make_shared<platform::Sprite>();
    addChild(container);
    buildFrame(w, h);
}

zelDialog::~zelDialog() {
    // The frame listener calls back through this, so it must not outlast the dialog.
    stopSliderUpdate();
    removeInputBox();
}

void zelDialog::setDefaults(int left, int up, int right, int down, std::uint32_t colour, double alpha) {
    stepLeft = left;
    stepUp = up;
    stepRight = right;
    stepDown = down;
    backgroundColor = colour;
    backAlpha = alpha;
}

// Measures the eight border textures, lets zelDialogFrame::build() work out where the tiles go,
// then makes the sprites from that layout. Sets frameW, frameH, extraX, extraY and inside_, on
// which the add methods and setHeader() depend.
void zelDialog::buildFrame(int w, int h) {
    auto tile = [](const char* name) { return zelTexture::fromLinkageOrPlaceholder(name); };
    const auto topLeft = tile("corner_top_left.png");
    const auto topRight = tile("corner_top_right.png");
    const auto bottomRight = tile("corner_bottom_right.png");
    const auto bottomLeft = tile("corner_bottom_left.png");
    const auto top = tile("top_horizontal.png");
    const auto bottom = tile("bottom_horizontal.png");
    const auto left = tile("left_vertical.png");
    const auto right = tile("right_vertical.png");

    zelDialogFrame::TileSizes sizes;
    sizes.cornerWidth = textureWidth(topLeft);
    sizes.cornerHeight = textureHeight(topLeft);
    sizes.topRightWidth = textureWidth(topRight);
    sizes.bottomRightWidth = textureWidth(bottomRight);
    sizes.bottomRightHeight = textureHeight(bottomRight);
    sizes.bottomLeftHeight = textureHeight(bottomLeft);
    sizes.topWidth = textureWidth(top);
    sizes.bottomWidth = textureWidth(bottom);
    sizes.bottomHeight = textureHeight(bottom);
    sizes.leftHeight = textureHeight(left);
    sizes.rightWidth = textureWidth(right);
    sizes.rightHeight = textureHeight(right);
    const zelDialogFrame::Steps steps{stepLeft, stepRight, stepDown, stepUp};
    const auto layout = zelDialogFrame::build(w, h, bFullScreen, sizes, steps, scaleX(), scaleY());
    // The layout's size, not the requested w and h, is the one to use from here on.
    frameW = layout.width;
    frameH = layout.height;
    if (bFullScreen) {
        inside_ = {0, 0, static_cast<double>(frameW), static_cast<double>(frameH)};
    } else {
        // The left border takes stepRight and the right one stepLeft; top and bottom are crossed
        // over in the same way. With both steps 7, side tiles 20 wide and a frame of 400, the room
        // starts at 27 and is 400 - 7 - 20 - 27 = 346 wide.
        const double insideX = stepRight + textureWidth(left);
        const double insideY = stepDown + textureHeight(top);
        inside_ = {insideX, insideY, frameW - stepLeft - sizes.rightWidth - insideX,
                   frameH - stepUp - sizes.bottomHeight - insideY};
    }
    // Added to the position of each control, so callers can count from the frame's corner whatever
    // offset the layout chose.
    extraX = layout.extraX;
    extraY = layout.extraY;

    frame = std::make_shared<platform::Sprite>();
    frame->setTouchable(false);
    // The colour's top byte is masked off because opacity comes from backAlpha alone. A
    // full-screen dialog ignores the colour setting and is black.
    auto back = std::make_shared<platform::Quad>(layout.backWidth, layout.backHeight,
                                                 bFullScreen ? 0x000000u : (backgroundColor & 0xFFFFFFu));
    back->setX(layout.backX);
    back->setY(layout.backY);
    back->setAlpha(backAlpha);
    frame->addChild(back);
    for (const auto& t : layout.tiles) {
        // Maps the layout's tile names to the textures loaded above, so each is fetched once
        // however often it repeats. A name that matches none of the seven tests gets the right
        // edge, so a new kind of tile needs its own case.
        const auto& texture = t.texture == "corner_top_left.png"       ? topLeft
                              : t.texture == "corner_top_right.png"    ? topRight
                              : t.texture == "corner_bottom_right.png" ? bottomRight
                              : t.texture == "corner_bottom_left.png"  ? bottomLeft
                              : t.texture == "top_horizontal.png"      ? top
                              : t.texture == "bottom_horizontal.png"   ? bottom
                              : t.texture == "left_vertical.png"       ? left
                                                                       : right;
        auto image = std::make_shared<zelImage>(texture);
        image->setSmoothing("none");
        image->setTouchable(false);
        image->setX(t.x);
        image->setY(t.y);
        frame->addChild(image);
    }
    container->addChild(frame);
    // The dialog's origin is the centre of the frame (of the stage-sized quad when full screen).
    const auto frameBounds = frame->bounds(frame.get());
    // Moves the container, not the frame, so controls added later shift along with it. The shift
    // is half the distance from the frame's own zero point to its far edge: bounds from 0 to 400
    // give -200.
    container->setX(-(frameBounds.x + frameBounds.width) / 2);
    container->setY(-(frameBounds.y + frameBounds.height) / 2);
}

// Bounds taken in the parent's space already contain the dialog's scale; the division takes it out
// again.
double zelDialog::width() const {
    return bounds(parent()).width / dialogScaleX;
}
double zelDialog::height() const {
    return bounds(parent()).height / dialogScaleY;
}

// Needs no size of the dialog, since its origin is already its centre: a stage from 0 to 800 puts
// it at x = 400.
void zelDialog::center(const platform::DisplayObject& stage) {
    const auto b = stage.bounds(&stage);
    setX(b.x + b.width / 2);
    setY(b.y + b.height / 2);
}

// Turns a point in the frame's space into a node position. For x = 100, extraX = 4 and a centred
// width of 55, the result is 100 + 4 - 27 = 77. The size must be the drawn one, with scaling
// already applied.
void zelDialog::place(platform::DisplayObject& node, int x, int y, double w, double h, bool centreX,
                      bool centreY) const {
    node.setX(x + extraX + (centreX ? centringOffset(w) : 0));
    node.setY(y + extraY + (centreY ? centringOffset(h) : 0));
}

std::shared_ptr<zelButton> zelDialog::addButton(const std::string& text, const std::string& identifier,
                                                const std::string& upTexture, const std::string& overTexture,
                                                const std::string& downTexture, zelBitmapFont* font, int centreX,
                                                int centreY, double scale, ButtonCallback callback) {
    auto button = std::make_shared<zelButton>(upTexture, overTexture, downTexture);
    // The caption becomes the display name, while lookups and changes go by identifier, so a new
    // caption does not affect them.
    button->setName(text);
    button->identifier = identifier;
    if (!text.empty()) {
        button->setText(text, font);
    }
    button->setScale(scale);
    // Centres on the scaled up-state picture: 101 wide at scale 0.5 is 50.5, which moves the
    // button back by 25. Without an up state the size counts as 0 and the top-left corner lands on
    // the point.
    const double w = button->upState() ? button->upState()->width() * scale : 0;
    const double h = button->upState() ? button->upState()->height() * scale : 0;
    place(*button, centreX, centreY, w, h, true, true);
    // The layout's offset may be fractional; rounding down keeps the button on whole units.
    button->setX(std::floor(button->x()));
    button->setY(std::floor(button->y()));
    button->cbFunc = std::move(callback);
    container->addChild(button);
    buttonList.push_back(button);
    return button;
}

std::shared_ptr<zelQuadBatch> zelDialog::addText(const std::string& text, const std::string& identifier, int x, int y,
                                                 int w, int h, zelBitmapFont* font, int size, const std::string& hAlign,
                                                 const std::string& vAlign, bool centred) {
    auto label = std::make_shared<zelQuadBatch>(w, h, font);
    label->setDefaults(hAlign, vAlign, size, font);
    label->identifier = identifier;
    label->setName(identifier);
    label->setText(text);
    // Unlike place(), this keeps the half unit: a centred box 55 wide moves back by 27.5.
    label->setX(x + extraX - (centred ? w / 2.0 : 0));
    label->setY(y + extraY - (centred ? h / 2.0 : 0));
    container->addChild(label);
    textList.push_back(label);
    return label;
}

std::shared_ptr<zelImage> zelDialog::addImage(const std::string& name, const std::shared_ptr<zelTexture>& texture,
                                              int x, int y, bool centreX, bool centreY) {
    auto image = std::make_shared<zelImage>(texture);
    // Only the name is set here, so getImage() finds the picture by it, while getImagePointer()
    // compares the separate identifier. A null texture counts as size 0, and centring then moves
    // nothing.
    image->setName(name);
    place(*image, x, y, std::trunc(textureWidth(texture)), std::trunc(textureHeight(texture)), centreX, centreY);
    container->addChild(image);
    imageList.push_back(image);
    return image;
}

// Leaves the image's own name and identifier as the caller set them; later lookups depend on
// those. The pointer must not be null.
void zelDialog::addPreloadedImage(const std::shared_ptr<zelImage>& image, int x, int y, bool centreX, bool centreY) {
    place(*image, x, y, image->width(), image->height(), centreX, centreY);
    container->addChild(image);
    imageList.push_back(image);
}

void zelDialog::addSprite(const std::string& name, const std::shared_ptr<zelSprite>& sprite, int x, int y, bool centreX,
                          bool centreY) {
    sprite->setName(name);
    place(*sprite, x, y, sprite->width(), sprite->height(), centreX, centreY);
    container->addChild(sprite);
    spriteList.push_back(sprite);
}

std::shared_ptr<zelCheckBox> zelDialog::addCheckBox(const std::string& identifier, int x, int y,
                                                    const std::string& markTexture, const std::string& boxTexture,
                                                    bool centred) {
    // The box receives its position and the centred flag through its constructor, so place() is
    // not used.
    auto box = std::make_shared<zelCheckBox>(identifier, x + extraX, y + extraY, markTexture, boxTexture, centred);
    box->checkBoxName = identifier;
    container->addChild(box);
    checkBoxList.push_back(box);
    return box;
}

std::shared_ptr<zelSlider> zelDialog::addSlider(const std::string& identifier, const std::string& thumbTexture,
                                                const std::string& trackTexture, int x, int y, int endX) {
    auto slider = std::make_shared<zelSlider>();
    slider->sliderName = identifier;
    // Set before init(), so the choice is already in force when the track is laid out.
    slider->bUseTrackEnds = bUseTrackEnds;
    // Both ends of the track get the same shift, which keeps its length. init() returns a further
    // x offset that has to be added to the slider's own position.
    const double offset = slider->init(x + extraX, endX + extraX, y + extraY, thumbTexture, trackTexture);
    slider->setX(x + extraX + offset);
    slider->setY(y + extraY);
    container->addChild(slider);
    sliderList.push_back(slider);
    startSliderUpdate();
    return slider;
}

void zelDialog::addDropDownBox(const std::string& name, std::vector<std::string> values, std::uint32_t backgroundColour,
                               std::uint32_t outlineColour, zelBitmapFont* font, int size, int x, int y, int w,
                               std::function<void()> onChange, bool centred) {
    auto box = std::make_shared<zelDropDownBox>(name, std::move(values), backgroundColour, outlineColour, font, size,
                                                static_cast<int>(x + extraX), static_cast<int>(y + extraY), w,
                                                std::move(onChange), centred);
    container->addChild(box);
    dropDownList.push_back(box);
}

void zelDialog::addFacebookSprite(const std::shared_ptr<platform::DisplayObject>& sprite) {
    // Goes on the dialog itself, not in the container: its position counts from the dialog's
    // centre, and no list records it, so removeAll() leaves it in place.
    addChild(sprite);
}

std::shared_ptr<zelButton> zelDialog::getButtonPointer(std::string_view id) const {
    return firstExact(buttonList, [&](const zelButton& b) { return b.identifier == id; });
}

std::shared_ptr<zelQuadBatch> zelDialog::getTextPointer(std::string_view id) const {
    return firstExact(textList, [&](const zelQuadBatch& t) { return t.identifier == id; });
}

std::shared_ptr<zelImage> zelDialog::getImagePointer(std::string_view id) const {
    return firstExact(imageList, [&](const zelImage& i) { return i.identifier == id; });
}

std::shared_ptr<zelImage> zelDialog::getImage(std::string_view name) const {
    return firstExact(imageList, [&](const zelImage& i) { return i.name() == name; });
}

std::shared_ptr<zelSprite> zelDialog::getSpritePointer(std::string_view name) const {
    return firstExact(spriteList, [&](const zelSprite& s) { return s.name() == name; });
}

std::shared_ptr<zelCheckBox> zelDialog::getCheckBoxPointer(std::string_view id) const {
    return firstExact(checkBoxList, [&](const zelCheckBox& c) { return c.checkBoxName == id; });
}

std::shared_ptr<zelDropDownBox> zelDialog::findDropDown(std::string_view name) const {
    return firstExact(dropDownList, [&](const zelDropDownBox& d) { return d.name() == name; });
}

bool zelDialog::getDropDownBoxState(std::string_view name, int index) const {
    auto box = findDropDown(name);
    // False can mean either that the entry is off or that no box has this name.
    return box && box->getIndexState(index);
}

int zelDialog::getDropDownBoxSelectedIndex(std::string_view name) const {
    auto box = findDropDown(name);
    return box ? box->selectedIndex() : -1;
}

std::string zelDialog::getDropDownBoxSelectedValue(std::string_view name) const {
    auto box = findDropDown(name);
    return box ? box->selectedValue() : std::string();
}

// Changes every label with this identifier, so several texts may share one. zelString::stricmp()
// is used as a yes-or-no match, whereas the C function of that name gives 0 for equal strings.
void zelDialog::updateText(const std::string& text, std::string_view id) {
    for (auto& label : textList) {
        if (zelString::stricmp(label->identifier, id)) {
            label->setText(text);
        }
    }
}

void zelDialog::updateButtonText(const std::string& text, std::string_view id) {
    for (auto& button : buttonList) {
        if (zelString::stricmp(button->identifier, id)) {
            // Hands the button its present font, size and alignment back, so only the words
            // change.
            button->setText(text, button->currentFont, button->currentSize, button->currenthAlign,
                            button->currentvAlign);
        }
    }
}

namespace {

// Finds an item without regard to letter case, acts on the first match and stops. Without a match
// act is not run, so the setters built on it do nothing and the getters keep their starting value.
template <class T, class Name, class Act>
void onFirstLoose(const std::vector<std::shared_ptr<T>>& list, std::string_view key, Name name, Act act) {
    for (const auto& item : list) {
        if (zelString::stricmp(name(*item), key)) {
            act(*item);
            return;
        }
    }
}

} // namespace

void zelDialog::setButtonVisibility(std::string_view id, bool visible) {
    onFirstLoose(
        buttonList, id, [](const zelButton& b) { return b.identifier; }, [&](zelButton& b) { b.setVisible(visible); });
}

void zelDialog::setButtonSounds(std::string_view id, bool play) {
    onFirstLoose(
        buttonList, id, [](const zelButton& b) { return b.identifier; }, [&](zelButton& b) { b.bPlaySounds = play; });
}

void zelDialog::setImageVisibility(std::string_view name, bool visible) {
    onFirstLoose(
        imageList, name, [](const zelImage& i) { return i.name(); }, [&](zelImage& i) { i.setVisible(visible); });
}

void zelDialog::setSpriteVisibility(std::string_view name, bool visible) {
    onFirstLoose(
        spriteList, name, [](const zelSprite& s) { return s.name(); }, [&](zelSprite& s) { s.setVisible(visible); });
}

void zelDialog::setCheckBoxState(std::string_view id, bool checked) {
    onFirstLoose(
        checkBoxList, id, [](const zelCheckBox& c) { return c.checkBoxName; },
        [&](zelCheckBox& c) { c.setChecked(checked); });
}

// Matches more loosely than getCheckBoxPointer(): "SOUND" finds a box named "sound" here but not
// there. An unknown name reads as unchecked.
bool zelDialog::getCheckBoxState(std::string_view id) const {
    bool state = false;
    onFirstLoose(
        checkBoxList, id, [](const zelCheckBox& c) { return c.checkBoxName; },
        [&](zelCheckBox& c) { state = c.bChecked; });
    return state;
}

void zelDialog::setSliderPos(std::string_view id, double position) {
    onFirstLoose(
        sliderList, id, [](const zelSlider& s) { return s.sliderName; },
        [&](zelSlider& s) { s.SetPosition(position); });
}

double zelDialog::getSliderPos(std::string_view id) const {
    // Stays 0 when no slider matches, which a caller cannot tell from a slider that stands at 0.
    double position = 0;
    onFirstLoose(
        sliderList, id, [](const zelSlider& s) { return s.sliderName; },
        [&](zelSlider& s) { position = s.GetPosition(); });
    return position;
}

void zelDialog::disableButtons() {
    for (auto& b : buttonList) {
        b->setTouchable(false);
    }
}

// Turns on every listed button, including one that was made untouchable separately before
// disableButtons().
void zelDialog::enableButtons() {
    for (auto& b : buttonList) {
        b->setTouchable(true);
    }
}

void zelDialog::setDropDownBoxState(std::string_view name, int index, bool enabled) {
    if (auto box = findDropDown(name)) {
        enabled ? box->enableIndex(index) : box->disableIndex(index);
    }
}

void zelDialog::setDropDownBoxSelectedIndex(std::string_view name, int index) {
    if (auto box = findDropDown(name)) {
        box->setSelectedIndex(index);
    }
}

void zelDialog::setHeader(const std::string& text, zelBitmapFont* font, int size, int yOffset) {
    // One label serves all calls. It is created above the controls added so far and is kept out of
    // textList, so removeText() and updateText() pass it by.
    if (!headerLabel) {
        headerLabel = std::make_shared<zelQuadBatch>(frameW, size + 10, font);
        headerLabel->setTouchable(false);
        container->addChild(headerLabel);
    }
    // Drawn afresh at each call, in a box as wide as the frame and as high as this size needs.
    headerLabel->reset();
    headerLabel->currentText = text;
    // With no font the old header is still wiped and the new text recorded, but nothing is drawn.
    if (font != nullptr) {
        font->fillQuadBatch(*headerLabel, frameW, size + 10, text, size, 0xFFFFFF, "center", "center");
    }
    headerLabel->setX(0);
    headerLabel->setY(18 + yOffset);
}

void zelDialog::removeButtons() {
    for (auto& b : buttonList) {
        b->destroy();
        // Dropping the callback frees whatever it captured, even if someone else still holds the
        // button.
        b->cbFunc = nullptr;
        b->removeFromParent();
    }
    buttonList.clear();
}

void zelDialog::removeText() {
    for (auto& t : textList) {
        t->removeFromParent(true);
    }
    textList.clear();
}

void zelDialog::removeCheckBoxes() {
    for (auto& c : checkBoxList) {
        c->destroy();
        c->removeFromParent();
    }
    checkBoxList.clear();
}

void zelDialog::removeSliders() {
    for (auto& s : sliderList) {
        s->destroy();
        s->removeFromParent();
    }
    sliderList.clear();
    // No slider is left to move, so the frame listener ends; the next addSlider() starts it again.
    stopSliderUpdate();
}

void zelDialog::removeImages() {
    for (auto& i : imageList) {
        i->removeFromParent();
    }
    imageList.clear();
}

void zelDialog::removeSprites() {
    for (auto& s : spriteList) {
        s->removeFromParent();
    }
    spriteList.clear();
}

void zelDialog::removeDropBoxes() {
    for (auto& d : dropDownList) {
        d->destroy();
        d->removeFromParent();
    }
    dropDownList.clear();
}

// Empties the seven lists only. The frame, the header and the input box stay, so the dialog can be
// filled again.
void zelDialog::removeAll() {
    removeButtons();
    removeCheckBoxes();
    removeSliders();
    removeText();
    removeImages();
    removeSprites();
    removeDropBoxes();
}

void zelDialog::destroy() {
    if (headerLabel) {
        headerLabel->removeFromParent(true);
        // Clearing the pointer makes a later setHeader() create a new label instead of drawing
        // into the removed one.
        headerLabel.reset();
    }
    removeAll();
    // No field may outlive its dialog on the overlay.
    removeInputBox();
}

void zelDialog::startSliderUpdate() {
    // One listener serves all sliders; a second would move them twice a frame, and its id would
    // replace the first.
    if (frameListener != 0) {
        return;
    }
    frameListener = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void zelDialog::stopSliderUpdate() {
    if (frameListener != 0) {
        removeEventListener(platform::Event::ENTER_FRAME, frameListener);
        frameListener = 0;
    }
}

void zelDialog::onFrame() {
    // A hidden dialog skips the whole step, so neither its input box nor its sliders are moved
    // until it is shown again.
    if (!visible()) {
        return;
    }
    update(0);
    for (auto& s : sliderList) {
        s->updateSliderPosition();
    }
}
