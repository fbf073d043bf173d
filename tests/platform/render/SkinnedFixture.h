#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A two-bone arm standing up from its object: the shoulder at the object's origin, the elbow
// 1 m above it. Two submeshes of one triangle each: the red upper arm on the shoulder joint
// (from the shoulder up to the elbow) and the blue forearm on the elbow joint (from the elbow
// up to the tip, 0.2 m wide at the tip).
struct SkinnedArm {
    static std::shared_ptr<platform::SkinnedMesh> Mesh() {
        using namespace platform;
        auto mesh = std::make_shared<SkinnedMesh>();
        mesh->positions = {{0, 0, 0}, {0, 1, 0}, {0.2f, 1, 0}, {0, 1, 0}, {0, 2, 0}, {0.2f, 2, 0}};
        mesh->normals.assign(6, Vector3{0, 0, -1});
        mesh->joints = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                        {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
        mesh->weights.assign(6, Vector4{1, 0, 0, 0});
        mesh->indices = {0, 1, 2, 3, 4, 5};
        mesh->submeshes = {{0, 3, Color{1, 0, 0, 1}}, {3, 3, Color{0, 0, 1, 1}}};
        mesh->inverseBind = {Matrix4x4::Identity(), Matrix4x4::Translate({0, -1, 0})};
        return mesh;
    }

    // The arm's object, its shoulder and elbow bones and its renderer.
    platform::GameObject* object = nullptr;
    platform::Transform* shoulder = nullptr;
    platform::Transform* elbow = nullptr;
    platform::SkinnedMeshRenderer* renderer = nullptr;

    SkinnedArm(platform::Engine& engine, std::shared_ptr<const platform::SkinnedMesh> mesh,
               platform::Vector3 position = {}) {
        object = &engine.CreateObject("Arm");
        object->transform().SetPosition(position);
        shoulder = &engine.CreateObject("Shoulder", &object->transform()).transform();
        elbow = &engine.CreateObject("Elbow", shoulder).transform();
        elbow->SetLocalPosition({0, 1, 0});
        renderer = object->AddComponent<platform::SkinnedMeshRenderer>();
        renderer->SetMesh(std::move(mesh), {shoulder, elbow});
    }
};
