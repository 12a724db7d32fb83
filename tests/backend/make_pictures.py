#!/usr/bin/env python3
"""Draws the pictures that the fake back end serves to the app in tests.

Standard library only: every picture is painted into a plain RGB buffer and
written as a PNG with zlib + struct. The output is deterministic, so running
the script again gives byte-identical files.

    python3 tests/backend/make_pictures.py        # writes tests/backend/pictures/
"""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_answers  # noqa: E402  (the world's members, so their avatars match)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")

GREEN = (29, 194, 117)
WHITE = (255, 255, 255)


# ---------------------------------------------------------------- canvas ----


class Canvas:
    def __init__(self, w, h, colour=WHITE):
        self.w, self.h = w, h
        self.px = [list(colour) * w for _ in range(h)]

    def put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            row = self.px[y]
            i = 3 * x
            if a >= 1.0:
                row[i], row[i + 1], row[i + 2] = c
            else:
                for k in range(3):
                    row[i + k] = int(row[i + k] * (1 - a) + c[k] * a + 0.5)

    def vgradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        span = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            t = (y - y0) / span
            c = mix(top, bottom, t)
            row = self.px[y]
            row[:] = list(c) * self.w

    def dgradient(self, a, b):
        span = self.w + self.h - 2
        for y in range(self.h):
            row = self.px[y]
            for x in range(self.w):
                c = mix(a, b, (x + y) / span)
                row[3 * x:3 * x + 3] = c

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c, a)

    def round_rect(self, x0, y0, x1, y1, r, c, a=1.0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                dx = max(x0 + r - x - 0.5, 0, x + 0.5 - (x1 - r))
                dy = max(y0 + r - y - 0.5, 0, y + 0.5 - (y1 - r))
                if dx * dx + dy * dy <= r * r:
                    self.put(x, y, c, a)

    def circle(self, cx, cy, r, c, a=1.0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r - 0.5:
                    self.put(x, y, c, a)
                elif d <= r + 0.5:  # soft edge
                    self.put(x, y, c, a * (r + 0.5 - d))

    def triangle(self, p0, p1, p2, c, a=1.0):
        ys = [p0[1], p1[1], p2[1]]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            for (ax, ay), (bx, by) in ((p0, p1), (p1, p2), (p2, p0)):
                if (ay <= y < by) or (by <= y < ay):
                    xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
            if len(xs) >= 2:
                for x in range(int(min(xs)), int(max(xs)) + 1):
                    self.put(x, y, c, a)

    def letter(self, ch, x0, y0, cell, c):
        rows = FONT[ch]
        for j, bits in enumerate(rows):
            for i, bit in enumerate(bits):
                if bit == "#":
                    self.rect(x0 + i * cell, y0 + j * cell, x0 + (i + 1) * cell, y0 + (j + 1) * cell, c)

    def text(self, s, cx, cy, cell, c):
        width = len(s) * 6 * cell - cell
        x = int(cx - width / 2)
        y = int(cy - 7 * cell / 2)
        for ch in s:
            self.letter(ch, x, y, cell, c)
            x += 6 * cell

    def save(self, name):
        raw = bytearray()
        prev = bytes(3 * self.w)
        for row in self.px:
            cur = bytes(row)
            # Filter "Up" keeps smooth gradients small.
            raw.append(2)
            raw.extend((cur[i] - prev[i]) & 0xFF for i in range(len(cur)))
            prev = cur
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(a[k] + (b[k] - a[k]) * t + 0.5) for k in range(3))


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


# A 5 x 7 block alphabet: only the letters our pictures use.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "%": ["##..#", "##.#.", "...#.", "..#..", ".#...", ".#.##", "#..##"],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


# --------------------------------------------------------------- pictures ---


def avatar(name, initials, base):
    """A round face-like badge with the member's initials, 120 x 120."""
    c = Canvas(120, 120)
    c.dgradient(lighter(base, 0.35), base)
    c.circle(60, 60, 46, lighter(base, 0.75))
    c.circle(60, 60, 40, WHITE)
    c.text(initials, 60, 61, 5 if len(initials) == 2 else 7, base)
    c.save(name)


def landscape(name, sky_top, sky_bottom, sun, hills, water=None):
    c = Canvas(400, 300)
    horizon = 190 if water else 300
    c.vgradient(sky_top, sky_bottom, 0, horizon)
    c.circle(300, 80, 34, sun)
    c.circle(300, 80, 48, sun, 0.25)
    for i, (peak_x, peak_y, colour) in enumerate(hills):
        c.triangle((peak_x - 170, horizon), (peak_x, peak_y), (peak_x + 170, horizon), colour)
    if water:
        c.vgradient(water, darker(water, 0.35), horizon, 300)
        for k in range(6):
            y = horizon + 14 + k * 16
            c.rect(300 - 40 + k * 4, y, 300 + 40 - k * 4, y + 3, lighter(sun, 0.3), 0.6)
    c.save(name)


def flowers(name, ground, petal, centre):
    c = Canvas(400, 300)
    c.vgradient((214, 240, 255), (240, 252, 244), 0, 170)
    c.vgradient(ground, darker(ground, 0.25), 170, 300)
    spots = [(60, 210, 18), (140, 240, 22), (230, 205, 16), (320, 245, 24), (370, 200, 14), (190, 270, 20)]
    for x, y, r in spots:
        c.rect(x - 2, y, x + 2, 300, darker(ground, 0.4))
        for k in range(6):
            ang = k * math.pi / 3
            c.circle(x + math.cos(ang) * r * 0.9, y + math.sin(ang) * r * 0.9, r * 0.6, petal)
        c.circle(x, y, r * 0.45, centre)
    c.save(name)


def city_night(name, sky_top, sky_bottom, window):
    c = Canvas(400, 300)
    c.vgradient(sky_top, sky_bottom)
    c.circle(70, 60, 22, (250, 246, 220))
    c.circle(80, 54, 20, sky_top)
    blocks = [(10, 150, 70), (75, 110, 60), (140, 170, 50), (195, 90, 70), (270, 140, 55), (330, 120, 65)]
    for x, top, w in blocks:
        c.rect(x, top, x + w, 300, (38, 44, 66))
        for wy in range(top + 12, 290, 22):
            for wx in range(x + 8, x + w - 10, 16):
                if (wx * 7 + wy * 3) % 5 != 0:
                    c.rect(wx, wy, wx + 8, wy + 10, window)
    c.save(name)


def still_life(name, table, cup, drink):
    c = Canvas(400, 300)
    c.vgradient((250, 244, 232), (236, 222, 200), 0, 200)
    c.vgradient(table, darker(table, 0.3), 200, 300)
    c.round_rect(140, 120, 260, 250, 18, cup)
    c.rect(150, 130, 250, 150, drink)
    c.circle(275, 185, 30, cup)
    c.circle(275, 185, 17, (250, 244, 232))
    c.round_rect(110, 245, 290, 262, 8, lighter(cup, 0.3))
    for k in range(3):
        c.circle(175 + k * 25, 95 - k * 8, 8, WHITE, 0.6)
    c.save(name)


def bubbles(name, a, b, dots):
    c = Canvas(400, 300)
    c.dgradient(a, b)
    for k, (x, y, r) in enumerate([(70, 80, 40), (190, 200, 60), (310, 90, 50), (330, 240, 30), (120, 250, 24)]):
        c.circle(x, y, r, dots[k % len(dots)], 0.75)
        c.circle(x - r * 0.3, y - r * 0.3, r * 0.2, WHITE, 0.6)
    c.save(name)


def shop(name, label, wall, awning, size=(320, 200)):
    w, h = size
    c = Canvas(w, h)
    c.vgradient((205, 232, 250), (238, 247, 252), 0, h)
    c.rect(0, int(h * 0.82), w, h, (200, 200, 196))
    c.rect(30, 50, w - 30, int(h * 0.82), wall)
    stripes = 8
    sw = (w - 40) // stripes
    for k in range(stripes):
        colour = awning if k % 2 == 0 else WHITE
        c.triangle((20 + k * sw, 50), (20 + (k + 1) * sw, 50), (20 + k * sw + sw // 2, 74), colour)
        c.rect(20 + k * sw, 36, 20 + (k + 1) * sw, 50, colour)
    c.round_rect(w // 2 - 70, 8, w // 2 + 70, 36, 6, GREEN)
    c.text(label, w // 2, 22, 3, WHITE)
    c.rect(50, 90, 130, int(h * 0.82) - 14, lighter(wall, 0.55))
    c.rect(w - 130, 90, w - 50, int(h * 0.82) - 14, lighter(wall, 0.55))
    c.rect(w // 2 - 25, 100, w // 2 + 25, int(h * 0.82), darker(wall, 0.35))
    c.save(name)


def package(name, plate, food):
    c = Canvas(320, 200)
    c.vgradient((255, 246, 236), (246, 230, 214))
    c.circle(160, 104, 80, (250, 250, 250))
    c.circle(160, 104, 64, plate)
    for k, (dx, dy, r) in enumerate([(-22, -10, 22), (18, -16, 18), (6, 20, 24), (-26, 24, 14)]):
        c.circle(160 + dx, 104 + dy, r, food[k % len(food)])
    c.round_rect(250, 30, 262, 170, 5, (190, 190, 190))
    c.round_rect(58, 30, 70, 170, 5, (190, 190, 190))
    c.save(name)


def banner(name, text, a, b):
    c = Canvas(320, 120)
    c.dgradient(a, b)
    c.circle(40, 100, 60, WHITE, 0.15)
    c.circle(290, 10, 50, WHITE, 0.15)
    c.round_rect(50, 36, 270, 84, 12, WHITE, 0.9)
    c.text(text, 160, 61, 4, a)
    c.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    members = [
        ("avatar_10001.png", "LX", GREEN),
        ("avatar_10002.png", "CM", (64, 132, 214)),
        ("avatar_10003.png", "WY", (232, 110, 140)),
        ("avatar_10004.png", "ZH", (245, 152, 48)),
        ("avatar_10005.png", "ZT", (150, 104, 210)),
        ("avatar_10006.png", "WJ", (90, 160, 150)),
    ]
    for name, initials, colour in members:
        avatar(name, initials, colour)
    # People nearby who are no members of the fixture world's own circle.
    nearby = [
        ("avatar_10011.png", "HM", (214, 120, 64)), ("avatar_10012.png", "SQ", (70, 150, 200)),
        ("avatar_10013.png", "LY", (200, 90, 160)), ("avatar_10014.png", "GF", (110, 150, 60)),
        ("avatar_10015.png", "XW", (120, 110, 210)), ("avatar_10016.png", "TY", (40, 160, 140)),
        ("avatar_10017.png", "JN", (230, 130, 90)), ("avatar_10018.png", "BK", (90, 110, 140)),
    ]
    for name, initials, colour in nearby:
        avatar(name, initials, colour)
    # The members who appear on the honour rolls only.
    palette = [GREEN, (64, 132, 214), (232, 110, 140), (245, 152, 48), (150, 104, 210), (90, 160, 150)]
    for k, (mid, _, initials, _) in enumerate(make_answers.ROLL_MEMBERS):
        avatar("avatar_%d.png" % mid, initials, palette[k % len(palette)])

    landscape("post_01.png", (120, 190, 250), (214, 238, 255), (255, 214, 90),
              [(120, 120, (96, 170, 110)), (260, 140, GREEN)], water=(90, 170, 210))
    flowers("post_02.png", (110, 190, 90), (250, 150, 180), (255, 214, 90))
    still_life("post_03.png", (176, 120, 80), (240, 240, 236), (120, 80, 50))
    city_night("post_04.png", (26, 30, 70), (80, 70, 130), (255, 220, 120))
    landscape("post_05.png", (250, 160, 110), (255, 226, 170), (255, 250, 220),
              [(90, 150, (120, 90, 110)), (230, 110, (90, 70, 100)), (360, 160, (140, 100, 120))])
    bubbles("post_06.png", (110, 220, 200), (70, 120, 220), [(255, 255, 255), (255, 230, 120), (240, 150, 200)])
    flowers("post_07.png", (90, 160, 90), (255, 220, 80), (230, 120, 50))
    still_life("post_08.png", (120, 150, 110), (255, 246, 230), (190, 230, 160))
    landscape("post_09.png", (150, 210, 240), (235, 248, 250), (255, 255, 255),
              [(100, 90, (90, 120, 140)), (280, 130, (120, 150, 170))], water=(70, 140, 170))
    bubbles("post_10.png", (255, 200, 120), (240, 110, 130), [(255, 255, 255), (255, 240, 200)])

    shop("shop_01.png", "CHA", (196, 150, 104), GREEN)
    shop("shop_02.png", "HOT", (230, 200, 170), (220, 70, 60))
    shop("shop_03.png", "MALL", (200, 210, 230), (64, 132, 214))
    shop("shop_04.png", "SPA", (236, 210, 220), (232, 110, 140))
    shop("shop_05.png", "CAFE", (210, 190, 160), (120, 80, 50))
    shop("shop_06.png", "KTV", (190, 180, 220), (150, 104, 210))
    shop("shop_07.png", "HOTEL", (220, 220, 210), (90, 160, 150))
    shop("shop_08.png", "MOVIE", (60, 64, 90), (245, 152, 48))

    package("pkg_01.png", (240, 220, 190), [(200, 80, 60), (120, 180, 90), (250, 200, 90)])
    package("pkg_02.png", (220, 236, 220), [(160, 110, 70), (240, 240, 230), (90, 150, 70)])
    package("pkg_03.png", (250, 226, 226), [(250, 170, 190), (255, 240, 200), (200, 120, 160)])
    package("pkg_04.png", (226, 236, 250), [(120, 160, 220), (255, 255, 255), (250, 210, 120)])

    banner("banner_01.png", "VEK+", GREEN, (120, 214, 160))
    banner("banner_02.png", "GO", (245, 152, 48), (250, 200, 110))
    banner("banner_03.png", "NEW", (64, 132, 214), (140, 190, 240))
    banner("banner_04.png", "2048", (150, 104, 210), (220, 160, 230))

    # What an upload answer points at: the stored picture and its smaller copy.
    bubbles("upload_photo.png", (200, 236, 220), GREEN, [(255, 255, 255)])
    small = Canvas(120, 90)
    small.dgradient((200, 236, 220), GREEN)
    small.circle(60, 45, 26, WHITE, 0.75)
    small.save("upload_photo_s.png")


if __name__ == "__main__":
    main()
