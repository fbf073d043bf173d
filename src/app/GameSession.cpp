/*
 * Runs one session from parsed Options to an exit status. Setup builds the engine step by step,
 * and a failed step makes Run return 1. Run then steps the engine until a quit, a closed window or
 * a limit, and calls AfterFrame after each step. AfterFrame passes control to the event log, the
 * mission launcher and the autoplay check, each present only when its option asked for it. They
 * share the engine, and a quit status set on it ends the loop and becomes the result of Run.
 */
#include "app/GameSession.h"

#include <cstdlib>
#include <iostream>

#include <chrono>

#include "app/BuildList.h"
#include "app/CompositionRoot.h"
#include "game/GameManager.h"
#include "game/GameTypes.h"
#include "platform/ads/AdServices.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/window/SdlEventPump.h"
#include "platform/window/Window.h"
#include "player/AutoPlayer.h"
#include "ui/UIManager.h"

#ifndef VANTAGE_ASSET_DIR
#define VANTAGE_ASSET_DIR "assets"
#endif

namespace app {

namespace {

// A variable that is set but empty counts as unset, and the path compiled in is used.
std::filesystem::path AssetDir() {
    // A packaged game may be told where its data is; a developer build knows its source tree.
    if (const char* dir = std::getenv("VANTAGE_ASSET_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return VANTAGE_ASSET_DIR;
}

}  // namespace

GameSession::GameSession(Options options) : m_options(std::move(options)) {}

GameSession::~GameSession() = default;

bool GameSession::Setup() {
    // A script that cannot be used stops the run before anything starts.
    if (!LoadScript())
        return false;
    platform::EngineOptions engineOptions;
    engineOptions.assetDir = AssetDir();
    // A headless mission started directly ends with status 1 when its scene is unusable.
    const bool directStart = m_options.headless && !m_options.mode.empty();
    engineOptions.fallbackScene = directStart ? "" : "Menu";
    engineOptions.seed = m_options.seed;
    // A headless run steps a fixed frame time and must replay the same: its asynchronous loads
    // build a fixed number of objects a frame instead of working to a wall-clock budget.
    if (m_options.headless || m_options.fixedStep)
        engineOptions.asyncObjectsPerFrame = 4;
    m_engine = std::make_unique<platform::Engine>(engineOptions);
    // The standard error sink comes first, so that what the later steps log is seen even when one
    // of them fails.
    m_engine->log().AddSink([](platform::LogLevel level, std::string_view text) {
        std::cerr << "vantage: "
                  << (level == platform::LogLevel::Info ? "" : platform::Log::LevelName(level))
                  << (level == platform::LogLevel::Info ? "" : ": ") << text << '\n';
    });
    if (!AttachEventLog())
        return false;
    // Added before the preferences and services are opened, so that what they log is repeated in
    // the event log as well.
    m_engine->log().AddSink([this](platform::LogLevel level, std::string_view text) {
        m_engine->events().Emit({{"ev", "log"},
                                 {"level", platform::Log::LevelName(level)},
                                 {"text", std::string(text)}});
    });

    std::unique_ptr<platform::PreferenceStore> prefs;
    // AddServices takes over the store that OpenPrefs fills, so the order is fixed. An empty store
    // is no error here, since ComposeEngine replaces it with one in memory.
    if (!OpenPrefs(prefs) || !AddServices(std::move(prefs)))
        return false;
    std::vector<std::string> buildList = GameBuildList();
    if (!m_options.scene.empty() &&
        std::find(buildList.begin(), buildList.end(), m_options.scene) == buildList.end()) {
        buildList.push_back(
            m_options.scene);  // a scene outside the game's own list, e.g. a showcase
    }
    // Replaces the list that ComposeEngine set. It must come after AddServices, or the scene added
    // above would be lost again.
    m_engine->SetBuildList(buildList);
    if (!AttachScript())
        return false;
    if (m_options.autoplay)
        m_autoPlayer = Kestrune::AutoPlayer::Attach(*m_engine, m_options.skill);

    std::string first = buildList.front();
    if (!m_options.scene.empty())
        first = m_options.scene;
    // A mode overrides the scene: the run starts in Menu and m_launcher goes on from there in
    // AfterFrame. The command line refuses --scene and --mode together.
    if (!m_options.mode.empty()) {
        first = "Menu";
        m_launcher.emplace(m_options.mode, m_options.level, m_options.headless);
    }
    return m_engine->LoadScene(first);
}

bool GameSession::AttachEventLog() {
    if (m_options.eventsFile.empty())
        return true;
    std::string error;
    m_eventOutput = EventLogOutput::Open(m_options.eventsFile, error);
    if (!m_eventOutput) {
        std::cerr << "vantage: " << error << '\n';
        return false;
    }
    m_engine->events().Attach(m_eventOutput->stream());
    return true;
}

bool GameSession::OpenPrefs(std::unique_ptr<platform::PreferenceStore>& store) {
    std::filesystem::path dir = m_options.dataDir;
    if (dir.empty())
        dir = platform::DefaultDataDir();
    if (dir.empty()) {
        std::cerr << "vantage: cannot tell where to keep saved progress (neither XDG_DATA_HOME nor "
                     "HOME is set); "
                     "give --data-dir DIR\n";
        return false;
    }
    platform::Engine* engine = m_engine.get();
    platform::PrefsOpenOptions options;
    options.log = [engine](std::string_view line) { engine->log().Warning(line); };
    platform::PrefsOpenResult opened = platform::PreferenceStore::Open(dir, options);
    store = std::move(opened.store);
    return true;
}

bool GameSession::AddServices(std::unique_ptr<platform::PreferenceStore> prefs) {
    platform::Engine& engine = *m_engine;
    app::EngineDevices devices;
    devices.prefs = std::move(prefs);
    if (!m_options.headless) {
        std::string error;
        platform::WindowOptions window;
        window.width = m_options.windowWidth;
        window.height = m_options.windowHeight;
        window.fullscreen = m_options.fullscreen;
        window.gles = m_options.gles;
        m_window = platform::Window::Create(window, error);
        if (m_window)
            devices.renderBackend = platform::Renderer::CreateGLBackend(*m_window, error);
        // One test covers both failures: without a window no backend was asked for, and error
        // comes from whichever call failed.
        if (!devices.renderBackend) {
            std::cerr << "vantage: cannot open a window: " << error
                      << "; run with --headless to play without one\n";
            return false;
        }
    }
    devices.audio = platform::Audio::OpenDevice(engine, m_options.headless);
    ComposeEngine(engine, std::move(devices));
    // Renderer and Input exist only once ComposeEngine has run, so the screenshot setting and the
    // event pump wait until here.
    if (m_window && !m_options.screenshot.empty())
        engine.GetSubsystem<platform::Renderer>()->KeepLastFrame(true);
    if (m_window) {
        m_pump = std::make_unique<platform::SdlEventPump>(
            m_window.get(), engine.GetSubsystem<platform::Input>(),
            engine.options().assetDir / "config/gamecontrollerdb.txt");
        // A player's window opens store pages in the browser; headless and scripted runs only
        // log the address.
        if (m_options.inputFile.empty()) {
            platform::AdServices::Of(engine).SetStorePageOpener(platform::StorePageOpener::Desktop);
        }
    }
    return true;
}

bool GameSession::LoadScript() {
    if (m_options.inputFile.empty())
        return true;
    std::string error;
    m_script = platform::ScriptedInput::Load(m_options.inputFile, error);
    if (!m_script)
        std::cerr << "vantage: " << error << '\n';
    return m_script != nullptr;
}

bool GameSession::AttachScript() {
    return !m_script || platform::ScriptedInput::Attach(*m_engine, std::move(m_script));
}

bool GameSession::SaveScreenshot() {
    if (m_options.screenshot.empty())
        return true;
    std::string error;
    if (!m_engine->GetSubsystem<platform::Renderer>()->SaveScreenshot(m_options.screenshot,
                                                                      error)) {
        std::cerr << "vantage: --screenshot " << m_options.screenshot << ": " << error << '\n';
        return false;
    }
    return true;
}

bool GameSession::LimitReached() const {
    // Tested before each step, so --frames 0 ends the run at once; the Step(0) in Run is not
    // counted.
    if (m_options.frames && m_frames >= *m_options.frames)
        return true;
    // The margin of 1e-9 absorbs rounding: 60 steps of 1/60 may add up to slightly less than 1,
    // and without it --seconds 1 could run a 61st frame.
    if (m_options.seconds && m_engine->time().unscaledTime + 1e-9 >= *m_options.seconds)
        return true;
    return false;
}

void GameSession::AfterFrame() {
    ++m_frames;
    // The event log comes first, so a failed write has set status 1 before the autoplay check,
    // which returns once a quit is requested and so does not replace it with 0.
    if (m_eventOutput)
        m_eventOutput->AfterFrame(*m_engine);
    if (m_launcher)
        m_launcher->AfterFrame(*m_engine);
    if (m_autoPlayer)
        EndAutoplayAtResult();
}

void GameSession::EndAutoplayAtResult() {
    const GameManager* game = GameManager::Instance(*m_engine);
    // There is nothing to judge until both the game manager and its UI exist. The quit test also
    // keeps a result from being printed twice.
    if (game == nullptr || !GameManager::UI || m_engine->quitRequested())
        return;
    const SCREEN_NAME screen = GameManager::UI->CurrentScreen();
    // The status and the screen must agree, so the run ends not when the mission is decided but
    // when its result screen is the current one.
    const bool won =
        game->gameStatus == GAME_STATUS::SUCCESS && screen == SCREEN_NAME::LEVEL_COMPLETE;
    const bool lost =
        game->gameStatus == GAME_STATUS::GAME_OVER && screen == SCREEN_NAME::GAME_OVER;
    if (!won && !lost)
        return;
    std::cout << "autoplay: " << m_options.mode << " level " << m_options.level << ": "
              << (won ? "won" : "lost");
    if (game->GameMode == GAME_MODE::TDM)
        std::cout << ", blue " << game->BlueTeamScore << " red " << game->RedTeamScore;
    else if (won)
        std::cout << ", " << game->levelRemainingTime << " s left, " << game->levelStars
                  << " stars";
    std::cout << ", " << m_engine->time().time << " s of game time, kills " << m_autoPlayer->kills()
              << ", deaths " << m_autoPlayer->deaths() << std::endl;
    m_engine->events().Emit({{"ev", "autoplay_end"},
                             {"won", won},
                             {"kills", m_autoPlayer->kills()},
                             {"deaths", m_autoPlayer->deaths()}});
    m_engine->Quit(0);
}

int GameSession::Run() {
    if (!Setup())
        return 1;
    // Applies the first scene load before the first frame, so frame 1 is the scene's first.
    m_engine->Step(0);
    using Clock = std::chrono::steady_clock;
    // Started after the Step(0) above, so the time taken by that first load is not counted into
    // the first dt.
    Clock::time_point last = Clock::now();
    while (!m_engine->quitRequested() && !LimitReached()) {
        // Without a pump, as in a headless run, dt stays fixed whatever the real time. With one it
        // is the time since the last pump, unless fixedStep holds it.
        double dt = m_options.fixedDt;
        if (m_pump) {
            if (!m_pump->Pump())
                break;  // the window was closed
            const Clock::time_point now = Clock::now();
            if (!m_options.fixedStep)
                dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        m_engine->Step(dt);
        AfterFrame();
    }
    const bool saved = SaveScreenshot();
    const int status = m_engine->quitRequested().value_or(0);
    // A status other than 0 from the engine goes first; a failed screenshot turns only a 0 into 1.
    // A closed window or a reached limit without a quit counts as 0.
    return status != 0 ? status : (saved ? 0 : 1);
}

}  // namespace app
