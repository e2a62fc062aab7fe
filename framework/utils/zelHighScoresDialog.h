#pragma once
// The score-table dialog of zelHighScores: a plain 415 x 285 panel on the native display list, in
// native pixels, drawn with the engine's quads and a bitmap font. It shows one mode's table and, when
// a new score is given, enters it and takes the player's name in a one-line field.
#include <functional>
#include <memory>
#include <string>

class zelBitmapFont;
namespace platform {
class DisplayObjectContainer;
}

class zelHighScoresDialog {
public:
    static constexpr double WIDTH = 415;
    static constexpr double HEIGHT = 285;
    static constexpr std::size_t NAME_CHARS = 20;

    // Builds and shows the dialog (an open one is closed first, without its close function).
    static void open(platform::DisplayObjectContainer* parent, const std::string& mode, const std::string& description,
                     std::function<void()> onClose, double score, double level);
    // Done or Enter: stores the typed name when the score entered the table, writes the table, removes
    // every part, drops the keyboard focus and calls the close function.
    static void close();
    static bool isOpen();
    // The name as typed so far, and the text shown in the button row (tests).
    static std::string inputText();
    static std::string resultText();
    // The dialog's panel, while open.
    static std::shared_ptr<platform::DisplayObjectContainer> panel();
};
