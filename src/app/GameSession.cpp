#include "app/GameSession.h"

#include <cstdlib>
#include <iostream>

#include "game/GameTypes.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PlayerPrefs.h"

#ifndef VANTAGE_ASSET_DIR
#define VANTAGE_ASSET_DIR "assets"
#endif

namespace app {

namespace {

std::filesystem::path AssetDir() {
    // A packaged game may be told where its data is; a developer build knows its source tree.
    if (const char* dir = std::getenv("VANTAGE_ASSET_DIR"); dir != nullptr && *dir != '\0') return dir;
    return VANTAGE_ASSET_DIR;
}

const std::vector<std::string> kBuildList = {"Splash", "Menu", "GameSniper", "Assault", "TDM"};

}  // namespace

GameSession::GameSession(Options options) : m_options(std::move(options)) {}

GameSession::~GameSession() = default;

bool GameSession::Setup() {
    platform::EngineOptions engineOptions;
    engineOptions.assetDir = AssetDir();
    engineOptions.fallbackScene = "Menu";
    engineOptions.seed = m_options.seed;
    m_engine = std::make_unique<platform::Engine>(engineOptions);
    m_engine->log().AddSink([](platform::LogLevel level, std::string_view text) {
        std::cerr << "vantage: " << (level == platform::LogLevel::Info ? "" : platform::Log::LevelName(level))
                  << (level == platform::LogLevel::Info ? "" : ": ") << text << '\n';
    });
    if (!AttachEventLog()) return false;
    m_engine->log().AddSink([this](platform::LogLevel level, std::string_view text) {
        m_engine->events().Emit({{"ev", "log"}, {"level", platform::Log::LevelName(level)}, {"text", std::string(text)}});
    });

    RegisterGameTypes(m_engine->types());
    std::vector<std::string> buildList = kBuildList;
    if (!m_options.scene.empty() && m_engine->BuildIndexOf(m_options.scene) < 0 &&
        std::find(buildList.begin(), buildList.end(), m_options.scene) == buildList.end()) {
        buildList.push_back(m_options.scene);  // a scene outside the game's own list, e.g. a showcase
    }
    m_engine->SetBuildList(buildList);
    if (!OpenPrefs()) return false;

    std::string first = buildList.front();
    if (!m_options.scene.empty()) first = m_options.scene;
    if (!m_options.mode.empty()) {
        first = "Menu";
        m_launcher.emplace(m_options.mode, m_options.level);
    }
    return m_engine->LoadScene(first);
}

bool GameSession::AttachEventLog() {
    if (m_options.eventsFile.empty()) return true;
    if (m_options.eventsFile == "-") {
        m_engine->events().Attach(std::cout);
        return true;
    }
    if (!m_engine->events().AttachFile(m_options.eventsFile)) {
        std::cerr << "vantage: --events " << m_options.eventsFile << ": cannot create the file\n";
        return false;
    }
    return true;
}

bool GameSession::OpenPrefs() {
    std::filesystem::path dir = m_options.dataDir;
    if (dir.empty()) dir = platform::DefaultDataDir();
    if (dir.empty()) {
        std::cerr << "vantage: cannot tell where to keep saved progress (neither XDG_DATA_HOME nor HOME is set); "
                     "give --data-dir DIR\n";
        return false;
    }
    platform::Engine* engine = m_engine.get();
    platform::PrefsOpenOptions options;
    options.log = [engine](std::string_view line) { engine->log().Warning(line); };
    platform::PrefsOpenResult opened = platform::PreferenceStore::Open(dir, options);
    m_engine->AddSubsystem<platform::PlayerPrefs>(*m_engine, std::move(opened.store));
    return true;
}

bool GameSession::LimitReached() const {
    if (m_options.frames && m_frames >= *m_options.frames) return true;
    if (m_options.seconds && m_engine->time().unscaledTime + 1e-9 >= *m_options.seconds) return true;
    return false;
}

void GameSession::AfterFrame() {
    ++m_frames;
    if (m_launcher) m_launcher->AfterFrame(*m_engine);
}

int GameSession::Run() {
    if (!Setup()) return 1;
    // Applies the first scene load before the first frame, so frame 1 is the scene's first.
    m_engine->Step(0);
    while (!m_engine->quitRequested() && !LimitReached()) {
        m_engine->Step(m_options.fixedDt);
        AfterFrame();
    }
    return m_engine->quitRequested().value_or(0);
}

}  // namespace app
