#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Subsystem.h"
#include "platform/model/Model.h"
#include "platform/render/SkinnedMesh.h"

namespace platform {

class Log;

// A model as objects show it: the loaded data (skin, clips) and the renderer's mesh made from
// it, shared by every object that shows the model.
struct LoadedModel {
    Model model;  // its meshes are left empty: their vertices are in `mesh`
    std::shared_ptr<const SkinnedMesh> mesh;  // null when the model has no triangles
    bool rootJoint = false;                   // the mesh's last joint is the object itself
};

// Loads models by name from one folder, once each. "soldier" is <directory>/soldier.gltf (or
// soldier.glb when only that exists); a name ending in .gltf or .glb is a file name in the
// folder; "weapons/rifle" is in a folder of it. Names that leave the folder (absolute paths,
// "..") and files that are not regular files (a device, a folder) are refused: scene data
// names models, never arbitrary files.
//
// A model that is missing or bad is reported once (the loader's message, naming the file and
// the place in it) and stays unavailable for the run: Get returns null for it every time
// without reading the file again.
//
// Cost: the first Get of a name loads the file (ModelLoader's cost); later ones are a hash
// lookup. Memory: each model's mesh (its vertex and index arrays, held once) and key arrays,
// for the run.
class ModelLibrary final : public Subsystem {
public:
    ModelLibrary(Log& log, std::filesystem::path directory)
        : m_log(log), m_directory(std::move(directory)) {}

    // Where the program finds the models the build writes: "../models" beside the executable's
    // folder when that exists (the build tree: build/src/vantage and build/models; an install
    // keeps the same shape), else the folder the build wrote them to (compile-time).
    static std::filesystem::path DefaultDirectory();

    const std::filesystem::path& directory() const { return m_directory; }
    // The model of that name, or null (reported once) when it cannot be loaded.
    std::shared_ptr<const LoadedModel> Get(const std::string& name);
    // The file a name stands for; empty for a name that leaves the folder.
    std::filesystem::path PathOf(const std::string& name) const;

private:
    Log& m_log;
    std::filesystem::path m_directory;
    std::unordered_map<std::string, std::shared_ptr<const LoadedModel>> m_models;  // null: bad
};

}  // namespace platform
