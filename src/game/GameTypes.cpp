#include "game/GameTypes.h"

#include "game/DataManager.h"
#include "game/GameController.h"
#include "game/GameEnums.h"
#include "game/GameManager.h"
#include "game/GamePlayUI.h"
#include "game/InitPreferences.h"
#include "game/Level.h"
#include "game/Player.h"
#include "game/Timer.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"
#include "ui/LoadingScreen.h"
#include "ui/Splash.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "ui/t_BasicAlgo.h"
#include "platform/tween/TweenTypes.h"
#include "platform/core/EnumTable.h"

void RegisterGameTypes(platform::TypeRegistry& registry) {
    platform::RegisterUITypes(registry);
    platform::RegisterTweenTypes(registry);
    RegisterGameEnums();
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
    registry.Register<GamePlayUI>("GamePlayUI");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<Splash>("Splash");
    platform::EnumTable<t_TYPE>::Set({{"TRANSLATE", t_TYPE::TRANSLATE}, {"ROTATE", t_TYPE::ROTATE}, {"SCALE", t_TYPE::SCALE}});
    registry.Register<t_BasicAlgo>("t_BasicAlgo");
}
