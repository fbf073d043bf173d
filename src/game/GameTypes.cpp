/*
 * Connects the game's classes to the engine by name: component types go to the type registry, data
 * assets to the asset library, and the scene list is handed out in build order. Enumerations,
 * components and the subsystems' own registrations all pass through one function, so a new
 * component of the game needs its header and a line here. The order matters where one type builds
 * on another.
 */
#include "game/GameTypes.h"

#include "ai/AITypes.h"
#include "game/DamageZone.h"
#include "game/DataManager.h"
#include "game/GameController.h"
#include "game/GameEnums.h"
#include "game/GameManager.h"
#include "game/GameOver.h"
#include "game/GamePause.h"
#include "game/GamePlayUI.h"
#include "game/InitPreferences.h"
#include "game/Level.h"
#include "game/LevelComplete.h"
#include "game/LevelCompleteAssault.h"
#include "game/ManageColor.h"
#include "game/Player.h"
#include "game/Timer.h"
#include "game/UITopBar.h"
#include "game/WonScreen.h"
#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "player/FPController.h"
#include "player/InputManager.h"
#include "player/Marking.h"
#include "player/PlayerHealth.h"
#include "player/SpawnManager.h"
#include "store/StoreTypes.h"
#include "ui/AutoType.h"
#include "ui/Fade.h"
#include "ui/LevelBriefings.h"
#include "ui/LevelDesText.h"
#include "ui/LevelDescriptionScreen.h"
#include "ui/LevelItem.h"
#include "ui/LevelItemsAssault.h"
#include "ui/LevelSelection.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenu.h"
#include "ui/MenuNotice.h"
#include "ui/ModeSelection.h"
#include "ui/ModeSelectionUI.h"
#include "ui/Splash.h"
#include "ui/TextWritingScript.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "ui/t_BasicAlgo.h"
#include "weapons/ImpactTypes.h"
#include "weapons/WeaponTypes.h"

void RegisterGameTypes(platform::TypeRegistry& registry) {
    RegisterGameEnums();
    // Each string is the name a type is registered under and is written apart from the C++ name.
    // Renaming a class leaves it alone; changing the string changes the name that scene data has
    // to use.
    registry.Register<GameManager>("GameManager");
    registry.Register<DataManager>("DataManager");
    registry.Register<InitPreferences>("InitPreferences");
    registry.Register<Level>("Level");
    registry.Register<Timer>("Timer");
    registry.Register<Player>("Player");
    registry.Register<GameController>("GameController");
    registry.Register<UIManager>("UIManager");
    // Screens: the base first, so the derived ones take over its fields and buttons.
    registry.Register<UIScreen>("UIScreen");
    // GamePlayUI, GamePause and GameOver each name UIScreen as their base in Reflect, so these
    // lines must stay below its registration.
    registry.Register<GamePlayUI>("GamePlayUI");
    registry.Register<GamePause>("GamePause");
    registry.Register<GameOver>("GameOver");
    registry.Register<WonScreen>("WonScreen");
    registry.Register<LevelComplete>("LevelComplete");
    registry.Register<LevelCompleteAssault>("LevelCompleteAssault");
    registry.Register<UITopBar>("UITopBar");
    registry.Register<ManageColor>("ManageColor");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<ModeSelection>("ModeSelection");
    registry.Register<ModeSelectionUI>("ModeSelectionUI");
    registry.Register<LevelSelection>("LevelSelection");
    registry.Register<LevelItem>("LevelItem");
    registry.Register<LevelItemsAssault>("LevelItemsAssault");
    registry.Register<LevelBriefings>("LevelBriefings");
    registry.Register<LevelDescriptionScreen>("LevelDescriptionScreen");
    registry.Register<LevelDesText>("LevelDesText");
    registry.Register<Fade>("Fade");
    registry.Register<TextWritingScript>("TextWritingScript");
    registry.Register<AutoType>("AutoType");
    registry.Register<Splash>("Splash");
    registry.Register<MenuNotice>("MenuNotice");
    // The table pairs each written name with its value. An enumerator added to t_TYPE has no name
    // here until it gets its own entry.
    platform::EnumTable<t_TYPE>::Set(
        {{"TRANSLATE", t_TYPE::TRANSLATE}, {"ROTATE", t_TYPE::ROTATE}, {"SCALE", t_TYPE::SCALE}});
    registry.Register<t_BasicAlgo>("t_BasicAlgo");
    registry.Register<DamageZone>("DamageZone");
    registry.Register<InputManager>("InputManager");
    // As with t_TYPE, the names are listed by hand, and they are set before the Kestrune
    // components are registered.
    platform::EnumTable<Kestrune::MarkItem>::Set({{"Grab", Kestrune::MarkItem::Grab},
                                                  {"Ladder", Kestrune::MarkItem::Ladder},
                                                  {"Water", Kestrune::MarkItem::Water},
                                                  {"EnterWater", Kestrune::MarkItem::EnterWater}});
    // These names leave out the Kestrune namespace, so they share one set of names with the global
    // types above and must differ from them.
    registry.Register<Kestrune::Marking>("Marking");
    registry.Register<Kestrune::FPController>("FPController");
    registry.Register<Kestrune::PlayerHealth>("PlayerHealth");
    registry.Register<Kestrune::SpawnManager>("SpawnManager");
    // Each subsystem registers its own types.
    RegisterImpactTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterAITypes(registry);
    RegisterStoreTypes(registry);
}

// Separate from the component types because it fills another registry; of the subsystems
// registered above, impacts and weapons are the two that add asset types here.
void RegisterGameAssets(platform::AssetLibrary& assets) {
    RegisterImpactAssets(assets);
    RegisterWeaponAssets(assets);
}

const std::vector<std::string>& GameBuildList() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Position is meaningful: Splash is at index 0 and TDM at index 4, and inserting a
    // scene shifts those after it.
    static const std::vector<std::string> scenes = {"Splash", "Menu", "GameSniper", "Assault",
                                                    "TDM"};
    return scenes;
}
