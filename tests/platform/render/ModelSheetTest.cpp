// The screenshot sheets: every animated model the build writes, posed in each of its clips,
// one cell a clip (left to right, top to bottom, in the file's clip order), saved as
// sheets/<model>.png under the test's working directory (the build's tests folder; a model in
// a sub-folder, "weapons/rifle", as sheets/weapons_rifle.png) for a person to look at. The
// test checks that each cell shows the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "ShowcaseRig.h"
#include "platform/model/ModelLoader.h"

namespace {

using namespace platform;

constexpr int kColumns = 6;
constexpr int kCellPixels = 300;

struct Bounds {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    Vector3 size() const { return max - min; }
};

Bounds BoundsOf(const Model& model) {
    Bounds b;
    for (const ModelMesh& m : model.meshes)
        for (const Vector3& p : m.positions) {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
    return b;
}

std::string Number(float v) {
    return std::to_string(v);
}

// How a model sits in its square cell: turned three-quarters to the camera, or, when it is
// long front to back (a gun), from the side; scaled by the cell's size in metres.
struct Framing {
    float yaw = 150;
    float cell = 1;  // metres a cell is wide and high
    Vector3 offset;  // from the cell's centre to where the model's origin goes
};

Framing FramingOf(const Bounds& b) {
    Framing f;
    const Vector3 size = b.size();
    const bool long_ = size.z > 1.5f * size.x;
    f.yaw = long_ ? 60 : 150;
    f.cell = std::max({long_ ? size.z : std::max(size.x, size.z), size.y, 0.2f}) * 1.25f;
    f.offset = (Quaternion::Euler(0, f.yaw, 0) * ((b.min + b.max) * 0.5f)) * -1.0f;
    return f;
}

// One cell a clip, each model frozen at 40% of its clip; the camera frames the grid exactly,
// so cell (column c, row r) is the square of kCellPixels from (c, r) x kCellPixels, top left.
std::string SheetScene(const std::string& name, const Model& model, const Framing& f, int columns,
                       int rows) {
    std::string objects;
    for (size_t i = 0; i < model.clips.size(); ++i) {
        const Vector3 at =
            Vector3{(static_cast<float>(i % kColumns) - (columns - 1) / 2.0f) * f.cell,
                    -static_cast<float>(i / kColumns) * f.cell, 0} +
            f.offset;
        objects += R"(, {"name": "Cell)" + std::to_string(i) + R"(", "position": [)" +
                   Number(at.x) + ", " + Number(at.y) + ", " + Number(at.z) +
                   R"(], "rotation": [0, )" + Number(f.yaw) + R"(, 0], "components": [
            {"type": "ModelInstance", "model": ")" +
                   name + R"(", "clip": ")" + model.clips[i]->name +
                   R"(", "clipSpeed": 0, "clipOffset": 0.4}]})";
    }
    const float fov = 30;
    const float distance = rows * f.cell / 2 / std::tan(fov / 2 * 3.14159265f / 180);
    return R"({"name": "Sheet", "objects": [
        {"name": "Sun", "rotation": [35, 25, 0], "components": [{"type": "Light"}]},
        {"name": "Cam", "tag": "MainCamera", "position": [0, )" +
           Number(-(rows - 1) * f.cell / 2) + ", " + Number(-distance) + R"(], "components": [
            {"type": "Camera", "fieldOfView": )" +
           Number(fov) +
           R"(, "clearFlags": "SolidColor", "backgroundColor": [0.2, 0.22, 0.26, 1]}]})" + objects +
           "]}";
}

// Pixels of a cell's square that are not the background.
int ShownPixels(const FrameImage& image, int left, int bottom, int size) {
    int shown = 0;
    for (int y = std::max(bottom, 0); y < std::min(bottom + size, image.height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + size, image.width); ++x) {
            const uint8_t* p = &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
            const int d = std::abs(p[0] - 51) + std::abs(p[1] - 56) + std::abs(p[2] - 66);
            shown += d > 24 ? 1 : 0;
        }
    return shown;
}

TEST(ModelSheetTest, EveryAnimatedModelInEachClip) {
    std::filesystem::create_directories("sheets");
    int sheets = 0;
    const std::filesystem::path root(VANTAGE_MODEL_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".gltf")
            continue;
        // The library's name of the model: its path in the folder, without the extension.
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        const std::string name = relative.replace_extension().generic_string();
        std::string file = name;
        std::replace(file.begin(), file.end(), '/', '_');
        const Model model = ModelLoader::Load(entry.path().string());
        if (model.clips.empty() || model.skin.joints.empty())
            continue;
        SCOPED_TRACE(name);
        const Framing framing = FramingOf(BoundsOf(model));
        const int count = static_cast<int>(model.clips.size());
        const int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
        ShowcaseRig rig;
        const std::string unavailable = rig.Open(false, columns * kCellPixels, rows * kCellPixels,
                                                 SheetScene(name, model, framing, columns, rows));
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        rig.Render(3);
        const std::string out = "sheets/" + file + ".png";
        std::string error;
        ASSERT_TRUE(rig.renderer->SaveScreenshot(out, error)) << error;
        std::cout << "sheet " << std::filesystem::absolute(out).string() << ":";
        for (int i = 0; i < count; ++i) {
            std::cout << " " << model.clips[static_cast<size_t>(i)]->name;
            const int size = kCellPixels;
            const int bottom = (rows - 1 - i / kColumns) * size;  // image rows from the bottom
            const int shown = ShownPixels(rig.image, (i % kColumns) * size, bottom, size);
            EXPECT_GT(shown, size * size / 60) << model.clips[static_cast<size_t>(i)]->name;
        }
        std::cout << "\n";
        ++sheets;
    }
    EXPECT_GE(sheets, 1) << "the build writes at least the soldier";
}

}  // namespace
