#pragma once
// How the program was asked to run: the command line of the game (see CommandLine).
#include <string>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Key, Resize, Shot, FocusOut, FocusIn };
    long frame = 0;
    Kind kind = Kind::Tap;
    int x = 0;        // pointer position, or the new width
    int y = 0;        // or the new height
    std::string text; // key name or shot file
    int line = 0;     // line of the script (messages)
};

struct RunOptions {
    bool headless = false;
    int width = 1024;
    int height = 600;
    bool software = false;
    bool virtualClock = false;
    long frames = 0;                 // 0: run until quit
    std::vector<ScriptEvent> script; // sorted by frame, in file order within a frame
    std::string scriptPipe;          // --script-pipe: read line by line as the frames come
    std::string dumpButtons;         // the file of the per-frame layout dump (tests), or none
    std::string dataDir;
    std::string logFile;
    bool help = false;
};

} // namespace platform
