#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace platform {

// Reads glTF accessors of a loaded tinygltf model as flat float or integer lists, with every
// index, offset, stride and length checked against the buffers: a bad accessor throws one
// DataError "<file>: <place>: <what>" instead of reading out of bounds. Sparse accessors are
// not read (a DataError). Cost O(count x components).
class GltfAccessorReader {
public:
    GltfAccessorReader(const tinygltf::Model& model, std::string file)
        : m_model(model), m_file(std::move(file)) {}

    // `components` values an element (1 scalar, 2..4 vectors, 16 a matrix). Floats read from
    // FLOAT accessors and from normalized integer ones (as 0..1 or -1..1). `place` names the
    // reference in messages ("meshes[0].primitives[1].attributes.POSITION").
    std::vector<float> Floats(int accessor, int components, const std::string& place) const;
    // Unsigned integers from UNSIGNED_BYTE, UNSIGNED_SHORT or UNSIGNED_INT accessors.
    std::vector<uint32_t> Integers(int accessor, int components, const std::string& place) const;
    [[noreturn]] void Fail(const std::string& place, const std::string& what) const;

private:
    struct View {
        const unsigned char* data = nullptr;  // the first element
        size_t count = 0;
        size_t stride = 0;
        int componentType = 0;
        bool normalized = false;
    };
    View Locate(int accessor, int components, const std::string& place) const;

    const tinygltf::Model& m_model;
    std::string m_file;
};

}  // namespace platform
