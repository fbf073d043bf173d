#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Engine;
class GameObject;
class Scene;
class Transform;

// How the engine turns scene files and templates into objects. The engine loads scenes but
// knows nothing of their data format: the data layer implements this and the program (or a
// test) installs it with Engine::SetSceneBuilder. Every call that meets bad data throws a
// DataError naming the file and the place in it.
class SceneBuilder {
public:
    // One build in progress: a few root objects at a time, none of them woken; the engine
    // activates the roots once the build is complete.
    class Job {
    public:
        virtual ~Job() = default;
        // Builds up to `maxRoots` root objects [Limit: >= 1]; true once everything is built
        // and every reference resolved.
        virtual bool Step(int maxRoots) = 0;
        // Share of the root objects built, 0..1.
        virtual float progress() const = 0;
        virtual const std::vector<GameObject*>& roots() const = 0;
        // Destroys every object built so far.
        virtual void Abandon() = 0;
    };

    virtual ~SceneBuilder() = default;

    // Starts building `document` (a scene file, or a template when `isTemplate`) into `scene`,
    // under `parent` when given. `label` names the data in messages.
    virtual std::unique_ptr<Job> Begin(Engine& engine, Scene& scene, std::string label,
                                       nlohmann::json document, bool isTemplate,
                                       Transform* parent = nullptr) const = 0;
    // Reads and parses a data file.
    virtual nlohmann::json ReadJsonFile(const std::filesystem::path& path,
                                        const std::string& label) const = 0;
    // Parses data text held in memory, with the same limits as a file.
    virtual nlohmann::json ParseJson(std::string_view text, const std::string& label) const = 0;
};

}  // namespace platform
