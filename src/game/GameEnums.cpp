/*
 * Fills the tables that link the game's enum values to their names, in both directions: events,
 * log messages and notices look names up, and MissionLauncher parses its mode from text. The
 * tables must be filled before the first such lookup.
 */
#include "game/GameEnums.h"

#include "platform/core/EnumTable.h"

void RegisterGameEnums() {
    // GameManager writes these names to the event log as status values, so a rename changes that
    // output.
    platform::EnumTable<GAME_STATUS>::Set({{"BEGIN", GAME_STATUS::BEGIN},
                                           {"GAME_OVER", GAME_STATUS::GAME_OVER},
                                           {"SUCCESS", GAME_STATUS::SUCCESS},
                                           {"PAUSE", GAME_STATUS::PAUSE},
                                           {"GAME_PLAY", GAME_STATUS::GAME_PLAY},
                                           {"SELECTION", GAME_STATUS::SELECTION}});
    // MissionLauncher relies on its mode text matching one of these spellings.
    platform::EnumTable<GAME_MODE>::Set(
        {{"Sniper", GAME_MODE::Sniper}, {"Assault", GAME_MODE::Assault}, {"TDM", GAME_MODE::TDM}});
    platform::EnumTable<SCREEN_NAME>::Set({{"MAIN_MENU", SCREEN_NAME::MAIN_MENU},
                                           {"SELECTION_MENU", SCREEN_NAME::SELECTION_MENU},
                                           {"GAME_PLAY", SCREEN_NAME::GAME_PLAY},
                                           {"PAUSE", SCREEN_NAME::PAUSE},
                                           {"GAME_OVER", SCREEN_NAME::GAME_OVER},
                                           {"LEVEL_COMPLETE", SCREEN_NAME::LEVEL_COMPLETE},
                                           {"LEVEL_SELECTION", SCREEN_NAME::LEVEL_SELECTION},
                                           {"SETTINGS", SCREEN_NAME::SETTINGS},
                                           {"LOADING", SCREEN_NAME::LOADING},
                                           {"MODE_SELECTION", SCREEN_NAME::MODE_SELECTION},
                                           {"CAR_SELECTION", SCREEN_NAME::CAR_SELECTION}});
}
