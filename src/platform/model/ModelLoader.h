#pragma once

#include <string>
#include <string_view>

#include "platform/model/Model.h"

namespace platform {

// Loads a glTF 2.0 model (a .gltf text file with its buffers as data: URIs or files beside it,
// or a binary .glb) with tinygltf into plain data in the engine's frame (GltfFrame):
//
// - meshes: every mesh's triangle primitives, one submesh a primitive, their vertices appended
//   into one set of arrays (POSITION, NORMAL, TEXCOORD_0, JOINTS_0, WEIGHTS_0, indices);
// - materials: name and base colour;
// - the skin (the file's first): joint names, parents, rest local TRS, inverse bind matrices;
// - animations as AnimationClips: one BoneTrack a targeted node (named after it), LINEAR and
//   STEP keys read as linear ones, CUBICSPLINE keys by their values (tangents dropped); morph
//   target weights are not read. The clip's length is its last key time.
//   Float curves come from the animation's "extras":
//       "extras": {"curves": {"IK Left Foot": {"times": [0, 0.5, 1], "values": [1, 0, 1]}}}
//   seconds in ascending order and one value a time; they become AnimationClip::curves (the
//   Animator reads them with GetFloat).
//
// Any fault is one DataError "<file>: <place>: <what>", the place in glTF's own terms
// ("meshes[0].primitives[1].attributes.WEIGHTS_0[12]"): a missing or unreadable file, text
// that is not glTF, an accessor that is missing or runs past its buffer, a joint index out of
// the skin, weights that do not sum to 1 (within 0.01), an index past the vertices, an
// animation channel on a node outside the skin, keys out of order. Nothing is half loaded.
//
// Cost: O(file size + vertices + keys) time, memory about twice the file's binary payload
// while loading (tinygltf's decoded buffers and the arrays made from them); the result holds
// the vertex, index and key arrays only. Load once per model and share the result.
class ModelLoader {
public:
    // Loads the file at `path` (.glb by its extension or magic, else .gltf text).
    static Model Load(const std::string& path);
    // Loads a model held in memory; `label` names it in messages. Buffers must be data: URIs
    // or in the .glb; no other file is read (for the fuzz target and tools).
    static Model LoadFromMemory(std::string_view bytes, const std::string& label);
};

}  // namespace platform
