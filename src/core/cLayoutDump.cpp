#include "src/core/cLayoutDump.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "platform/display/Engine.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "src/common/cStandardScene.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

std::FILE* gFile = nullptr;
platform::ListenerId gListener = 0;
std::string gLast;

// Names in the line hold no spaces, commas or equals signs.
std::string token(std::string text) {
    for (char& c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == ',' || c == '=') {
            c = '_';
        }
    }
    return text.empty() ? "?" : text;
}

// The shared dialogs by the scene field that holds them; any other dialog by its buttons.
std::string dialogName(const zelDialog* dialog, std::vector<std::string> buttons) {
    const std::pair<const char*, const zelDialog*> known[] = {
        {"paused", cMain::thisPtr ? cMain::thisPtr->paused.get() : nullptr},
    };
    for (const auto& [name, d] : known) {
        if (d == dialog) {
            return name;
        }
    }
    if (const cStandardScene* s = cStandardScene::thisPtr) {
        const std::pair<const char*, const zelDialog*> shared[] = {
            {"options", s->options.get()},           {"coinStore", s->coinStore.get()}, {"coinsBox", s->coinsBox.get()},
            {"confirmation", s->confirmation.get()}, {"toggleBox", s->toggleBox.get()}, {"gdpr", s->gdprDialog.get()},
        };
        for (const auto& [name, d] : shared) {
            if (d == dialog) {
                return name;
            }
        }
    }
    std::string name = "dialog";
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i) {
        name += i == 0 ? ':' : '+';
        name += token(buttons[i]);
    }
    return name;
}

// A node without a name by its class, without its namespace ("zelCheckBox", "Image").
std::string className(const platform::DisplayObject& node) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(node).name();
    std::free(readable);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

// Takes the nodes of a subtree from `left`; false once they run out.
bool fewerThan(const platform::DisplayObject& node, int& left) {
    if (--left < 0) {
        return false;
    }
    if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&node)) {
        for (const auto& child : c->children()) {
            if (!fewerThan(*child, left)) {
                return false;
            }
        }
    }
    return true;
}

// At most 160 nodes in all (a level button with the miniature of its layout, not a layer).
bool small(const platform::DisplayObject& node) {
    int left = 160;
    return fewerThan(node, left);
}

struct Walk {
    platform::Engine& engine;
    platform::Stage& stage;
    bool overlay; // window pixels already
    std::vector<std::string> dialogs;
    std::string targets; // buttons, and what takes touches in dialogs
    std::string loose;   // what else takes touches

    // The box in window pixels of the part inside the window; false when none is.
    bool windowBox(const platform::Rect& r, platform::Rect& box) const {
        if (overlay) {
            box = r;
        } else {
            const platform::Rect& v = engine.viewPort();
            const double sx = v.width / stage.stageWidth(), sy = v.height / stage.stageHeight();
            box = {v.x + r.x * sx, v.y + r.y * sy, r.width * sx, r.height * sy};
        }
        const auto& native = platform::NativeStage::instance();
        const double left = std::max(box.x, 0.0), top = std::max(box.y, 0.0);
        const double right = std::min(box.right(), static_cast<double>(native.stageWidth()));
        const double bottom = std::min(box.bottom(), static_cast<double>(native.stageHeight()));
        box = {left, top, right - left, bottom - top};
        return !r.isEmpty() && !box.isEmpty();
    }

    // The window box, or false when a tap at its centre reaches something else.
    bool reachable(const platform::DisplayObject& node, platform::Rect& box) const {
        const platform::Rect r = node.bounds(&stage);
        if (r.isEmpty()) {
            return false;
        }
        platform::DisplayObject* hit = stage.hitTest({r.x + r.width / 2, r.y + r.height / 2});
        const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&node);
        if (hit != &node && !(container && container->contains(hit))) {
            return false;
        }
        return windowBox(r, box);
    }

    static void add(std::string& to, const std::string& name, const platform::Rect& b) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "=%ld,%ld,%ld,%ld", std::lround(b.x), std::lround(b.y),
                      std::lround(b.width), std::lround(b.height));
        to += " " + name + numbers;
    }

    // Visits a node; touchable tells whether touches reach it. Answers the identifiers of its buttons.
    std::vector<std::string> visit(const platform::DisplayObject& node, bool touchable, bool inDialog) {
        std::vector<std::string> ids;
        if (!node.visible()) {
            return ids;
        }
        touchable = touchable && node.touchable();
        const auto* dialog = dynamic_cast<const zelDialog*>(&node);
        inDialog = inDialog || dialog;
        platform::Rect box;
        if (const auto* button = dynamic_cast<const zelButton*>(&node)) {
            if (touchable && button->enabled() && reachable(node, box)) {
                add(targets, token(button->identifier), box);
                ids.push_back(button->identifier);
            }
            return ids;
        }
        // Small things only (a card, a tick box): a layer or a dialog that takes touches is most of the
        // window, which a tap anywhere reaches, and measuring it every frame would cost more than the frame.
        // Cards lie over one another by the dozen: their boxes are taken as they are (a hit test each would
        // cost more than the frame too), and only while no dialog lies over them.
        if (touchable && &node != &stage && node.hasEventListener(platform::TouchEvent::TOUCH) && small(node)) {
            const std::string name =
                std::string(1, '*').append(token(node.name().empty() ? className(node) : node.name()));
            if (inDialog && reachable(node, box)) {
                add(targets, name, box);
            } else if (!inDialog && windowBox(node.bounds(&stage), box)) {
                add(loose, name, box);
            }
        }
        if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&node)) {
            const std::size_t dialogsBefore = dialogs.size();
            for (const auto& child : container->children()) {
                auto childIds = visit(*child, touchable, inDialog);
                ids.insert(ids.end(), childIds.begin(), childIds.end());
            }
            if (dialog) {
                dialogs.insert(dialogs.begin() + static_cast<std::ptrdiff_t>(dialogsBefore), dialogName(dialog, ids));
            }
        }
        return ids;
    }

    // What the line lists: the buttons and what the dialogs hold, and the rest while no dialog is open.
    std::string listed() const { return dialogs.empty() ? targets + loose : targets; }
};

// A line is due after the first and the last frame and after every frame that scripted events follow: what
// a script aims its next events at, without the cost of describing every frame in between.
bool lineDue(long frame) {
    const platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime || frame == 1) {
        return true;
    }
    const long last = runtime->options().frames;
    return runtime->nextScriptedFrame() == frame + 1 || (last > 0 && frame >= last);
}

void writeFrame() {
    const long frame = platform::NativeStage::instance().frameCount();
    if (!lineDue(frame)) {
        return;
    }
    std::string line = cLayoutDump::describe();
    if (line == gLast) {
        std::fprintf(gFile, "%ld =\n", frame);
    } else {
        std::fprintf(gFile, "%ld %s\n", frame, line.c_str());
        gLast = std::move(line);
    }
    std::fflush(gFile);
}

} // namespace

bool cLayoutDump::start(const std::filesystem::path& file) {
    stop();
    gFile = std::fopen(file.c_str(), "w");
    if (!gFile) {
        return false;
    }
    gListener = platform::NativeStage::instance().addEventListener(platform::Event::ENTER_FRAME,
                                                                   [](platform::Event&) { writeFrame(); });
    return true;
}

void cLayoutDump::stop() {
    if (gFile) {
        platform::NativeStage::instance().removeEventListener(platform::Event::ENTER_FRAME, gListener);
        std::fclose(gFile);
        gFile = nullptr;
    }
    gLast.clear();
}

std::string cLayoutDump::describe() {
    const cMain* root = cMain::thisPtr;
    std::string line = root && root->scene ? token(root->scene->sceneName()) : "-";
    const char* state = root ? cState::name(root->sceneState) : "";
    line += std::string(" ") + (*state ? state : "-");
    platform::Engine* engine = platform::Engine::current();
    if (!engine) {
        return line + " -";
    }
    Walk onStage{*engine, engine->stage(), false, {}, {}, {}};
    onStage.visit(engine->stage(), true, false);
    Walk onOverlay{*engine, engine->overlay(), true, {}, {}, {}};
    onOverlay.visit(engine->overlay(), true, false);
    std::string dialogs;
    for (const std::string& d : onStage.dialogs) {
        dialogs += (dialogs.empty() ? "" : ",") + d;
    }
    return line + " " + (dialogs.empty() ? "-" : dialogs) + onStage.listed() + onOverlay.listed();
}
