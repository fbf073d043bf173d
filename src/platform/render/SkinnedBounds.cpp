/*
 * Builds one box a joint from the bind pose, then moves and merges those boxes for a posed
 * instance. Both steps grow from an inverted box, so the first point added sets every bound and an
 * untouched box stays recognisable. The palette must hold a matrix for each joint box, in the same
 * order.
 */
#include "platform/render/SkinnedBounds.h"

#include <algorithm>
#include <limits>

#include "platform/render/Skinning.h"

namespace platform {

namespace {

// One axis is enough to test, since Extend updates all three together.
bool Empty(const Aabb& b) {
    return b.min.x > b.max.x;
}

void Extend(Aabb& b, Vector3 p) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
}

Aabb EmptyBox() {
    const float big = std::numeric_limits<float>::max();
    return {{big, big, big}, {-big, -big, -big}};
}

}  // namespace

std::vector<Aabb> SkinnedBounds::JointBoxes(const SkinnedMesh& mesh) {
    std::vector<Aabb> boxes(static_cast<size_t>(mesh.jointCount()), EmptyBox());
    if (boxes.empty())
        return boxes;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // The renderer's defaults for a vertex without joints: joint 0, all its weight.
        const std::array<uint16_t, 4> joints =
            i < mesh.joints.size() ? mesh.joints[i] : std::array<uint16_t, 4>{};
        const Vector4 w = i < mesh.weights.size() ? mesh.weights[i] : Vector4(1, 0, 0, 0);
        const float weights[4] = {w.x, w.y, w.z, w.w};
        for (int k = 0; k < 4; ++k) {
            // A slot of weight 0 does not move the vertex, so counting it would only swell that
            // joint's box.
            if (weights[k] != 0 && joints[k] < boxes.size())
                Extend(boxes[joints[k]], mesh.positions[i]);
        }
    }
    return boxes;
}

Aabb SkinnedBounds::InstanceBounds(const std::vector<Aabb>& jointBoxes, const float* palette) {
    Aabb out = EmptyBox();
    for (size_t j = 0; j < jointBoxes.size(); ++j) {
        // An empty box's huge inverted bounds must not reach the transform, where they would spoil
        // the union.
        if (Empty(jointBoxes[j]))
            continue;
        const Aabb moved =
            jointBoxes[j].Transformed(Skinning::JointMatrix(palette, static_cast<int>(j)));
        Extend(out, moved.min);
        Extend(out, moved.max);
    }
    return Empty(out) ? Aabb{} : out;
}

}  // namespace platform
