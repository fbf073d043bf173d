/*
 * Draws a RenderFrame with OpenGL or GLES and shows it in the window. Draw uploads bones and
 * static batches, fills the shadow map, then draws each camera (opaque meshes, skinned meshes,
 * sky, blended things) and finally the UI, before unused meshes are freed and the buffers swapped.
 * GPU copies of meshes are cached and uploaded again only when their revision changes. The passes
 * share one draw list, refilled by each CollectMeshes call, and GL state that a pass changes is
 * put back for the next one.
 */
#include "platform/render/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/GLFont.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLShaders.h"
#include "platform/render/GLTextures.h"
#include "platform/render/SkinnedBounds.h"
#include "platform/render/Skinning.h"
#include "platform/window/Window.h"

namespace platform {

namespace {

// A phone-sized shadow map: over the default 40 m shadow distance a texel is about 5 cm, and
// the filtered lookup of the lit shader hides its steps.
constexpr int kShadowSize = 1024;
// The shadow map's box moves in steps of this many texels, so the place's shadow, drawn once,
// serves every frame until the camera crosses a step (and its texels never shimmer).
constexpr float kShadowSnapTexels = 64;
// A caster whose transform has not changed for this many frames is part of the place and is
// drawn into the reused map of still casters; one that moves is drawn every frame.
constexpr int64_t kStillFrames = 30;
// The front slice of the depth range that an overlay camera (the first-person weapon) draws
// in: 2^24 / 64 depth steps are plenty for a gun and arms.
constexpr float kOverlayDepth = 1.0f / 64;

// The running hash is multiplied at each step, so the order of the values matters; the added
// constant makes even a zero value change the result.
uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}
// Hashes the exact bits of the floats, so the slightest change of a transform gives another
// signature.
uint64_t Mix(uint64_t h, const Matrix4x4& m) {
    for (float f : m.m) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = Mix(h, bits);
    }
    return h;
}

// Returns with the texture still bound, which the constructor uses to set further parameters on
// it. Both shadow maps come from here and so have the same size and format, as a depth blit
// between them requires.
unsigned int DepthTexture() {
    unsigned int t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

unsigned int DepthFramebuffer(unsigned int depth) {
    unsigned int fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return fbo;
}

void SetMatrix(const GLProgram& p, const char* name, const Matrix4x4& m) {
    // Passed without transposing, so the matrix has to be stored column by column.
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.m);
}
void SetColor3(const GLProgram& p, const char* name, Color c, float scale = 1) {
    glUniform3f(p.Uniform(name), c.r * scale, c.g * scale, c.b * scale);
}
void SetVec3(const GLProgram& p, const char* name, Vector3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

// The upper 3x3 of the inverse transpose, so normals stay normal under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // With a scale of (2, 1, 1), a normal (1, 1, 0) becomes (0.5, 1, 0): it leans away from the
    // stretched axis, where the plain model matrix would lean it towards it. The output is column
    // by column, as glUniformMatrix3fv gets it.
    const Matrix4x4 n = model.Inverse().Transpose();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = n(r, c);
    }
}

// A skinned mesh as one draw: the vertices its submeshes use, each carrying its submesh's
// colour (a vertex two submeshes of different colours share is split), in the order the
// submeshes use them, unused ones left out; `indices` are all the submeshes' triangles,
// renumbered. One instanced draw a pass then shades each vertex once an instance (a draw a
// submesh shaded its whole index range each time). Returns the old index of each vertex.
std::vector<uint32_t> SubmeshOrder(const SkinnedMesh& m, std::vector<uint32_t>& indices,
                                   std::vector<Color>& colors) {
    // newIndex[old] is the latest copy of an old vertex. If vertex 7 is used by a red submesh and
    // then a blue one, it gets two new indices and the entry ends on the blue copy; a later red
    // submesh would make a third copy rather than find the first.
    constexpr uint32_t kUnset = 0xffffffffu;
    std::vector<uint32_t> newIndex(m.positions.size(), kUnset), order;
    indices.clear();
    colors.clear();
    for (const SkinnedMesh::Submesh& s : m.submeshes) {
        // A submesh range running past the index list is cut at its end.
        const uint32_t end = std::min<uint32_t>(s.firstIndex + s.indexCount,
                                                static_cast<uint32_t>(m.indices.size()));
        for (uint32_t k = s.firstIndex; k < end; ++k) {
            const uint32_t old = m.indices[k];
            // An index outside the mesh still adds one entry, so the indices after it keep their
            // places in their triangles.
            if (old >= newIndex.size()) {
                indices.push_back(0);  // outside the mesh: the submesh is drawn as it was
                continue;
            }
            uint32_t& v = newIndex[old];
            // kUnset is tested first, since it is no valid position in `colors`.
            if (v == kUnset || !(colors[v] == s.color)) {
                v = static_cast<uint32_t>(order.size());
                order.push_back(old);
                colors.push_back(s.color);
            }
            indices.push_back(v);
        }
    }
    return order;
}

// Clamps before scaling, so values outside 0 to 1 cannot wrap; 0.5 gives 127.5, rounded to 128.
uint8_t Byte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
}

// The first three entries of a view matrix's row are one of the viewer's axes in world space: 0 is
// right, 1 is up, and 2 points backward, which is why ShadowGridFor subtracts it to go ahead.
Vector3 ViewRow(const Matrix4x4& view, int row) {
    return {view(row, 0), view(row, 1), view(row, 2)};
}

}  // namespace

// Builds the programs first and stops at once if any failed, with the collected logs in `error`.
// m_ok is set only at the very end, so an early return never reports success.
GLRenderBackend::GLRenderBackend(Window& window, std::string& error) : m_window(window) {
    const bool gles = window.gles();
    auto program = [&](const char* vertex, const char* fragment) {
        return std::make_unique<GLProgram>(vertex, fragment, gles, error);
    };
    m_lit = program(GLShaders::kLitVertex, GLShaders::kLitFragment);
    // Same sources as m_lit with a define in front of the fragment body. The joined string is a
    // temporary that lives until the call returns, long enough for the program to be compiled.
    m_litTextured =
        program(GLShaders::kLitVertex,
                (std::string(GLShaders::kTexturedDefine) + GLShaders::kLitFragment).c_str());
    m_shadow = program(GLShaders::kShadowVertex, GLShaders::kShadowFragment);
    m_sky = program(GLShaders::kSkyVertex, GLShaders::kSkyFragment);
    m_flat = program(GLShaders::kFlatVertex, GLShaders::kFlatFragment);
    m_skinned = program(GLShaders::kSkinnedVertex, GLShaders::kLitFragment);
    m_skinnedShadow = program(GLShaders::kSkinnedShadowVertex, GLShaders::kShadowFragment);
    if (m_lit->id() == 0 || m_litTextured->id() == 0 || m_shadow->id() == 0 || m_sky->id() == 0 ||
        m_flat->id() == 0 || m_skinned->id() == 0 || m_skinnedShadow->id() == 0) {
        error = "cannot build the GL shaders: " + error;
        return;
    }
    m_textures = std::make_unique<GLTextures>();
    m_font = std::make_unique<GLFont>();

    glGenVertexArrays(1, &m_flatVao);
    glGenBuffers(1, &m_flatVbo);
    glBindVertexArray(m_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_flatVbo);
    // A FlatVertex is nine floats: position at 0, uv at 3, colour at 5. The slots 0, 2 and 3 are
    // the ones GLProgram binds to aPos, aUv and aColor.
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));

    // One triangle that covers the whole screen: its long edge runs from (3, -1) to (-1, 3)
    // through the corner (1, 1), so the square from -1 to 1 lies inside and there is no diagonal
    // seam.
    const float tri[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glGenVertexArrays(1, &m_skyVao);
    glGenBuffers(1, &m_skyVbo);
    glBindVertexArray(m_skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    // The map the lit shaders sample. The parameters below apply to it because DepthTexture leaves
    // it bound.
    m_shadowDepth = DepthTexture();
    // Compared in the sampler, filtered: one lookup gives the lit share of four texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_shadowFbo = DepthFramebuffer(m_shadowDepth);
    // The second map holds the still casters alone. It is only drawn into and copied from, never
    // sampled, so it needs no comparison mode.
    m_stillShadowDepth = DepthTexture();
    m_stillShadowFbo = DepthFramebuffer(m_stillShadowDepth);
    m_ok = glGetError() == GL_NO_ERROR;
    if (!m_ok)
        error = "GL set-up failed";
}

// The GL context must be current here and until the members are gone: the programs, the textures
// and the font are released by their own destructors after this body.
GLRenderBackend::~GLRenderBackend() {
    for (auto& [key, m] : m_meshes)
        FreeMesh(m);
    for (auto& [key, m] : m_batchMeshes)
        FreeMesh(m);
    for (auto& [key, m] : m_skinnedMeshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (!m_boneTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_boneTextures.size()), m_boneTextures.data());
    if (!m_visibleBoneTextures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m_visibleBoneTextures.size()),
                         m_visibleBoneTextures.data());
    }
    glDeleteVertexArrays(1, &m_flatVao);
    glDeleteBuffers(1, &m_flatVbo);
    glDeleteVertexArrays(1, &m_skyVao);
    glDeleteBuffers(1, &m_skyVbo);
    glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteTextures(1, &m_shadowDepth);
    glDeleteFramebuffers(1, &m_stillShadowFbo);
    glDeleteTextures(1, &m_stillShadowDepth);
    if (m_fragmentQuery != 0)
        glDeleteQueries(1, &m_fragmentQuery);
}

int GLRenderBackend::width() const {
    // At least 1, so a window with no drawable area gives no zero-sized viewport or projection.
    return std::max(m_window.drawableWidth(), 1);
}
int GLRenderBackend::height() const {
    return std::max(m_window.drawableHeight(), 1);
}

// Finds or makes the GPU copy of a mesh and marks it as used in this frame, which keeps it from
// eviction. Vertices are uploaded only for a new entry or a changed revision. Draw lists keep
// pointers to the returned entries while later calls add more, so the container must not move its
// elements.
GLRenderBackend::GpuMesh& GLRenderBackend::MeshFor(const RenderFrame::MeshDraw& d) {
    GpuMesh& g = m_meshes[d.key];
    g.lastUsed = m_frameNumber;
    if (g.vao != 0 && g.revision == d.revision)
        return g;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        g.lastModel = d.model;  // a new mesh counts as still until it moves
    }
    g.revision = d.revision;
    const Mesh& m = *d.mesh;
    std::vector<float> data;
    data.reserve(m.positions.size() * 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // A mesh may have fewer normals or uvs than positions: a missing normal points up and a
        // missing uv is zero.
        const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::Up();
        const Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
        data.insert(data.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y,
                                 n.z, uv.x, uv.y});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it is made while g.vao is bound;
    // draws then need to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(m.indices.size());
    // In the mesh's own space. Callers move the box by the draw's model matrix before testing it,
    // so a moving mesh needs no upload.
    g.bounds = Aabb::Around(m.positions.data(), m.positions.size());
    return g;
}

void GLRenderBackend::FreeMesh(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    // With vao back at 0, the entry would count as new and get fresh buffers if it were filled
    // again.
    g.vao = g.vbo = g.ibo = 0;
}

// Brings the GPU copies of the static batches in line with m_static. Dissolved groups are freed
// first, so a group that is also in the built list ends up with its new mesh. This must run before
// any opaque pass: CollectMeshes looks up a GPU mesh for every batch and expects to find it.
void GLRenderBackend::UpdateBatches(const RenderFrame& frame) {
    m_static.Update(frame, m_frameNumber);
    for (uint64_t group : m_static.dissolved()) {
        auto it = m_batchMeshes.find(group);
        if (it != m_batchMeshes.end()) {
            FreeMesh(it->second);
            m_batchMeshes.erase(it);
        }
    }
    for (uint64_t group : m_static.built())
        UploadBatch(m_batchMeshes[group], m_static.batches().at(group));
    m_stats.batchedMeshes = m_static.batchedCount();
}

// The batch's vertices go to the GPU and leave the CPU: a batch is built again, not updated.
void GLRenderBackend::UploadBatch(GpuMesh& g, StaticBatches::Batch& b) {
    using Vertex = StaticBatches::Vertex;
    // A group that is built again keeps its GL objects and only gets new contents.
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex)),
                 b.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)), b.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Colours are four normalised bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glBindVertexArray(0);
    g.indexCount = b.indexCount;
    g.bounds = b.bounds;
    b.vertices = {};
    b.indices = {};
}

// Fills m_drawList with what one pass has to draw: the right layers, the right kind, and a box
// that reaches into the view. The list is shared and each call replaces it, so a caller that needs
// its items later must copy them, as ShadowPass does. `culled` counts only meshes rejected by the
// view, not those rejected by layer or kind.
void GLRenderBackend::CollectMeshes(const RenderFrame& frame, MeshPass pass, uint32_t mask,
                                    const Frustum& view, Vector3 eye, int& culled) {
    m_drawList.clear();
    // Only the opaque pass draws batches. In the shadow pass their members are taken one by one,
    // since each caster is judged still or moving on its own.
    const bool batches = pass == MeshPass::Opaque;
    if (batches) {
        for (auto& [group, b] : m_static.batches()) {
            // Only the low five bits of the layer are used, so layer 33 tests the same bit as
            // layer 1 and the shift stays within 32 bits.
            if ((mask & (1u << (b.material.layer & 31))) == 0)
                continue;
            GpuMesh& g = m_batchMeshes.at(group);
            // A batch's bounds are tested as they are, without a model matrix, so they have to be
            // in world space.
            if (!view.Intersects(g.bounds)) {
                // Counted in meshes, not in batches, so the figure compares with that of unbatched
                // meshes.
                culled += static_cast<int>(b.members.size());
                continue;
            }
            m_drawList.push_back({&b.material, &g, (g.bounds.center() - eye).sqrMagnitude()});
        }
    }
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const RenderFrame::MeshDraw& d = frame.meshes[i];
        if (batches && m_static.batched(i))
            continue;
        // Alpha alone decides: below 1 a mesh is blended. The comparison below also keeps such
        // meshes out of the shadow casters, because that pass is not the transparent one.
        const bool transparent = d.color.a < 1;
        if ((mask & (1u << (d.layer & 31))) == 0 || transparent != (pass == MeshPass::Transparent))
            continue;
        if (pass == MeshPass::ShadowCasters && (!d.castShadows || d.unlit))
            continue;
        GpuMesh& g = MeshFor(d);
        const Aabb world = g.bounds.Transformed(d.model);
        if (!view.Intersects(world)) {
            ++culled;
            continue;
        }
        m_drawList.push_back({&d, &g, (world.center() - eye).sqrMagnitude()});
    }
    // The order of casters has no effect: the depth test keeps the nearest depth and the
    // signatures are summed.
    if (pass == MeshPass::ShadowCasters)
        return;
    const bool nearestFirst = pass == MeshPass::Opaque;
    // Opaque meshes go nearest first, so the depth test rejects hidden pixels before they are
    // shaded; blended ones go farthest first, as blending needs. The sort is stable, so meshes at
    // equal distance keep the frame's order and do not swap from one frame to the next.
    std::stable_sort(
        m_drawList.begin(), m_drawList.end(), [nearestFirst](const DrawItem& a, const DrawItem& b) {
            return nearestFirst ? a.sqrDistance < b.sqrDistance : a.sqrDistance > b.sqrDistance;
        });
}

// Frees meshes not used for more than 120 frames: one last used in frame 100 goes in frame 221.
// Batch meshes are not aged here; they go when their group dissolves. Draw calls this after the
// last pass, because the draw lists point into m_meshes.
void GLRenderBackend::EvictUnusedMeshes() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (m_frameNumber - it->second.lastUsed > 120) {
            FreeMesh(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_skinnedMeshes.begin(); it != m_skinnedMeshes.end();) {
        if (m_frameNumber - it->second.lastUsed > 120) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = m_skinnedMeshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds or builds the GPU copy of a skinned mesh by its id. The submeshes become one vertex and
// one index list through SubmeshOrder, so an instanced draw call covers the whole mesh.
GLRenderBackend::GpuSkinnedMesh& GLRenderBackend::SkinnedMeshFor(const SkinnedMesh& m) {
    GpuSkinnedMesh& g = m_skinnedMeshes[m.id];
    g.lastUsed = m_frameNumber;
    if (g.vao != 0)
        return g;  // a SkinnedMesh never changes
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // Per vertex: position, normal, uv (8 floats), four joints (16-bit), four weights.
    struct Vertex {
        // 60 bytes a vertex: 32 for the eight floats, 8 for the joints, 16 for the weights and 4
        // for the colour.
        float position[3], normal[3], uv[2];
        uint16_t joints[4];
        float weights[4];
        uint8_t color[4];
    };
    std::vector<uint32_t> indices;
    std::vector<Color> colors;
    const std::vector<uint32_t> order = SubmeshOrder(m, indices, colors);
    std::vector<Vertex> data(order.size());
    for (size_t v = 0; v < data.size(); ++v) {
        const size_t i = order[v];
        const Vector3 p = m.positions[i];
        const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::Up();
        const Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
        // A vertex without joints or weights follows joint 0 with full weight, so it still moves
        // with the mesh.
        const std::array<uint16_t, 4> j =
            i < m.joints.size() ? m.joints[i] : std::array<uint16_t, 4>{};
        const Vector4 w = i < m.weights.size() ? m.weights[i] : Vector4(1, 0, 0, 0);
        data[v] = {{p.x, p.y, p.z},
                   {n.x, n.y, n.z},
                   {uv.x, uv.y},
                   {j[0], j[1], j[2], j[3]},
                   {w.x, w.y, w.z, w.w},
                   {Byte(colors[v].r), Byte(colors[v].g), Byte(colors[v].b), Byte(colors[v].a)}};
    }
    g.indexCount = static_cast<int>(indices.size());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)),
                 data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(4);
    // The integer variant keeps joint numbers as integers; glVertexAttribPointer would turn them
    // into floats.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, weights)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // Kept for UploadBones, which combines them with each instance's pose to get the instance's
    // box.
    g.jointBoxes = SkinnedBounds::JointBoxes(m);
    return g;
}

namespace {
// Texels here are rows of matrices, so they must be read exactly: filtering would mix neighbouring
// joints. The minifying filter also has to be one without mipmaps, since only level 0 is ever
// filled.
unsigned int BoneTexture() {
    unsigned int t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

// Sends each batch's poses to a texture of its own and works out a box for every instance. It must
// run before the shadow and camera passes, whose BindVisible reads both. The list of textures
// grows to the largest number of batches seen and is then reused.
void GLRenderBackend::UploadBones(const RenderFrame& frame) {
    while (m_boneTextures.size() < frame.skinned.size())
        m_boneTextures.push_back(BoneTexture());
    // The textures handed out for partly visible batches may be used again from the first one.
    m_visibleBoneTexturesUsed = 0;
    m_instanceBounds.resize(frame.skinned.size());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const RenderFrame::SkinnedBatch& b = frame.skinned[i];
        // A batch of 12 instances with 40 joints makes a texture 120 texels wide and 12 high.
        glBindTexture(GL_TEXTURE_2D, m_boneTextures[i]);
        // Three RGBA texels a joint (its matrix rows), a row of texels an instance.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, b.mesh->jointCount() * 3, b.instances, 0,
                     GL_RGBA, GL_FLOAT, b.palette.data());
        const std::vector<Aabb>& joints = SkinnedMeshFor(*b.mesh).jointBoxes;
        // The floats of one instance's pose, so the pose of instance k starts at stride * k.
        const size_t stride = static_cast<size_t>(b.mesh->jointCount()) * Skinning::kFloatsPerJoint;
        m_instanceBounds[i].clear();
        for (int k = 0; k < b.instances; ++k) {
            m_instanceBounds[i].push_back(
                SkinnedBounds::InstanceBounds(joints, b.palette.data() + stride * k));
        }
    }
}

// Each pass draws only the instances its view reaches: their rows are copied into a texture
// of their own (a few kilobytes) unless all or none are in view.
int GLRenderBackend::BindVisible(const GLProgram& program, const RenderFrame& frame, size_t i,
                                 const Frustum& view) {
    const RenderFrame::SkinnedBatch& b = frame.skinned[i];
    const size_t stride = static_cast<size_t>(b.mesh->jointCount()) * Skinning::kFloatsPerJoint;
    // Visible poses are packed from row 0: of five instances with only 1 and 3 in view, their
    // poses become rows 0 and 1 and the call returns 2. `program` must be in use already, because
    // the sampler uniform is set on the current program.
    m_visiblePalette.clear();
    int visible = 0;
    for (int k = 0; k < b.instances; ++k) {
        if (!view.Intersects(m_instanceBounds[i][static_cast<size_t>(k)]))
            continue;
        const float* rows = b.palette.data() + stride * static_cast<size_t>(k);
        m_visiblePalette.insert(m_visiblePalette.end(), rows, rows + stride);
        ++visible;
    }
    // Added up over all passes, so an instance out of view of both the light and a camera counts
    // twice.
    m_stats.skinnedCulled += b.instances - visible;
    // Three outcomes: all in view uses the batch's full texture, none in view binds nothing and
    // the caller skips the draw, and anything between gets a packed texture below.
    if (visible == b.instances)
        BindBatch(program, i);
    if (visible == 0 || visible == b.instances)
        return visible;
    // Each partly visible batch takes another texture within the frame, so an upload does not
    // overwrite one that an earlier draw of the same frame reads.
    if (m_visibleBoneTexturesUsed == m_visibleBoneTextures.size())
        m_visibleBoneTextures.push_back(BoneTexture());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, m_visibleBoneTextures[m_visibleBoneTexturesUsed++]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, b.mesh->jointCount() * 3, visible, 0, GL_RGBA,
                 GL_FLOAT, m_visiblePalette.data());
    // Back to unit 0, where the other passes bind their colour textures without selecting a unit.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program.Uniform("uBones"), 2);
    return visible;
}

void GLRenderBackend::BindBatch(const GLProgram& program, size_t batch) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, m_boneTextures[batch]);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program.Uniform("uBones"), 2);
}

// Runs inside ShadowPass and relies on its framebuffer, viewport and polygon offset. Skinned
// casters are drawn anew each frame and never enter the still map.
void GLRenderBackend::SkinnedShadows(const RenderFrame& frame, const Matrix4x4& lightViewProj) {
    m_skinnedShadow->Use();
    SetMatrix(*m_skinnedShadow, "uLightViewProj", lightViewProj);
    // The light's box works as a view volume like a camera's, so the same test finds the instances
    // that can cast into the map.
    const Frustum view(lightViewProj);
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const RenderFrame::SkinnedBatch& b = frame.skinned[i];
        if (!b.castShadows)
            continue;
        const int instances = BindVisible(*m_skinnedShadow, frame, i, view);
        if (instances == 0)
            continue;
        const GpuSkinnedMesh& g = SkinnedMeshFor(*b.mesh);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
        ++m_skinnedDrawCalls;
    }
}

void GLRenderBackend::DrawSkinned(const RenderFrame& frame, const RenderFrame::CameraView& c,
                                  const Matrix4x4& lightViewProj) {
    if (frame.skinned.empty())
        return;
    const RenderFrame::Lighting& l = frame.lighting;
    m_skinned->Use();
    // The skinned program has the same fragment shader as m_lit and therefore takes the same light
    // and camera uniforms.
    SetLitUniforms(*m_skinned, frame, c, lightViewProj);
    glUniform2f(m_skinned->Uniform("uTexScale"), 1, 1);
    glUniform1i(m_skinned->Uniform("uUnlit"), 0);
    glUniform4f(m_skinned->Uniform("uColor"), 1, 1, 1, 1);  // the submeshes' are per vertex
    glBindTexture(GL_TEXTURE_2D, m_textures->Get(""));
    const Frustum view(c.projection * c.view);
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const RenderFrame::SkinnedBatch& b = frame.skinned[i];
        if ((c.cullingMask & (1u << (b.layer & 31))) == 0)
            continue;
        const int instances = BindVisible(*m_skinned, frame, i, view);
        if (instances == 0)
            continue;
        // Set for each batch, because receiving shadows is a property of the batch, while the
        // light is the frame's.
        glUniform1i(m_skinned->Uniform("uShadows"),
                    (l.hasLight && l.shadows && b.receiveShadows) ? 1 : 0);
        const GpuSkinnedMesh& g = SkinnedMeshFor(*b.mesh);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
        ++m_skinnedDrawCalls;
    }
}

// Draws one frame. The order matters: bones and batches are uploaded before any pass uses them,
// the shadow map is filled before the cameras sample it, and the UI comes last so that it lies on
// top. The statistics start from zero here, so they describe one frame.
void GLRenderBackend::Draw(const RenderFrame& frame) {
    ++m_frameNumber;
    m_skinnedDrawCalls = 0;
    m_stats = {};
    if (m_fragmentQuery != 0)
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, m_fragmentQuery);
    // The size is taken once, so every pass and the later read-back agree on it even if the window
    // changes meanwhile.
    m_frameW = width(), m_frameH = height();
    UploadBones(frame);
    UpdateBatches(frame);
    // Both sides of every triangle are drawn, in the shadow maps too.
    glDisable(GL_CULL_FACE);
    const Matrix4x4 lightViewProj = ShadowPass(frame);
    bool screenCleared = false;
    for (size_t i = 0; i < frame.cameras.size(); ++i) {
        const RenderFrame::CameraView& camera = frame.cameras[i];
        screenCleared = screenCleared || camera.target.empty();
        // A camera and the overlay right after it are drawn as a pair, and the extra step skips
        // the overlay. With a scene camera and two overlays, the first two are paired and the
        // third is drawn on its own over a cleared depth buffer.
        if (i + 1 < frame.cameras.size() && IsOverlay(camera, frame.cameras[i + 1])) {
            DrawWithOverlay(frame, camera, frame.cameras[i + 1], lightViewProj);
            ++i;
        } else {
            DrawCamera(frame, camera, lightViewProj);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_frameW, m_frameH);
    // No camera drew to the window, so its old contents would otherwise show behind the UI.
    if (!screenCleared) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawUI(frame);
    if (m_fragmentQuery != 0) {
        // The result is not read here, which could make the CPU wait for the GPU; Finish collects
        // it.
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        m_fragmentQueryPending = true;
    }
    m_hasFrame = true;
    // After the last use of the draw lists, which hold pointers to the meshes that may be freed.
    EvictUnusedMeshes();
    Present();
}

// The box the shadow map covers: ahead of the main camera, moved in whole snap steps along
// the light's axes (across the light in steps of kShadowSnapTexels; along it, which only
// shifts the depths, in coarse steps, so that a box moved across the light keeps the depths
// of its still map and the map can be scrolled).
GLRenderBackend::ShadowGrid GLRenderBackend::ShadowGridFor(const RenderFrame& frame) const {
    const RenderFrame::Lighting& l = frame.lighting;
    Vector3 centre;
    for (const auto& c : frame.cameras) {
        if (!c.target.empty())
            continue;
        // The first camera that draws to the window decides; without one the centre stays at the
        // origin. At a shadow distance of 40 the centre lies 16 ahead of the camera. ShadowBox
        // reaches 24 to each side of it, so with the light across the view the map covers from
        // about 8 behind the camera to 40 ahead.
        centre = c.position - ViewRow(c.view, 2) * (l.shadowDistance * 0.4f);
        break;
    }
    ShadowGrid g;
    g.range = std::max(l.shadowDistance, 1.0f);
    g.direction = l.direction.normalized();
    const Matrix4x4 axes = Matrix4x4::View({}, Quaternion::LookRotation(g.direction));
    // For a range of 40 the box is 48 wide, a texel is 48 / 1024 and 64 texels make a step of 3. A
    // centre 10 along the axis gives lround(3.33) = 3, so the box sits at 9. ShadowBox has to use
    // the same formula, or the steps would no longer match whole texels.
    const float step = g.range * 1.2f / kShadowSize * kShadowSnapTexels;
    g.x = static_cast<int>(std::lround(Vector3::Dot(centre, ViewRow(axes, 0)) / step));
    g.y = static_cast<int>(std::lround(Vector3::Dot(centre, ViewRow(axes, 1)) / step));
    // Along the light the step is half the range, 20 for a range of 40, so this number changes
    // rarely.
    g.z = static_cast<int>(std::lround(Vector3::Dot(centre, ViewRow(axes, 2)) / (g.range * 0.5f)));
    return g;
}

// Rebuilds the light's matrix from the whole-number grid. Equal grids give equal matrices, which
// is why ShadowPass can keep only the grid of the still map and make its old box again when
// needed.
Matrix4x4 GLRenderBackend::ShadowBox(const ShadowGrid& g) {
    const Quaternion rotation = Quaternion::LookRotation(g.direction);
    const Matrix4x4 axes = Matrix4x4::View({}, rotation);
    const float step = g.range * 1.2f / kShadowSize * kShadowSnapTexels;
    const Vector3 snapped = ViewRow(axes, 0) * (static_cast<float>(g.x) * step) +
                            ViewRow(axes, 1) * (static_cast<float>(g.y) * step) +
                            ViewRow(axes, 2) * (static_cast<float>(g.z) * g.range * 0.5f);
    // The viewpoint stands two ranges back against the light and the depth reaches four ranges, so
    // casters well in front of the visible area still fall into the map. For a range of 40 that is
    // 80 back and 160 deep.
    const Matrix4x4 view = Matrix4x4::View(snapped - g.direction * (g.range * 2), rotation);
    const float half = g.range * 0.6f;
    const Matrix4x4 proj = Matrix4x4::Ortho(-half, half, -half, half, 0.1f, g.range * 4);
    return proj * view;
}

// Marks a caster moving when its transform changed since the last frame.
bool GLRenderBackend::StillCaster(const DrawItem& item) {
    // Updates the mesh's record as well as reading it. A caster that moved in frame 100 is still
    // again from frame 131 on; until then it is drawn with the moving ones.
    GpuMesh& g = *item.gpu;
    if (!(g.lastModel == item.draw->model)) {
        g.lastModel = item.draw->model;
        g.lastMoved = m_frameNumber;
    }
    return m_frameNumber - g.lastMoved > kStillFrames;
}

// Draws into whatever framebuffer, viewport and scissor are set. The shadow program must be in use
// with its light matrix set, since only the model matrix changes here.
void GLRenderBackend::DrawCasters(const std::vector<DrawItem>& items) {
    const int model = m_shadow->Uniform("uModel");
    for (const DrawItem& item : items) {
        glUniformMatrix4fv(model, 1, GL_FALSE, item.draw->model.m);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.shadowDraws;
    }
}

// A still caster's share of a map's signature; summed, so the order of the casters is free.
uint64_t GLRenderBackend::CasterSignature(const DrawItem& item) {
    // Covers which mesh it is, its contents and its place, so a change in any of them makes the
    // still map out of date.
    return Mix(Mix(Mix(0, item.draw->key), item.draw->revision), item.draw->model);
}

// The signature of the still casters reaching into `box`, of all the frame's casters (the box
// of an old map, which the frame's caster list need not cover). A caster outside this frame's
// box counts as still only if it stands where it stood when last seen.
uint64_t GLRenderBackend::StillSignatureInside(const RenderFrame& frame, const Matrix4x4& box) {
    const Frustum view(box);
    uint64_t signature = 0;
    for (const RenderFrame::MeshDraw& d : frame.meshes) {
        // The same conditions by which CollectMeshes picks shadow casters. They have to stay
        // alike: a caster counted on one side only would make the sums differ and force a full
        // redraw.
        if (!d.castShadows || d.unlit || d.color.a < 1)
            continue;
        // May upload a mesh seen for the first time, and counts as a use for eviction.
        GpuMesh& g = MeshFor(d);
        if (!view.Intersects(g.bounds.Transformed(d.model)))
            continue;
        // A moving caster is in no still map: one that moved since the map was drawn drops out
        // of the sum, which then differs.
        if (g.lastModel == d.model && m_frameNumber - g.lastMoved > kStillFrames)
            signature += CasterSignature({&d, &g, 0});
    }
    return signature;
}

bool GLRenderBackend::InsideBox(const DrawItem& item, const Matrix4x4& box) {
    const Aabb world = item.gpu->bounds.Transformed(item.draw->model);
    const Vector3 lo = world.min, hi = world.max;
    // The three bits of `corner` choose the low or high end on each axis: corner 5 is binary 101
    // and takes hi.x, lo.y, hi.z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                        (corner & 4) ? hi.z : lo.z};
        const Vector3 q = box.MultiplyPoint(p);
        // Depth is left out, because a scroll only moves the box across the light. A caster wholly
        // inside the old box cannot reach the newly uncovered strips, which lie outside it.
        if (std::fabs(q.x) > 1 || std::fabs(q.y) > 1)
            return false;
    }
    return true;
}

// The still map moved across the light by whole steps: what the old map and the new one share
// is copied over, shifted, and only the uncovered strips are drawn, with the still casters
// that reach into them.
void GLRenderBackend::ScrollStillMap(const ShadowGrid& to, const Matrix4x4& oldBox) {
    // A step is 64 texels. One step to the right gives dx = 64, so x0 = 0 and x1 = 960: old
    // columns 64 to 1023 land on 0 to 959 and the strip from 960 to 1024 is drawn. One step to the
    // left gives x0 = 64 and leaves the strip from 0 to 64.
    const int dx = (to.x - m_stillGrid.x) * static_cast<int>(kShadowSnapTexels);
    const int dy = (to.y - m_stillGrid.y) * static_cast<int>(kShadowSnapTexels);
    const int n = kShadowSize;
    // Texel (u, v) of the new map is texel (u + dx, v + dy) of the old one.
    const int x0 = std::max(0, -dx), x1 = std::min(n, n - dx);
    const int y0 = std::max(0, -dy), y1 = std::min(n, n - dy);
    // The map to be sampled serves as scratch space here, because a blit between overlapping areas
    // of one framebuffer is undefined. ShadowPass fills it again afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    // The scissor limits clears and blits too, so it has to be off for both.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_stillShadowFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_shadowFbo);
    glBlitFramebuffer(x0 + dx, y0 + dy, x1 + dx, y1 + dy, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    m_scrollCasters.clear();
    for (const DrawItem& item : m_stillCasters) {
        // Casters wholly inside the old box are already in the copied part; only those reaching
        // beyond its edge can fall into the strips.
        if (!InsideBox(item, oldBox))
            m_scrollCasters.push_back(item);
    }
    // The strips: whole columns left or right of the copy, then the rows above or below it.
    const int strips[2][4] = {{dx > 0 ? x1 : 0, 0, dx > 0 ? n : x0, n},
                              {x0, dy > 0 ? y1 : 0, x1, dy > 0 ? n : y0}};
    glEnable(GL_SCISSOR_TEST);
    for (const auto& r : strips) {
        // Without a shift on an axis its strip is empty: dx = 0 gives columns 0 to 0.
        if (r[2] <= r[0] || r[3] <= r[1])
            continue;
        // The scissor keeps the casters from being drawn over the copied part a second time.
        glScissor(r[0], r[1], r[2] - r[0], r[3] - r[1]);
        DrawCasters(m_scrollCasters);
    }
    glDisable(GL_SCISSOR_TEST);
    // The finished map goes back into the still framebuffer, so the next frame can reuse or scroll
    // it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_shadowFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_stillShadowFbo);
    glBlitFramebuffer(0, 0, n, n, 0, 0, n, n, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

bool GLRenderBackend::CanScroll(const ShadowGrid& to) const {
    // The map is 1024 / 64 = 16 steps wide, so a shift of 16 or more leaves nothing to copy. A
    // change of depth step, range or direction alters the stored depths or the size of a texel,
    // which a shifted copy cannot express.
    const int steps = kShadowSize / static_cast<int>(kShadowSnapTexels);
    return m_stillShadowValid && to.z == m_stillGrid.z && to.range == m_stillGrid.range &&
           to.direction == m_stillGrid.direction && std::abs(to.x - m_stillGrid.x) < steps &&
           std::abs(to.y - m_stillGrid.y) < steps;
}

// The still casters are drawn into their own map only when the box, or one of them, changed
// (a box moved across the light scrolls the map and draws only the new strips); each frame
// copies that map and draws the moving casters and the skinned ones over it.
Matrix4x4 GLRenderBackend::ShadowPass(const RenderFrame& frame) {
    const RenderFrame::Lighting& l = frame.lighting;
    if (!l.hasLight || !l.shadows)
        return Matrix4x4::Identity();
    // From here the pass picks the box, sorts the casters into still and moving, brings the still
    // map up to date, and then copies it and draws everything that moves on top.
    const ShadowGrid grid = ShadowGridFor(frame);
    const Matrix4x4 lightViewProj = ShadowBox(grid);
    // Made from the stored grid before that is overwritten below. Without a valid map the new box
    // stands in, and CanScroll then refuses to scroll.
    const Matrix4x4 oldBox = m_stillShadowValid ? ShadowBox(m_stillGrid) : lightViewProj;
    const bool moved = !m_stillShadowValid || !(grid == m_stillGrid);
    const Vector3 centre = lightViewProj.Inverse().MultiplyPoint({0, 0, 0});
    CollectMeshes(frame, MeshPass::ShadowCasters, 0xffffffffu, Frustum(lightViewProj), centre,
                  m_stats.castersCulled);
    std::vector<DrawItem>& still = m_stillCasters;
    std::vector<DrawItem>& moving = m_movingCasters;
    still.clear();
    moving.clear();
    // The signature of the still casters the new map needs (those reaching into its box).
    uint64_t signature = 0;
    // Split into lists of their own, because the camera passes will refill m_drawList. StillCaster
    // also records this frame's transforms, which StillSignatureInside compares against later, so
    // this loop has to come first.
    for (const DrawItem& item : m_drawList) {
        if (StillCaster(item)) {
            still.push_back(item);
            signature += CasterSignature(item);
        } else {
            moving.push_back(item);
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that a lit surface does not shadow
    // itself through the limited precision of the map.
    glPolygonOffset(1.5f, 2.0f);
    glViewport(0, 0, kShadowSize, kShadowSize);
    m_shadow->Use();
    SetMatrix(*m_shadow, "uLightViewProj", lightViewProj);
    // A moved box may scroll the old map if none of the casters it holds changed since.
    const bool scroll =
        moved && CanScroll(grid) && StillSignatureInside(frame, oldBox) == m_stillShadowSignature;
    // Three cases: a moved box whose old casters are unchanged scrolls the map; a moved box
    // otherwise, or a changed set of still casters, redraws it; and when neither changed the map
    // is used as it is.
    if (scroll) {
        ScrollStillMap(grid, oldBox);
        ++m_stats.shadowScrolls;
    } else if (moved || signature != m_stillShadowSignature) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_stillShadowFbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(still);
        ++m_stats.shadowRedraws;
    }
    m_stillGrid = grid;
    // The sum for the new box, also after a scroll, so the next frame compares against what the
    // map now holds.
    m_stillShadowSignature = signature;
    m_stillShadowValid = true;
    m_stats.shadowReused = static_cast<int>(still.size());
    // Moving casters are drawn over a copy, so the still map keeps the still ones alone. The blit
    // replaces every texel, which makes a clear unnecessary.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_stillShadowFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_shadowFbo);
    glBlitFramebuffer(0, 0, kShadowSize, kShadowSize, 0, 0, kShadowSize, kShadowSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    DrawCasters(moving);
    SkinnedShadows(frame, lightViewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProj;
}

// An empty target name means the window. Otherwise the viewport uses the size of the target that
// was returned.
void GLRenderBackend::BindTarget(const RenderFrame::CameraView& c) {
    if (c.target.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_frameW, m_frameH);
    } else {
        const GLTextures::Target& t = m_textures->RenderTarget(c.target, c.width, c.height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glViewport(0, 0, t.width, t.height);
    }
}

void GLRenderBackend::Clear(const RenderFrame::CameraView& c) {
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    switch (c.clearFlags) {
        case CameraClearFlags::Skybox:  // the sky is drawn after the opaque meshes
            // The colour needs no clearing, because the sky fills every pixel the opaque meshes
            // leave open.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(c.background.r, c.background.g, c.background.b, c.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// The sky comes after the meshes and the skinned meshes because it relies on their depths to skip
// covered pixels.
void GLRenderBackend::DrawOpaque(const RenderFrame& frame, const RenderFrame::CameraView& c,
                                 const Matrix4x4& lightViewProj) {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(frame, c, lightViewProj, false);
    DrawSkinned(frame, c, lightViewProj);
    if (c.clearFlags == CameraClearFlags::Skybox)
        DrawSky(frame, c);
}

void GLRenderBackend::DrawSeeThrough(const RenderFrame& frame, const RenderFrame::CameraView& c,
                                     const Matrix4x4& lightViewProj) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depths but write none, so one of them cannot
    // hide another drawn later. Writing is switched on again at the end for the passes that
    // follow.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, c, lightViewProj, true);
    DrawEffects(frame, c);
    glDepthMask(GL_TRUE);
}

void GLRenderBackend::DrawCamera(const RenderFrame& frame, const RenderFrame::CameraView& c,
                                 const Matrix4x4& lightViewProj) {
    BindTarget(c);
    Clear(c);
    DrawOpaque(frame, c, lightViewProj);
    DrawSeeThrough(frame, c, lightViewProj);
}

bool GLRenderBackend::IsOverlay(const RenderFrame::CameraView& under,
                                const RenderFrame::CameraView& over) {
    // The pair can share one depth buffer only if both draw to the same target at the same size.
    // The first camera must also clear the depth itself, which `Nothing` does not do, because
    // DrawWithOverlay clears just once.
    return over.clearFlags == CameraClearFlags::Depth && over.target == under.target &&
           under.clearFlags != CameraClearFlags::Nothing &&
           (over.target.empty() || (over.width == under.width && over.height == under.height));
}

// The overlay's opaque meshes go first, into the front slice of the depth range, so the depth
// test rejects the scene's pixels they cover before those are shaded; then the scene in the
// rest of the range, then what the overlay blends over itself. The picture is the one that
// drawing the scene and then the overlay over a cleared depth buffer gives.
void GLRenderBackend::DrawWithOverlay(const RenderFrame& frame,
                                      const RenderFrame::CameraView& under,
                                      const RenderFrame::CameraView& over,
                                      const Matrix4x4& lightViewProj) {
    BindTarget(under);
    // Only the lower camera's clear is done. The overlay's own depth clear is replaced by the
    // split of the depth range.
    Clear(under);
    // The overlay's depths fall between 0 and 1/64 and the scene's between 1/64 and 1, so whatever
    // the overlay draws counts as nearer than the scene, however close the scene comes.
    SetDepthRange(0, kOverlayDepth);
    DrawOpaque(frame, over, lightViewProj);
    SetDepthRange(kOverlayDepth, 1);
    DrawOpaque(frame, under, lightViewProj);
    DrawSeeThrough(frame, under, lightViewProj);
    SetDepthRange(0, kOverlayDepth);
    DrawSeeThrough(frame, over, lightViewProj);
    // The range is lasting GL state, so it goes back to the full one that the other cameras
    // expect.
    SetDepthRange(0, 1);
}

void GLRenderBackend::SetDepthRange(float nearValue, float farValue) {
    // GLES has only the float version of this call, and older desktop GL only the double one.
    if (m_window.gles())
        glDepthRangef(nearValue, farValue);
    else
        glDepthRange(nearValue, farValue);
}

// On the far plane behind the opaque meshes, so only the pixels they left uncovered are shaded.
void GLRenderBackend::DrawSky(const RenderFrame& frame, const RenderFrame::CameraView& c) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the same depth as a cleared buffer, so GL_LESS would reject it everywhere.
    // The comparison returns to GL_LESS below, which the mesh passes rely on.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    m_sky->Use();
    SetMatrix(*m_sky, "uInvViewProj", (c.projection * c.view).Inverse());
    SetVec3(*m_sky, "uEye", c.position);
    SetColor3(*m_sky, "uTop", frame.lighting.skyTop);
    SetColor3(*m_sky, "uHorizon", frame.lighting.skyHorizon);
    SetColor3(*m_sky, "uGround", frame.lighting.skyGround);
    glBindVertexArray(m_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Draws one pass of ordinary meshes and batches in the order CollectMeshes gives. Program, shared
// uniforms and texture are changed only where the next item differs from the one before.
void GLRenderBackend::DrawMeshes(const RenderFrame& frame, const RenderFrame::CameraView& c,
                                 const Matrix4x4& lightViewProj, bool transparent) {
    const RenderFrame::Lighting& l = frame.lighting;
    const Matrix4x4 viewProj = c.projection * c.view;
    CollectMeshes(frame, transparent ? MeshPass::Transparent : MeshPass::Opaque, c.cullingMask,
                  Frustum(viewProj), c.position, m_stats.meshesCulled);
    // An empty pass leaves before any program or uniform is set.
    if (m_drawList.empty())
        return;
    const bool frameShadows = l.hasLight && l.shadows;
    // Textured and untextured meshes have programs of their own (the rasteriser would run a
    // texture lookup for every pixel of either if one program chose at run time); the list
    // stays in its order, switching program where it must.
    bool prepared[2] = {false, false};
    const GLProgram* current = nullptr;
    // A mesh's own colour is uColor; a batch's comes per vertex, over a white uColor.
    glVertexAttrib4f(3, 1, 1, 1, 1);
    // 0 stands for no texture bound by this call, so the first textured mesh binds its own
    // whatever an earlier pass left.
    unsigned int boundTexture = 0;
    for (const DrawItem& item : m_drawList) {
        const RenderFrame::MeshDraw& d = *item.draw;
        const bool textured = !d.texture.empty();
        const GLProgram& p = textured ? *m_litTextured : *m_lit;
        if (&p != current) {
            p.Use();
            // Uniforms belong to their program and survive a switch, so the shared ones are set
            // once for each program in a call, even when the list alternates between the two.
            if (!prepared[textured ? 1 : 0])
                SetLitUniforms(p, frame, c, lightViewProj);
            prepared[textured ? 1 : 0] = true;
            current = &p;
        }
        float normal[9];
        NormalMatrix(d.model, normal);
        glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, d.model.m);
        glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
        glUniform4f(p.Uniform("uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform1i(p.Uniform("uUnlit"), d.unlit ? 1 : 0);
        // Set for each mesh, since one may refuse shadows while its neighbour takes them.
        glUniform1i(p.Uniform("uShadows"), (frameShadows && d.receiveShadows) ? 1 : 0);
        if (textured) {
            glUniform2f(p.Uniform("uTexScale"), d.textureScale.x, d.textureScale.y);
            const unsigned int texture = m_textures->Get(d.texture);
            // Untextured meshes do not touch the binding, so the remembered texture still holds
            // when textured ones follow again.
            if (texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
            }
        }
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.meshDraws;
    }
}

// The camera's and the lights' uniforms of a program using kLitFragment.
void GLRenderBackend::SetLitUniforms(const GLProgram& p, const RenderFrame& frame,
                                     const RenderFrame::CameraView& c,
                                     const Matrix4x4& lightViewProj) {
    // `p` must be in use, because glUniform calls act on the current program.
    const RenderFrame::Lighting& l = frame.lighting;
    SetMatrix(p, "uViewProj", c.projection * c.view);
    SetMatrix(p, "uLightViewProj", lightViewProj);
    SetVec3(p, "uEye", c.position);
    SetVec3(p, "uLightDir", l.direction.normalized());
    // Without a light the colour is black, so the light term is zero whatever the intensity.
    SetColor3(p, "uLightColor", l.hasLight ? l.color : Color::Black(), l.intensity);
    SetColor3(p, "uAmbient", l.ambient);
    glUniform1f(p.Uniform("uShadowStrength"), l.shadowStrength);
    glUniform1i(p.Uniform("uFog"), l.fog ? 1 : 0);
    SetColor3(p, "uFogColor", l.fogColor);
    glUniform2f(p.Uniform("uFogRange"), l.fogStart, l.fogEnd);
    glUniform1i(p.Uniform("uTex"), 0);
    glUniform1i(p.Uniform("uShadow"), 1);
    // The shadow map sits on unit 1 and unit 0 is selected again, because the mesh passes bind
    // their textures to the selected unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowDepth);
    glActiveTexture(GL_TEXTURE0);
}

void GLRenderBackend::DrawEffects(const RenderFrame& frame, const RenderFrame::CameraView& c) {
    // Draws sprites, then billboards, then lines, with the blending and depth state that
    // DrawSeeThrough has set. Within each kind the frame's own order is kept; nothing is sorted by
    // distance here.
    const Matrix4x4 viewProj = c.projection * c.view;
    auto visible = [&](int layer) { return (c.cullingMask & (1u << (layer & 31))) != 0; };
    for (const auto& s : frame.sprites) {
        if (!visible(s.layer))
            continue;
        // The corners run round the quad from (-U, -V), and the two triangles p0 p1 p2 and p0 p2
        // p3 share its diagonal. Sprites are drawn one at a time, as each may have its own
        // texture.
        const Vector3 p0 = s.center - s.axisU - s.axisV, p1 = s.center + s.axisU - s.axisV;
        const Vector3 p2 = s.center + s.axisU + s.axisV, p3 = s.center - s.axisU + s.axisV;
        const Color k = s.color;
        const std::vector<FlatVertex> v = {{p0.x, p0.y, p0.z, 0, 0, k.r, k.g, k.b, k.a},
                                           {p1.x, p1.y, p1.z, 1, 0, k.r, k.g, k.b, k.a},
                                           {p2.x, p2.y, p2.z, 1, 1, k.r, k.g, k.b, k.a},
                                           {p0.x, p0.y, p0.z, 0, 0, k.r, k.g, k.b, k.a},
                                           {p2.x, p2.y, p2.z, 1, 1, k.r, k.g, k.b, k.a},
                                           {p3.x, p3.y, p3.z, 0, 1, k.r, k.g, k.b, k.a}};
        DrawFlat(v, m_textures->Get(s.sprite), false, viewProj, GL_TRIANGLES);
    }
    // The camera's own axes, so billboards built from them face the camera.
    const Vector3 right = ViewRow(c.view, 0), up = ViewRow(c.view, 1);
    // All billboards share a texture but not a blend mode, so they are gathered into two draws:
    // the ordinary ones first, then the additive ones on top.
    for (int pass = 0; pass < 2; ++pass) {
        const bool additive = pass == 1;
        std::vector<FlatVertex> v;
        for (const auto& b : frame.billboards) {
            if (b.additive != additive || !visible(b.layer))
                continue;
            // Half the size to each side of the position: a billboard of size 2 reaches 1 in each
            // direction.
            const float h = b.size / 2;
            const Vector3 r = right * h, u = up * h;
            const Vector3 q[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                                  b.position - r + u};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i : {0, 1, 2, 0, 2, 3}) {
                v.push_back({q[i].x, q[i].y, q[i].z, uv[i][0], uv[i][1], b.color.r, b.color.g,
                             b.color.b, b.color.a});
            }
        }
        if (v.empty())
            continue;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        DrawFlat(v, m_textures->Get("particle"), false, viewProj, GL_TRIANGLES);
    }
    // The additive pass may have left another blend function, which the lines and the next blended
    // pass must not inherit.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!frame.lines.empty()) {
        std::vector<FlatVertex> v;
        for (const auto& l : frame.lines) {
            v.push_back({l.a.x, l.a.y, l.a.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
            v.push_back({l.b.x, l.b.y, l.b.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
        }
        DrawFlat(v, m_textures->Get(""), false, viewProj, GL_LINES);
    }
}

// Runs of commands with the same texture are drawn as one (blending keeps the order of the
// triangles within a draw, so the picture is the same): a HUD is mostly quads and text.
void GLRenderBackend::DrawUI(const RenderFrame& frame) {
    // The UI ignores depth and is layered purely by the order of its commands. Depth testing stays
    // off afterwards; each pass that needs it turns it on.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with the origin in the lower left corner and y pointing up, the same
    // space GLFont lays text out in.
    const Matrix4x4 ortho =
        Matrix4x4::Ortho(0, static_cast<float>(m_frameW), 0, static_cast<float>(m_frameH), -1, 1);
    std::vector<FlatVertex>& v = m_uiVertices;
    std::vector<UIVertex>& text = m_uiText;
    v.clear();
    unsigned int runTexture = 0;
    bool runAlphaOnly = false;
    for (const UIDrawCommand& cmd : frame.ui.commands) {
        const std::vector<UIVertex>* source = &cmd.triangles.vertices;
        unsigned int texture = 0;
        bool alphaOnly = false;
        if (cmd.kind == UIDrawCommand::Kind::Text) {
            text.clear();
            texture = m_font->Layout(cmd.text, text);
            source = &text;
            alphaOnly = true;
            // Text that cannot be drawn is skipped before the run is looked at, so it does not
            // split a run.
            if (texture == 0)
                continue;
        } else {
            texture = m_textures->Get(cmd.triangles.texture);
        }
        // A change of texture or of its reading ends the run: two quads of one texture, a text and
        // another such quad make three draws. The mode counts too, because a font atlas holds
        // coverage in one channel while other textures hold colours.
        if (!v.empty() && (texture != runTexture || alphaOnly != runAlphaOnly)) {
            DrawFlat(v, runTexture, runAlphaOnly, ortho, GL_TRIANGLES);
            v.clear();
        }
        runTexture = texture;
        runAlphaOnly = alphaOnly;
        for (const UIVertex& u : *source) {
            v.push_back({u.position.x, u.position.y, 0, u.uv.x, u.uv.y, u.color.r, u.color.g,
                         u.color.b, u.color.a});
        }
    }
    // The last run has no following command to end it. With an empty UI the list is empty and
    // DrawFlat returns at once.
    DrawFlat(v, runTexture, runAlphaOnly, ortho, GL_TRIANGLES);
    glDisable(GL_BLEND);
}

// Draws a list of flat-coloured, textured vertices as triangles or lines, depending on `mode`.
// Blending and depth state are the caller's. All callers share one vertex buffer, filled anew each
// time.
void GLRenderBackend::DrawFlat(const std::vector<FlatVertex>& v, unsigned int texture,
                               bool alphaOnly, const Matrix4x4& mvp, unsigned int mode) {
    if (v.empty())
        return;
    m_flat->Use();
    SetMatrix(*m_flat, "uMvp", mvp);
    glUniform1i(m_flat->Uniform("uTex"), 0);
    glUniform1i(m_flat->Uniform("uAlphaOnly"), alphaOnly ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(m_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_flatVbo);
    // Giving the whole buffer new contents lets the driver use fresh storage instead of waiting
    // for earlier draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(FlatVertex)), v.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(v.size()));
}

// The frame is drawn straight into the window's back buffer, whose pixels are gone once it
// is shown: a frame that may be read later is read here, just before the swap.
void GLRenderBackend::Present() {
    // The read-back takes its pixels from the bound framebuffer, so the window's must be bound
    // even if the last pass drew elsewhere.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_keepLastFrame)
        ReadBackBuffer(m_lastFrame);
    m_window.SwapBuffers();
}

void GLRenderBackend::ReadBackBuffer(FrameImage& out) const {
    // Uses the size stored at the start of Draw, the one the picture was drawn with. Rows come
    // from bottom to top, as glReadPixels delivers them.
    out.width = m_frameW, out.height = m_frameH;
    out.rgba.resize(static_cast<size_t>(m_frameW) * static_cast<size_t>(m_frameH) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_frameW, m_frameH, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // The frame is opaque; keep a PNG viewer from showing blended alpha.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
}

// Waits until the GPU has finished all work, so the query result below is ready. The count goes
// into the statistics of the last frame, which the next Draw resets, so it has to be read before
// then.
void GLRenderBackend::Finish() {
    glFinish();
    if (m_fragmentQueryPending) {
        GLuint64 count = 0;
        glGetQueryObjectui64v(m_fragmentQuery, GL_QUERY_RESULT, &count);
        m_stats.fragments = static_cast<int64_t>(count);
        m_fragmentQueryPending = false;
    }
}

void GLRenderBackend::CountFragments(bool on) {
    // Without the extension no query is made and the id stays 0, which Draw takes as not counting.
    // Asking twice keeps the existing query.
    if (on && m_fragmentQuery == 0 && epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
        glGenQueries(1, &m_fragmentQuery);
    if (!on && m_fragmentQuery != 0) {
        glDeleteQueries(1, &m_fragmentQuery);
        m_fragmentQuery = 0;
    }
}

// Switches the copying done by Present. It has to be on before the frame that is to be read is
// drawn.
void GLRenderBackend::KeepLastFrame(bool on) {
    m_keepLastFrame = on;
    if (!on)
        m_lastFrame = {};  // a screen's worth of memory
    m_hasFrame = false;    // a frame drawn before now was not kept
}

bool GLRenderBackend::ReadLastFrame(FrameImage& out) {
    // False until a frame has been drawn since KeepLastFrame was last called; `out` is then left
    // as it was.
    if (!m_keepLastFrame || !m_hasFrame)
        return false;
    out = m_lastFrame;
    return true;
}

}  // namespace platform
