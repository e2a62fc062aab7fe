/*
 * Builds a card as two layers, face and back, of which one is visible at a time, with web and
 * golden pictures laid over them. initCard throws away whatever was there and rebuilds, so it
 * serves both the constructor and later reuse. Turning the card only switches layer visibility,
 * while the dealt flag picks the back's texture. A press reaches the game through the stored
 * callback while the playable flag is set. Size and bounds come from the plain card picture, so
 * they are zero whenever no face has been built.
 */
#include "src/deck/cCard.h"

#include "framework/display/zelImage.h"
#include "framework/events/zelEvent.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// Read when a card is built and again at every turn, so a full card made earlier cannot be turned
// while this is true.
bool cCard::bDoingPreset = false;
std::shared_ptr<zelTexture> cCard::staticBackShadow;
std::shared_ptr<zelTexture> cCard::staticBackNoShadow;
// Read only while a face is being built, so a change shows on an existing card after its next
// initCard.
bool cCard::bDrawUnderLine = false;

namespace {

// The 40 x 2 bar under a 6 or a 9, made once and shared by every card.
std::shared_ptr<zelTexture>& underlineTexture() {
    static std::shared_ptr<zelTexture> texture;
    return texture;
}

const char* valuePicture(std::int32_t value) {
    static const char* const names[] = {"joker",       "ace_number",  "two_number",   "three_number", "four_number",
                                        "five_number", "six_number",  "seven_number", "eight_number", "nine_number",
                                        "ten_number",  "jack_number", "queen_number", "king_number"};
    // Value 0 is the joker. Values outside 0 to 13 are pulled to the nearest end, so the table is
    // never read out of bounds.
    return names[std::clamp(value, 0, 13)];
}

const char* suitPicture(std::int32_t suit) {
    static const char* const names[] = {"heart.png", "diamond.png", "clubs.png", "spades.png", "joker_text.png"};
    return names[std::clamp(suit, 0, 4)];
}

const char* courtPicture(std::int32_t value) {
    // Anything but a jack or queen falls through to the king, so the caller must first check for a
    // court value.
    return value == cCard::JACK ? "jack.png" : value == cCard::QUEEN ? "queen.png" : "king.png";
}

std::shared_ptr<zelImage> picture(std::string_view linkage) {
    auto image = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(linkage));
    image->textureLinkage = std::string(linkage);
    image->setName(linkage);
    return image;
}

// A back as the scene set it, or back 0 before any scene has.
std::shared_ptr<zelTexture> backOr(const std::shared_ptr<zelTexture>& set, const char* fallback) {
    return set ? set : zelTexture::fromLinkageOrPlaceholder(fallback);
}

} // namespace

cCard::cCard(std::int32_t value, std::int32_t suit, cDeck* deck, PressedCallback callback)
    : parentDeck(deck), _pressedCallback(std::move(callback)) {
    // The first card makes the shared bar; every later one finds it ready.
    if (!underlineTexture()) {
        underlineTexture() = zelTexture::fromBitmapData(platform::Bitmap(40, 2, 0xFF000000u));
    }
    initCard(value, suit);
}

cCard::~cCard() = default;

void cCard::removePictures() {
    // Id 0 means no listener. Removing the old one before a rebuild keeps a single press from
    // being reported twice.
    if (_downListener != 0) {
        removeEventListener(zelEvent::MOUSE_DOWN, _downListener);
        _downListener = 0;
    }
    removeChildren();
    _face.reset();
    _back.reset();
    _backImage.reset();
    _cardSizeImage.reset();
    _coverImage.reset();
    _goldImage.reset();
}

// Needs _face to exist already. Positions count from the face's top left corner, not from the
// card's centre.
std::shared_ptr<zelImage> cCard::addFacePicture(std::string_view linkage, double x, double y) {
    auto image = picture(linkage);
    image->setX(x);
    image->setY(y);
    _face->addChild(image);
    return image;
}

std::shared_ptr<zelImage> cCard::centredPicture(std::string_view linkage) {
    auto image = picture(linkage);
    // The half size is cut to a whole number: a picture 101 wide is placed at x -50.
    image->setX(-std::trunc(image->width() / 2));
    image->setY(-std::trunc(image->height() / 2));
    addChild(image);
    return image;
}

void cCard::initCard(std::int32_t value, std::int32_t suit) {
    // A thumbnail card gets a back and nothing else: no face, no touch listener, and the value and
    // suit passed in are not stored.
    if (bDoingPreset) {
        removePictures();
        _back = std::make_shared<zelSprite>();
        _backImage = picture("back0.png");
        _backImage->setX(-std::trunc(_backImage->width() / 2));
        _backImage->setY(-std::trunc(_backImage->height() / 2));
        _back->addChild(_backImage);
        addChild(_back);
        _back->setVisible(true);
        return;
    }
    removePictures();
    // The web and the golden mark went with the pictures: a rebuilt card starts clean of both.
    _coveredCount = 0;
    bDealt = false;
    bPlayed = false;
    _playable = true;
    faceValue = value;
    faceSuit = suit;
    // The card keeps its own references to the shared backs, so a later change of the statics
    // reaches it only through resetBackTextures or another initCard.
    _backShadow = backOr(staticBackShadow, "back0");
    _backNoShadow = backOr(staticBackNoShadow, "back0_noshadow");

    buildFace();

    _back = std::make_shared<zelSprite>();
    _backImage = std::make_shared<zelImage>(_backNoShadow);
    _backImage->setX(-std::trunc(_backImage->width() / 2));
    _backImage->setY(-std::trunc(_backImage->height() / 2));
    _back->addChild(_backImage);
    addChild(_back);
    _back->setVisible(true);

    setTouchable(true);
    // The listener holds a bare pointer to the card, not a shared one, so the card does not keep
    // itself alive. removePictures takes it off again.
    _downListener = addEventListener(zelEvent::MOUSE_DOWN, [this](platform::Event&) { onMouseDown(); });
}

void cCard::buildFace() {
    _face = std::make_shared<zelSprite>();
    _cardSizeImage = addFacePicture("card.png", 0, 0);
    const double W = _cardSizeImage->zeltexture() ? _cardSizeImage->zeltexture()->width() : 0;
    const double H = _cardSizeImage->zeltexture() ? _cardSizeImage->zeltexture()->height() : 0;
    // Shifting the whole layer by half the card lets every piece below use coordinates from 0 to W
    // and 0 to H while the card still turns about its centre.
    _face->setX(-std::trunc(W / 2));
    _face->setY(-std::trunc(H / 2));

    const bool red = faceSuit == HEARTS || faceSuit == DIAMONDS;
    if (faceSuit != WEAPON) {
        auto value = picture(std::string(red ? "red_" : "") + valuePicture(faceValue));
        const double w = value->width();
        const double h = value->height();
        value->setX(W / 2 - w / 2);
        value->setY(H / 2 - h / 2);
        if (bDrawUnderLine && (faceValue == 6 || faceValue == 9)) {
            auto bar = std::make_shared<zelImage>(underlineTexture());
            bar->textureLinkage = "underline";
            bar->setName("underline");
            // 20 is half the bar's length, which centres it under the number; it sits 4 below the
            // number's lower edge.
            bar->setX(value->x() + w / 2 - 20);
            bar->setY(value->y() + h + 4);
            _face->addChild(bar);
        }
        _face->addChild(value);
    } else {
        // Two scepters crossed over the middle of the card, each turned about its own centre.
        for (int side : {1, -1}) {
            auto scepter = picture("scepter");
            scepter->setPivotX(scepter->width() / 2);
            scepter->setPivotY(scepter->height() / 2);
            scepter->setX(W / 2 + 8 * side);
            scepter->setY(H / 2);
            scepter->setRotation(30.0 * side);
            if (side < 0) {
                scepter->setScaleX(-1);
            }
            _face->addChild(scepter);
        }
    }

    if (faceValue >= JACK && faceValue <= KING) {
        addFacePicture(courtPicture(faceValue), 3, 3);
        // Placed at the opposite corner and turned by 180 degrees about that point, the second
        // picture reaches back up and left into the card.
        auto lower = addFacePicture(courtPicture(faceValue), W - 3, H - 3);
        lower->setRotation(180);
    }

    if (faceSuit != WEAPON) {
        const double scale = faceSuit == JOKER ? 1.0 : 0.85;
        auto upper = picture(suitPicture(faceSuit));
        upper->setScaleX(scale);
        upper->setScaleY(scale);
        upper->setX(W - upper->width() - 3);
        upper->setY(3);
        _face->addChild(upper);
        // The negative vertical scale below makes this mark extend upward from H - 3, so it stays
        // on the card. It is flipped, not turned.
        auto lower = addFacePicture(suitPicture(faceSuit), 3, H - 3);
        lower->setScaleX(scale);
        lower->setScaleY(-scale);
    }

    // Flattened only after the last piece has been added. The layer then starts hidden because a
    // new card lies face down.
    _face->flatten();
    addChild(_face);
    _face->setVisible(false);
}

void cCard::onMouseDown() {
    // Only the playable flag is tested, not the webs, so a webbed card still reports its press and
    // the callback must check isPlayable if webs matter. The card must be owned by a shared_ptr,
    // or shared_from_this throws.
    if (_pressedCallback && _playable) {
        // Keep the card alive through the callback: the game may take it off the table.
        auto self = std::static_pointer_cast<cCard>(shared_from_this());
        // Calling a copy lets the game replace the card's callback from inside the call without
        // destroying the function that is running.
        auto callback = _pressedCallback;
        callback(self);
    }
}

void cCard::showFace() {
    // Thumbnails and destroyed cards have no face layer, so turning them is a harmless no-op. The
    // web's visibility is not touched here; updateCoverage works it out.
    if (bDoingPreset || !_face) {
        return;
    }
    _face->setVisible(true);
    _back->setVisible(false);
}

void cCard::hideFace() {
    if (bDoingPreset || !_face) {
        return;
    }
    _face->setVisible(false);
    _back->setVisible(true);
}

void cCard::setFaceState(bool bShow) {
    if (bShow) {
        showFace();
    } else {
        hideFace();
    }
}

bool cCard::showingFace() const {
    return _face && _face->visible();
}

void cCard::setDealt(bool b) {
    // The flag is stored even when no picture can change, so that resetBackTextures can later
    // choose the matching back.
    bDealt = b;
    if (_backImage && !bDoingPreset) {
        _backImage->setZeltexture(b ? _backShadow : _backNoShadow);
    }
}

void cCard::resetBackTextures() {
    _backShadow = backOr(staticBackShadow, "back0");
    _backNoShadow = backOr(staticBackNoShadow, "back0_noshadow");
    // Setting the flag to its present value changes no state but puts the newly fetched texture on
    // the back.
    setDealt(bDealt);
}

void cCard::setCoverage(std::int32_t count) {
    _coveredCount = std::max(count, 0);
    // The web picture is made on first need and then reused. A count of 9 starts with spiderweb6,
    // and the call below lowers the stored count to 6; a negative count becomes 0.
    if (!_coverImage && _coveredCount > 0) {
        _coverImage = centredPicture("spiderweb" + std::to_string(std::min(_coveredCount, 6)));
    }
    updateCoverage(0);
}

// With 3 webs, adding -1 leaves 2, swaps in spiderweb2 and returns true. The result says whether a
// change was applied for, not whether the count moved, and is false for a card that never had a
// web picture.
bool cCard::updateCoverage(std::int32_t add) {
    if (!_playable) {
        add = 0; // a covered card keeps its webs
    }
    if (!_coverImage) {
        return false;
    }
    _coveredCount = std::clamp(_coveredCount + add, 0, 6);
    if (_coveredCount > 0) {
        auto texture = zelTexture::fromLinkageOrPlaceholder("spiderweb" + std::to_string(_coveredCount));
        _coverImage->setZeltexture(texture);
        _coverImage->textureLinkage = "spiderweb" + std::to_string(_coveredCount);
    }
    // Webs show only on a face-up card. As this is worked out only here, call updateCoverage(0)
    // after turning a webbed card.
    _coverImage->setVisible(_coveredCount > 0 && _back && !_back->visible());
    return add != 0;
}

void cCard::makeGolden(bool b) {
    // The picture is created once; later calls only show or hide it, and clearing the mark on a
    // card without one does nothing.
    if (b && !_goldImage) {
        _goldImage = centredPicture("golden_card");
    } else if (_goldImage) {
        _goldImage->setVisible(b);
    }
}

double cCard::width() const {
    // The sign of the scale is kept, so a mirrored card reports a negative width.
    return (_cardSizeImage && _cardSizeImage->zeltexture() ? _cardSizeImage->zeltexture()->width() : 0) * scaleX();
}

double cCard::height() const {
    return (_cardSizeImage && _cardSizeImage->zeltexture() ? _cardSizeImage->zeltexture()->height() : 0) * scaleY();
}

const platform::Rect& cCard::getRect(const platform::DisplayObject*) {
    const double w = width();
    const double h = height();
    // Corners are laid out around the centre, then turned and moved by the card's own position. A
    // 100 by 140 card at (200, 300) turned by 90 degrees gives left 130, top 250, width 140 and
    // height 100.
    thisPoints = {platform::Point{-w / 2, -h / 2}, platform::Point{w / 2, -h / 2}, platform::Point{w / 2, h / 2},
                  platform::Point{-w / 2, h / 2}};
    const double radians = rotation() * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    _matrix = platform::Matrix{c, s, -s, c, x(), y()};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < thisPoints.size(); ++i) {
        thisPoints[i] = _matrix.transform(thisPoints[i]);
        // Start from the first corner, so that bounds wholly left of or above the origin come out right.
        if (i == 0 || thisPoints[i].x < left)
            left = thisPoints[i].x;
        if (i == 0 || thisPoints[i].y < top)
            top = thisPoints[i].y;
        if (i == 0 || thisPoints[i].x > right)
            right = thisPoints[i].x;
        if (i == 0 || thisPoints[i].y > bottom)
            bottom = thisPoints[i].y;
    }
    thisRect = platform::Rect{left, top, right - left, bottom - top};
    return thisRect;
}

void cCard::destroy() {
    removePictures();
    setTouchable(false);
    // Leaving the parent comes last because the parent may hold the final reference to the card,
    // and no member may be used after that.
    removeFromParent();
}
