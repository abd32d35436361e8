#!/usr/bin/env python3
"""Plays seeded Gin matches through the automation driver and prints, per match, a trace of what
the table showed at each of the user's turns and settlements: the game time, the hands, the pile,
the stock, the deadwoods, the buttons, a digest of the rendered frame, the round scores and the
result with the chips. Two builds that play the same match the same way print the same trace:

    python3 tools/gin_match_trace.py build/quillmoor 1 20 > new.txt
    python3 tools/gin_match_trace.py /path/to/old/quillmoor 1 20 > old.txt
    diff old.txt new.txt

Seed s plays variant s mod 3 at 2 + s mod 2 seats, to 10 points for even seeds and 50 for odd."""

import hashlib
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from driver import App  # noqa: E402
import test_gin_match as match  # noqa: E402

VARIANTS = ("straight", "ginrummy", "oklahoma")
STEPS = 8000  # driver round trips a match may take; a longer one is traced as far as it went
TABLE_FIELDS = ("UserCards", "group_no", "OpenCard", "stock", "COUNT", "firstTurn",
                "isTurnReveal", "cardTaken", "userdeadwood", "userDeadwoodLabel", "targetDeadwood",
                "usertotalpoint", "_tmp_card", "buttons", "hints", "stockButton", "turnPrompt",
                "turnRing", "roundNumber", "handInOrder")


def frame_digest(app, folder):
    path = os.path.join(folder, "frame.png")
    app.ok("screenshot", file=path)
    with open(path, "rb") as shot:
        return hashlib.sha256(shot.read()).hexdigest()[:16]


def trace_match(binary, seed, out):
    variant, players = VARIANTS[seed % 3], 2 + seed % 2
    folder = tempfile.mkdtemp(prefix="gin-trace-")
    with App(binary, seed=seed) as app:
        app.ok("until", state="dashboard.userChip", timeout=20)
        match.choose_table(app, variant, players, 2, seed % 2)

        def now():
            return round(app.ok("wait", seconds=0)["time"], 4)

        def on_user_turn(table):
            line = {key: table.get(key) for key in TABLE_FIELDS}
            line["robots"] = table["robots"]
            line["time"] = now()
            line["frame"] = frame_digest(app, folder)
            out.write(f"{seed} turn {json.dumps(line, sort_keys=True)}\n")

        def on_settlement(settlement):
            out.write(f"{seed} settle {now()} {json.dumps(settlement, sort_keys=True)}\n")

        settlement, rounds = match.play_match(app, on_settlement, budget=STEPS,
                                              on_user_turn=on_user_turn)
        state = app.state()
        out.write(f"{seed} final {now()} {json.dumps(settlement, sort_keys=True)}\n")
        result = json.dumps(state.get("result", "unfinished"), sort_keys=True)
        out.write(f"{seed} result rounds={rounds} {result} "
                  f"chips={json.dumps(match.purse(state))}\n")


def main():
    binary = os.path.abspath(sys.argv[1])
    first, last = int(sys.argv[2]), int(sys.argv[3])
    for seed in range(first, last + 1):
        trace_match(binary, seed, sys.stdout)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
