/*
 * Binds the names used in scene data to rendering's enumerations and component classes. The
 * enumeration tables are filled first and the components registered after them, so the tables are
 * in place by the time a component type is added. The tables are set through static calls and are
 * not tied to the registry passed in, while the component types go into that registry.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Names are paired with values by hand, so a shape added to the enumeration has no name here
    // until it gets its own row.
    EnumTable<MeshShape>::Set({{"Box", MeshShape::Box},
                               {"Sphere", MeshShape::Sphere},
                               {"Capsule", MeshShape::Capsule},
                               {"Cylinder", MeshShape::Cylinder},
                               {"Plane", MeshShape::Plane},
                               {"Quad", MeshShape::Quad},
                               {"Terrain", MeshShape::Terrain}});
    EnumTable<CameraClearFlags>::Set({{"Skybox", CameraClearFlags::Skybox},
                                      {"SolidColor", CameraClearFlags::SolidColor},
                                      {"Depth", CameraClearFlags::Depth},
                                      {"Nothing", CameraClearFlags::Nothing}});
    EnumTable<ParticlePreset>::Set({{"Custom", ParticlePreset::Custom},
                                    {"MuzzleFlash", ParticlePreset::MuzzleFlash},
                                    {"Shells", ParticlePreset::Shells},
                                    {"Blood", ParticlePreset::Blood},
                                    {"Sparks", ParticlePreset::Sparks},
                                    {"Explosion", ParticlePreset::Explosion},
                                    {"Splash", ParticlePreset::Splash},
                                    {"Smoke", ParticlePreset::Smoke}});
    // The string is written separately from the class name, so renaming a class leaves existing
    // data readable as long as the string stays.
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Projector>("Projector");
    registry.Register<Decal>("Decal");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

}  // namespace platform
