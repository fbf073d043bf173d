#pragma once

#include <cstdint>

// Status of the game: in the menus, choosing a gun, playing, paused, lost or won.
enum class GAME_STATUS : int32_t {
    BEGIN = 0,
    GAME_OVER = 1,
    SUCCESS = 2,
    PAUSE = 3,
    GAME_PLAY = 4,
    SELECTION = 5
};

enum class GAME_MODE : int32_t { Sniper = 0, Assault = 1, TDM = 2 };

// The screens a screen manager can show.
enum class SCREEN_NAME : int32_t {
    MAIN_MENU = 0,
    SELECTION_MENU = 1,
    GAME_PLAY = 2,
    PAUSE = 3,
    GAME_OVER = 4,
    LEVEL_COMPLETE = 5,
    LEVEL_SELECTION = 6,
    SETTINGS = 7,
    LOADING = 8,
    MODE_SELECTION = 9,
    CAR_SELECTION = 10,
};

// Names for data and logs; filled once by RegisterGameTypes.
void RegisterGameEnums();
