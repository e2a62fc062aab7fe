#pragma once
// The framework's modal panel: a frame of corner and edge tiles around a dark background, holding
// buttons, texts, images, sprites, check boxes, sliders, drop-down boxes, an optional header and at most
// one text-input box. The dialog's origin is the centre of its frame; controls are added in the frame's
// own space ((0, 0) its top-left corner). Built in code, or from a dialog file by load().
#include "framework/display/zelDialogData.h"
#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class zelBitmapFont;
class zelButton;
class zelCheckBox;
class zelCustomInput;
class zelDropDownBox;
class zelImage;
class zelQuadBatch;
class zelSlider;
class zelSprite;
class zelTexture;

class zelDialog : public platform::Sprite {
public:
    using ButtonCallback = std::function<void(const std::string&)>;
    // Called with every control the loader builds, in building order.
    using EditorHook = std::function<void(platform::DisplayObject&)>;

    // The settings that shape each dialog when it is built (the loader and the root object change them).
    static std::uint32_t backgroundColor; // only the low 24 bits count
    static int stepRight;                 // inset of the left edge tiles; also narrows the background
    static int stepLeft;                  // inset of the right edge tiles
    static int stepDown;                  // inset of the top edge tiles; also shortens the background
    static int stepUp;                    // inset of the bottom edge tiles
    static double backAlpha;
    static double dialogScaleX;
    static double dialogScaleY;
    static bool bUseTrackEnds;
    static std::string standardButton;
    static std::string standardButtonOver;
    static std::string standardButtonDown;

    // The name getInputName answers for a dialog without an input box.
    static constexpr const char* DEFAULT_INPUT_NAME = "Tarnwell";

    zelDialog(int width, int height, bool fullScreen = false);
    ~zelDialog() override;

    static void setDefaults(int left, int up, int right, int down, std::uint32_t colour, double alpha);

    // Built from a dialog file: labels from the language table by identifier (the file's text as the
    // fallback), every button reporting its identifier to the callback. The text font is ignored (texts
    // use the standard font); the button font captions the buttons.
    static std::shared_ptr<zelDialog> load(std::string_view xml, ButtonCallback callback, zelBitmapFont* textFont,
                                           zelBitmapFont* buttonFont, bool fullScreen = false,
                                           const EditorHook& editorHook = nullptr);
    // Re-labels every button and text whose identifier has a language text (after a language change).
    void reinitText();

    // The drawn bounds, controls and header included, divided by the dialog scale.
    double width() const override;
    double height() const override;
    // The frame's size after rounding to whole tiles.
    int frameWidth() const { return frameW; }
    int frameHeight() const { return frameH; }
    // The room inside the frame's edge tiles, in the frame's own space: what a text must keep within so
    // that no letter lies on the border.
    const platform::Rect& inside() const { return inside_; }

    void center(const platform::DisplayObject& stage);
    // Drop-in: visible at (startX, startY), y tweened to endY in 0.5 s ("easeOut") after the delay.
    void init(int startX, int startY, int endY, double delay = 0);
    // Drop-out: clears the click latch, tweens y to 600 + half the height ("easeInBack"), then hide().
    void close();
    void hide();

    std::shared_ptr<zelButton> addButton(const std::string& text, const std::string& identifier,
                                         const std::string& upTexture, const std::string& overTexture,
                                         const std::string& downTexture, zelBitmapFont* font, int centreX, int centreY,
                                         double scale, ButtonCallback callback);
    std::shared_ptr<zelQuadBatch> addText(const std::string& text, const std::string& identifier, int x, int y,
                                          int width, int height, zelBitmapFont* font, int size,
                                          const std::string& hAlign, const std::string& vAlign, bool centred = false);
    std::shared_ptr<zelImage> addImage(const std::string& name, const std::shared_ptr<zelTexture>& texture, int x,
                                       int y, bool centreX = false, bool centreY = false);
    void addPreloadedImage(const std::shared_ptr<zelImage>& image, int x, int y, bool centreX = false,
                           bool centreY = false);
    void addSprite(const std::string& name, const std::shared_ptr<zelSprite>& sprite, int x, int y,
                   bool centreX = false, bool centreY = false);
    std::shared_ptr<zelCheckBox> addCheckBox(const std::string& identifier, int x, int y,
                                             const std::string& markTexture, const std::string& boxTexture,
                                             bool centred = true);
    std::shared_ptr<zelSlider> addSlider(const std::string& identifier, const std::string& thumbTexture,
                                         const std::string& trackTexture, int x, int y, int endX);
    void addDropDownBox(const std::string& name, std::vector<std::string> values, std::uint32_t backgroundColour,
                        std::uint32_t outlineColour, zelBitmapFont* font, int size, int x, int y, int width,
                        std::function<void()> onChange, bool centred = true);
    void addFacebookSprite(const std::shared_ptr<platform::DisplayObject>& sprite);

    // Lookups: exact names, the first match in the order of adding, null (or false, -1, "") when none.
    std::shared_ptr<zelButton> getButtonPointer(std::string_view identifier) const;
    std::shared_ptr<zelQuadBatch> getTextPointer(std::string_view identifier) const;
    std::shared_ptr<zelImage> getImagePointer(std::string_view identifier) const;
    std::shared_ptr<zelImage> getImage(std::string_view name) const;
    std::shared_ptr<zelSprite> getSpritePointer(std::string_view name) const;
    std::shared_ptr<zelCheckBox> getCheckBoxPointer(std::string_view identifier) const;
    bool getDropDownBoxState(std::string_view name, int index) const;
    int getDropDownBoxSelectedIndex(std::string_view name) const;
    std::string getDropDownBoxSelectedValue(std::string_view name) const;

    // Changes: names matched without regard to letter case, on every match or on the first only.
    void updateText(const std::string& text, std::string_view identifier);
    void updateButtonText(const std::string& text, std::string_view identifier);
    void setButtonVisibility(std::string_view identifier, bool visible);
    void setButtonSounds(std::string_view identifier, bool play);
    void setImageVisibility(std::string_view name, bool visible);
    void setSpriteVisibility(std::string_view name, bool visible);
    void setCheckBoxState(std::string_view identifier, bool checked);
    bool getCheckBoxState(std::string_view identifier) const;
    void setSliderPos(std::string_view identifier, double position);
    double getSliderPos(std::string_view identifier) const;
    void disableButtons();
    void enableButtons();
    // Exact names.
    void setDropDownBoxState(std::string_view name, int index, bool enabled);
    void setDropDownBoxSelectedIndex(std::string_view name, int index);
    void setHeader(const std::string& text, zelBitmapFont* font, int size, int yOffset = 0);
    const std::shared_ptr<zelQuadBatch>& header() const { return headerLabel; }

    void removeButtons();
    void removeText();
    void removeCheckBoxes();
    void removeSliders();
    void removeImages();
    void removeSprites();
    void removeDropBoxes();
    void removeAll();
    // Releases the header and every control, and takes the input box off the overlay.
    void destroy();

    // A text-input box centred at (x, y) from the dialog's centre. Only a box opened as the player-name
    // box writes what is typed to the player-name store: a coupon code never lands there.
    void enableInputBox(double x, double y, const std::string& defaultText, bool bPlayerNameBox = false);
    void removeInputBox();
    void setInputBoxVisiblity(bool visible);
    void setInputName(const std::string& text);
    std::string getInputName() const;
    bool inputBoxEnabled() const { return bInputEnabled; }
    const std::shared_ptr<zelCustomInput>& inputBox() const { return input; }
    const std::shared_ptr<zelSprite>& inputPlaceholder() const { return placeholder; }
    // Places the input box at the dialog's position plus its offset.
    void update(double seconds);

    // The registries, in the order of adding.
    const std::vector<std::shared_ptr<zelButton>>& buttons() const { return buttonList; }
    const std::vector<std::shared_ptr<zelQuadBatch>>& texts() const { return textList; }
    const std::vector<std::shared_ptr<zelImage>>& images() const { return imageList; }
    const std::vector<std::shared_ptr<zelSprite>>& sprites() const { return spriteList; }
    const std::vector<std::shared_ptr<zelCheckBox>>& checkBoxes() const { return checkBoxList; }
    const std::vector<std::shared_ptr<zelSlider>>& sliders() const { return sliderList; }
    const std::vector<std::shared_ptr<zelDropDownBox>>& dropDowns() const { return dropDownList; }
    const std::shared_ptr<platform::Sprite>& containerSprite() const { return container; }
    // The background quad and the tiles.
    const std::shared_ptr<platform::Sprite>& frameSprite() const { return frame; }
    bool slidersUpdating() const { return frameListener != 0; }

private:
    void buildFrame(int w, int h);
    void place(platform::DisplayObject& node, int x, int y, double w, double h, bool centreX, bool centreY) const;
    void startSliderUpdate();
    void stopSliderUpdate();
    void onFrame();
    void placeInput();
    void onPlaceholderDown();
    std::shared_ptr<zelDropDownBox> findDropDown(std::string_view name) const;

    std::shared_ptr<platform::Sprite> container;
    std::shared_ptr<platform::Sprite> frame;
    std::shared_ptr<zelQuadBatch> headerLabel;
    std::vector<std::shared_ptr<zelButton>> buttonList;
    std::vector<std::shared_ptr<zelSlider>> sliderList;
    std::vector<std::shared_ptr<zelQuadBatch>> textList;
    std::vector<std::shared_ptr<zelImage>> imageList;
    std::vector<std::shared_ptr<zelSprite>> spriteList;
    std::vector<std::shared_ptr<zelCheckBox>> checkBoxList;
    std::vector<std::shared_ptr<zelDropDownBox>> dropDownList;

    std::shared_ptr<zelCustomInput> input;
    std::shared_ptr<zelSprite> placeholder;
    std::shared_ptr<zelQuadBatch> placeholderLabel;
    std::shared_ptr<zelTexture> placeholderTexture;
    bool bInputEnabled = false;
    double inputX = 0, inputY = 0;
    std::string defaultInputText;

    bool bFullScreen = false;
    double extraX = 0, extraY = 0;
    int frameW = 0, frameH = 0;
    platform::Rect inside_;
    std::uint64_t frameListener = 0;
    std::uint64_t placeholderListener = 0;
    std::shared_ptr<void> token; // tweens and listeners bound to the dialog stop with it
};
