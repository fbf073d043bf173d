"""Every box the content tools write has a size of at least zero along each axis:
python3 -m unittest discover -s tools -p 'test_*.py'.

A box written with its extents the wrong way round (a negative width) still loads, but the
physics then keeps a body out of half of it and lets it into the rest: the player walks into a
pavement and stands trapped in it."""

import json
import unittest
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent.parent / "assets"


def negative_boxes(node, path=""):
    """(object path, size) of each collider or mesh size under `node` with a negative side."""
    found = []
    if isinstance(node, dict):
        here = f"{path}/{node.get('name', '?')}" if "name" in node else path
        for component in node.get("components", []):
            size = component.get("size") if isinstance(component, dict) else None
            if isinstance(size, list) and any(isinstance(v, (int, float)) and v < 0 for v in size):
                found.append((here, size))
        for value in node.values():
            if isinstance(value, (dict, list)):
                found += negative_boxes(value, here)
    elif isinstance(node, list):
        for item in node:
            found += negative_boxes(item, path)
    return found


class BoxSizesTest(unittest.TestCase):
    def test_no_written_box_has_a_negative_side(self):
        files = sorted(ASSETS.glob("templates/**/*.json")) + sorted(ASSETS.glob("scenes/**/*.json"))
        self.assertTrue(files)
        for f in files:
            with self.subTest(file=str(f.relative_to(ASSETS))):
                with open(f, encoding="utf-8") as stream:
                    bad = negative_boxes(json.load(stream))
                self.assertEqual(bad[:3], [], f"{len(bad)} boxes with a negative side")


if __name__ == "__main__":
    unittest.main()
