#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace platform;

// An engine with a physics world and an empty scene, and builders for small scenes.
class PhysicsFixture : public ::testing::Test {
public:
    // Before the engine: tearing the engine down still sends exits that journals write here.
    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld& world = engine.AddSubsystem<PhysicsWorld>(engine);

    void SetUp() override { engine.CreateEmptyScene("Physics"); }

    GameObject& Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
        GameObject& o = engine.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(pos);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    GameObject& Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    GameObject& Ball(const std::string& name, Vector3 pos, float radius = 0.5f, float mass = 1) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<SphereCollider>()->SetRadius(radius);
        o.AddComponent<Rigidbody>()->SetMass(mass);
        return o;
    }
    // Runs fixed steps of 0.02 s.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(0.02);
    }
};

// Writes every trigger and contact notification as "<label>.<Event>:<other object>".
class Journal : public Behaviour {
public:
    Journal(std::vector<std::string>* out, std::string label)
        : m_out(out), m_label(std::move(label)) {}
    void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c.gameObject().name()); }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.gameObject()->name());
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override {
        Note("CollisionStay", c.gameObject()->name());
    }
    void OnCollisionExit(const Collision& c) override {
        Note("CollisionExit", c.gameObject() != nullptr ? c.gameObject()->name() : "<gone>");
    }
    Collision lastEnter;

private:
    void Note(const char* what, const std::string& other) {
        m_out->push_back(m_label + "." + what + ":" + other);
    }
    std::vector<std::string>* m_out;
    std::string m_label;
};

// The journal with each Stay line kept only the first time, so sequences read enter, stay,
// exit however many steps the stay lasted.
inline std::vector<std::string> Squeeze(const std::vector<std::string>& in) {
    std::vector<std::string> out;
    for (const std::string& s : in) {
        const bool stay = s.find("Stay") != std::string::npos;
        if (stay && std::find(out.begin(), out.end(), s) != out.end())
            continue;
        out.push_back(s);
    }
    return out;
}

inline std::vector<std::string> WithoutStays(const std::vector<std::string>& in) {
    std::vector<std::string> out;
    for (const std::string& s : in) {
        if (s.find("Stay") == std::string::npos)
            out.push_back(s);
    }
    return out;
}

}  // namespace physics_test
