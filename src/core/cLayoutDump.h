#pragma once
// A test aid (--dump-buttons FILE): one line of what a player could tap, after the first and the last frame
// and after every frame that scripted events follow, for a test that aims its next events by what the game
// shows. The line holds the frame, the scene, the state the root records, the open dialogs (comma-separated,
// "-" for none) and, for every button that a tap at its centre would reach, IDENTIFIER=X,Y,W,H in window
// pixels; other small things that take touches (cards, a tick box) are *NAME=X,Y,W,H, those under no dialog
// only while none is open. A line that says what the line before said is "FRAME =".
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
