#pragma once

#include <string>

#include "game/utility/SpawnShape.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"
#include "player/IHealth.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace Kestrune {

// The player's respawn area. While the player is dead it shows its panel with a countdown;
// `time` seconds after the death it brings the player back - at once with `autoSpawn`, else
// when the spawn key is pressed - at a random point of its rectangle or circle, with full
// health (which is what ends the health component's death sequence). O(1) a frame.
class SpawnManager : public platform::Behaviour {
public:
    SpawnShape shape = SpawnShape::Rectangle;
    platform::Ref<platform::Transform> player;
    platform::Vector3 rotation;  // Euler angles in degrees given at respawn
    float radius = 1;            // of a Circle, metres [Limit: >= 0]
    float lenght = 1;            // of a Rectangle along z, metres [Limit: >= 0]
    float weight = 1;            // of a Rectangle along x, metres [Limit: >= 0]
    float time = 0;              // from death to respawn, seconds [Limit: >= 0]
    bool autoSpawn = false;
    std::string sound;  // clip played at respawn; empty for none
    platform::Ref<platform::Transform> panel;
    platform::Ref<platform::Text> message;

    SpawnShape Shape() const { return shape; }
    void SetShape(SpawnShape value) { shape = value; }
    platform::Vector3 Rotation() const { return rotation; }
    void SetRotation(platform::Vector3 value) { rotation = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Lenght() const { return lenght; }
    void SetLenght(float value) { lenght = value; }
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    float SpawnTime() const { return time; }
    void SetSpawnTime(float value) { time = value; }
    bool AutoSpawn() const { return autoSpawn; }
    void SetAutoSpawn(bool value) { autoSpawn = value; }
    const std::string& Sound() const { return sound; }
    platform::Text* Message() const { return message.get(); }
    IHealth* Health() const { return health.get(); }
    platform::AudioSource* AudioSource() const { return audioSource.get(); }

    void Start() override;
    void Update() override;

    // Starts the respawn routine for this death.
    virtual void Spawn(float seconds);
    // Waits `seconds`, then (at once, or from the frame the spawn key is pressed) heals the
    // player and places them in the area.
    virtual platform::Routine SpawnHandler(float seconds);

    static void Reflect(platform::TypeBuilder<SpawnManager>& t);

private:
    void ShowCountdown();
    void PlaceRespawned();
    bool SpawnKeyPressed() const;
    static std::string KeyName(int keyCode);

    platform::Ref<IHealth> health;
    platform::Ref<platform::AudioSource> audioSource;
    float displayTime = 0;
    bool isCalled = false;
    bool doSpawn = false;
};

}  // namespace Kestrune
