#!/usr/bin/env python3
"""Writes the game's models as glTF 2.0 text files (buffers as base64 data: URIs).

    make_models.py OUT_DIR

Writes OUT_DIR/soldier.gltf: a low-poly soldier (boxes and hexagonal prisms, one per bone)
skinned to a humanoid skeleton whose joint names are the engine's humanoid bone names, with
the clips idle, walk and run. The output is the same bytes on every run.

The file is in glTF's own frame: right-handed, +Y up, the soldier facing +Z, so its left
side is at +X. The engine's loader converts to its left-handed frame.

Each animation's "extras" holds its float curves:
    "extras": {"curves": {"IK Left Foot": {"times": [...], "values": [...]}, ...}}
(seconds, ascending; one value a time). The walk and run curves are 1 while the foot is
planted and 0 while it swings.
"""

import base64
import json
import math
import os
import struct
import sys

# name, parent, rest translation from the parent (metres, glTF frame).
BONES = [
    ("Hips", None, (0.0, 0.95, 0.0)),
    ("Spine", "Hips", (0.0, 0.1, 0.0)),
    ("Chest", "Spine", (0.0, 0.2, 0.0)),
    ("Neck", "Chest", (0.0, 0.22, 0.0)),
    ("Head", "Neck", (0.0, 0.1, 0.0)),
    ("LeftUpperLeg", "Hips", (0.1, -0.05, 0.0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0.0, -0.42, 0.0)),
    ("LeftFoot", "LeftLowerLeg", (0.0, -0.4, 0.0)),
    ("RightUpperLeg", "Hips", (-0.1, -0.05, 0.0)),
    ("RightLowerLeg", "RightUpperLeg", (0.0, -0.42, 0.0)),
    ("RightFoot", "RightLowerLeg", (0.0, -0.4, 0.0)),
    ("LeftUpperArm", "Chest", (0.2, 0.18, 0.0)),
    ("LeftLowerArm", "LeftUpperArm", (0.0, -0.28, 0.0)),
    ("LeftHand", "LeftLowerArm", (0.0, -0.25, 0.0)),
    ("RightUpperArm", "Chest", (-0.2, 0.18, 0.0)),
    ("RightLowerArm", "RightUpperArm", (0.0, -0.28, 0.0)),
    ("RightHand", "RightLowerArm", (0.0, -0.25, 0.0)),
]
BONE_INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}

UNIFORM, SKIN = 0, 1
MATERIALS = [
    ("Uniform", (0.33, 0.38, 0.24, 1.0)),
    ("Skin", (0.85, 0.66, 0.52, 1.0)),
]

# Body parts: bone, material, shape, centre offset from the bone (metres), size (x, y, z).
# A part's vertices in its upper half also follow the parent bone by half, so joints bend
# without tearing.
PARTS = [
    ("Hips", UNIFORM, "box", (0.0, -0.02, 0.0), (0.34, 0.16, 0.2)),
    ("Spine", UNIFORM, "box", (0.0, 0.1, 0.0), (0.32, 0.2, 0.19)),
    ("Chest", UNIFORM, "box", (0.0, 0.1, 0.0), (0.4, 0.24, 0.22)),
    ("Chest", UNIFORM, "box", (0.0, 0.1, -0.15), (0.28, 0.3, 0.1)),  # backpack
    ("Neck", SKIN, "prism", (0.0, 0.05, 0.0), (0.1, 0.1, 0.1)),
    ("Head", SKIN, "box", (0.0, 0.12, 0.01), (0.2, 0.24, 0.22)),
    ("Head", UNIFORM, "prism", (0.0, 0.25, 0.0), (0.26, 0.08, 0.26)),  # helmet
]
for side in ("Left", "Right"):
    PARTS += [
        (side + "UpperLeg", UNIFORM, "prism", (0.0, -0.21, 0.0), (0.15, 0.42, 0.15)),
        (side + "LowerLeg", UNIFORM, "prism", (0.0, -0.2, 0.0), (0.12, 0.4, 0.12)),
        (side + "Foot", UNIFORM, "box", (0.0, -0.04, 0.05), (0.11, 0.08, 0.26)),
        (side + "UpperArm", UNIFORM, "prism", (0.0, -0.14, 0.0), (0.1, 0.28, 0.1)),
        (side + "LowerArm", UNIFORM, "prism", (0.0, -0.125, 0.0), (0.09, 0.25, 0.09)),
        (side + "Hand", SKIN, "box", (0.0, -0.06, 0.0), (0.06, 0.12, 0.09)),
    ]


def bone_world(name):
    x = y = z = 0.0
    while name is not None:
        _, parent, (tx, ty, tz) = BONES[BONE_INDEX[name]]
        x, y, z, name = x + tx, y + ty, z + tz, parent
    return (x, y, z)


def box_faces(size):
    """Six quads (corners counter-clockwise seen from outside) with their normals."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    return [
        ((1, 0, 0), [(hx, -hy, hz), (hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz)]),
        ((-1, 0, 0), [(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)]),
        ((0, 1, 0), [(-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz), (-hx, hy, -hz)]),
        ((0, -1, 0), [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]),
        ((0, 0, 1), [(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]),
        ((0, 0, -1), [(hx, -hy, -hz), (-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz)]),
    ]


def prism_faces(size):
    """A hexagonal prism along Y: six side quads and two caps (as fans of quads)."""
    hy = size[1] / 2
    ring = []
    for k in range(6):
        a = 2 * math.pi * k / 6
        ring.append((math.cos(a) * size[0] / 2, math.sin(a) * size[2] / 2))
    faces = []
    for k in range(6):
        (x0, z0), (x1, z1) = ring[k], ring[(k + 1) % 6]
        mid = 2 * math.pi * (k + 0.5) / 6
        normal = (math.cos(mid), 0.0, math.sin(mid))
        faces.append((normal, [(x1, -hy, z1), (x0, -hy, z0), (x0, hy, z0), (x1, hy, z1)]))
    top = [(x, hy, z) for x, z in reversed(ring)]
    bottom = [(x, -hy, z) for x, z in ring]
    for normal, cap in (((0, 1, 0), top), ((0, -1, 0), bottom)):
        faces.append((normal, [cap[0], cap[1], cap[2], cap[3]]))
        faces.append((normal, [cap[0], cap[3], cap[4], cap[5]]))
    return faces


def build_mesh():
    """Vertices and, per material, triangle indices."""
    verts = []  # (position, normal, uv, joints, weights)
    indices = {UNIFORM: [], SKIN: []}
    for bone, material, shape, offset, size in PARTS:
        bx, by, bz = bone_world(bone)
        cx, cy, cz = bx + offset[0], by + offset[1], bz + offset[2]
        parent = BONES[BONE_INDEX[bone]][1]
        faces = box_faces(size) if shape == "box" else prism_faces(size)
        for normal, quad in faces:
            base = len(verts)
            for corner, (px, py, pz) in enumerate(quad):
                uv = ((0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0))[corner]
                me = BONE_INDEX[bone]
                if parent is not None and py > 0 and shape == "prism":
                    joints, weights = (me, BONE_INDEX[parent], 0, 0), (0.5, 0.5, 0.0, 0.0)
                else:
                    joints, weights = (me, 0, 0, 0), (1.0, 0.0, 0.0, 0.0)
                verts.append(((cx + px, cy + py, cz + pz), normal, uv, joints, weights))
            indices[material] += [base, base + 1, base + 2, base, base + 2, base + 3]
    return verts, indices


def quat_x(degrees):
    h = math.radians(degrees) / 2
    return (math.sin(h), 0.0, 0.0, math.cos(h))


def quat_z(degrees):
    h = math.radians(degrees) / 2
    return (0.0, 0.0, math.sin(h), math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def gait(period, stride, knee, arm, bob, stance):
    """A locomotion cycle: joint rotations a bone and the foot-plant curves.

    The left leg is forward at t = 0 and planted for the first `stance` of the cycle while
    it sweeps back; the right leg runs half a cycle behind. A forward swing is a negative
    turn about X (the foot towards +Z)."""
    steps = 16
    times = [period * k / steps for k in range(steps + 1)]
    rotations = {}
    hips = []
    for side, phase in (("Left", 0.0), ("Right", 0.5)):
        thigh, shin, shoulder = [], [], []
        for t in times:
            u = (t / period + phase) % 1.0
            swing = -stride * math.cos(2 * math.pi * u)
            # The knee bends while the foot is off the ground.
            lift = 0.0 if u < stance else math.sin(math.pi * (u - stance) / (1 - stance))
            thigh.append(quat_x(swing - 0.3 * knee * lift))
            shin.append(quat_x(knee * lift + 5.0))
            shoulder.append(quat_mul(quat_x(-arm * math.cos(2 * math.pi * u + math.pi)),
                                     quat_z(8.0 if side == "Left" else -8.0)))
        rotations[side + "UpperLeg"] = thigh
        rotations[side + "LowerLeg"] = shin
        rotations[side + "UpperArm"] = shoulder
    for t in times:
        u = t / period
        hips.append((0.0, 0.95 - bob * (0.5 + 0.5 * math.cos(4 * math.pi * u)), 0.0))
    curves = {}
    keys = 32
    for side, phase in (("Left", 0.0), ("Right", 0.5)):
        ts = [period * k / keys for k in range(keys + 1)]
        curves["IK " + side + " Foot"] = (ts, [plant((t / period + phase) % 1.0, stance, 0.05)
                                                for t in ts])
    return times, rotations, hips, curves


def plant(u, stance, ramp):
    """The foot-plant value at cycle fraction u for the left leg's timing."""
    if u < stance - ramp:
        return 1.0
    if u < stance:
        return 1.0 - (u - (stance - ramp)) / ramp
    if u < 1.0 - ramp:
        return 0.0
    return (u - (1.0 - ramp)) / ramp


def idle():
    period, steps = 2.0, 8
    times = [period * k / steps for k in range(steps + 1)]
    rotations = {
        "Chest": [quat_x(-2.0 * math.sin(2 * math.pi * t / period)) for t in times],
        "Head": [quat_x(1.5 * math.sin(2 * math.pi * t / period)) for t in times],
        "LeftUpperArm": [quat_z(8.0) for _ in times],
        "RightUpperArm": [quat_z(-8.0) for _ in times],
    }
    curves = {"IK Left Foot": ([0.0, period], [1.0, 1.0]),
              "IK Right Foot": ([0.0, period], [1.0, 1.0])}
    return times, rotations, None, curves


class Writer:
    """Collects binary data into one buffer, with views and accessors."""

    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, rows, type_name, component, target=None, bounds=False, normalized=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        for row in rows:
            self.data += struct.pack("<" + fmt, *row)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target is not None:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component,
                    "count": len(rows), "type": type_name}
        if normalized:
            accessor["normalized"] = True
        if bounds:
            accessor["min"] = [round(min(r[i] for r in rows), 6) for i in range(len(rows[0]))]
            accessor["max"] = [round(max(r[i] for r in rows), 6) for i in range(len(rows[0]))]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def soldier():
    w = Writer()
    verts, indices = build_mesh()
    attributes = {
        "POSITION": w.add("3f", [v[0] for v in verts], "VEC3", FLOAT, ARRAY_BUFFER, bounds=True),
        "NORMAL": w.add("3f", [v[1] for v in verts], "VEC3", FLOAT, ARRAY_BUFFER),
        "TEXCOORD_0": w.add("2f", [v[2] for v in verts], "VEC2", FLOAT, ARRAY_BUFFER),
        "JOINTS_0": w.add("4H", [v[3] for v in verts], "VEC4", USHORT, ARRAY_BUFFER),
        "WEIGHTS_0": w.add("4f", [v[4] for v in verts], "VEC4", FLOAT, ARRAY_BUFFER),
    }
    primitives = []
    for material in (UNIFORM, SKIN):
        rows = [(i,) for i in indices[material]]
        primitives.append({"attributes": attributes, "material": material, "mode": 4,
                           "indices": w.add("I", rows, "SCALAR", UINT, ELEMENT_ARRAY_BUFFER)})

    inverse_binds = []
    for name, _, _ in BONES:
        x, y, z = bone_world(name)
        inverse_binds.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    ibm = w.add("16f", inverse_binds, "MAT4", FLOAT)

    nodes = []
    for name, parent, t in BONES:
        children = [i for i, (_, p, _) in enumerate(BONES) if p == name]
        node = {"name": name, "translation": list(t)}
        if children:
            node["children"] = children
        nodes.append(node)
    mesh_node = len(nodes)
    nodes.append({"name": "SoldierMesh", "mesh": 0, "skin": 0})

    animations = []
    for clip, (times, rotations, hips, curves) in (
            ("idle", idle()),
            ("walk", gait(1.0, 25.0, 40.0, 20.0, 0.03, 0.6)),
            ("run", gait(0.66, 40.0, 80.0, 45.0, 0.06, 0.4))):
        time_accessor = w.add("f", [(t,) for t in times], "SCALAR", FLOAT, bounds=True)
        samplers, channels = [], []
        for bone in sorted(rotations, key=lambda b: BONE_INDEX[b]):
            out = w.add("4f", rotations[bone], "VEC4", FLOAT)
            channels.append({"sampler": len(samplers),
                             "target": {"node": BONE_INDEX[bone], "path": "rotation"}})
            samplers.append({"input": time_accessor, "output": out, "interpolation": "LINEAR"})
        if hips is not None:
            out = w.add("3f", hips, "VEC3", FLOAT)
            channels.append({"sampler": len(samplers),
                             "target": {"node": BONE_INDEX["Hips"], "path": "translation"}})
            samplers.append({"input": time_accessor, "output": out, "interpolation": "LINEAR"})
        extras = {"curves": {name: {"times": [round(t, 6) for t in ts],
                                    "values": [round(v, 6) for v in vs]}
                             for name, (ts, vs) in sorted(curves.items())}}
        animations.append({"name": clip, "channels": channels, "samplers": samplers,
                           "extras": extras})

    uri = "data:application/octet-stream;base64," + base64.b64encode(bytes(w.data)).decode()
    return {
        "asset": {"version": "2.0", "generator": "Vantage make_models.py"},
        "scene": 0,
        "scenes": [{"name": "Soldier", "nodes": [0, mesh_node]}],
        "nodes": nodes,
        "meshes": [{"name": "Soldier", "primitives": primitives}],
        "materials": [{"name": n, "pbrMetallicRoughness": {"baseColorFactor": list(c),
                                                           "metallicFactor": 0.0,
                                                           "roughnessFactor": 0.9}}
                      for n, c in MATERIALS],
        "skins": [{"name": "Soldier", "joints": list(range(len(BONES))), "skeleton": 0,
                   "inverseBindMatrices": ibm}],
        "animations": animations,
        "buffers": [{"byteLength": len(w.data), "uri": uri}],
        "bufferViews": w.views,
        "accessors": w.accessors,
    }


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_models.py OUT_DIR")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "soldier.gltf")
    text = json.dumps(soldier(), indent=1, sort_keys=True) + "\n"
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
