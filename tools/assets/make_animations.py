#!/usr/bin/env python3
"""Writes Zenmark's Lottie animations (assets/animations/*.json).

Only what rlottie 0.1 plays is used: shape layers holding groups of paths, ellipses
and rectangles with fills, strokes and trim paths, and keyframed position, scale,
rotation and opacity. Keyframes carry both start and end values ("s" and "e") so that
old and new Lottie readers agree."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artwork import (AMBER, BACKGROUND, BLUE, BOLT_POINTS, DEEP_GREEN, GREEN, MUTED,  # noqa: E402
                     PINK, RED, SHIMMER, SURFACE, TEXT)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "animations")

EASE_IN_OUT = ((0.42, 0.0), (0.58, 1.0))
EASE_OUT = ((0.2, 0.0), (0.3, 1.0))
LINEAR = ((0.0, 0.0), (1.0, 1.0))
OVERSHOOT = ((0.25, 0.0), (0.3, 1.25))


def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1]


def value(v):
    return {"a": 0, "k": v}


def animated(keys, ease=EASE_IN_OUT):
    """keys: list of (frame, value) or (frame, value, ease) tuples."""
    frames = []
    for index, key in enumerate(keys):
        frame, start = key[0], key[1]
        easing = key[2] if len(key) > 2 else ease
        scalar = not isinstance(start, (list, dict))
        wrap = (lambda x: [x]) if scalar or isinstance(start, dict) else (lambda x: x)
        if index == len(keys) - 1:
            frames.append({"t": frame, "s": wrap(start)})
            break
        end = keys[index + 1][1]
        (ox, oy), (ix, iy) = easing
        frames.append({"t": frame, "s": wrap(start), "e": wrap(end),
                       "o": {"x": [ox], "y": [oy]}, "i": {"x": [ix], "y": [iy]}})
    return {"a": 1, "k": frames}


def prop(v):
    return v if isinstance(v, dict) and "a" in v else value(v)


def transform(position=(0, 0), anchor=(0, 0), scale=(100, 100), rotation=0, opacity=100, group=False):
    # rlottie reads a shape item's keys in order and skips those before "ty".
    t = {"ty": "tr"} if group else {}
    t |= {"p": prop(list(position) if isinstance(position, tuple) else position),
         "a": prop(list(anchor)), "s": prop(list(scale) if isinstance(scale, tuple) else scale),
         "r": prop(rotation), "o": prop(opacity)}
    if group:
        t.update({"sk": value(0), "sa": value(0)})
    return t


def shape_path(points, closed=True, tangents=None):
    tangents = tangents or [((0, 0), (0, 0))] * len(points)
    return {"c": closed, "v": [list(p) for p in points],
            "i": [list(t[0]) for t in tangents], "o": [list(t[1]) for t in tangents]}


def sh(points, closed=True, tangents=None):
    return {"ty": "sh", "ks": value(shape_path(points, closed, tangents))}


def smooth(points):
    """A smooth open curve through the points (Catmull-Rom turned into Bezier tangents)."""
    tangents = []
    for i, p in enumerate(points):
        prev_p = points[max(i - 1, 0)]
        next_p = points[min(i + 1, len(points) - 1)]
        dx, dy = (next_p[0] - prev_p[0]) / 6, (next_p[1] - prev_p[1]) / 6
        tangents.append(((-dx, -dy), (dx, dy)))
    return sh(points, closed=False, tangents=tangents)


def ellipse(cx, cy, w, h=None):
    return {"ty": "el", "p": value([cx, cy]), "s": value([w, h if h is not None else w])}


def rc(cx, cy, w, h, r):
    return {"ty": "rc", "p": value([cx, cy]), "s": value([w, h]), "r": value(r)}


def fill(colour, opacity=100):
    return {"ty": "fl", "c": value(rgba(colour)), "o": prop(opacity), "r": 1}


def stroke(colour, width, opacity=100):
    return {"ty": "st", "c": value(rgba(colour)), "o": prop(opacity), "w": prop(width),
            "lc": 2, "lj": 2, "ml": 4}


def trim(start=0, end=100, offset=0):
    return {"ty": "tm", "s": prop(start), "e": prop(end), "o": prop(offset), "m": 1}


def gr(*items, **tr):
    return {"ty": "gr", "it": list(items) + [transform(group=True, **tr)]}


def layer(name, shapes, op, **tr):
    return {"ddd": 0, "ty": 4, "nm": name, "sr": 1, "ks": transform(**tr), "ao": 0,
            "shapes": shapes, "ip": 0, "op": op, "st": 0, "bm": 0}


def animation(name, width, height, fr, op, layers):
    for index, item in enumerate(layers, start=1):
        item["ind"] = index
    return {"v": "5.5.2", "nm": name, "fr": fr, "ip": 0, "op": op, "w": width, "h": height,
            "ddd": 0, "assets": [], "layers": layers}


# ---------------------------------------------------------------- the bolt


def bolt_points(centre, size):
    scale = size / 100
    return [(centre[0] + (x - 50) * scale, centre[1] + (y - 50) * scale) for x, y in BOLT_POINTS]


def bolt_animation():
    """The app's mark and loading indicator: a bolt that kicks, two glow rings and a glint."""
    op, c = 90, (100, 100)
    points = bolt_points(c, 160)
    kick = animated([(0, [100, 100]), (10, [112, 112], EASE_OUT), (24, [95, 95]), (38, [100, 100]),
                     (89, [100, 100])])
    glint = layer("glint", [gr(sh(points), stroke(TEXT, 3, 80), trim(0, 14, animated(
        [(0, 0), (89, 360)], LINEAR)))], op, position=c, anchor=c, scale=kick)
    bolt = layer("bolt", [gr(sh(points), stroke(GREEN, 12), fill(GREEN))], op,
                 position=c, anchor=c, scale=kick)

    def glow_ring(name, start):
        end = start + 60
        keys_scale = [(0, [84, 84]), (start, [84, 84]), (end, [128, 128]), (89, [128, 128])]
        keys_opacity = [(0, 0), (start, 80), (end, 0), (89, 0)]
        keys_scale = [k for i, k in enumerate(keys_scale) if i == 0 or k[0] > keys_scale[i - 1][0]]
        keys_opacity = [k for i, k in enumerate(keys_opacity) if i == 0 or k[0] > keys_opacity[i - 1][0]]
        return layer(name, [gr(ellipse(100, 100, 150), stroke(GREEN, 7))], op, position=c, anchor=c,
                     scale=animated([(f, v, EASE_OUT) for f, v in keys_scale]),
                     opacity=animated([(f, v, EASE_OUT) for f, v in keys_opacity]))

    halo = layer("halo", [gr(ellipse(100, 100, 164), fill(GREEN))], op, position=c, anchor=c,
                 opacity=animated([(0, 10), (12, 24), (45, 10), (89, 10)]))
    return animation("BoltAnimation2", 200, 200, 60, op,
                     [glint, bolt, glow_ring("ring a", 0), glow_ring("ring b", 30), halo])


# ---------------------------------------------------------------- warning


def warning_animation():
    op, c = 120, (100, 112)
    triangle = [(100, 36), (170, 160), (30, 160)]
    pulse = animated([(0, [100, 100]), (14, [109, 109], EASE_OUT), (34, [100, 100]), (60, [100, 100]),
                      (74, [109, 109], EASE_OUT), (94, [100, 100]), (119, [100, 100])])
    sign = layer("sign", [
        gr(rc(100, 96, 16, 56, 8), fill(BACKGROUND)),
        gr(ellipse(100, 140, 17), fill(BACKGROUND)),
        gr(sh(triangle), stroke(AMBER, 22), fill(AMBER)),
    ], op, position=c, anchor=c, scale=pulse,
        rotation=animated([(0, 0), (6, -5), (12, 4), (18, -2), (24, 0), (119, 0)]))

    def ripple(name, start):
        return layer(name, [gr(sh(triangle), stroke(AMBER, 6))], op, position=c, anchor=c,
                     scale=animated([(0, [100, 100]), (start, [100, 100]), (start + 50, [138, 138], EASE_OUT),
                                     (119, [138, 138])] if start else
                                    [(0, [100, 100]), (50, [138, 138], EASE_OUT), (119, [138, 138])]),
                     opacity=animated([(0, 0), (start, 0), (start + 2, 75), (start + 50, 0), (119, 0)]
                                      if start else [(0, 75), (50, 0), (119, 0)]))

    return animation("WarningAnimation", 200, 200, 60, op, [sign, ripple("ripple a", 0), ripple("ripple b", 60)])


# ---------------------------------------------------------------- line chart


def line_chart_animation():
    op = 150
    points = [(52, 200), (112, 168), (172, 182), (232, 122), (292, 134), (352, 62)]
    draw_start, draw_end = 12, 102
    lengths = [0.0]
    for a, b in zip(points, points[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    layers = []

    for i, (x, y) in enumerate(points):
        reach = draw_start + (draw_end - draw_start) * lengths[i] / lengths[-1]
        last = i == len(points) - 1
        t0 = round(reach)
        pop = animated([(0, [0, 0]), (t0, [0, 0]), (t0 + 10, [100, 100], OVERSHOOT), (op - 1, [100, 100])]
                       if t0 > 0 else [(0, [0, 0]), (10, [100, 100], OVERSHOOT), (op - 1, [100, 100])])
        dot = [gr(ellipse(x, y, 10), fill(SURFACE)), gr(ellipse(x, y, 22 if last else 18),
                                                           fill(AMBER if last else TEXT))]
        layers.append(layer(f"point {i}", dot, op, position=(x, y), anchor=(x, y), scale=pop))

    layers.append(layer("line", [gr(sh(points, closed=False), stroke(GREEN, 8),
                                     trim(0, animated([(0, 0), (draw_start, 0), (draw_end, 100, LINEAR),
                                                       (op - 1, 100)])))], op))
    area = points + [(352, 222), (52, 222)]
    layers.append(layer("area", [gr(sh(area), fill(GREEN))], op,
                        opacity=animated([(0, 0), (70, 0), (120, 22), (op - 1, 22)])))
    sparkle_keys = [(0, [0, 0]), (draw_end, [0, 0]), (draw_end + 14, [100, 100], OVERSHOOT), (op - 1, [100, 100])]
    sparkle = [(372, 30), (377, 40), (388, 44), (377, 48), (372, 58), (367, 48), (356, 44), (367, 40)]
    layers.append(layer("sparkle", [gr(sh(sparkle), stroke(AMBER, 2), fill(AMBER))], op,
                        position=(372, 44), anchor=(372, 44), scale=animated(sparkle_keys),
                        rotation=animated([(0, 0), (draw_end, 0), (op - 1, 90)])))
    grid = [gr(sh([(40, y), (372, y)], closed=False), stroke(SHIMMER, 2)) for y in (62, 112, 162, 212)]
    grid += [gr(rc(90 + 70 * i, 236, 34, 8, 4), fill(SHIMMER)) for i in range(4)]
    layers.append(layer("grid", grid, op, opacity=animated([(0, 0), (14, 100), (op - 1, 100)])))
    layers.append(layer("panel", [gr(rc(200, 130, 396, 256, 26), fill(SURFACE))], op))
    return animation("lineChart", 400, 260, 60, op, layers)


# ---------------------------------------------------------------- semester list


def semester_list_animation():
    op = 150
    colours = [GREEN, GREEN, RED, GREEN, GREEN]
    bars = [(150, 96), (130, 80), (160, 70), (120, 90), (140, 76)]
    layers = []
    for i, (colour, (title, sub)) in enumerate(zip(colours, bars)):
        y = 52 + i * 79
        start = 8 + i * 11
        card = [
            gr(rc(296, y, 52, 24, 12), fill(colour)),
            gr(rc(44 + 24 + title / 2, y - 10, title, 12, 6), fill(TEXT)),
            gr(rc(44 + 24 + sub / 2, y + 12, sub, 10, 5), fill(SHIMMER)),
            gr(rc(44, y, 14, 4, 2), fill(BACKGROUND)),
            gr(ellipse(44, y, 36), fill(colour)),
            gr(rc(180, y, 332, 64, 18), fill(SURFACE)),
        ]
        slide = animated([(0, [580, y]), (start, [580, y]), (start + 14, [180, y], OVERSHOOT),
                          (112 + i * 3, [180, y], EASE_IN_OUT), (126 + i * 3, [180, y - 30]), (op - 1, [180, y - 30])])
        fade = animated([(0, 0), (start, 0), (start + 8, 100), (112 + i * 3, 100), (126 + i * 3, 0), (op - 1, 0)])
        layers.append(layer(f"card {i}", card, op, position=slide, anchor=(180, y), opacity=fade))
    return animation("semesterList", 360, 420, 30, op, layers)


# ---------------------------------------------------------------- space coffee


def space_coffee_animation():
    op = 180
    layers = []

    streak = layer("shooting star", [gr(sh([(150, 18), (262, 58)], closed=False), stroke(TEXT, 3),
                                        trim(animated([(0, 0), (110, 0), (130, 100), (op - 1, 100)]),
                                             animated([(0, 0), (100, 0), (118, 100), (op - 1, 100)])))], op)
    layers.append(streak)

    # Steam rises from the cup and fades, three wisps out of step.
    for i, x in enumerate((74, 94, 114)):
        start = i * 20
        wisp = [(x, 72), (x - 7, 58), (x + 5, 44), (x - 2, 30)]
        keys_y = [(0, [0, 0])] if start == 0 else [(0, [0, 0]), (start, [0, 0])]
        layers.append(layer(f"steam {i}", [gr(smooth(wisp), stroke(TEXT, 4))], op,
                            position=animated(keys_y + [(start + 60, [0, -14], LINEAR), (start + 61, [0, 0]),
                                                        (start + 120, [0, -14]), (op - 1, [0, -14])]),
                            opacity=animated(([(0, 0)] if start else []) +
                                             [(start, 0), (start + 20, 70), (start + 60, 0), (start + 80, 70),
                                              (start + 120, 0), (op - 1, 0)])))
    cup = [
        gr(ellipse(94, 96, 48, 12), fill("#7A4A2E")),
        gr(ellipse(94, 96, 58, 18), fill(TEXT)),
        gr(sh(bolt_points((94, 117), 26)), stroke(TEXT, 2), fill(TEXT)),
        gr(sh([(65, 96), (123, 96), (116, 136), (72, 136)]), stroke(GREEN, 8), fill(GREEN)),
        gr(ellipse(126, 112, 26, 28), stroke(GREEN, 7)),
        gr(ellipse(94, 146, 96, 16), fill(MUTED)),
        gr(ellipse(94, 150, 76, 10), fill(SHIMMER)),
    ]
    bob = animated([(0, [94, 118]), (45, [94, 110]), (90, [94, 118]), (135, [94, 110]), (op - 1, [94, 118])])
    layers.append(layer("cup", cup, op, position=bob, anchor=(94, 118), scale=(135, 135),
                        rotation=animated([(0, -3), (90, 3), (op - 1, -3)])))

    k = 0.5523
    front_ring = sh([(282, 60), (330, 73), (378, 60)], closed=False,
                    tangents=[((0, 0), (0, 13 * k)), ((-48 * k, 0), (48 * k, 0)), ((0, 13 * k), (0, 0))])
    planet = [
        gr(front_ring, stroke(AMBER, 5)),
        gr(rc(330, 50, 50, 7, 3.5), fill("#B8305A")),
        gr(rc(330, 68, 52, 6, 3), fill("#B8305A")),
        gr(ellipse(330, 60, 58), fill(PINK)),
        gr(ellipse(330, 60, 96, 26), stroke(AMBER, 5)),
    ]
    planet = [gr(*planet, position=(330, 60), anchor=(330, 60), rotation=-18)]
    layers.append(layer("planet", planet, op, position=(330, 60), anchor=(330, 60),
                        scale=animated([(0, [100, 100]), (90, [104, 104]), (op - 1, [100, 100])])))
    layers.append(layer("moon", [gr(ellipse(384, 60, 12), fill(BLUE))], op, position=(330, 60), anchor=(330, 60),
                        rotation=animated([(0, 0), (op - 1, 360)], LINEAR)))

    stars = [(30, 30, 4), (70, 16, 3), (140, 44, 3), (200, 22, 4), (246, 96, 3), (180, 170, 4),
             (250, 150, 3), (300, 176, 4), (372, 130, 3), (24, 120, 3), (40, 178, 4), (210, 70, 3),
             (386, 18, 3), (280, 20, 3)]
    for i, (x, y, r) in enumerate(stars):
        phase = (i * 37) % op
        low, high = 25, 100
        keys = sorted({0: low, phase: high, (phase + 60) % op: low}.items())
        keys = [(f, v) for f, v in keys] + [(op - 1, low)]
        if keys[-2][0] == op - 1:
            keys.pop()
        layers.append(layer(f"star {i}", [gr(ellipse(x, y, r * 2), fill(TEXT))], op,
                            opacity=animated(keys)))
    for i, (x, y, size, colour) in enumerate([(160, 130, 9, AMBER), (356, 160, 7, BLUE), (48, 70, 7, GREEN)]):
        twinkle = [(x, y - size), (x + size * 0.3, y - size * 0.3), (x + size, y), (x + size * 0.3, y + size * 0.3),
                   (x, y + size), (x - size * 0.3, y + size * 0.3), (x - size, y), (x - size * 0.3, y - size * 0.3)]
        start = i * 60
        layers.append(layer(f"twinkle {i}", [gr(sh(twinkle), stroke(colour, 1.5), fill(colour))], op,
                            position=(x, y), anchor=(x, y),
                            scale=animated(([(0, [40, 40])] if start else []) +
                                           [(start, [40, 40]), (start + 30, [110, 110]), (start + 60, [40, 40]),
                                            (op - 1, [40, 40])])))
    layers.append(layer("nebula", [gr(ellipse(110, 120, 260, 200), fill("#0F2430")),
                                   gr(ellipse(320, 70, 200, 150), fill("#121D33"))], op,
                        opacity=animated([(0, 60), (90, 90), (op - 1, 60)])))
    layers.append(layer("sky", [gr(rc(200, 100, 400, 200, 0), fill("#0B1720"))], op))
    return animation("SpaceCoffee", 400, 200, 30, op, layers)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, build in [("BoltAnimation2", bolt_animation), ("WarningAnimation", warning_animation),
                        ("lineChart", line_chart_animation), ("semesterList", semester_list_animation),
                        ("SpaceCoffee", space_coffee_animation)]:
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(build(), out, separators=(",", ":"))
    print("wrote 5 animations")


if __name__ == "__main__":
    main()
