#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/RenderFrame.h"

namespace platform {

// The still opaque meshes of the frames, merged into a few meshes in world space (one a
// material and cell of kCellSize metres, so culling still leaves out what is far off): a
// software rasteriser pays on its main thread for every draw call (state checks, the vertex
// run, binning set-up), and a place is mostly still meshes. No GL here: the backend uploads
// what Update builds and frees what it dissolves.
//
// The rule: a mesh whose draw (mesh, transform, colour, texture, flags, layer) has not changed
// for kStillFrames frames joins the batch of its material and cell. A member missing from a
// frame (its object disabled or destroyed) or whose draw changed dissolves its batch in that
// frame, so it vanishes or moves at once; the others are merged again in the same frame.
// Meshes wider than a cell, see-through ones and colours outside 0..1 are never batched.
// Drawing a batch in place of its members gives the same pixels: the vertices
// are moved by the member's transform and carry its colour.
//
// Cost: Update is O(meshes) a frame (a hash of each draw); building a batch is O(its vertices),
// once, and again whenever one of its members changes or goes. Memory: the batch's vertices
// (36 bytes each) on the CPU until the backend uploads them, then on the GPU, beside the
// members' own buffers (which the shadow pass still draws; those of members casting no shadow
// go unused and the backend frees them).
class StaticBatches {
public:
    static constexpr float kCellSize = 32;
    static constexpr int64_t kStillFrames = 30;

    struct Vertex {
        float position[3], normal[3], uv[2];
        uint8_t color[4];
    };
    struct Batch {
        RenderFrame::MeshDraw material;  // identity model, white colour: drawn as it stands
        std::vector<uint64_t> members;   // the keys of the meshes it holds
        Aabb bounds;                     // in world space
        std::vector<Vertex> vertices;    // until uploaded (then emptied)
        std::vector<uint32_t> indices;
        int indexCount = 0;
        int present = 0;  // members in the frame being updated, unchanged
        bool broken = false;
    };

    void SetEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }

    // Brings the batches up to `frame`: dissolves those whose members changed or went, merges
    // the still meshes into new ones. Afterwards batched(i) says whether frame.meshes[i] is
    // drawn by its batch, built() and dissolved() what the backend must upload and free.
    void Update(const RenderFrame& frame, int64_t frameNumber);
    bool batched(size_t meshIndex) const {
        return meshIndex < m_batched.size() && m_batched[meshIndex] != 0;
    }
    std::unordered_map<uint64_t, Batch>& batches() { return m_batches; }
    const std::vector<uint64_t>& built() const { return m_built; }
    const std::vector<uint64_t>& dissolved() const { return m_dissolved; }
    // Meshes of the last frame drawn by a batch.
    int batchedCount() const { return m_batchedCount; }

private:
    struct Member {
        uint64_t signature = 0;
        int64_t since = 0;     // the frame its draw last changed
        int64_t lastSeen = 0;  // the frame it was last in
        uint64_t group = 0;    // its batch, when inBatch
        bool inBatch = false;
        bool boundsKnown = false, tooBig = false;
        Aabb world;
        size_t index = 0;  // in the frame being updated
    };

    static uint64_t Signature(const RenderFrame::MeshDraw& d);
    static uint64_t MaterialKey(const RenderFrame::MeshDraw& d);
    void MarkMembers(const RenderFrame& frame, int64_t frameNumber);
    void Dissolve(uint64_t group, bool keepCandidates);
    void Build(const RenderFrame& frame, uint64_t group, const std::vector<size_t>& indices);
    void Forget(int64_t frameNumber);

    bool m_enabled = true;
    std::unordered_map<uint64_t, Member> m_members;
    std::unordered_map<uint64_t, Batch> m_batches;
    std::unordered_map<uint64_t, std::vector<size_t>> m_candidates;  // group -> frame indices
    std::vector<uint8_t> m_batched;
    std::vector<uint64_t> m_built, m_dissolved;
    int m_batchedCount = 0;
    int64_t m_frameNumber = 0;
};

}  // namespace platform
