#!/usr/bin/env python3
"""Draws the colour setup view's pictures (tile edges and icons, pipes, item
marks, the printer) and writes them as PNG data for FlowPictureData.inc.

Run from this folder: python3 make_flow_pictures.py > FlowPictureData.inc
"""
import math
import struct
import zlib

DARK = (72, 72, 72)
DARK2 = (89, 89, 89)
LIGHT_ROW = (110, 110, 110)
BODY = (250, 250, 250)
WHITE = (255, 255, 255)
PIPE = (204, 204, 204)
GREEN = (46, 160, 67)


class Canvas:
    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0) if bg is None else bg + (255,) for _ in range(w)] for _ in range(h)]

    def blend(self, x, y, rgb, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, da = self.px[y][x]
        a = min(1.0, a)
        oa = a + da / 255.0 * (1 - a)
        if oa <= 0:
            return
        mix = [int(round((c * a + d * (da / 255.0) * (1 - a)) / oa)) for c, d in zip(rgb, (r, g, b))]
        self.px[y][x] = (mix[0], mix[1], mix[2], int(round(oa * 255)))

    def shape(self, inside, rgb, box=None, alpha=1.0):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)) + 1)):
                n = 0
                for sy in range(4):
                    for sx in range(4):
                        if inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4):
                            n += 1
                if n:
                    self.blend(x, y, rgb, alpha * n / 16.0)

    def rect(self, x, y, w, h, rgb):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.blend(xx, yy, rgb, 1.0)

    def disc(self, cx, cy, r, rgb, alpha=1.0):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgb, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), alpha)

    def ring(self, cx, cy, r, width, rgb):
        self.shape(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgb,
                   (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def poly(self, pts, rgb):
        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(inside, rgb, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

    def line(self, x0, y0, x1, y1, width, rgb):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1

        def inside(x, y):
            t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (length * length)))
            px, py = x0 + t * dx, y0 + t * dy
            return math.hypot(x - px, y - py) <= width / 2
        self.shape(inside, rgb, (min(x0, x1) - width, min(y0, y1) - width, max(x0, x1) + width, max(y0, y1) + width))

    def rounded(self, x, y, w, h, r, rgb):
        def inside(px, py):
            if not (x <= px <= x + w and y <= py <= y + h):
                return False
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, rgb, (x - 1, y - 1, x + w + 1, y + h + 1))

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def heading_colour(y):
    if y < 2:
        return LIGHT_ROW
    t = (y - 2) / 23.0
    t = 1 - abs(2 * t - 1)
    return tuple(int(a + (b - a) * t) for a, b in zip(DARK, DARK2))


def tile_piece(h, kind):
    """The left cap, body stripe or right cap of a tile h pixels high."""
    c = Canvas(13, h, WHITE)
    for y in range(h):
        for x in range(13):
            c.px[y][x] = (heading_colour(y) if y < 26 else (DARK if y == h - 1 else BODY)) + (255,)
    if kind == "body":
        return c
    # The curved outer edge: white outside a 6-pixel corner, a dark rim inside.
    r = 6.0
    edge = 0 if kind == "left" else 12
    for y in range(h):
        for x in range(13):
            d = x if kind == "left" else 12 - x
            cy = r if y < r else (h - r if y > h - r else y)
            dist = math.hypot((d + 0.5) - r, (y + 0.5) - cy) if (y < r or y > h - r) and d < r else r - (d + 0.5)
            inside = dist <= r if (y < r or y > h - r) and d < r else True
            if not inside:
                c.px[y][x] = WHITE + (255,)
            elif (y < r or y > h - r) and d < r and dist > r - 1.2:
                c.px[y][x] = DARK + (255,)
            elif d == 0:
                c.px[y][x] = DARK + (255,)
    return c


def on_heading(w, h):
    c = Canvas(w, h)
    return c


def icon_cmyk():
    c = Canvas(20, 25)
    c.rounded(1, 4, 8, 8, 1.5, (0, 174, 239))
    c.rounded(11, 4, 8, 8, 1.5, (236, 0, 140))
    c.rounded(1, 14, 8, 8, 1.5, (255, 222, 0))
    for i in range(8):
        g = int(200 - i * 25)
        c.rect(11 + i, 14, 1, 8, (g, g, g))
    return c


def icon_rgb(size=(20, 25), scale=1.0, dy=0):
    w, h = size
    c = Canvas(w, h)
    r = 5.2 * scale
    cx, cy = w / 2.0, h / 2.0 + dy
    pts = [(cx, cy - 3.2 * scale), (cx - 3.3 * scale, cy + 2.6 * scale), (cx + 3.3 * scale, cy + 2.6 * scale)]
    cols = [(230, 40, 40), (40, 180, 60), (40, 90, 230)]
    for (px, py), col in zip(pts, cols):
        c.disc(px, py, r, col, 0.75)
    return c


def icon_lab(size=16):
    c = Canvas(size, size)
    s = size / 16.0
    pts = [(3 * s, 14 * s), (7 * s, 1.5 * s), (14.5 * s, 13 * s)]
    c.poly(pts, (60, 60, 60))
    inner = [(4.5 * s, 12.8 * s), (7.2 * s, 3.8 * s), (12.8 * s, 12 * s)]
    c.poly([(inner[0][0], inner[0][1]), (inner[1][0], inner[1][1]), ((inner[0][0] + inner[1][0]) / 2 + 1, 9 * s)], (40, 170, 60))
    c.poly([(inner[1][0], inner[1][1]), (inner[2][0], inner[2][1]), (9 * s, 10 * s)], (220, 60, 50))
    c.poly([(inner[0][0], inner[0][1]), (inner[2][0], inner[2][1]), (8 * s, 9.5 * s)], (50, 90, 220))
    return c


def icon_sphere(w, h, r, cx=None, cy=None):
    c = Canvas(w, h)
    cx = w / 2.0 if cx is None else cx
    cy = h / 2.0 if cy is None else cy
    for y in range(h):
        for x in range(w):
            pass
    def shade(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    for y in range(h):
        for x in range(w):
            d = math.hypot(x + 0.5 - (cx - r * 0.35), y + 0.5 - (cy - r * 0.35)) / (r * 1.6)
            g = int(235 - min(1, d) * 170)
            n = sum(1 for sy in range(4) for sx in range(4) if shade(x + (sx + .5) / 4, y + (sy + .5) / 4))
            if n:
                c.blend(x, y, (g, g, g), n / 16.0)
    return c


def icon_spot(w=20, h=25, r=6.5):
    c = Canvas(w, h)
    c.disc(w / 2.0, h / 2.0, r, (218, 55, 53))
    c.disc(w / 2.0 - r * 0.35, h / 2.0 - r * 0.35, r * 0.3, (240, 140, 130), 0.7)
    return c


def check_disc(c, cx, cy, r):
    c.disc(cx, cy, r, GREEN)
    c.line(cx - r * 0.5, cy + r * 0.02, cx - r * 0.12, cy + r * 0.42, r * 0.3, WHITE)
    c.line(cx - r * 0.12, cy + r * 0.42, cx + r * 0.55, cy - r * 0.38, r * 0.3, WHITE)


def mark_default():
    c = Canvas(16, 16)
    check_disc(c, 8, 8, 7.2)
    return c


def draw_link(c, cx, cy, s, col=(110, 110, 110)):
    c.shape(lambda x, y: abs(math.hypot((x - (cx - 2.6 * s)) / 1.0, (y - cy) * 1.6) - 3.0 * s) <= 0.9 * s, col,
            (cx - 7 * s, cy - 4 * s, cx + 7 * s, cy + 4 * s))
    c.shape(lambda x, y: abs(math.hypot((x - (cx + 2.6 * s)) / 1.0, (y - cy) * 1.6) - 3.0 * s) <= 0.9 * s, col,
            (cx - 7 * s, cy - 4 * s, cx + 7 * s, cy + 4 * s))


def mark_link():
    c = Canvas(16, 16)
    draw_link(c, 8, 8, 1.15)
    return c


def mark_link_default():
    c = mark_link()
    check_disc(c, 12, 12, 3.8)
    return c


def warning_triangle(c, x, y, w, col=(240, 140, 0)):
    c.poly([(x + w / 2.0, y), (x + w, y + w * 0.9), (x, y + w * 0.9)], col)
    c.rect(int(x + w / 2.0 - 0.5), int(y + w * 0.3), 1 if w < 10 else 2, int(w * 0.32), WHITE)
    c.rect(int(x + w / 2.0 - 0.5), int(y + w * 0.72), 1 if w < 10 else 2, 1 if w < 10 else 2, WHITE)


def mark_warning():
    c = Canvas(16, 16)
    warning_triangle(c, 0.5, 1, 15)
    return c


def small_printer(c, x, y, s, body=(120, 120, 120)):
    c.rounded(x + 1 * s, y + 4 * s, 12 * s, 6 * s, 1 * s, body)
    c.rect(int(x + 3 * s), int(y + 1 * s), int(8 * s), int(3 * s), (235, 235, 235))
    c.rect(int(x + 3 * s), int(y + 9 * s), int(8 * s), int(3 * s), (245, 245, 245))


def mark_default_warning():
    c = Canvas(16, 16)
    small_printer(c, 0, 1, 1.0)
    warning_triangle(c, 8, 8, 8)
    return c


def flow_arrow():
    c = Canvas(35, 40, WHITE)
    # The bracket opening to the right, then the arrow out of it.
    c.shape(lambda x, y: abs(math.hypot(x - 14, y - 20) - 12) <= 1.4 and x < 14, DARK)
    c.poly([(8, 15), (22, 15), (22, 9), (33, 20), (22, 31), (22, 25), (8, 25)], DARK)
    c.poly([(9.5, 16.5), (23.5, 16.5), (23.5, 12.5), (31, 20), (23.5, 27.5), (23.5, 23.5), (9.5, 23.5)], PIPE)
    return c


def heading_block(w, h, top=26):
    c = Canvas(w, h, WHITE)
    for y in range(h):
        for x in range(w):
            c.px[y][x] = (heading_colour(y) if y < top else BODY) + (255,)
    return c


def icon_output():
    # A small colour printer inside the heading band.
    c = Canvas(36, 40)
    c.rect(10, 3, 12, 6, (252, 252, 252))
    c.rounded(5, 8, 22, 11, 2, (205, 205, 205))
    c.rect(6, 9, 20, 1, (235, 235, 235))
    for i, col in enumerate([(0, 174, 239), (236, 0, 140), (255, 222, 0), (40, 40, 40)]):
        c.rect(8 + 4 * i, 14, 3, 2, col)
    c.disc(23.5, 11.5, 1.2, (60, 190, 80))
    c.rect(9, 19, 14, 4, (252, 252, 252))
    c.rect(9, 22, 14, 1, (170, 170, 170))
    return c


def calibration(kind):
    c = heading_block(36, 40)
    # A colour wheel with a measuring pen.
    cx, cy, r = 18, 13, 9
    for y in range(40):
        for x in range(36):
            n = 0
            for sy in range(4):
                for sx in range(4):
                    px, py = x + (sx + .5) / 4, y + (sy + .5) / 4
                    if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                        n += 1
            if n:
                ang = math.atan2(y + .5 - cy, x + .5 - cx)
                hue = (ang / (2 * math.pi)) % 1.0
                i = int(hue * 6)
                f = hue * 6 - i
                q, t = 1 - f, f
                rgb = [(1, t, 0), (q, 1, 0), (0, 1, t), (0, q, 1), (t, 0, 1), (1, 0, q)][i % 6]
                col = tuple(int(40 + 200 * v) for v in rgb)
                if kind == "noprofile":
                    g = int(sum(col) / 3 * 0.5 + 110)
                    col = (g, g, g)
                c.blend(x, y, col, n / 16.0)
    c.disc(cx, cy, 3, (250, 250, 250))
    c.line(24, 22, 33, 31, 3, (60, 60, 60))
    c.line(22.5, 20.5, 24.5, 22.5, 1.6, (200, 200, 200))
    if kind == "within":
        check_disc(c, 7, 31, 6)
    elif kind == "near":
        warning_triangle(c, 1, 25, 13, (250, 205, 20))
    elif kind == "expired":
        warning_triangle(c, 1, 25, 13, (215, 40, 40))
    elif kind == "noprofile":
        # A blue question badge: nothing to measure against.
        c.rounded(1, 25, 12, 12, 2, (40, 110, 210))
        c.shape(lambda x, y: abs(math.hypot(x - 7, y - 29.5) - 2.4) <= 0.9 and not (y > 29.5 and x < 7), WHITE)
        c.rect(6, 31, 2, 2, WHITE)
        c.rect(6, 34, 2, 2, WHITE)
    return c


def pipe_h(w, h):
    """A horizontal pipe piece: dark rims, light inside, on white."""
    c = Canvas(w, h, WHITE)
    for x in range(w):
        c.px[0][x] = DARK + (255,)
        c.px[h - 1][x] = DARK + (255,)
        for y in range(1, h - 1):
            c.px[y][x] = PIPE + (255,)
    return c


def pipe_v(w, h):
    c = Canvas(w, h, WHITE)
    for y in range(h):
        c.px[y][0] = DARK + (255,)
        c.px[y][w - 1] = DARK + (255,)
        for x in range(1, w - 1):
            c.px[y][x] = PIPE + (255,)
    return c


def pipe_path(c, segments, width=9):
    """Strokes a pipe of `width` along polyline/arc segments: rim then core."""
    for col, wd in ((DARK, width), (PIPE, width - 2)):
        for seg in segments:
            if seg[0] == "line":
                _, x0, y0, x1, y1 = seg
                if x0 == x1:
                    c.shape(lambda x, y, x0=x0, y0=y0, y1=y1: abs(x - x0) <= wd / 2 and min(y0, y1) <= y <= max(y0, y1), col)
                else:
                    c.shape(lambda x, y, x0=x0, x1=x1, y0=y0: abs(y - y0) <= wd / 2 and min(x0, x1) <= x <= max(x0, x1), col)
            else:
                _, cx, cy, r, a0, a1 = seg

                def inside(x, y, cx=cx, cy=cy, r=r, a0=a0, a1=a1):
                    a = math.degrees(math.atan2(y - cy, x - cx)) % 360
                    lo, hi = a0 % 360, a1 % 360
                    ok = lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
                    return ok and abs(math.hypot(x - cx, y - cy) - r) <= wd / 2
                c.shape(inside, col)


def tile_edge(h):
    """The right edge of a source tile, seen by the connector strip."""
    c = tile_piece(h, "right")
    return c


def badge():
    c = Canvas(24, 24)
    c.disc(12, 12, 11.3, DARK)
    c.disc(12, 12, 10, (225, 225, 225))
    draw_link(c, 12, 12, 1.4, (90, 90, 90))
    return c


def socket():
    c = Canvas(13, 34, WHITE)
    for y in range(34):
        for x in range(13):
            c.px[y][x] = BODY + (255,)
    c.rounded(4, 6, 12, 22, 3, DARK)
    c.rounded(5.5, 8, 10, 18, 2, PIPE)
    for y in range(34):
        c.px[y][12] = PIPE + (255,) if 12 <= y <= 21 else c.px[y][12]
    return c


def bend(w, h, kind):
    c = Canvas(w, h, WHITE)
    r = min(w, h) - 5.5
    if kind == "left-down":        # from the left edge at y 4.5, down to the bottom
        pipe_path(c, [("arc", 0, 4.5 + r, r, 270, 360)])
    elif kind == "below-right":    # from the bottom, turning right
        pipe_path(c, [("arc", w, h - 4.5 - r + r, r, 180, 270)])
    elif kind == "left-up":        # from the left at the bottom, up
        pipe_path(c, [("arc", 0, h - 4.5 - r, r, 0, 90)])
    return c


def big_bend(w, h, up):
    c = Canvas(w, h, WHITE)
    if not up:
        # In from the left at y 4.5, down at x 41.5 to the bottom.
        r = 37.0
        pipe_path(c, [("arc", 4.5, 4.5 + r, r, 270, 360), ("line", 0, 4.5, 4.5, 4.5), ("line", 41.5, 41.5, 41.5, h)])
    else:
        r = 36.0
        pipe_path(c, [("arc", 4.5, h - 4.5 - r, r, 0, 90), ("line", 0, h - 4.5, 4.5, h - 4.5), ("line", 40.5, 0, 40.5, h - 4.5 - r)])
    return c


def junction(below):
    c = Canvas(20, 30, WHITE)
    if below:
        pipe_path(c, [("line", 0, 4.5, 20, 4.5), ("line", 4.5, 4.5, 4.5, 30)])
    else:
        pipe_path(c, [("line", 0, 25.5, 20, 25.5), ("line", 4.5, 0, 4.5, 25.5)])
    return c


def merge(cross):
    c = Canvas(20, 50, WHITE)
    segs = [("line", 4.5, 0, 4.5, 50), ("line", 4.5, 25, 20, 25)]
    if cross:
        segs.append(("line", 0, 25, 20, 25))
    pipe_path(c, segs)
    return c


def arrow_right():
    c = Canvas(14, 24, WHITE)
    c.poly([(0, 1), (13.5, 12), (0, 23)], DARK)
    c.poly([(1.3, 4), (10.8, 12), (1.3, 20)], PIPE)
    return c


def arrow_vertical(up):
    c = Canvas(24, 14, WHITE)
    if up:
        c.poly([(1, 13.5), (12, 0), (23, 13.5)], DARK)
        c.poly([(4, 12.2), (12, 2.7), (20, 12.2)], PIPE)
    else:
        c.poly([(1, 0.5), (12, 14), (23, 0.5)], DARK)
        c.poly([(4, 1.8), (12, 11.3), (20, 1.8)], PIPE)
    return c


def printer():
    c = Canvas(103, 85, WHITE)
    c.rounded(8, 30, 87, 38, 6, DARK)
    c.rounded(10, 32, 83, 34, 5, (235, 235, 235))
    c.rect(22, 12, 59, 20, DARK)
    c.rect(24, 14, 55, 18, (250, 250, 250))
    c.rect(22, 56, 59, 22, DARK)
    c.rect(24, 58, 55, 18, WHITE)
    for i, col in enumerate([(0, 174, 239), (236, 0, 140), (255, 222, 0), (40, 40, 40)]):
        c.rect(30 + i * 12, 64, 9, 6, col)
    c.disc(83, 40, 2.5, GREEN)
    return c


def page_cmyk24():
    c = Canvas(24, 24)
    c.rounded(1, 1, 10, 10, 1.5, (0, 174, 239))
    c.rounded(13, 1, 10, 10, 1.5, (236, 0, 140))
    c.rounded(1, 13, 10, 10, 1.5, (255, 222, 0))
    c.rounded(13, 13, 10, 10, 1.5, (30, 30, 30))
    return c


PICTURES = [
    ("kLeftCap106", lambda: tile_piece(106, "left")),
    ("kBody106", lambda: tile_piece(106, "body")),
    ("kLeftCap63", lambda: tile_piece(63, "left")),
    ("kBody63", lambda: tile_piece(63, "body")),
    ("kLeftCap85", lambda: tile_piece(85, "left")),
    ("kBody85", lambda: tile_piece(85, "body")),
    ("kRightCap85", lambda: tile_piece(85, "right")),
    ("kIconCmyk", icon_cmyk),
    ("kIconRgb", icon_rgb),
    ("kIconLab", icon_lab),
    ("kIconGray", lambda: icon_sphere(20, 25, 7.5)),
    ("kIconSpot", icon_spot),
    ("kIconOutput", icon_output),
    ("kCalibrationWithin", lambda: calibration("within")),
    ("kCalibrationNear", lambda: calibration("near")),
    ("kCalibrationExpired", lambda: calibration("expired")),
    ("kCalibrationNoProfile", lambda: calibration("noprofile")),
    ("kCalibrationPlain", lambda: calibration("plain")),
    ("kFlowArrow", flow_arrow),
    ("kMarkDefault", mark_default),
    ("kMarkLink", mark_link),
    ("kMarkLinkDefault", mark_link_default),
    ("kMarkWarning", mark_warning),
    ("kMarkDefaultWarning", mark_default_warning),
    ("kEdgeCmyk", lambda: tile_edge(106)),
    ("kEdgeRgb", lambda: tile_edge(106)),
    ("kEdgeSpot", lambda: tile_edge(63)),
    ("kEdgeGray", lambda: tile_edge(85)),
    ("kBadgeCmyk", badge),
    ("kBadgeRgb", badge),
    ("kSocket", socket),
    ("kBendLeftDown", lambda: bend(23, 24, "left-down")),
    ("kBendBelowRight", lambda: bend(23, 24, "below-right")),
    ("kPipeHorizontal", lambda: pipe_h(10, 9)),
    ("kJunctionAbove", lambda: junction(False)),
    ("kArrowRight", arrow_right),
    ("kPipeVertical", lambda: pipe_v(9, 10)),
    ("kBigBendDown", lambda: big_bend(46, 53, False)),
    ("kBigBendUp", lambda: big_bend(45, 53, True)),
    ("kMerge", lambda: merge(False)),
    ("kCross", lambda: merge(True)),
    ("kJunctionBelow", lambda: junction(True)),
    ("kBendLeftUp", lambda: bend(23, 24, "left-up")),
    ("kArrowUp", lambda: arrow_vertical(True)),
    ("kArrowDown", lambda: arrow_vertical(False)),
    ("kPrinter", printer),
    ("kPageCmyk", page_cmyk24),
    ("kPageRgb", lambda: icon_rgb((24, 24), 1.15)),
    ("kPageSpot", lambda: icon_spot(24, 24, 8.5)),
    ("kPageGray", lambda: icon_sphere(16, 16, 6.8)),
]


def main():
    out = ["// Generated by make_flow_pictures.py: the colour setup view's pictures as PNG",
           "// data, in the order of FlowPicture.", ""]
    names = []
    for name, make in PICTURES:
        data = make().png()
        names.append(name)
        out.append("static const unsigned char %sData[] = {" % name)
        for i in range(0, len(data), 16):
            out.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
        out.append("};")
    out.append("")
    out.append("static const FlowPictureBytes kFlowPictureData[] = {")
    for name in names:
        out.append("    {%sData, sizeof(%sData)}," % (name, name))
    out.append("};")
    print("\n".join(out))


if __name__ == "__main__":
    main()
