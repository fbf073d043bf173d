"""Checks of the campaign runner's time split: python3 -m unittest discover -s tools -p 'test_*.py'."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import campaign  # noqa: E402


def samples(legs):
    """Player samples every half second from (seconds, metres a second) legs walked along x."""
    out, t, x = [(0.0, [0.0, 1.1, 0.0])], 0.0, 0.0
    for seconds, speed in legs:
        for _ in range(int(seconds * 2)):
            t, x = t + 0.5, x + speed * 0.5
            out.append((t, [x, 1.1, 0.0]))
    return out


class PaceTest(unittest.TestCase):
    def test_the_walk_is_the_time_neither_fighting_nor_standing(self):
        # Walking at 4 m/s for 0-5 s, a half-second halt, walking to 10.5 s, standing (a look
        # round) to 14.5 s, side steps at 2 m/s in a fight to 18.5 s, walking to 28.5 s.
        run = samples([(5, 4), (0.5, 0), (5, 4), (4, 0), (4, 2), (10, 4)])
        shots = [15.0, 16.0, 17.0, 18.0]  # half seconds within a second of one: 13.5-19.5 s
        used, enemies = run[-1][0], 2
        walked, mps, per_kill = campaign.pace(run, shots, used, enemies)
        # Travel is 0-10.5 s, the halt in it, and 19.5-28.5 s: no side step, no standing.
        self.assertAlmostEqual(walked, 40.0 + 36.0)
        self.assertAlmostEqual(mps, walked / 19.5)
        self.assertAlmostEqual(per_kill, (used - 19.5) / enemies)

    def test_a_jump_across_the_level_is_no_walk_and_no_samples_tell_nothing(self):
        run = [(0.0, [0, 0, 0]), (0.5, [2, 0, 0]), (1.0, [80, 0, 0]), (1.5, [82, 0, 0])]
        walked, mps, _ = campaign.pace(run, [], 1.5, 1)
        self.assertAlmostEqual(walked, 4.0)
        self.assertAlmostEqual(mps, 4.0)
        self.assertEqual(campaign.pace([], [], 10.0, 3), (0.0, None, None))


if __name__ == "__main__":
    unittest.main()
