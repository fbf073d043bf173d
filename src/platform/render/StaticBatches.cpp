/*
 * Merges draws that have stayed the same into world-space batches and takes a batch apart as soon
 * as one member changes or is missing. Each Update stamps the member records, dissolves the
 * batches that no longer hold, and only then builds from the candidate lists, which by that time
 * also hold the survivors of dissolved batches. Groups are identified by a hash of material and
 * cell. A group dissolved and rebuilt in one Update appears in both result lists.
 */
#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace platform {

namespace {

// Each result feeds the next call, so the order in which values are mixed matters.
uint64_t BatchMix(uint64_t h, uint64_t v) {
    return (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}
// Hashes the bit pattern: 0.0 and -0.0 count as different, while an unchanged NaN still matches
// itself.
uint64_t BatchMix(uint64_t h, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return BatchMix(h, static_cast<uint64_t>(bits));
}

// A vertex colour byte cannot hold values outside this range. NaN fails the comparisons and is
// refused too.
bool InUnitRange(Color c) {
    return c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1;
}

// Rounds to nearest: 0.5 becomes 127.5 and then 128.
uint8_t BatchByte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
}

// Floor keeps the cells equally wide across zero: -1 falls in cell -1 and 1 in cell 0, where
// truncation would put both in 0.
int64_t CellOf(float v) {
    return static_cast<int64_t>(std::floor(v / StaticBatches::kCellSize));
}

Aabb Union(const Aabb& a, const Aabb& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// The member's vertices in world space, its texture scale and colour baked in.
void AppendMoved(const RenderFrame::MeshDraw& d, StaticBatches::Batch& b) {
    const Mesh& m = *d.mesh;
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale.
    const Matrix4x4 normal = d.model.Inverse().Transpose();
    const uint8_t color[4] = {BatchByte(d.color.r), BatchByte(d.color.g), BatchByte(d.color.b),
                              255};
    // A member's indices count from its own first vertex. With 24 vertices already in the batch,
    // its index 3 becomes 27.
    const auto first = static_cast<uint32_t>(b.vertices.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 p = d.model.MultiplyPoint3x4(m.positions[i]);
        // Normals and texture coordinates may be fewer than the positions; the rest get up and the
        // default Vector2.
        const Vector3 n =
            normal.MultiplyVector(i < m.normals.size() ? m.normals[i] : Vector3::Up());
        const Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
        StaticBatches::Vertex v{{p.x, p.y, p.z},
                                {n.x, n.y, n.z},
                                {uv.x * d.textureScale.x, uv.y * d.textureScale.y},
                                {color[0], color[1], color[2], color[3]}};
        b.vertices.push_back(v);
    }
    for (uint32_t index : m.indices)
        b.indices.push_back(first + index);
}

}  // namespace

// Holds what one draw call must share, since Build takes these fields from the first member.
// Colour, texture scale and transform are left out because they are baked into the vertices.
uint64_t StaticBatches::MaterialKey(const RenderFrame::MeshDraw& d) {
    uint64_t h = BatchMix(0, static_cast<uint64_t>(std::hash<std::string>{}(d.texture)));
    h = BatchMix(h, static_cast<uint64_t>(d.layer));
    return BatchMix(h, static_cast<uint64_t>((d.unlit ? 1 : 0) | (d.receiveShadows ? 2 : 0)));
}

// Covers the shared fields plus those baked in or particular to the mesh. A difference in any of
// them restarts the wait for stillness.
uint64_t StaticBatches::Signature(const RenderFrame::MeshDraw& d) {
    uint64_t h = BatchMix(MaterialKey(d), d.key);
    h = BatchMix(h, d.revision);
    h = BatchMix(h, reinterpret_cast<uintptr_t>(d.mesh));
    for (float f : d.model.m)
        h = BatchMix(h, f);
    for (float f : {d.color.r, d.color.g, d.color.b, d.color.a, d.textureScale.x, d.textureScale.y})
        h = BatchMix(h, f);
    return BatchMix(h, static_cast<uint64_t>(d.castShadows ? 1 : 0));
}

void StaticBatches::Update(const RenderFrame& frame, int64_t frameNumber) {
    m_built.clear();
    m_dissolved.clear();
    m_batched.assign(frame.meshes.size(), 0);
    m_batchedCount = 0;
    // Must be set before any Dissolve, which compares the members' stamps with it.
    m_frameNumber = frameNumber;
    if (!m_enabled) {
        // The member records stay, so meshes that are still unchanged can be merged at once when
        // batching is turned on again.
        while (!m_batches.empty())
            Dissolve(m_batches.begin()->first, false);
        return;
    }
    for (auto& [group, b] : m_batches) {
        b.present = 0;
        b.broken = false;
    }
    // Emptied but not erased, so the vectors keep their capacity; the merge loop skips the empty
    // ones.
    for (auto& [group, indices] : m_candidates)
        indices.clear();
    MarkMembers(frame, frameNumber);
    // Collected first because Dissolve erases from the map being walked here.
    std::vector<uint64_t> gone;
    for (const auto& [group, b] : m_batches) {
        if (b.broken || b.present != static_cast<int>(b.members.size()))
            gone.push_back(group);
    }
    for (uint64_t group : gone)
        Dissolve(group, true);
    // A still mesh joining a cell that has its batch already: the batch is merged again with it.
    for (auto& [group, indices] : m_candidates) {
        if (indices.empty())
            continue;
        // The group is already a key of m_candidates, so Dissolve adds no entry during this loop;
        // it appends the old members to `indices`.
        if (m_batches.contains(group))
            Dissolve(group, true);
        // A lone mesh would save no draw call. When a batch of two loses one, the other is drawn
        // by itself until a neighbour joins it.
        if (indices.size() >= 2)
            Build(frame, group, indices);
    }
    for (uint8_t b : m_batched)
        m_batchedCount += b;
    if (frameNumber % 64 == 0)
        Forget(frameNumber);
}

void StaticBatches::MarkMembers(const RenderFrame& frame, int64_t frameNumber) {
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const RenderFrame::MeshDraw& d = frame.meshes[i];
        // A new key gets a default record, whose signature of 0 normally differs, so it starts out
        // as changed.
        Member& m = m_members[d.key];
        m.lastSeen = frameNumber;
        m.index = i;
        const uint64_t signature = Signature(d);
        if (signature != m.signature) {
            m.signature = signature;
            m.since = frameNumber;
            m.boundsKnown = false;
            if (m.inBatch)
                m_batches[m.group].broken = true;
            continue;
        }
        if (m.inBatch) {
            ++m_batches[m.group].present;
            m_batched[i] = 1;
            continue;
        }
        // A draw last changed in frame 100 is skipped up to frame 130 (a difference of 30) and can
        // join from frame 131.
        if (d.mesh == nullptr || d.color.a < 1 || !InUnitRange(d.color) ||
            frameNumber - m.since <= kStillFrames)
            continue;
        // The box is computed once and stays valid until the signature changes.
        if (!m.boundsKnown) {
            m.world = Aabb::Around(d.mesh->positions.data(), d.mesh->positions.size())
                          .Transformed(d.model);
            const Vector3 size = m.world.max - m.world.min;
            // A mesh without vertices is ruled out here as well; one exactly a cell wide is
            // allowed.
            m.tooBig = d.mesh->positions.empty() || std::max({size.x, size.y, size.z}) > kCellSize;
            m.boundsKnown = true;
        }
        if (m.tooBig)
            continue;
        // The centre alone picks the cell: x = 40 gives cell 1. Given the size limit, a member
        // reaches at most 16 past its cell's edge.
        const Vector3 c = m.world.center();
        uint64_t group = BatchMix(MaterialKey(d), static_cast<uint64_t>(CellOf(c.x)));
        group = BatchMix(BatchMix(group, static_cast<uint64_t>(CellOf(c.y))),
                         static_cast<uint64_t>(CellOf(c.z)));
        m.group = group;
        m_candidates[group].push_back(i);
    }
}

// Frees a batch; with keepCandidates its members in this frame, unchanged, are merged again.
void StaticBatches::Dissolve(uint64_t group, bool keepCandidates) {
    auto it = m_batches.find(group);
    if (it == m_batches.end())
        return;
    for (uint64_t key : it->second.members) {
        auto member = m_members.find(key);
        if (member == m_members.end())
            continue;
        Member& m = member->second;
        m.inBatch = false;
        // Only a member seen in this frame has a current index, and one changed in this frame must
        // wait again.
        const bool here = m.lastSeen == m_frameNumber && m.since != m_frameNumber;
        if (!here)
            continue;
        // Back to being drawn by itself, unless Build sets the flag again later in this Update.
        m_batched[m.index] = 0;
        if (keepCandidates)
            m_candidates[group].push_back(m.index);
    }
    m_batches.erase(it);
    m_dissolved.push_back(group);
}

void StaticBatches::Build(const RenderFrame& frame, uint64_t group,
                          const std::vector<size_t>& indices) {
    Batch& b = m_batches[group];
    b = {};
    b.material = frame.meshes[indices.front()];
    // The geometry is in the batch's own vectors, and the neutral values below keep baked
    // transform, colour and scale from being applied twice.
    b.material.mesh = nullptr;
    b.material.key = group;
    b.material.model = Matrix4x4::Identity();
    b.material.color = Color::White();
    b.material.textureScale = {1, 1};
    bool first = true;
    for (size_t i : indices) {
        const RenderFrame::MeshDraw& d = frame.meshes[i];
        Member& m = m_members[d.key];
        m.inBatch = true;
        m.group = group;
        b.members.push_back(d.key);
        // The first box is copied so that the default one does not widen the result.
        b.bounds = first ? m.world : Union(b.bounds, m.world);
        first = false;
        AppendMoved(d, b);
        m_batched[i] = 1;
    }
    b.indexCount = static_cast<int>(b.indices.size());
    b.present = static_cast<int>(b.members.size());
    m_built.push_back(group);
}

// Drops what is known of meshes gone for a while, so destroyed objects cost nothing.
void StaticBatches::Forget(int64_t frameNumber) {
    std::erase_if(m_members, [&](const auto& entry) {
        return !entry.second.inBatch && frameNumber - entry.second.lastSeen > 120;
    });
    std::erase_if(m_candidates, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace platform
