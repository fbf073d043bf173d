#!/usr/bin/env python3
"""A debug look at generated models: poses skinned glTF files at a clip time and draws them
flat-shaded and orthographic into one PNG sheet (python standard library only).

    preview.py OUT.png [--cell WxH] [--yaw DEG] [--pitch DEG] [--fit METRES] SHOT...
    preview.py --sheets MODEL_DIR OUT_DIR     soldiers.png and arms.png, the standard look

A SHOT is FILE[:CLIP@SECONDS][+ATTACHED@JOINT]...: e.g.
    build/models/soldier_red.gltf:aim@0.5+build/models/weapons/rifle.gltf@WeaponHand
draws the red soldier half a second into "aim" with the rifle's root on its WeaponHand joint.
The view looks along -Z (the model's front faces the viewer) turned by --yaw about Y and
tilted by --pitch; --fit is the height of the view in metres; "--camera" views from the
model's origin looking +Z instead (for the first-person arms).
"""

import base64
import json
import math
import os
import struct
import sys
import zlib

# --- 4x4 column-major matrices ---------------------------------------------------------------


def mat_mul(a, b):
    out = [0.0] * 16
    for c in range(4):
        for r in range(4):
            out[c * 4 + r] = sum(a[k * 4 + r] * b[c * 4 + k] for k in range(4))
    return out


def trs(t, q, s=(1, 1, 1)):
    x, y, z, w = q
    m = [1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
         2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
         2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
         t[0], t[1], t[2], 1]
    for c in range(3):
        for r in range(3):
            m[c * 4 + r] *= s[c]
    return m


def apply(m, p, w=1.0):
    return tuple(m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * w
                 for r in range(3))


# --- reading glTF --------------------------------------------------------------------------


class Gltf:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.doc = json.load(f)
        uri = self.doc["buffers"][0]["uri"]
        self.data = base64.b64decode(uri.split(",", 1)[1])

    def accessor(self, index):
        a = self.doc["accessors"][index]
        view = self.doc["bufferViews"][a["bufferView"]]
        count = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
        fmt = {5126: "f", 5125: "I", 5123: "H"}[a["componentType"]]
        base = view.get("byteOffset", 0) + a.get("byteOffset", 0)
        raw = struct.unpack_from("<" + fmt * (count * a["count"]), self.data, base)
        return [raw[i * count:(i + 1) * count] for i in range(a["count"])]

    def local_pose(self, clip, time):
        nodes = self.doc["nodes"]
        pose = [[n.get("translation", [0, 0, 0]), n.get("rotation", [0, 0, 0, 1])]
                for n in nodes]
        if clip is None:
            return pose
        animation = next((a for a in self.doc.get("animations", []) if a["name"] == clip), None)
        if animation is None:
            sys.exit("no clip %s" % clip)
        for ch in animation["channels"]:
            s = animation["samplers"][ch["sampler"]]
            times = [t[0] for t in self.accessor(s["input"])]
            values = self.accessor(s["output"])
            t = min(max(time, times[0]), times[-1])
            k = 0
            while k + 1 < len(times) - 1 and times[k + 1] < t:
                k += 1
            k1 = min(k + 1, len(times) - 1)
            span = times[k1] - times[k]
            f = (t - times[k]) / span if span > 0 else 0.0
            a, b = values[k], values[k1]
            if ch["target"]["path"] == "rotation":
                if sum(x * y for x, y in zip(a, b)) < 0:
                    b = [-x for x in b]
                v = [x + (y - x) * f for x, y in zip(a, b)]
                n = math.sqrt(sum(x * x for x in v))
                v = [x / n for x in v]
                pose[ch["target"]["node"]][1] = v
            elif ch["target"]["path"] == "translation":
                pose[ch["target"]["node"]][0] = [x + (y - x) * f for x, y in zip(a, b)]
        return pose

    def world(self, pose, root):
        nodes = self.doc["nodes"]
        world = [None] * len(nodes)

        def walk(i, parent):
            world[i] = mat_mul(parent, trs(pose[i][0], pose[i][1]))
            for c in nodes[i].get("children", []):
                walk(c, world[i])

        for i in self.doc["scenes"][0]["nodes"]:
            walk(i, root)
        return world

    def triangles(self, world):
        """Skinned triangles [(p0, p1, p2, colour)] in world space."""
        skin = self.doc["skins"][0]
        ibms = self.accessor(skin["inverseBindMatrices"])
        joints = [mat_mul(world[j], list(ibms[k])) for k, j in enumerate(skin["joints"])]
        out = []
        for mesh in self.doc["meshes"]:
            for prim in mesh["primitives"]:
                attrs = prim["attributes"]
                pos = self.accessor(attrs["POSITION"])
                js = self.accessor(attrs["JOINTS_0"])
                ws = self.accessor(attrs["WEIGHTS_0"])
                skinned = []
                for p, j, w in zip(pos, js, ws):
                    acc = [0.0, 0.0, 0.0]
                    for k in range(4):
                        if w[k] > 0:
                            q = apply(joints[j[k]], p)
                            acc = [acc[i] + q[i] * w[k] for i in range(3)]
                    skinned.append(tuple(acc))
                mat = self.doc["materials"][prim["material"]]
                colour = mat["pbrMetallicRoughness"]["baseColorFactor"]
                idx = [i[0] for i in self.accessor(prim["indices"])]
                for k in range(0, len(idx), 3):
                    out.append((skinned[idx[k]], skinned[idx[k + 1]], skinned[idx[k + 2]],
                                colour))
        return out

    def node(self, name):
        for i, n in enumerate(self.doc["nodes"]):
            if n.get("name") == name:
                return i
        sys.exit("no node %s" % name)


IDENTITY = trs((0, 0, 0), (0, 0, 0, 1))


def shot_triangles(spec):
    parts = spec.split("+")
    base = parts[0]
    path, _, clip_at = base.partition(":")
    clip, time = (clip_at.split("@") + ["0"])[:2] if clip_at else (None, "0")
    model = Gltf(path)
    world = model.world(model.local_pose(clip, float(time)), IDENTITY)
    tris = model.triangles(world)
    for extra in parts[1:]:
        file_clip, _, joint = extra.rpartition("@")
        epath, _, eclip_at = file_clip.partition(":")
        eclip, etime = (eclip_at.split("@") + ["0"])[:2] if eclip_at else (None, "0")
        attached = Gltf(epath)
        at = world[model.node(joint)]
        eworld = attached.world(attached.local_pose(eclip, float(etime)), at)
        tris += attached.triangles(eworld)
    return tris


# --- drawing -------------------------------------------------------------------------------


def to_srgb(c):
    c = max(0.0, min(1.0, c))
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def draw(tris, width, height, yaw, pitch, fit, camera, centre_y):
    colour = bytearray(b"\x30\x34\x3a" * (width * height))
    depth = [1e30] * (width * height)
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    light = (0.4, 0.8, 0.45)
    n = math.sqrt(sum(c * c for c in light))
    light = tuple(c / n for c in light)
    px = height / fit

    def project(p):
        if camera:
            # Perspective from the origin looking +Z (glTF +X is the viewer's left).
            z = max(p[2], 0.01)
            f = height / (2 * math.tan(math.radians(55.0 / 2)))  # the weapon camera's view
            return (width / 2 - p[0] / z * f, height / 2 - p[1] / z * f, z)
        # Turn the model by yaw about Y, then tilt by pitch; the viewer looks along -Z.
        x = p[0] * cy + p[2] * sy
        z = -p[0] * sy + p[2] * cy
        y = p[1] - centre_y
        y, z = y * cp - z * sp, y * sp + z * cp
        return (width / 2 + x * px, height / 2 - y * px, -z)

    for a, b, c, rgba in tris:
        e1 = [b[i] - a[i] for i in range(3)]
        e2 = [c[i] - a[i] for i in range(3)]
        nrm = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
               e1[0] * e2[1] - e1[1] * e2[0])
        ln = math.sqrt(sum(v * v for v in nrm)) or 1.0
        shade = 0.35 + 0.65 * abs(sum(nrm[i] * light[i] for i in range(3)) / ln)
        rgb = bytes(int(255 * to_srgb(rgba[i] * shade)) for i in range(3))
        if camera and min(a[2], b[2], c[2]) < 0.01:
            continue  # behind the near plane
        pa, pb, pc = project(a), project(b), project(c)
        x0 = max(0, int(min(pa[0], pb[0], pc[0])))
        x1 = min(width - 1, int(max(pa[0], pb[0], pc[0])) + 1)
        y0 = max(0, int(min(pa[1], pb[1], pc[1])))
        y1 = min(height - 1, int(max(pa[1], pb[1], pc[1])) + 1)
        area = (pb[0] - pa[0]) * (pc[1] - pa[1]) - (pb[1] - pa[1]) * (pc[0] - pa[0])
        if abs(area) < 1e-9:
            continue
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                qx, qy = x + 0.5, y + 0.5
                w0 = ((pb[0] - qx) * (pc[1] - qy) - (pb[1] - qy) * (pc[0] - qx)) / area
                w1 = ((pc[0] - qx) * (pa[1] - qy) - (pc[1] - qy) * (pa[0] - qx)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                d = w0 * pa[2] + w1 * pb[2] + w2 * pc[2]
                i = y * width + x
                if d < depth[i]:
                    depth[i] = d
                    colour[i * 3:i * 3 + 3] = rgb
    return colour


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(rows[y * width * 3:(y + 1) * width * 3])
                   for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0,
                                                               0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    out = args.pop(0)
    cell_w, cell_h, yaw, pitch, fit, camera, columns, centre = 200, 260, 25.0, 0.0, 2.1, False, 6, None
    shots = []
    while args:
        a = args.pop(0)
        if a == "--cell":
            cell_w, cell_h = (int(v) for v in args.pop(0).split("x"))
        elif a == "--yaw":
            yaw = float(args.pop(0))
        elif a == "--pitch":
            pitch = float(args.pop(0))
        elif a == "--fit":
            fit = float(args.pop(0))
        elif a == "--centre":
            centre = float(args.pop(0))
        elif a == "--columns":
            columns = int(args.pop(0))
        elif a == "--camera":
            camera = True
        else:
            shots.append(a)
    centre_y = fit / 2 - 0.05 if centre is None else centre
    rows = (len(shots) + columns - 1) // columns
    cols = min(columns, len(shots))
    sheet = bytearray(b"\x20\x20\x20" * (cols * cell_w * rows * cell_h))
    for k, shot in enumerate(shots):
        cell = draw(shot_triangles(shot), cell_w - 4, cell_h - 4, yaw, pitch, fit, camera,
                    centre_y)
        ox, oy = (k % cols) * cell_w + 2, (k // cols) * cell_h + 2
        for y in range(cell_h - 4):
            start = ((oy + y) * cols * cell_w + ox) * 3
            sheet[start:start + (cell_w - 4) * 3] = cell[y * (cell_w - 4) * 3:(y + 1) *
                                                         (cell_w - 4) * 3]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    write_png(out, cols * cell_w, rows * cell_h, sheet)




def sheets(model_dir, out_dir):
    """The standard look: soldiers.png (both teams, each clip at a telling moment, with the
    rifle) and arms.png (the arms with each weapon: idle, aim, fire, reload)."""
    import json as _json
    rifle = os.path.join(model_dir, "weapons", "assault_rifle.gltf")
    moments = [("idle", 0.5), ("walk", 0.25), ("run", 0.2), ("walk_back", 0.3),
               ("strafe_left", 0.3), ("strafe_right", 0.3), ("crouch_idle", 0.0),
               ("crouch_walk", 0.3), ("aim", 0.0), ("shoot", 0.06), ("reload", 0.8),
               ("hit", 0.08), ("die", 0.5), ("die", 1.2)]
    shots = []
    for team in ("red", "blue"):
        for clip, t in moments:
            shots.append("%s/soldier_%s.gltf:%s@%g+%s@WeaponHand" % (model_dir, team, clip, t,
                                                                     rifle))
    sys.argv = [sys.argv[0], os.path.join(out_dir, "soldiers.png"), "--yaw", "50",
                "--columns", "7", "--cell", "170x230"] + shots
    main()
    with open(os.path.join(model_dir, "weapons.json"), encoding="utf-8") as f:
        index = _json.load(f)
    shots = []
    arms = os.path.join(model_dir, index["arms"])
    for w in index["weapons"]:
        fam, gun = w["family"], os.path.join(model_dir, w["file"])
        if fam == "grenade":
            moments = [("idle", 0.0, None), ("throw", 0.35, None), ("throw", 0.5, None),
                       ("run", 0.2, None)]
        elif fam == "knife":
            moments = [("idle", 0.0, None), ("fire", 0.12, None), ("fire", 0.25, None),
                       ("take_out", 0.2, None)]
        else:
            moments = [("idle", 0.0, None), ("aim", 0.0, None), ("fire", 0.05, "gun_fire"),
                       ("reload", 0.6, "gun_reload")]
        for action, t, gun_clip in moments:
            attached = gun + (":%s@%g" % (gun_clip, t) if gun_clip else "")
            shots.append("%s:%s_%s@%g+%s@WeaponHand" % (arms, fam, action, t, attached))
    sys.argv = [sys.argv[0], os.path.join(out_dir, "arms.png"), "--camera", "--columns", "8",
                "--cell", "240x150"] + shots
    main()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--sheets"]:
        sheets(sys.argv[2], sys.argv[3])
    else:
        main()
