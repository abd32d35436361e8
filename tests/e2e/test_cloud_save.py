"""Play Games on the desktop's saved-game folder: sign-in, the cloud save's synchronisation with
its merge rule, damaged saves, conflict copies and the leaderboard screen."""

import base64
import json
import os
import shutil
import socket
import sqlite3
import tempfile
import time
import unittest

import driver
from test_progression import leave_table

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
RESTORED = "Congratulations!, Your previous game information restored"
NOT_SIGNED_IN = "Google play games not authenticate."


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def profile(name="Guest", chips=50000, gin=0, hazari=0):
    detail = {"UserName": name, "userChip": chips, "profileUrl": "/elsewhere/profilepic.png"}
    for key in ("straightPlay", "oklahamaPlay", "straightWin", "ginWin", "oklahamaWin",
                "hazariWin", "straightLoss", "ginLoss", "oklahamaLoss", "hazariLoss"):
        detail[key] = 0
    detail["ginPlay"] = gin
    detail["hazariPlay"] = hazari
    return detail


class CloudSave(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="quillmoor-cloud-")
        self.cloud = os.path.join(self.root, "cloud")
        self.apps = []

    def tearDown(self):
        for app in self.apps:
            app.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self, data="data", local=None, cloud_dir=None):
        """Starts on a data folder (with these local counters stored, when given), online, so
        the lobby's first showing signs in and synchronises."""
        data_dir = os.path.join(self.root, data)
        os.makedirs(data_dir, exist_ok=True)
        if local:
            with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
                db.execute("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value)")
                db.execute("insert or replace into prefs values ('userChip', ?)", (str(local["userChip"]),))
                db.execute("insert or replace into prefs values ('UserName', ?)", (local["UserName"],))
                for key in ("ginPlay", "hazariPlay"):
                    db.execute("insert or replace into prefs values (?, ?)", (key, local[key]))
        app = driver.App(driver.BINARY, seed=7, data_dir=data_dir, extra_args=[
            "--online", "--cloud-dir", cloud_dir or self.cloud,
            "--probe-url", f"http://127.0.0.1:{closed_port()}/", "--ads-url", "ads/missing.json"])
        self.apps.append(app)
        app.ok("until", state="dashboard.userChip", timeout=20)
        return app

    def synced(self, app, count=1):
        """Waits until at least `count` synchronisations are done and none is under way. The
        lobby's start and the sign-in's answer each ask for one, in either order, so a further
        one may finish before the count is read; each merges the same way."""
        deadline = time.monotonic() + 30
        while True:
            sync = app.state()["playGames"]
            if sync["syncsDone"] >= count and sync["syncsInFlight"] == 0:
                break
            if time.monotonic() > deadline:
                raise AssertionError(f"never {count} synchronisations done: {sync}")
            app.ok("wait", seconds=0.05)
        app.ok("wait", seconds=0.2)
        return app.state()

    def write_cloud(self, app, record, played_ms, name="Quillmoor"):
        data = base64.b64decode(app.call("GoogleLeaderboard.SerializeObject", record))
        os.makedirs(self.cloud, exist_ok=True)
        with open(os.path.join(self.cloud, name + ".sav"), "wb") as out:
            out.write(data)
        with open(os.path.join(self.cloud, name + ".meta.json"), "w") as out:
            json.dump({"playedTimeMillis": played_ms, "description": "from the phone"}, out)

    def read_cloud(self, app, name="Quillmoor"):
        with open(os.path.join(self.cloud, name + ".sav"), "rb") as saved:
            data = base64.b64encode(saved.read()).decode()
        answer = app.call("GoogleLeaderboard.DeserializeObject", data)
        self.assertTrue(answer["ok"], answer)
        return answer["record"]

    def meta(self, name="Quillmoor"):
        with open(os.path.join(self.cloud, name + ".meta.json")) as meta:
            return json.load(meta)

    def test_first_sign_in_on_an_empty_folder_saves_the_local_profile(self):
        app = self.start()
        state = self.synced(app)
        self.assertTrue(state["playGames"]["signedIn"])
        self.assertEqual(state["playGames"]["playgames"], 1)
        self.assertNotIn(RESTORED, state["toasts"])
        saved = self.read_cloud(app)
        self.assertEqual(saved["myInfo"]["UserName"], "Guest")
        self.assertEqual(saved["myInfo"]["userChip"], 50000)
        self.assertEqual(saved["data"], {"DailyQuest": [], "MilestoneQuest": []})
        self.assertEqual(self.meta()["playedTimeMillis"], 60000)
        self.assertTrue(self.meta()["description"].startswith("Saved at: "))
        self.assertEqual(state["playGames"]["savedGame"]["playedTimeMillis"], 60000)

    def test_each_synchronisation_adds_a_minute(self):
        app = self.start()
        self.synced(app)
        app.ok("restart")  # the lobby signs in again ("playgames" is 1) and synchronises
        app.ok("until", state="dashboard.userChip", timeout=20)
        self.synced(app)
        self.assertEqual(self.meta()["playedTimeMillis"], 120000)

    def test_a_new_installation_restores_a_cloud_profile_with_twelve_gin_plays(self):
        seed_app = self.start(data="seed", cloud_dir=os.path.join(self.root, "unused"))
        self.write_cloud(seed_app, {"myInfo": profile("Zo\u00eb", 5000000000, gin=12),
                                    "data": {"DailyQuest": [], "MilestoneQuest": []}}, 600000)
        app = self.start(data="fresh")
        state = self.synced(app)
        self.assertIn(RESTORED, state["toasts"])
        self.assertEqual(state["myProfile"]["ginPlay"], 12)
        self.assertEqual(state["myProfile"]["UserName"], "Zo\u00eb")
        self.assertEqual(state["myProfile"]["userChip"], 5000000000)
        self.assertEqual(state["dashboard"]["userChip"], app.call("GS.FormatNumber", 5000000000))
        # The picture stays this installation's own file.
        self.assertNotEqual(state["myProfile"]["profileUrl"], "/elsewhere/profilepic.png")
        self.assertEqual(self.meta()["playedTimeMillis"], 660000)
        app.ok("screenshot", file=os.path.join(SHOTS, "cloud_restored.png"))

    def test_the_merge_follows_the_play_counts(self):
        local = profile("Local", 70000, gin=12, hazari=3)
        for cloud_gin, cloud_hazari, restored in [(10, 5, True), (10, 2, False)]:
            with self.subTest(cloud=(cloud_gin, cloud_hazari)):
                shutil.rmtree(self.cloud, ignore_errors=True)
                seed_app = self.start(data=f"seed{cloud_hazari}",
                                      cloud_dir=os.path.join(self.root, "unused"))
                self.write_cloud(seed_app, {"myInfo": profile("Cloud", 90000, cloud_gin,
                                                              cloud_hazari)}, 60000)
                app = self.start(data=f"local{cloud_hazari}", local=local)
                state = self.synced(app)
                mine = state["myProfile"]
                self.assertEqual(mine["UserName"], "Cloud" if restored else "Local")
                self.assertEqual((mine["ginPlay"], mine["hazariPlay"]),
                                 (cloud_gin, cloud_hazari) if restored else (12, 3))
                self.assertEqual(RESTORED in state["toasts"], restored)
                # Either way the cloud then holds the profile the player now has.
                self.assertEqual(self.read_cloud(app)["myInfo"]["UserName"], mine["UserName"])

    def test_damaged_saves_are_logged_and_replaced_by_the_local_profile(self):
        seed_app = self.start(data="seed", cloud_dir=os.path.join(self.root, "unused"))
        good = base64.b64decode(seed_app.call("GoogleLeaderboard.SerializeObject",
                                              {"myInfo": profile("Cloud", 1, gin=40)}))
        cases = {"truncated": good[: len(good) // 2], "empty": b"",
                 "foreign": b"PK\x03\x04 a zip file, not a saved game"}
        for label, content in cases.items():
            with self.subTest(save=label):
                shutil.rmtree(self.cloud, ignore_errors=True)
                os.makedirs(self.cloud)
                with open(os.path.join(self.cloud, "Quillmoor.sav"), "wb") as out:
                    out.write(content)
                with open(os.path.join(self.cloud, "notes.txt"), "w") as out:
                    out.write("the player's own file")
                app = self.start(data=label)
                state = self.synced(app)
                self.assertEqual(state["myProfile"]["UserName"], "Guest")
                self.assertNotIn(RESTORED, state["toasts"])
                self.assertEqual(self.read_cloud(app)["myInfo"]["UserName"], "Guest")
                with open(os.path.join(self.cloud, "notes.txt")) as notes:
                    self.assertEqual(notes.read(), "the player's own file")
                log = app.close()
                self.apps.remove(app)
                self.assertIn("W: Exception =====", log)

    def test_a_conflict_copy_with_the_longest_played_time_wins(self):
        seed_app = self.start(data="seed", cloud_dir=os.path.join(self.root, "unused"))
        self.write_cloud(seed_app, {"myInfo": profile("Older", gin=20)}, 60000)
        self.write_cloud(seed_app, {"myInfo": profile("Newer", gin=30)}, 900000,
                         name="Quillmoor (conflicted copy)")
        app = self.start(data="fresh")
        state = self.synced(app)
        self.assertEqual(state["myProfile"]["UserName"], "Newer")
        self.assertEqual(self.meta()["playedTimeMillis"], 960000)
        self.assertEqual(self.read_cloud(app)["myInfo"]["UserName"], "Newer")
        # The copy itself is left as it was.
        self.assertEqual(self.read_cloud(app, "Quillmoor (conflicted copy)")["myInfo"]["UserName"],
                         "Newer")

    def test_a_long_name_is_cut_on_the_leaderboard(self):
        long_name = "Maximilian Bartholomew Q"  # 24 characters, the longest a name may be
        app = self.start(local=profile(long_name, 70000))
        self.synced(app)
        app.ok("press", command="leaderboard")
        app.until_real("playGames.leaderboard.loaded", True)
        app.ok("wait", seconds=0.5)
        rows = app.state()["playGames"]["leaderboard"]["rows"]
        mine = next(row for row in rows if row["isUser"])
        self.assertEqual((mine["name"], mine["shown"]), (long_name, "Maximilian B..."))
        for row in rows:
            if not row["isUser"]:
                self.assertEqual(row["shown"], row["name"])  # every robot's name fits
        app.ok("screenshot", file=os.path.join(SHOTS, "leaderboard_long_name.png"))

    def test_sign_in_fails_when_the_folder_cannot_be_made(self):
        blocker = os.path.join(self.root, "a-file")
        with open(blocker, "w") as out:
            out.write("not a folder")
        app = self.start(cloud_dir=os.path.join(blocker, "cloud"))
        app.until_real("playGames.playgames", 0)
        state = app.state()
        self.assertFalse(state["playGames"]["signedIn"])
        self.assertIn(NOT_SIGNED_IN, state["toasts"])
        # Not signed in, "Leaders" asks to sign in.
        app.ok("press", command="leaderboard")
        app.ok("wait", seconds=0.8)
        self.assertEqual(app.state()["alert"]["title"], "Leaderboard")

    def test_leaders_shows_the_users_best_among_the_robots(self):
        app = self.start()
        self.synced(app)
        app.ok("press", command="leaderboard")
        app.until_real("playGames.leaderboard.loaded", True)
        app.ok("wait", seconds=0.5)
        rows = app.state()["playGames"]["leaderboard"]["rows"]
        self.assertEqual(len(rows), 8)
        chips = [row["chips"] for row in rows]
        self.assertEqual(chips[:-1], sorted(chips[:-1], reverse=True))
        mine = [row for row in rows if row["isUser"]]
        self.assertEqual(len(mine), 1)
        self.assertEqual(mine[0]["chips"], 50000)
        robots = app.state()["roster"]["RoboPlayerDetails"]
        self.assertEqual(mine[0]["rank"], 1 + sum(1 for r in robots if r["chip"] > 50000))
        app.ok("screenshot", file=os.path.join(SHOTS, "leaderboard.png"))
        app.ok("press", command="close")
        app.ok("wait", seconds=0.3)
        self.assertIsNone(app.state()["playGames"]["leaderboard"])
        # Back from a table, the lobby posts the chips of a signed-in user.
        app.call("GS.LoadPlayScene", "ginrummy", 2, 500, 10)
        app.ok("until", state="sceneLoad.name", equals="GinPlaying", timeout=5)
        leave_table(app)
        chips = app.state()["myProfile"]["userChip"]
        self.synced(app, 2)  # the lobby's start synchronises too
        board_file = os.path.join(self.cloud, "leaderboard.json")
        deadline = time.monotonic() + 20
        while not os.path.exists(board_file) and time.monotonic() < deadline:
            app.ok("wait", seconds=0.1)
        self.assertTrue(os.path.exists(board_file), app.state()["log"])
        with open(board_file) as board:
            self.assertEqual(json.load(board)["CgkIquillmoor_chips"]["last"], chips)


    def test_the_daily_roulette_and_the_settings_switch_sign_in(self):
        data_dir = os.path.join(self.root, "data")
        os.makedirs(data_dir)
        with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
            db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value)")
            db.execute("insert into prefs values ('playgames', 0)")  # opted out: no sign-in
        app = self.start()
        app.ok("clock", set="2027-01-01T10:00:00")
        app.ok("restart")
        app.ok("until", state="dashboard.userChip", timeout=20)
        app.ok("wait", seconds=3)
        self.assertFalse(app.state()["playGames"]["signedIn"])
        # A new day: the roulette, and 1 to 2 s after it closes, the sign-in.
        app.ok("clock", set="2027-01-02T09:00:00")
        app.ok("restart")
        app.ok("until", state="wheel.screen", equals="RouleteUI", timeout=20)
        app.ok("wait", seconds=1)
        app.ok("press", command="close")  # no spin
        app.ok("until", state="wheel", equals=None, timeout=3)
        app.ok("wait", seconds=0.9)
        self.assertFalse(app.state()["playGames"]["signedIn"])
        app.until_real("playGames.signedIn", True)
        self.synced(app)
        self.assertEqual(app.state()["playGames"]["playgames"], 1)
        # The settings switch: off, then on again signs in and synchronises.
        app.ok("press", command="setting")
        app.ok("wait", seconds=0.7)
        app.ok("press", command="gplus")
        self.assertEqual(app.state()["playGames"]["playgames"], 0)
        app.ok("press", command="gplus")
        self.synced(app, 2)
        self.assertEqual(app.state()["playGames"]["playgames"], 1)
        self.assertEqual(self.meta()["playedTimeMillis"], 120000)


    def test_a_kill_at_any_moment_leaves_a_whole_save(self):
        first = self.start(data="killed")
        self.synced(first)
        first.close()
        self.apps.remove(first)
        checker = self.start(data="checker", cloud_dir=os.path.join(self.root, "unused"))
        # Each start signs in and rewrites the save; the kill lands somewhere in that.
        for frames in [0, 1, 2, 3, 5, 8, 13, 21, 34]:
            with self.subTest(frames=frames):
                app = self.start(data="killed")
                if frames:
                    app.ok("wait", seconds=frames / 60)
                app.kill()
                self.apps.remove(app)
                self.assertEqual(self.read_cloud(checker)["myInfo"]["UserName"], "Guest")
                self.assertGreaterEqual(self.meta()["playedTimeMillis"], 60000)
        # A write cut short leaves its temporary file; the next sign-in clears it away.
        app = self.start(data="killed")
        self.synced(app)
        self.assertEqual(sorted(os.listdir(self.cloud)), ["Quillmoor.meta.json", "Quillmoor.sav"])

if __name__ == "__main__":
    driver.main()
