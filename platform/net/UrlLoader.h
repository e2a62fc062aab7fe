#pragma once
// Loading a text from a URL by GET or POST, over libcurl's multi interface. Nothing runs on a thread of
// ours: the transfers are advanced by a frame poller, and each request answers its own result function,
// exactly once, on the frame loop (never inside the call that started it). A failure answers a text that
// begins with "ERROR: " and names the failure; an HTTP status of 400 or more is a failure; a request that
// gets no answer in time (30 s) fails too. Only http and https addresses are loaded. An answer is held in
// memory only up to its request's size bound: past it the transfer stops at once and fails.
#include "platform/runtime/Services.h"

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// What one request accepts from the server.
struct UrlRules {
    // The largest answer body, checked while it arrives (a picture is a few MB; small texts ask for less).
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Redirects are followed (at most 5) to any http or https address, or only on the host that was asked
    // and never from https to http (for answers that grant or change something).
    enum class Redirects { AnyWebAddress, SameHost };
    Redirects redirects = Redirects::AnyWebAddress;
};

// A request beyond a plain text: a body to POST with its content type, and the rules of its answer.
struct UrlRequest {
    std::string method = "GET"; // "GET" or "POST"
    std::string body;           // sent with a POST
    std::string contentType;    // of the body, e.g. "application/x-www-form-urlencoded"
    UrlRules rules;
};

// The answer of a request: the bytes of a good answer, or the kind and reason of its failure (the texts
// of an "ERROR: " answer).
struct UrlResponse {
    bool ok = false;
    long status = 0;       // the last HTTP status, 0 when none arrived
    std::string body;      // the answer's bytes
    std::string errorKind; // "IOError", "TimeoutError", "SecurityError" or "HTTPStatusError"
    std::string errorText;
};

class UrlLoader {
public:
    using Result = std::function<void(const std::string& text)>;
    using Answer = std::function<void(const UrlResponse& response)>;

    // Starts one request. method is "GET" or "POST" (a POST sends an empty body). The result function is
    // dropped unanswered when the owner is gone by the time the answer arrives.
    static void load(const std::string& url, Result result, const std::string& method = "GET", OwnerRef owner = {},
                     UrlRules rules = {});
    // The same with a body, answering the status and the bytes, or what failed.
    static void fetch(const std::string& url, UrlRequest request, Answer answer, OwnerRef owner = {});

    // Requests still waiting for their answer.
    static std::size_t pending();

    // Advances every transfer and answers those that are done; the frame poller calls it.
    static void poll();

    // The longest a request may take before it fails (tests shorten it).
    static void setTimeoutMs(long ms);
    static long timeoutMs();

    // Whether the loader accepts an address: http or https, no blanks or control characters.
    static bool isLoadableUrl(const std::string& url);
    // Why a redirect from one address to another breaks the rules (empty: it may be followed).
    static std::string refusedRedirect(const std::string& from, const std::string& to, UrlRules::Redirects rule);

    // Drops every open request without answering (tests).
    static void reset();
};

} // namespace platform
