#pragma once

#include "platform/core/SceneBuilder.h"

namespace platform {

// Builds scenes and templates from the JSON files of assets/ with SceneBuild (see there for
// the format). The scene builder every engine of the program, tests and tools installs.
class DataSceneBuilder : public SceneBuilder {
public:
    std::unique_ptr<Job> Begin(Engine& engine, Scene& scene, std::string label,
                               nlohmann::json document, bool isTemplate,
                               Transform* parent = nullptr) const override;
    nlohmann::json ReadJsonFile(const std::filesystem::path& path,
                                const std::string& label) const override;
    nlohmann::json ParseJson(std::string_view text, const std::string& label) const override;
};

}  // namespace platform
