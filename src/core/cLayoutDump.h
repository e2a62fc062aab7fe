#pragma once
// A test aid (--dump-buttons FILE): after every frame, one line of what a player could tap then, for a
// test that steers the game by what it shows. The line holds the frame, the scene, the state the root
// records, the open dialogs (comma-separated, "-" for none) and, for every button that a tap at its centre
// would reach, IDENTIFIER=X,Y,W,H in window pixels; other things that take touches (the cards, a map) are
// *NAME=X,Y,W,H. A frame that shows what the frame before showed is "FRAME =".
//   412 cMenu MENU options play=390,281,200,60 close1=620,120,64,64
#include <filesystem>
#include <string>

class cLayoutDump {
public:
    // Opens the file and writes a line after every frame from now on; false when it cannot be written.
    static bool start(const std::filesystem::path& file);
    static void stop();
    // What the line of the current frame says after its frame number.
    static std::string describe();
};
