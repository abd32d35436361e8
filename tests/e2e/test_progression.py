"""Progression through the automation driver from a fresh data folder: the 16 quests, a boot
completing the daily "Bet Coins", its claim and re-arming, the daily roulette on each new day
with its streak, the free spinner's video offer, old and damaged stores, and the rules behind
them as driver calls."""

import json
import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import BOOTS as GIN_BOOTS, choose_table, play_match  # noqa: E402
from test_hazari_table import HazariGame, hazari, open_from_tile  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
QUEST_FIELDS = {"id", "Name", "questType", "Bonus", "TargetValue", "AchievedValue", "tableType",
                "isCompleted"}


def quest(quests, list_name, quest_id):
    return next(q for q in quests[list_name] if q["id"] == quest_id)


def row(state, quest_id):
    return next(r for r in state.get("questPopup")["rows"] if r["id"] == quest_id)


def start(app, clock=None):
    if clock:
        app.ok("clock", set=clock)
    app.until_lobby()
    return app.state()


def restart_on(app, clock):
    app.ok("clock", set=clock)
    app.ok("restart")
    return start(app)


def leave_table(app):
    app.ok("until", command="back", timeout=5)
    app.ok("press", command="back")
    app.ok("until", command="exit", timeout=3)
    app.ok("wait", seconds=0.6)
    app.ok("press", command="exit")
    app.ok("until", state="scene", equals="Dashboard", timeout=5)
    app.ok("wait", seconds=0.5)


def stored_pref(data_dir, key):
    """What the store holds now, read beside the running app."""
    with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
        row_found = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    return row_found and row_found[0]


def set_pref(data_dir, key, value):
    with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
        db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES (?, ?)", (key, value))


class QuestTest(unittest.TestCase):
    def setUp(self):
        self.app = App(driver.BINARY, seed=11)

    def tearDown(self):
        self.app.close()

    def test_boot_completes_bet_coins_and_the_claim_pays_once_then_rearms(self):
        app = self.app
        state = start(app, "2027-03-01T12:00:00")
        quests = state["quests"]
        self.assertEqual(len(quests["DailyQuests"]), 8)
        self.assertEqual(len(quests["mileStoneQuests"]), 8)
        for q in quests["DailyQuests"] + quests["mileStoneQuests"]:
            self.assertEqual(set(q), QUEST_FIELDS)
            self.assertEqual(q["AchievedValue"], 0)
        self.assertEqual(quests["questBadge"], {"count": 0, "shown": False})
        self.assertEqual(quests["achievementBadge"], {"count": 0, "shown": False})

        app.call("GS.LoadPlayScene", "ginrummy", 2, 50000, 10)
        app.ok("until", state="table.COUNT", equals=1, timeout=30)
        quests = app.state()["quests"]
        self.assertEqual(quest(quests, "DailyQuests", 5)["AchievedValue"], 50000)
        self.assertEqual(quest(quests, "DailyQuests", 0)["AchievedValue"], 1)  # one game, once
        self.assertEqual(quest(quests, "mileStoneQuests", 5)["AchievedValue"], 50000)
        leave_table(app)

        state = app.state()
        self.assertEqual(state["quests"]["questBadge"], {"count": 1, "shown": True})
        self.assertTrue(state["dashboard"]["questBadge"])
        self.assertFalse(state["dashboard"]["achievementBadge"])
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_lobby_badge.png"))
        chips = state["myProfile"]["userChip"]

        app.ok("press", command="quest")
        app.ok("wait", seconds=0.7)
        bet = row(app.state(), 5)
        self.assertEqual(bet["progress"], "50,000 / 50,000")
        self.assertEqual((bet["claimShown"], bet["claimPressable"], bet["bonusShown"]),
                         (True, True, False))
        self.assertEqual(bet["fill"], 1.0)
        self.assertFalse(row(app.state(), 0)["claimShown"])
        self.assertFalse(app.send("press", command="claim:0")["ok"])  # not reached: no button
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_quests_daily.png"))

        app.ok("press", command="claim:5")
        self.assertEqual(app.state()["myProfile"]["userChip"], chips + 2000)
        app.ok("wait", seconds=0.8)  # the popup's closing; the coins are flying
        self.assertEqual(app.state()["quests"]["questBadge"], {"count": 0, "shown": False})
        # Leaving in the middle of the coin animation: the bonus stays paid, and only once.
        app.ok("restart")
        state = start(app)
        self.assertEqual(state["myProfile"]["userChip"], chips + 2000)
        claimed = quest(state["quests"], "DailyQuests", 5)
        self.assertTrue(claimed["isCompleted"])

        # Shown again, the daily list re-arms it 25 % higher.
        app.ok("press", command="quest")
        app.ok("wait", seconds=0.7)
        again = row(app.state(), 5)
        self.assertEqual(again["progress"], "0 / 62,500")
        self.assertEqual(again["bonus"], "2,500")
        self.assertEqual((again["claimShown"], again["bonusShown"]), (False, True))
        rearmed = quest(app.state()["quests"], "DailyQuests", 5)
        self.assertEqual((rearmed["TargetValue"], rearmed["Bonus"], rearmed["isCompleted"]),
                         (62500, 2500, False))
        self.assertEqual(app.state()["myProfile"]["userChip"], chips + 2000)

        # The switch shows the milestones; nothing there is claimable yet.
        app.ok("press", command="milestone")
        app.ok("wait", seconds=0.3)
        popup = app.state().get("questPopup")
        self.assertTrue(popup["isAchievement"])
        # Each title names the target it counts to, whatever the stored name says.
        self.assertEqual([r["name"] for r in popup["rows"]][:5],
                         ["Play 40 Hazari Games", "Play 40 Gin Rummy Games",
                          "Play 40 Straight Gin Mode", "Play 30 Oklahoma Gin Mode",
                          "Won Any 10 Games"])
        self.assertEqual(quest(app.state()["quests"], "mileStoneQuests", 2)["Name"],
                         "Play 40 Oklahoma Gin Mode")
        self.assertEqual(row(app.state(), 5)["progress"], "50,000 / 100,000")
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_quests_milestones.png"))
        app.ok("press", command="close")
        app.ok("wait", seconds=0.8)
        self.assertIsNone(app.state().get("questPopup"))
        self.assertIn("I: OnInterstitial_CloseCallback ", app.state()["log"][-3:])

    def test_claim_toast_and_counter_agree(self):
        app = self.app
        start(app, "2027-03-01T12:00:00")
        app.call("GS.LoadPlayScene", "ginrummy", 2, 50000, 10)
        app.ok("until", state="table.COUNT", equals=1, timeout=30)
        leave_table(app)
        chips = app.state()["myProfile"]["userChip"]
        app.ok("press", command="quest")
        app.ok("wait", seconds=0.7)
        app.ok("press", command="claim:5")
        app.ok("wait", seconds=3.5)
        app.ok("press", command="achievements")
        app.ok("wait", seconds=0.7)
        self.assertEqual(app.ok("key", key="Escape")["took"], "QuestPopupUI")
        app.ok("wait", seconds=0.7)
        self.assertIsNone(app.state().get("questPopup"))
        state = app.state()
        self.assertEqual(state["myProfile"]["userChip"], chips + 2000)
        self.assertEqual(state["dashboard"]["userChip"], f"{chips + 2000:,}")
        self.assertIn("2000 chips added to your account.", state["toasts"])


class DailyTest(unittest.TestCase):
    def setUp(self):
        self.app = App(driver.BINARY, seed=3)

    def tearDown(self):
        self.app.close()

    def spin(self, app):
        app.ok("press", command="spin")
        app.ok("wait", seconds=1.0)
        wheel = app.state().get("wheel")
        self.assertTrue(wheel["spinning"])
        self.assertFalse(wheel["spinButton"]["interactable"])
        self.assertIn(wheel["randomTime"], range(20, 25))
        return wheel

    def test_new_days_open_the_roulette_once_and_keep_the_streak(self):
        app = self.app
        state = start(app, "2027-01-01T10:00:00")
        self.assertIsNone(state.get("wheel"))  # no roulette on the first day
        self.assertTrue(state["daily"]["LaunchDate"].startswith("2027-01-01T10:00"))
        self.assertEqual(state["daily"]["collectcount"], 1)
        chips = state["myProfile"]["userChip"]

        state = restart_on(app, "2027-01-02T00:01:00")
        wheel = state.get("wheel")
        self.assertEqual(wheel["screen"], "RouleteUI")
        self.assertEqual(len(wheel["prize"]), 8)
        self.assertEqual(state["daily"]["_collectCount"], 1)
        self.assertTrue(state["daily"]["LaunchDate"].startswith("2027-01-02T00:0"))
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_roulette.png"))
        spinning = self.spin(app)
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_roulette_spinning.png"))
        app.ok("until", state="wheel.spinning", equals=False, timeout=6)
        wheel = app.state().get("wheel")
        self.assertEqual(wheel["index"], wheel["target"])
        self.assertEqual(wheel["prizeValue"], wheel["prize"][wheel["target"]])
        self.assertEqual(wheel["randomTime"], spinning["randomTime"])
        prize = wheel["prizeValue"]
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_roulette_stopped.png"))
        state = app.state()
        self.assertEqual(state["myProfile"]["userChip"], chips + prize)
        self.assertIn(f"{prize} added to your account.", state["toasts"])
        app.ok("until", state="wheel", equals=None, timeout=4)  # closes itself 3 s later
        state = app.state()
        self.assertEqual(state["dashboard"]["userChip"], f"{chips + prize:,}")
        self.assertEqual(stored_pref(app.data_dir, "userChip"), str(chips + prize))
        self.assertEqual(state["daily"]["collectcount"], 2)

        # Later the same day: nothing more.
        state = restart_on(app, "2027-01-02T23:59:00")
        self.assertIsNone(state.get("wheel"))
        self.assertEqual(state["myProfile"]["userChip"], chips + prize)

        # The next day, closed in the middle of the spin: no prize, the day still counts.
        state = restart_on(app, "2027-01-03T09:00:00")
        self.assertEqual(state["daily"]["_collectCount"], 2)
        self.spin(app)
        app.ok("press", command="close")
        app.ok("wait", seconds=6)
        state = app.state()
        self.assertIsNone(state.get("wheel"))
        self.assertEqual(state["myProfile"]["userChip"], chips + prize)
        self.assertEqual(state["daily"]["collectcount"], 3)

        # A gap of two days starts the streak again. After the prize, "collect" closes before
        # the screen would close itself, and the prize stays paid once.
        state = restart_on(app, "2027-01-05T09:00:00")
        self.assertEqual(state["daily"]["_collectCount"], 1)
        chips = state["myProfile"]["userChip"]
        self.spin(app)
        app.ok("until", state="wheel.spinning", equals=False, timeout=6)
        prize = app.state()["wheel"]["prizeValue"]
        app.ok("press", command="collect")
        app.ok("until", state="wheel", equals=None, timeout=1)
        app.ok("wait", seconds=3)
        state = app.state()
        self.assertEqual(state["myProfile"]["userChip"], chips + prize)
        self.assertEqual(stored_pref(app.data_dir, "userChip"), str(chips + prize))
        self.assertEqual(state["daily"]["collectcount"], 2)

        # The next day, "collect" before any spin spins the one spin; pressed again while the
        # wheel turns it waits for it. The prize is paid when the wheel stops, and the screen
        # closes after the toast.
        state = restart_on(app, "2027-01-06T09:00:00")
        self.assertEqual(state["daily"]["_collectCount"], 2)
        chips = state["myProfile"]["userChip"]
        app.ok("wait", seconds=1)
        app.ok("press", command="collect")
        wheel = app.state()["wheel"]
        self.assertTrue(wheel["spinning"])
        self.assertFalse(wheel["spinButton"]["interactable"])
        app.ok("wait", seconds=1)
        app.ok("screenshot", file=os.path.join(SHOTS, "progression_roulette_collect_spins.png"))
        app.ok("press", command="collect")
        app.ok("until", state="wheel.spinning", equals=False, timeout=6)
        state = app.state()
        prize = state["wheel"]["prizeValue"]
        self.assertEqual(prize, state["wheel"]["prize"][state["wheel"]["target"]])
        self.assertEqual(state["myProfile"]["userChip"], chips + prize)
        self.assertIn(f"{prize} added to your account.", state["toasts"])
        app.ok("wait", seconds=2.5)
        self.assertEqual(app.state()["wheel"]["screen"], "RouleteUI")
        app.ok("until", state="wheel", equals=None, timeout=1)
        state = app.state()
        self.assertEqual(state["myProfile"]["userChip"], chips + prize)
        self.assertEqual(stored_pref(app.data_dir, "userChip"), str(chips + prize))
        self.assertEqual(state["daily"]["collectcount"], 3)

class OldStoreTest(unittest.TestCase):
    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="quillmoor-e2e-store-")
        self.app = None

    def tearDown(self):
        if self.app:
            self.app.close()
        shutil.rmtree(self.data, ignore_errors=True)

    def run_app(self, clock):
        if self.app:
            self.app.close()
        self.app = App(driver.BINARY, seed=3, data_dir=self.data)
        return start(self.app, clock)

    def test_stored_progress_lights_both_badges_and_an_overshot_milestone_waits(self):
        self.run_app("2027-01-01T10:00:00")
        self.app.close()
        self.app = None
        quests = self.stored_quests()
        quest(quests, "DailyQuest", 3)["AchievedValue"] = 5
        quest(quests, "MilestoneQuest", 6)["AchievedValue"] = 60000
        quest(quests, "MilestoneQuest", 5)["AchievedValue"] = 100500
        set_pref(self.data, "Quest", json.dumps(quests))
        state = self.run_app("2027-01-01T10:05:00")
        self.assertEqual(state["quests"]["questBadge"], {"count": 1, "shown": True})
        self.assertEqual(state["quests"]["achievementBadge"], {"count": 1, "shown": True})
        self.app.ok("screenshot", file=os.path.join(SHOTS, "progression_lobby_badges.png"))
        self.app.ok("press", command="achievements")
        self.app.ok("wait", seconds=0.7)
        self.assertEqual(row(self.app.state(), 5)["progress"], "100,000 / 100,000")
        self.assertEqual(self.app.state()["quests"]["achievementBadge"]["count"], 2)

    def stored_quests(self):
        return json.loads(stored_pref(self.data, "Quest"))

    def test_old_store_forms_and_damage(self):
        chips = self.run_app("2027-01-01T10:00:00")["myProfile"]["userChip"]
        self.app.close()
        # The older month/day/year form of yesterday still reads; empty lists are no quests.
        set_pref(self.data, "LaunchDate", "12/31/2026 11:59:00 PM")
        set_pref(self.data, "Quest", '{"DailyQuest":[],"MilestoneQuest":[]}')
        self.app = None
        state = self.run_app("2027-01-01T10:05:00")
        self.assertEqual(state.get("wheel")["screen"], "RouleteUI")
        self.assertEqual(state["daily"]["_collectCount"], 1)
        self.assertEqual(len(state["quests"]["DailyQuests"]), 8)
        self.assertEqual(len(state["quests"]["mileStoneQuests"]), 8)
        self.assertEqual(state["myProfile"]["userChip"], chips)
        self.app.close()
        self.app = None

        set_pref(self.data, "LaunchDate", "the day before yesterday")
        set_pref(self.data, "collectcount", 4)
        set_pref(self.data, "Quest", '{"DailyQuest":[{"id":5,')
        state = self.run_app("2027-01-01T10:10:00")
        log = state["log"]
        self.assertTrue(any(line.startswith("W: Stored Quest cannot be read") for line in log), log)
        self.assertTrue(any("does not read as a date" in line for line in log), log)
        self.assertEqual(state.get("wheel")["screen"], "RouleteUI")  # the earliest date: a new day
        self.assertEqual(state["daily"]["_collectCount"], 1)
        self.assertEqual(len(state["quests"]["DailyQuests"]), 8)
        self.assertEqual(state["myProfile"]["userChip"], chips)


class FreeSpinnerTest(unittest.TestCase):
    def test_video_offer_without_a_video(self):
        # An ad configuration that cannot be read loads no video.
        with App(driver.BINARY, seed=4, extra_args=["--ads-url", "ads/missing.json"]) as app:
            start(app, "2027-01-01T10:00:00")
            app.ok("press", command="getchips")
            app.ok("wait", seconds=0.6)
            wheel = app.state().get("wheel")
            self.assertEqual(wheel["screen"], "FreeRoulleteUI")
            self.assertFalse(wheel["spinButton"]["shown"])
            self.assertTrue(wheel["watchButton"]["shown"])
            app.ok("screenshot", file=os.path.join(SHOTS, "progression_free_spinner.png"))
            self.assertFalse(app.send("press", command="spin")["ok"])
            app.ok("press", command="watchAds")
            app.ok("wait", seconds=0.8)
            alert = app.state()["alert"]
            self.assertEqual(alert["title"], "Free Spinner")
            self.assertEqual(alert["message"], "Get free spinner by watching reward video ads.")
            self.assertEqual(alert["buttons"], [4, 5])
            app.ok("press", command="watch")
            toasts = app.state()["toasts"]
            self.assertIn("Reward based video not availble! Try after some times.", toasts)
            # The back key closes the alert on top first, and only it.
            self.assertEqual(app.ok("key", key="Escape")["took"], "Alert_UI")
            app.ok("wait", seconds=0.5)
            self.assertIsNone(app.state().get("alert"))
            self.assertEqual(app.state().get("wheel")["screen"], "FreeRoulleteUI")
            log_before = len(app.state()["log"])
            app.ok("press", command="close")
            app.ok("until", state="wheel", equals=None, timeout=2)
            # No video was completed: no interstitial request.
            self.assertNotIn("I: OnInterstitial_CloseCallback ", app.state()["log"][log_before:])


class TableReportsTest(unittest.TestCase):
    """Whole games report their progress once each, under their own table types."""

    def play(self, seed, game):
        with App(driver.BINARY, seed=seed) as app:
            start(app)
            before = app.state()["quests"]
            outcome = game(app)
            return before, app.state()["quests"], outcome

    def advanced(self, before, after, list_name, quest_id):
        return (quest(after, list_name, quest_id)["AchievedValue"] -
                quest(before, list_name, quest_id)["AchievedValue"])

    def test_a_gin_match_of_several_rounds_reports_once(self):
        def gin(app):
            choose_table(app, "ginrummy", 2, 2, 0)
            settlement, rounds = play_match(app)
            return settlement["winner"], rounds

        before, after, (winner, rounds) = self.play(7, gin)
        self.assertEqual((winner, rounds > 0), (0, True), "this seed's match is won by the user")
        boot = GIN_BOOTS[2]
        for list_name in ("DailyQuests", "mileStoneQuests"):
            self.assertEqual(self.advanced(before, after, list_name, 0), 1)  # games played
            self.assertEqual(self.advanced(before, after, list_name, 5), boot)  # coins bet
            self.assertEqual(self.advanced(before, after, list_name, 3), 1)  # games won
            self.assertEqual(self.advanced(before, after, list_name, 6), boot)  # coins won
            self.assertEqual(self.advanced(before, after, list_name, 1), 0)  # straight: untouched

    def test_a_hazari_win_counts_its_chips_but_not_as_a_won_game(self):
        def game(app):
            boot = open_from_tile(app, 2)
            totals = HazariGame(self, app).play()
            return boot, app.call("Hazari_WinUI.Share", totals, boot)[0], hazari(app)["result"]

        before, after, (boot, won, result) = self.play(3, game)
        self.assertTrue(result["isWin"], "this seed's game is won by the user")
        for list_name in ("DailyQuests", "mileStoneQuests"):
            self.assertEqual(self.advanced(before, after, list_name, 7), 1)  # Hazari games
            self.assertEqual(self.advanced(before, after, list_name, 5), boot)
            self.assertEqual(self.advanced(before, after, list_name, 3), 0)  # "Won Any 5 Games"
            self.assertEqual(self.advanced(before, after, list_name, 6), won)


class RuleCallsTest(unittest.TestCase):
    def test_wheel_daily_and_quest_rules(self):
        with App(driver.BINARY, seed=1) as app:
            start(app)
            for angle, segment in [(22.5, 0), (66, 2), (335.9, 7), (336, 0), (112, 3)]:
                self.assertEqual(app.call("SpinWheel.GetIndexBaseZAngle", angle), segment)
            self.assertEqual(app.call("SpinWheel.PlanSpin", 3, 22),
                             {"totalAngle": 8055.0, "duration": 88.0})
            check = "TimerController.isAbleToCollect"
            self.assertEqual(app.call(check, None, 0, "2027-01-02T00:01:00"),
                             {"result": False, "_collectCount": 1})
            self.assertEqual(app.call(check, "2027-01-01T23:59:00", 3, "2027-01-02T00:01:00"),
                             {"result": True, "_collectCount": 3})
            self.assertEqual(app.call(check, "2027-01-02T00:01:00", 3, "2027-01-02T23:59:00"),
                             {"result": False, "_collectCount": 3})
            self.assertEqual(app.call(check, "2026-12-31T10:00:00", 3, "2027-01-02T09:00:00"),
                             {"result": True, "_collectCount": 1})
            made = app.call("AchievManager.MakeQuests")
            self.assertEqual(len(made["DailyQuest"]), 8)
            won = next(q for q in made["DailyQuest"] if q["id"] == 3)
            won["isCompleted"] = True
            rearmed = app.call("AchievManager.UpdateCompletedQuest", won)
            self.assertEqual((rearmed["TargetValue"], rearmed["Bonus"]), (6, 625))
            self.assertFalse(app.send("call", fn="SpinWheel.GetIndexBaseZAngle", args=["x"])["ok"])
            self.assertFalse(app.send("clock", set="tomorrow")["ok"])
            self.assertFalse(app.send("clock", advance=1e300)["ok"])
            moved = app.ok("clock", set="2027-01-02T23:59:00", advance=120)["now"]
            self.assertTrue(moved.startswith("2027-01-03T00:01"), moved)


if __name__ == "__main__":
    driver.main()
