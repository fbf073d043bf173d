/*
 * Ties the names used in scene data to the C++ types behind them: the two patrol orders to their
 * enum values, and each component name to its class.
 */
#include "ai/AITypes.h"

#include "ai/AIAgentGuard.h"
#include "ai/AIAnimatorHandler.h"
#include "ai/AIBehaviour.h"
#include "ai/AIFieldOfView.h"
#include "ai/AIFootsteps.h"
#include "ai/AIHealth.h"
#include "ai/AIRagdoll.h"
#include "ai/AISpawnManager.h"
#include "ai/AiS.h"
#include "ai/AmmoDrop.h"
#include "ai/BoneAttachment.h"
#include "ai/PatrolType.h"
#include "ai/VehicleSeat.h"
#include "ai/customDamage.h"
#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"

void RegisterAITypes(platform::TypeRegistry& registry) {
    // Set is called on the EnumTable type itself, not on the registry passed in, so the patrol
    // names are not part of that registry.
    platform::EnumTable<Kestrune::PatrolType>::Set(
        {{"Random", Kestrune::PatrolType::Random},
         {"Sequential", Kestrune::PatrolType::Sequential}});
    registry.Register<Kestrune::AI::AIHealth>("AIHealth");
    registry.Register<Kestrune::AI::AIFieldOfView>("AIFieldOfView");
    registry.Register<Kestrune::AI::AIAnimatorHandler>("AIAnimatorHandler");
    registry.Register<Kestrune::AI::AIBehaviour>("AIBehaviour");
    registry.Register<Kestrune::AI::AmmoDrop>("AmmoDrop");
    registry.Register<Kestrune::AI::AIAgentGuard>("AIAgentGuard");
    registry.Register<Kestrune::AI::AIFootsteps>("AIFootsteps");
    registry.Register<Kestrune::AI::AIRagdoll>("AIRagdoll");
    registry.Register<Kestrune::AI::BoneAttachment>("BoneAttachment");
    registry.Register<Kestrune::AI::AISpawnManager>("AISpawnManager");
    // AiS, customDamage and VehicleSeat are in the global namespace, unlike the types above. The
    // registered name is a separate string, so moving or renaming a class in C++ need not change
    // it.
    registry.Register<AiS>("AiS");
    registry.Register<customDamage>("customDamage");
    registry.Register<VehicleSeat>("VehicleSeat");
}
