#pragma once
// The scene states. A scene asks the root object for one of them by dispatching a CustomEvent
// "statechange" on itself; the root's table builds the scene of a state, pauses, resumes or brings back the
// kept scene.
#include <cstdint>

class cState {
public:
    static constexpr std::int32_t MAINTAIN_STATE = 0;
    static constexpr std::int32_t MENU = 1;
    static constexpr std::int32_t GAME = 2;
    static constexpr std::int32_t PAUSE = 3;
    static constexpr std::int32_t RESUME = 4;
    static constexpr std::int32_t DIALOG_PAUSE = 5;
    static constexpr std::int32_t GAME_OVER = 6;
    static constexpr std::int32_t SOLITAIRE_SELECT = 7;
    static constexpr std::int32_t GAME_52 = 8;
    static constexpr std::int32_t PREVIOUS_STATE = 9;
    static constexpr std::int32_t GAME_OVER_PRESET = 10;
    static constexpr std::int32_t GAME_EDIT = 11;
    static constexpr std::int32_t GAME_PRESET = 12;
    static constexpr std::int32_t MAP = 13;
    static constexpr std::int32_t GAME_MAP_PRESET = 14;
    static constexpr std::int32_t GAME_OVER_MAP = 15;
    static constexpr std::int32_t PAYGATE = 16;
    static constexpr std::int32_t GAME_STANDARD = 17;
    static constexpr std::int32_t GAME_SPEED = 18;
    static constexpr std::int32_t GAME_ACTION = 19;
    static constexpr std::int32_t GAME_MONTE = 20;
    static constexpr std::int32_t PRE_PLAY = 21;
    static constexpr std::int32_t HELP = 22;
    static constexpr std::int32_t COMPLETE = 23;
    static constexpr std::int32_t STATE_COUNT = 24;

    // True at the moment of a scene change: the outgoing scene is kept (preserveDestroy) instead of
    // destroyed. A scene sets it just before such a request and clears it right after the request returns.
    static bool bPreserveState;
    // The state of the kept scene; -1 after it was brought back.
    static std::int32_t preservedState;

    // The state's name ("MENU"), or "" for a number outside the table; for the debug output.
    static const char* name(std::int32_t state);
};
