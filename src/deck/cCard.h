#pragma once
// One playing card on the table: its value and suit, its face (composed from the art's pieces) and its
// back, the flags the rules read (dealt, played, playable), up to six cobweb layers and a golden mark.
// The card's origin is the centre of its picture; rotation is in degrees.
#include "framework/display/zelSprite.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class cDeck;
class zelImage;
class zelTexture;

class cCard : public zelSprite {
public:
    static constexpr std::int32_t HEARTS = 0;
    static constexpr std::int32_t DIAMONDS = 1;
    static constexpr std::int32_t CLUBS = 2;
    static constexpr std::int32_t SPADES = 3;
    static constexpr std::int32_t JOKER = 4;
    static constexpr std::int32_t WEAPON = 5;
    static constexpr std::int32_t ACE = 1;
    static constexpr std::int32_t JACK = 11;
    static constexpr std::int32_t QUEEN = 12;
    static constexpr std::int32_t KING = 13;

    using PressedCallback = std::function<void(const std::shared_ptr<cCard>&)>;

    // Thumbnail mode: cards are bare "back0" backs and face calls do nothing (the Layouts thumbnails).
    static bool bDoingPreset;
    // The player's card back with and without its shadow; the scene writes them when the setting changes.
    static std::shared_ptr<zelTexture> staticBackShadow;
    static std::shared_ptr<zelTexture> staticBackNoShadow;
    // Bars under 6 and 9 so that the two can be told apart on turned cards.
    static bool bDrawUnderLine;

    // The card is built, face down, by initCard. Make it with std::make_shared (the touch hands the card on).
    cCard(std::int32_t value, std::int32_t suit, cDeck* deck = nullptr, PressedCallback callback = {});
    ~cCard() override;

    void initCard(std::int32_t value, std::int32_t suit);

    void showFace();
    void hideFace();
    void setFaceState(bool bShow);
    bool showingFace() const;

    void setPlayable(bool b) { _playable = b; }
    // Free by the covering test and clear of webs.
    bool isPlayable() const { return _playable && _coveredCount == 0; }
    bool playableFlag() const { return _playable; }

    bool dealt() const { return bDealt; }
    // Dealt cards show the back with its shadow, cards in the stack the back without.
    void setDealt(bool b);
    void resetBackTextures();

    void setCardPressedCallback(PressedCallback callback) { _pressedCallback = std::move(callback); }

    void setCoverage(std::int32_t count);
    bool updateCoverage(std::int32_t add);
    std::int32_t getCoverageCount() const { return _coveredCount; }

    void makeGolden(bool b);
    bool isGolden() const { return _goldImage != nullptr; }

    // The size of "card" times the card's own scale; pictures that stick out do not count.
    double width() const override;
    double height() const override;

    // The axis-aligned bounds of the turned card in its parent's space (the space argument is not used). The
    // rectangle is the card's own and is overwritten by the next call.
    const platform::Rect& getRect(const platform::DisplayObject* space = nullptr);

    // Drops the touch listener and every picture and leaves the parent.
    void destroy();

    std::int32_t faceValue = 0;
    std::int32_t faceSuit = 0;
    cDeck* parentDeck = nullptr;
    bool bPlayed = false;
    double startRotation = 0;

    // The layers, for the deck's work and for tests that check a face.
    const std::shared_ptr<zelSprite>& faceLayer() const { return _face; }
    const std::shared_ptr<zelSprite>& backLayer() const { return _back; }
    const std::shared_ptr<zelImage>& backImage() const { return _backImage; }
    const std::shared_ptr<zelImage>& coverImage() const { return _coverImage; }
    const std::shared_ptr<zelImage>& goldImage() const { return _goldImage; }

private:
    void removePictures();
    void buildFace();
    void onMouseDown();
    // A picture of the face layer at (x, y), named after its linkage.
    std::shared_ptr<zelImage> addFacePicture(std::string_view linkage, double x, double y);
    std::shared_ptr<zelImage> centredPicture(std::string_view linkage);

    std::shared_ptr<zelSprite> _face;
    std::shared_ptr<zelSprite> _back;
    std::shared_ptr<zelImage> _backImage;
    std::shared_ptr<zelImage> _cardSizeImage;
    std::shared_ptr<zelTexture> _backNoShadow;
    std::shared_ptr<zelTexture> _backShadow;
    std::shared_ptr<zelImage> _coverImage;
    std::shared_ptr<zelImage> _goldImage;
    PressedCallback _pressedCallback;
    bool _playable = true;
    bool bDealt = false;
    std::int32_t _coveredCount = 0;
    platform::Rect thisRect;
    std::array<platform::Point, 4> thisPoints{};
    platform::Matrix _matrix;
    platform::ListenerId _downListener = 0;
};
