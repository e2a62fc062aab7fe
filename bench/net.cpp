// URL loading on the frame loop: how many frames an answer waits once the server has sent it, and what
// the loader costs a frame when no request is open.
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Services.h"

// The tests' local server, compiled in so that the benchmark talks to a real socket too.
#include "tests/support/LocalHttpServer.cpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

int main() {
    // 1. Idle cost: a frame's services with no request open.
    {
        const int n = 2'000'000;
        auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            platform::UrlLoader::poll();
            platform::runFrame();
        }
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / n;
        std::printf("idle frame (loader poll + runFrame, no request): %.4f us (goal < 5 us)\n", us);
    }
    // 2. Frames from the reply leaving the server to the result function, at 60 frames a second.
    test_support::LocalHttpServer server;
    server.route("/settings", {200, "ok", 0, false});
    std::vector<int> frames;
    for (int round = 0; round < 40; ++round) {
        std::vector<Clock::time_point> frameStarts;
        bool answered = false;
        Clock::time_point answeredAt;
        platform::UrlLoader::load(server.url("/settings"), [&](const std::string&) {
            answered = true;
            answeredAt = Clock::now();
        });
        while (!answered) {
            frameStarts.push_back(Clock::now());
            platform::runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        Clock::time_point sent = server.lastReplySentAt();
        // The frame that delivered counts as one; earlier frames after the reply was sent count too.
        int after = static_cast<int>(std::count_if(frameStarts.begin(), frameStarts.end(),
                                                   [&](Clock::time_point t) { return t > sent && t <= answeredAt; }));
        frames.push_back(std::max(1, after));
    }
    std::sort(frames.begin(), frames.end());
    std::printf("frames from reply sent to result function (40 requests): median %d, worst %d (goal <= 2)\n",
                frames[frames.size() / 2], frames.back());
    return 0;
}
