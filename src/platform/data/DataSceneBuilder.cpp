/*
 * Adapts SceneBuild to the SceneBuilder interface, so that its callers need not know the JSON
 * scene format. Begin wraps a SceneBuild in a job, and the caller then drives it through Step and
 * reads progress and roots from it. The builder itself holds no state between calls, so everything
 * about a running build lives in its job.
 */
#include "platform/data/DataSceneBuilder.h"

#include "platform/data/JsonFile.h"
#include "platform/data/SceneBuild.h"

namespace platform {

namespace {
class DataBuildJob : public SceneBuilder::Job {
public:
    DataBuildJob(Engine& engine, Scene& scene, std::string label, nlohmann::json document,
                 bool isTemplate, Transform* parent)
        : m_build(engine, scene, std::move(label), std::move(document), isTemplate, parent) {}

    bool Step(int maxRoots) override { return m_build.Step(maxRoots); }
    float progress() const override { return m_build.progress(); }
    const std::vector<GameObject*>& roots() const override { return m_build.roots(); }
    void Abandon() override { m_build.Abandon(); }

private:
    // Held by value, so the build is destroyed together with the job.
    SceneBuild m_build;
};
}  // namespace

std::unique_ptr<SceneBuilder::Job> DataSceneBuilder::Begin(Engine& engine, Scene& scene,
                                                           std::string label,
                                                           nlohmann::json document, bool isTemplate,
                                                           Transform* parent) const {
    // No Step is called here: the caller has to advance the returned job, which it owns.
    return std::make_unique<DataBuildJob>(engine, scene, std::move(label), std::move(document),
                                          isTemplate, parent);
}

nlohmann::json DataSceneBuilder::ReadJsonFile(const std::filesystem::path& path,
                                              const std::string& label) const {
    return SceneBuild::ReadJsonFile(path, label);
}

nlohmann::json DataSceneBuilder::ParseJson(std::string_view text, const std::string& label) const {
    return JsonFile::Parse(text, label);
}

}  // namespace platform
