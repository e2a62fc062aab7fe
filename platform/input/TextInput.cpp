/*
 * Holds a single focus slot and routes typed text from SDL to its callback. takeFocus fills the
 * slot and hands out an id, handleEvent passes text on through deliver, and releaseFocus empties
 * the slot; id 0 means nobody holds it.
 */
#include "platform/input/TextInput.h"

#include <SDL.h>
#include <utility>

namespace platform::textinput {

namespace {

struct Holder {
    FocusId id = 0;
    std::function<void(std::string_view)> onText;
    std::function<void()> onLost;
};

Holder& holder() {
    static Holder h;
    return h;
}

FocusId nextId = 0;

void systemTextInput(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace

FocusId takeFocus(std::function<void(std::string_view)> onText, std::function<void()> onLost) {
    // The slot is swapped before onLost runs, so the old holder already sees hasFocus answer
    // false. SDL input is started only when the slot was empty.
    Holder previous = std::exchange(holder(), Holder{++nextId, std::move(onText), std::move(onLost)});
    if (previous.id == 0) {
        systemTextInput(true);
    } else if (previous.onLost) {
        previous.onLost();
    }
    return holder().id;
}

void releaseFocus(FocusId id) {
    // An outdated id changes nothing, so a field that lost the focus cannot take it from its
    // successor.
    if (id != 0 && holder().id == id) {
        holder() = Holder{};
        systemTextInput(false);
    }
}

bool hasFocus(FocusId id) {
    return id != 0 && holder().id == id;
}

bool anyFocus() {
    return holder().id != 0;
}

void deliver(std::string_view utf8) {
    if (holder().id != 0 && holder().onText) {
        auto onText = holder().onText; // the holder may drop the focus while it takes the text
        onText(utf8);
    }
}

bool handleEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT) {
        return false;
    }
    deliver(event.text.text);
    return true;
}

} // namespace platform::textinput
