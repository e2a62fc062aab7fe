#pragma once
// The game's command line (see README): options for a person who plays and for every end-to-end test.
// Parsing never exits the program; the caller prints the error and ends with status 2.
#include "platform/runtime/RunOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandLine {
public:
    struct Result {
        bool ok = true;
        RunOptions options;
        std::string error; // names the option or the script line
    };

    // Reads the options (and the script file they name).
    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, char** argv);
    // Adds the events of a script text; false with a message naming the file and line on the first bad one.
    // firstLine numbers the text's first line (a script read a line at a time from a pipe).
    static bool parseScript(std::string_view text, std::string_view fileName, std::vector<ScriptEvent>& out,
                            std::string& error, int firstLine = 1);
    static std::string help();
};

} // namespace platform
