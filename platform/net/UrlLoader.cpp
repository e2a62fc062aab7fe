/*
 * Runs HTTP transfers on one shared curl multi handle and gives each outcome to its request's
 * answer function from the frame loop. fetch checks the address, sets up an easy handle inside a
 * heap-allocated Request, queues it in the shared LoaderState and switches the frame poller on.
 * poll drives curl, takes finished transfers out of the queue, and either sends a permitted
 * redirect round again with the same Request or builds the response and answers it. load wraps
 * fetch and flattens the response into one text. The poller is taken off again once the queue is
 * empty.
 */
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
constexpr int kMaxRedirects = 5;

// One request through all its redirects. curl keeps raw pointers to this object, to error and to
// the bytes of postBody, so it lives behind a unique_ptr and must not be copied or moved itself
// while its handle is in use.
struct Request {
    CURL* easy = nullptr;
    UrlLoader::Answer answer;
    OwnerRef owner;
    std::string postBody;
    curl_slist* headers = nullptr;
    UrlRules rules;
    std::string url; // the address of the transfer running now (after redirects)
    std::string body;
    bool tooLarge = false;
    int redirects = 0;
    char error[CURL_ERROR_SIZE] = {};
};

struct LoaderState {
    // Created by multiHandle on the first accepted request and kept from then on; reset leaves it
    // in place for later requests.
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

// Keeps the answer up to the request's bound; past it, a short count makes curl stop the transfer at once.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    // body never grows past maxBytes, so the subtraction cannot wrap. With a bound of 10 and 8
    // bytes held, a chunk of 2 still fits and a chunk of 3 is refused whole.
    auto* r = static_cast<Request*>(user);
    const size_t n = size * count;
    if (n > r->rules.maxBytes - r->body.size()) {
        r->tooLarge = true;
        return 0;
    }
    r->body.append(data, n);
    return n;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        // Only the text is lowered, so the prefix has to be given in lower case.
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

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The scheme and host of an address, lowered; empty when it does not parse.
std::pair<std::string, std::string> schemeAndHost(const std::string& url) {
    std::pair<std::string, std::string> out;
    CURLU* u = curl_url();
    if (u == nullptr) {
        return out;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        out = {lowered(scheme), lowered(host)};
    }
    // curl allocated both strings and leaves them to the caller. One may still be null after a
    // failed step, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return out;
}

// The address a finished transfer redirects to, or empty when it is an answer of its own.
std::string redirectTarget(Request& r, CURLcode code) {
    long status = 0;
    char* location = nullptr;
    // Only these five statuses count as redirects, and only with a target. Another 3xx, such as
    // 304, goes to answerOf and, being below 400, is a good answer. curl has already resolved a
    // relative Location against the current address, and it owns the string, so a copy is
    // returned.
    if (code != CURLE_OK || curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
        (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) ||
        curl_easy_getinfo(r.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
        return {};
    }
    return location;
}

UrlResponse failure(long status, std::string kind, std::string text) {
    UrlResponse a;
    a.status = status;
    a.errorKind = std::move(kind);
    a.errorText = std::move(text);
    return a;
}

// The answer of one finished transfer: the body, or the reason it failed.
UrlResponse answerOf(Request& r, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the general curl error, because the short count from writeBody ends the
    // transfer with a write error whose text would not mention the size.
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return failure(status, "IOError", "the answer is larger than " + std::to_string(r.rules.maxBytes) + " bytes");
    }
    if (code != CURLE_OK) {
        // The buffer holds curl's detailed reason when it wrote one; otherwise the general text of
        // the code serves.
        std::string reason = r.error[0] != '\0' ? std::string(r.error) : std::string(curl_easy_strerror(code));
        return failure(status, code == CURLE_OPERATION_TIMEDOUT ? "TimeoutError" : "IOError", reason);
    }
    if (status >= 400) {
        return failure(status, "HTTPStatusError", "the server answered status " + std::to_string(status));
    }
    UrlResponse a;
    a.ok = true;
    a.status = status;
    a.body = std::move(r.body);
    return a;
}

// The handle must already be out of the multi handle, as it is in poll and reset. The header list
// goes after the easy handle that refers to it.
void cleanup(Request& r) {
    curl_easy_cleanup(r.easy);
    r.easy = nullptr;
    curl_slist_free_all(r.headers);
    r.headers = nullptr;
}

} // namespace

bool UrlLoader::isLoadableUrl(const std::string& url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes from 0x80 up could be negative chars and would count as
        // control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// A refusal has the form "Kind: reason", which poll splits into the two fields of the response, so
// new messages must keep that form.
std::string UrlLoader::refusedRedirect(const std::string& from, const std::string& to, UrlRules::Redirects rule) {
    if (!isLoadableUrl(to)) {
        return "SecurityError: the server redirected to an address that is not loaded";
    }
    if (rule == UrlRules::Redirects::AnyWebAddress) {
        return {};
    }
    auto [fromScheme, fromHost] = schemeAndHost(from);
    auto [toScheme, toHost] = schemeAndHost(to);
    // An empty host is refused by itself, since two addresses that both fail to parse would
    // otherwise compare as the same host.
    if (toHost.empty() || toHost != fromHost) {
        return "SecurityError: the server redirected to another host (" + toHost + ")";
    }
    // The step up from http to https on the same host stays allowed.
    if (fromScheme == "https" && toScheme != "https") {
        return "SecurityError: the server redirected from https to http";
    }
    return {};
}

void UrlLoader::load(const std::string& url, Result result, const std::string& method, OwnerRef owner, UrlRules rules) {
    UrlRequest request;
    request.method = method;
    request.rules = rules;
    fetch(
        url, std::move(request),
        [result = std::move(result)](const UrlResponse& a) {
            if (result) {
                // A 404, for example, arrives as "ERROR: HTTPStatusError: the server answered
                // status 404".
                result(a.ok ? a.body : "ERROR: " + a.errorKind + ": " + a.errorText);
            }
        },
        owner);
}

void UrlLoader::fetch(const std::string& url, UrlRequest request, Answer answer, OwnerRef owner) {
    if (!isLoadableUrl(url)) {
        // Refused addresses answer on the next frame, like every other answer.
        post(
            [answer] {
                if (answer) {
                    answer(failure(0, "SecurityError", "only http and https addresses are loaded"));
                }
            },
            owner);
        return;
    }
    LoaderState& s = loader();
    auto r = std::make_unique<Request>();
    r->answer = std::move(answer);
    r->owner = owner;
    r->rules = request.rules;
    r->url = url;
    r->easy = curl_easy_init();
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by the poll, where each new address is checked against the request's rules.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // A length announced past the bound fails before the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->rules.maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.timeoutMs);
    // Connecting gets at most 10 s and never more than the whole transfer: a timeout of 2000 ms
    // gives 2000 here, the default 30000 gives 10000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(s.timeoutMs, kConnectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->error);
    // Exactly "POST" selects a POST; with another method text the request goes out as a GET and
    // its body and content type are ignored.
    if (request.method == "POST") {
        // curl does not copy the POSTFIELDS bytes, so the body moves into the Request first and
        // stays there until the handle is cleaned up.
        r->postBody = std::move(request.body);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->postBody.c_str());
        // The explicit size lets a body contain NUL bytes and makes an empty body a POST of length
        // zero.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->postBody.size()));
        if (!request.contentType.empty()) {
            r->headers = curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
        }
    }
    curl_multi_add_handle(multiHandle(), e);
    s.requests.push_back(std::move(r));
    ensurePoller();
}

// A request leaves this count before its answer function runs. Refused addresses are not counted,
// as they are posted without being queued.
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
        // The result is copied out now because the message is only valid until curl is called
        // again. The moved-from entry is erased at once, since the search above dereferences every
        // pointer in the queue.
        done.emplace_back(std::move(*it), msg->data.result);
        s.requests.erase(it);
    }
    for (auto& [r, code] : done) {
        // A finished handle stays attached to the multi handle until it is removed, and it must be
        // detached before it is added again or cleaned up.
        curl_multi_remove_handle(s.multi, r->easy);
        UrlResponse answer;
        if (std::string next = redirectTarget(*r, code); !next.empty()) {
            std::string refused = UrlLoader::refusedRedirect(r->url, next, r->rules.redirects);
            // The counter holds the redirects already followed, so the fifth passes with a count
            // of 4 and a sixth is refused.
            if (refused.empty() && r->redirects >= kMaxRedirects) {
                refused = "IOError: more than " + std::to_string(kMaxRedirects) + " redirects";
            }
            if (refused.empty()) {
                // The same request goes on at the new address; a See Other, and a moved POST, become a GET.
                long status = 0;
                curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
                ++r->redirects;
                // The next redirect is judged against this address, not against the one first
                // asked for.
                r->url = next;
                // The redirect's own body was collected too; left in place it would precede the
                // real answer and use up part of its bound.
                r->body.clear();
                r->error[0] = '\0';
                curl_easy_setopt(r->easy, CURLOPT_URL, r->url.c_str());
                // 307 and 308 keep the method, so a POST is sent again with the body still held in
                // postBody.
                if (status == 301 || status == 302 || status == 303) {
                    curl_easy_setopt(r->easy, CURLOPT_HTTPGET, 1L);
                }
                curl_multi_add_handle(s.multi, r->easy);
                s.requests.push_back(std::move(r));
                continue;
            }
            long status = 0;
            curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
            // "IOError: more than 5 redirects" becomes the kind "IOError" and the text "more than
            // 5 redirects".
            const auto colon = refused.find(": ");
            answer = failure(status, refused.substr(0, colon), refused.substr(colon + 2));
        } else {
            answer = answerOf(*r, code);
        }
        cleanup(*r);
        if (r->answer && r->owner.alive()) {
            r->answer(answer);
        }
    }
    // Tested after the answers have run, because an answer may have queued a new request that
    // still needs the poller.
    if (s.requests.empty() && s.pollerOn) {
        removeFramePoller(s.poller);
        s.pollerOn = false;
    }
}

void UrlLoader::setTimeoutMs(long ms) {
    // The floor of 1 matters because curl reads a timeout of 0 as no limit. Transfers already set
    // up keep the value they started with.
    loader().timeoutMs = std::max(1L, ms);
}

long UrlLoader::timeoutMs() {
    return loader().timeoutMs;
}

void UrlLoader::reset() {
    LoaderState& s = loader();
    for (auto& r : s.requests) {
        // Each handle is detached before it is freed, the order curl requires.
        curl_multi_remove_handle(s.multi, r->easy);
        cleanup(*r);
    }
    s.requests.clear();
    if (s.pollerOn) {
        removeFramePoller(s.poller);
        s.pollerOn = false;
    }
    s.timeoutMs = kDefaultTimeoutMs;
}

} // namespace platform
