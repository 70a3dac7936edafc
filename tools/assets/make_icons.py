#!/usr/bin/env python3
"""Writes Zenmark's SVG icons and pictures (assets/icons/*.svg), the app icon
(packaging/zenmark.svg) and the SVG sources of the bitmaps (tools/assets/bitmaps/).

Glyph icons that the app tints or swaps (navigation, link buttons, marks) use one
colour; the pictures use the palette on a soft `surface` backdrop."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artwork import *  # noqa: E402,F403

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ICONS = os.path.join(ROOT, "assets", "icons")
BITMAPS = os.path.join(ROOT, "tools", "assets", "bitmaps")


def icon(body):
    return svg(64, 64, body)


# ---------------------------------------------------------------- one-colour glyphs


def home(c):
    d = ("M32 7L58 29L52 29L52 55L39 55L39 44A7 7 0 0 0 25 44L25 55L12 55L12 29L6 29Z")
    return rounded_path(d, c, 4)


def result(c):
    d = rr_d(12, 5, 40, 54, 8)
    d += rr_d(19, 14, 22, 5, 2.5) + rr_d(19, 24, 15, 5, 2.5)
    d += rr_d(19, 38, 6, 13, 2) + rr_d(29, 33, 6, 18, 2) + rr_d(39, 42, 6, 9, 2)
    return path(d, c, evenodd=True)


def user_id(c):
    d = rr_d(4, 12, 56, 40, 8)
    d += circle_d(21, 27, 6) + "M11 44A10 8 0 0 1 31 44Z"
    d += rr_d(36, 23, 16, 5, 2.5) + rr_d(36, 32, 16, 5, 2.5) + rr_d(36, 41, 10, 5, 2.5)
    return path(d, c, evenodd=True)


def apps(c):
    return "".join(rect(x, y, 24, 24, 8, c) for x in (5, 35) for y in (5, 35))


def distribution(c):
    bars = [(6, 10), (17, 21), (28, 30), (39, 21), (50, 10)]
    body = "".join(rect(x, 58 - h, 8, h, 3, c) for x, h in bars)
    body += line("M4 40C16 40 22 8 32 8S48 40 60 40", c, 4.5)
    return body


def bubbles(c):
    return (circle(17, 68, 16, c) + circle(39, 78, 10, c) + circle(33, 49, 8, c)
            + ring(13, 33, 5.5, c, 3) + circle(25, 16, 4, c) + circle(40, 30, 2.5, c))


def camera(c):
    body = rounded_path(rr_d(21, 10, 16, 10, 3), c, 2)
    d = rr_d(6, 17, 52, 38, 10) + circle_d(32, 36, 12) + circle_d(32, 36, 6.5) + circle_d(49, 26, 3)
    return body + path(d, c, evenodd=True)


def branch(c):
    return (ring(20, 13, 6.5, c, 5) + ring(20, 51, 6.5, c, 5) + ring(45, 20, 6.5, c, 5)
            + line("M20 19.5V44.5", c, 5) + line("M45 26.5C45 38 20 34 20 44.5", c, 5))


def person_card(c):
    d = rr_d(12, 4, 40, 56, 9) + rr_d(25, 9, 14, 5, 2.5)
    d += circle_d(32, 27, 7.5) + "M19 47A13 10 0 0 1 45 47Z"
    return path(d, c, evenodd=True) + rect(19, 51, 26, 4.5, 2.25, c)


def cross(c, width=9):
    return line("M18 18L46 46M46 18L18 46", c, width)


def seal(fill, mark):
    outline = polygon_d(star_points(32, 32, 29, 25, 12))
    return rounded_path(outline, fill, 4) + mark


def verified():
    return seal(GREEN, line("M21 33L29 41L44 24", TEXT, 6))


def unverified():
    return seal(RED, line("M23 23L41 41M41 23L23 41", TEXT, 6))


# ---------------------------------------------------------------- small pictures (tiles)


def calculator(body_colour, screen):
    keys = "".join(circle(x, y, 3.6, TEXT) for x in (22, 32, 42) for y in (34, 44))
    keys += circle(22, 53, 3.6, TEXT) + circle(32, 53, 3.6, TEXT) + rect(38.4, 49.4, 7.2, 7.2, 3.6, AMBER)
    return rect(12, 4, 40, 57, 9, body_colour) + rect(17, 10, 30, 15, 4, BACKGROUND) + screen + keys


def sgpa_calculator():
    return calculator(GREEN, rect(21, 15, 14, 5, 2.5, AMBER))


def cgpa_calculator():
    return calculator(BLUE, line("M21 21L27 17L32 19L42 13", AMBER, 3))


def university():
    roof = rounded_path(polygon_d([(32, 6), (58, 21), (6, 21)]), BLUE, 4)
    columns = "".join(rect(x, 29, 6, 19, 2, TEXT) for x in (12, 23, 35, 46))
    return (roof + circle(32, 15, 3.2, AMBER) + rect(7, 22, 50, 6, 2, BLUE) + columns
            + rect(5, 49, 54, 9, 3, BLUE))


def leader_board():
    star = rounded_path(polygon_d(star_points(32, 14, 9, 4, 5)), AMBER, 2)
    return (rect(23, 27, 18, 31, 4, GREEN) + rect(5, 37, 17, 21, 4, BLUE) + rect(42, 43, 17, 15, 4, PINK)
            + star + rect(30, 33, 4, 10, 2, TEXT) + rect(11.5, 43, 4, 7, 2, TEXT) + rect(48.5, 48, 4, 5, 2, TEXT))


def medals():
    left = rounded_path(polygon_d([(15, 4), (27, 4), (36, 27), (24, 27)]), BLUE, 3)
    right = rounded_path(polygon_d([(49, 4), (37, 4), (28, 27), (40, 27)]), PINK, 3)
    medal = circle(32, 42, 17, AMBER) + ring(32, 42, 12, BACKGROUND, 2)
    star = rounded_path(polygon_d(star_points(32, 42, 7.5, 3.2, 5)), TEXT, 1.5)
    return left + right + medal + star


def new_results():
    back = rect(20, 5, 34, 44, 7, BLUE)
    front = rect(9, 14, 36, 46, 7, TEXT)
    lines = rect(15, 21, 22, 5, 2.5, RAISED) + rect(15, 30, 15, 5, 2.5, RAISED)
    bars = rect(15, 45, 5, 9, 2, GREEN) + rect(23, 40, 5, 14, 2, GREEN) + rect(31, 47, 5, 7, 2, RED)
    return back + front + lines + bars + sparkle(52, 12, 10, AMBER)


def books():
    body = rect(7, 14, 12, 44, 3, GREEN) + rect(21, 20, 10, 38, 3, BLUE) + rect(33, 8, 11, 50, 3, PINK)
    body += rect(7, 20, 12, 4, 1, TEXT) + rect(7, 48, 12, 4, 1, TEXT)
    body += rect(21, 26, 10, 3, 1, BACKGROUND) + rect(33, 14, 11, 4, 1, AMBER) + rect(33, 46, 11, 4, 1, AMBER)
    body += group(rect(0, -44, 10, 44, 3, AMBER) + rect(0, -38, 10, 4, 1, TEXT), "translate(46 58) rotate(14)")
    return body


def gender():
    female = ring(24, 30, 13, PINK, 5.5) + line("M24 43V60M16 53H32", PINK, 5.5)
    male = ring(40, 30, 13, BLUE, 5.5) + line("M49.2 20.8L58 12M47 12H58V23", BLUE, 5.5)
    return female + male


def pf_ratio():
    import math

    def arc(start, end, r=21):
        a0, a1 = math.radians(start), math.radians(end)
        x0, y0 = 32 + r * math.cos(a0), 32 + r * math.sin(a0)
        x1, y1 = 32 + r * math.cos(a1), 32 + r * math.sin(a1)
        large = 1 if (end - start) % 360 > 180 else 0
        return f"M{fmt(x0)} {fmt(y0)}A{r} {r} 0 {large} 1 {fmt(x1)} {fmt(y1)}"

    green = f'<path d="{arc(-25, 195)}" fill="none" stroke="{GREEN}" stroke-width="12" stroke-linecap="round"/>'
    red = f'<path d="{arc(243, 297)}" fill="none" stroke="{RED}" stroke-width="12" stroke-linecap="round"/>'
    return green + red


# ---------------------------------------------------------------- larger pictures


def backdrop(cx, cy, r):
    return circle(cx, cy, r, SURFACE)


def students():
    back_student = circle(84, 46, 15, TEXT) + path("M58 104A26 30 0 0 1 110 104Z", BLUE)
    head = circle(52, 56, 18, TEXT)
    body = path("M20 120A32 36 0 0 1 84 120Z", GREEN) + rounded_path(polygon_d([(44, 86), (60, 86), (52, 98)]), TEXT, 2)
    cap = rounded_path(polygon_d([(52, 24), (80, 36), (52, 48), (24, 36)]), PINK, 3) + rect(38, 40, 28, 10, 4, PINK)
    tassel = line("M52 36L74 42V54", AMBER, 3) + circle(74, 56, 3.5, AMBER)
    return (backdrop(64, 66, 60) + sparkle(108, 22, 9, AMBER) + circle(18, 28, 4, BLUE)
            + back_student + head + body + cap + tassel)


def university_crest():
    shield = rounded_path("M64 12L104 26V62C104 88 86 106 64 116C42 106 24 88 24 62V26Z", BLUE, 6)
    inner = line("M64 22L95 33V62C95 82 81 96 64 105C47 96 33 82 33 62V33Z", "#3A9AC4", 3)
    book = (rounded_path("M40 58C48 54 56 54 62 58V84C56 80 48 80 40 84Z", TEXT, 3)
            + rounded_path("M88 58C80 54 72 54 66 58V84C72 80 80 80 88 84Z", TEXT, 3))
    star = rounded_path(polygon_d(star_points(64, 40, 9, 4, 5)), AMBER, 2)
    return backdrop(64, 64, 60) + shield + inner + book + star + sparkle(110, 100, 7, GREEN)


def calculators():
    def device(colour, screen, key_accent):
        keys = "".join(circle(x, y, 8, TEXT) for x in (26, 50, 74) for y in (88, 112, 136))
        keys += circle(26, 160, 8, TEXT) + circle(50, 160, 8, TEXT) + rect(66, 152, 16, 16, 8, key_accent)
        return rect(0, 0, 100, 184, 18, colour) + rect(12, 14, 76, 48, 10, BACKGROUND) + screen + keys

    blue_screen = line("M24 50L40 36L54 42L76 24", GREEN, 5) + circle(76, 24, 4, GREEN)
    green_screen = rect(24, 28, 30, 10, 5, AMBER) + rect(24, 44, 48, 6, 3, SHIMMER)
    body = backdrop(120, 130, 112)
    body += group(device(BLUE, blue_screen, PINK), "translate(118 50) rotate(10)")
    body += group(device(GREEN, green_screen, AMBER), "translate(38 58) rotate(-8)")
    body += line("M192 210H214M203 199V221", AMBER, 6) + line("M18 92H36M18 102H36", PINK, 5)
    body += sparkle(206, 34, 12, AMBER) + circle(30, 30, 5, BLUE) + circle(214, 150, 4, GREEN)
    return body


def report(failed):
    grades = [GREEN, GREEN, RED, GREEN, RED] if failed else [GREEN] * 5
    widths = [70, 54, 78, 60, 66]
    body = ellipse_backdrop = f'<ellipse cx="150" cy="128" rx="142" ry="118" fill="{SURFACE}"/>'
    card = rect(44, 24, 176, 208, 20, RAISED)
    header = circle(80, 62, 18, MUTED) + rect(108, 50, 84, 10, 5, TEXT) + rect(108, 68, 56, 8, 4, SHIMMER)
    rows = ""
    for i, (grade, width) in enumerate(zip(grades, widths)):
        y = 102 + i * 24
        rows += rect(64, y, width, 9, 4.5, SHIMMER) + rect(168, y - 2, 32, 13, 6.5, grade)
    lens = ring(220, 178, 24, TEXT, 9) + line("M237 195L260 218", AMBER, 12)
    lens = circle(220, 178, 20, "#21405A") + lens
    if failed:
        badge = seal_at(236, 56, 30, RED, line("M225 45L247 67M247 45L225 67", TEXT, 7))
    else:
        badge = seal_at(236, 56, 30, GREEN, line("M223 57L232 66L250 46", TEXT, 7))
    deco = sparkle(30, 46, 10, AMBER) + circle(22, 190, 5, BLUE) + circle(280, 124, 4, PINK)
    return ellipse_backdrop + deco + card + header + rows + lens + badge


def seal_at(cx, cy, r, fill, mark):
    outline = polygon_d(star_points(cx, cy, r, r * 0.86, 12))
    return rounded_path(outline, fill, r * 0.14) + mark


def advance_analytics():
    body = backdrop(100, 100, 94)
    body += rect(26, 40, 148, 124, 16, RAISED)
    bars = [(44, 40, BLUE), (68, 62, GREEN), (92, 48, AMBER), (116, 80, GREEN), (140, 66, PINK)]
    for x, h, colour in bars:
        body += rect(x, 146 - h, 16, h, 5, colour)
    body += rect(38, 148, 124, 4, 2, SHIMMER)
    trend = [(52, 92), (76, 70), (100, 82), (124, 50), (148, 60)]
    body += line("M" + "L".join(f"{x} {y}" for x, y in trend), TEXT, 4)
    body += "".join(circle(x, y, 5, TEXT) for x, y in trend)
    body += circle(160, 36, 20, BACKGROUND) + path(
        "M160 36V18A18 18 0 1 1 142 36Z", AMBER) + path("M160 36H142A18 18 0 0 1 160 18Z", BLUE)
    body += sparkle(28, 28, 9, GREEN) + circle(178, 168, 4, AMBER)
    return body


def demographics():
    body = backdrop(100, 100, 94)
    body += ring(100, 58, 30, BLUE, 16)
    body += f'<path d="M100 28A30 30 0 0 1 129.5 63" fill="none" stroke="{PINK}" stroke-width="16"/>'
    body += f'<path d="M129.5 63A30 30 0 0 1 112 85.5" fill="none" stroke="{AMBER}" stroke-width="16"/>'

    def person(cx, top, colour, scale=1.0):
        r = 13 * scale
        return (circle(cx, top + r, r, TEXT)
                + path(f"M{fmt(cx - 24 * scale)} {fmt(top + 2 * r + 38 * scale)}A{fmt(24 * scale)} "
                       f"{fmt(30 * scale)} 0 0 1 {fmt(cx + 24 * scale)} {fmt(top + 2 * r + 38 * scale)}Z", colour))

    body += person(48, 104, PINK, 0.85) + person(152, 104, AMBER, 0.85) + person(100, 110, BLUE)
    body += rect(28, 176, 144, 6, 3, SHIMMER)
    body += sparkle(170, 26, 9, AMBER) + circle(30, 60, 4, GREEN)
    return body


# ---------------------------------------------------------------- app icon and bitmaps


def app_icon():
    body = rect(8, 8, 240, 240, 56, SURFACE)
    body += ring(128, 128, 92, DEEP_GREEN, 14)
    body += f'<path d="M128 36A92 92 0 0 1 220 128" fill="none" stroke="{GREEN}" stroke-width="14" stroke-linecap="round"/>'
    body += bolt(GREEN, 50, 50, 156)
    return body


def avatar(background, figure):
    return (rect(0, 0, 300, 300, 0, background) + circle(150, 118, 56, figure)
            + path("M50 300C50 222 96 190 150 190S250 222 250 300Z", figure))


def feature_image():
    font = 'font-family="Rounded Mplus 1c"'
    body = rect(0, 0, 1080, 1080, 0, BACKGROUND)
    body += circle(540, 236, 262, "#0C1A22") + circle(920, 120, 6, AMBER) + circle(140, 180, 8, BLUE)
    body += sparkle(170, 330, 18, AMBER) + sparkle(905, 300, 14, GREEN)
    body += group(app_icon(), "translate(430 70) scale(0.859)")
    body += (f'<text x="540" y="395" {font} font-weight="bold" font-size="104" text-anchor="middle" '
             f'fill="{TEXT}">Zen<tspan fill="{GREEN}">mark</tspan></text>')
    body += (f'<text x="540" y="452" {font} font-size="34" text-anchor="middle" fill="{MUTED}">'
             "Results and analytics for engineering students</text>")
    features = [
        ("Personalized student dashboards", home(GREEN)),
        ("GPA calculators", sgpa_calculator()),
        ("College, Department &amp; Student rankings", leader_board()),
        ("Semester and Subject performance analytics", distribution(BLUE)),
        ("Demographic analytics", gender()),
    ]
    for i, (text, glyph) in enumerate(features):
        y = 500 + i * 112
        body += rect(90, y, 900, 96, 28, SURFACE)
        body += circle(160, y + 48, 38, RAISED) + group(glyph, f"translate(133 {y + 21}) scale(0.85)")
        body += (f'<text x="224" y="{y + 59}" {font} font-weight="bold" font-size="33" '
                 f'fill="{TEXT}">{text}</text>')
    return body


def write(path_name, content):
    os.makedirs(os.path.dirname(path_name), exist_ok=True)
    with open(path_name, "w", encoding="utf-8") as out:
        out.write(content)


def main():
    icons = {
        "Home": icon(home(MUTED)),
        "HomeSelected": icon(home(GREEN)),
        "Result": icon(result(MUTED)),
        "ResultSelected": icon(result(GREEN)),
        "UserId": icon(user_id(MUTED)),
        "UserIdSelected": icon(user_id(GREEN)),
        "AppsIcon": icon(apps(GREEN)),
        "AppsIconRed": icon(apps(RED)),
        "distribution": icon(distribution(TEXT)),
        "RedBubbles": svg(50, 88, bubbles(RED)),
        "Instagram logo": icon(camera(PINK)),
        "git": icon(branch(TEXT)),
        "linkedin": icon(person_card(BLUE)),
        "no": icon(cross(RED)),
        "verified": icon(verified()),
        "unverified": icon(unverified()),
        "SgpaCalculator": icon(sgpa_calculator()),
        "CgpaCalculator": icon(cgpa_calculator()),
        "University": icon(university()),
        "LeaderBoard2": icon(leader_board()),
        "Medals": icon(medals()),
        "NewResults": icon(new_results()),
        "Books": icon(books()),
        "Gender": icon(gender()),
        "PfRatioRotated": icon(pf_ratio()),
        "OtherUsers": svg(128, 128, students()),
        "VU": svg(128, 128, university_crest()),
        "Calculators": svg(240, 250, calculators()),
        "StudentResultsPass": svg(300, 250, report(failed=False)),
        "StudentResultsFail": svg(300, 250, report(failed=True)),
        "AdvanceAnalytics": svg(200, 200, advance_analytics()),
        "Demographics": svg(200, 200, demographics()),
    }
    for name, content in icons.items():
        write(os.path.join(ICONS, name + ".svg"), content)
    write(os.path.join(ROOT, "packaging", "zenmark.svg"), svg(256, 256, app_icon()))
    write(os.path.join(BITMAPS, "NoImage.svg"), svg(300, 300, avatar(RAISED, MUTED)))
    write(os.path.join(BITMAPS, "UserProfile@3.svg"), svg(300, 300, avatar(DEEP_GREEN, GREEN)))
    write(os.path.join(BITMAPS, "featureImage.svg"), svg(1080, 1080, feature_image()))
    print(f"wrote {len(icons)} icons, the app icon and 3 bitmap sources")


if __name__ == "__main__":
    main()
