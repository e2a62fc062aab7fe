#pragma once
// What a press of a room's button on the map does, by the room's type: a level through the pre-play
// screen, the puzzle gate, the stairs (taken and saved here), or a message that refuses the room. The map
// scene shows the outcome; the hand-off of the room played (cMapStatus::currentRoom, cMap::unlockMapId) is
// set here for every room, as the map always has.
#include <optional>
#include <string>
#include <string_view>

class cMapRoomPress {
public:
    enum class Action {
        None,         // a room of no known type: nothing starts
        PrePlay,      // the pre-play screen, then the room's round
        PayGate,      // the puzzle gate
        Refused,      // a message with one OK button; nothing starts
        FloorChanged, // the stairs were taken: the map clears the floor and sets up the new one
        NextPyramid,  // the next pyramid begins: "congratulations" first, then the map sets up its floor 1
        Complete,     // the last stairs: the complete screen, with the map released
    };
    struct Outcome {
        Action action = Action::None;
        std::string type;      // the room's type
        std::string levelName; // the type with its first letter in upper case, for the pre-play screen
        std::string header;    // the message's language keys (Refused and NextPyramid)
        std::string body;
    };

    // The room of a button identifier "btn" followed by its number; none for any other identifier.
    static std::optional<int> roomOfButton(std::string_view identifier);
    // A press of room `room` of the current floor.
    static Outcome press(int room);
    // A Monte room plays only until a higher floor of its pyramid has been entered.
    static bool isMonteRefused();
};
