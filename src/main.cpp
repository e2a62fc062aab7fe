// The game's entry point: reads the command line, opens the window (or the headless one), starts the
// framework with the root the window shows and runs the frame loop until the game quits.
#include "framework/textures/cAtlas.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/LocalStore.h"
#include "src/core/cLayoutDump.h"
#include "src/core/cMain.h"
#include "src/zelMainStub.h"

#include <cstdio>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds only: Mesa unloads itself at SDL_Quit and LeakSanitizer then blames its caches on an
// unknown module; keeping libraries loaded keeps the leak report honest.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    platform::CommandLine::Result parsed = platform::CommandLine::parse(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "zendral: %s\n", parsed.error.c_str());
        return 2;
    }
    const platform::RunOptions& options = parsed.options;
    if (options.help) {
        std::fputs(platform::CommandLine::help().c_str(), stdout);
        return 0;
    }
    if (!options.logFile.empty() && !platform::setDebugLogFile(options.logFile)) {
        std::fprintf(stderr, "zendral: option --log: cannot write \"%s\"\n", options.logFile.c_str());
        return 2;
    }
    if (!options.dumpButtons.empty() && !cLayoutDump::start(options.dumpButtons)) {
        std::fprintf(stderr, "zendral: option --dump-buttons: cannot write \"%s\"\n", options.dumpButtons.c_str());
        return 2;
    }
    if (!options.dataDir.empty()) {
        platform::LocalStore::setDataDir(options.dataDir);
    }
    // The atlas pages' pixels decode on worker threads while the window and its GPU context are made.
    cAtlas::prefetch(options.width);
    platform::Runtime runtime(options);
    std::string error;
    if (!runtime.open(&error)) {
        std::fprintf(stderr, "zendral: %s\n", error.c_str());
        return 1;
    }
    zelMain::atlasInitLoader = [] { cAtlas::initLoader(); };
    zelMain::atlasInitNext = [] { return cAtlas::initNext(); };
    int status = 0;
    {
        zelMainStub app([] { return std::make_shared<cMain>(); });
        status = runtime.run();
    }
    // Values saved without a flush of their own (toggles, statistics, volumes) reach the disk at a normal end.
    platform::LocalStore::flushAll();
    cLayoutDump::stop();
    platform::closeDebugLogFile();
    return status;
}
