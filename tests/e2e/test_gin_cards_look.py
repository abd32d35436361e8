"""The four-colour deck and large cards through the automation driver: the club and diamond
faces on the table and on the settlement are drawn in green and blue only with the four-colour
option, and the large hand fills the width without reaching the controls above it."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from test_gin_match import choose_table, user_move  # noqa: E402
from test_gin_pace_and_keys import start, wait_for_user_turn  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
CARD_W, CARD_H = 98, 130


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6)
            step = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def inks(rows, centre, scale):
    """How many strongly green and strongly blue pixels lie on the card at centre."""
    cx, cy = centre
    half_w, half_h = CARD_W * scale / 2 - 3, CARD_H * scale / 2 - 3
    green = blue = 0
    for y in range(int(cy - half_h), int(cy + half_h)):
        for x in range(int(cx - half_w), int(cx + half_w)):
            r, g, b = rows[y][x]
            green += g > r + 50 and g > b + 30
            blue += b > r + 60 and b > g + 30
    return green, blue


class CardsLookTest(unittest.TestCase):
    def table_look(self, four_colour, large_cards, name):
        app = start(11, four_colour=four_colour, large_cards=large_cards)
        try:
            choose_table(app, "oklahoma", 2, 2, 0)
            table = wait_for_user_turn(app)["table"]
            app.ok("wait", seconds=1)
            shot = os.path.join(SHOTS, name)
            app.ok("screenshot", file=shot)
            _, _, rows = read_png(shot)
            faces = {}
            for card in table["UserCards"]:
                found = app.ok("find", card=card)
                faces[card] = (found["position"], inks(rows, found["position"], table["handScale"]))
            return app, table, faces
        except BaseException:
            app.close()
            raise

    def test_clubs_green_and_diamonds_blue_only_with_the_four_colour_deck(self):
        for four_colour in (False, True):
            app, table, faces = self.table_look(four_colour, False,
                                                f"gin_four_colour_{four_colour}.png")
            app.close()
            # Pip cards only: the court figures wear their own colours in either deck.
            pips = {card: look for card, look in faces.items() if int(card[2:]) <= 10}
            self.assertTrue({"F", "C"} & {card[0] for card in pips}, faces)
            for card, (_, (green, blue)) in pips.items():
                with self.subTest(four_colour=four_colour, card=card):
                    self.assertEqual(green > 40, four_colour and card[0] == "F", (green, blue))
                    self.assertEqual(blue > 40, four_colour and card[0] == "C", (green, blue))

    def test_the_large_hand_fills_the_width_below_the_controls_and_a_discard_lands_small(self):
        app, table, faces = self.table_look(True, True, "gin_large_cards.png")
        try:
            scale = table["handScale"]
            self.assertGreater(scale, 1.1)
            controls = [app.ok("find", name=n) for n in ("sortBtn", "DeadwoodPanel", "_player0")]
            lowest = max(c["position"][1] for c in controls) + 42  # the deadwood panel's half
            xs = []
            for card, ((x, y), _) in faces.items():
                self.assertGreater(y - CARD_H * scale / 2, lowest, card)
                self.assertLessEqual(y + CARD_H * scale / 2, 720, card)
                xs.append(x)
            # Eleven slots across: the outer ones reach near the screen's edges, with room left
            # for a lifted card, which grows about its middle.
            self.assertLess(min(xs) - CARD_W * scale / 2, 30)
            if table["buttons"]["pass"]:
                app.ok("press", command="pass")
                table = wait_for_user_turn(app)["table"]
            user_move(app, table)  # draws (or takes) and sorts
            table = app.state()["table"]
            discard = table["_tmp_card"]
            app.ok("press", card=discard)
            app.ok("press", card=discard)
            app.ok("wait", seconds=1)
            self.assertEqual(app.state()["table"]["OpenCard"], discard)
            self.assertEqual(app.ok("find", card=discard)["scale"], [1.0, 1.0])
            # A lifted end card stays whole inside the screen.
            hand = wait_for_user_turn(app)["table"]["handInOrder"]
            for card in (hand[0], hand[-1]):
                app.ok("press", card=card)
                app.ok("wait", seconds=0.5)
                found = app.ok("find", card=card)
                half = CARD_W * scale * found["scale"][0] / 2
                self.assertGreater(found["scale"][0], 1.2, card)  # it is lifted
                self.assertGreaterEqual(found["position"][0] - half, 0, card)
                self.assertLessEqual(found["position"][0] + half, 1280, card)
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_large_cards_lifted.png"))
        finally:
            app.close()

    def test_the_settlement_cards_take_the_four_colours_too(self):
        with start(31, "fastest", four_colour=True) as app:
            choose_table(app, "ginrummy", 2, 2, 0)
            for _ in range(300):
                state = wait_for_user_turn(app, 60)
                if "settlement" in state:
                    break
                user_move(app, state["table"])
            shot = os.path.join(SHOTS, "gin_settlement_four_colour.png")
            app.ok("screenshot", file=shot)
            _, _, rows = read_png(shot)
            names = [c for row in state["settlement"]["rows"] for c in row["cards"] if c]
            green = blue = 0
            for y in range(150, 560):  # the rows of small cards
                for x in range(400, 900):
                    r, g, b = rows[y][x]
                    green += g > r + 50 and g > b + 30
                    blue += b > r + 60 and b > g + 30
            self.assertEqual(green > 100, any(n[0] == "F" for n in names))
            self.assertEqual(blue > 100, any(n[0] == "C" for n in names))


if __name__ == "__main__":
    driver.main()
