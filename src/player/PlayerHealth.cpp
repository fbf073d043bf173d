/*
 * Keeps the player's health and drives what depends on it: death and revival, the damage overlay,
 * regeneration, fall damage and a periodic status event. TakeDamage only lowers the number and
 * reports it; the next Update notices that it has reached zero and enters the dead state.
 * isStarting marks that state, so entering and leaving it each happen once. Regeneration and the
 * Assault ending are coroutines that outlast a frame, and regCall and m_life tell them and their
 * callers whether they still apply.
 */
#include "player/PlayerHealth.h"

#include <cmath>

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "player/FPController.h"
#include "ui/UIManager.h"

namespace Kestrune {

namespace {
constexpr float kAssaultDeathSeconds = 3;
constexpr float kOverlayFadePerSecond = 10;
constexpr double kReportEverySeconds = 0.5;
}  // namespace

void PlayerHealth::Start() {
    controller = GetComponent<FPController>();
    characterController = GetComponent<platform::CharacterController>();
    // The camera may be null here; KillCam tests it before use.
    killCam.Init(controller && controller->Camera() ? &controller->Camera()->transform() : nullptr,
                 characterController.get());
    health = startHealth;
}

void PlayerHealth::TakeDamage(int damage) {
    // Health is not held at zero: a hit of 30 at 20 leaves -10, so death is tested as health <= 0.
    health -= damage;
    engine().events().Emit({{"ev", "damage"}, {"amount", damage}, {"health", health}});
    GameManager* game = GameManager::Instance(engine());
    if (game != nullptr && game->GameMode == GAME_MODE::TDM && health <= 0)
        game->UpdateRedTeamScore();
}

void PlayerHealth::Update() {
    // Runs first so that death stops a regeneration before the living-only steps below. A fatal
    // fall later in this frame is handled in the next Update.
    HealthHandler();
    UpdateDamageImage();
    if (health > 0) {
        HealthRegeneration();
        if (characterController)
            FallDamage(characterController->isGrounded());
    }
    ReportPeriodically();
}

void PlayerHealth::HealthHandler() {
    if (health <= 0) {
        if (!isStarting) {
            engine().events().Emit({{"ev", "death"}});
            // A dead player does not heal: a running regeneration would bring them back
            // without a respawn.
            StopCoroutine(m_regeneration);
            // Cleared by hand because the stopped routine can no longer do it; left set, it would
            // block regeneration after a revival.
            regCall = false;
        }
        // Invoked on every dead frame, not just the first, so listeners must tolerate repeats.
        OnDead();
        if (controller)
            controller->lockMovement = true;
        // Called each dead frame because one call moves the camera by only one frame's worth.
        killCam.Play();
        isStarting = true;
        GameManager* game = GameManager::Instance(engine());
        if (game != nullptr && game->GameMode == GAME_MODE::Assault)
            StartCoroutine(AssaultDead());
    } else if (isStarting) {
        // Reached when health rises above zero without Revive, which clears isStarting itself.
        killCam.Reset();
        if (controller)
            controller->lockMovement = false;
        isStarting = false;
    }
}

void PlayerHealth::OnDead() {
    onDeadEvent.Invoke();
}

void PlayerHealth::Revive() {
    health = maxHealth;
    // Invalidates AssaultDead routines still waiting from the life that ended.
    ++m_life;
    if (!isStarting)
        return;
    killCam.Reset();
    if (controller)
        controller->lockMovement = false;
    isStarting = false;
}

platform::Routine PlayerHealth::AssaultDead() {
    // Taken before the wait. If the player dies in life 0 and is revived a second later, m_life is
    // 1 when the wait ends, and the mission goes on.
    const int life = m_life;
    co_await platform::WaitForSeconds{kAssaultDeathSeconds};
    if (life != m_life)
        co_return;  // the player was revived in the meantime
    GameManager* game = GameManager::Instance(engine());
    // One of these starts in every dead frame. Only one that ends while the mission is still in
    // play ends it: the later ones would show the same screen again every frame, or undo a
    // return to the menu made in the meantime.
    if (game == nullptr || game->gameStatus != GAME_STATUS::GAME_PLAY)
        co_return;
    game->gameStatus = GAME_STATUS::GAME_OVER;
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::GAME_OVER);
}

// Moves the overlay's opacity towards the missing share of health: 75 health aims for 0.25. At 10
// per second a 0.02 s frame moves it by at most 0.2, so that takes two frames.
void PlayerHealth::UpdateDamageImage() {
    if (!damageImage)
        return;
    // Measured against 100, not maxHealth.
    const float target = (100.0f - static_cast<float>(health)) / 100.0f;
    platform::Color c = damageImage->color;
    if (c.a != target)
        c.a = platform::Mathf::MoveTowards(c.a, target,
                                           kOverlayFadePerSecond * engine().time().deltaTime);
    damageImage->color = c;
}

void PlayerHealth::HealthRegeneration() {
    // regCall stays set while a Regenerate routine is alive, so a second one is never started
    // beside it.
    if (!useRegeniration || health == maxHealth || regCall)
        return;
    m_regeneration = StartCoroutine(Regenerate(regenerationSettings));
    regCall = true;
}

platform::Routine PlayerHealth::Regenerate(RegenirationSettings settings) {
    for (;;) {
        // The quiet wait, again after every hit.
        int before;
        // Repeats until health is the same before and after a whole wait, so a hit during the wait
        // starts it over.
        do {
            before = health;
            co_await platform::WaitForSeconds{settings.time};
        } while (health != before);
        for (;;) {
            // Capped at the maximum: 95 plus 10 with a maximum of 100 gives 100. Health already
            // above the maximum is left alone.
            if (health <= maxHealth)
                health = std::min(health + settings.value, maxHealth);
            // Recorded after the heal, so that a difference after the wait comes from outside this
            // routine.
            before = health;
            co_await platform::WaitForSeconds{settings.interval};
            if (health == maxHealth) {
                regCall = false;
                co_return;
            }
            // Back to the quiet wait of the outer loop.
            if (health != before)
                break;
        }
    }
}

// While airborne this records the highest point reached; on the ground the drop from it is matched
// against the bands. A peak of 12 and a landing at 4 make a fall of 8, which a band from 5 to 10
// charges.
void PlayerHealth::FallDamage(bool isGrounded) {
    const float y = transform().position().y;
    if (!isGrounded) {
        if (lastHeightPosition < y)
            lastHeightPosition = y;
        return;
    }
    if (!(lastHeightPosition > y))
        return;
    const float fall = lastHeightPosition - y;
    for (const Kestrune::FallDamage& band : fallDamages) {
        // Both limits are exclusive, so a fall of exactly minHeight or maxHeight misses the band.
        // Overlapping bands each deal their damage, as fall is fixed before the loop.
        if (band.minHeight < fall && fall < band.maxHeight) {
            engine().events().Emit({{"ev", "fall"}, {"height", fall}, {"damage", band.damage}});
            TakeDamage(band.damage);
            // Lowering the peak to the ground keeps the next grounded frame from charging the same
            // landing again.
            lastHeightPosition = y;
        }
    }
}

void PlayerHealth::ReportPeriodically() {
    const double now = engine().time().time;
    // The small tolerance lets a frame report when rounding leaves its time a hair short of the
    // mark.
    if (now + 1e-9 < m_nextReport)
        return;
    // Counted from the actual report, so reports are about half a second or more apart: one at
    // 0.51 puts the next at 1.01 or later.
    m_nextReport = now + kReportEverySeconds;
    const platform::Vector3 p = transform().position();
    // Rounds to three decimals, so 1.23456 is reported as 1.235.
    auto round3 = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    engine().events().Emit({{"ev", "player"},
                            {"position", {round3(p.x), round3(p.y), round3(p.z)}},
                            {"health", health}});
}

// The name TakeDamage is bound to TakeDamageByName, so calls by name go through that method
// instead of directly to TakeDamage.
void PlayerHealth::Reflect(platform::TypeBuilder<PlayerHealth>& t) {
    t.Field("health", &PlayerHealth::health)
        .Field("maxHealth", &PlayerHealth::maxHealth)
        .Field("startHealth", &PlayerHealth::startHealth)
        .Field("fallDamages", &PlayerHealth::fallDamages)
        .Field("onDeadEvent", &PlayerHealth::onDeadEvent)
        .Field("killCam", &PlayerHealth::killCam)
        .Field("damageImage", &PlayerHealth::damageImage)
        .Field("useRegeniration", &PlayerHealth::useRegeniration)
        .Field("regenerationSettings", &PlayerHealth::regenerationSettings)
        .Method("TakeDamage", &PlayerHealth::TakeDamageByName);
}

}  // namespace Kestrune
