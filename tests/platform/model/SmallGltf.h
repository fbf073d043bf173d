/*
 * Builds a complete glTF document in memory from editable arrays, so a loader can be tested
 * without a file on disk. Json() packs the arrays and two inverse bind matrices into one byte
 * string, describes each piece with a buffer view and an accessor, then embeds the bytes through
 * DataUri() as base64. The order in which the views are pushed is the numbering that the
 * accessors, mesh, skin and animation sampler refer to, so these have to change together. Element
 * counts come from the arrays, so a resized array still gets a matching view and accessor.
 */
#pragma once

// A small skinned glTF written in the test: two joints ("Root" at (0, 1, 0), "Tip" 1 m along
// its +X and turned 90 degrees about +Y, in glTF's frame), a triangle weighted to them, and a
// clip "turn" with a rotation channel on "Tip" and a float curve in its extras. The vertex
// data is plain fields, so a case can damage one value before the text is written.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace model_test {

struct SmallGltf {
    std::vector<std::array<float, 3>> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<std::array<uint16_t, 4>> joints = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    // Weights pair with `joints` slot by slot and sum to 1 for each vertex. The third vertex is
    // split evenly between joints 0 and 1.
    std::vector<std::array<float, 4>> weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
    std::vector<uint16_t> indices = {0, 1, 2};
    std::vector<float> times = {0, 1};
    // Quaternions in x, y, z, w order, one per entry of `times`: no turn at 0 s, then 90 degrees
    // about +Y at 1 s, since sin 45 = cos 45 = 0.7071068.
    std::vector<std::array<float, 4>> rotations = {{0, 0, 0, 1}, {0, 0.7071068f, 0, 0.7071068f}};

    // The document; `bytes` fills its one buffer.
    nlohmann::json Json() const {
        std::string bytes;
        // Pads to a multiple of 4 before appending, because glTF requires accessor data to be
        // aligned to its component size. With the default arrays the indices end at byte 114, so
        // two zero bytes follow and the times start at 116.
        auto view = [&](const void* data, size_t size) {
            while (bytes.size() % 4)
                bytes.push_back('\0');
            const size_t offset = bytes.size();
            bytes.append(static_cast<const char*>(data), size);
            return nlohmann::json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}};
        };
        nlohmann::json views = nlohmann::json::array();
        // The multipliers are the element sizes in bytes: 12 is three floats, 8 is four uint16_t,
        // 16 is four floats.
        views.push_back(view(positions.data(), positions.size() * 12));
        views.push_back(view(joints.data(), joints.size() * 8));
        views.push_back(view(weights.data(), weights.size() * 16));
        views.push_back(view(indices.data(), indices.size() * 2));
        views.push_back(view(times.data(), times.size() * 4));
        views.push_back(view(rotations.data(), rotations.size() * 16));
        // Column by column, as glTF stores matrices, so the last four numbers of each are the
        // translation. Tip's matrix takes (1, 1, 0) to the sum of its first, second and fourth
        // columns, which is the origin.
        const float ibm[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                               // Tip's world: (1, 1, 0) turned 90 degrees about +Y.
                               0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, -1, -1, 1};
        views.push_back(view(ibm, sizeof ibm));
        // Accessor n reads view n from its start. Type 5126 goes with the float arrays and 5123
        // with the uint16_t ones.
        auto accessor = [](int v, int type, size_t count, const char* shape) {
            return nlohmann::json{
                {"bufferView", v}, {"componentType", type}, {"count", count}, {"type", shape}};
        };
        // nlohmann turns a list of pairs that start with a string into an object, so the
        // additional braces around such a list are what make an array of objects. The scene lists
        // nodes 0 and 2; Tip, node 1, is reached as a child of Root.
        nlohmann::json doc = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0, 2}}}}},
            {"nodes",
             {{{"name", "Root"}, {"translation", {0, 1, 0}}, {"children", {1}}},
              {{"name", "Tip"},
               {"translation", {1, 0, 0}},
               {"rotation", {0, 0.7071068, 0, 0.7071068}}},
              {{"name", "Mesh"}, {"mesh", 0}, {"skin", 0}}}},
            {"skins", {{{"joints", {0, 1}}, {"inverseBindMatrices", 6}}}},
            {"materials",
             {{{"name", "Paint"},
               {"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.4, 0.8, 1}}}}}}},
            {"meshes",
             {{{"primitives",
                {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 1}, {"WEIGHTS_0", 2}}},
                  {"indices", 3},
                  {"material", 0}}}}}}},
            {"animations",
             {{{"name", "turn"},
               {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}},
               {"samplers", {{{"input", 4}, {"output", 5}}}},
               {"extras",
                {{"curves", {{"IK Left Foot", {{"times", {0, 1}}, {"values", {1, 0}}}}}}}}}}},
            {"accessors",
             {accessor(0, 5126, positions.size(), "VEC3"), accessor(1, 5123, joints.size(), "VEC4"),
              accessor(2, 5126, weights.size(), "VEC4"),
              accessor(3, 5123, indices.size(), "SCALAR"),
              accessor(4, 5126, times.size(), "SCALAR"),
              accessor(5, 5126, rotations.size(), "VEC4"), accessor(6, 5126, 2, "MAT4")}},
            {"bufferViews", views},
        };
        // Filled from the finished `bytes`, padding included: 284 bytes with the default arrays.
        doc["buffers"] = {{{"byteLength", bytes.size()}, {"uri", DataUri(bytes)}}};
        return doc;
    }

    static std::string DataUri(const std::string& bytes) {
        static const char* digits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out = "data:application/octet-stream;base64,";
        for (size_t i = 0; i < bytes.size(); i += 3) {
            // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended where char
            // is signed, which would set the bits above it.
            uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
            if (i + 1 < bytes.size())
                n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
            if (i + 2 < bytes.size())
                n |= static_cast<uint8_t>(bytes[i + 2]);
            out += digits[(n >> 18) & 63];
            out += digits[(n >> 12) & 63];
            // A short last group is padded to four characters: one leftover byte ends in "==", two
            // end in a single "=". The default 284 bytes leave two over.
            out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? digits[n & 63] : '=';
        }
        return out;
    }
};

}  // namespace model_test
