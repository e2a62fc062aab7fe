#pragma once
// Work on a thread of its own beside the game thread (decoding the atlas pages, a music track), made safe
// for SDL: SDL works some of its globals out lazily on first use without a lock (which SIMD instructions
// the processor has, and so how its buffers are aligned), so they are worked out on the calling thread
// before the worker starts; and the error text SDL keeps for the worker is freed when it is done.
#include <future>
#include <utility>

namespace platform {

void prepareSdlForWorkers();
void endSdlOnWorker();

// Runs fn on a new thread; its result comes through the future.
template <class Fn> auto onWorker(Fn fn) -> std::future<decltype(fn())> {
    prepareSdlForWorkers();
    return std::async(std::launch::async, [fn = std::move(fn)]() mutable {
        auto result = fn();
        endSdlOnWorker();
        return result;
    });
}

} // namespace platform
