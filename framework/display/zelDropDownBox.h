#pragma once
// A list picker: a closed box showing the selected text with a small arrow that opens downwards into
// the list of its texts when tapped; a tap on an entry selects it and closes the list. Entries can be
// disabled one by one. It draws its own background and arrow, so it needs no art.
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class zelBitmapFont;
class zelImage;
class zelQuadBatch;
class zelTexture;
namespace platform {
class TouchEvent;
}

class zelDropDownBox : public platform::Sprite {
public:
    using ChangeFunc = std::function<void()>;

    // Both colours are 0xAARRGGBB. The first value is selected and the list closed. Values must not be empty.
    zelDropDownBox(std::string_view name, std::vector<std::string> values, std::uint32_t backgroundColor,
                   std::uint32_t outlineColor, zelBitmapFont* font, int size, int x, int y, int width,
                   ChangeFunc onChange = nullptr, bool centred = true);
    ~zelDropDownBox() override;

    // Clears the label and draws the text into it in white, in a width x height box (size -1: the font's own).
    static void setText(std::string_view text, zelQuadBatch& label, zelBitmapFont* font, int width, int height,
                        std::string_view hAlign = "left", std::string_view vAlign = "center", int size = -1);

    bool isOpen() const { return bOpen; }
    int selectedIndex() const { return currentIndex; }
    // An index from 0 to n - 1 selects that value (on change runs when its text differs); others are ignored.
    void setSelectedIndex(int index);
    const std::string& selectedValue() const { return currentValue; }
    bool getIndexState(int index) const;
    void enableIndex(int index);
    void disableIndex(int index);
    void destroy();

    // The sizes of the box: W = width + size + 10 wide, rows of size + 4.
    int boxWidth() const { return boxW; }
    int rowHeight() const { return rowH; }
    int entryHeight() const { return size + 2; }
    const std::shared_ptr<zelImage>& background() const { return image; }
    const std::shared_ptr<platform::Sprite>& holderSprite() const { return holder; }
    const std::vector<std::shared_ptr<zelQuadBatch>>& entryLabels() const { return labels; }
    const std::shared_ptr<zelQuadBatch>& selectedLabel() const { return selected; }

    // The closed (arrow down) and open (arrow up) backgrounds of a box W wide with n entries.
    static platform::Bitmap drawBackground(int boxW, int rowH, int size, int entries, bool open,
                                           std::uint32_t backgroundColor, std::uint32_t outlineColor);

    // A tap whose touch ended at y (holder units): row 0 is the box, row k the entry k - 1.
    void tapAt(double holderY);

private:
    void onTouch(platform::Event& event);
    void showBackground();

    std::vector<std::string> values;
    std::vector<bool> enabled;
    std::vector<std::shared_ptr<zelQuadBatch>> labels;
    std::shared_ptr<zelQuadBatch> selected;
    std::shared_ptr<platform::Sprite> holder;
    std::shared_ptr<zelImage> image;
    std::shared_ptr<zelTexture> closedTexture;
    std::shared_ptr<zelTexture> openTexture;
    zelBitmapFont* font = nullptr;
    ChangeFunc onChange;
    std::string currentValue;
    int currentIndex = 0;
    int size = 0;
    int width = 0;
    int boxW = 0;
    int rowH = 0;
    bool bOpen = false;
    std::uint64_t touchListener = 0;
};
