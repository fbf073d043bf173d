// The costs of the busiest Assault level, each against its budget, for any level number (the
// argument): pass a level with --benchmark_filter='.*/20$'. Every figure plays the level the
// way the program does (a game session started with --mode Assault --level N --autoplay), so
// the soldiers are awake and fighting the built-in player.
//
//  - BM_AssaultSimulationFrame: a headless frame (no GL), `of_budget` = frame / 1.0 ms.
//    Run pinned to one core (taskset -c N).
//  - BM_AssaultRenderFrame: the level drawn at 1280x720 offscreen (Mesa llvmpipe; LP_NUM_THREADS
//    is 4 unless set), 2 s into the fight, gathering and drawing only, waited for with
//    glFinish; `of_budget` = frame / 16.6 ms. Counters say what the frame drew and what
//    culling left out.
//    `batched_meshes`: the still meshes drawn merged into static batches; `skinned_culled`:
//    skinned instances left out of a pass (summed over the passes).
//  - BM_AssaultRenderFrameUnbatched: the same frame with every mesh drawn on its own.
//  - BM_AssaultRenderFrameMoving: the same with the camera stepping across the shadow box's
//    snap steps every frame (walking, turning), `of_budget` = frame / 16.6 ms.
//  - BM_AssaultLevelStartWindowed: the level started again from the menu in a window (its
//    first frames drawn), its navigation mesh read from the cache; `of_budget` = start /
//    300 ms (`first_start_ms`: the first start, which builds the mesh).
//  - BM_AssaultFirstNavMeshBuild: the level's navigation mesh built with an empty cache, one
//    level of each of the six places; `of_budget` = build / 150 ms, `threads` the workers
//    building its tiles (the cores the benchmark may use, at most four: run it pinned to two,
//    taskset -c 9-10).
//  - BM_AssaultPeakResidentWindowed: the program itself (a child process) playing the level
//    in a window for 10 s; `peak_MB` its peak resident set, `of_budget` = peak / 150 MB, and
//    where the pages are: the GL driver's code, other files, anonymous memory, and the peak of
//    the same run headless (the game's own share).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CompositionRoot.h"
#include "app/GameSession.h"
#include "game/GameManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSimulationBudgetMs = 1.0;
constexpr double kRenderBudgetMs = 16.6;
constexpr double kStartBudgetMs = 300;
constexpr double kNavBuildBudgetMs = 150;
constexpr double kResidentBudgetMb = 150;
// Game time played before measuring: the fight starts within a second. The frames measured
// after it end well before the built-in player falls on the busiest levels (12 s on the
// yard); `in_play` says whether the level was still being played at the end.
constexpr int kWarmUpFrames = 2 * 60;

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("vantage-bench-" + name + "-" + std::to_string(::getpid()));
}

// CPU time of every thread of the process (the rasteriser's included), in ms.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           (static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double InPlay(platform::Engine& engine) {
    return GameManager::Instance(engine)->gameStatus == GAME_STATUS::GAME_PLAY ? 1 : 0;
}

std::unique_ptr<app::GameSession> StartLevel(int level, bool headless) {
    if (!headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "4", 0);
    }
    app::Options o;
    o.headless = headless;
    o.mode = "Assault";
    o.level = level;
    o.autoplay = true;
    o.fixedStep = true;  // the same moment of the fight in every run, windowed too
    o.frames = 90;       // the menu, the load of the mission scene, the first frames of the level
    o.dataDir = Scratch("data").string();
    auto session = std::make_unique<app::GameSession>(o);
    session->Run();
    for (int i = 0; i < kWarmUpFrames; ++i)
        session->engine().Step(kFrame);
    return session;
}

void BM_AssaultSimulationFrame(benchmark::State& state) {
    auto session = StartLevel(static_cast<int>(state.range(0)), true);
    platform::Engine& engine = session->engine();
    const auto t0 = Clock::now();
    for (auto _ : state)
        engine.Step(kFrame);
    const double frameMs = Ms(Clock::now() - t0) / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["of_budget"] = frameMs / kSimulationBudgetMs;
    state.counters["in_play"] = InPlay(engine);
}
// 6 s of the fight.
BENCHMARK(BM_AssaultSimulationFrame)
    ->Arg(23)
    ->Arg(20)
    ->Iterations(360)
    ->Unit(benchmark::kMicrosecond);

void DrawFrames(benchmark::State& state, bool batching) {
    auto session = StartLevel(static_cast<int>(state.range(0)), false);
    platform::Engine& engine = session->engine();
    auto* renderer = engine.GetSubsystem<platform::Renderer>();
    if (renderer == nullptr || !renderer->drawsPixels()) {
        state.SkipWithError("no GL renderer (offscreen SDL video driver unavailable?)");
        return;
    }
    renderer->SetStaticBatching(batching);
    renderer->CountFragments(true);
    double drawMs = 0;
    const double cpu0 = ProcessCpuMs();
    // The same moment of the fight drawn again and again, so every run measures the same
    // picture (the simulation has its own benchmark above).
    for (auto _ : state) {
        const auto t0 = Clock::now();
        renderer->OnRender();
        renderer->Finish();
        drawMs += Ms(Clock::now() - t0);
    }
    const double frameMs = drawMs / static_cast<double>(state.iterations());
    // Less disturbed by other work on the machine than the wall clock: the cost summed over
    // the renderer's threads.
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    const platform::RenderStats& s = renderer->stats();
    state.counters["frame_ms"] = frameMs;
    state.counters["of_budget"] = frameMs / kRenderBudgetMs;
    state.counters["mesh_draws"] = s.meshDraws;
    state.counters["meshes_culled"] = s.meshesCulled;
    state.counters["batched_meshes"] = s.batchedMeshes;
    state.counters["skinned_culled"] = s.skinnedCulled;
    state.counters["shadow_draws"] = s.shadowDraws;
    state.counters["casters_culled"] = s.castersCulled;
    // Still casters in the reused shadow map (the same moment again: drawn once, then copied).
    state.counters["shadow_reused"] = s.shadowReused;
    // Pixels shaded per pixel of the screen, all passes (shadow map included).
    state.counters["shaded_per_pixel"] =
        static_cast<double>(s.fragments) / (renderer->screenWidth() * renderer->screenHeight());
    state.counters["in_play"] = InPlay(engine);
    // VANTAGE_BENCH_SHOTS=DIR keeps the measured picture, to compare renderers at one moment.
    if (const char* dir = std::getenv("VANTAGE_BENCH_SHOTS"); dir != nullptr && *dir != '\0') {
        renderer->KeepLastFrame(true);  // the picture drawn once more, outside the timed frames
        renderer->OnRender();
        std::string error;
        const std::string file =
            (std::filesystem::path(dir) / ("level-" + std::to_string(state.range(0)) + ".png"))
                .string();
        if (!renderer->SaveScreenshot(file, error))
            state.SkipWithError(("cannot save the picture: " + error).c_str());
    }
}
void BM_AssaultRenderFrame(benchmark::State& state) {
    DrawFrames(state, true);
}
BENCHMARK(BM_AssaultRenderFrame)
    ->Arg(23)
    ->Arg(20)
    ->Arg(1)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

// The same without static batching, every mesh drawn on its own: frame_ms against the
// batched frame's is what merging the still meshes saves.
void BM_AssaultRenderFrameUnbatched(benchmark::State& state) {
    DrawFrames(state, false);
}
BENCHMARK(BM_AssaultRenderFrameUnbatched)
    ->Arg(23)
    ->Arg(20)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

// The frames a walk or a turn brings: the camera steps 3.5 m to one side and back each frame,
// so every frame's shadow box stands in another snap step than the last one's, and the map of
// still casters must follow (`shadow_redraws` and `shadow_scrolls`: a frame's share of each).
// `of_budget` = frame / 16.6 ms.
void BM_AssaultRenderFrameMoving(benchmark::State& state) {
    auto session = StartLevel(static_cast<int>(state.range(0)), false);
    platform::Engine& engine = session->engine();
    auto* renderer = engine.GetSubsystem<platform::Renderer>();
    platform::Camera* camera = platform::Camera::main(engine);
    if (renderer == nullptr || !renderer->drawsPixels() || camera == nullptr) {
        state.SkipWithError("no GL renderer or no main camera");
        return;
    }
    platform::Transform& t = camera->transform();
    const platform::Vector3 home = t.position();
    double drawMs = 0, redraws = 0, scrolls = 0;
    int64_t frame = 0;
    for (auto _ : state) {
        t.SetPosition(home + platform::Vector3{(++frame % 2) * 3.5f, 0, 0});
        const auto t0 = Clock::now();
        renderer->OnRender();
        renderer->Finish();
        drawMs += Ms(Clock::now() - t0);
        redraws += renderer->stats().shadowRedraws;
        scrolls += renderer->stats().shadowScrolls;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = drawMs / n;
    state.counters["of_budget"] = drawMs / n / kRenderBudgetMs;
    state.counters["shadow_redraws"] = redraws / n;
    state.counters["shadow_scrolls"] = scrolls / n;
}
BENCHMARK(BM_AssaultRenderFrameMoving)->Arg(20)->Iterations(120)->Unit(benchmark::kMillisecond);

// A windowed engine built as the program builds it (the GL renderer on an offscreen window),
// without the program's mission launcher, so the benchmark chooses the level itself.
struct WindowedGame {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Engine> engine;

    explicit WindowedGame(std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "4", 0);
        platform::WindowOptions options;
        options.vsync = false;
        window = platform::Window::Create(options, error);
        if (!window)
            return;
        app::EngineDevices devices;
        devices.renderBackend = platform::Renderer::CreateGLBackend(*window, error);
        if (!devices.renderBackend)
            return;
        platform::EngineOptions o;
        o.assetDir = kAssets;
        o.fallbackScene = "Menu";
        engine = std::make_unique<platform::Engine>(o);
        app::ComposeEngine(*engine, std::move(devices));
    }
    void Load(const char* scene) {
        engine->LoadScene(scene);
        for (int i = 0; i < 3; ++i)
            engine->Step(kFrame);
    }
    // Starts `level` from the menu, as the menus do; the time of the mission scene's load and
    // its first three frames (drawn), in ms.
    double Start(int level) {
        Load("Menu");
        GameManager& game = *GameManager::Instance(*engine);
        game.GameMode = GAME_MODE::Assault;
        game.currentLevel = level;
        game.gameStatus = GAME_STATUS::GAME_PLAY;
        const auto t0 = Clock::now();
        Load("Assault");
        return Ms(Clock::now() - t0);
    }
};

void BM_AssaultLevelStartWindowed(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::string error;
    WindowedGame g(error);
    if (!g.engine) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
    }
    auto* nav = g.engine->GetSubsystem<platform::NavigationWorld>();
    nav->SetCacheDirectory(Scratch("navmesh-start"));
    const double firstMs = g.Start(level);  // fills the cache
    double ms = 0;
    for (auto _ : state)
        ms += g.Start(level);  // the menu's part is not counted
    const double startMs = ms / static_cast<double>(state.iterations());
    state.counters["start_ms"] = startMs;
    state.counters["of_budget"] = startMs / kStartBudgetMs;
    state.counters["first_start_ms"] = firstMs;  // the navigation mesh built, not read
    state.counters["cached"] = nav->lastBuild().fromCache ? 1 : 0;
    state.counters["polygons"] = nav->lastBuild().polygons;
    std::filesystem::remove_all(Scratch("navmesh-start"));
}
BENCHMARK(BM_AssaultLevelStartWindowed)
    ->Arg(23)
    ->Arg(20)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_AssaultFirstNavMeshBuild(benchmark::State& state) {
    auto session = StartLevel(static_cast<int>(state.range(0)), true);
    platform::Engine& engine = session->engine();
    auto* nav = engine.GetSubsystem<platform::NavigationWorld>();
    nav->SetCacheDirectory(Scratch("navmesh-first"));
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Scratch("navmesh-first"));
        state.ResumeTiming();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(nav->Build(*engine.activeScene()));
        ms += Ms(Clock::now() - t0);
    }
    const double buildMs = ms / static_cast<double>(state.iterations());
    state.counters["build_ms"] = buildMs;
    state.counters["of_budget"] = buildMs / kNavBuildBudgetMs;
    state.counters["cached"] = nav->lastBuild().fromCache ? 1 : 0;
    state.counters["polygons"] = nav->lastBuild().polygons;
    state.counters["tiles"] = nav->lastBuild().tiles;
    state.counters["threads"] = nav->lastBuild().threads;
    std::filesystem::remove_all(Scratch("navmesh-first"));
}
// One level of each place: the village, the forest, the factory, the harbour, the enemy base
// and the city.
BENCHMARK(BM_AssaultFirstNavMeshBuild)
    ->Arg(1)
    ->Arg(2)
    ->Arg(13)
    ->Arg(14)
    ->Arg(25)
    ->Arg(26)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// VmHWM of /proc/<pid>/status in MB, 0 when it cannot be read.
double PeakResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;  // the line is in kB
    }
    return 0;
}

// Where a process's resident pages are, in MB: the GL driver's code (Mesa's and LLVM's
// libraries, file-backed), every other file mapping, and anonymous memory (our heap and the
// driver's: its compiled shaders, buffers, textures and threads, which smaps cannot tell
// apart; the same run headless tells ours).
struct ResidentSplit {
    double driverCode = 0, otherFiles = 0, anonymous = 0;
    double atSeconds = 0;  // when, after the start of the process
    double total() const { return driverCode + otherFiles + anonymous; }
};

bool IsDriverLibrary(const std::string& path) {
    for (const char* name :
         {"libLLVM", "_dri.so", "libgallium", "libglapi", "libEGL_mesa", "libGLX_mesa", "libgbm"}) {
        if (path.find(name) != std::string::npos)
            return true;
    }
    return false;
}

ResidentSplit ResidentSplitOf(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    ResidentSplit s;
    std::string line, path;
    bool anonymous = true;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' ')) {
            // "start-end perms offset dev inode [path]"
            std::istringstream head(line);
            std::string range, perms, offset, dev, inode;
            head >> range >> perms >> offset >> dev >> inode;
            path.clear();
            std::getline(head >> std::ws, path);
            anonymous = inode == "0";
        } else if (line.rfind("Rss:", 0) == 0) {
            const double mb = std::stod(line.substr(4)) / 1024.0;
            (anonymous ? s.anonymous : IsDriverLibrary(path) ? s.driverCode : s.otherFiles) += mb;
        }
    }
    return s;
}

// Runs the program with `args` to its end; its peak resident set (VmHWM) and the split of
// its resident pages at the largest sample (every 20 ms).
bool RunMeasured(std::vector<std::string> args, double& peakMb, ResidentSplit& split) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, VANTAGE_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The child's own peak: VmHWM of its process after the exec (the wait's ru_maxrss would
    // also count this process, whose memory the child shared until the exec).
    int status = 0;
    peakMb = 0;
    split = {};
    const auto start = Clock::now();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        peakMb = std::max(peakMb, PeakResidentMb(pid));
        ResidentSplit now = ResidentSplitOf(pid);
        now.atSeconds = Ms(Clock::now() - start) / 1e3;
        if (now.total() > split.total())
            split = now;
        usleep(20'000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `peak_MB`: the windowed run's peak; `driver_code_MB`, `other_files_MB`, `anon_MB`: its
// resident pages at their largest and `peak_at_s` when that was (the level is playing from
// about 0.6 s on); `headless_peak_MB`: the same run without a window or GL (the game's own
// share; the windowed run also builds its navigation mesh, see the note).
void BM_AssaultPeakResidentWindowed(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    const std::string data = Scratch("rss").string();
    const std::vector<std::string> args = {VANTAGE_PROGRAM, "--mode",     "Assault",    "--level",
                                           level,           "--autoplay", "--seconds",  "10",
                                           "--window",      "1280x720",   "--data-dir", data};
    std::vector<std::string> headless = {
        VANTAGE_PROGRAM, "--headless", "--mode", "Assault",    "--level", level,
        "--autoplay",    "--seconds",  "10",     "--data-dir", data};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    double peakMb = 0, headlessMb = 0;
    ResidentSplit split, headlessSplit;
    for (auto _ : state) {
        double runMb = 0;
        ResidentSplit runSplit;
        if (!RunMeasured(args, runMb, runSplit)) {
            state.SkipWithError("the program failed");
            return;
        }
        if (runMb > peakMb)
            peakMb = runMb, split = runSplit;
    }
    if (!RunMeasured(headless, headlessMb, headlessSplit)) {
        state.SkipWithError("the headless program failed");
        return;
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["of_budget"] = peakMb / kResidentBudgetMb;
    state.counters["driver_code_MB"] = split.driverCode;
    state.counters["other_files_MB"] = split.otherFiles;
    state.counters["anon_MB"] = split.anonymous;
    state.counters["peak_at_s"] = split.atSeconds;
    state.counters["headless_peak_MB"] = headlessMb;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AssaultPeakResidentWindowed)
    ->Arg(23)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
