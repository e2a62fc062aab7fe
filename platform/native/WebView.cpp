/*
 * Keeps one replaceable factory for the whole process; create asks it for a view and answers null
 * while none is set.
 */
#include "platform/native/WebView.h"

#include <utility>

namespace platform {
namespace {

std::function<std::unique_ptr<WebView>()>& factory() {
    static std::function<std::unique_ptr<WebView>()> f;
    return f;
}

} // namespace

std::unique_ptr<WebView> WebView::create() {
    return factory() ? factory()() : nullptr;
}

void WebView::setFactory(std::function<std::unique_ptr<WebView>()> f) {
    factory() = std::move(f);
}

} // namespace platform
