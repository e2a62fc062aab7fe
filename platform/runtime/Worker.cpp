#include "platform/runtime/Worker.h"

#include <SDL.h>

#include <mutex>

namespace platform {

void prepareSdlForWorkers() {
    // SDL 2.26 fills its processor-feature flags in steps: another thread that looks at them meanwhile takes
    // the half-filled flags (and a wrong SIMD alignment), which changed blended pixels of the software
    // renderer and could crash it.
    static std::once_flag once;
    std::call_once(once, [] { SDL_SIMDGetAlignment(); });
}

void endSdlOnWorker() {
    SDL_TLSCleanup(); // the worker is no SDL thread: SDL does not free its per-thread data by itself
}

} // namespace platform
