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
#include "platform/render/Camera.h"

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

// One cell a clip, each model frozen at 40% of its clip, turned three-quarters to the camera.
std::string SheetScene(const std::string& name, const Model& model, const Bounds& b, float spacing,
                       int columns, int rows) {
    const float height = std::max(b.size().y, 0.2f);
    std::string objects;
    for (size_t i = 0; i < model.clips.size(); ++i) {
        const float x = (static_cast<float>(i % kColumns) - (columns - 1) / 2.0f) * spacing;
        const float y = -static_cast<float>(i / kColumns) * height * 1.3f;
        objects += R"(, {"name": "Cell)" + std::to_string(i) + R"(", "position": [)" + Number(x) +
                   ", " + Number(y) + R"(, 0], "rotation": [0, 150, 0], "components": [
            {"type": "ModelInstance", "model": ")" +
                   name + R"(", "clip": ")" + model.clips[i]->name +
                   R"(", "clipSpeed": 0, "clipOffset": 0.4}]})";
    }
    // The camera in front of the grid (the models face it), far enough to hold every cell.
    const float centreY = b.min.y + height / 2 - (rows - 1) * height * 1.3f / 2;
    const float halfWidth = columns * spacing / 2, halfHeight = rows * height * 1.3f / 2;
    const float fov = 30, aspect = static_cast<float>(columns) / static_cast<float>(rows);
    const float tanHalf = std::tan(fov / 2 * 3.14159265f / 180);
    const float distance = std::max(halfHeight / tanHalf, halfWidth / (tanHalf * aspect)) * 1.1f;
    return R"({"name": "Sheet", "objects": [
        {"name": "Sun", "rotation": [35, 25, 0], "components": [{"type": "Light"}]},
        {"name": "Cam", "tag": "MainCamera", "position": [0, )" +
           Number(centreY) + ", " + Number(-distance) + R"(], "components": [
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
        const Bounds b = BoundsOf(model);
        const float spacing = std::max({b.size().x, b.size().z, 0.2f}) * 2.2f;
        const int count = static_cast<int>(model.clips.size());
        const int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
        ShowcaseRig rig;
        const std::string unavailable =
            rig.Open(false, columns * kCellPixels, rows * kCellPixels,
                     SheetScene(name, model, b, spacing, columns, rows));
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        rig.Render(3);
        const std::string out = "sheets/" + file + ".png";
        std::string error;
        ASSERT_TRUE(rig.renderer->SaveScreenshot(out, error)) << error;
        std::cout << "sheet " << std::filesystem::absolute(out).string() << ":";
        Camera* cam = Camera::main(*rig.engine);
        for (int i = 0; i < count; ++i) {
            std::cout << " " << model.clips[static_cast<size_t>(i)]->name;
            const Vector3 at = cam->WorldToScreenPoint(
                rig.engine->Find("Cell" + std::to_string(i))->transform().position());
            // The whole cell around the model's origin (first-person arms stand around the
            // eye, soldiers above their feet), and a bar that only says something is drawn:
            // a gun seen from the side is a thin strip of the cell.
            const int size = kCellPixels;
            const int shown = ShownPixels(rig.image, static_cast<int>(at.x) - size / 2,
                                          static_cast<int>(at.y) - size / 2, size);
            EXPECT_GT(shown, size * size / 300) << model.clips[static_cast<size_t>(i)]->name;
        }
        std::cout << "\n";
        ++sheets;
    }
    EXPECT_GE(sheets, 1) << "the build writes at least the soldier";
}

}  // namespace
