"""Card faces and card backs.

Faces are drawn on a 250 x 350 canvas (the 5:7 shape of a poker card) and
written at the size the table draws them; the same drawing serves every size.
"""

from __future__ import annotations

from .svg import (circle, document, ellipse, group, lattice, line, path, radial,
                  rect, text, use)

W, H = 250, 350

SUITS = "hdcs"  # hearts, diamonds, clubs, spades: the image letters of the card names
RANKS = list(range(2, 15))
RANK_TEXT = {11: "J", 12: "Q", 13: "K", 14: "A"}

# Suit shapes in a box from -50 to 50, point of the heart and stem of the
# spade and club downwards.
SUIT_SHAPES = {
    "h": ('<path d="M0,42 C-12,30 -50,6 -50,-17 C-50,-38 -30,-48 -16,-46 '
          'C-6,-44 0,-36 0,-28 C0,-36 6,-44 16,-46 C30,-48 50,-38 50,-17 C50,6 12,30 0,42 Z"/>'),
    "d": '<path d="M0,-50 Q16,-24 38,0 Q16,24 0,50 Q-16,24 -38,0 Q-16,-24 0,-50 Z"/>',
    "s": ('<path d="M0,-48 C12,-30 50,-12 50,12 C50,30 32,38 17,34 C9,32 4,27 3,22 '
          'C4,33 9,42 18,48 L-18,48 C-9,42 -4,33 -3,22 C-4,27 -9,32 -17,34 '
          'C-32,38 -50,30 -50,12 C-50,-12 -12,-30 0,-48 Z"/>'),
    "c": ('<circle cx="0" cy="-24" r="20"/><circle cx="-22" cy="10" r="20"/>'
          '<circle cx="22" cy="10" r="20"/><circle cx="0" cy="2" r="12"/>'
          '<path d="M-3,8 C-3,28 -9,40 -18,48 L18,48 C9,40 3,28 3,8 Z"/>'),
}

TWO_COLOUR = {"h": "#c8102e", "d": "#c8102e", "c": "#111111", "s": "#111111"}
FOUR_COLOUR = {"h": "#c8102e", "d": "#1f5fbf", "c": "#1a8a3a", "s": "#111111"}


def rank_text(rank: int) -> str:
    return RANK_TEXT.get(rank, str(rank))


def suit_defs(colours: dict[str, str]) -> str:
    return "".join(f'<g id="{s}" fill="{colours[s]}">{SUIT_SHAPES[s]}</g>' for s in SUITS)


def pip(suit: str, x: float, y: float, scale: float, flip: bool = False) -> str:
    rot = " rotate(180)" if flip else ""
    return use(suit, f"translate({x},{y}){rot} scale({scale})")


# Pip positions of the number cards (x, y, upside down).
_C, _L, _R = 125, 84, 166
PIP_LAYOUT = {
    2: [(_C, 72, False), (_C, 278, True)],
    3: [(_C, 72, False), (_C, 175, False), (_C, 278, True)],
    4: [(_L, 72, False), (_R, 72, False), (_L, 278, True), (_R, 278, True)],
    5: [(_L, 72, False), (_R, 72, False), (_C, 175, False), (_L, 278, True), (_R, 278, True)],
    6: [(_L, 72, False), (_R, 72, False), (_L, 175, False), (_R, 175, False),
        (_L, 278, True), (_R, 278, True)],
    7: [(_L, 72, False), (_R, 72, False), (_C, 123, False), (_L, 175, False), (_R, 175, False),
        (_L, 278, True), (_R, 278, True)],
    8: [(_L, 72, False), (_R, 72, False), (_C, 123, False), (_L, 175, False), (_R, 175, False),
        (_C, 227, True), (_L, 278, True), (_R, 278, True)],
    9: [(_L, 72, False), (_R, 72, False), (_L, 141, False), (_R, 141, False), (_C, 175, False),
        (_L, 209, True), (_R, 209, True), (_L, 278, True), (_R, 278, True)],
    10: [(_L, 72, False), (_R, 72, False), (_C, 106, False), (_L, 141, False), (_R, 141, False),
         (_L, 209, True), (_R, 209, True), (_C, 244, True), (_L, 278, True), (_R, 278, True)],
}

HEADGEAR = {
    13: ("M-36,20 L-36,-8 L-20,8 L-10,-14 L0,-26 L10,-14 L20,8 L36,-8 L36,20 Z",
         [(-36, -10), (0, -28), (36, -10)]),
    12: ("M-32,20 Q-34,-4 -18,-2 Q-10,-24 0,-24 Q10,-24 18,-2 Q34,-4 32,20 Z",
         [(-18, -4), (0, -26), (18, -4)]),
    11: ("M-34,20 Q-32,-14 0,-16 Q26,-15 32,4 L40,-22 L44,-20 L36,20 Z",
         [(40, -24)]),
}


def _card_base(body: str, defs: str, width: float, height: float, face="#ffffff") -> str:
    base = (rect(1.5, 1.5, W - 3, H - 3, 16, fill=face, stroke="#9a9a9a", stroke_width=3)
            + body)
    return document(width, height, base, defs, (W, H))


def _corner_index(rank: int, suit: str, colour: str, serif: bool) -> str:
    family = "DejaVu Serif" if serif else "DejaVu Sans"
    label = rank_text(rank)
    if rank == 10:
        idx = text(0, 0, label, 40, colour, family, transform="translate(30,50) scale(0.72,1)")
    else:
        idx = text(30, 50, label, 42, colour, family)
    idx += pip(suit, 30, 76, 0.3)
    return idx + group(idx, f"rotate(180 {W / 2} {H / 2})")


def _court(rank: int, suit: str, colour: str) -> str:
    shape, jewels = HEADGEAR[rank]
    half = (path(shape, fill="#d9a521", stroke="#5a3d00", stroke_width=3,
                 transform="translate(125,86)")
            + "".join(circle(125 + x, 86 + y, 5, fill=colour, stroke="#5a3d00", stroke_width=1.5)
                      for x, y in jewels)
            + rect(89, 106, 72, 10, 3, fill=colour, opacity=0.85)
            + text(125, 166, rank_text(rank), 56, colour, "DejaVu Serif")
            + pip(suit, 86, 146, 0.26) + pip(suit, 164, 146, 0.26))
    frame = (rect(58, 52, 134, 246, 8, fill="#fbf1dc", stroke=colour, stroke_width=3)
             + rect(64, 58, 122, 234, 5, fill="none", stroke="#d9a521", stroke_width=1.5)
             + line(64, 175, 186, 175, stroke=colour, stroke_width=1.5, opacity=0.6))
    return frame + half + group(half, f"rotate(180 {W / 2} {H / 2})")


def classic_face(rank: int, suit: str, colours: dict[str, str], width: float,
                 height: float) -> str:
    colour = colours[suit]
    body = _corner_index(rank, suit, colour, serif=True)
    if rank == 14:
        body += pip(suit, 125, 175, 1.25 if suit == "s" else 0.95)
    elif rank >= 11:
        body += _court(rank, suit, colour)
    else:
        body += "".join(pip(suit, x, y, 0.38, f) for x, y, f in PIP_LAYOUT[rank])
    return _card_base(body, suit_defs(colours), width, height)


def jumbo_face(rank: int, suit: str, colours: dict[str, str], width: float,
               height: float) -> str:
    """Large index: the rank fills the top half, readable at any table size."""
    colour = colours[suit]
    label = rank_text(rank)
    if rank == 10:
        rank_svg = text(0, 0, label, 150, colour, transform="translate(18,158) scale(0.66,1)",
                        anchor="start")
    else:
        rank_svg = text(22, 158, label, 150, colour, anchor="start")
    body = (rank_svg + pip(suit, 168, 262, 0.98)
            + pip(suit, 210, 48, 0.34))
    return _card_base(body, suit_defs(colours), width, height)


def chat_face(rank: int, suit: str, colours: dict[str, str]) -> str:
    """The small card that stands inside a chat line: rank over suit."""
    colour = colours[suit]
    label = rank_text(rank)
    if rank == 10:
        r = text(0, 0, label, 150, colour, transform="translate(125,170) scale(0.62,1)")
    else:
        r = text(125, 170, label, 160, colour)
    body = r + pip(suit, 125, 262, 1.0)
    return _card_base(body, suit_defs(colours), 24, 34)


def blank_card(width: float, height: float) -> str:
    body = rect(14, 14, W - 28, H - 28, 10, fill="none", stroke="#ffffff", stroke_width=4,
                stroke_dasharray="14,10", opacity=0.55)
    return document(width, height,
                    rect(2, 2, W - 4, H - 4, 16, fill="#000000", fill_opacity=0.25,
                         stroke="#ffffff", stroke_opacity=0.5, stroke_width=4) + body,
                    "", (W, H))


# Card backs: (field colour, darker shade, line colour, medallion ink).
BACK_STYLES = [
    ("#b3192c", "#6e0d19", "#f3c9cf", "#ffffff"),
    ("#1f4f99", "#0f2c5c", "#c8dafa", "#ffffff"),
    ("#1d7040", "#0c3d20", "#c9f0d7", "#ffffff"),
    ("#1c1c1c", "#050505", "#c9a24a", "#c9a24a"),
    ("#5b2a86", "#2e1247", "#e2cdf5", "#ffffff"),
    ("#b8661c", "#6b3608", "#ffe0bd", "#ffffff"),
]


def card_back(style: tuple[str, str, str, str], width: float = 72, height: float = 100) -> str:
    field, shade, ink, medal = style
    defs = (radial("bg", [(0, field), (1, shade)], r=0.75)
            + f'<g id="s" fill="{medal}">{SUIT_SHAPES["s"]}</g>')
    x, y, w, h = 20, 20, W - 40, H - 40
    body = (rect(1.5, 1.5, W - 3, H - 3, 16, fill="#fbfbf7", stroke="#9a9a9a", stroke_width=3)
            + rect(x, y, w, h, 8, fill="url(#bg)")
            + path(lattice(x + 4, y + 4, w - 8, h - 8, 22), stroke=ink, stroke_width=1.6,
                   fill="none", opacity=0.45)
            + rect(x + 8, y + 8, w - 16, h - 16, 6, fill="none", stroke=ink, stroke_width=2.5,
                   opacity=0.8)
            + ellipse(125, 175, 58, 76, fill=shade, stroke=medal, stroke_width=4)
            + ellipse(125, 175, 48, 66, fill="none", stroke=medal, stroke_width=1.5,
                      opacity=0.7)
            + use("s", "translate(125,172) scale(0.62)"))
    return document(width, height, body, defs, (W, H))
