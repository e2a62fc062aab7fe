#pragma once
// Builds the objects of one scene file into a scene, answers lookups by identifier and releases them
// when the next file is loaded: it holds the objects of one scene at a time.
#include "framework/display/zelButton.h"
#include "src/common/cSceneData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class zelBitmapFont;
class zelImage;
class zelQuadBatch;
class zelSprite;

namespace platform {
class DisplayObjectContainer;
}

class cSceneManager {
public:
    // One caption for every button of an identifier.
    struct ButtonText {
        std::string identifier;
        std::string text;
        zelBitmapFont* font = nullptr;
    };

    // Releases what the previous load built, then builds the file's objects into the scene.
    static void loadScene(const cSceneObject& xml, platform::DisplayObjectContainer* scene);
    static void destroy();

    // The first of its kind with that identifier (layers: that name) in build order, or null.
    static std::shared_ptr<zelQuadBatch> getTextPointer(std::string_view identifier);
    static std::shared_ptr<zelButton> getButtonPointer(std::string_view identifier);
    static std::shared_ptr<zelSprite> getSpriteLayer(std::string_view name);

    // Every button of the current file reports its identifier to the callback when clicked.
    static void setButtonCallback(const zelButton::Callback& callback);
    // Every button with a listed identifier (not only the first) takes the caption in that font.
    static void setButtonText(const std::vector<ButtonText>& list);

    // Build order (depth first, document order); empty before the first load and after a release.
    static std::optional<std::vector<std::shared_ptr<zelSprite>>> layers;
    static std::optional<std::vector<std::shared_ptr<zelImage>>> images;
    static std::optional<std::vector<std::shared_ptr<zelButton>>> buttons;
    static std::optional<std::vector<std::shared_ptr<zelQuadBatch>>> texts;
    // Only compared and reported, never used to reach the scene after it is gone.
    static platform::DisplayObjectContainer* scene;

private:
    static void buildContainer(const cSceneObject& container, platform::DisplayObjectContainer& into,
                               bool interfaceAbove);
    static void buildText(const cSceneObject& o, platform::DisplayObjectContainer& into);
};
