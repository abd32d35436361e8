"""From a fresh data folder to the lobby, and the stored state across a pause and a restart."""

import unittest

import driver


class StartUp(unittest.TestCase):
    def setUp(self):
        self.app = driver.App(driver.BINARY, seed=1)

    def tearDown(self):
        self.app.close()

    def test_fresh_start_reaches_the_dashboard_as_guest(self):
        self.app.ok("until", state="scene", equals="Dashboard", timeout=3)
        self.app.ok("wait", seconds=0.5)
        tree_text = driver.json.dumps(self.app.ok("tree")["tree"])
        self.assertIn('"Guest"', tree_text)
        self.assertIn('"50,000"', tree_text)
        state = self.app.state()
        self.assertEqual(state["GS"]["session"], 1)
        self.assertEqual(state["myProfile"]["userChip"], 50000)
        self.assertGreaterEqual(len(state["roster"]["RoboPlayerDetails"]), 12)

    def test_pause_then_restart_brings_the_stored_state_back(self):
        self.app.ok("until", state="scene", equals="Dashboard", timeout=3)
        self.app.call("GS.LoadPlayScene", "ginrummy", 2, 1000, 10)
        self.app.ok("until", state="sceneLoad.name", equals="GinPlaying", timeout=3)
        played = self.app.state()["myProfile"]["ginPlay"]
        self.assertEqual(played, 1)
        robots = self.app.state()["roster"]
        loads = self.app.state()["sceneLoad"]
        self.app.ok("pause")
        self.app.ok("restart")
        self.app.ok("until", state="scene", equals="Dashboard", timeout=3)
        # A restart starts a new world but the count of loads goes on (splash, then dashboard).
        self.assertEqual(self.app.state()["sceneLoad"],
                         {"count": loads["count"] + 2, "name": "Dashboard"})
        state = self.app.state()
        self.assertEqual(state["myProfile"]["ginPlay"], 1)
        self.assertEqual(state["GS"]["session"], 1)
        self.assertEqual(state["roster"], robots)

    def test_rules_are_callable_by_name(self):
        self.assertEqual(self.app.call("GS.FormatNumber", 1234567), "1.23M")
        self.assertEqual(self.app.call("PlayerDetail.getWinPercentage", 3, 7), "42")
        self.assertEqual(self.app.call("GS.SortCardValueType", ["K-9", "L-3", "K-2", "C-3"]),
                         ["K-2", "L-3", "C-3", "K-9"])
        curve = self.app.call("GS.AddCurve", [[0, 0], [10, 0], [10, 10], [20, 10]], 20)
        self.assertEqual(len(curve), 20)
        self.assertEqual(curve[-1], [20, 10])
        self.assertFalse(self.app.send("call", fn="GS.LoadPlayScene", args=["chess", 2, 1])["ok"])


if __name__ == "__main__":
    driver.main()
