"""Whole seeded matches: the deadwood the table keeps for each robot is always that of the cards
the robot really holds, whatever it did in the open-card phase."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from test_gin_match import choose_table, play_match  # noqa: E402

# seed, variant, seats, index of the points target (straight gin rounds end only on a gin)
MATCHES = [(41, "ginrummy", 2, 1), (42, "ginrummy", 3, 1), (43, "oklahoma", 2, 1),
           (44, "oklahoma", 3, 1), (45, "straight", 2, 0), (46, "straight", 3, 0),
           (47, "ginrummy", 2, 1), (48, "oklahoma", 3, 1)]


def deadwood_of(app, hand):
    """The deadwood of a fresh analysis of the hand: its unmatched cards' values, faces at 10."""
    unmatched = app.call("Gin_RobotMove.MakeAllRoboPossibleSequence", hand)["unmatched"]
    return sum(min(int(name.split("-")[1]), 10) for name in unmatched)


class RobotDeadwood(unittest.TestCase):
    def test_shown_robot_deadwood_matches_the_cards_held(self):
        checks, wrong = 0, []
        for seed, variant, players, point_index in MATCHES:
            with driver.App(driver.BINARY, seed=seed) as app:
                app.ok("until", state="dashboard.userChip", timeout=20)
                choose_table(app, variant, players, 2, point_index)

                def check(table):
                    nonlocal checks
                    for robot in table["robots"]:
                        checks += 1
                        real = deadwood_of(app, robot["player_cards"])
                        if robot["playerDeadwood"] != real:
                            wrong.append((seed, robot["player_cards"], robot["playerDeadwood"],
                                          real))

                play_match(app, on_user_turn=check)
        print(f"robot deadwood checks: {checks}, differing: {len(wrong)}", file=sys.stderr)
        self.assertGreater(checks, 100)
        self.assertEqual(wrong, [])


if __name__ == "__main__":
    driver.main()
