/*
 * Holds the starting values of the scene-keeping flags and turns a state number into its name by
 * direct table lookup.
 */
#include "src/common/cState.h"

bool cState::bPreserveState = false;
std::int32_t cState::preservedState = 0;

// The state number is the index, so the names must stand in the order of the header's constants:
// 13 gives "MAP". Raising STATE_COUNT without adding a name still compiles, but leaves a null
// pointer at the end of the table, which would be returned in place of a text.
const char* cState::name(std::int32_t state) {
    static constexpr const char* names[STATE_COUNT] = {"MAINTAIN_STATE",
                                                       "MENU",
                                                       "GAME",
                                                       "PAUSE",
                                                       "RESUME",
                                                       "DIALOG_PAUSE",
                                                       "GAME_OVER",
                                                       "SOLITAIRE_SELECT",
                                                       "GAME_52",
                                                       "PREVIOUS_STATE",
                                                       "GAME_OVER_PRESET",
                                                       "GAME_EDIT",
                                                       "GAME_PRESET",
                                                       "MAP",
                                                       "GAME_MAP_PRESET",
                                                       "GAME_OVER_MAP",
                                                       "PAYGATE",
                                                       "GAME_STANDARD",
                                                       "GAME_SPEED",
                                                       "GAME_ACTION",
                                                       "GAME_MONTE",
                                                       "PRE_PLAY",
                                                       "HELP",
                                                       "COMPLETE"};
    // Both bounds are tested before the table is read, so the -1 that preservedState holds after a
    // scene was brought back gives "" and not a read outside the array.
    return state >= 0 && state < STATE_COUNT ? names[state] : "";
}
