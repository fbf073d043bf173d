"""Shared pieces of the model generators: vector and quaternion helpers, low-poly shapes, and a
writer that turns a rig (joints, parts, clips) into one skinned glTF 2.0 document.

Everything is in glTF's own frame: right-handed, +Y up, models facing +Z (their left side at
+X). Joints keep an identity rest rotation, so an inverse bind matrix is a translation.
Numbers are rounded where they enter JSON so that the output is the same bytes on every run.
"""

import base64
import math
import struct

# --- vectors and quaternions (x, y, z, w) ---------------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return scale(a, 1.0 / n) if n > 1e-12 else (0.0, 0.0, 0.0)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


IDENTITY = (0.0, 0.0, 0.0, 1.0)


def quat_axis(axis, degrees):
    h = math.radians(degrees) / 2
    x, y, z = normalize(axis)
    s = math.sin(h)
    return (x * s, y * s, z * s, math.cos(h))


def quat_x(degrees):
    return quat_axis((1, 0, 0), degrees)


def quat_y(degrees):
    return quat_axis((0, 1, 0), degrees)


def quat_z(degrees):
    return quat_axis((0, 0, 1), degrees)


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_conj(q):
    return (-q[0], -q[1], -q[2], q[3])


def quat_rotate(q, v):
    p = quat_mul(quat_mul(q, (v[0], v[1], v[2], 0.0)), quat_conj(q))
    return (p[0], p[1], p[2])


def quat_normalize(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def quat_between(a, b):
    """The shortest rotation taking direction a to direction b."""
    a, b = normalize(a), normalize(b)
    c = dot(a, b)
    if c < -0.999999:
        axis = cross((1, 0, 0), a)
        if length(axis) < 1e-6:
            axis = cross((0, 1, 0), a)
        return quat_axis(axis, 180.0)
    v = cross(a, b)
    return quat_normalize((v[0], v[1], v[2], 1.0 + c))


def quat_slerp(a, b, t):
    c = sum(x * y for x, y in zip(a, b))
    if c < 0:
        b, c = tuple(-x for x in b), -c
    if c > 0.9995:
        return quat_normalize(lerp(a, b, t))
    theta = math.acos(c)
    s = math.sin(theta)
    wa, wb = math.sin((1 - t) * theta) / s, math.sin(t * theta) / s
    return tuple(wa * x + wb * y for x, y in zip(a, b))


def smooth(t):
    """Ease in and out on 0..1."""
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


# --- shapes: lists of (normal, quad corners counter-clockwise seen from outside) -------------


def box_faces(size):
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    return [
        ((1, 0, 0), [(hx, -hy, hz), (hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz)]),
        ((-1, 0, 0), [(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)]),
        ((0, 1, 0), [(-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz), (-hx, hy, -hz)]),
        ((0, -1, 0), [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]),
        ((0, 0, 1), [(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]),
        ((0, 0, -1), [(hx, -hy, -hz), (-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz)]),
    ]


def prism_faces(size, sides=6):
    """A prism along Y with `sides` side quads and two caps (fans of quads)."""
    hy = size[1] / 2
    ring = []
    for k in range(sides):
        a = 2 * math.pi * k / sides
        ring.append((math.cos(a) * size[0] / 2, math.sin(a) * size[2] / 2))
    faces = []
    for k in range(sides):
        (x0, z0), (x1, z1) = ring[k], ring[(k + 1) % sides]
        mid = 2 * math.pi * (k + 0.5) / sides
        normal = (math.cos(mid), 0.0, math.sin(mid))
        faces.append((normal, [(x1, -hy, z1), (x0, -hy, z0), (x0, hy, z0), (x1, hy, z1)]))
    top = [(x, hy, z) for x, z in reversed(ring)]
    bottom = [(x, -hy, z) for x, z in ring]
    for normal, cap in (((0, 1, 0), top), ((0, -1, 0), bottom)):
        for k in range(1, sides - 1, 2):
            quad = [cap[0], cap[k], cap[k + 1], cap[min(k + 2, sides - 1)]]
            faces.append((normal, quad))
    return faces


# A prism's axis, as the turn that takes +Y onto it.
AXIS_TURN = {"y": IDENTITY, "z": quat_x(90.0), "x": quat_z(-90.0)}


class Part:
    """One rigid piece of a model: a shape on a joint, at a point of the model's bind pose.

    shape: "box" or "prism" (hexagonal; "prism8" octagonal); axis: the prism's long axis
    ("x", "y" or "z"); turn: an extra rotation of the piece about its centre; blend: the share
    of the vertices in the piece's upper half that follows the joint's parent (so a bent joint
    does not tear)."""

    def __init__(self, joint, material, shape, centre, size, axis="y", turn=IDENTITY, blend=0.0):
        self.joint, self.material, self.shape = joint, material, shape
        self.centre, self.size, self.axis, self.turn, self.blend = centre, size, axis, turn, blend

    def faces(self):
        if self.shape == "box":
            faces = box_faces(self.size)
        else:
            faces = prism_faces(self.size, 8 if self.shape == "prism8" else 6)
        rot = quat_mul(self.turn, AXIS_TURN[self.axis])
        return [(quat_rotate(rot, n), [quat_rotate(rot, c) for c in quad]) for n, quad in faces]


class Rig:
    """Joints (name, parent name or None, rest translation from the parent), in skin order."""

    def __init__(self, joints):
        self.joints = joints
        self.index = {name: i for i, (name, _, _) in enumerate(joints)}

    def parent(self, name):
        return self.joints[self.index[name]][1]

    def rest_world(self, name):
        x = y = z = 0.0
        while name is not None:
            _, parent, (tx, ty, tz) = self.joints[self.index[name]]
            x, y, z, name = x + tx, y + ty, z + tz, parent
        return (x, y, z)

    def pose_world(self, name, rotations, translations=None):
        """World position and rotation of a joint for local rotations (and translations) by
        joint name; joints not named keep their rest."""
        chain = []
        while name is not None:
            chain.append(name)
            name = self.parent(name)
        pos, rot = (0.0, 0.0, 0.0), IDENTITY
        for joint in reversed(chain):
            t = (translations or {}).get(joint, self.joints[self.index[joint]][2])
            pos = add(pos, quat_rotate(rot, t))
            rot = quat_mul(rot, rotations.get(joint, IDENTITY))
        return pos, rot


def two_bone(root, target, upper, lower, pole):
    """Joint directions for a two-bone limb from `root` reaching for `target`: the elbow (or
    knee) bends towards `pole`. Returns the elbow position; an unreachable target is reached
    along the line."""
    d = sub(target, root)
    dist = min(length(d), (upper + lower) * 0.999)
    dist = max(dist, abs(upper - lower) * 1.001 + 1e-4)
    axis = normalize(d)
    # Distance along the axis to the elbow's foot and its height off the axis.
    a = (upper * upper - lower * lower + dist * dist) / (2 * dist)
    h = math.sqrt(max(0.0, upper * upper - a * a))
    bend = normalize(sub(pole, scale(axis, dot(pole, axis))))
    return add(add(root, scale(axis, a)), scale(bend, h))


# --- the writer -----------------------------------------------------------------------------

FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def r6(v):
    return round(v, 6) + 0.0  # + 0.0 turns -0.0 into 0.0


class Writer:
    """Collects binary data into one buffer, with views and accessors."""

    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, rows, type_name, component, target=None, bounds=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        pack = struct.Struct("<" + fmt).pack
        for row in rows:
            self.data += pack(*row)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target is not None:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component,
                    "count": len(rows), "type": type_name}
        if bounds:
            accessor["min"] = [r6(min(r[i] for r in rows)) for i in range(len(rows[0]))]
            accessor["max"] = [r6(max(r[i] for r in rows)) for i in range(len(rows[0]))]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


class Clip:
    """One animation: key times (seconds, ascending) shared by its tracks, local rotations
    and translations a joint, and float curves {name: (times, values)} (written to the
    animation's extras)."""

    def __init__(self, name, times, rotations=None, translations=None, curves=None):
        self.name, self.times = name, times
        self.rotations = rotations or {}
        self.translations = translations or {}
        self.curves = curves or {}

    @property
    def length(self):
        return self.times[-1]


def build_mesh(rig, parts, material_count):
    """Vertices and, per material, triangle indices."""
    verts = []  # (position, normal, uv, joints, weights)
    indices = [[] for _ in range(material_count)]
    uvs = ((0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0))
    for part in parts:
        me = rig.index[part.joint]
        parent = rig.parent(part.joint)
        for normal, quad in part.faces():
            base = len(verts)
            for corner, p in enumerate(quad):
                if part.blend > 0 and parent is not None and p[1] > 0:
                    joints = (me, rig.index[parent], 0, 0)
                    weights = (1.0 - part.blend, part.blend, 0.0, 0.0)
                else:
                    joints, weights = (me, 0, 0, 0), (1.0, 0.0, 0.0, 0.0)
                verts.append((add(part.centre, p), normal, uvs[corner], joints, weights))
            indices[part.material] += [base, base + 1, base + 2, base, base + 2, base + 3]
    return verts, indices


def document(name, rig, parts, materials, clips, extras=None):
    """The glTF document (a dict) of one skinned model. materials: [(name, (r, g, b, a),
    metallic, roughness)], linear base colours; parts name materials by index."""
    w = Writer()
    verts, indices = build_mesh(rig, parts, len(materials))
    rounded = [tuple(r6(c) for c in v[0]) for v in verts]
    attributes = {
        "POSITION": w.add("3f", rounded, "VEC3", FLOAT, ARRAY_BUFFER, bounds=True),
        "NORMAL": w.add("3f", [v[1] for v in verts], "VEC3", FLOAT, ARRAY_BUFFER),
        "TEXCOORD_0": w.add("2f", [v[2] for v in verts], "VEC2", FLOAT, ARRAY_BUFFER),
        "JOINTS_0": w.add("4H", [v[3] for v in verts], "VEC4", USHORT, ARRAY_BUFFER),
        "WEIGHTS_0": w.add("4f", [v[4] for v in verts], "VEC4", FLOAT, ARRAY_BUFFER),
    }
    primitives = []
    for material, tris in enumerate(indices):
        if not tris:
            continue
        rows = [(i,) for i in tris]
        primitives.append({"attributes": attributes, "material": material, "mode": 4,
                           "indices": w.add("I", rows, "SCALAR", UINT, ELEMENT_ARRAY_BUFFER)})

    inverse_binds = []
    for joint, _, _ in rig.joints:
        x, y, z = rig.rest_world(joint)
        inverse_binds.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    ibm = w.add("16f", inverse_binds, "MAT4", FLOAT)

    nodes = []
    for joint, _, t in rig.joints:
        children = [i for i, (_, p, _) in enumerate(rig.joints) if p == joint]
        node = {"name": joint, "translation": [r6(c) for c in t]}
        if children:
            node["children"] = children
        nodes.append(node)
    mesh_node = len(nodes)
    nodes.append({"name": name + "Mesh", "mesh": 0, "skin": 0})
    roots = [i for i, (_, p, _) in enumerate(rig.joints) if p is None]

    animations = []
    for clip in clips:
        time_accessor = w.add("f", [(t,) for t in clip.times], "SCALAR", FLOAT, bounds=True)
        samplers, channels = [], []
        tracks = [(j, "rotation", "4f", "VEC4", v) for j, v in clip.rotations.items()]
        tracks += [(j, "translation", "3f", "VEC3", v) for j, v in clip.translations.items()]
        tracks.sort(key=lambda tr: (rig.index[tr[0]], tr[1]))
        for joint, path, fmt, type_name, values in tracks:
            out = w.add(fmt, values, type_name, FLOAT)
            channels.append({"sampler": len(samplers),
                             "target": {"node": rig.index[joint], "path": path}})
            samplers.append({"input": time_accessor, "output": out, "interpolation": "LINEAR"})
        animation = {"name": clip.name, "channels": channels, "samplers": samplers}
        clip_extras = {}
        if clip.curves:
            clip_extras["curves"] = {
                n: {"times": [r6(t) for t in ts], "values": [r6(v) for v in vs]}
                for n, (ts, vs) in sorted(clip.curves.items())}
        if clip_extras:
            animation["extras"] = clip_extras
        animations.append(animation)

    uri = "data:application/octet-stream;base64," + base64.b64encode(bytes(w.data)).decode()
    doc = {
        "asset": {"version": "2.0", "generator": "Vantage make_models.py"},
        "scene": 0,
        "scenes": [{"name": name, "nodes": roots + [mesh_node]}],
        "nodes": nodes,
        "meshes": [{"name": name, "primitives": primitives}],
        "materials": [{"name": n, "pbrMetallicRoughness": {"baseColorFactor": [r6(c) for c in rgba],
                                                           "metallicFactor": metallic,
                                                           "roughnessFactor": roughness}}
                      for n, rgba, metallic, roughness in materials],
        "skins": [{"name": name, "joints": list(range(len(rig.joints))),
                   "skeleton": roots[0], "inverseBindMatrices": ibm}],
        "animations": animations,
        "buffers": [{"byteLength": len(w.data), "uri": uri}],
        "bufferViews": w.views,
        "accessors": w.accessors,
    }
    if not animations:
        del doc["animations"]
    if extras:
        doc["extras"] = extras
    return doc
