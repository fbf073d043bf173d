/*
 * Turns glTF accessors into flat arrays of floats or unsigned integers. Both readers first call
 * Locate, which follows the accessor to its buffer view and buffer and checks indices, element
 * shape and byte ranges. Their loops then use plain pointer arithmetic with no checks of their
 * own, so a new read path must go through Locate too. Any mismatch ends in Fail, which throws a
 * DataError naming the file and the place.
 */
#include "platform/model/GltfAccessorReader.h"

#include <tiny_gltf.h>

#include <cstring>

#include "platform/data/DataError.h"

namespace platform {

namespace {

// Bytes in one component, or 0 for a type not handled here, which Locate turns into an error.
size_t ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Numbers in one element, or 0 for an unknown type, which cannot match a positive request. Only
// the count is compared, so VEC4 and MAT2 both satisfy a request for 4.
int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT2:
            return 4;
        case TINYGLTF_TYPE_MAT3:
            return 9;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

template <typename T>
T ReadAs(const unsigned char* p) {
    T v;
    // Copying bytes avoids a misaligned read, since p may point anywhere in a byte buffer.
    std::memcpy(&v, p, sizeof v);  // glTF data is little-endian, as the targets are
    return v;
}

}  // namespace

// Does not return: the checks in this class rely on the throw to stop before the bad value is
// used.
void GltfAccessorReader::Fail(const std::string& place, const std::string& what) const {
    throw DataError(m_file + ": " + place + ": " + what);
}

// Resolves an accessor to a view whose elements all lie inside the buffer. The checks run in
// dependency order, each index being tested before it is used. The result borrows the model's
// bytes, so it must not outlive them or a change to that buffer.
GltfAccessorReader::View GltfAccessorReader::Locate(int index, int components,
                                                    const std::string& place) const {
    if (index < 0 || static_cast<size_t>(index) >= m_model.accessors.size())
        Fail(place, "accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = m_model.accessors[static_cast<size_t>(index)];
    const std::string at = place + " (accessors[" + std::to_string(index) + "])";
    // The readers see only the base view, so the replacement values of a sparse accessor would be
    // silently missed.
    if (a.sparse.isSparse)
        Fail(at, "sparse accessors are not supported");
    if (ComponentsOf(a.type) != components)
        Fail(at, "has " + std::to_string(ComponentsOf(a.type)) + " components an element, " +
                     std::to_string(components) + " expected");
    const size_t size = ComponentSize(a.componentType);
    // Rejecting size 0 also keeps the stride above zero for the division further down.
    if (size == 0)
        Fail(at, "unknown component type " + std::to_string(a.componentType));
    // An accessor that names no buffer view has -1 here in tinygltf and is refused as well.
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m_model.bufferViews.size())
        Fail(at, "buffer view " + std::to_string(a.bufferView) + " does not exist");
    const tinygltf::BufferView& v = m_model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m_model.buffers.size())
        Fail(at, "buffer " + std::to_string(v.buffer) + " does not exist");
    const std::vector<unsigned char>& data = m_model.buffers[static_cast<size_t>(v.buffer)].data;
    // Subtracting after the first test avoids the sum byteOffset + byteLength, which could wrap
    // around and pass.
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
        Fail(at, "buffer view runs past the end of its buffer");
    const size_t element = size * static_cast<size_t>(components);
    // A stride of 0 means tightly packed: a float VEC3 then advances 3 * 4 = 12 bytes.
    const size_t stride = v.byteStride != 0 ? v.byteStride : element;
    if (stride < element)
        Fail(at, "byte stride " + std::to_string(stride) + " is smaller than an element");
    // An empty accessor skips this, as count - 1 would wrap to a huge number.
    if (a.count > 0) {
        // offset + stride * (count - 1) + element <= byteLength, without overflow.
        const size_t room = v.byteLength;
        // With 100 bytes of room, offset 4, element 12 and stride 24, (100 - 4 - 12) / 24 = 3, so
        // up to 4 elements fit; the last ends at byte 88, and a fifth would end at 112.
        if (a.byteOffset > room || element > room - a.byteOffset ||
            (a.count - 1) > (room - a.byteOffset - element) / stride)
            Fail(at, std::to_string(a.count) + " elements run past the end of the buffer view");
    }
    View out;
    // The accessor's offset counts from the start of its view, not of the buffer, hence the sum.
    out.data = data.data() + v.byteOffset + a.byteOffset;
    out.count = a.count;
    out.stride = stride;
    out.componentType = a.componentType;
    out.normalized = a.normalized;
    return out;
}

// Returns count * components values, element after element: with 3 components, element 2 starts at
// index 6. Normalized integers are scaled to [0, 1] if unsigned and [-1, 1] if signed.
std::vector<float> GltfAccessorReader::Floats(int accessor, int components,
                                              const std::string& place) const {
    const View v = Locate(accessor, components, place);
    const int type = v.componentType;
    if (type != TINYGLTF_COMPONENT_TYPE_FLOAT && !v.normalized)
        Fail(place, "floats expected, the accessor holds integers that are not normalized");
    // With these two types gone, the switch below covers each type that can still arrive, so the
    // initial 0 is not output.
    if (type == TINYGLTF_COMPONENT_TYPE_INT || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        Fail(place, "normalized 32-bit integers are not valid glTF");
    std::vector<float> out;
    out.reserve(v.count * static_cast<size_t>(components));
    const size_t size = ComponentSize(type);
    for (size_t i = 0; i < v.count; ++i) {
        // The stride separates elements, while components inside an element are adjacent; this
        // skips over interleaved attributes.
        const unsigned char* e = v.data + i * v.stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = e + static_cast<size_t>(c) * size;
            float f = 0;
            switch (type) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    f = ReadAs<float>(p);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    f = static_cast<float>(*p) / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    // The signed range has one extra negative value: -128 / 127 is about -1.008,
                    // so it is raised to -1, the same as -127.
                    f = std::max(static_cast<float>(static_cast<int8_t>(*p)) / 127.0f, -1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                    f = static_cast<float>(ReadAs<uint16_t>(p)) / 65535.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_SHORT:
                    // Clamped for the same reason, here for -32768.
                    f = std::max(static_cast<float>(ReadAs<int16_t>(p)) / 32767.0f, -1.0f);
                    break;
            }
            out.push_back(f);
        }
    }
    return out;
}

// Same layout as Floats, but the stored values are widened unscaled, even if the accessor is
// marked normalized.
std::vector<uint32_t> GltfAccessorReader::Integers(int accessor, int components,
                                                   const std::string& place) const {
    const View v = Locate(accessor, components, place);
    const int type = v.componentType;
    // Signed types are refused because the reads below would turn a byte of -1 into 255.
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        Fail(place, "unsigned integers expected (component type " + std::to_string(type) + ")");
    std::vector<uint32_t> out;
    out.reserve(v.count * static_cast<size_t>(components));
    const size_t size = ComponentSize(type);
    for (size_t i = 0; i < v.count; ++i) {
        const unsigned char* e = v.data + i * v.stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = e + static_cast<size_t>(c) * size;
            // The type check above leaves only sizes 1, 2 and 4, so the last branch is the 32-bit
            // one.
            if (size == 1)
                out.push_back(*p);
            else if (size == 2)
                out.push_back(ReadAs<uint16_t>(p));
            else
                out.push_back(ReadAs<uint32_t>(p));
        }
    }
    return out;
}

}  // namespace platform
