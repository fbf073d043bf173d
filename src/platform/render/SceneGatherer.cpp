/*
 * Copies what drawing needs from the engine's active components into a frame that is reused from
 * call to call. The steps run in turn, each filling its own part of the frame. Meshes are referred
 * to by pointer while transforms, colours and sprite names are copied, so the frame must be drawn
 * before those meshes go away.
 */
#include "platform/render/SceneGatherer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Decal.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

void SceneGatherer::Gather(Engine& engine, int w, int h, RenderFrame& frame) {
    // The skinned list is not cleared here because SkinnedMeshes reuses its batches, and lighting
    // is reset in its own step. Without these clears last frame's entries would be drawn again.
    frame.cameras.clear();
    frame.meshes.clear();
    frame.billboards.clear();
    frame.sprites.clear();
    frame.lines.clear();
    Cameras(engine, w, h, frame);
    Lighting(engine, frame);
    Meshes(engine, frame);
    SkinnedMeshes(engine, frame);
    Effects(engine, frame);
}

void SceneGatherer::Cameras(Engine& engine, int, int, RenderFrame& frame) {
    std::vector<Camera*> cameras(engine.Active<Camera>().begin(), engine.Active<Camera>().end());
    // Cameras with a target texture come first, so their textures are ready for the screen passes
    // that may show them; the stable sort keeps equal depths in the active list's order. A texture
    // camera of depth 5 and screen cameras of depth 0 and -1 come out as 5, -1, 0.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool at = !a->targetTexture.empty(), bt = !b->targetTexture.empty();
        if (at != bt)
            return at;
        return a->depth < b->depth;
    });
    for (const Camera* c : cameras) {
        RenderFrame::CameraView v;
        v.view = c->worldToCameraMatrix();
        v.projection = c->projectionMatrix();
        v.position = c->transform().position();
        v.clearFlags = c->clearFlags;
        v.background = c->backgroundColor;
        v.cullingMask = c->cullingMask;
        v.target = c->targetTexture;
        v.width = c->pixelWidth();
        v.height = c->pixelHeight();
        frame.cameras.push_back(v);
    }
}

void SceneGatherer::Lighting(Engine& engine, RenderFrame& frame) {
    RenderFrame::Lighting& l = frame.lighting;
    RenderSettings defaults;
    const RenderSettings* s = &defaults;
    // The one enabled last counts: a level's place, built into the scene after the scene's
    // own settings, lights the level while it is there (the list is in order of joining).
    for (const RenderSettings* settings : engine.Active<RenderSettings>())
        s = settings;
    // Resets the reused frame, so hasLight and the light's values do not linger once the light is
    // gone.
    l = {};
    l.ambient = s->ambientLight;
    l.fog = s->fog;
    l.fogColor = s->fogColor;
    l.fogStart = s->fogStart;
    l.fogEnd = s->fogEnd;
    l.skyTop = s->skyTopColor;
    l.skyHorizon = s->skyHorizonColor;
    l.skyGround = s->skyGroundColor;
    if (const Light* light = engine.Active<Light>().first()) {
        l.hasLight = true;
        l.direction = light->transform().forward();
        l.color = light->color;
        l.intensity = light->intensity;
        l.shadows = light->shadows;
        l.shadowStrength = light->shadowStrength;
        l.shadowDistance = light->shadowDistance;
    }
}

void SceneGatherer::Meshes(Engine& engine, RenderFrame& frame) {
    for (MeshRenderer* r : engine.Active<MeshRenderer>()) {
        // Both components must sit on the same object; a renderer without a filter has no shape
        // and is skipped.
        MeshFilter* f = r->GetComponent<MeshFilter>();
        if (f == nullptr)
            continue;
        RenderFrame::MeshDraw d;
        d.mesh = &f->mesh();
        d.key = f->instanceId();
        d.revision = f->revision();
        d.model = r->transform().localToWorldMatrix();
        d.color = r->color;
        d.texture = r->texture;
        d.textureScale = r->textureScale;
        d.unlit = r->unlit;
        d.castShadows = r->castShadows;
        d.receiveShadows = r->receiveShadows;
        d.layer = r->gameObject().layer();
        frame.meshes.push_back(std::move(d));
    }
}

void SceneGatherer::SkinnedMeshes(Engine& engine, RenderFrame& frame) {
    // Last frame's batches are refilled, so their palettes keep their memory.
    for (RenderFrame::SkinnedBatch& b : frame.skinned) {
        b.instances = 0;
        b.palette.clear();
    }
    for (const SkinnedMeshRenderer* r : engine.Active<SkinnedMeshRenderer>()) {
        const SkinnedMesh* mesh = r->mesh();
        // Ruled out before a batch is chosen: AppendPalette would add no matrices, yet the
        // instance would still be counted.
        if (mesh == nullptr || mesh->jointCount() == 0)
            continue;
        const int layer = r->gameObject().layer();
        // Batches are few (one a mesh in view), so a linear search beats a map here.
        auto batch = std::find_if(frame.skinned.begin(), frame.skinned.end(), [&](const auto& b) {
            // These values hold for the whole batch, so an object differing in one of them needs
            // another batch.
            return b.mesh == mesh && b.layer == layer && b.castShadows == r->castShadows &&
                   b.receiveShadows == r->receiveShadows &&
                   b.instances < RenderFrame::SkinnedBatch::kMaxInstances;
        });
        if (batch == frame.skinned.end()) {
            frame.skinned.push_back({mesh, layer, r->castShadows, r->receiveShadows, 0, {}});
            batch = frame.skinned.end() - 1;
        }
        // Palette and count must grow together: with 20 joints, instance 2 starts at joint matrix
        // 40.
        r->AppendPalette(batch->palette);
        ++batch->instances;
    }
    // A batch nobody refilled would otherwise keep a pointer to a mesh that may no longer exist.
    std::erase_if(frame.skinned, [](const auto& b) { return b.instances == 0; });
}

void SceneGatherer::Effects(Engine& engine, RenderFrame& frame) {
    for (const ParticleSystem* ps : engine.Active<ParticleSystem>()) {
        const int layer = ps->gameObject().layer();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            frame.billboards.push_back(
                {p.position, ps->SizeOf(p), p.rotation, ps->ColorOf(p), ps->additive, layer});
        }
    }
    for (const Decal* d : engine.Active<Decal>()) {
        const Transform& t = d->transform();
        Color c = d->color;
        c.a *= d->fade();
        const float half = d->size / 2;
        // The quad lies in the object's right-forward plane, lifted 0.01 along up so it does not
        // coincide with the surface and flicker. A size of 2 gives axes of length 1, reaching from
        // the centre to the edges.
        frame.sprites.push_back({t.position() + t.up() * 0.01f, t.right() * half,
                                 t.forward() * half, d->sprite, c, d->gameObject().layer()});
    }
    for (const Projector* p : engine.Active<Projector>()) {
        const Transform& t = p->transform();
        const float half = p->spotSize() / 2;
        // Stops 0.01 short of the surface for the same reason: at a distance of 2 the centre lies
        // 1.99 along forward.
        const Vector3 centre = t.position() + t.forward() * (p->distance - 0.01f);
        frame.sprites.push_back({centre, t.right() * half, t.up() * half, p->sprite, p->color,
                                 p->gameObject().layer()});
    }
}

}  // namespace platform
