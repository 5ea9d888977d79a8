"""Buttons, bars, fields, icons, marks, badges and logos of the interface."""

from __future__ import annotations

from .cards import SUIT_SHAPES
from .room import Palette, chip_stack
from .svg import circle, document, group, linear, path, radial, rect, stadium, text, use


def _shade(hex_colour: str, factor: float) -> str:
    """Lighter (factor > 1) or darker (< 1) version of a colour."""
    h = hex_colour.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if factor >= 1:
        rgb = [round(c + (255 - c) * (factor - 1)) for c in rgb]
    else:
        rgb = [round(c * factor) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02x}" for c in rgb)


def button(colour: str, width=180, height=48, label: str = "", radius=None) -> str:
    """A glossy rounded button body; the caption is drawn by the widget."""
    W, H = width, height
    r = H / 2 - 2 if radius is None else radius
    defs = linear("b", [(0, _shade(colour, 1.25)), (0.55, colour), (1, _shade(colour, 0.7))])
    body = (rect(1, 3, W - 2, H - 4, r, fill="#000000", opacity=0.35)
            + rect(1, 1, W - 2, H - 4, r, fill="url(#b)", stroke=_shade(colour, 0.55),
                   stroke_width=1.5)
            + rect(6, 4, W - 12, (H - 4) * 0.4, r * 0.8, fill="#ffffff", opacity=0.16))
    if label:
        body += text(W / 2, H / 2 + H * 0.12, label, H * 0.36, "#ffffff")
    return document(width, height, body, defs)


def field(width=240, height=40, fill="#0f1319", stroke="#3a4352", radius=8, opacity=1.0) -> str:
    """An input field or container panel."""
    body = rect(1, 1, width - 2, height - 2, radius, fill=fill, fill_opacity=opacity,
                stroke=stroke, stroke_width=1.5)
    return document(width, height, body)


def bar(width, height, top: str, bottom: str, line: str | None = None) -> str:
    defs = linear("bar", [(0, top), (1, bottom)])
    body = rect(0, 0, width, height, fill="url(#bar)")
    if line:
        body += rect(0, 0, width, 1.5, fill=line, opacity=0.6)
    return document(width, height, body, defs)


def slider_track(colour: str, width=300, height=10) -> str:
    defs = linear("t", [(0, _shade(colour, 1.2)), (1, _shade(colour, 0.75))])
    return document(width, height,
                    rect(0.5, 0.5, width - 1, height - 1, height / 2 - 0.5, fill="url(#t)",
                         stroke="#000000", stroke_opacity=0.4, stroke_width=1), defs)


def slider_pointer(colour: str, size=26) -> str:
    defs = radial("k", [(0, _shade(colour, 1.5)), (1, colour)], cx=0.4, cy=0.35)
    body = (circle(13, 14, 11.5, fill="#000000", opacity=0.4)
            + circle(13, 13, 11.5, fill="url(#k)", stroke=_shade(colour, 0.55), stroke_width=1.5)
            + circle(13, 13, 3.5, fill="#ffffff", opacity=0.8))
    return document(size, size, body, defs, (26, 26))


def round_button(colour: str, glyph: str, size=36) -> str:
    """A round button with a white glyph (plus, minus, close…)."""
    defs = linear("r", [(0, _shade(colour, 1.3)), (1, _shade(colour, 0.75))])
    body = (circle(18, 18, 16.5, fill="url(#r)", stroke=_shade(colour, 0.5), stroke_width=1.5)
            + group(ICONS[glyph], "translate(6,6) scale(0.75)", fill="none", stroke="#ffffff",
                    stroke_width=3, stroke_linecap="round", stroke_linejoin="round"))
    return document(size, size, body, defs, (36, 36))


def switch(on: bool, accent: str) -> str:
    W, H = 52, 30
    track = accent if on else "#4b5563"
    x = 37 if on else 15
    body = (rect(1, 1, W - 2, H - 2, 14, fill=track, stroke="#000000", stroke_opacity=0.3,
                 stroke_width=1)
            + circle(x, 15.5, 11.5, fill="#000000", opacity=0.3)
            + circle(x, 15, 11.5, fill="#ffffff"))
    return document(W, H, body)


def checkbox(on: bool, accent: str) -> str:
    S = 22
    if on:
        body = (rect(1, 1, 20, 20, 4, fill=accent, stroke=_shade(accent, 0.6), stroke_width=1.5)
                + path("M5.5,11.5 L9.5,15.5 L16.5,6.5", fill="none", stroke="#ffffff",
                       stroke_width=2.6, stroke_linecap="round", stroke_linejoin="round"))
    else:
        body = rect(1, 1, 20, 20, 4, fill="#0f1319", stroke="#8a93a3", stroke_width=1.5)
    return document(S, S, body)


def timebar(colour: str, width=200, height=8) -> str:
    return slider_track(colour, width, height)


# Stroke glyphs on a 32 x 32 grid; drawn white with round caps by icon().
ICONS = {
    "plus": '<path d="M16,6 V26 M6,16 H26"/>',
    "minus": '<path d="M6,16 H26"/>',
    "close": '<path d="M8,8 L24,24 M24,8 L8,24"/>',
    "back": '<path d="M20,6 L10,16 L20,26"/>',
    "chat": '<path d="M5,7 H27 V21 H14 L8,26 V21 H5 Z"/>',
    "info": '<circle cx="16" cy="16" r="12"/><path d="M16,14 V23 M16,9.5 V9.6"/>',
    "hamburger": '<path d="M6,9 H26 M6,16 H26 M6,23 H26"/>',
    "filter": '<path d="M5,7 H27 L18.5,17 V25 L13.5,27 V17 Z"/>',
    "exclamation": '<circle cx="16" cy="16" r="12"/><path d="M16,9 V18 M16,22.5 V22.6"/>',
    "lock": '<rect x="7" y="14" width="18" height="13" rx="2"/><path d="M11,14 V10 A5,5 0 0 1 21,10 V14"/>',
    "unlock": '<rect x="7" y="14" width="18" height="13" rx="2"/><path d="M11,14 V10 A5,5 0 0 1 21,8"/>',
    "user": '<circle cx="16" cy="11" r="5.5"/><path d="M6,27 C7,20 11,18 16,18 C21,18 25,20 26,27"/>',
    "resize": '<path d="M26,12 L12,26 M26,19 L19,26 M26,26 L26,26"/>',
    "wallet": '<rect x="5" y="9" width="22" height="17" rx="3"/><path d="M5,13 H27 M20,19 H23 M8,9 L20,5 L22,9"/>',
    "logout": '<path d="M13,6 H7 V26 H13 M14,16 H27 M22,11 L27,16 L22,21"/>',
    "ticket": '<path d="M5,9 H27 V13 A3,3 0 0 0 27,19 V23 H5 V19 A3,3 0 0 0 5,13 Z M19,9 V23"/>',
    "stopwatch": '<circle cx="16" cy="18" r="10"/><path d="M16,18 L16,12 M13,4 H19 M16,4 V8 M24,9 L26,7"/>',
    "hourglass": '<path d="M9,5 H23 M9,27 H23 M10,5 C10,13 22,13 22,16 C22,19 10,19 10,27 M22,5 C22,13 10,13 10,16 C10,19 22,19 22,27"/>',
    "gear": ('<circle cx="16" cy="16" r="4.5"/><path d="M16,4 V8 M16,24 V28 M4,16 H8 M24,16 H28 '
             'M7.5,7.5 L10.3,10.3 M21.7,21.7 L24.5,24.5 M7.5,24.5 L10.3,21.7 M21.7,10.3 L24.5,7.5"/>'
             '<circle cx="16" cy="16" r="8.5"/>'),
    "swap": '<path d="M6,11 H24 M19,6 L24,11 L19,16 M26,21 H8 M13,16 L8,21 L13,26"/>',
    "updown": '<path d="M10,13 L16,7 L22,13 M10,19 L16,25 L22,19"/>',
    "check": '<path d="M7,17 L13,23 L25,9"/>',
    "play": '<circle cx="16" cy="16" r="12"/><path d="M13,10.5 L22,16 L13,21.5 Z"/>',
    "pencil": '<path d="M7,25 L8.5,19.5 L21,7 L25,11 L12.5,23.5 Z M18.5,9.5 L22.5,13.5"/>',
    "palette": ('<path d="M16,5 C9,5 5,10 5,16 C5,23 10,27 15,27 C17,27 17,25 16.5,23.5 C16,22 17,21 18.5,21 '
                'H22 C25,21 27,19 27,15 C27,9 22,5 16,5 Z"/><circle cx="11" cy="12.5" r="1.2"/>'
                '<circle cx="17" cy="10" r="1.2"/><circle cx="22" cy="13.5" r="1.2"/>'),
    "target": '<circle cx="16" cy="16" r="11"/><circle cx="16" cy="16" r="5"/><path d="M16,2 V9 M16,23 V30 M2,16 H9 M23,16 H30"/>',
    "note": '<path d="M7,5 H20 L25,10 V27 H7 Z M20,5 V10 H25 M11,15 H21 M11,19.5 H21 M11,24 H17"/>',
    "cards": '<rect x="5" y="8" width="13" height="19" rx="2" transform="rotate(-12 11 17)"/><rect x="14" y="6" width="13" height="19" rx="2"/>',
    "door": '<path d="M8,27 V5 H22 V27 M4,27 H28 M18,16 V16.1"/>',
    "square_plus": '<rect x="5" y="5" width="22" height="22" rx="4"/><path d="M16,10 V22 M10,16 H22"/>',
    "pause": '<path d="M12,8 V24 M20,8 V24"/>',
    "star": '<path d="M16,4 L19.5,11.8 L28,12.6 L21.6,18.2 L23.5,26.6 L16,22.2 L8.5,26.6 L10.4,18.2 L4,12.6 L12.5,11.8 Z"/>',
    "rock": '<path d="M5,24 L9,13 L15,8 L22,10 L27,18 L25,24 Z M9,13 L15,16 L22,10 M15,16 L17,24"/>',
    "rabbit": ('<path d="M12,14 C9,9 9,3 11,3 C13,3 14,8 14.5,12 M20,14 C21,9 22,3 20.5,3 C18.5,3 17.5,8 17.5,12"/>'
               '<circle cx="16" cy="19" r="7"/><path d="M11,26 C9,29 23,29 21,26"/>'),
    "fast": '<path d="M5,9 L14,16 L5,23 Z M16,9 L25,16 L16,23 Z"/>',
    "slow": '<circle cx="16" cy="16" r="11"/><path d="M16,9 V16 L21,19"/>',
    "chevron_down": '<path d="M9,13 L16,20 L23,13"/>',
    "chevron_up": '<path d="M9,19 L16,12 L23,19"/>',
    "dollar": '<path d="M21,10 C20,7.5 18,7 16,7 C12.5,7 11,9 11,11 C11,16 21,14 21,20 C21,23 18.5,25 16,25 C13,25 11.5,23.5 11,21.5 M16,4 V28"/>',
    "repeat": '<path d="M7,13 A9,9 0 0 1 24,11 M24,5 V11 H18 M25,19 A9,9 0 0 1 8,21 M8,27 V21 H14"/>',
    "eye": '<path d="M3,16 C8,8 24,8 29,16 C24,24 8,24 3,16 Z"/><circle cx="16" cy="16" r="4"/>',
    "mask": '<path d="M4,12 C10,9 22,9 28,12 C28,20 22,23 19,20 C17.5,18.5 14.5,18.5 13,20 C10,23 4,20 4,12 Z"/>',
    "max": '<path d="M6,26 V6 M6,26 H26 M10,21 L15,15 L19,18 L26,9"/>',
    "hilo": '<path d="M10,26 V7 M5,12 L10,7 L15,12 M22,6 V25 M17,20 L22,25 L27,20"/>',
}


def icon(glyph: str, colour="#ffffff", size=32, stroke_width=2.4, filled=False) -> str:
    fill = colour if filled else "none"
    body = group(ICONS[glyph], fill=fill, stroke=colour, stroke_width=stroke_width,
                 stroke_linecap="round", stroke_linejoin="round")
    return document(size, size, body, "", (32, 32))


def badge(glyph: str, colour: str, size=20) -> str:
    """A small round lobby badge: a white glyph on a coloured disc."""
    body = (circle(16, 16, 15, fill=colour, stroke="#000000", stroke_opacity=0.3, stroke_width=1)
            + group(ICONS[glyph], "translate(16,16) scale(0.62) translate(-16,-16)", fill="none",
                    stroke="#ffffff", stroke_width=3.4, stroke_linecap="round",
                    stroke_linejoin="round"))
    return document(size, size, body, "", (32, 32))


def letter_badge(label: str, colour: str, size=20) -> str:
    fs = 17 if len(label) == 1 else (13 if len(label) == 2 else 10)
    body = (circle(16, 16, 15, fill=colour, stroke="#000000", stroke_opacity=0.3, stroke_width=1)
            + text(16, 16 + fs * 0.36, label, fs, "#ffffff"))
    return document(size, size, body, "", (32, 32))


def star(active: bool, p: Palette, size=24) -> str:
    colour = p.trim if active else "#8a93a3"
    body = group(ICONS["star"], fill=colour if active else "none", stroke=colour,
                 stroke_width=2, stroke_linejoin="round")
    return document(size, size, body, "", (32, 32))


def pro_mark(p: Palette) -> str:
    W, H = 40, 20
    defs = linear("g", [(0, "#ffe9a8"), (0.5, p.trim), (1, "#8a6a1c")])
    body = (rect(1, 1, W - 2, H - 2, 5, fill="url(#g)", stroke="#5a4310", stroke_width=1)
            + text(20, 14.5, "PRO", 12, "#2b1f05"))
    return document(W, H, body, defs)


def note_marker(colour="#f5c542") -> str:
    body = (path("M4,3 H22 L28,9 V29 H4 Z", fill=colour, stroke="#000000", stroke_opacity=0.35,
                 stroke_width=1.2)
            + path("M22,3 V9 H28", fill="#000000", fill_opacity=0.15)
            + path("M9,14 H23 M9,19 H23 M9,24 H18", stroke="#000000", stroke_opacity=0.45,
                   stroke_width=1.8, stroke_linecap="round"))
    return document(24, 24, body, "", (32, 32))


def chat_bubble(width=220, height=70, fill="#ffffff") -> str:
    body = (path(f"M14,2 H{width - 14} Q{width - 2},2 {width - 2},14 V{height - 24} "
                 f"Q{width - 2},{height - 12} {width - 14},{height - 12} H34 L20,{height - 2} "
                 f"L22,{height - 12} H14 Q2,{height - 12} 2,{height - 24} V14 Q2,2 14,2 Z",
                 fill=fill, fill_opacity=0.95, stroke="#000000", stroke_opacity=0.25,
                 stroke_width=1.5))
    return document(width, height, body)


def logo(p: Palette, width=320, height=96, wordmark=True) -> str:
    """The example operator's mark: a spade in a gold ring, with the name."""
    defs = (linear("gold", [(0, "#fff0b8"), (0.5, p.trim), (1, "#7a5a14")])
            + f'<g id="s">{SUIT_SHAPES["s"]}</g>')
    mark = (circle(48, 48, 42, fill="#101318", stroke="url(#gold)", stroke_width=6)
            + group(use("s", "translate(48,46) scale(0.55)"), fill="url(#gold)"))
    body = mark
    if wordmark:
        body += (text(104, 62, "VARNEL", 44, "url(#gold)", "DejaVu Serif", anchor="start")
                 + text(108, 84, "POKER ROOM", 13, "#c7ced9", anchor="start",
                        letter_spacing=4))
        return document(width, height, body, defs, (320, 96))
    return document(width, height, body, defs, (96, 96))


def app_icon(p: Palette, size=512) -> str:
    defs = (linear("gold", [(0, "#fff0b8"), (0.5, p.trim), (1, "#7a5a14")])
            + radial("felt", [(0, "#2a8a4f"), (1, "#0b3d1f")])
            + f'<g id="s">{SUIT_SHAPES["s"]}</g>')
    body = (rect(16, 16, 480, 480, 96, fill="url(#felt)", stroke="url(#gold)", stroke_width=16)
            + group(use("s", "translate(256,250) scale(3.2)"), fill="#111418")
            + group(use("s", "translate(256,242) scale(3.0)"), fill="url(#gold)"))
    return document(size, size, body, defs, (512, 512))


def table_preview(felt: tuple[str, str], p: Palette, active: bool, width=120, height=72,
                  overlay=False) -> str:
    """Thumbnail of a table for the top bar's open-tables strip."""
    from .room import felt_table  # the same drawing, smaller
    if overlay:
        body = (rect(1, 1, width - 2, height - 2, 8, fill="#000000", fill_opacity=0.55,
                     stroke=p.accent, stroke_width=2))
        return document(width, height, body)
    svg = felt_table(felt, p, width, height)
    if not active:
        # A dimmed copy: one translucent veil over the table.
        veil = path(stadium(6, 6, 988, 538), fill="#000000", opacity=0.5)
        svg = svg.replace("</svg>", veil + "</svg>")
    return svg


def rabbit_overlay() -> str:
    W, H = 250, 350
    body = (rect(0, 0, W, H, 16, fill="#000000", opacity=0.45)
            + group(ICONS["rabbit"], "translate(45,95) scale(5)", fill="none", stroke="#ffffff",
                    stroke_width=1.6, stroke_linecap="round", stroke_linejoin="round",
                    opacity=0.9))
    return document(72, 100, body, "", (W, H))


def divider(width=300, height=2) -> str:
    defs = linear("d", [(0, "#ffffff"), (0.5, "#ffffff"), (1, "#ffffff")], x2=1, y2=0,
                  opacity=[0, 0.35, 0])
    return document(width, height, rect(0, 0, width, height, fill="url(#d)"), defs)


def buy_chips(p: Palette, size=40) -> str:
    stack = chip_stack(p)
    inner = stack[stack.index("<svg"):]
    inner = inner[inner.index(">") + 1:inner.rindex("</svg>")]
    body = (inner + circle(31, 10, 8, fill=p.accent, stroke="#000000", stroke_opacity=0.3)
            + path("M31,6 V14 M27,10 H35", stroke="#ffffff", stroke_width=2.2,
                   stroke_linecap="round"))
    return document(size, size, body, "", (40, 40))


# The twelve player-note colours, in the order the server numbers them.
NOTE_COLOURS = ["#EBEBEB", "#17C1F0", "#F45BB6", "#F13B32", "#D6CCB6", "#FA9126", "#92C107",
                "#463F5A", "#37CFBA", "#E8B50E", "#9758AE", "#3272E1"]


def seats_ring(seated: int, seats: int, size=32) -> str:
    """Lobby occupancy ring: one arc per seat, the first `seated` drawn.

    With none seated every arc is drawn faint: that is the table's outline,
    which the lobby lays under the image of the seated players.
    """
    import math
    body = ""
    gap = 10 if seats <= 6 else 7
    step = 360 / seats
    r = 13
    for i in range(seats):
        if seated and i >= seated:
            break
        a0 = math.radians(-90 + i * step + gap / 2)
        a1 = math.radians(-90 + (i + 1) * step - gap / 2)
        x0, y0 = 16 + r * math.cos(a0), 16 + r * math.sin(a0)
        x1, y1 = 16 + r * math.cos(a1), 16 + r * math.sin(a1)
        large = 1 if (a1 - a0) > math.pi else 0
        body += path(f"M{x0:.2f},{y0:.2f} A{r},{r} 0 {large} 1 {x1:.2f},{y1:.2f}",
                     fill="none", stroke="#ffffff", stroke_width=4.5,
                     stroke_opacity=1.0 if seated else 0.3)
    if not body:
        body = circle(16, 16, 1, fill="#ffffff", opacity=0)
    return document(size, size, body, "", (32, 32))


def sunburst(colour: str, size=400) -> str:
    """Rays behind the prize reel."""
    import math
    defs = radial("fade", [(0, colour), (1, colour)], opacity=[0.55, 0.0])
    rays = ""
    for i in range(0, 24, 2):
        a0, a1 = math.radians(i * 15), math.radians((i + 1) * 15)
        rays += (f"M200,200 L{200 + 200 * math.cos(a0):.1f},{200 + 200 * math.sin(a0):.1f} "
                 f"L{200 + 200 * math.cos(a1):.1f},{200 + 200 * math.sin(a1):.1f} Z ")
    body = path(rays, fill="url(#fade)") + circle(200, 200, 90, fill="url(#fade)")
    return document(size, size, body, defs, (400, 400))


def slot_frame(p: Palette, lit_even: bool) -> str:
    """The prize reel's frame; two pictures whose bulbs blink in turn."""
    W, H = 320, 130
    defs = (linear("frame", [(0, "#fff0b8"), (0.5, p.trim), (1, "#7a5a14")])
            + linear("glass", [(0, "#000000"), (0.5, "#1b1f26"), (1, "#000000")]))
    bulbs = ""
    positions = ([(x, 8) for x in range(20, W - 10, 28)] + [(x, H - 8) for x in range(20, W - 10, 28)]
                 + [(8, y) for y in (40, 65, 90)] + [(W - 8, y) for y in (40, 65, 90)])
    for i, (x, y) in enumerate(positions):
        lit = (i % 2 == 0) == lit_even
        bulbs += circle(x, y, 4.5, fill="#fff7d6" if lit else "#6b5a2a",
                        stroke="#3a2c08", stroke_width=1)
    body = (rect(1, 1, W - 2, H - 2, 18, fill="url(#frame)", stroke="#3a2c08", stroke_width=2)
            + rect(18, 18, W - 36, H - 36, 10, fill="url(#glass)", stroke="#3a2c08",
                   stroke_width=2)
            + path(f"M18,{H / 2} H{W - 18}", stroke="#ffffff", stroke_width=1, opacity=0.15)
            + bulbs)
    return document(W, H, body, defs)


def spin_logo(p: Palette) -> str:
    W, H = 240, 80
    defs = linear("gold", [(0, "#fff0b8"), (0.5, p.trim), (1, "#7a5a14")])
    bolt = "M0,-30 L-14,4 H-2 L-8,30 L14,-6 H2 Z"
    body = (path(bolt, fill="url(#gold)", stroke="#3a2c08", stroke_width=1.5,
                 transform="translate(36,40)")
            + text(62, 54, "SPIN", 40, "url(#gold)", "DejaVu Sans", anchor="start")
            + path(bolt, fill="url(#gold)", stroke="#3a2c08", stroke_width=1.5,
                   transform="translate(204,40)"))
    return document(W, H, body, defs)


def coin(label_path: str, colour: str, size=32) -> str:
    """A round currency coin with a stroked symbol."""
    body = (circle(16, 16, 15, fill=colour, stroke="#000000", stroke_opacity=0.25, stroke_width=1)
            + path(label_path, fill="none", stroke="#ffffff", stroke_width=2.2,
                   stroke_linecap="round", stroke_linejoin="round"))
    return document(size, size, body, "", (32, 32))


ICONS.update({
    "headset": ('<path d="M6,19 V15 A10,10 0 0 1 26,15 V19"/><rect x="4" y="17" width="6" height="9" rx="2"/>'
                '<rect x="22" y="17" width="6" height="9" rx="2"/><path d="M25,26 C25,29 21,29 18,29"/>'),
    "at": '<circle cx="16" cy="16" r="5"/><path d="M21,11 V18 C21,22 27,22 27,16 A11,11 0 1 0 22,25"/>',
    "mail": '<rect x="4" y="8" width="24" height="17" rx="2"/><path d="M4,9 L16,18 L28,9"/>',
    "cap": '<path d="M2,12 L16,6 L30,12 L16,18 Z M8,15 V22 C12,26 20,26 24,22 V15 M30,12 V20"/>',
})
