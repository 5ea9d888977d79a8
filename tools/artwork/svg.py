"""Small helpers for writing SVG text that Qt Svg (SVG Tiny 1.2) renders.

Only what Qt Svg draws reliably is used: paths, basic shapes, text, linear and
radial gradients, <use> of <defs> groups, opacity. No filters, patterns or
clip paths: shadows are faked with translucent shapes and lattices are
clipped by hand.
"""

from __future__ import annotations


def num(v: float) -> str:
    """Shortest readable text for a coordinate."""
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return f"{r:.1f}"


def attrs(**kw) -> str:
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def document(width: float, height: float, body: str, defs: str = "",
             viewbox: tuple[float, float] | None = None) -> str:
    vw, vh = viewbox if viewbox else (width, height)
    d = f"<defs>{defs}</defs>" if defs else ""
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'version="1.2" baseProfile="tiny" width="{num(width)}" height="{num(height)}" '
        f'viewBox="0 0 {num(vw)} {num(vh)}">{d}{body}</svg>\n'
    )


def rect(x, y, w, h, rx=0, **kw) -> str:
    r = f' rx="{num(rx)}" ry="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} {attrs(**kw)}/>'


def circle(cx, cy, r, **kw) -> str:
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw) -> str:
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {attrs(**kw)}/>'


def path(d: str, **kw) -> str:
    return f'<path d="{d}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw) -> str:
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f'{attrs(**kw)}/>')


def text(x, y, s: str, size, fill, family="DejaVu Sans", weight="bold",
         anchor="middle", transform=None, **kw) -> str:
    t = f' transform="{transform}"' if transform else ""
    return (f'<text x="{num(x)}" y="{num(y)}" font-family="{family}" font-size="{num(size)}" '
            f'font-weight="{weight}" text-anchor="{anchor}" fill="{fill}"{t} {attrs(**kw)}>{s}</text>')


def group(body: str, transform: str | None = None, **kw) -> str:
    t = f' transform="{transform}"' if transform else ""
    a = attrs(**kw)
    return f"<g{t}{' ' + a if a else ''}>{body}</g>"


def use(ref: str, transform: str | None = None) -> str:
    t = f' transform="{transform}"' if transform else ""
    return f'<use xlink:href="#{ref}"{t}/>'


def _stops(stops: list[tuple[float, str]], opacity: list[float] | None) -> str:
    return "".join(
        f'<stop offset="{num(o)}" stop-color="{c}"'
        + (f' stop-opacity="{opacity[i]}"' if opacity else "") + "/>"
        for i, (o, c) in enumerate(stops))


def linear(gid: str, stops: list[tuple[float, str]], x1=0, y1=0, x2=0, y2=1,
           opacity: list[float] | None = None) -> str:
    return (f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" '
            f'y2="{num(y2)}">{_stops(stops, opacity)}</linearGradient>')


def radial(gid: str, stops: list[tuple[float, str]], cx=0.5, cy=0.5, r=0.5,
           opacity: list[float] | None = None) -> str:
    return (f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}">'
            f"{_stops(stops, opacity)}</radialGradient>")


def stadium(x, y, w, h) -> str:
    """Path of a rounded 'racetrack' shape, the outline of a poker table."""
    r = h / 2
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)} "
            f"H{num(x + r)} A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)} Z")


def clip_segment(x1, y1, x2, y2, xmin, ymin, xmax, ymax):
    """Liang-Barsky: the part of a segment inside a rectangle, or None."""
    dx, dy = x2 - x1, y2 - y1
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x1 - xmin), (dx, xmax - x1), (-dy, y1 - ymin), (dy, ymax - y1)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy


def lattice(x, y, w, h, step) -> str:
    """Path data of a diamond lattice filling the rectangle."""
    parts = []
    span = w + h
    k = -h
    while k <= w + h:
        for (ax, ay, bx, by) in ((x + k, y, x + k + span, y + span),
                                 (x + k, y + h, x + k + span, y + h - span)):
            seg = clip_segment(ax, ay, bx, by, x, y, x + w, y + h)
            if seg:
                parts.append(f"M{num(seg[0])},{num(seg[1])} L{num(seg[2])},{num(seg[3])}")
        k += step
    return " ".join(parts)
