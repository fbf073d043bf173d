#!/usr/bin/env python3
"""Writes the game's models as glTF 2.0 text files (buffers as base64 data: URIs).

    make_models.py OUT_DIR           write every model into OUT_DIR
    make_models.py --check OUT_DIR   exit 1 unless OUT_DIR holds exactly what a run writes
    make_models.py --list            print the files a run writes (relative to OUT_DIR)

The output is the same bytes on every run. The models (tools/models/):
- soldier.gltf, soldier_red.gltf, soldier_blue.gltf: one humanoid in a neutral and the two
  team looks (models/soldier.py);
- weapons/<name>.gltf: the guns, the grenade and the knife, each on a small skeleton with
  "Muzzle" and "Magazine" joints for the guns; weapons.json indexes them (models/weapons.py);
- arms.gltf: the first-person forearms and hands with clips per weapon family
  (models/arms.py);
- weapons/rocket_launcher.gltf, weapons/rocket.gltf: the soldiers' launcher tube and its
  rocket (models/launcher.py).

Files are in glTF's own frame: right-handed, +Y up, models facing +Z, so a model's left side
is at +X. The engine's loader converts to its left-handed frame. Each animation's "extras"
may hold float curves, {"curves": {"IK Left Foot": {"times": [...], "values": [...]}}}
(seconds, ascending; one value a time).
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # the build runs this from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from models import arms, launcher, soldier, weapons  # noqa: E402


def outputs():
    """{relative path: file text}."""
    files = {}
    for name, doc in soldier.files().items():
        files[name] = json.dumps(doc, indent=1, sort_keys=True) + "\n"
    for name, doc in weapons.files().items():
        files[name] = json.dumps(doc, indent=1, sort_keys=True) + "\n"
    for name, doc in arms.files().items():
        files[name] = json.dumps(doc, indent=1, sort_keys=True) + "\n"
    for name, doc in launcher.files().items():
        files[name] = json.dumps(doc, indent=1, sort_keys=True) + "\n"
    return files


def write(out_dir, files):
    for rel, text in files.items():
        path = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".tmp", path)


def check(out_dir, files):
    stale = []
    for rel, text in sorted(files.items()):
        path = os.path.join(out_dir, rel)
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            stale.append(rel)
    if stale:
        print("make_models.py: differs from a fresh run: " + ", ".join(stale))
        return 1
    print("make_models.py: %d files, the same bytes as a fresh run" % len(files))
    return 0


def main():
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join(sorted(outputs())))
        return 0
    if len(args) == 2 and args[0] == "--check":
        return check(args[1], outputs())
    if len(args) != 1 or args[0].startswith("--"):
        sys.exit("usage: make_models.py OUT_DIR | --check OUT_DIR | --list")
    write(args[0], outputs())
    return 0


if __name__ == "__main__":
    sys.exit(main())
