// A frame of held automatic fire in the first Assault mission, with its HUD and crosshair, on
// the game's own engine (app::ComposeEngine) and scenes, headless.
//
// BM_FullAutoFrame: one frame per iteration of the assault rifle, alternately held on full
// automatic for a second (one shot in six frames, bullet holes from full pools) and left idle
// for a second, on one engine (the game's single instances are per process, so the two kinds
// of frame share it). "added_us" is what the fire adds to a frame on average (shot and
// cool-down frames alike) over the idle frames; "of_budget" is that over the target of
// 0.05 ms (meets it below 1). "shot_frame_us" is the added cost of the frames with a shot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/CompositionRoot.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponAttackSystem.h"
#include "weapons/WeaponReloadSystem.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFireKey = 323;  // Mouse0

platform::EngineOptions Options() {
    platform::EngineOptions o;
    o.assetDir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    o.fallbackScene = "Menu";
    return o;
}

struct Mission {
    platform::Engine engine{Options()};
    platform::Input* input = nullptr;
    Kestrune::WeaponAttackSystem* gun = nullptr;

    Mission() {
        app::ComposeEngine(engine);
        input = engine.GetSubsystem<platform::Input>();
        engine.LoadScene("Menu");
        Frames(2);
        GameManager* game = GameManager::Instance(engine);
        game->GameMode = GAME_MODE::Assault;
        game->currentLevel = 1;
        game->gameStatus = GAME_STATUS::GAME_PLAY;
        engine.LoadScene("Assault");
        Frames(60);
        game->AutoFire = false;  // no aim test in either kind of frame
        auto* inventory = engine.FindObjectOfType<Kestrune::PlayerInventory>();
        platform::Transform* held = inventory->GetActiveWeapon();
        auto* magazine = held->gameObject().GetComponent<Kestrune::WeaponReloadSystem>();
        gun = held->gameObject().GetComponent<Kestrune::WeaponAttackSystem>();
        magazine->maxBulletCount = 1 << 30;  // never a reload: fire all the way
        magazine->bulletCount = magazine->maxBulletCount;
        input->QueueKey(kFireKey, true);
        Frames(600);  // ten seconds: the hole pools are full, the shells at their bound
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }
};

constexpr int kHalf = 60;  // frames held, then frames released

void BM_FullAutoFrame(benchmark::State& state) {
    Mission mission;
    using Clock = std::chrono::steady_clock;
    Clock::duration firing{}, idle{}, shot{};
    int64_t firingFrames = 0, idleFrames = 0, shotFrames = 0, frame = 0;
    const int before = mission.gun->shotsFired();
    for (auto _ : state) {
        const int phase = static_cast<int>(frame++ % (2 * kHalf));
        if (phase == 0 || phase == kHalf)
            mission.input->QueueKey(kFireKey, phase == 0);
        const int shotsBefore = mission.gun->shotsFired();
        const auto t0 = Clock::now();
        mission.engine.Step(kFrame);
        const Clock::duration d = Clock::now() - t0;
        // The key reads from the frame after it changes: the first two of a half are left out.
        if (phase >= 2 && phase < kHalf) {
            firing += d;
            ++firingFrames;
            if (mission.gun->shotsFired() != shotsBefore) {
                shot += d;
                ++shotFrames;
            }
        } else if (phase >= kHalf + 2) {
            idle += d;
            ++idleFrames;
        }
    }
    const auto us = [](Clock::duration d, int64_t n) {
        return n > 0 ? std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(n)
                     : 0.0;
    };
    const double added = us(firing, firingFrames) - us(idle, idleFrames);
    state.counters["idle_frame_us"] = us(idle, idleFrames);
    state.counters["added_us"] = added;
    state.counters["of_budget"] = added / 50;
    state.counters["shot_frame_us"] = us(shot, shotFrames) - us(idle, idleFrames);
    state.counters["shots"] = mission.gun->shotsFired() - before;
}
BENCHMARK(BM_FullAutoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
