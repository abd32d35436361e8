"""The ad configuration against a local HTTP server, and rewarded videos on the house network."""

import http.server
import json
import os
import socket
import tempfile
import threading
import unittest

import driver


class ConfigServer:
    """Serves canned answers on 127.0.0.1 by path and records every request. A path answered
    with None never answers (it holds the connection until the server stops)."""

    def __init__(self, routes):
        self.routes = routes
        self.requests = []
        self.stopping = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                server.requests.append({"path": self.path,
                                        "type": self.headers.get("Content-Type"),
                                        "body": self.rfile.read(length).decode()})
                answer = server.routes.get(self.path, (404, "missing"))
                if answer is None:
                    server.stopping.wait(30)
                    return
                status, body = answer
                data = body.encode()
                self.send_response(status)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}{path}"

    def stop(self):
        self.stopping.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


ONLY_REWARDED = json.dumps({"rewarded": "house-rewarded-knock"})
FALLBACK = json.dumps({"rewarded": "no-such-unit", "rewarded_1": "house-rewarded-gin"})
ESCAPED = r'{"rewarded":"house-rewarded-knock","RuleURL":"https:\/\/rules.example\/gin\/"}'
COUNTER_ABC = json.dumps({"rewarded": "house-rewarded-knock", "counter": "abc"})
FIVE_MB = json.dumps({"rewarded": "x" * (5 * 1024 * 1024)})


class AdConfiguration(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ConfigServer({
            "/only-rewarded": (200, ONLY_REWARDED),
            "/fallback": (200, FALLBACK),
            "/escaped": (200, ESCAPED),
            "/counter-abc": (200, COUNTER_ABC),
            "/broken": (500, "internal error"),
            "/not-json": (200, "<html>not json</html>"),
            "/five-mb": (200, FIVE_MB),
            "/silent": None,
        })

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def run_app(self, url, until_config, check):
        """Starts the app on url, waits for the configuration's outcome, runs check(app),
        and returns the app's log."""
        app = driver.App(driver.BINARY, seed=3, extra_args=["--ads-url", url])
        try:
            app.until_real("ads.config", until_config)
            app.ok("until", state="scene", equals="Dashboard", timeout=5)
            check(app)
        finally:
            log = app.close()
        self.assertNotIn("Segmentation", log)
        return log

    def ads(self, app):
        return app.state()["ads"]

    def test_the_post_carries_the_form_fields_and_only_rewarded_loads_set_zero(self):
        def check(app):
            app.until_real("ads.isAdmob_RewardAdLoaded", True)
            ads = self.ads(app)
            self.assertEqual(ads["loadedSet"], 0)
            self.assertEqual([s["rewarded"] for s in ads["sets"]], ["house-rewarded-knock", "", ""])
        log = self.run_app(self.server.url("/only-rewarded"), "loaded", check)
        posted = [r for r in self.server.requests if r["path"] == "/only-rewarded"]
        self.assertEqual(len(posted), 1)
        self.assertEqual(posted[0]["type"], "application/x-www-form-urlencoded")
        self.assertEqual(posted[0]["body"], "method=post&package_name=com.quillmoor.cards")
        self.assertIn("Post successfully >>> " + ONLY_REWARDED, log)

    def test_a_failing_set_zero_falls_back_to_set_one(self):
        def check(app):
            app.until_real("ads.loadedSet", 1)
        log = self.run_app(self.server.url("/fallback"), "loaded", check)
        self.assertIn("HandleRewardedAdFaildToLoad to present the ad (reason: No fill: the house "
                      "network has no ad for unit no-such-unit)", log)

    def test_escaped_slashes_and_a_counter_that_is_not_a_number(self):
        def escaped(app):
            self.assertEqual(self.ads(app)["RuleURL"], "https://rules.example/gin/")
            self.assertEqual(app.state()["GS"]["RuleURL"], "https://rules.example/gin/")
            self.assertEqual(self.ads(app)["interstitialAdsCount"], 0)  # missing counter
        self.run_app(self.server.url("/escaped"), "loaded", escaped)

        def counter(app):
            self.assertEqual(self.ads(app)["interstitialAdsCount"], 0)
        self.run_app(self.server.url("/counter-abc"), "loaded", counter)

    def test_failed_requests_load_nothing_and_the_lobby_goes_on(self):
        cases = [
            (self.server.url("/broken"), "HTTP status 500"),
            (f"http://127.0.0.1:{closed_port()}/config", "onnect"),
            (self.server.url("/five-mb"), "larger than"),
        ]
        for url, reason in cases:
            with self.subTest(url=url):
                def check(app):
                    ads = self.ads(app)
                    self.assertIn(reason, ads["error"])
                    app.ok("wait", seconds=1)
                    self.assertFalse(self.ads(app)["isAdmob_RewardAdLoaded"])
                    self.assertIsNone(self.ads(app)["loadedSet"])
                log = self.run_app(url, "error", check)
                self.assertIn("Post Error", log)
                self.assertNotIn("Post successfully", log)
                self.assertLess(len(log), 200000)  # a refused body is not logged

    def test_a_body_that_is_not_json_gives_empty_identifiers(self):
        def check(app):
            self.assertEqual(self.ads(app)["error"], "not a JSON object")
            self.assertEqual([s["rewarded"] for s in self.ads(app)["sets"]], ["", "", ""])
            app.until_real("ads.lastLoadFailure.set", 0)
            app.ok("wait", seconds=1)
            self.assertFalse(self.ads(app)["isAdmob_RewardAdLoaded"])
        log = self.run_app(self.server.url("/not-json"), "loaded", check)
        self.assertIn("reason: Invalid request: the ad unit id is empty", log)

    def test_a_server_that_never_answers_does_not_hold_the_frames(self):
        app = driver.App(driver.BINARY, seed=3, extra_args=["--ads-url", self.server.url("/silent")])
        try:
            app.ok("until", state="scene", equals="Dashboard", timeout=5)
            self.assertEqual(self.ads(app)["config"], "pending")
            app.ok("wait", seconds=2)
            self.assertEqual(app.ok("find", command="ginrummy")["active"], True)
            # The request gives up on its own, in about ten seconds of real time; frames run far
            # faster than that here, so the wait is counted in real time.
            app.until_real("ads.config", "error", seconds=40)
            self.assertIn("timed out", self.ads(app)["error"])
        finally:
            log = app.close()
        self.assertIn("Post Error", log)

    def test_the_bundled_configuration_needs_no_server(self):
        with driver.App(driver.BINARY, seed=3) as app:
            app.until_real("ads.isAdmob_RewardAdLoaded", True)
            ads = self.ads(app)
            self.assertEqual(ads["config"], "loaded")
            self.assertEqual(ads["sets"][1]["rewarded"], "house-rewarded-gin")


SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())


def watched_videos(state):
    quest = next(q for q in state["GS"]["DailyQuests"] if q["questType"] == 3)
    return quest["AchievedValue"]


class FreeSpinnerVideo(unittest.TestCase):
    """A whole free-spinner visit: watch a house video, earn the spin, spin, get paid once."""

    def setUp(self):
        self.app = driver.App(driver.BINARY, seed=5)
        self.app.ok("until", state="dashboard.userChip", timeout=20)

    def tearDown(self):
        self.app.close()

    def watch_and_spin(self, shot=None):
        app = self.app
        app.until_real("ads.isAdmob_RewardAdLoaded", True)
        watched = watched_videos(app.state())
        app.ok("press", command="watchAds")
        app.ok("wait", seconds=0.8)
        app.ok("press", command="watch")
        video = app.state()["ads"]["video"]
        self.assertTrue(video["playing"])
        self.assertEqual(video["countdown"], 5)
        app.ok("wait", seconds=2.2)
        self.assertEqual(app.state()["ads"]["video"]["countdown"], 3)
        if shot:
            app.ok("screenshot", file=os.path.join(SHOTS, shot))
        # Nothing under the video takes a press while it plays.
        self.assertFalse(app.send("press", command="spin")["ok"])
        app.ok("until", state="ads.video.playing", equals=False, timeout=10)
        app.until_real("wheel.spinButton.shown", True)
        self.assertEqual(watched_videos(app.state()), watched + 1)
        app.ok("wait", seconds=0.6)  # the alert's closing animation
        chips = app.state()["myProfile"]["userChip"]
        app.ok("press", command="spin")
        app.ok("until", state="wheel.spinning", equals=True, timeout=5)
        app.ok("until", state="wheel.spinning", equals=False, timeout=120)
        app.ok("wait", seconds=1)
        prize = app.state()["wheel"]["prizeValue"]
        self.assertGreater(prize, 0)
        self.assertEqual(app.state()["myProfile"]["userChip"], chips + prize)
        self.assertIn(f"{prize} added to your account.", app.state()["toasts"])
        app.ok("wait", seconds=2)
        self.assertEqual(app.state()["myProfile"]["userChip"], chips + prize)  # paid once
        self.assertEqual(watched_videos(app.state()), watched + 1)

    def test_watch_earn_spin_and_get_paid_twice_in_one_visit(self):
        self.app.ok("press", command="getchips")
        self.app.ok("wait", seconds=0.6)
        self.watch_and_spin(shot="house_video.png")
        self.watch_and_spin()

    def close_early_then_watch_to_the_end(self, close):
        app = self.app
        app.until_real("ads.isAdmob_RewardAdLoaded", True)
        app.ok("press", command="getchips")
        app.ok("wait", seconds=0.6)
        app.ok("press", command="watchAds")
        app.ok("wait", seconds=0.8)
        app.ok("press", command="watch")
        app.ok("wait", seconds=1)
        self.assertTrue(app.state()["ads"]["video"]["playing"])
        close(app)
        app.ok("wait", seconds=3)
        self.assertFalse(app.state()["ads"]["video"]["playing"])
        self.assertFalse(app.state()["wheel"]["spinButton"]["shown"])
        self.assertEqual(watched_videos(app.state()), 0)
        # The alert that offered the video is still there: watched to the end, it pays.
        app.until_real("ads.isAdmob_RewardAdLoaded", True)
        app.ok("press", command="watch")
        self.assertTrue(app.state()["ads"]["video"]["playing"])
        app.ok("until", state="ads.video.playing", equals=False, timeout=10)
        app.until_real("wheel.spinButton.shown", True)
        self.assertEqual(watched_videos(app.state()), 1)

    def test_closing_the_video_early_earns_nothing(self):
        self.close_early_then_watch_to_the_end(lambda app: app.ok("press", command="closeVideo"))

    def test_the_back_key_closes_the_video_and_not_the_alert_under_it(self):
        def back(app):
            self.assertEqual(app.ok("key", key="Escape")["took"], "HouseVideo")
        self.close_early_then_watch_to_the_end(back)

if __name__ == "__main__":
    driver.main()
