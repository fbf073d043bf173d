/*
 * Turns glTF bytes, JSON or binary, into a Model in the engine's left-handed frame. Bytes from a
 * file or from memory meet in Parse, where tinygltf decodes the document and one Conversion walks
 * the result. The order of that walk matters: node parents come first because the skin follows
 * them upwards, and materials and skin come before meshes and animations, which check their
 * indices against them. Numbers leave the binary buffers through GltfAccessorReader, and geometry,
 * poses and bone keys pass through GltfFrame on their way into the model. A fault ends in a
 * DataError naming the place, so the caller gets a whole model or none.
 */
#include "platform/model/ModelLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

#include "platform/data/DataError.h"
#include "platform/model/GltfAccessorReader.h"
#include "platform/model/GltfFrame.h"

namespace platform {

namespace {

// How far a vertex's four weights may sum from 1. Weights stored as normalized bytes can each be
// off by half a step, 0.5 / 255, which adds up to about 0.0078 for four, so plain rounding passes.
constexpr float kWeightTolerance = 0.01f;

std::string Index(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// The model's textures are not read (materials keep their base colour only), so images are
// accepted undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // A false here would count as a failed image and make tinygltf refuse the file.
    return true;
}

// A model loaded from memory reads no other file.
bool NoFileExists(const std::string&, void*) {
    return false;
}
// Path expansion for the in-memory case: the path comes back as it was, with no lookup of
// variables or home directories.
std::string SamePath(const std::string& path, void*) {
    return path;
}
// Refuses the read and appends to err instead of assigning, so text that tinygltf has already
// collected there stays.
bool NoFileRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err)
        *err += "external file \"" + path + "\" not read\n";
    return false;
}
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Cuts a loader message, which may run over several lines, down to what fits in one DataError.
// Text without a line break is kept whole; empty text, or text that starts with a break, becomes
// "unreadable".
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "unreadable" : line;
}

// Reading one tinygltf model into a Model; every method throws DataError on a fault.
class Conversion {
public:
    // Keeps references to both arguments, so the tinygltf model and the file name must outlive the
    // Conversion. Parse meets this by running a temporary while both are still in scope.
    Conversion(const tinygltf::Model& gltf, const std::string& file)
        : m_gltf(gltf), m_file(file), m_read(gltf, file) {}

    // Materials, meshes and clips are appended in file order, so an index into one of those glTF
    // lists is also the index in the Model. The model is local until the end, and a throw from any
    // step discards it.
    Model Run() {
        Model model;
        model.source = m_file;
        FindParents();
        ReadMaterials(model);
        ReadSkin(model.skin);
        for (size_t i = 0; i < m_gltf.meshes.size(); ++i)
            model.meshes.push_back(ReadMesh(i, model));
        for (size_t i = 0; i < m_gltf.animations.size(); ++i)
            model.clips.push_back(ReadAnimation(i));
        return model;
    }

private:
    [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
        m_read.Fail(place, what);
    }

    // Joints and animation tracks both take their names from here, which is what lets a track find
    // its joint. An unnamed node 7 is "node[7]" in both.
    std::string NodeName(size_t node) const {
        const std::string& name = m_gltf.nodes[node].name;
        return name.empty() ? Index("node", node) : name;
    }

    // Inverts glTF's child lists into m_parent and proves that the nodes form a forest. ReadSkin
    // climbs m_parent without a limit of its own, so it relies on the cycle check here.
    void FindParents() {
        m_parent.assign(m_gltf.nodes.size(), -1);
        for (size_t i = 0; i < m_gltf.nodes.size(); ++i) {
            for (int child : m_gltf.nodes[i].children) {
                const std::string place = Index("nodes", i) + ".children";
                if (child < 0 || static_cast<size_t>(child) >= m_gltf.nodes.size())
                    Fail(place, "node " + std::to_string(child) + " does not exist");
                // The second test catches a node listing itself, whose own entry may still be -1
                // at this moment. A child repeated within one list also ends here.
                if (m_parent[static_cast<size_t>(child)] != -1 || static_cast<size_t>(child) == i)
                    Fail(place, "node " + std::to_string(child) + " has more than one parent");
                m_parent[static_cast<size_t>(child)] = static_cast<int>(i);
            }
        }
        // Every node's chain of parents ends: no cycles.
        for (size_t i = 0; i < m_parent.size(); ++i) {
            int at = static_cast<int>(i);
            for (size_t steps = 0; at != -1; ++steps) {
                // One parent a node does not rule out a ring: with 0 listing 1 and 1 listing 0,
                // both pass the loop above. A chain without a ring visits at most m_parent.size()
                // nodes, so going past that count proves a cycle.
                if (steps > m_parent.size())
                    Fail(Index("nodes", i), "its parents form a cycle");
                at = m_parent[static_cast<size_t>(at)];
            }
        }
    }

    void ReadMaterials(Model& model) const {
        for (size_t i = 0; i < m_gltf.materials.size(); ++i) {
            const tinygltf::Material& m = m_gltf.materials[i];
            ModelMaterial out;
            out.name = m.name;
            const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
            if (c.size() != 4)
                Fail(Index("materials", i) + ".pbrMetallicRoughness.baseColorFactor",
                     "four numbers expected");
            out.baseColor = Color{static_cast<float>(c[0]), static_cast<float>(c[1]),
                                  static_cast<float>(c[2]), static_cast<float>(c[3])};
            // One entry for each glTF material, in order; ReadPrimitive checks a primitive's
            // material against this list and stores the index unchanged.
            model.materials.push_back(out);
        }
    }

    // The node's own transform as glTF numbers (right-handed).
    Matrix4x4 LocalMatrix(size_t node) const {
        const tinygltf::Node& n = m_gltf.nodes[node];
        const std::string place = Index("nodes", node);
        // A node's matrix wins over its separate translation, rotation and scale. Both sides store
        // columns one after another, so the sixteen numbers are copied straight across, with the
        // translation at 12, 13 and 14.
        if (!n.matrix.empty()) {
            if (n.matrix.size() != 16)
                Fail(place + ".matrix", "sixteen numbers expected");
            Matrix4x4 m;
            for (int k = 0; k < 16; ++k)
                m.m[k] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
            return m;
        }
        // ReadTRS leaves a part alone when the node omits it, so scale has to start at one; a zero
        // scale would collapse the node.
        Vector3 t, s = Vector3::One();
        Quaternion r;
        ReadTRS(node, t, r, s);
        return Matrix4x4::TRS(t, r, s);
    }

    // Fills in the parts that the node gives and leaves the others at the caller's values, so t, r
    // and s must hold a neutral pose beforehand. The values are still in glTF's frame; ReadSkin
    // mirrors them afterwards.
    void ReadTRS(size_t node, Vector3& t, Quaternion& r, Vector3& s) const {
        const tinygltf::Node& n = m_gltf.nodes[node];
        const std::string place = Index("nodes", node);
        auto f = [](double d) { return static_cast<float>(d); };
        if (!n.translation.empty()) {
            if (n.translation.size() != 3)
                Fail(place + ".translation", "three numbers expected");
            t = {f(n.translation[0]), f(n.translation[1]), f(n.translation[2])};
        }
        if (!n.rotation.empty()) {
            if (n.rotation.size() != 4)
                Fail(place + ".rotation", "four numbers expected");
            // Normalized because the file may hold a rotation that is slightly off unit length,
            // after rounding for instance.
            r = Quaternion{f(n.rotation[0]), f(n.rotation[1]), f(n.rotation[2]), f(n.rotation[3])}
                    .normalized();
        }
        if (!n.scale.empty()) {
            if (n.scale.size() != 3)
                Fail(place + ".scale", "three numbers expected");
            s = {f(n.scale[0]), f(n.scale[1]), f(n.scale[2])};
        }
    }

    // Splits a column-major matrix into translation, rotation and scale, with the lengths of its
    // first three columns as the scale. Shear has no place in the three results and is lost.
    static void Decompose(const Matrix4x4& m, Vector3& t, Quaternion& r, Vector3& s) {
        t = {m.m[12], m.m[13], m.m[14]};
        const Vector3 x{m.m[0], m.m[1], m.m[2]}, y{m.m[4], m.m[5], m.m[6]},
            z{m.m[8], m.m[9], m.m[10]};
        s = {x.magnitude(), y.magnitude(), z.magnitude()};
        // Lengths are never negative, so a mirroring shows up in the determinant alone and is put
        // on x. The rotation below is built from y and z and needs no change: columns (-2, 0, 0),
        // (0, 3, 0), (0, 0, 1) have determinant -6 and give scale (-2, 3, 1).
        if (m.determinant() < 0)
            s.x = -s.x;
        // A y or z axis of almost no length has no direction and would be divided by zero, so such
        // a matrix gets the identity rotation.
        r = s.y > 1e-6f && s.z > 1e-6f ? Quaternion::LookRotation(z / s.z, y / s.y)
                                       : Quaternion::Identity();
    }

    // Reads the file's first skin; further skins are ignored. The first loop numbers the joints
    // and the last one builds them, because a joint may be listed before its parent and the climb
    // to the parent needs the finished m_joint table.
    void ReadSkin(ModelSkin& skin) {
        m_joint.assign(m_gltf.nodes.size(), -1);
        if (m_gltf.skins.empty())
            return;
        const tinygltf::Skin& s = m_gltf.skins[0];
        for (size_t j = 0; j < s.joints.size(); ++j) {
            const int node = s.joints[j];
            const std::string place = "skins[0].joints[" + std::to_string(j) + "]";
            if (node < 0 || static_cast<size_t>(node) >= m_gltf.nodes.size())
                Fail(place, "node " + std::to_string(node) + " does not exist");
            // A node has one slot in m_joint, so a second listing would overwrite the first and
            // redirect the children and indices that depend on it.
            if (m_joint[static_cast<size_t>(node)] != -1)
                Fail(place, "node " + std::to_string(node) + " is listed twice");
            m_joint[static_cast<size_t>(node)] = static_cast<int>(j);
        }
        std::vector<float> inverseBinds;
        if (s.inverseBindMatrices >= 0) {
            const std::string place = "skins[0].inverseBindMatrices";
            inverseBinds = m_read.Floats(s.inverseBindMatrices, 16, place);
            // More matrices than joints are accepted and the surplus is ignored; fewer would make
            // the copy below run past the end.
            if (inverseBinds.size() < s.joints.size() * 16)
                Fail(place, std::to_string(inverseBinds.size() / 16) + " matrices for " +
                                std::to_string(s.joints.size()) + " joints");
        }
        for (size_t j = 0; j < s.joints.size(); ++j) {
            const size_t node = static_cast<size_t>(s.joints[j]);
            ModelJoint joint;
            joint.name = NodeName(node);
            // The rest pose relative to the nearest joint above (nodes between fold in).
            Matrix4x4 chain = LocalMatrix(node);
            // Climbs until it meets a joint or the top, multiplying each skipped node in from the
            // left. For joint A, plain node N below it and joint B below N, B's rest pose becomes
            // N * B and its parent A. A top joint takes in the nodes above it in the same way.
            int up = m_parent[node];
            bool folded = false;
            while (up != -1 && m_joint[static_cast<size_t>(up)] == -1) {
                chain = LocalMatrix(static_cast<size_t>(up)) * chain;
                up = m_parent[static_cast<size_t>(up)];
                folded = true;
            }
            joint.parent = up == -1 ? -1 : m_joint[static_cast<size_t>(up)];
            Vector3 t, sc = Vector3::One();
            Quaternion r;
            // A folded chain or a matrix node exists only as a matrix and has to be split.
            // Otherwise the node's own numbers are read directly, which avoids the rounding of a
            // trip through a matrix and keeps the sign of each scale component.
            if (folded || !m_gltf.nodes[node].matrix.empty())
                Decompose(chain, t, r, sc);
            else
                ReadTRS(node, t, r, sc);
            joint.restPosition = GltfFrame::Point(t);
            joint.restRotation = GltfFrame::Rotation(r);
            joint.restScale = GltfFrame::Scale(sc);
            // Without matrices in the file the joint keeps ModelJoint's default inverseBind. With
            // them, joint j owns sixteen floats from j * 16 on: joint 2 takes 32 to 47.
            if (!inverseBinds.empty()) {
                Matrix4x4 ibm;
                std::copy_n(inverseBinds.begin() + static_cast<std::ptrdiff_t>(j * 16), 16, ibm.m);
                joint.inverseBind = GltfFrame::Matrix(ibm);
            }
            skin.joints.push_back(joint);
        }
    }

    template <typename T>
    static void PadTo(std::vector<T>& v, size_t size, T fill) {
        if (!v.empty() || size == 0)
            v.resize(size, fill);
    }

    // Gathers the primitives into one set of vertex and index arrays; ReadPrimitive appends to out
    // and adds one submesh for each.
    ModelMesh ReadMesh(size_t index, const Model& model) const {
        const tinygltf::Mesh& mesh = m_gltf.meshes[index];
        ModelMesh out;
        out.name = mesh.name;
        for (size_t p = 0; p < mesh.primitives.size(); ++p)
            ReadPrimitive(mesh.primitives[p], Index("meshes", index) + Index(".primitives", p),
                          model, out);
        return out;
    }

    // An attribute the primitive lacks gives -1. Callers test for a negative accessor, so a
    // negative index in the file counts as absent too.
    int Attribute(const tinygltf::Primitive& p, const char* name) const {
        const auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    }

    // Appends one primitive to the mesh. All accessors are read and checked against the vertex
    // count n before anything is written to out; then come vertices, the submesh and indices
    // shifted by base, the number of vertices already there. Expects model.materials and
    // model.skin to be filled.
    void ReadPrimitive(const tinygltf::Primitive& p, const std::string& place, const Model& model,
                       ModelMesh& out) const {
        // An unset mode, -1, is taken as triangles. Strips, fans, lines and points would need
        // different index handling below and are refused.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
            Fail(place + ".mode", "mode " + std::to_string(p.mode) + " (only triangles are read)");
        // Here -1 means no material and goes into the submesh as it is.
        if (p.material < -1 || p.material >= static_cast<int>(model.materials.size()))
            Fail(place + ".material", "material " + std::to_string(p.material) + " does not exist");
        const std::string attrs = place + ".attributes.";
        const int positionAccessor = Attribute(p, "POSITION");
        if (positionAccessor < 0)
            Fail(place + ".attributes", "no POSITION accessor");
        const std::vector<float> pos = m_read.Floats(positionAccessor, 3, attrs + "POSITION");
        const size_t n = pos.size() / 3;
        const size_t base = out.positions.size();
        // Mesh indices are 32-bit and count from the start of the mesh, so the limit applies to
        // all primitives together.
        if (base + n > std::numeric_limits<uint32_t>::max())
            Fail(attrs + "POSITION", "too many vertices");

        std::vector<float> normals, uvs, weights;
        std::vector<uint32_t> joints;
        if (const int a = Attribute(p, "NORMAL"); a >= 0)
            normals = Sized(m_read.Floats(a, 3, attrs + "NORMAL"), n * 3, attrs + "NORMAL");
        if (const int a = Attribute(p, "TEXCOORD_0"); a >= 0)
            uvs = Sized(m_read.Floats(a, 2, attrs + "TEXCOORD_0"), n * 2, attrs + "TEXCOORD_0");
        const int jointsAccessor = Attribute(p, "JOINTS_0");
        const int weightsAccessor = Attribute(p, "WEIGHTS_0");
        // Both or neither: joint indices mean nothing without weights, and the block below reads
        // the two accessors side by side.
        if ((jointsAccessor >= 0) != (weightsAccessor >= 0))
            Fail(place + ".attributes", "JOINTS_0 and WEIGHTS_0 come together");
        if (jointsAccessor >= 0) {
            joints = Sized(m_read.Integers(jointsAccessor, 4, attrs + "JOINTS_0"), n * 4,
                           attrs + "JOINTS_0");
            weights = Sized(m_read.Floats(weightsAccessor, 4, attrs + "WEIGHTS_0"), n * 4,
                            attrs + "WEIGHTS_0");
            // Runs after Sized has fixed both lists at four values a vertex, since the check
            // indexes weights by the length of joints.
            CheckSkinning(joints, weights, model.skin.joints.size(), attrs);
        }
        std::vector<uint32_t> indices;
        if (p.indices >= 0) {
            indices = m_read.Integers(p.indices, 1, place + ".indices");
        } else {
            // Without an index accessor the vertices are used in order, three to a triangle.
            // Writing 0 to n - 1 out lets both cases share the checks and the winding swap below.
            indices.resize(n);
            for (size_t i = 0; i < n; ++i)
                indices[i] = static_cast<uint32_t>(i);
        }
        if (indices.size() % 3 != 0)
            Fail(place + ".indices", std::to_string(indices.size()) + " is not whole triangles");
        // Compared with this primitive's own n before base is added; a larger index could
        // otherwise land silently on a vertex of another primitive.
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] >= n)
                Fail(place + ".indices[" + std::to_string(i) + "]",
                     "vertex " + std::to_string(indices[i]) + " of " + std::to_string(n));

        // Vertex arrays stay one entry a vertex when only some primitives have an attribute.
        PadTo(out.normals, base, Vector3{});
        PadTo(out.uvs, base, Vector2{});
        PadTo(out.joints, base, std::array<uint16_t, 4>{});
        PadTo(out.weights, base, Vector4{1, 0, 0, 0});
        for (size_t v = 0; v < n; ++v) {
            out.positions.push_back(GltfFrame::Point({pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2]}));
            if (!normals.empty())
                out.normals.push_back(
                    GltfFrame::Point({normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]}));
            if (!uvs.empty())
                out.uvs.push_back({uvs[v * 2], uvs[v * 2 + 1]});
            if (!joints.empty()) {
                out.joints.push_back({static_cast<uint16_t>(joints[v * 4]),
                                      static_cast<uint16_t>(joints[v * 4 + 1]),
                                      static_cast<uint16_t>(joints[v * 4 + 2]),
                                      static_cast<uint16_t>(joints[v * 4 + 3])});
                out.weights.push_back(
                    {weights[v * 4], weights[v * 4 + 1], weights[v * 4 + 2], weights[v * 4 + 3]});
            }
        }
        const size_t total = out.positions.size();
        PadTo(out.normals, total, Vector3{});
        PadTo(out.uvs, total, Vector2{});
        PadTo(out.joints, total, std::array<uint16_t, 4>{});
        PadTo(out.weights, total, Vector4{1, 0, 0, 0});

        ModelSubmesh sub;
        // Taken before this primitive's indices are appended, so it marks where they begin. A
        // primitive with no indices still gets a submesh, with indexCount 0.
        sub.firstIndex = static_cast<uint32_t>(out.indices.size());
        sub.indexCount = static_cast<uint32_t>(indices.size());
        sub.material = p.material;
        for (size_t i = 0; i < indices.size(); i += 3) {
            // Clockwise fronts (GltfFrame): (a, b, c) becomes (a, c, b).
            out.indices.push_back(static_cast<uint32_t>(base) + indices[i]);
            // With base 4, the triangle (0, 1, 2) is written as 4, 6, 5.
            out.indices.push_back(static_cast<uint32_t>(base) + indices[i + 2]);
            out.indices.push_back(static_cast<uint32_t>(base) + indices[i + 1]);
        }
        out.submeshes.push_back(sub);
    }

    // Hands the values back unchanged when their number is exact and fails otherwise.
    // ReadPrimitive indexes the attribute lists by vertex, so a short one would be read past its
    // end.
    template <typename T>
    std::vector<T> Sized(std::vector<T> values, size_t expected, const std::string& place) const {
        if (values.size() != expected)
            Fail(place, std::to_string(values.size()) + " values for " + std::to_string(expected));
        return values;
    }

    // Checks each vertex's four joints and weights and changes nothing; a sum within the tolerance
    // is not rescaled. The joint index must exist even where its weight is 0.
    void CheckSkinning(const std::vector<uint32_t>& joints, const std::vector<float>& weights,
                       size_t jointCount, const std::string& attrs) const {
        if (jointCount == 0)
            Fail(attrs + "JOINTS_0", "the primitive is skinned but the file has no skin");
        for (size_t v = 0; v < joints.size() / 4; ++v) {
            const std::string vertex = "[" + std::to_string(v) + "]";
            float sum = 0;
            for (size_t k = 0; k < 4; ++k) {
                if (joints[v * 4 + k] >= jointCount)
                    Fail(attrs + "JOINTS_0" + vertex, "joint " + std::to_string(joints[v * 4 + k]) +
                                                          " out of range (the skin has " +
                                                          std::to_string(jointCount) + " joints)");
                const float w = weights[v * 4 + k];
                // Written as a negation so that a NaN, which fails each comparison, is caught as
                // well.
                if (!(w >= 0))
                    Fail(attrs + "WEIGHTS_0" + vertex, "a weight is negative or not a number");
                sum += w;
            }
            // Negated for the same reason: an infinite weight passes the test above but makes the
            // sum infinite and is stopped here. A sum of 0.995 passes, 0.98 does not.
            if (!(std::fabs(sum - 1) <= kWeightTolerance)) {
                std::ostringstream s;
                s << "weights sum to " << sum << ", not 1";
                Fail(attrs + "WEIGHTS_0" + vertex, s.str());
            }
        }
    }

    // Builds one clip. glTF animates through channels, each a node, a path and a sampler, while a
    // clip has one track for each bone, so channels of the same node are gathered into one track.
    // The latest key time over channels and curves becomes the length.
    std::shared_ptr<AnimationClip> ReadAnimation(size_t index) const {
        const tinygltf::Animation& a = m_gltf.animations[index];
        const std::string place = Index("animations", index);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = a.name.empty() ? Index("animation", index) : a.name;
        float last = 0;
        std::map<int, size_t> trackOf;  // node -> index in clip->tracks
        for (size_t c = 0; c < a.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = a.channels[c];
            const std::string at = place + Index(".channels", c);
            if (ch.target_path == "weights")
                continue;  // morph targets are not read
            if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m_gltf.nodes.size())
                Fail(at + ".target", "node " + std::to_string(ch.target_node) + " does not exist");
            const size_t node = static_cast<size_t>(ch.target_node);
            // A file with a skin may animate the skin's joints and nothing else; without a skin
            // any node can have a track.
            if (!m_gltf.skins.empty() && m_joint[node] == -1)
                Fail(at + ".target", "node " + std::to_string(node) + " (" + NodeName(node) +
                                         ") is not a joint of the skin");
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= a.samplers.size())
                Fail(at + ".sampler", "sampler " + std::to_string(ch.sampler) + " does not exist");
            // The current track count is the index the new track will get, so it must be taken
            // before the push_back. For a node seen earlier the map keeps the old index and
            // nothing is added.
            auto [it, added] = trackOf.try_emplace(ch.target_node, clip->tracks.size());
            if (added)
                clip->tracks.push_back(BoneTrack{NodeName(node), {}, {}, {}});
            // This reference holds for the current channel; a push_back for a later one may move
            // the tracks. Two channels with the same node and path do not merge: the later keys
            // replace the earlier ones.
            BoneTrack& track = clip->tracks[it->second];
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
            const std::string sp = place + Index(".samplers", static_cast<size_t>(ch.sampler));
            const std::vector<float> times =
                Times(m_read.Floats(s.input, 1, sp + ".input"), sp + ".input");
            if (!times.empty())
                last = std::max(last, times.back());
            if (ch.target_path == "rotation")
                track.rotations = Keys<QuaternionKey, 4>(times, s, sp, [](const float* v) {
                    return GltfFrame::Rotation(Quaternion{v[0], v[1], v[2], v[3]}.normalized());
                });
            else if (ch.target_path == "translation")
                track.positions = Keys<Vector3Key, 3>(times, s, sp, [](const float* v) {
                    return GltfFrame::Point({v[0], v[1], v[2]});
                });
            else if (ch.target_path == "scale")
                track.scales = Keys<Vector3Key, 3>(times, s, sp, [](const float* v) {
                    return GltfFrame::Scale({v[0], v[1], v[2]});
                });
            else
                Fail(at + ".target.path", "unknown path \"" + ch.target_path + "\"");
        }
        // Has to run before the length is set, because a curve may end later than the last bone
        // key and raises last when it does.
        ReadCurves(a.extras, place + ".extras", *clip, last);
        clip->length = last > 0 ? last : 1.0f / 30;  // a single pose still lasts a frame
        return clip;
    }

    // Passes key times through after checking them. Equal neighbours are accepted, so 0, 0.5, 0.5,
    // 1 is valid, and an empty list passes. The order also lets callers take back() as the latest
    // time.
    std::vector<float> Times(std::vector<float> times, const std::string& place) const {
        for (size_t i = 0; i < times.size(); ++i)
            if (!std::isfinite(times[i]) || times[i] < 0 || (i > 0 && times[i] < times[i - 1]))
                Fail(place + "[" + std::to_string(i) + "]",
                     "key times must be finite, from 0 and ascending");
        return times;
    }

    // Pairs each key time with N floats of the sampler's output, turned into the key's value by
    // convert, which also applies the frame change. The interpolation mode serves here to find the
    // values and is not stored in the keys.
    template <typename Key, int N, typename Convert>
    std::vector<Key> Keys(const std::vector<float>& times, const tinygltf::AnimationSampler& s,
                          const std::string& place, Convert convert) const {
        const std::vector<float> values = m_read.Floats(s.output, N, place + ".output");
        // A cubic spline keeps (in-tangent, value, out-tangent) a key: the values are read.
        const bool cubic = s.interpolation == "CUBICSPLINE";
        const size_t per = cubic ? 3 : 1;
        // Must match exactly, as the loop reads without a further bounds check. Ten cubic rotation
        // keys need 10 * 4 * 3 = 120 floats.
        if (values.size() != times.size() * N * per)
            Fail(place + ".output", std::to_string(values.size() / N) + " values for " +
                                        std::to_string(times.size()) + " key times");
        std::vector<Key> keys(times.size());
        for (size_t k = 0; k < times.size(); ++k) {
            keys[k].time = times[k];
            // For a cubic spline the 1 steps over the in-tangent. Key 2 of a cubic rotation starts
            // at (2 * 3 + 1) * 4 = 28; with plain keys it starts at 2 * 4 = 8.
            keys[k].value = convert(values.data() + (k * per + (cubic ? 1 : 0)) * N);
        }
        return keys;
    }

    // Reads named float curves from the animation's extras, where "curves" maps a name to equally
    // long "times" and "values" arrays. Extras are free-form, so their absence is no error, but a
    // "curves" entry of the wrong shape is. Raises last to the latest curve time.
    void ReadCurves(const tinygltf::Value& extras, const std::string& place, AnimationClip& clip,
                    float& last) const {
        if (!extras.IsObject() || !extras.Has("curves"))
            return;
        const tinygltf::Value& curves = extras.Get("curves");
        if (!curves.IsObject())
            Fail(place + ".curves", "an object of named curves expected");
        for (const std::string& name : curves.Keys()) {
            const std::string at = place + ".curves." + name;
            const tinygltf::Value& c = curves.Get(name);
            if (!c.IsObject() || !c.Get("times").IsArray() || !c.Get("values").IsArray())
                Fail(at, "\"times\" and \"values\" arrays expected");
            const tinygltf::Value& t = c.Get("times");
            const tinygltf::Value& v = c.Get("values");
            if (t.ArrayLen() != v.ArrayLen())
                Fail(at, std::to_string(t.ArrayLen()) + " times and " +
                             std::to_string(v.ArrayLen()) + " values");
            FloatCurve curve{name, {}};
            std::vector<float> times;
            for (size_t k = 0; k < t.ArrayLen(); ++k) {
                const tinygltf::Value& tk = t.Get(static_cast<int>(k));
                const tinygltf::Value& vk = v.Get(static_cast<int>(k));
                if (!tk.IsNumber() || !vk.IsNumber())
                    Fail(at + "[" + std::to_string(k) + "]", "numbers expected");
                times.push_back(static_cast<float>(tk.GetNumberAsDouble()));
                curve.keys.push_back({times.back(), static_cast<float>(vk.GetNumberAsDouble())});
            }
            // Called for its check; the returned copy is not needed. It tests the times after
            // narrowing to float, as the keys hold them.
            Times(times, at + ".times");
            if (!times.empty())
                last = std::max(last, times.back());
            clip.curves.push_back(std::move(curve));
        }
    }

    const tinygltf::Model& m_gltf;
    const std::string& m_file;
    GltfAccessorReader m_read;
    std::vector<int> m_parent;  // node -> parent node, -1 at the top
    std::vector<int> m_joint;   // node -> joint index in the skin, -1 when not a joint
};

// Tells the two glTF forms apart by the four-byte mark that opens a binary file, not by file
// extension. Shorter input counts as JSON and is left for that parser to reject.
bool IsBinary(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
}

// Shared end of both loads. The label starts each error message and becomes Model::source; baseDir
// is where tinygltf looks for external buffers, and readFiles set to false replaces its file
// access with the refusing callbacks above.
Model Parse(std::string_view bytes, const std::string& label, const std::string& baseDir,
            bool readFiles) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    if (!readFiles)
        loader.SetFsCallbacks({NoFileExists, SamePath, NoFileRead, NoFileWrite, nullptr});
    tinygltf::Model gltf;
    std::string err, warn;
    // tinygltf takes the length as unsigned int, so a larger size would wrap in the cast below and
    // only part of the file would be parsed.
    if (bytes.size() > std::numeric_limits<unsigned int>::max())
        throw DataError(label + ": the file is too large");
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool ok =
        IsBinary(bytes)
            ? loader.LoadBinaryFromMemory(&gltf, &err, &warn,
                                          reinterpret_cast<const unsigned char*>(bytes.data()),
                                          length, baseDir)
            : loader.LoadASCIIFromString(&gltf, &err, &warn, bytes.data(), length, baseDir);
    if (!ok)
        throw DataError(label + ": not a readable glTF 2.0 file: " + FirstLine(err));
    return Conversion(gltf, label).Run();
}

}  // namespace

Model ModelLoader::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError(path + ": cannot be opened (missing or unreadable)");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw DataError(path + ": cannot be read");
    // External buffers are named relative to the model file: "models/a.gltf" gives "models". A
    // bare "a.gltf" has an empty parent path, replaced by "." for the current directory.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return Parse(bytes, path, dir.empty() ? "." : dir, true);
}

// The bytes must carry their buffers themselves, in the binary chunk or as data URIs, since no
// file is opened. The label stands where a path would in messages and in Model::source.
Model ModelLoader::LoadFromMemory(std::string_view bytes, const std::string& label) {
    return Parse(bytes, label, "", false);
}

}  // namespace platform
