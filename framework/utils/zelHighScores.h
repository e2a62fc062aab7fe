#pragma once
// The player's name and the local top-10 score tables, one table per mode, kept in named local stores:
// "TarnwellGames_HSName" for the name and "TarnwellGames_HS/" + mode for each table.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class zelBitmapFont;
namespace platform {
class DisplayObjectContainer;
}

class zelHighScores {
public:
    static constexpr int ROWS = 10;
    static constexpr const char* NAME_STORE = "TarnwellGames_HSName";
    static constexpr const char* TABLE_STORE_PREFIX = "TarnwellGames_HS/";
    static constexpr const char* NO_NAME = "Input Name Here";
    static constexpr const char* DEFAULT_ROW_NAME = "Tarnwell";

    // The current player name, as last read.
    static std::string DefaultName;
    // The rows of the table last read (row 0 holds the highest score); scores are decimal texts.
    static std::vector<std::string> names;
    static std::vector<std::string> scores;
    static std::vector<double> levels;
    static std::string uniqueDescriptor;
    static int linkNameID; // the row the last new score took, or -1
    static bool bInputName;

    // The table dialog's look; the caller sets the centre before showing it.
    static std::uint32_t bgColor;
    static std::uint32_t borderColor;
    static std::uint32_t textColor;
    static std::uint32_t textHighlightColor;
    static bool bDrawBorder;
    static double cx;
    static double cy;
    // The dialog's font; while none is set it uses the game's standard font.
    static zelBitmapFont* font;
    // The score the dialog was last shown with.
    static double lastScore;

    // The stored name; when there is none, "Input Name Here" (also written to the store, and flushed).
    static std::string loadName();
    // Stores the name and flushes; an empty text writes nothing.
    static void writeName(const std::string& nameIn = "");

    // Reads the table of the mode; rows the store lacks take their defaults (10 x "Tarnwell", "0", 1).
    static void loadHS(std::string_view mode);
    // Writes the rows as the table of the mode, and flushes.
    static void writeHS(std::string_view mode);
    // Enters the score into the table of the mode (an equal score goes above the older one), writes the
    // table and answers the row taken, or -1 when the score is below all ten rows.
    static int submitScore(std::string_view descriptor, const std::string& nameIn, double scoreIn, double levelIn);
    // Resets the table of the mode to its defaults, writes and flushes it.
    static void clearHS(std::string_view mode);

    static const std::vector<std::string>& getScores() { return scores; }
    static const std::vector<std::string>& getNames() { return names; }
    // The ten scores (with thousands commas) or names, one a line.
    static std::string getScoresString();
    static std::string getNamesString();
    // The table of the mode as the score services' text list.
    static std::string formatScoreString(std::string_view mode);
    // A score as the dialog shows it: commas between groups of three from four characters on.
    static std::string formatScore(std::string_view scoreText);

    // Shows the table of the mode in the native display container, centred on (cx, cy), under the header
    // text description; onCloseIn runs when it closes. A score other than -1 is entered with the level,
    // and the dialog takes the player's name for it.
    static void displayHS(platform::DisplayObjectContainer* parentMCIn, const std::string& uniqueDescriptorIn,
                          const std::string& description, std::function<void()> onCloseIn, double score = -1,
                          double level = -1);

    // Back to the start values (tests).
    static void reset();

private:
    friend class zelHighScoresDialog;
    // Puts the score into the rows read last; the row taken or -1.
    static int enterScore(const std::string& nameIn, double scoreIn, double levelIn);
};
