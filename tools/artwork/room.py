"""Table felts, room backgrounds, seat frames, chips, dealer button and avatars."""

from __future__ import annotations

from dataclasses import dataclass

from .cards import SUIT_SHAPES
from .svg import (circle, document, ellipse, group, linear, num, path, radial, rect, stadium,
                  text, use)


@dataclass(frozen=True)
class Palette:
    """The colours of one look of the room; a theme is another palette."""
    felt: str          # felt centre
    felt_edge: str     # felt rim, darker
    rail: str          # leather rail
    rail_edge: str
    trim: str          # metal trim and highlights
    accent: str        # active seat, main call-to-action
    room: str          # background centre
    room_edge: str
    panel: str = "#1b1f26"
    panel_edge: str = "#0d0f13"


# Felt colours for the numbered table choices.
FELTS = [
    ("#2a8a4f", "#125a2e"),  # green
    ("#2366a8", "#103a66"),  # blue
    ("#9c2b34", "#5a1018"),  # burgundy
    ("#4b4f58", "#23262c"),  # graphite
    ("#6a3a9a", "#361a55"),  # purple
    ("#1f8a86", "#0e4f4d"),  # teal
]

# Room backgrounds for the numbered background choices.
ROOMS = [
    ("#24324a", "#070b14"),  # midnight
    ("#3b2a22", "#0e0805"),  # mahogany
    ("#2f2f36", "#060608"),  # charcoal
    ("#1e3a33", "#04100c"),  # emerald lounge
    ("#3d2240", "#0c040e"),  # velvet
    ("#40331c", "#0e0a03"),  # brass
]


def _lighter(colour: str) -> str:
    h = colour.lstrip("#")
    return "#" + "".join(f"{min(255, int(h[i:i + 2], 16) + 24):02x}" for i in (0, 2, 4))


# The table window fills the table's place with its felt, and that place has
# the proportions of the biggest table, 1050 x 560: a felt drawn to them loses
# nothing of its rail.
TABLE_FELT = (1050, 560)


def felt_table(felt: tuple[str, str], p: Palette, width=1000, height=560, drawing_width=1000) -> str:
    """A racetrack table seen from above: rail, trim, felt and betting line."""
    W, H = drawing_width, 560
    fc, fe = felt
    defs = (linear("rail", [(0, p.rail), (0.5, p.rail_edge), (1, p.rail)])
            + linear("trim", [(0, p.trim), (0.5, "#fff3cf"), (1, p.trim)], x2=1, y2=0)
            + radial("felt", [(0, _lighter(fc)), (0.55, fc), (1, fe)], r=0.6)
            + f'<g id="s">{SUIT_SHAPES["s"]}</g><g id="h">{SUIT_SHAPES["h"]}</g>'
              f'<g id="d">{SUIT_SHAPES["d"]}</g><g id="c">{SUIT_SHAPES["c"]}</g>')
    emblem = group(use("s", "translate(-54,0) scale(0.34)") + use("h", "translate(-18,0) scale(0.34)")
                   + use("c", "translate(18,0) scale(0.34)") + use("d", "translate(54,0) scale(0.34)"),
                   f"translate({num(W / 2)},330)", fill="#000000", opacity=0.16)
    body = (path(stadium(14, 22, W - 28, H - 30), fill="#000000", opacity=0.35)
            + path(stadium(6, 6, W - 12, H - 22), fill="url(#rail)", stroke="#000000",
                   stroke_width=3)
            + path(stadium(20, 20, W - 40, H - 50), fill="none", stroke="#ffffff",
                   stroke_width=2, opacity=0.12)
            + path(stadium(30, 30, W - 60, H - 70), fill="none", stroke="#000000",
                   stroke_width=1.5, stroke_dasharray="6,5", opacity=0.45)
            + path(stadium(44, 44, W - 88, H - 98), fill="url(#trim)")
            + path(stadium(52, 52, W - 104, H - 114), fill="url(#felt)")
            + path(stadium(130, 118, W - 260, H - 246), fill="none", stroke="#ffffff",
                   stroke_width=3, opacity=0.22)
            + emblem)
    return document(width, height, body, defs, (W, H))


def room_background(room: tuple[str, str], width=1280, height=800) -> str:
    """The wall and carpet behind the table: a lit centre fading to dark."""
    W, H = 1280, 800
    c, e = room
    defs = (radial("room", [(0, _lighter(c)), (0.45, c), (1, e)], cy=0.42, r=0.8)
            + linear("floor", [(0, "#000000"), (1, "#000000")], opacity=[0.0, 0.45]))
    stripes = "".join(rect(x, 0, 2, H, fill="#ffffff", opacity=0.025) for x in range(40, W, 80))
    body = (rect(0, 0, W, H, fill="url(#room)") + stripes
            + rect(0, H * 0.55, W, H * 0.45, fill="url(#floor)"))
    return document(width, height, body, defs, (W, H))


SEAT_STATES = ("active", "default", "disconnected", "sitout", "fold")


def _frame_style(state: str, p: Palette):
    """(border colour, border width, body opacity, dashed) of a seat in a state."""
    return {
        "active": (p.accent, 5, 1.0, None),
        "default": ("#8a93a3", 2.5, 1.0, None),
        "disconnected": ("#c0392b", 3, 0.75, "10,6"),
        "sitout": ("#6b7280", 2.5, 0.55, None),
        "fold": ("#4b5563", 2.5, 0.45, None),
    }[state]


def seat_frame(state: str, p: Palette, width=180, height=72) -> str:
    """The name plate around a seated player (name and stack go on top)."""
    border, bw, op, dash = _frame_style(state, p)
    W, H = 180, 72
    defs = linear("plate", [(0, "#39414f"), (0.5, p.panel), (1, p.panel_edge)])
    glow = ""
    if state == "active":
        glow = rect(1, 1, W - 2, H - 2, 36, fill="none", stroke=p.accent, stroke_width=2,
                    opacity=0.4)
    body = (glow + group(
        rect(5, 5, W - 10, H - 10, 31, fill="url(#plate)", stroke=border, stroke_width=bw,
             stroke_dasharray=dash)
        + rect(14, 10, W - 28, 18, 9, fill="#ffffff", opacity=0.07)
        + path(f"M20,{H / 2} H{W - 20}", stroke="#ffffff", stroke_width=1, opacity=0.15),
        opacity=op))
    return document(width, height, body, defs, (W, H))


def vertical_seat_frame(state: str, p: Palette, width=120, height=150) -> str:
    """A seat with the avatar ring above the name plate (tall tables)."""
    border, bw, op, dash = _frame_style(state, p)
    W, H = 120, 150
    defs = (linear("plate", [(0, "#39414f"), (0.5, p.panel), (1, p.panel_edge)])
            + radial("ring", [(0, "#2b313c"), (1, "#11151b")]))
    body = group(
        circle(60, 52, 46, fill="url(#ring)", stroke=border, stroke_width=bw,
               stroke_dasharray=dash)
        + rect(6, 92, W - 12, 52, 16, fill="url(#plate)", stroke=border, stroke_width=bw,
               stroke_dasharray=dash)
        + rect(14, 97, W - 28, 12, 6, fill="#ffffff", opacity=0.07),
        opacity=op)
    return document(width, height, body, defs, (W, H))


def avatar(kind: str, p: Palette, size=96) -> str:
    """Round avatar: a player silhouette, or an empty seat inviting a click."""
    defs = radial("av", [(0, "#5b6778"), (1, "#2a313c")])
    S = 96
    person = (circle(48, 38, 17, fill="#d7dde6")
              + path("M18,82 C20,62 34,56 48,56 C62,56 76,62 78,82 Z", fill="#d7dde6"))
    if kind == "take_a_seat":
        body = (circle(48, 48, 44, fill="#000000", fill_opacity=0.35, stroke=p.accent,
                       stroke_width=3, stroke_dasharray="8,6")
                + path("M48,30 V66 M30,48 H66", stroke=p.accent, stroke_width=7,
                       stroke_linecap="round"))
    else:
        op = {"player": 1.0, "disconnected": 0.5, "sitout": 0.45}[kind]
        ring = {"player": "#c7ced9", "disconnected": "#c0392b", "sitout": "#6b7280"}[kind]
        body = group(circle(48, 48, 45, fill="url(#av)", stroke=ring, stroke_width=3) + person,
                     opacity=op)
        if kind == "disconnected":
            body += path("M30,30 L66,66 M66,30 L30,66", stroke="#e74c3c", stroke_width=6,
                         stroke_linecap="round")
        if kind == "sitout":
            body += (rect(36, 34, 8, 28, 2, fill="#ffffff") + rect(52, 34, 8, 28, 2, fill="#ffffff"))
    return document(size, size, body, defs, (S, S))


def take_a_seat_button(p: Palette, pressed=False, width=120, height=120) -> str:
    S = 120
    defs = radial("seat", [(0, "#39414f"), (1, "#151920")])
    fill_op = 0.85 if pressed else 0.6
    body = (circle(60, 60, 54, fill="url(#seat)", fill_opacity=fill_op, stroke=p.accent,
                   stroke_width=4 if pressed else 3, stroke_dasharray=None if pressed else "10,7")
            + path("M60,36 V84 M36,60 H84", stroke=p.accent, stroke_width=9, stroke_linecap="round"))
    if pressed:
        body = circle(60, 60, 59, fill=p.accent, opacity=0.25) + body
    return document(width, height, body, defs, (S, S))


# Chip colours by denomination: (body, edge stripes, centre ink).
CHIP_COLOURS = {
    1: ("#f2f2ee", "#2d6cc6", "#2d6cc6"),
    5: ("#c8102e", "#ffffff", "#ffffff"),
    25: ("#1a8a3a", "#ffffff", "#ffffff"),
    100: ("#1c1c1c", "#e8c04f", "#e8c04f"),
    500: ("#6a2c91", "#ffe27a", "#ffffff"),
    1000: ("#e39a1f", "#5a2d00", "#5a2d00"),
    5000: ("#2a9fd6", "#ffffff", "#ffffff"),
}


def _chip_face(cx, cy, r, colours, label="") -> str:
    body, stripe, ink = colours
    stripes = "".join(
        f'<rect x="{num(-r * 0.16)}" y="{num(-r)}" width="{num(r * 0.32)}" height="{num(r * 0.26)}" '
        f'fill="{stripe}" transform="translate({num(cx)},{num(cy)}) rotate({a})"/>'
        for a in range(0, 360, 60))
    out = (circle(cx, cy, r, fill=body, stroke="#000000", stroke_width=r * 0.04,
                  stroke_opacity=0.5)
           + stripes
           + circle(cx, cy, r * 0.66, fill="none", stroke=stripe, stroke_width=r * 0.06,
                    stroke_dasharray=f"{num(r * 0.2)},{num(r * 0.12)}")
           + circle(cx, cy, r * 0.56, fill=body, stroke="#000000", stroke_width=r * 0.03,
                    stroke_opacity=0.3))
    if label:
        size = r * (0.5 if len(label) <= 3 else 0.4)
        out += text(cx, cy + size * 0.36, label, size, ink)
    return out


def chip(denomination: int, size=64) -> str:
    """One chip seen from above, its value in the middle."""
    S = 64
    label = f"{denomination // 1000}K" if denomination >= 1000 else str(denomination)
    body = circle(33, 34, 30, fill="#000000", opacity=0.35) + _chip_face(32, 32, 30,
                                                                      CHIP_COLOURS[denomination],
                                                                      label)
    return document(size, size, body, "", (S, S))


def chip_stack(p: Palette, width=40, height=40, tint: str | None = None) -> str:
    """A small stack of chips in perspective, the badge next to a bet or pot."""
    W, H = 40, 40
    colours = [CHIP_COLOURS[100], CHIP_COLOURS[25], CHIP_COLOURS[5]]
    if tint:
        colours[-1] = (tint, "#ffffff", "#ffffff")
    body = ""
    for i, (c, s, _) in enumerate(colours):
        y = 30 - i * 6
        body += (ellipse(20, y + 3, 16, 6, fill="#000000", opacity=0.35 if i == 0 else 0.15)
                 + rect(4, y - 3, 32, 6, fill=c)
                 + "".join(rect(x, y - 3, 3, 6, fill=s) for x in (8, 18.5, 29))
                 + ellipse(20, y - 3, 16, 6, fill=c, stroke="#000000", stroke_width=0.8,
                           stroke_opacity=0.4)
                 + ellipse(20, y - 3, 9, 3.3, fill="none", stroke=s, stroke_width=1.2,
                           stroke_dasharray="3,2"))
    return document(width, height, body, "", (W, H))


def dealer_button(p: Palette, size=44) -> str:
    S = 44
    defs = radial("db", [(0, "#ffffff"), (0.8, "#e9e6dc"), (1, "#bdb8a8")], cx=0.4, cy=0.35)
    body = (circle(23, 24, 20, fill="#000000", opacity=0.35)
            + circle(22, 22, 20, fill="url(#db)", stroke=p.trim, stroke_width=2)
            + circle(22, 22, 15, fill="none", stroke="#8a8578", stroke_width=1)
            + text(22, 29.5, "D", 21, "#1b1b1b"))
    return document(size, size, body, defs, (S, S))


def theme_mockup(p: Palette, back: tuple[str, str, str, str], size=160) -> str:
    """A whole theme in small, for its thumbnail: the room, the table with its
    seats, a card face and the theme's card back on the felt."""
    S = 160
    field, shade, ink, _ = back
    defs = (radial("room", [(0, _lighter(p.room)), (0.5, p.room), (1, p.room_edge)], cy=0.4, r=0.8)
            + linear("rail", [(0, p.rail), (0.5, p.rail_edge), (1, p.rail)])
            + radial("felt", [(0, _lighter(p.felt)), (0.6, p.felt), (1, p.felt_edge)], r=0.6)
            + radial("back", [(0, field), (1, shade)], r=0.75)
            + f'<g id="h" fill="#c8102e">{SUIT_SHAPES["h"]}</g>')
    seats = [(50, 36), (110, 36), (9, 80), (151, 80), (50, 124), (110, 124)]
    seat_marks = "".join(
        circle(x, y, 8, fill=p.panel, stroke=p.accent if i == 4 else "#8a93a3",
               stroke_width=2.5 if i == 4 else 1.5)
        for i, (x, y) in enumerate(seats))
    cards = (rect(63, 68, 15, 21, 2, fill="#fbfbf7", stroke="#9a9a9a", stroke_width=0.8)
             + use("h", "translate(70.5,78.5) scale(0.09)")
             + rect(82, 68, 15, 21, 2, fill="#fbfbf7", stroke="#9a9a9a", stroke_width=0.8)
             + rect(84, 70, 11, 17, 1.5, fill="url(#back)", stroke=ink, stroke_width=0.6))
    body = (rect(0, 0, S, S, 14, fill="url(#room)")
            + rect(0, S * 0.6, S, S * 0.4, 0, fill="#000000", opacity=0.18)
            + path(stadium(14, 50, 134, 66), fill="#000000", opacity=0.35)
            + path(stadium(10, 44, 140, 72), fill="url(#rail)", stroke="#000000", stroke_width=1.5)
            + path(stadium(18, 52, 124, 56), fill=p.trim)
            + path(stadium(21, 55, 118, 50), fill="url(#felt)")
            + path(stadium(40, 64, 80, 32), fill="none", stroke="#ffffff", stroke_width=1,
                   opacity=0.22)
            + seat_marks + cards)
    return document(size, size, body, defs, (S, S))
