"""The soldier: a low-poly humanoid (helmet, vest, boots, a team band) skinned to the engine's
humanoid bone names, plus a "WeaponHand" joint under the right hand where a rifle's grip goes
(the gun model's origin, its muzzle along the joint's +Z).

Three files share one mesh and one set of clips: soldier.gltf (neutral olive, two materials),
soldier_red.gltf and soldier_blue.gltf (the teams). The teams keep red against blue but also
differ strongly in lightness (dark red against light blue, each with a band of its own
lightness), so they stay apart for every kind of colour vision and in grey.

Clips (all in place, the hips stay over the origin): idle, walk, run, walk_back,
strafe_left, strafe_right, crouch_idle, crouch_walk (each with "IK Left Foot" and
"IK Right Foot" curves: 1 while the foot is planted), aim, shoot, reload, hit (upper body
only, so a second animator layer can play them over the legs' locomotion) and die (whole body,
ends lying on the back). walk is 1 s and run 0.66 s a cycle; at Speed 1 and 2 (metres a second
in the soldiers' blend tree) they roughly match the ground speed of their strides.
"""

import math

from models.gltf import (IDENTITY, Clip, Part, Rig, add, document, lerp, quat_between,
                         quat_conj, quat_mul, quat_rotate, quat_slerp, quat_x, quat_y, quat_z,
                         smooth, sub, two_bone)

# name, parent, rest translation from the parent (metres). The first 17 are the humanoid bones
# in the order the first soldier file had them; new joints go after them.
RIG = Rig([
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
    ("WeaponHand", "RightHand", (0.0, -0.07, 0.0)),
])
UPPER_ARM, LOWER_ARM, GRIP = 0.28, 0.25, 0.07
THIGH, SHIN = 0.42, 0.4

# Surface roles; each variant maps them to its materials.
UNIFORM, VEST, SKIN, BOOTS, HELMET, BAND = range(6)

PARTS = [
    Part("Hips", UNIFORM, "box", (0.0, 0.93, 0.0), (0.34, 0.16, 0.2)),
    Part("Hips", BOOTS, "box", (0.0, 0.99, 0.0), (0.36, 0.05, 0.22)),  # belt
    Part("Spine", UNIFORM, "box", (0.0, 1.15, 0.0), (0.32, 0.2, 0.19)),
    Part("Chest", UNIFORM, "box", (0.0, 1.35, 0.0), (0.4, 0.24, 0.22)),
    Part("Chest", VEST, "box", (0.0, 1.3, 0.0), (0.42, 0.3, 0.27)),
    Part("Chest", VEST, "box", (0.09, 1.24, 0.14), (0.1, 0.1, 0.05)),  # pouches
    Part("Chest", VEST, "box", (-0.09, 1.24, 0.14), (0.1, 0.1, 0.05)),
    Part("Chest", VEST, "box", (0.0, 1.33, -0.19), (0.3, 0.34, 0.12)),  # backpack
    Part("Neck", SKIN, "prism", (0.0, 1.52, 0.0), (0.1, 0.1, 0.1)),
    Part("Head", SKIN, "box", (0.0, 1.69, 0.01), (0.2, 0.24, 0.22)),
    Part("Head", HELMET, "prism8", (0.0, 1.815, 0.0), (0.28, 0.1, 0.29)),  # helmet shell
    Part("Head", HELMET, "prism8", (0.0, 1.88, -0.005), (0.2, 0.05, 0.21)),  # crown
    Part("Head", BAND, "prism8", (0.0, 1.775, 0.0), (0.29, 0.03, 0.3)),  # helmet band
    Part("Head", BOOTS, "box", (0.0, 1.72, 0.115), (0.16, 0.035, 0.02)),  # eye shade
]
for _side, _x in (("Left", 1.0), ("Right", -1.0)):
    PARTS += [
        Part(_side + "UpperLeg", UNIFORM, "prism", (0.1 * _x, 0.69, 0.0), (0.15, 0.42, 0.15),
             blend=0.5),
        Part(_side + "LowerLeg", UNIFORM, "prism", (0.1 * _x, 0.28, 0.0), (0.12, 0.4, 0.12),
             blend=0.5),
        Part(_side + "LowerLeg", BOOTS, "prism", (0.1 * _x, 0.17, 0.0), (0.135, 0.14, 0.135)),
        Part(_side + "Foot", BOOTS, "box", (0.1 * _x, 0.05, 0.05), (0.12, 0.1, 0.27)),
        Part(_side + "UpperArm", UNIFORM, "prism", (0.2 * _x, 1.29, 0.0), (0.1, 0.28, 0.1),
             blend=0.5),
        Part(_side + "LowerArm", UNIFORM, "prism", (0.2 * _x, 1.025, 0.0), (0.09, 0.25, 0.09),
             blend=0.5),
        Part(_side + "Hand", SKIN, "box", (0.2 * _x, 0.84, 0.0), (0.06, 0.12, 0.09)),
    ]
# The team band on the left upper arm, where both sides of a fight can see it.
PARTS.append(Part("LeftUpperArm", BAND, "prism", (0.2, 1.33, 0.0), (0.115, 0.07, 0.115)))

# name, linear base colour, metallic, roughness
NEUTRAL = {
    "materials": [("Uniform", (0.33, 0.38, 0.24, 1.0), 0.0, 0.9),
                  ("Skin", (0.85, 0.66, 0.52, 1.0), 0.0, 0.9)],
    "roles": {UNIFORM: 0, VEST: 0, BOOTS: 0, HELMET: 0, BAND: 0, SKIN: 1},
}


def team(uniform, vest, helmet, band):
    return {
        "materials": [("Uniform", uniform, 0.0, 0.9), ("Vest", vest, 0.0, 0.85),
                      ("Skin", (0.85, 0.66, 0.52, 1.0), 0.0, 0.9),
                      ("Boots", (0.035, 0.03, 0.03, 1.0), 0.0, 0.8),
                      ("Helmet", helmet, 0.0, 0.7), ("TeamBand", band, 0.0, 0.6)],
        "roles": {UNIFORM: 0, VEST: 1, SKIN: 2, BOOTS: 3, HELMET: 4, BAND: 5},
    }


# Red: dark (relative luminance about 0.06) with a bright red band; blue: light (about 0.45)
# with a near-white band.
RED = team(uniform=(0.22, 0.03, 0.025, 1.0), vest=(0.1, 0.02, 0.018, 1.0),
           helmet=(0.16, 0.025, 0.02, 1.0), band=(0.9, 0.06, 0.03, 1.0))
BLUE = team(uniform=(0.3, 0.5, 0.95, 1.0), vest=(0.16, 0.3, 0.62, 1.0),
            helmet=(0.36, 0.56, 0.95, 1.0), band=(0.92, 0.96, 1.0, 1.0))

VARIANTS = [("soldier.gltf", "Soldier", NEUTRAL), ("soldier_red.gltf", "SoldierRed", RED),
            ("soldier_blue.gltf", "SoldierBlue", BLUE)]

# --- locomotion -----------------------------------------------------------------------------


def plant(u, stance, ramp):
    """The foot-plant value at cycle fraction u of a leg planted for the first `stance`."""
    if u < stance - ramp:
        return 1.0
    if u < stance:
        return 1.0 - (u - (stance - ramp)) / ramp
    if u < 1.0 - ramp:
        return 0.0
    return (u - (1.0 - ramp)) / ramp


def plant_curves(period, stance, reverse=False):
    keys = 32
    curves = {}
    for side, phase in (("Left", 0.0), ("Right", 0.5)):
        ts = [period * k / keys for k in range(keys + 1)]
        values = []
        for t in ts:
            u = ((period - t if reverse else t) / period + phase) % 1.0
            values.append(plant(u, stance, 0.05))
        curves["IK " + side + " Foot"] = (ts, values)
    return curves


def gait(name, period, stride, knee, arm, bob, stance):
    """A forward locomotion cycle by joint turns. The left leg is forward at t = 0 and planted
    for the first `stance` of the cycle while it sweeps back; the right leg runs half a cycle
    behind. A forward swing is a negative turn about X (the foot towards +Z)."""
    steps = 16
    times = [period * k / steps for k in range(steps + 1)]
    rotations, translations = {}, {}
    for side, phase in (("Left", 0.0), ("Right", 0.5)):
        thigh, shin, shoulder = [], [], []
        for t in times:
            u = (t / period + phase) % 1.0
            swing = -stride * math.cos(2 * math.pi * u)
            lift = 0.0 if u < stance else math.sin(math.pi * (u - stance) / (1 - stance))
            thigh.append(quat_x(swing - 0.3 * knee * lift))
            shin.append(quat_x(knee * lift + 5.0))
        rotations[side + "UpperLeg"] = thigh
        rotations[side + "LowerLeg"] = shin
    # Both hands on the rifle at the low ready; the arms sway a little with the stride.
    for joint, rot in LOW_READY.items():
        rotations[joint] = [quat_mul(rot, quat_x(0.1 * arm * math.sin(2 * math.pi * t / period)))
                            if joint == "Chest" else rot for t in times]
    translations["Hips"] = [(0.0, 0.95 - bob * (0.5 + 0.5 * math.cos(4 * math.pi * t / period)),
                             0.0) for t in times]
    return Clip(name, times, rotations, translations, plant_curves(period, stance))


def reversed_clip(clip, name):
    """The clip played backwards (walking back is walking forward in reverse)."""
    period = clip.length
    # The key times are evenly spaced, so reversing the values reverses the motion.
    times = list(clip.times)
    rotations = {j: list(reversed(v)) for j, v in clip.rotations.items()}
    translations = {j: list(reversed(v)) for j, v in clip.translations.items()}
    curves = plant_curves(period, 0.6, reverse=True)
    return Clip(name, times, rotations, translations, curves)


def leg_turns(side, hips_pos, hips_rot, foot, rotations):
    """Turns of one leg that put its ankle at `foot` (world), knee forward, sole level."""
    hip = add(hips_pos, quat_rotate(hips_rot, RIG.joints[RIG.index[side + "UpperLeg"]][2]))
    knee = two_bone(hip, foot, THIGH, SHIN, quat_rotate(hips_rot, (0.0, 0.0, 1.0)))
    thigh_world = quat_between((0, -1, 0), sub(knee, hip))
    shin_world = quat_between((0, -1, 0), sub(foot, knee))
    rotations[side + "UpperLeg"] = quat_mul(quat_conj(hips_rot), thigh_world)
    rotations[side + "LowerLeg"] = quat_mul(quat_conj(thigh_world), shin_world)
    rotations[side + "Foot"] = quat_conj(shin_world)


def placed_gait(name, period, stride, lift, hip_height, stance, bob, width=0.1, lean=IDENTITY,
                arms=None):
    """A cycle whose feet follow paths on the ground (planted feet do not slide): each foot
    moves by `stride` (a vector) backwards while planted and swings forward lifted by `lift`.
    The left foot starts the stance; the right one runs half a cycle behind."""
    steps = 16
    times = [period * k / steps for k in range(steps + 1)]
    rotations = {j: [] for j in ("Hips", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
                                 "RightUpperLeg", "RightLowerLeg", "RightFoot")}
    translations = {"Hips": []}
    for t in times:
        u0 = t / period
        hips_pos = (0.0, hip_height - bob * (0.5 + 0.5 * math.cos(4 * math.pi * u0)), 0.0)
        pose = {"Hips": lean}
        for side, phase, x in (("Left", 0.0, width), ("Right", 0.5, -width)):
            u = (u0 + phase) % 1.0
            if u < stance:
                s, up = 0.5 - u / stance, 0.0
            else:
                f = smooth((u - stance) / (1 - stance))
                s, up = -0.5 + f, lift * math.sin(math.pi * f)
            foot = (x + stride[0] * s, 0.08 + up, 0.0 + stride[2] * s)
            leg_turns(side, hips_pos, lean, foot, pose)
        for joint in rotations:
            rotations[joint].append(pose[joint])
        translations["Hips"].append(hips_pos)
    if arms:
        for joint, rot in arms.items():
            rotations[joint] = [rot for _ in times]
    return Clip(name, times, rotations, translations, plant_curves(period, stance))


# --- holding a rifle ------------------------------------------------------------------------


def arm_turns(side, chest_pos, chest_rot, wrist, hand_rot, pole, rotations):
    """Turns of one arm that put its wrist at `wrist` (world) with the hand at `hand_rot`."""
    shoulder = add(chest_pos, quat_rotate(chest_rot, RIG.joints[RIG.index[side + "UpperArm"]][2]))
    elbow = two_bone(shoulder, wrist, UPPER_ARM, LOWER_ARM, pole)
    upper_world = quat_between((0, -1, 0), sub(elbow, shoulder))
    lower_world = quat_between((0, -1, 0), sub(wrist, elbow))
    rotations[side + "UpperArm"] = quat_mul(quat_conj(chest_rot), upper_world)
    rotations[side + "LowerArm"] = quat_mul(quat_conj(upper_world), lower_world)
    rotations[side + "Hand"] = quat_mul(quat_conj(lower_world), hand_rot)


def upper_body(twist=-25.0, pitch=0.0, head=None, grip=(-0.1, 1.4, 0.34), gun_rot=IDENTITY,
               left=None, left_rot=None):
    """An upper-body pose holding a rifle whose grip is at `grip` (world, standing soldier)
    turned by `gun_rot`; the left hand holds the handguard or is at `left` (world)."""
    spine = quat_y(twist * 0.4)
    chest = quat_mul(quat_y(twist * 0.6), quat_x(pitch))
    rotations = {"Spine": spine, "Chest": chest}
    spine_pos, spine_rot = RIG.pose_world("Spine", {"Spine": spine})
    chest_pos = add(spine_pos, quat_rotate(spine_rot, RIG.joints[RIG.index["Chest"]][2]))
    chest_rot = quat_mul(spine_rot, chest)
    # The head looks along the gun: it undoes the body's twist.
    rotations["Neck"] = quat_y(-twist * 0.5)
    rotations["Head"] = head if head is not None else quat_mul(quat_y(-twist * 0.5),
                                                               quat_x(8.0 - pitch))
    # Right hand: the WeaponHand joint sits `GRIP` below the wrist in the hand's frame.
    right_wrist = sub(grip, quat_rotate(gun_rot, (0.0, -GRIP, 0.0)))
    arm_turns("Right", chest_pos, chest_rot, right_wrist, gun_rot, (-0.6, -1.0, -0.2), rotations)
    if left is None:
        left = add(grip, quat_rotate(gun_rot, (0.0, -0.02, 0.2)))
        left_rot = quat_mul(gun_rot, quat_mul(quat_z(-70.0), quat_x(-20.0)))
    left_wrist = sub(left, quat_rotate(left_rot, (0.0, -GRIP, 0.0)))
    arm_turns("Left", chest_pos, chest_rot, left_wrist, left_rot, (0.8, -1.0, -0.3), rotations)
    return rotations


def pose_keys(name, keys, loop=True):
    """A clip from key poses [(time, rotations)]."""
    times = [t for t, _ in keys]
    joints = sorted({j for _, r in keys for j in r}, key=lambda j: RIG.index[j])
    rotations = {j: [r.get(j, IDENTITY) for _, r in keys] for j in joints}
    return Clip(name, times, rotations)


AIM = upper_body()
LOW_READY = upper_body(twist=-15.0, pitch=5.0, grip=(-0.12, 1.28, 0.3), gun_rot=quat_x(20.0))


def aim():
    breath = upper_body(pitch=-1.5)
    return pose_keys("aim", [(0.0, AIM), (1.0, breath), (2.0, AIM)])


def shoot():
    kick = upper_body(pitch=-4.0, grip=(-0.1, 1.43, 0.3), gun_rot=quat_x(-8.0))
    return pose_keys("shoot", [(0.0, AIM), (0.06, kick), (0.3, AIM)])


def reload():
    low_rot = quat_mul(quat_z(-30.0), quat_x(15.0))
    low = dict(grip=(-0.08, 1.3, 0.3), gun_rot=low_rot, pitch=8.0)
    well = add(low["grip"], quat_rotate(low_rot, (0.0, -0.1, 0.1)))
    down_rot = quat_mul(low_rot, quat_x(180.0))  # fingers up into the magazine well
    pouch = (0.08, 1.2, 0.18)
    keys = [
        (0.0, AIM),
        (0.3, upper_body(**low)),
        (0.55, upper_body(**low, left=well, left_rot=down_rot)),
        (0.8, upper_body(**low, left=add(well, (0.0, -0.18, 0.0)), left_rot=down_rot)),
        (1.15, upper_body(**low, left=pouch, left_rot=quat_x(60.0))),
        (1.5, upper_body(**low, left=add(well, (0.0, -0.1, 0.0)), left_rot=down_rot)),
        (1.7, upper_body(**low, left=well, left_rot=down_rot)),
        (2.0, upper_body(**low)),
        (2.3, AIM),
    ]
    return pose_keys("reload", keys)


def hit():
    """A jolt of the torso and head from the aiming pose (soldiers are mostly hit in a fight)."""
    jolt = {"Spine": quat_x(-8.0), "Chest": quat_mul(quat_x(-12.0), quat_y(10.0)),
            "Neck": quat_x(-6.0), "Head": quat_mul(quat_x(-15.0), quat_z(8.0))}

    def jolted(share):
        pose = dict(AIM)
        for joint, q in jolt.items():
            pose[joint] = quat_mul(AIM[joint], quat_slerp(IDENTITY, q, share))
        return pose

    return pose_keys("hit", [(0.0, AIM), (0.08, jolted(1.0)), (0.25, jolted(0.4)),
                             (0.45, AIM)])


def idle():
    """Standing, breathing, the rifle at the low ready."""
    period, steps = 2.0, 8
    times = [period * k / steps for k in range(steps + 1)]
    rotations = {j: [r for _ in times] for j, r in LOW_READY.items()}
    rotations["Chest"] = [quat_mul(LOW_READY["Chest"],
                                   quat_x(-2.0 * math.sin(2 * math.pi * t / period)))
                          for t in times]
    rotations["Head"] = [quat_mul(LOW_READY["Head"], quat_x(1.5 * math.sin(2 * math.pi * t / period)))
                         for t in times]
    curves = {"IK Left Foot": ([0.0, period], [1.0, 1.0]),
              "IK Right Foot": ([0.0, period], [1.0, 1.0])}
    return Clip("idle", times, rotations, curves=curves)


CROUCH_HIPS = 0.58


def crouch_idle():
    keys = []
    for t, bob in ((0.0, 0.0), (1.0, 0.01), (2.0, 0.0)):
        pose = {"Hips": quat_x(8.0)}
        hips = (0.0, CROUCH_HIPS - bob, 0.0)
        leg_turns("Left", hips, pose["Hips"], (0.12, 0.08, 0.12), pose)
        leg_turns("Right", hips, pose["Hips"], (-0.12, 0.08, -0.18), pose)
        pose.update(upper_body(twist=-20.0, pitch=10.0, grip=(-0.1, 1.3, 0.32)))
        keys.append((t, pose, hips))
    clip = pose_keys("crouch_idle", [(t, p) for t, p, _ in keys])
    clip.translations = {"Hips": [h for _, _, h in keys]}
    clip.curves = {"IK Left Foot": ([0.0, 2.0], [1.0, 1.0]),
                   "IK Right Foot": ([0.0, 2.0], [1.0, 1.0])}
    return clip


def die():
    """Falls on its back over 1.2 s and lies still (not a loop)."""
    times = [0.0, 0.15, 0.4, 0.7, 0.95, 1.2]
    fall = [0.0, 0.1, 0.35, 0.7, 0.95, 1.0]
    rotations = {j: [] for j in ("Hips", "Spine", "Chest", "Head", "LeftUpperLeg",
                                 "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg",
                                 "LeftUpperArm", "LeftLowerArm", "RightUpperArm",
                                 "RightLowerArm")}
    hips = []
    for f in fall:
        e = smooth(f)
        # The knees give first, then the body tips backwards onto the ground.
        knees = 70.0 * math.sin(math.pi * min(1.0, f * 1.4)) if f < 0.7 else 70.0 * (1 - f) + 15
        pose = {
            "Hips": quat_x(-86.0 * e),
            "Spine": quat_x(-6.0 * e), "Chest": quat_x(-6.0 * e), "Head": quat_x(20.0 * e),
            "LeftUpperLeg": quat_x(-knees * 0.6), "LeftLowerLeg": quat_x(knees),
            "RightUpperLeg": quat_mul(quat_x(-knees * 0.4), quat_z(-6.0 * e)),
            "RightLowerLeg": quat_x(knees * 0.8),
            "LeftUpperArm": quat_mul(quat_z(70.0 * e), quat_x(-30.0 * e)),
            "LeftLowerArm": quat_x(-20.0 * e),
            "RightUpperArm": quat_mul(quat_z(-60.0 * e), quat_x(-50.0 * e)),
            "RightLowerArm": quat_x(-30.0 * e),
        }
        for joint in rotations:
            rotations[joint].append(pose[joint])
        hips.append(lerp((0.0, 0.95, 0.0), (0.0, 0.14, -0.35), e))
    curves = {"IK Left Foot": ([0.0, 0.15, 1.2], [1.0, 0.0, 0.0]),
              "IK Right Foot": ([0.0, 0.15, 1.2], [1.0, 0.0, 0.0])}
    return Clip("die", times, rotations, {"Hips": hips}, curves)


def clips():
    walk = gait("walk", 1.0, 25.0, 40.0, 20.0, 0.03, 0.6)
    run = gait("run", 0.66, 40.0, 80.0, 45.0, 0.06, 0.4)
    side = 0.16
    arms_low = LOW_READY
    strafe_left = placed_gait("strafe_left", 0.9, (side, 0.0, 0.0), 0.1, 0.92, 0.6, 0.02,
                              width=0.14, lean=quat_z(-3.0), arms=arms_low)
    strafe_right = placed_gait("strafe_right", 0.9, (-side, 0.0, 0.0), 0.1, 0.92, 0.6, 0.02,
                               width=0.14, lean=quat_z(3.0), arms=arms_low)
    crouch_arms = upper_body(twist=-20.0, pitch=10.0, grip=(-0.1, 1.3, 0.32))
    crouch_walk = placed_gait("crouch_walk", 1.1, (0.0, 0.0, 0.34), 0.08, CROUCH_HIPS, 0.6,
                              0.015, width=0.12, lean=quat_x(12.0), arms=crouch_arms)
    return [idle(), walk, run, reversed_clip(walk, "walk_back"), strafe_left, strafe_right,
            crouch_idle(), crouch_walk, aim(), shoot(), reload(), hit(), die()]


CLIP_NAMES = ["idle", "walk", "run", "walk_back", "strafe_left", "strafe_right", "crouch_idle",
              "crouch_walk", "aim", "shoot", "reload", "hit", "die"]


def files():
    """{file name: glTF document} for the three soldiers."""
    shared_clips = clips()
    out = {}
    for file_name, name, variant in VARIANTS:
        roles = variant["roles"]
        parts = [Part(p.joint, roles[p.material], p.shape, p.centre, p.size, p.axis, p.turn,
                      p.blend) for p in PARTS]
        out[file_name] = document(name, RIG, parts, variant["materials"], shared_clips)
    return out
