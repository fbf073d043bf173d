#!/usr/bin/env python3
"""Writes the animator controller assets of the generated models (tools/models/controllers.py)
into assets/data/animators/, where they are committed: rerun after changing the models' clips.

    make_animators.py           write them
    make_animators.py --check   exit 1 unless the committed files are what a run writes
"""

import json
import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from models import controllers  # noqa: E402

OUT = os.path.join(ROOT, "assets", "data", "animators")


def texts():
    return {name: json.dumps(doc, indent=2) + "\n" for name, doc in controllers.files().items()}


def main():
    args = sys.argv[1:]
    files = texts()
    if args == ["--check"]:
        stale = []
        for name, text in sorted(files.items()):
            try:
                with open(os.path.join(OUT, name), encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            except OSError:
                pass
            stale.append(name)
        if stale:
            print("make_animators.py: assets/data/animators/ is out of date (%s); run "
                  "tools/make_animators.py" % ", ".join(stale))
            return 1
        print("make_animators.py: %d controllers up to date" % len(files))
        return 0
    if args:
        sys.exit("usage: make_animators.py [--check]")
    os.makedirs(OUT, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
