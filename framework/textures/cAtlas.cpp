#include "framework/textures/cAtlas.h"

#include "framework/textures/zelTexture.h"
#include "platform/display/Engine.h"
#include "platform/display/Painter.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/NativeStage.h"

#include <cstdlib>
#include <exception>
#include <future>

std::array<std::shared_ptr<zelTextureAtlas>, cAtlas::STEPS> cAtlas::atlas;
int cAtlas::currentStep = 0;
std::string cAtlas::postfix = "_4";
int cAtlas::failedTries = 0;

std::function<void(const std::string&)> cAtlas::onFatal = [](const std::string& message) {
    platform::debugLog(message);
    std::exit(EXIT_FAILURE);
};

std::function<bool()> cAtlas::hasContext = [] {
    platform::Engine* engine = platform::Engine::current();
    return engine && engine->hasContext();
};

namespace {

std::string postfixFor(int screenFullWidth) {
    return screenFullWidth <= 512 ? "_2" : screenFullWidth <= 860 ? "_3" : "_4";
}

std::string pageName(int page, const std::string& postfix) {
    return "Zendral" + std::to_string(page) + postfix;
}

// The pixels of the pages being decoded, and the set they belong to.
struct Decoding {
    std::string postfix;
    std::array<std::future<platform::Bitmap>, cAtlas::STEPS> pages;
};

Decoding& decoding() {
    static Decoding d;
    return d;
}

void startDecoding(const std::string& postfix) {
    Decoding& d = decoding();
    if (d.postfix == postfix) {
        return;
    }
    d.postfix = postfix;
    for (int page = 0; page < cAtlas::STEPS; ++page) {
        // The file is found here, on the game thread; the worker only reads its bytes.
        auto bytes = platform::embedded::find(pageName(page, postfix) + ".png");
        auto& slot = d.pages[static_cast<std::size_t>(page)];
        slot = bytes ? platform::Bitmap::decodeOnWorker(*bytes) : std::future<platform::Bitmap>();
    }
}

// The decoded pixels of a page of the chosen set, once (empty when not decoded ahead: the caller decodes).
platform::Bitmap takeDecoded(int page, const std::string& postfix) {
    Decoding& d = decoding();
    auto& slot = d.pages[static_cast<std::size_t>(page)];
    if (d.postfix != postfix || !slot.valid()) {
        return {};
    }
    return slot.get();
}

} // namespace

void cAtlas::prefetch(int screenFullWidth) {
    startDecoding(postfixFor(screenFullWidth));
}

void cAtlas::initLoader() {
    initLoader(platform::NativeStage::instance().fullScreenWidth());
}

void cAtlas::initLoader(int screenFullWidth) {
    atlas.fill(nullptr);
    failedTries = 0;
    postfix = postfixFor(screenFullWidth);
}

bool cAtlas::buildPage(int page, std::string& error) {
    const std::string name = pageName(page, postfix);
    // The page carries the scale of its own set, so that every picture keeps its logical size even when
    // the stage's texture scale was chosen from another width than the set.
    auto bytes = platform::embedded::find(name + ".png");
    if (!bytes) {
        error = "no page image " + name;
        return false;
    }
    auto pageTexture = std::make_shared<zelTexture>(
        platform::Texture::fromEmbeddedPng(*bytes, setScale(), takeDecoded(page, postfix)));
    pageTexture->linkage = name;
    if (!pageTexture->textureData) {
        error = "unreadable page image " + name;
        return false;
    }
    std::string_view xml = platform::embedded::text(name + ".xml");
    if (xml.empty()) {
        error = "no atlas description " + name + ".xml";
        return false;
    }
    auto built = std::make_shared<zelTextureAtlas>(pageTexture, xml);
    if (!built->ok()) {
        error = "unreadable atlas description " + name + ".xml";
        return false;
    }
    // Straight to the GPU, so that the page's pixels are freed now rather than kept until something on it is
    // first drawn; they are decoded again from the embedded file should the renderer need them once more.
    if (platform::Engine* engine = platform::Engine::current(); engine && engine->painter()) {
        engine->painter()->gpuTexture(*pageTexture->textureData);
    }
    atlas[static_cast<size_t>(page)] = std::move(built);
    return true;
}

double cAtlas::setScale() {
    return postfix == "_2" ? 0.46875 : postfix == "_3" ? 0.78125 : 1.0;
}

bool cAtlas::initNext() {
    if (!hasContext || !hasContext()) {
        return false;
    }
    if (currentStep >= STEPS) {
        return true;
    }
    startDecoding(postfix); // at the latest now, with all five pages at once
    std::string error;
    bool built = false;
    try {
        built = buildPage(currentStep, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (built) {
        ++currentStep;
        failedTries = 0;
        return false;
    }
    // The same page is tried again next frame, but not for ever: a start-up that can never finish
    // must say so rather than sit on a black screen.
    platform::debugLog("cAtlas: cannot build atlas page " + std::to_string(currentStep) + ": " + error);
    if (++failedTries >= MAX_PAGE_TRIES && onFatal) {
        onFatal("cAtlas: giving up on atlas page Zendral" + std::to_string(currentStep) + postfix + " after " +
                std::to_string(failedTries) + " tries: " + error);
    }
    return false;
}

std::shared_ptr<zelTextureAtlas> cAtlas::getAtlasForTexture(std::string_view name) {
    for (const auto& page : atlas) {
        if (page && page->hasRegion(name)) {
            return page;
        }
    }
    return nullptr;
}
