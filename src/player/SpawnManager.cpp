/*
 * Watches the player's health and runs one respawn per death. The first dead frame in Update
 * starts the SpawnHandler coroutine, and later dead frames just refresh the panel. Two clocks run
 * side by side on the same duration: displayTime feeds the text, while the coroutine's own wait
 * decides when the player comes back. PlaceRespawned restores the health, which Update then sees
 * as alive, hiding the panel and arming the next death. Start has to run first, since it finds the
 * health component and fills displayTime.
 */
#include "player/SpawnManager.h"

#include <cmath>

#include "game/utility/Extension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "player/InputManager.h"

namespace Kestrune {

namespace {
constexpr int kDefaultSpawnKey = 107;  // K, when the scene has no input actions
}

// With no player set, `health` stays empty and Update treats that as alive, so no respawn starts.
void SpawnManager::Start() {
    if (player)
        health = player->gameObject().GetComponent<IHealth>();
    audioSource = GetComponent<platform::AudioSource>();
    displayTime = time;
}

void SpawnManager::Update() {
    if (health && !health->IsAlive()) {
        // The flag holds the respawn to one coroutine per death; without it each dead frame would
        // start another.
        if (!isCalled) {
            Spawn(time);
            isCalled = true;
        }
        // This runs on below zero while the respawn waits for the key, and the negative value is
        // what makes ShowCountdown change to the key prompt.
        displayTime -= engine().time().deltaTime;
        ShowCountdown();
        if (panel && !panel->gameObject().activeSelf())
            panel->gameObject().SetActive(true);
        return;
    }
    // Alive again (or nothing to watch): the panel goes and the next death starts afresh. With
    // no panel in the scene the next death must still be able to start its own respawn.
    const bool panelShown = panel && panel->gameObject().activeSelf();
    if (panelShown || (!panel && isCalled)) {
        if (panelShown)
            panel->gameObject().SetActive(false);
        isCalled = false;
        displayTime = time;
    }
}

void SpawnManager::ShowCountdown() {
    // The "#" pattern: the nearest whole second, half away from zero; nothing at all for 0.
    const long seconds = std::lround(std::max(displayTime, 0.0f));
    // With 2.4 s left the text ends in 2; with 0.4 s left the rounding gives 0 and the number is
    // left out.
    const std::string countdown =
        "Respawn after: " + (seconds == 0 ? std::string() : std::to_string(seconds));
    if (autoSpawn) {
        if (message)
            message->text = countdown;
        return;
    }
    if (displayTime >= 0) {
        if (message)
            message->text = countdown;
        return;
    }
    const int key = InputManager::Instance ? InputManager::Instance->spawnKey : kDefaultSpawnKey;
    if (message)
        message->text = "Respawn after: Press the \"" + KeyName(key) + "\" Key";
    // Hidden only until the end of this frame's step below shows it again; the respawn made in
    // this frame hides it for good in the next.
    if (SpawnKeyPressed() && panel)
        panel->gameObject().SetActive(false);
}

void SpawnManager::Spawn(float seconds) {
    StartCoroutine(SpawnHandler(seconds));
}

platform::Routine SpawnManager::SpawnHandler(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // The test comes before the wait for the next frame, so `autoSpawn` respawns as soon as the
    // delay is over. Otherwise the key is polled once a frame.
    for (;;) {
        if (autoSpawn || SpawnKeyPressed())
            doSpawn = true;
        if (doSpawn)
            break;
        co_await platform::NextFrame{};
    }
    PlaceRespawned();
    // Cleared for the next death, which would otherwise skip its wait for the key.
    doSpawn = false;
}

void SpawnManager::PlaceRespawned() {
    if (health)
        health->SetHealth(health->MaxHealth());
    // The area lies around this object's own position, not around the place where the player died.
    platform::Vector3 at = transform().position();
    platform::Random& random = engine().random();
    at = shape == SpawnShape::Circle
             ? Utility::Extension::RandomPositionInCircle(at, radius, random)
             : Utility::Extension::RandomPositionInRectangle(at, lenght, weight, random);
    if (player) {
        player->SetPosition(at);
        player->SetRotation(platform::Quaternion::Euler(rotation.x, rotation.y, rotation.z));
    }
    if (audioSource && !sound.empty())
        audioSource->PlayOneShot(sound);
    engine().events().Emit({{"ev", "respawn"}, {"position", {at.x, at.y, at.z}}});
}

bool SpawnManager::SpawnKeyPressed() const {
    return InputManager::Instance && InputManager::Instance->Spawn_Key();
}

// Letters are shown as capitals: 107 is 'k', and 107 - 97 + 65 = 75 is "K". Digits get a prefix,
// so 53 gives "Alpha5". Other codes appear as plain numbers, so 32 gives "32".
std::string SpawnManager::KeyName(int keyCode) {
    if (keyCode >= 'a' && keyCode <= 'z')
        return std::string(1, static_cast<char>(keyCode - 'a' + 'A'));
    if (keyCode >= '0' && keyCode <= '9')
        return "Alpha" + std::string(1, static_cast<char>(keyCode));
    return std::to_string(keyCode);
}

void SpawnManager::Reflect(platform::TypeBuilder<SpawnManager>& t) {
    platform::EnumTable<SpawnShape>::Set(
        {{"Rectangle", SpawnShape::Rectangle}, {"Circle", SpawnShape::Circle}});
    t.Field("shape", &SpawnManager::shape)
        .Field("player", &SpawnManager::player)
        .Field("rotation", &SpawnManager::rotation)
        .Field("radius", &SpawnManager::radius)
        .Field("lenght", &SpawnManager::lenght)
        .Field("weight", &SpawnManager::weight)
        .Field("time", &SpawnManager::time)
        .Field("autoSpawn", &SpawnManager::autoSpawn)
        .Field("sound", &SpawnManager::sound)
        .Field("panel", &SpawnManager::panel)
        .Field("message", &SpawnManager::message)
        .Method("Spawn", &SpawnManager::Spawn);
}

}  // namespace Kestrune
