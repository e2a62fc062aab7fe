/*
 * Walks the records of a scene file and makes a display object for each layer, button, bitmap and
 * text, adding it to its parent and to one of four lists. Lookups, callbacks and captions search
 * those lists, so they find something only between loadScene and destroy. Records of another type
 * are skipped. destroy takes the objects off their parents and unsets the lists, but an object
 * lives on while someone else holds a pointer to it.
 */
#include "src/common/cSceneManager.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/cNumbers.h"
#include "framework/utils/zelString.h"

#include <algorithm>

std::optional<std::vector<std::shared_ptr<zelSprite>>> cSceneManager::layers;
std::optional<std::vector<std::shared_ptr<zelImage>>> cSceneManager::images;
std::optional<std::vector<std::shared_ptr<zelButton>>> cSceneManager::buttons;
std::optional<std::vector<std::shared_ptr<zelQuadBatch>>> cSceneManager::texts;
platform::DisplayObjectContainer* cSceneManager::scene = nullptr;

namespace {

// Linear search shared by the three lookups; key picks the field to compare. An unset list gives
// null just like an unknown identifier, so callers need only one check.
template <class List>
auto firstWith(const List& list, std::string_view id, auto key) -> typename List::value_type::value_type {
    if (!list) {
        return nullptr;
    }
    for (const auto& item : *list) {
        if (key(*item) == id) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

void cSceneManager::loadScene(const cSceneObject& xml, platform::DisplayObjectContainer* target) {
    destroy();
    // The lists must exist before buildContainer runs, since it uses them without a check. A null
    // target leaves them set but empty.
    layers.emplace();
    images.emplace();
    buttons.emplace();
    texts.emplace();
    scene = target;
    if (target) {
        buildContainer(xml, *target, false);
    }
}

// Recursive: a layer is filled before the next record is read, so it stands in the list ahead of
// the layers inside it. interfaceAbove carries down whether the records lie inside the interface
// layer.
void cSceneManager::buildContainer(const cSceneObject& container, platform::DisplayObjectContainer& into,
                                   bool interfaceAbove) {
    for (const auto& o : container.children) {
        const int x = zelString::roundHalfUp(o.x);
        const int y = zelString::roundHalfUp(o.y);
        if (o.type == "layer") {
            auto layer = std::make_shared<zelSprite>();
            layer->setX(x);
            layer->setY(y);
            layer->setName(o.identifier);
            layer->setScaleX(o.scaleX);
            layer->setScaleY(o.scaleY);
            layer->setRotation(o.rotation);
            layer->setAlpha(o.alpha);
            into.addChild(layer);
            layers->push_back(layer);
            // Touch is open in interfaceLayer and in layers nested in it at any depth; other
            // layers are closed.
            const bool touchable = interfaceAbove || o.identifier == "interfaceLayer";
            layer->setTouchable(touchable);
            buildContainer(o, *layer, touchable);
        } else if (o.type == "button") {
            // A linkage of play stands for the three textures play, play_over and play_down; an
            // empty one falls back to the dialog button.
            const bool plain = o.linkage.empty();
            auto button = std::make_shared<zelButton>(plain ? "dialog_button_normal" : o.linkage,
                                                      plain ? "dialog_button_over" : o.linkage + "_over",
                                                      plain ? "dialog_button_down" : o.linkage + "_down");
            button->setX(x);
            button->setY(y);
            button->setName(o.identifier);
            button->identifier = o.identifier;
            const auto& up = button->upState();
            // The file gives a scale, while resize takes a size: a scale of 1.5 on an up state 100
            // wide asks for 150.
            button->resize(cNumbers::truncSaturate(o.scaleX * up->width()),
                           cNumbers::truncSaturate(o.scaleY * up->height()));
            // Buttons take radians; every scene file gives them 0.
            button->setRotation(o.rotation);
            into.addChild(button);
            buttons->push_back(button);
        } else if (o.type == "bitmap") {
            auto image = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(o.linkage));
            image->setX(x);
            image->setY(y);
            image->setName(o.identifier);
            image->identifier = o.identifier;
            image->textureLinkage = o.linkage;
            image->setScaleX(o.scaleX);
            image->setScaleY(o.scaleY);
            image->setRotation(o.rotation);
            image->setAlpha(o.alpha);
            into.addChild(image);
            images->push_back(image);
        } else if (o.type == "text") {
            buildText(o, into);
        }
    }
}

void cSceneManager::buildText(const cSceneObject& o, platform::DisplayObjectContainer& into) {
    // A font size of 27.9 takes fntStandardHalf and 28 takes the standard font; the two named
    // texts take fntStandardHalf at any size.
    const bool half = o.identifier == "helpText" || o.identifier == "PyramidCompleteText" || o.fontsize < 28;
    zelBitmapFont* font = half ? cFontManager::fntStandardHalf.get() : cFontManager::getStandardFont();
    auto label =
        std::make_shared<zelQuadBatch>(cNumbers::truncSaturate(o.width), cNumbers::truncSaturate(o.height), font);
    label->setX(zelString::roundHalfUp(o.x));
    label->setY(zelString::roundHalfUp(o.y));
    label->identifier = o.identifier;
    label->setName(o.identifier);

    std::string text;
    // A text in the language data wins over the one in the file, which is only the fallback.
    if (cLanguage::hasText(o.identifier)) {
        text = cLanguage::getText(o.identifier);
    } else {
        text = o.text;
        std::replace(text.begin(), text.end(), '\r', '\n');
    }
    // A file size of 25 becomes 27.5 before it is made a whole number.
    const int size = cNumbers::truncSaturate(o.fontsize * 1.1);
    // Drawn from the top now; later texts of the owner are centred in the identifier's own font.
    label->setText(text, o.halign, "default", size);
    label->setDefaults(o.halign, "center", size, cFontManager::getFontFor(o.identifier));
    label->setRotation(o.rotation);
    label->setTouchable(false);
    into.addChild(label);
    texts->push_back(label);
}

void cSceneManager::destroy() {
    // The contents go before the layers that hold them. Images and layers may still be held by a
    // scene, so they are made untouchable as well as removed.
    if (buttons) {
        for (const auto& b : *buttons) {
            b->removeFromParent();
            b->destroy();
        }
    }
    if (texts) {
        for (const auto& t : *texts) {
            t->removeFromParent();
            t->dispose();
        }
    }
    if (images) {
        for (const auto& i : *images) {
            i->removeFromParent();
            i->setTouchable(false);
        }
    }
    if (layers) {
        for (const auto& l : *layers) {
            l->removeFromParent();
            l->setTouchable(false);
        }
    }
    layers.reset();
    images.reset();
    buttons.reset();
    texts.reset();
}

std::shared_ptr<zelQuadBatch> cSceneManager::getTextPointer(std::string_view identifier) {
    return firstWith(texts, identifier, [](const zelQuadBatch& t) -> const std::string& { return t.identifier; });
}

std::shared_ptr<zelButton> cSceneManager::getButtonPointer(std::string_view identifier) {
    return firstWith(buttons, identifier, [](const zelButton& b) -> const std::string& { return b.identifier; });
}

std::shared_ptr<zelSprite> cSceneManager::getSpriteLayer(std::string_view name) {
    return firstWith(layers, name, [](const zelSprite& l) -> const std::string& { return l.name(); });
}

// Reaches only buttons that already exist in the list, so it has to be called after loadScene, and
// again after each new load.
void cSceneManager::setButtonCallback(const zelButton::Callback& callback) {
    if (!buttons) {
        return;
    }
    for (const auto& b : *buttons) {
        b->cbFunc = callback;
    }
}

void cSceneManager::setButtonText(const std::vector<ButtonText>& list) {
    if (!buttons) {
        return;
    }
    // When an identifier is listed twice the later entry wins; one that matches no button is
    // passed over.
    for (const auto& entry : list) {
        for (const auto& b : *buttons) {
            if (b->identifier == entry.identifier) {
                b->setText(entry.text, entry.font);
            }
        }
    }
}
