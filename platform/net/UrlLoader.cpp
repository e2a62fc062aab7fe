#include "platform/net/UrlLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr long kDefaultTimeoutMs = 30000;
constexpr long kConnectTimeoutMs = 10000;

struct Request {
    CURL* easy = nullptr;
    UrlLoader::Result result;
    OwnerRef owner;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
};

struct LoaderState {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Request>> requests;
    PollerId poller = 0;
    bool pollerOn = false;
    long timeoutMs = kDefaultTimeoutMs;
};

LoaderState& loader() {
    static LoaderState s;
    return s;
}

CURLM* multiHandle() {
    LoaderState& s = loader();
    if (!s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
    }
    return s.multi;
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Request*>(user)->body.append(data, size * count);
    return size * count;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

void ensurePoller() {
    LoaderState& s = loader();
    if (!s.pollerOn) {
        s.poller = addFramePoller([] { UrlLoader::poll(); });
        s.pollerOn = true;
    }
}

// The answer of one finished transfer: the body, or the reason it failed.
std::string answerOf(Request& r, CURLcode code) {
    if (code != CURLE_OK) {
        std::string reason = r.error[0] != '\0' ? std::string(r.error) : std::string(curl_easy_strerror(code));
        const char* kind = code == CURLE_OPERATION_TIMEDOUT ? "TimeoutError" : "IOError";
        return std::string("ERROR: ") + kind + ": " + reason;
    }
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        return "ERROR: HTTPStatusError: the server answered status " + std::to_string(status);
    }
    return r.body;
}

} // namespace

bool UrlLoader::isLoadableUrl(const std::string& url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void UrlLoader::load(const std::string& url, Result result, const std::string& method, OwnerRef owner) {
    if (!isLoadableUrl(url)) {
        // Refused addresses answer on the next frame, like every other answer.
        post(
            [result] {
                if (result) {
                    result("ERROR: SecurityError: only http and https addresses are loaded");
                }
            },
            owner);
        return;
    }
    LoaderState& s = loader();
    auto r = std::make_unique<Request>();
    r->result = std::move(result);
    r->owner = owner;
    r->easy = curl_easy_init();
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(s.timeoutMs, kConnectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->error);
    if (method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
    }
    curl_multi_add_handle(multiHandle(), e);
    s.requests.push_back(std::move(r));
    ensurePoller();
}

std::size_t UrlLoader::pending() {
    return loader().requests.size();
}

void UrlLoader::poll() {
    LoaderState& s = loader();
    if (s.requests.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(s.multi, &running);
    // Collect the finished transfers first: an answer may start new requests.
    std::vector<std::pair<std::unique_ptr<Request>, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        auto it = std::find_if(s.requests.begin(), s.requests.end(),
                               [&](const std::unique_ptr<Request>& r) { return r->easy == msg->easy_handle; });
        if (it == s.requests.end()) {
            continue;
        }
        done.emplace_back(std::move(*it), msg->data.result);
        s.requests.erase(it);
    }
    for (auto& [r, code] : done) {
        curl_multi_remove_handle(s.multi, r->easy);
        std::string answer = answerOf(*r, code);
        curl_easy_cleanup(r->easy);
        r->easy = nullptr;
        if (r->result && r->owner.alive()) {
            r->result(answer);
        }
    }
    if (s.requests.empty() && s.pollerOn) {
        removeFramePoller(s.poller);
        s.pollerOn = false;
    }
}

void UrlLoader::setTimeoutMs(long ms) {
    loader().timeoutMs = std::max(1L, ms);
}

long UrlLoader::timeoutMs() {
    return loader().timeoutMs;
}

void UrlLoader::reset() {
    LoaderState& s = loader();
    for (auto& r : s.requests) {
        curl_multi_remove_handle(s.multi, r->easy);
        curl_easy_cleanup(r->easy);
    }
    s.requests.clear();
    if (s.pollerOn) {
        removeFramePoller(s.poller);
        s.pollerOn = false;
    }
    s.timeoutMs = kDefaultTimeoutMs;
}

} // namespace platform
