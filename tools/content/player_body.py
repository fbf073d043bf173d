"""The player's full body for the death camera: the soldier model, with a ragdoll on its bones.

Hidden while the player lives; the death camera shows it and makes its bodies dynamic.
"""

# The model stands on its feet at its origin; the player's origin is its capsule's centre.
CAPSULE_HALF_HEIGHT = 0.9


def player_model():
    return {"id": "model", "name": "PlayerModel", "active": False, "layer": "Ragdoll",
            "position": [0, -CAPSULE_HALF_HEIGHT, 0],
            "components": [{"type": "ModelInstance", "model": "soldier", "clip": "idle"},
                           {"type": "ModelRagdoll", "mass": 70}]}
