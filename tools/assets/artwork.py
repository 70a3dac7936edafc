"""Shared drawing vocabulary of Zenmark's artwork: palette, the bolt mark, shape helpers.

Every SVG written from here is plain SVG 1.1 (paths, circles, rects, groups and
transforms, no CSS, filters or masks) so that Qt Svg draws it exactly."""

GREEN = "#23C062"
RED = "#F15C6D"
AMBER = "#F8BD00"
BLUE = "#53BDEB"
PINK = "#E64072"
TEXT = "#E9EDEF"
MUTED = "#AEBAC1"
BACKGROUND = "#081118"
SURFACE = "#11232D"
RAISED = "#1B3041"
SHIMMER = "#2C3E4A"
DEEP_GREEN = "#022D24"
DEEP_RED = "#330C0B"

# The bolt on a 100 x 100 grid; drawn filled and stroked in one colour with round
# joins, which rounds its corners without changing its silhouette much.
BOLT_POINTS = [(43, 6), (69, 6), (55, 38), (75, 38), (33, 94), (43, 52), (25, 52)]
BOLT_ROUNDING = 6


def fmt(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def polygon_d(points):
    head, *rest = points
    return f"M{fmt(head[0])} {fmt(head[1])}" + "".join(f"L{fmt(x)} {fmt(y)}" for x, y in rest) + "Z"


def rr_d(x, y, w, h, r):
    """Rounded rectangle as path data, clockwise."""
    r = min(r, w / 2, h / 2)
    return (
        f"M{fmt(x + r)} {fmt(y)}H{fmt(x + w - r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + w)} {fmt(y + r)}"
        f"V{fmt(y + h - r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + w - r)} {fmt(y + h)}"
        f"H{fmt(x + r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x)} {fmt(y + h - r)}"
        f"V{fmt(y + r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + r)} {fmt(y)}Z"
    )


def circle_d(cx, cy, r):
    return (
        f"M{fmt(cx - r)} {fmt(cy)}A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx + r)} {fmt(cy)}"
        f"A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx - r)} {fmt(cy)}Z"
    )


def path(d, fill, evenodd=False, extra=""):
    rule = ' fill-rule="evenodd"' if evenodd else ""
    return f'<path d="{d}" fill="{fill}"{rule}{extra}/>'


def rounded_path(d, fill, width):
    """A filled shape whose corners are rounded by a stroke of the same colour."""
    return (
        f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="{fmt(width)}" '
        f'stroke-linejoin="round"/>'
    )


def rect(x, y, w, h, r, fill):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{fill}"/>'


def circle(cx, cy, r, fill):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"/>'


def ring(cx, cy, r, colour, width):
    return (
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="none" stroke="{colour}" '
        f'stroke-width="{fmt(width)}"/>'
    )


def line(d, colour, width):
    return (
        f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
        f'stroke-linecap="round" stroke-linejoin="round"/>'
    )


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def bolt(fill, x=0, y=0, size=100):
    """The bolt mark scaled into the square (x, y, size)."""
    scale = size / 100
    points = [(x + px * scale, y + py * scale) for px, py in BOLT_POINTS]
    return rounded_path(polygon_d(points), fill, BOLT_ROUNDING * scale)


def star_points(cx, cy, outer, inner, spikes, rotation=-90):
    import math

    points = []
    for i in range(spikes * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180 / spikes)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def sparkle(cx, cy, r, fill):
    """A four-pointed twinkle."""
    return rounded_path(polygon_d(star_points(cx, cy, r, r * 0.32, 4)), fill, r * 0.12)


def svg(width, height, body, view=None):
    view = view or f"0 0 {fmt(width)} {fmt(height)}"
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{fmt(width)}" '
        f'height="{fmt(height)}" viewBox="{view}">\n{body}\n</svg>\n'
    )
