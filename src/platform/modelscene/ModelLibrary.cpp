/*
 * Turns model names from scene data into files of one folder and keeps the outcome of each load,
 * good or bad, in a map. Get asks PathOf for the file, loads it, makes the renderer's mesh and
 * drops the file's vertex arrays. Every fault on the way is an exception that ends in one log line
 * and a null entry.
 */
#include "platform/modelscene/ModelLibrary.h"

#include <exception>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/model/ModelLoader.h"
#include "platform/modelscene/SkinnedMeshFromModel.h"

namespace platform {

std::filesystem::path ModelLibrary::DefaultDirectory() {
    std::error_code ec;
    // The link names the running executable, and two parent_path calls drop the file name and its
    // folder: /opt/app/bin/vantage gives /opt/app/models. If the link cannot be read, the code
    // falls through to the choices below.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path().parent_path() / "models";
        if (std::filesystem::is_directory(beside, ec))
            return beside;
    }
#ifdef VANTAGE_MODEL_DIR
    return VANTAGE_MODEL_DIR;
#else
    return "models";
#endif
}

std::filesystem::path ModelLibrary::PathOf(const std::string& name) const {
    const std::filesystem::path given(name);
    if (name.empty() || given.has_root_path())
        return {};
    // Whole path parts are compared, so "a/../b" is refused while "a..b" is an ordinary name.
    for (const auto& part : given)
        if (part == "..")
            return {};
    if (given.extension() == ".gltf" || given.extension() == ".glb")
        return m_directory / given;
    const std::filesystem::path text = m_directory / (name + ".gltf");
    const std::filesystem::path binary = m_directory / (name + ".glb");
    std::error_code ec;
    // The .gltf wins when both files exist. It is also the answer when neither does, so the
    // loader's message then names the .gltf path.
    if (!std::filesystem::exists(text, ec) && std::filesystem::exists(binary, ec))
        return binary;
    return text;
}

std::shared_ptr<const LoadedModel> ModelLibrary::Get(const std::string& name) {
    // A null entry counts as found, which keeps a bad model from being loaded and reported again.
    if (auto it = m_models.find(name); it != m_models.end())
        return it->second;
    std::shared_ptr<LoadedModel> loaded;
    try {
        const std::filesystem::path path = PathOf(name);
        std::error_code ec;
        if (path.empty())
            throw std::runtime_error("not a model name (a file name in " + m_directory.string() +
                                     ", without \"..\")");
        if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
            throw std::runtime_error(path.string() + ": not a file");
        auto model = std::make_shared<LoadedModel>();
        model->model = ModelLoader::Load(path.string());
        model->mesh = SkinnedMeshFromModel(model->model);
        // Must run before the meshes are cleared: it looks through them, and would return false
        // for an empty list.
        model->rootJoint = NeedsRootJoint(model->model);
        // The mesh holds the vertices from here on; the file's arrays would be a second copy.
        model->model.meshes = {};
        loaded = std::move(model);
    } catch (const std::exception& e) {  // DataError, or a file too big to hold
        m_log.Error(std::string("model \"") + name + "\" not shown: " + e.what());
    }
    m_models.emplace(name, loaded);
    return loaded;
}

}  // namespace platform
