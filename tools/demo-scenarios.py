#!/usr/bin/env python3
"""Writes the demo's dealing tables: tests/scenarios/cash-table.json, the cash
tables (Amber and the others of the lobby with a free seat) and Evening
Classic's table 31, and tests/scenarios/sit-and-go.json, the heads-up
sit-and-go.

The scripted server answers requests; it has no dealer of its own. So every
way the player can act through a hand is written out here, as a room would
play it: the button moves one seat a hand with the blinds after it, hand
numbers count on, the player sits under the name of the login, and stacks
carry from hand to hand (chips are added only when the player asks).

Amber seats Ada, Bo, Cyrano, Di and Eve; the player takes one of the four
free seats between them. Every other dealing table is written the same way
with its own players, seats, blinds and hand numbers (Fern deals Omaha: four
cards each, a hand of two of them and three of the board; Dune is heads-up,
the button posting the small blind). A hand is written once for each place of
the button around the player (six hands take turns at Amber, the player on the button first when
the button comes round to the seat), with the seats named by their place
clockwise from the player: taking a seat tells the server which players sit
there (their ids, names and stacks become the server's variables). The
opponents act alike in every hand: the big blind (the small blind when the
player is the big blind) plays the hand against the player, every other
opponent folds; that opponent checks or calls before the flop, bets the flop
and the turn when first to act, checks otherwise, and calls any raise or bet
of the player's. At each of the player's turns (one per street) a fold, a call
or check, or a raise or bet gets its answer; a call and a raise lead on to the
same next street, with the amount the player chose kept by the server.

The server keeps the amounts and the stacks: every stack and pot is written
as a sum of them, worked out when the server answers, and a hand's end
writes the new stacks. It records each hand's events, so the hand history
lists the hands played and replays them. A player who lets the turn time run
out is folded by the server's clock; leaving the seat or the table folds the
hand and stands the player up with the chips. With no side pots, no stack
may run short within a hand: the player's largest raise keeps back what the
rest of the hand may ask of him, a seat too short to play is asked for chips
before it is dealt in, and an opponent running short tops up before a hand.

Each table keeps its own variables, so the player may sit at all of them at
once, as a regular plays several tables; one table's clock runs apart from
the others'. A player who joins a table again while a hand waits for him
(his connection was lost with the hand's news) is told the hand so far and
his turn again. Evening Classic's table 31 seats the player who jumped in
with the starting chips as he joins it and deals from then on; there he is
offered the smallest raise only, and the opponents never run short.

The sit-and-go: registering seats the player against Fen, who goes all in
every hand from the button, and from the big blind over the player's call or
raise; the button changes hands each hand. A call wins the tournament at the
showdown (or, behind after folds, doubles the player up for the next one); a
fold loses what was put in and deals the next hand. Each hand is chosen by
the stacks: a stack short of the big blind is all in with it (the aces win),
and a player who folds his last chip is out, second. At the end the server
tells what a room tells: the result, the tournament's tables closed, the
final places and stacks and the tournament completed; then the next
Heads-up Turbo (an id of its own) takes registrations, so registering again
plays a new one.

    tools/demo-scenarios.py   (rewrites both scenarios in place)
"""
import itertools
import json
import pathlib

ME = 1001
BALANCE = 250000  # the login's 2,500.00, as demo.json gives it
CURRENCY = 1  # the demo chips
DELAY = 700  # between one player's action and the next
TURN_SECONDS = 15  # each turn's time; the server folds a player who lets it run out

# The server's variables the demo shares between its files: the login's name
# (kept by demo.json's login step), the available balance's change since the
# login ("wallet"), and for each dealing table whether the player sits there
# ("amber.seated", 1 or 0, which demo.json's lobby lists count) and with what
# ("amber.stack.P0", which the balance at the tables counts).
LOGIN = "login"
WALLET = "wallet"

# ---- Values the server writes in


class Amount:
    """A number of chips that may hang on the server's variables: a constant
    and a factor for each variable. Written into a frame as the server's sum,
    {"$": [terms]}, or as a plain number."""

    def __init__(self, const=0, terms=None):
        self.const = const
        self.terms = {k: v for k, v in (terms or {}).items() if v}

    @staticmethod
    def of(value):
        return value if isinstance(value, Amount) else Amount(value)

    def __add__(self, other):
        other = Amount.of(other)
        terms = dict(self.terms)
        for name, factor in other.terms.items():
            terms[name] = terms.get(name, 0) + factor
        return Amount(self.const + other.const, terms)

    __radd__ = __add__

    def __mul__(self, factor):
        return Amount(self.const * factor, {k: v * factor for k, v in self.terms.items()})

    __rmul__ = __mul__

    def __neg__(self):
        return self * -1

    def __sub__(self, other):
        return self + -Amount.of(other)

    def __rsub__(self, other):
        return Amount.of(other) - self

    def __eq__(self, other):
        other = Amount.of(other)
        return self.const == other.const and self.terms == other.terms

    def json(self):
        if not self.terms:
            return self.const
        sum_ = [name if factor == 1 else [name, factor] for name, factor in sorted(self.terms.items())]
        return {"$": ([self.const] if self.const else []) + sum_}


def var(name):
    return Amount(0, {name: 1})


def text(name):
    """A variable's text, written in by the server (a name)."""
    return {"$text": name}


def written(value):
    """A message's values with its amounts as the server writes them."""
    if isinstance(value, Amount):
        return value.json()
    if isinstance(value, dict):
        return {k: written(v) for k, v in value.items()}
    if isinstance(value, list):
        return [written(v) for v in value]
    return value


def assigned(variables):
    """A step's set: each variable a text, or a sum the server works out."""
    out = {}
    for name, value in variables.items():
        value = written(value)
        out[name] = str(value) if isinstance(value, int) else value
    return out


def card(text_):
    rank = "23456789TJQKA".index(text_[0]) + 2
    return {"Number": rank, "Suit": "hdcs".index(text_[1])}


def cards(text_):
    return [card(c) for c in text_.split()]


RANKS = "23456789TJQKA"


def value_of(text_):
    return RANKS.index(text_[0]) + 2


def five_card_rank(five):
    """A five-card hand's category (1 high card to 9 straight flush), what
    breaks ties within it, and its cards in the order that names it (the
    paired cards first, then the kickers high to low)."""
    values = sorted((value_of(c) for c in five), reverse=True)
    counts = {v: values.count(v) for v in values}
    groups = sorted(counts.items(), key=lambda item: (item[1], item[0]), reverse=True)
    flush = len({c[1] for c in five}) == 1
    distinct = sorted(counts, reverse=True)
    high = None
    if len(distinct) == 5 and distinct[0] - distinct[4] == 4:
        high = distinct[0]
    elif distinct == [14, 5, 4, 3, 2]:
        high = 5
    shape = [n for _, n in groups]
    if high and flush:
        category = 9
    elif shape[0] == 4:
        category = 8
    elif shape[:2] == [3, 2]:
        category = 7
    elif flush:
        category = 6
    elif high:
        category = 5
    elif shape[0] == 3:
        category = 4
    elif shape[:2] == [2, 2]:
        category = 3
    elif shape[0] == 2:
        category = 2
    else:
        category = 1
    ordered = sorted(five, key=lambda c: (counts[value_of(c)], value_of(c)), reverse=True)
    if high == 5:
        ordered = ordered[1:] + ordered[:1]
    ties = [high] if high else [v for v, _ in groups]
    return (category, ties), ordered


def best_hand(text_, hole=2):
    """The best hand of the cards (the hole cards first, then the board): its
    rank (category first), and its cards as the server names a player's hand
    with them. With four hole cards (Omaha) a hand is two of them and three
    of the board."""
    held = text_.split()
    if hole == 4:
        mine, board = held[:4], held[4:]
        if len(board) < 3:
            return max(best_hand(" ".join(two)) for two in itertools.combinations(mine, 2))
        rank, ordered = max(five_card_rank(list(two) + list(three)) for two in itertools.combinations(mine, 2)
                            for three in itertools.combinations(board, 3))
        return rank, " ".join(ordered)
    if len(held) < 5:
        values = [value_of(c) for c in held]
        ordered = sorted(held, key=lambda c: (values.count(value_of(c)), value_of(c)), reverse=True)
        return ((2 if len(set(values)) < len(values) else 1), []), " ".join(ordered)
    rank, ordered = max(five_card_rank(list(five)) for five in itertools.combinations(held, 5))
    return rank, " ".join(ordered)


def held_at(mine, board, street):
    """The player's cards and the board as far as the street has dealt it."""
    return " ".join((mine + " " + board).split()[:len(mine.split()) + BOARD_CARDS[street]])


def preflop(table):
    """The betting round before the flop begins, as the cards are dealt."""
    return msg(4, table=table, Value=2)


def hand_type(table, held):
    """The player's hand as it stands (the server tells the player alone)."""
    (category, _), shown = best_hand(held, T.hole_cards if table == T.id else 2)
    return msg(70, table=table, IdPlayer=ME, Value=category, Cards=cards(shown))


# The names of the pushed messages, as the server writes them beside their
# codes (a recorded hand is replayed by them).
TYPE_NAMES = {0: "Info", 70: "HandType", 3: "HandStart", 4: "GameStatusChanged", 10: "Fold", 12: "BidSmallBlind",
              13: "BidBigBlind", 14: "BidCheck", 15: "BidBet", 16: "BidCall", 17: "BidRaise", 18: "BidAllIn",
              20: "Dealer", 21: "PlayerTurnChange", 22: "SendCardHidden", 24: "RevealCard", 26: "ReturnBackMoney",
              27: "MoveToPot", 30: "PotResult", 31: "WinnerByFold", 32: "WinnerByStrongestHand",
              42: "PlayerBuyChips", 43: "PlayerLeave", 44: "PlayerStatus", 46: "PlayerTakeSeat", 51: "TournamentEndResult",
              52: "BlindLevel", 81: "EndOfHand", 1001: "Chat", 1003: "PlayerBalance"}
# The player's own cards are recorded under this name (a replay finds them by it).
MY_CARDS = "SendAllCardsToPlayer"
# The recorded events that only a replay reads: the hand's currency and who sat where.
INFO_CURRENCY = 9903
INFO_PLAYER = 9902


def msg(kind, table=None, **fields):
    m = {"MsgType": kind, "MsgTypeLog": TYPE_NAMES[kind], "IdTable": table or T.id}
    m.update(written(fields))
    return m


def balances(available, here=None):
    """The player's balances: available, and at the tables (what he has at
    every dealing table; at the table being written, here when given)."""
    # A tournament's chips are no money of the player's.
    at_tables = sum((Amount.of(here) if t is T and here is not None else var(stack_var(0, t))
                     for t in DEALING_TABLES if not t.tournament), Amount())
    return [{"MsgType": 1003, "MsgTypeLog": "PlayerBalance", "IdPlayer": ME, "Value": written(available),
             "Value2": CURRENCY, "Values": [1]},
            {"MsgType": 1003, "MsgTypeLog": "PlayerBalance", "IdPlayer": ME, "Value": written(at_tables),
             "Value2": CURRENCY, "Values": [2]}]


AVAILABLE = BALANCE + var(WALLET)


def server_msg(*messages, delay=0, record=None):
    """One frame of pushed messages; recorded as events of the hand numbered
    record, when given."""
    action = {"serverMsg": list(messages)}
    if delay:
        action["delayMs"] = delay
    if record is not None:
        action["record"] = "events"
        action["at"] = written(record)
    return action


def cue_text(name):
    return "{cue : '%s'}" % name


def cue(name, delay=0):
    """The answer of the step that the cue names, played in this place."""
    action = {"asIf": cue_text(name)}
    if delay:
        action["delayMs"] = delay
    return action


def cue_step(name, comment, actions, set_=None, when=None):
    step = {"comment": comment, "expect": {"cue": name}, "repeat": True, "actions": actions}
    if when:
        step["when"] = when
    if set_:
        step["set"] = assigned(set_)
    return step


def fold_request(table):
    return "{type : 13, IdTable : '%d', Value2 : '-1'}" % table


def idle(table):
    """The server's clock on the player's turn: the turn time passes with no
    decision, and the server folds the player."""
    return {"idleMs": TURN_SECONDS * 1000, "asIf": fold_request(table)}


def recorded_hand(number, mine):
    """At a hand's end: its row of the hand history, and its replay."""
    return [{"record": "hands", "values": [{"HandNumber": written(number), "Variant": 1, "Date": {"$now": True},
                                            "Cards": cards(mine)}]},
            {"record": "replays", "at": written(number),
             "values": [{"HandNumber": written(number), "Error": 0,
                         "Events": {"$recorded": "events", "at": written(number)}}]}]


# ---- The dealing cash tables

# Each hand: the player's and the opponent's cards, the board, who wins a
# showdown and the hand types (a category number each).
PLANS = [
    {"mine": "As Ks", "his": "Qh Jd", "board": "Ad 7c 2h 9s 4c"},
    {"mine": "9h 9c", "his": "Kd Kc", "board": "Kh 5s 3d 8c 2s"},
    {"mine": "Qc Jc", "his": "Ah 8d", "board": "Tc 9d 4c Ks 2h"},
]
# Omaha deals four cards each; a hand is two of them with three of the board.
OMAHA_PLANS = [
    {"mine": "As Ks Qd 6h", "his": "Qh Jd Tc 3s", "board": "Ad 7c 2h 9s 4c"},
    {"mine": "9h 9c 5d 4h", "his": "Kd Kc Jh 8s", "board": "Kh 5s 3d 8c 2s"},
    {"mine": "Qc Jc 6d 6s", "his": "Ah 8d 7h 3c", "board": "Tc 9d 4c Ks 2h"},
]
STREETS = ["preflop", "flop", "turn", "river"]
BOARD_STATUS = {"flop": 3, "turn": 4, "river": 5}
BOARD_CARDS = {"flop": 3, "turn": 4, "river": 5}


class DealingTable:
    """A cash table that deals whenever the player sits: its scripted players
    (seat: (id, name, stack)), its blinds, the seat of the last hand's button
    and the number of the first hand the demo deals there. Its variables are
    named after it ("<key>.seat", "<key>.stack.P0"...), so the player may
    sit at all of them at once."""

    def __init__(self, id_, name, max_players, seated, sb, dealer, first_hand, average_pot, variant=1, key=None,
                 tournament=None):
        self.id = id_
        self.name = name
        self.key = key or name.lower()
        self.max_players = max_players
        self.names = {player: who for player, who, _ in seated.values()}
        self.seats = {player: seat for seat, (player, _, _) in seated.items()}
        # Each deep enough to call the largest buy-in.
        self.base = {player: stack for player, _, stack in seated.values()}
        self.free_seats = [seat for seat in range(max_players) if seat not in seated]
        self.places = len(seated) + 1  # the player and the opponents
        self.sb = sb
        self.bb = 2 * sb
        self.dealer = dealer
        self.first_hand = first_hand  # the snapshot shows the one before
        self.average_pot = average_pot
        self.variant = variant
        self.hole_cards = 4 if variant == 10 else 2
        self.plans = OMAHA_PLANS if self.hole_cards == 4 else PLANS
        # The opponent's action before the player's on each street after the
        # flop, when he is first to act: a bet of that much, or 0 for a check.
        self.bets = {"flop": 2 * self.bb, "turn": 4 * self.bb, "river": 0}
        # A real server deals a short stack all in; this one has no side
        # pots, so no stack may run short in a hand. The largest raise the
        # player is offered keeps back what the rest of the hand may ask of
        # him: the opponent's bets of the later streets, each met with a
        # raise at least as large as the smallest one (to twice the flop's
        # bet, to twice the turn's, a bet of a big blind on the river).
        self.kept = {"preflop": 12 * self.bb + self.bb, "flop": 8 * self.bb + self.bb, "turn": self.bb, "river": 0}
        # So the player is dealt in with at least this much (the smallest
        # raise before the flop, to two big blinds, and what it keeps back);
        # with less the seat waits for chips.
        self.short = 2 * self.bb + self.kept["preflop"]
        # An opponent tops up his stack with rebuy below opponent_short, more
        # than a pot-limit hand can take from him (a raise to the pot on
        # every street against his bets: under 2,050 big blinds).
        self.opponent_short = 250 * self.bb
        self.rebuy = 1000 * self.bb
        self.seated_var = f"{self.key}.seated"  # 1 or 0: the lobby lists count it
        # The hand's state ("" while no hand waits for the player), the
        # player's seat ("" when not seated), the seat of the last hand's
        # button, the hands dealt so far, "1" while the seat waits for chips.
        self.state_var = self.key
        self.seat_var = f"{self.key}.seat"
        self.button_var = f"{self.key}.button"
        self.hands_var = f"{self.key}.hands"
        self.waiting_var = f"{self.key}.waiting"
        self.hand_number = self.first_hand - 1 + var(self.hands_var)  # once the hand is dealt
        self.dealt_number = self.first_hand + var(self.hands_var)  # while it is being dealt
        self.turns = {}  # the player's turn at each state of a hand that waits for him
        # A tournament's table: the player's seat, chips and level come with
        # his registration (tournament: id, seat, starting chips, level,
        # ante, the variable that says he is registered). He is offered the
        # smallest raise only, and an opponent short of what a hand may then
        # ask (fifteen big blinds) is topped up with the starting chips: no
        # stack may run short in a hand with no side pots.
        self.tournament = None
        if tournament:
            self.tournament, self.my_seat, self.start_chips, self.level, self.ante, self.registered_var = tournament
            self.opponent_short = 15 * self.bb
            self.rebuy = self.start_chips


# Amber seats Ada, Bo, Cyrano, Di and Eve, Ada on the button as the demo
# begins; the tables after it wait for a player to deal.
AMBER = DealingTable(101, "Amber", 9, {0: (2001, "Ada", 42500), 2: (2003, "Bo", 36000), 4: (2005, "Cyrano", 45075),
                                       6: (2007, "Di", 51500), 8: (2009, "Eve", 30000)},
                     sb=10, dealer=0, first_hand=4712, average_pot=120)
DEALING_TABLES = [
    AMBER,
    DealingTable(103, "Cedar", 9, {1: (2201, "Lena", 152000), 4: (2202, "Milo", 96400), 7: (2203, "Nora", 241500)},
                 sb=20, dealer=4, first_hand=6631, average_pot=310, variant=2),
    DealingTable(104, "Dune", 2, {0: (2204, "Otto", 1000000)}, sb=100, dealer=0, first_hand=7301, average_pot=0),
    DealingTable(131, "Esker", 6, {0: (2205, "Pia", 250000), 2: (2206, "Quinn", 187500), 3: (2207, "Rafa", 302000),
                                   5: (2208, "Sol", 96000)}, sb=25, dealer=2, first_hand=3319, average_pot=380),
    DealingTable(132, "Fern", 9, {0: (2209, "Tess", 48000), 2: (2210, "Uma", 31250), 3: (2211, "Vik", 75500),
                                  5: (2212, "Wren", 52000), 8: (2213, "Xavi", 20000)},
                 sb=5, dealer=5, first_hand=15403, average_pot=90, variant=10),
    DealingTable(133, "Grove", 6, {1: (2214, "Yara", 4000000), 3: (2215, "Zeno", 2650000), 4: (2216, "Abe", 3125000)},
                 sb=200, dealer=1, first_hand=843, average_pot=5200),
    DealingTable(134, "Heath", 9, {0: (2217, "Bea", 520000), 1: (2218, "Cal", 384000), 3: (2219, "Dora", 610500),
                                   4: (2220, "Ezra", 275000), 6: (2221, "Faye", 433000), 7: (2222, "Gil", 198000)},
                 sb=50, dealer=6, first_hand=27056, average_pot=760),
    # Evening Classic's table 31 at the third level (75/150, ante 10), the
    # player in its third seat once he has jumped in.
    DealingTable(31, "Evening Classic table 31", 9, {0: (901, "Ada", 9800), 1: (904, "Di", 4100), 4: (909, "Ivo", 8700)},
                 sb=75, dealer=0, first_hand=6121, average_pot=0, key="t31",
                 tournament=(301, 2, 5000, 3, 10, "evening.registered")),
]
# The table whose steps are being written: the functions below write its.
T = AMBER


def tc(name):
    """A cue of the table being written: its name leads."""
    return f"{T.key} {name}"


def stack_var(place, table=None):
    return f"{(table or T).key}.stack.P{place}"


def bet_var(street):
    return f"{T.key}.bet.{street}"


def player_id(place):
    return ME if place == 0 else var(f"{T.key}.id.P{place}")


def player_name(place):
    return text(LOGIN) if place == 0 else text(f"{T.key}.name.P{place}")


class Config:
    """One of the hands: the button at place b clockwise from the player."""

    def __init__(self, b):
        self.b = b
        # Heads-up the button posts the small blind.
        self.sb = b if T.places == 2 else (b + 1) % T.places
        self.bb = (self.sb + 1) % T.places
        self.rival = self.bb if self.bb != 0 else self.sb
        self.plan = T.plans[b % len(T.plans)]
        self.name = f"b{b}"
        self.next = Config.name_of((b + 1) % T.places)
        self.preflop_order = [(self.bb + 1 + i) % T.places for i in range(T.places)]
        self.postflop_order = [(b + 1 + i) % T.places for i in range(T.places)]

    @staticmethod
    def name_of(b):
        return f"b{b}"

    def state(self, street):
        return f"{self.name}/{street}"

    def first(self, street):
        """Who of the player and the opponent acts first on a street after the flop."""
        return next(p for p in self.postflop_order if p in (0, self.rival))


class Hand:
    """One path through a hand: stacks, bets and pot as the actions go."""

    def __init__(self, config):
        self.config = config
        self.start = {p: var(stack_var(p)) for p in range(T.places)}
        self.stacks = dict(self.start)
        self.bets = {p: Amount() for p in range(T.places)}
        self.pot = Amount()
        self.folded = set()

    def copy(self):
        other = Hand(self.config)
        other.stacks = dict(self.stacks)
        other.bets = dict(self.bets)
        other.pot = self.pot
        other.folded = set(self.folded)
        return other

    def bid(self, kind, player, total):
        """A bid that brings the player's bet this street to total."""
        added = total - self.bets[player]
        self.stacks[player] = self.stacks[player] - added
        self.bets[player] = Amount.of(total)
        self.pot = self.pot + added
        if kind == 10:
            self.folded.add(player)
        value = total if kind not in (10, 14) else 0
        return msg(kind, IdPlayer=player_id(player), Value=value, Value2=self.stacks[player])

    def turn(self, player, to_call, minimum_raise, kept=0):
        """A player's turn: to_call is the bet of the round the player must
        match (what a call brings the player's bet to); the largest raise
        leaves kept chips behind."""
        stack = self.stacks[player]
        bet = self.bets[player]
        largest = minimum_raise if T.tournament and player == 0 else stack + bet - kept
        return msg(21, IdPlayer=player_id(player), Value=to_call, Value2=minimum_raise, Value3=largest,
                   Values=[stack, bet, 0, pot_raise(self.pot, to_call, bet), to_call, TURN_SECONDS])

    def collect(self):
        self.bets = {p: Amount() for p in range(T.places)}
        return msg(27, Pots=[{"Amount": self.pot}])

    def net(self):
        """Each stack's change over the hand."""
        return {p: self.stacks[p] - self.start[p] for p in range(T.places)}


def pot_raise(pot, highest, bet):
    """What the pot the turn sends is, as the server computes it: the most a
    pot-limit raise goes to, the bet to call and then the whole pot with that
    call in it (0.20 to call into 0.30 raises to at most 0.70). The pot
    holds every chip bet so far, the round's bets included."""
    return highest + pot + (highest - bet)


def at_least(amount, floor):
    """The larger of the two; an amount the player chose is always the larger
    where this is asked (a raise is at least twice the big blind)."""
    if isinstance(amount, Amount) and amount.terms:
        return amount
    return max(Amount.of(amount).const, floor)


def acts(hand, player, kind, total, to_call, number=None):
    """An opponent's turn, then a moment later the action."""
    number = T.hand_number if number is None else number
    minimum = at_least(Amount.of(to_call) * 2, T.bb)
    return [server_msg(hand.turn(player, to_call, minimum), delay=DELAY // 2),
            server_msg(hand.bid(kind, player, total), delay=DELAY, record=number)]


def my_turn(hand, street, to_call, minimum_raise, state):
    """The player's turn; kept for the player who joins again while it waits."""
    turn = hand.turn(0, to_call, minimum_raise, T.kept[street])
    T.turns[state] = turn
    return [server_msg(turn, delay=DELAY // 2), idle(T.id)]


def hand_so_far_steps():
    """The player who joins again while a hand waits for his decision (his
    connection was lost with the hand's news on the way) is told the hand as
    it went, his cards among it, and his turn again, with its time anew; the
    table then deals on as ever."""
    steps = [cue_step(tc("hand so far"), f"Hand {state} waits for the player: what it dealt and played so far, "
                                         "then his turn.",
                      [{"send": {"Response": "ServerMsg",
                                 "ServerMsg": {"$recorded": "events", "at": written(T.hand_number),
                                               "from": 1 + T.places}}},
                       server_msg(turn), idle(T.id)],
                      when={T.state_var: state})
             for state, turn in T.turns.items()]
    if T.tournament:
        steps.append(cue_step(tc("hand so far"), "No hand waits for the player, who had sat out: the next is dealt.",
                              [cue(tc("first deal"), delay=1500)]))
    steps.append(cue_step(tc("hand so far"), "No hand waits for the player: the snapshot says it all.", []))
    return steps


def seated_players(hand):
    """The replay's seats: who sat where with what, as the hand began."""
    config = hand.config
    return [{"MsgType": INFO_PLAYER, "MsgTypeLog": "InfoPlayer", "IdTable": T.id,
             "PlayerData": written({"Id": player_id(p), "Name": player_name(p), "Money": hand.start[p],
                                    "Rank": var(f"{T.key}.seat.P{p}"), "Status": 1})}
            for p in range(T.places)]


def deal_step(config):
    """The start of a hand, up to the player's first turn."""
    hand = Hand(config)
    plan = config.plan
    number = T.dealt_number
    events = [{"MsgType": INFO_CURRENCY, "MsgTypeLog": "InfoCurrency", "IdTable": T.id, "Value": CURRENCY}]
    events += seated_players(hand)
    actions = [cue(tc(f"rebuy P{p}")) for p in range(1, T.places)]
    actions += [{"record": "events", "at": written(number), "values": events},
                server_msg(msg(20, IdPlayer=player_id(config.b)), msg(3, Value=number, Values=[0, T.max_players]),
                           record=number),
               server_msg(hand.bid(12, config.sb, T.sb), hand.bid(13, config.bb, T.bb), delay=DELAY, record=number)]
    mine = msg(22, IdPlayer=ME, AllCards=cards(plan["mine"]))
    mine["MsgTypeLog"] = MY_CARDS
    dealt = [preflop(T.id), mine] + [msg(22, IdPlayer=player_id(p), Cards=[{}] * T.hole_cards) for p in range(1, T.places)]
    dealt.append(hand_type(T.id, plan["mine"]))
    actions.append(server_msg(*dealt, delay=DELAY, record=number))
    for p in config.preflop_order:
        if p == 0:
            break
        if p == config.rival:
            # The small blind completes against the player's big blind.
            actions += acts(hand, p, 16, T.bb, T.bb, number)
        else:
            actions += acts(hand, p, 10, hand.bets[p], T.bb, number)
    actions += my_turn(hand, "preflop", T.bb, 2 * T.bb, config.state("preflop"))
    return hand, cue_step(tc(f"deal {config.name}"),
                          f"Hand {config.name}: the button at place {config.b} clockwise from the player, the blinds "
                          f"after it; the cards; the players before the player act.",
                          actions, set_={T.hands_var: var(T.hands_var) + 1, T.button_var: var(f"{T.key}.seat.P{config.b}"),
                                         T.state_var: config.state("preflop")})


def fold_cue(config, street, hand):
    """The player folded: the others act out the round, the opponent takes the pot."""
    plan = config.plan
    after = hand.copy()
    actions = [server_msg(after.bid(10, 0, after.bets[0]), record=T.hand_number)]
    if street == "preflop":
        for p in config.preflop_order[config.preflop_order.index(0) + 1:]:
            if p != config.rival and p not in after.folded and len(set(range(T.places)) - after.folded) > 1:
                actions += acts(after, p, 10, after.bets[p], T.bb)
    actions.append(server_msg(after.collect(), delay=DELAY, record=T.hand_number))
    won = after.pot
    rival = config.rival
    after.stacks[rival] = after.stacks[rival] + won
    actions.append(server_msg(
        msg(30, Pot={"Amount": won, "Winners": [{"IdPlayer": player_id(rival), "HandResult": 0, "Cards": [],
                                                  "MoneyWin": won}], "Loosers": []}),
        msg(31, IdPlayer=player_id(rival), Value=won, Value2=after.stacks[rival]), delay=DELAY, record=T.hand_number))
    actions.append(server_msg(msg(81), delay=2500, record=T.hand_number))
    actions += recorded_hand(T.hand_number, plan["mine"])
    return cue_step(tc(f"fold {config.state(street)}"),
                    f"Hand {config.name}, {street}: the player folds; the others act out the round and the "
                    f"opponent takes the pot; the stacks are kept.",
                    actions, set_={stack_var(p): var(stack_var(p)) + change for p, change in after.net().items()})


def showdown_cue(config, hand):
    plan = config.plan
    after = hand.copy()
    board = cards(plan["board"])
    rival = config.rival
    mine = best_hand(plan["mine"] + " " + plan["board"], T.hole_cards)
    his = best_hand(plan["his"] + " " + plan["board"], T.hole_cards)
    (winner, best), (loser, worst) = ((0, mine), (rival, his)) if mine[0] > his[0] else ((rival, his), (0, mine))
    actions = [server_msg(after.collect(), msg(4, Value=6, AllCards=board),
                          msg(24, IdPlayer=player_id(rival), Cards=cards(plan["his"])), delay=DELAY,
                          record=T.hand_number)]
    won = after.pot
    after.stacks[winner] = after.stacks[winner] + won
    pot = {"Amount": won,
           "Winners": [{"IdPlayer": player_id(winner), "HandResult": best[0][0], "Cards": cards(best[1]),
                        "MoneyWin": won}],
           "Loosers": [{"IdPlayer": player_id(loser), "HandResult": worst[0][0], "Cards": cards(worst[1])}]}
    actions.append(server_msg(msg(30, Pot=pot), msg(32, IdPlayer=player_id(winner), Value=won,
                                                     Value2=after.stacks[winner], Cards=cards(best[1])),
                              delay=DELAY, record=T.hand_number))
    line = "nice hand" if winner == 0 else "sorry, had it"
    actions.append(server_msg(msg(1001, IdPlayer=player_id(rival), Text=line,
                                  PlayerData={"Id": player_id(rival), "Name": player_name(rival)}), delay=DELAY))
    actions.append(server_msg(msg(81), delay=2500, record=T.hand_number))
    actions += recorded_hand(T.hand_number, plan["mine"])
    return cue_step(tc(f"showdown {config.name}"),
                    f"Hand {config.name}: the showdown; the stacks are kept.", actions,
                    set_={stack_var(p): var(stack_var(p)) + change for p, change in after.net().items()})


def street_cue(config, street, hand):
    """The board of a street, then the player's turn (after the opponent's
    bet or check when he acts first). Returns the step and the hand at the
    player's turn with what the player must call."""
    after = hand.copy()
    board = cards(config.plan["board"])[:BOARD_CARDS[street]]
    actions = [server_msg(after.collect(), msg(4, Value=BOARD_STATUS[street], AllCards=board),
                          hand_type(T.id, held_at(config.plan["mine"], config.plan["board"], street)), delay=DELAY,
                          record=T.hand_number)]
    to_call = 0
    if config.first(street) == config.rival:
        to_call = T.bets[street]
        actions += acts(after, config.rival, 15 if to_call else 14, to_call, 0)
    actions += my_turn(after, street, to_call, 2 * to_call if to_call else T.bb, config.state(street))
    step = cue_step(tc(f"{street} {config.name}"), f"Hand {config.name}: the {street} and the player's turn.", actions,
                    set_={T.state_var: config.state(street)})
    return step, after, to_call


def decision(config, street, hand, to_call):
    """The player's call (or check) and raise (or bet) at a street, and the
    rest of the round. Returns their actions and the hand after the round,
    with the player's and the opponent's bets the amount the player chose."""
    rival = config.rival
    chosen = var(bet_var(street))
    paths = {}
    for choice in ("c", "r"):
        after = hand.copy()
        actions = []
        if choice == "c":
            checks = to_call == after.bets[0] or to_call == 0
            actions.append(server_msg(after.bid(14 if checks else 16, 0, to_call), record=T.hand_number))
        else:
            actions.append(server_msg(after.bid(17 if to_call else 15, 0, chosen), record=T.hand_number))
        mine_total = after.bets[0]
        if street == "preflop":
            for p in config.preflop_order[config.preflop_order.index(0) + 1:]:
                if p == rival:
                    if choice == "r":
                        actions += acts(after, p, 16, mine_total, mine_total)
                    elif after.bets[p] != Amount.of(to_call):
                        actions += acts(after, p, 16, to_call, to_call)
                    else:
                        actions += acts(after, p, 14, after.bets[p], to_call)
                else:
                    actions += acts(after, p, 10, after.bets[p], mine_total)
            if choice == "r" and config.preflop_order.index(rival) < config.preflop_order.index(0):
                # The opponent completed before the player's raise: he calls it.
                actions += acts(after, rival, 16, mine_total, mine_total)
        elif choice == "r":
            actions += acts(after, rival, 16, mine_total, mine_total)
        elif config.first(street) == 0:
            actions += acts(after, rival, 14, 0, 0)
        # Whichever way, both have the amount the player chose in.
        after.bets[0] = chosen
        after.bets[rival] = chosen
        after.stacks[0] = hand.stacks[0] + hand.bets[0] - chosen
        after.stacks[rival] = hand.stacks[rival] + hand.bets[rival] - chosen
        after.pot = hand.pot + (chosen - hand.bets[0]) + (chosen - hand.bets[rival])
        paths[choice] = (actions, after)
    return paths


def hand_steps(config):
    """Every step of one hand, from its deal on."""
    first, deal = deal_step(config)
    waits = cue_step(tc(f"deal {config.name}"),
                     f"Hand {config.name} finds the player's stack too short to play: no hand is dealt, and the "
                     f"seat asks for chips.",
                     [server_msg(msg(46, Value=var(T.seat_var), Value2=60,
                                     PlayerData={"Id": ME, "Name": text(LOGIN), "Money": var(stack_var(0)),
                                                 "Status": 6}))],
                     set_={T.state_var: "", T.waiting_var: "1"}, when={stack_var(0): {"below": T.short}})
    steps = [waits, deal]
    next_deal = cue(tc(f"deal {config.next}"), delay=1500)
    hand, to_call = first, T.bb
    for index, street in enumerate(STREETS):
        state = config.state(street)
        last = street == "river"
        steps.append(fold_cue(config, street, hand))
        when = {T.state_var: state}
        steps.append({"comment": f"Hand {config.name}, {street}: the player folds; the next hand is dealt.",
                      "when": when, "expect": {"type": 13, "IdTable": T.id, "Value2": -1}, "repeat": True,
                      "actions": [cue(tc(f"fold {state}")), next_deal]})
        for kind, expect in ((11, {"Value2": 7}), (105, {})):
            steps.append({"comment": f"Hand {config.name}, {street}: the player leaves the "
                                     f"{'seat' if kind == 11 else 'table'}: the hand is folded and the player "
                                     f"stands up with the chips.",
                          "when": when, "expect": {"type": kind, "IdTable": T.id, **expect}, "repeat": True,
                          "set": {T.state_var: ""},
                          "actions": [cue(tc(f"fold {state}")), cue(tc("unseat")), cue(tc("details"))]})
        paths = decision(config, street, hand, to_call)
        owed = to_call
        after = paths["c"][1]
        if not last:
            street_step, hand, to_call = street_cue(config, STREETS[index + 1], after)
            following = [cue(tc(f"{STREETS[index + 1]} {config.name}"))]
            steps.append(street_step)
        else:
            steps.append(showdown_cue(config, after))
            following = [cue(tc(f"showdown {config.name}")), next_deal]
        what = {"c": "calls or checks", "r": "raises or bets"}
        for choice in ("c", "r"):
            expect = {"type": 13, "IdTable": T.id}
            if choice == "c":
                expect["Value2"] = owed
            steps.append({"comment": f"Hand {config.name}, {street}: the player {what[choice]}"
                                     + (" (the opponent calls the amount chosen)" if choice == "r" else "") + ".",
                          "when": when, "expect": expect, "repeat": True, "keep": {bet_var(street): "Value2"},
                          "actions": paths[choice][0] + following})
    return steps


def order_from(seat):
    """The seats clockwise from the player's: the player first."""
    taken = sorted(list(T.seats.values()) + [seat])
    start = taken.index(seat)
    return [taken[(start + i) % len(taken)] for i in range(T.places)]


def owner(seat):
    return next((p for p, s in T.seats.items() if s == seat), None)


def opponent_stack(player):
    return T.base[player] + var(f"{T.key}.won.{player}")


def snapshot_players(seated_at=None, dealer=None):
    """The table's seats: the opponents with their stacks, and the player when
    seated (then the stacks are the seated hand's)."""
    players = []
    places = {s: p for p, s in enumerate(order_from(seated_at))} if seated_at is not None else {}
    for seat in range(T.max_players):
        player = owner(seat)
        if seat == seated_at:
            players.append({"Id": ME, "Name": text(LOGIN), "Money": var(stack_var(0)), "Status": 1})
        elif player is None:
            players.append({"Id": 0})
        else:
            money = var(stack_var(places[seat])) if seated_at is not None else opponent_stack(player)
            entry = {"Id": player, "Name": T.names[player], "Money": money, "Status": 1}
            if seat == dealer:
                entry["IsDealer"] = True
            players.append(entry)
    return written(players)


def lobby_ring(players):
    return {"response": "LiveLobbyRing",
            "payload": {"IdTable": T.id, "NbPlayers": players, "AveragePot": T.average_pot, "WaitingList": 0}}


def first_deal_steps(seat):
    """The first hand dealt to the player sitting at seat, by where the last
    hand's button was."""
    steps = []
    order = order_from(seat)
    for button in [""] + [str(s) for s in range(T.max_players)]:
        last = int(button) if button else T.dealer
        # The button moves to the next seat taken after the last one.
        taken = sorted(order)
        following = next((s for s in taken if s > last), taken[0])
        steps.append(cue_step(tc("first deal"), f"The first hand after sitting at {seat} with the last button at "
                                            f"{button or T.names[owner(T.dealer)]}: the button moves on one seat.",
                              [cue(tc(f"deal {Config.name_of(order.index(following))}"))],
                              when={T.seat_var: str(seat), T.button_var: button}))
    return steps


def seat_variables(seat, stack):
    """The player at seat with that stack; the others named by their places
    clockwise from it."""
    variables = {T.seat_var: str(seat), T.seated_var: "1", stack_var(0): str(stack)}
    for place, at in enumerate(order_from(seat)):
        variables[f"{T.key}.seat.P{place}"] = str(at)
        if place:
            player = owner(at)
            variables[f"{T.key}.id.P{place}"] = str(player)
            variables[f"{T.key}.name.P{place}"] = T.names[player]
            variables[stack_var(place)] = opponent_stack(player)
    return variables


def tournament_seating_steps():
    """A tournament's table: the player is seated there by his registration,
    with the starting chips, and the table deals as he joins it; leaving the
    window folds the hand and sits him out until he joins again. Watching
    without a seat is answered by demo.json."""
    seat = T.my_seat
    info = {"Id": T.id, "IdTournament": T.tournament, "HandNumber": written(T.hand_number),
            "Players": snapshot_players(seated_at=seat)}
    level = msg(52, IdTournament=T.tournament, Value=T.level, Value2=T.sb, Value3=T.ante)
    registered = {T.registered_var: "1"}
    steps = [cue_step(tc("take seat"), "The registered player's seat, with the starting chips.", [],
                      set_=seat_variables(seat, T.start_chips)),
             cue_step(tc("snapshot"), f"{T.name}'s snapshot with the player in his seat; the level's blinds.",
                      [server_msg({"MsgType": 0, "IdTable": T.id, "Info": info}, level)]),
             {"comment": f"The registered player joins {T.name} for the first time: his seat, the snapshot and the "
                         "first hand.", "expect": {"type": 104, "IdTable": T.id},
              "when": dict(registered, **{T.seat_var: ""}), "repeat": True,
              "actions": [cue(tc("take seat")), cue(tc("snapshot")), cue(tc("first deal"), delay=1500)]},
             {"comment": f"The registered player joins {T.name} again: the snapshot, and the hand so far and his "
                         "turn (or the next hand, when he had sat out).", "expect": {"type": 104, "IdTable": T.id},
              "when": registered, "repeat": True, "actions": [cue(tc("snapshot")), cue(tc("hand so far"))]},
             {"comment": f"{T.name}'s details, asked for as its window opens: its snapshot.",
              "expect": {"type": 103, "IdTable": T.id}, "when": registered, "repeat": True,
              "actions": [cue(tc("snapshot"))]},
             cue_step(tc("unseat"), "A tournament's seat is kept: the player sits out.", []),
             cue_step(tc("details"), "A tournament table has no live details of a cash table's.", [])]
    for kind, expect in ((11, {"Value2": 7}), (105, {})):
        steps.append({"comment": f"Leaving {T.name} with no hand under way: the player sits out.",
                      "expect": {"type": kind, "IdTable": T.id, **expect}, "when": {T.state_var: ""},
                      "repeat": True, "actions": []})
    steps.append({"comment": "The player's table chat: the line shows.",
                  "expect": {"type": 20, "IdTable": T.id}, "repeat": True,
                  "actions": [server_msg(msg(1001, IdPlayer=ME, Text=text("request.Str1"),
                                             PlayerData={"Id": ME, "Name": text(LOGIN)}))]})
    return steps + first_deal_steps(seat)


def seating_steps():
    if T.tournament:
        return tournament_seating_steps()
    steps = []
    # The first opponent greets the player; the last answers his chat.
    greeter, answerer = min(T.seats, key=T.seats.get), max(T.seats, key=T.seats.get)
    for seat in range(T.max_players):
        dealer = seat if owner(seat) is not None else None
        steps.append(cue_step(tc("snapshot"), f"{T.name}'s snapshot with the last button at seat {seat} (the "
                                                "players, their stacks, the dealer) and the player's balances.",
                              [server_msg({"MsgType": 0, "IdTable": T.id,
                                           "Info": {"Id": T.id, "HandNumber": written(T.hand_number),
                                                    "Players": snapshot_players(dealer=dealer)}},
                                          *balances(AVAILABLE, 0))],
                              when={T.seat_var: "", T.button_var: str(seat)}))
    steps.append(cue_step(tc("snapshot"), f"{T.name}'s snapshot before any hand of the demo: {T.names[owner(T.dealer)]} has the button.",
                          [server_msg({"MsgType": 0, "IdTable": T.id,
                                       "Info": {"Id": T.id, "HandNumber": written(T.hand_number),
                                                "Players": snapshot_players(dealer=T.dealer)}},
                                      *balances(AVAILABLE, 0))],
                          when={T.seat_var: ""}))
    for seat in T.free_seats:
        steps.append(cue_step(tc("snapshot"), f"{T.name}'s snapshot while the player sits at {seat} (joined again "
                                                "after a lost connection): the player is in it.",
                              [server_msg({"MsgType": 0, "IdTable": T.id,
                                           "Info": {"Id": T.id, "HandNumber": written(T.hand_number),
                                                    "Players": snapshot_players(seated_at=seat)}},
                                          *balances(AVAILABLE, var(stack_var(0))))],
                              when={T.seat_var: str(seat)}))
    steps.append({"comment": f"Joining {T.name}: its snapshot (joined again with a hand waiting for the player: "
                             "the hand so far and his turn).", "expect": {"type": 104, "IdTable": T.id},
                  "repeat": True, "actions": [cue(tc("snapshot")), cue(tc("hand so far"))]})
    steps.append({"comment": f"{T.name}'s details, asked for as its window opens: its snapshot.",
                  "expect": {"type": 103, "IdTable": T.id}, "repeat": True, "actions": [cue(tc("snapshot"))]})
    preview = {"IdTable": T.id, "WaitingListName": []}
    for seat in T.free_seats:
        steps.append(cue_step(tc("details"), f"{T.name}'s live details while the player sits at {seat}.",
                              [{"response": "LiveLobbyRingSelected",
                                "payload": dict(preview, Players=snapshot_players(seated_at=seat))}],
                              when={T.seat_var: str(seat)}))
    steps.append(cue_step(tc("details"), f"{T.name}'s live details: who sits where, with the stacks they have now.",
                          [{"response": "LiveLobbyRingSelected", "payload": dict(preview, Players=snapshot_players())}]))
    steps.append({"comment": f"{T.name}'s live details for the lobby's preview (sent again as they change: the player "
                             "sitting down with the buy-in, standing up).",
                  "expect": {"type": 126, "IdTable": T.id, "Value": 1}, "repeat": True,
                  "actions": [cue(tc("details"))]})
    for seat in T.free_seats:
        order = order_from(seat)
        variables = seat_variables(seat, 0)
        steps.append({"comment": f"Taking the free seat {seat}: the player sits there under the login's name and "
                                 "is asked to buy in; the others are named by their places clockwise from it; the "
                                 "lobby counts the player.",
                      "expect": {"type": 10, "IdTable": T.id, "Value2": seat}, "when": {T.seat_var: ""}, "repeat": True,
                      "set": assigned(variables),
                      "actions": [server_msg(msg(46, Value=seat, Value2=60,
                                                 PlayerData={"Id": ME, "Name": text(LOGIN), "Money": 0,
                                                             "Status": 6})),
                                  lobby_ring(len(T.seats) + 1)]})
        copied = {f"{T.key}.won.{owner(at)}": var(stack_var(place)) - T.base[owner(at)]
                  for place, at in enumerate(order) if place}
        steps.append(cue_step(tc("unseat"), f"Standing up from seat {seat}: the chips go back to the balance, the "
                                        "stacks of the others are kept, the lobby counts one player less.",
                              [server_msg(msg(43, IdPlayer=ME),
                                          *balances(AVAILABLE + var(stack_var(0)), 0)),
                               lobby_ring(len(T.seats))],
                              set_=dict(copied, **{T.seat_var: "", T.seated_var: "0", stack_var(0): "0", T.waiting_var: "",
                                                  WALLET: var(WALLET) + var(stack_var(0))}),
                              when={T.seat_var: str(seat)}))
        steps += first_deal_steps(seat)
    steps.append(cue_step(tc("unseat"), "Not seated there (a logout leaves every table): nothing to stand up from.",
                          []))
    steps.append({"comment": "Chips added while the seat waits for them: the stack grows by them, the balance "
                             "falls, and the next hand is dealt (or the seat asks again while still too short).",
                  "when": {T.state_var: "", T.waiting_var: "1"}, "expect": {"type": 12, "IdTable": T.id}, "repeat": True,
                  "keep": {stack_var(0): {"$": [stack_var(0), "request.Value2"]}},
                  "set": assigned({WALLET: var(WALLET) - var("request.Value2"), T.waiting_var: ""}),
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=var(stack_var(0))),
                                         *balances(AVAILABLE - var("request.Value2"), var(stack_var(0))),
                                         msg(44, IdPlayer=ME, Value=1)),
                              cue(tc("details")), cue(tc("first deal"), delay=1500)]})
    after_buy_in = balances(AVAILABLE - var("request.Value2"), var("request.Value2"))
    steps.append({"comment": "The buy-in: the player is seated with the amount chosen; the balances, a greeting, "
                             "then the first hand is dealt.",
                  "when": {T.state_var: ""}, "expect": {"type": 12, "IdTable": T.id}, "repeat": True,
                  "keep": {stack_var(0): "Value2"},
                  "set": assigned({WALLET: var(WALLET) - var("request.Value2")}),
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=var(stack_var(0))), *after_buy_in,
                                         msg(44, IdPlayer=ME, Value=1)),
                              cue(tc("details")),
                              server_msg(msg(1001, IdPlayer=greeter, Text="welcome, good luck!",
                                             PlayerData={"Id": greeter, "Name": T.names[greeter]}), delay=DELAY),
                              cue(tc("first deal"), delay=1500)]})
    steps.append({"comment": "Chips added while seated: the stack grows by them at once, the balance falls.",
                  "expect": {"type": 12, "IdTable": T.id}, "repeat": True,
                  "keep": {stack_var(0): {"$": [stack_var(0), "request.Value2"]}},
                  "set": assigned({WALLET: var(WALLET) - var("request.Value2")}),
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=var(stack_var(0))),
                                         *balances(AVAILABLE - var("request.Value2"), var(stack_var(0))))]})
    for kind, expect in ((11, {"Value2": 7}), (105, {})):
        steps.append({"comment": f"Leaving the {'seat' if kind == 11 else 'table'} with no hand under way: the "
                                 "player stands up (nothing happens when not seated).",
                      "expect": {"type": kind, "IdTable": T.id, **expect}, "when": {T.state_var: ""}, "repeat": True,
                      "actions": [cue(tc("unseat")), cue(tc("details"))]})
    steps.append({"comment": f"The player's table chat: the line shows, and {T.names[answerer]} answers.",
                  "expect": {"type": 20, "IdTable": T.id}, "repeat": True,
                  "actions": [server_msg(msg(1001, IdPlayer=ME, Text=text("request.Str1"),
                                             PlayerData={"Id": ME, "Name": text(LOGIN)})),
                              server_msg(msg(1001, IdPlayer=answerer, Text="hi!", PlayerData={"Id": answerer, "Name": T.names[answerer]}),
                                         delay=DELAY)]})
    return steps


def earlier_hand():
    """The hand before the demo's first: the five opponents, Ada on the
    button; it folds round to Cyrano, the big blind."""
    number = T.first_hand - 1
    players = [{"MsgType": INFO_PLAYER, "MsgTypeLog": "InfoPlayer", "IdTable": T.id,
                "PlayerData": {"Id": p, "Name": T.names[p], "Money": T.base[p], "Rank": T.seats[p], "Status": 1}}
               for p in T.seats]

    def m(kind, **fields):
        return msg(kind, **fields)

    events = [{"MsgType": INFO_CURRENCY, "MsgTypeLog": "InfoCurrency", "IdTable": T.id, "Value": CURRENCY}] + players
    events += [m(20, IdPlayer=2001), m(3, Value=number, Values=[0, 9]),
               m(12, IdPlayer=2003, Value=T.sb, Value2=T.base[2003] - T.sb),
               m(13, IdPlayer=2005, Value=T.bb, Value2=T.base[2005] - T.bb)]
    events += [preflop(T.id)] + [m(22, IdPlayer=p, Cards=[{}, {}]) for p in T.seats]
    for p in (2007, 2009, 2001, 2003):
        events.append(m(10, IdPlayer=p, Value=0, Value2=T.base[p] - (T.sb if p == 2003 else 0)))
    events += [m(27, Pots=[{"Amount": T.sb + T.bb}]),
               m(30, Pot={"Amount": T.sb + T.bb, "Winners": [{"IdPlayer": 2005, "HandResult": 0, "Cards": [],
                                                          "MoneyWin": T.sb + T.bb}], "Loosers": []}),
               m(31, IdPlayer=2005, Value=T.sb + T.bb, Value2=T.base[2005] + T.sb), m(81)]
    return {f"replays.{number}": [{"HandNumber": number, "Error": 0, "Events": events}]}


def rebuy_steps():
    """An opponent whose stack has run short tops it up before a hand, as a
    player does between hands."""
    steps = []
    for p in range(1, T.places):
        steps.append(cue_step(tc(f"rebuy P{p}"), f"The opponent at place {p} adds chips before the hand: his stack "
                                                 "ran short.",
                              [server_msg(msg(42, IdPlayer=player_id(p), Value=var(stack_var(p)) + T.rebuy))],
                              set_={stack_var(p): var(stack_var(p)) + T.rebuy},
                              when={stack_var(p): {"below": T.opponent_short}}))
        steps.append(cue_step(tc(f"rebuy P{p}"), f"The opponent at place {p} has chips enough: nothing to add.", []))
    return steps


# ---- Birch, the demo lobby's full table: its waiting list.
BIRCH = 102
BIRCH_WAITING = "birch.waiting"  # "1" while the player is on Birch's waiting list
BIRCH_QUEUE = ["Hana", "Ivo"]
BIRCH_PLAYERS = [{"Id": 2011, "Name": "Finn", "Money": 500000}, {"Id": 2012, "Name": "Greta", "Money": 312000},
                 {"Id": 2013, "Name": "Hugo", "Money": 208500}, {"Id": 2014, "Name": "Iris", "Money": 455000},
                 {"Id": 2015, "Name": "Jon", "Money": 120000}, {"Id": 2016, "Name": "Kai", "Money": 390000}]


def birch_details(waiting):
    """Birch's live details as the server holds them: the queue, the player
    last on it while waiting."""
    queue = BIRCH_QUEUE + ([text(LOGIN)] if waiting else [])
    return {"response": "LiveLobbyRingSelected",
            "payload": written({"IdTable": BIRCH, "WaitingListName": queue, "Players": BIRCH_PLAYERS})}


def waiting_list_steps():
    """A join or leave of Birch's waiting list is answered with the list as
    it now stands, as the server answers it; the live details asked again
    show the same list."""
    return [{"comment": "The player joins Birch's waiting list: the list with the player last.",
             "expect": {"type": 21, "IdTable": BIRCH, "Value2": 1}, "repeat": True,
             "set": {BIRCH_WAITING: "1"}, "actions": [birch_details(True)]},
            {"comment": "The player leaves Birch's waiting list: the list without the player.",
             "expect": {"type": 21, "IdTable": BIRCH, "Value2": 0}, "repeat": True,
             "set": {BIRCH_WAITING: "0"}, "actions": [birch_details(False)]},
            {"comment": "Birch's live details while the player waits for a seat there.",
             "expect": {"type": 126, "IdTable": BIRCH, "Value": 1}, "when": {BIRCH_WAITING: "1"}, "repeat": True,
             "actions": [birch_details(True)]}]


def scenario():
    global T
    steps = waiting_list_steps()
    for table in DEALING_TABLES:
        T = table
        steps += seating_steps() + rebuy_steps()
        for b in range(T.places):
            steps += hand_steps(Config(b))
        steps += hand_so_far_steps()
    T = AMBER
    return {
        "description": "The demo's dealing cash tables, played in front of demo.json (scripts/run starts all "
                       "three): join Amber (or Cedar, Dune, Esker, Fern, Grove or Heath), click a free seat and "
                       "buy in, and hands are dealt one after another against the table's players (Ada, Bo, "
                       "Cyrano, Di and Eve at Amber) at its blinds for as long as the player stays, the button "
                       "moving one seat a hand; Fern deals Omaha, four cards each. Every decision of the "
                       "player's (fold, call or check, raise or bet) gets "
                       "its answer, street by street, with the amounts the player chose; the stacks carry from "
                       "hand to hand; every hand is recorded for the hand history and its replay. A player who "
                       "lets the turn time run out is folded; leaving the seat or the table stands the player up "
                       "with the chips. A seat too short to play is asked for chips before a hand; an opponent "
                       "running short tops up. Joining or leaving the full table Birch's waiting list is "
                       "answered with the list as it then stands. Each table keeps its own variables, so the "
                       "player may sit at all of them at once; the balance at the tables counts every one. "
                       "Written by tools/demo-scenarios.py.",
        "records": earlier_hand(),
        "steps": steps,
    }


# ---- The sit-and-go: Heads-up Turbo of the demo lobby.
SNG_ROUND = "sng.round"  # Heads-up Turbos ended so far
# Each Heads-up Turbo is a tournament of its own: once one ends, the next
# takes registrations under the next id (202, 1202, 2202...). Its table
# keeps the number 2021: the ended one's table is gone by then.
SNG = Amount(202, {SNG_ROUND: 1000})
SNG_TABLE = 2021
FEN = 2101
SNG_CHIPS = 1000
ENTRY_FEE = 1000
PRIZE = 2000
SNG_FIRST_HAND = 9001
SNG_SB, SNG_BB = 10, 20
SNG_STATE = "sng"
SNG_ME = "sng.me"  # the player's chips
SNG_FEN = "sng.fen"  # Fen's chips
SNG_HANDS = "sng.hands"
SNG_BET = "sng.bet"  # what the player put in from the small blind before Fen's all-in
SNG_REGISTERED = "sng.registered"
SNG_NUMBER = SNG_FIRST_HAND - 1 + var(SNG_HANDS)
SNG_DEALT = SNG_FIRST_HAND + var(SNG_HANDS)
# Where the player stands: "even" at the start and "ahead" after winning a
# showdown (a call then takes all of Fen's chips), "behind" after losing
# chips (a call then doubles the player up). With the player on the button,
# "low" after it when the shorter stack is less than the smallest raise (to
# two big blinds): the only raise is all in.
PHASES = ["even", "behind", "ahead"]
LOW = 2 * SNG_BB


def standing(phase):
    return phase.split()[0]
ME_CARDS, FEN_CARDS, SNG_BOARD = "Ah Ad", "Ks Qs", "Kc 8d 3s 7h 2c"


def sng_msg(kind, **fields):
    return msg(kind, table=SNG_TABLE, **fields)


def sng_information(registered):
    players = [{"IdPlayer": FEN, "IdTable": SNG_TABLE if registered else 0, "Name": "Fen", "NbChips": SNG_CHIPS}]
    if registered:
        players.insert(0, {"IdPlayer": ME, "IdTable": SNG_TABLE, "Name": text(LOGIN), "NbChips": SNG_CHIPS})
    return {"response": "TournamentInformation",
            "payload": written({"IdTournament": SNG, "NbPlayerRegistered": len(players), "Players": players,
                                "Prizes": [{"Position": 1, "Percentage": 100, "Amount": PRIZE}]})}


def sng_lobby(status2, registered):
    return {"response": "LiveLobbyTournament",
            "payload": {"IdTournament": SNG, "Status2": status2, "NbPlayersRegistered": registered,
                        "NbPlayersActive": registered if status2 == 3 else 0}}


def sng_state(button, phase, stage):
    return f"{button}/{phase}/{stage}"


class SngHand:
    """A sit-and-go hand: the player (me) against Fen, chips as sums of the
    stacks the hand began with."""

    def __init__(self):
        self.stacks = {"me": var(SNG_ME), "fen": var(SNG_FEN)}
        self.bets = {"me": Amount(), "fen": Amount()}

    def bid(self, kind, who, total):
        added = total - self.bets[who]
        self.stacks[who] = self.stacks[who] - added
        self.bets[who] = Amount.of(total)
        value = total if kind not in (10, 14) else 0
        return sng_msg(kind, IdPlayer=ME if who == "me" else FEN, Value=value, Value2=self.stacks[who])

    def pot(self):
        return self.bets["me"] + self.bets["fen"]


def sng_turn(hand, who, to_call, minimum, maximum, highest=None):
    """A turn; to_call is the bet to match, or -1 for a call that goes all
    in (then highest is the bet to match)."""
    stack = hand.stacks[who]
    highest = to_call if highest is None else highest
    return sng_msg(21, IdPlayer=ME if who == "me" else FEN, Value=to_call, Value2=minimum, Value3=maximum,
                   Values=[stack, hand.bets[who], 0, pot_raise(hand.pot(), highest, hand.bets[who]), highest,
                           TURN_SECONDS])


def who_id(who):
    return ME if who == "me" else FEN


def other(who):
    return "fen" if who == "me" else "me"


def sng_deal_start(button, hand, blinds):
    """A sit-and-go hand up to the cards: who sat with what, the button,
    the blinds (bids the hand makes) and the cards."""
    number = SNG_DEALT
    players = [{"MsgType": INFO_PLAYER, "MsgTypeLog": "InfoPlayer", "IdTable": SNG_TABLE,
                "PlayerData": written({"Id": ME, "Name": text(LOGIN), "Money": var(SNG_ME), "Rank": 0, "Status": 1})},
               {"MsgType": INFO_PLAYER, "MsgTypeLog": "InfoPlayer", "IdTable": SNG_TABLE,
                "PlayerData": written({"Id": FEN, "Name": "Fen", "Money": var(SNG_FEN), "Rank": 1, "Status": 1})}]
    events = [{"MsgType": INFO_CURRENCY, "MsgTypeLog": "InfoCurrency", "IdTable": SNG_TABLE, "Value": CURRENCY}]
    mine = sng_msg(22, IdPlayer=ME, AllCards=cards(ME_CARDS))
    mine["MsgTypeLog"] = MY_CARDS
    return [{"record": "events", "at": written(number), "values": events + players},
            server_msg(sng_msg(20, IdPlayer=who_id(button)), sng_msg(3, Value=number, Values=[0, 2]), delay=1500,
                       record=number),
            server_msg(*blinds(hand), delay=DELAY, record=number),
            server_msg(preflop(SNG_TABLE), mine, sng_msg(22, IdPlayer=FEN, Cards=[{}, {}]),
                       hand_type(SNG_TABLE, ME_CARDS), delay=DELAY, record=number)]


def normal_blinds(button):
    # Heads-up the button posts the small blind.
    return lambda hand: [hand.bid(12, button, SNG_SB), hand.bid(13, other(button), SNG_BB)]


def sng_deal(button, phase):
    """Fen's all-in from the button; or the player's first turn on the button."""
    hand = SngHand()
    actions = sng_deal_start(button, hand, normal_blinds(button))
    if button == "fen":
        actions += fen_all_in(hand, phase, SNG_DEALT)
        stage = "call"
    else:
        # Ahead, the player can put Fen all in and no more.
        most = var(SNG_FEN) if standing(phase) == "ahead" else hand.stacks["me"] + hand.bets["me"]
        least = most if phase.endswith(" low") else LOW
        actions += [server_msg(sng_turn(hand, "me", SNG_BB, least, most), delay=DELAY // 2), idle(SNG_TABLE)]
        stage = "open"
    return hand, cue_step(f"sng deal {button} {phase}",
                          f"A sit-and-go hand, {'Fen' if button == 'fen' else 'the player'} on the button, the "
                          f"player {phase}.", actions,
                          set_={SNG_HANDS: var(SNG_HANDS) + 1, SNG_STATE: sng_state(button, phase, stage)})


def fen_all_in(hand, phase, number=SNG_NUMBER):
    """Fen moves all in; the player's turn to call it or fold."""
    actions = [server_msg(sng_turn(hand, "fen", hand.bets["me"], 2 * SNG_BB, hand.stacks["fen"] + hand.bets["fen"]),
                          delay=DELAY // 2),
               server_msg(hand.bid(18, "fen", hand.stacks["fen"] + hand.bets["fen"]), delay=DELAY, record=number)]
    # Even or behind, Fen's all-in covers the player's whole stack: a call
    # goes all in, so the server sends -1 and offers all in (to the whole
    # stack) or fold. Ahead, the player calls Fen's all-in or folds; with
    # nobody left to act there is nothing to raise either way.
    mine = hand.stacks["me"] + hand.bets["me"]
    if standing(phase) == "ahead":
        turn = sng_turn(hand, "me", hand.bets["fen"], 0, 0)
    else:
        turn = sng_turn(hand, "me", -1, 0, mine, highest=hand.bets["fen"])
    actions += [server_msg(turn, delay=DELAY // 2), idle(SNG_TABLE)]
    return actions


def sng_next(button):
    return "me" if button == "fen" else "fen"


def sng_fold_steps(button, phase, stage, hand, lost):
    """The player folds: Fen takes what was put in (a cue that settles the
    stacks), then the next hand is dealt."""
    state = sng_state(button, phase, stage)
    fen_wins = hand.pot()
    actions = [server_msg(sng_msg(10, IdPlayer=ME, Value=0, Value2=var(SNG_ME) - lost), record=SNG_NUMBER),
               server_msg(sng_msg(27, Pots=[{"Amount": fen_wins}]),
                          sng_msg(30, Pot={"Amount": fen_wins, "Winners": [
                              {"IdPlayer": FEN, "HandResult": 0, "Cards": [], "MoneyWin": fen_wins}], "Loosers": []}),
                          sng_msg(31, IdPlayer=FEN, Value=fen_wins, Value2=var(SNG_FEN) + lost),
                          delay=DELAY, record=SNG_NUMBER),
               server_msg(sng_msg(81), delay=2500, record=SNG_NUMBER)]
    actions += recorded_hand(SNG_NUMBER, ME_CARDS)
    return [cue_step(f"sng fold {state}", f"The player folds ({button} on the button, {phase}, {stage}): Fen "
                                          "takes what was put in.", actions,
                     set_={SNG_ME: var(SNG_ME) - lost, SNG_FEN: var(SNG_FEN) + lost}),
            {"comment": f"The player folds ({button} on the button, {phase}, {stage}); the next hand is dealt.",
             "when": {SNG_STATE: state}, "expect": {"type": 13, "IdTable": SNG_TABLE, "Value2": -1},
             "repeat": True, "actions": [cue(f"sng fold {state}"), cue(f"sng deal {sng_next(button)}")]}]


def sng_showdown(pot, mine_after, number=SNG_NUMBER):
    """Fen's cards, the board run out, the player's aces win the pot, the
    hand's end and its record (of the hand numbered number)."""
    board = cards(SNG_BOARD)
    my_best = best_hand(ME_CARDS + " " + SNG_BOARD)
    fen_best = best_hand(FEN_CARDS + " " + SNG_BOARD)
    assert my_best[0] > fen_best[0]
    actions = [server_msg(sng_msg(27, Pots=[{"Amount": pot}]), sng_msg(24, IdPlayer=FEN, Cards=cards(FEN_CARDS)),
                          delay=DELAY, record=number),
               *[server_msg(sng_msg(4, Value=BOARD_STATUS[street], AllCards=board[:BOARD_CARDS[street]]),
                            hand_type(SNG_TABLE, held_at(ME_CARDS, SNG_BOARD, street)), delay=DELAY * 2,
                            record=number)
                 for street in ("flop", "turn", "river")],
               server_msg(sng_msg(4, Value=6, AllCards=board),
                          sng_msg(30, Pot={"Amount": pot,
                                           "Winners": [{"IdPlayer": ME, "HandResult": my_best[0][0],
                                                        "Cards": cards(my_best[1]), "MoneyWin": pot}],
                                           "Loosers": [{"IdPlayer": FEN, "HandResult": fen_best[0][0],
                                                        "Cards": cards(fen_best[1])}]}),
                          sng_msg(32, IdPlayer=ME, Value=pot, Value2=mine_after, Cards=cards(my_best[1])),
                          delay=DELAY, record=number),
               server_msg(sng_msg(81), delay=2500, record=number)]
    return actions + recorded_hand(number, ME_CARDS)


def sng_call_steps(button, phase):
    """The player calls Fen's all-in and wins the showdown: the tournament,
    or (behind) double the chips and the next hand."""
    mine = var(SNG_ME)
    state = sng_state(button, phase, "call")
    # Behind, the player's stack is all that is called; even or ahead, Fen's.
    called = mine if standing(phase) == "behind" else var(SNG_FEN)
    returned = var(SNG_FEN) - called
    actions = [server_msg(sng_msg(16, IdPlayer=ME, Value=called, Value2=mine - called), record=SNG_NUMBER)]
    if standing(phase) == "behind":
        actions.append(server_msg(sng_msg(26, IdPlayer=FEN, Value=returned, Value2=returned), delay=DELAY,
                                  record=SNG_NUMBER))
    actions += sng_showdown(called * 2, mine + called)
    showdown = cue_step(f"sng showdown {state}", f"The player calls Fen's all-in ({button} on the button, "
                                                 f"{phase}) and wins with two aces.", actions,
                        set_={SNG_ME: mine + called, SNG_FEN: returned})
    return [showdown, {"comment": f"The player calls Fen's all-in ({button} on the button, {phase}), wins the "
                                  "showdown and the tournament (or, behind, doubles up for the next hand).",
                       "when": {SNG_STATE: state}, "expect": {"type": 13, "IdTable": SNG_TABLE}, "repeat": True,
                       "actions": [cue(f"sng showdown {state}"), cue(f"sng after {button}")]}]


def sng_short_steps(button, short, covered):
    """A stack too short for the big blind is all in with the blind: short
    names whose ("me" or "fen"). covered: the other's blind covers it, and
    what is over comes back; otherwise Fen calls it, or the player is asked
    to call it or fold. The aces win the showdown."""
    hand = SngHand()
    tall = other(short)
    blind = {button: SNG_SB, other(button): SNG_BB}
    in_pot = var(SNG_ME) if short == "me" else var(SNG_FEN)

    def blinds(h):
        bids = {short: h.bid(12 if short == button else 13, short, in_pot),
                tall: h.bid(12 if tall == button else 13, tall, blind[tall])}
        return [bids[button], bids[other(button)]]

    phase = "short" if short == "me" else "fenshort"
    name = f"{phase}{'' if covered else ' call'}"
    actions = sng_deal_start(button, hand, blinds)
    mine_after = var(SNG_ME) * 2 if short == "me" else var(SNG_ME) + var(SNG_FEN)
    settled = {SNG_ME: mine_after, SNG_FEN: var(SNG_FEN) - var(SNG_ME) if short == "me" else Amount()}
    steps = []
    if covered:
        back = Amount(blind[tall]) - in_pot
        actions.append(server_msg(sng_msg(26, IdPlayer=who_id(tall), Value=back, Value2=hand.stacks[tall] + back),
                                  delay=DELAY, record=SNG_DEALT))
    elif tall == "fen":
        actions.append(server_msg(hand.bid(16, "fen", in_pot), delay=DELAY, record=SNG_DEALT))
    else:
        # Fen is all in for more than the player's small blind: call or fold.
        actions += [server_msg(sng_turn(hand, "me", in_pot, 0, 0), delay=DELAY // 2), idle(SNG_TABLE)]
        state = sng_state(button, name, "call")
        steps += sng_fold_steps(button, name, "call", hand, SNG_SB)
        called = [server_msg(hand.bid(16, "me", in_pot), record=SNG_NUMBER)]
        steps.append(cue_step(f"sng showdown {state}", f"The player calls Fen's short all-in ({button} on the "
                                                       "button) and wins with two aces.",
                              called + sng_showdown(in_pot * 2, mine_after), set_=settled))
        steps.append({"comment": f"The player calls Fen's short all-in ({button} on the button) and wins the "
                                 "tournament.",
                      "when": {SNG_STATE: state}, "expect": {"type": 13, "IdTable": SNG_TABLE}, "repeat": True,
                      "actions": [cue(f"sng showdown {state}"), cue(f"sng after {button}")]})
        return [cue_step(f"sng deal {button} {name}",
                         f"A sit-and-go hand, {button} on the button, Fen all in with less than the big blind.",
                         actions, set_={SNG_HANDS: var(SNG_HANDS) + 1, SNG_STATE: state})] + steps
    # Nobody has anything left to decide: the board is run out at once (the
    # route that dealt the hand goes on after it).
    return [cue_step(f"sng deal {button} {name}",
                     f"A sit-and-go hand, {button} on the button, {'the player' if short == 'me' else 'Fen'} all "
                     "in with less than the big blind; the aces win the showdown.",
                     actions + sng_showdown(in_pot * 2, mine_after, SNG_DEALT),
                     set_=dict(settled, **{SNG_HANDS: var(SNG_HANDS) + 1, SNG_STATE: ""}))]


def sng_routes():
    """Where the next hand goes, by the stacks: a stack short of the big
    blind is all in with it; behind (less than the starting chips), the
    player's call of Fen's all-in is all in too; ahead it takes all of
    Fen's chips; even, both. After a showdown the tournament ends when Fen
    has nothing left."""
    steps = []
    for button in ("fen", "me"):
        # Folded down to nothing: the player is out, second.
        steps.append(cue_step(f"sng deal {button}", "The player has no chips left: the tournament is lost.",
                              [cue("sng lost"), cue("lobby list"), sng_lobby(2, 1)], when={SNG_ME: {"below": 1}}))
        routes = []
        if button == "fen":
            routes += [({SNG_ME: {"below": SNG_SB}}, "short"), ({SNG_ME: {"below": SNG_BB}}, "short call"),
                       ({SNG_FEN: {"below": SNG_BB}}, "fenshort")]
        else:
            routes += [({SNG_ME: {"below": SNG_BB}}, "short"), ({SNG_FEN: {"below": SNG_SB}}, "fenshort"),
                       ({SNG_FEN: {"below": SNG_BB}}, "fenshort call"), ({SNG_ME: {"below": LOW}}, "behind low"),
                       ({SNG_FEN: {"below": LOW}}, "ahead low")]
        routes += [({SNG_ME: {"below": SNG_CHIPS}}, "behind"), ({SNG_FEN: {"below": SNG_CHIPS}}, "ahead"),
                   (None, "even")]
        for when, phase in routes:
            dealt = [cue(f"sng deal {button} {phase}")]
            if phase in ("short", "short call", "fenshort"):
                # Played out at once, with nothing to decide: then the next.
                dealt.append(cue(f"sng after {button}"))
            steps.append(cue_step(f"sng deal {button}", f"The next hand, {button} on the button: {phase}.", dealt,
                                  when=when))
        steps.append(cue_step(f"sng after {button}", "Fen has no chips left: the tournament is won.",
                              [cue("sng won"), cue("lobby list"), sng_lobby(2, 1)], when={SNG_FEN: {"below": 1}}))
        steps.append(cue_step(f"sng after {button}", "Fen has chips left: the next hand.",
                              [cue(f"sng deal {sng_next(button)}")]))
    return steps


def sng_final_places(winner):
    """The tournament's end as its watchers get it: the final places, the
    winner holding every chip, nobody at a table; then the tournament
    completed."""
    loser = "fen" if winner == "me" else "me"
    names = {"me": text(LOGIN), "fen": "Fen"}
    players = [{"IdPlayer": who_id(who), "IdTable": 0, "Name": names[who], "NbChips": PRIZE if who == winner else 0,
                "PositionEnded": place, "EndingPrice": PRIZE if who == winner else 0}
               for place, who in ((1, winner), (2, loser))]
    return [{"response": "TournamentInformation",
             "payload": written({"IdTournament": SNG, "NbPlayerRegistered": 2, "Players": players,
                                 "Prizes": [{"Position": 1, "Percentage": 100, "Amount": PRIZE}]}),
             "delayMs": DELAY},
            sng_lobby(5, 2)]


def sng_won_steps():
    """The tournament's end: the result and its prize, the tables closed,
    the final places and the tournament completed. The next Heads-up Turbo
    then takes registrations: the step that ends it asks for the lobby's
    list again (demo.json sends it when the sit-and-go tab shows) and tells
    the lobby of the new one."""
    won = [server_msg({"MsgType": 51, "MsgTypeLog": "TournamentEndResult", "IdPlayer": ME, "IdTournament": SNG,
                       "Value": 1, "Value2": PRIZE, "PlayerData": written({"Id": ME, "Name": text(LOGIN)})},
                      {"MsgType": 2, "MsgTypeLog": "GameEnd", "IdTournament": SNG},
                      *balances(AVAILABLE + PRIZE), delay=DELAY)] + sng_final_places("me")
    lost = [server_msg({"MsgType": 51, "MsgTypeLog": "TournamentEndResult", "IdPlayer": ME, "IdTournament": SNG,
                        "Value": 2, "Value2": 0, "PlayerData": written({"Id": ME, "Name": text(LOGIN)})},
                       {"MsgType": 2, "MsgTypeLog": "GameEnd", "IdTournament": SNG}, delay=DELAY)] + \
        sng_final_places("fen")
    next_one = {SNG_STATE: "", SNG_REGISTERED: "0", SNG_ROUND: var(SNG_ROUND) + 1}
    return [cue_step("sng won", "The player wins the tournament and its prize.", won,
                     set_=dict(next_one, **{WALLET: var(WALLET) + PRIZE})),
            cue_step("sng lost", "The player is out of the tournament, second, without a prize.", lost,
                     set_=next_one)]


def sng_steps_for(button, phase):
    hand, deal = sng_deal(button, phase)
    steps = [deal]
    if button == "fen":
        return steps + sng_fold_steps(button, phase, "call", hand, SNG_BB) + sng_call_steps(button, phase)
    # The player on the button acts first: a fold gives up the small blind;
    # a call or raise meets Fen's all-in, to call or fold.
    steps += sng_fold_steps(button, phase, "open", hand, SNG_SB)
    for kind in (16, 17):
        after = SngHand()
        after.bets = {"me": Amount(SNG_SB), "fen": Amount(SNG_BB)}
        after.stacks = {"me": var(SNG_ME) - SNG_SB, "fen": var(SNG_FEN) - SNG_BB}
        opened = [server_msg(after.bid(kind, "me", var(SNG_BET)), record=SNG_NUMBER)]
        expect = {"type": 13, "IdTable": SNG_TABLE}
        if kind == 16:
            expect["Value2"] = SNG_BB
        steps.append({"comment": f"The player on the button, {phase}, {'calls' if kind == 16 else 'raises'}; Fen "
                                 "goes all in.",
                      "when": {SNG_STATE: sng_state(button, phase, "open")}, "expect": expect, "repeat": True,
                      "keep": {SNG_BET: "Value2"}, "set": {SNG_STATE: sng_state(button, phase, "call")},
                      "actions": opened + fen_all_in(after, phase)})
    return steps + sng_fold_steps(button, phase, "call", after, var(SNG_BET)) + sng_call_steps(button, phase)


def sit_and_go():
    registered = {SNG_REGISTERED: "1"}
    summary = {"Id": SNG, "Name": "Heads-up Turbo", "Type": 2, "Variant2": 1, "Limit": 2, "Currency": CURRENCY,
               "MaxPlayers": 2, "MinPlayers": 2, "NbPlayerRegistered": 2, "EntryFee": ENTRY_FEE,
               "TournamentStartupChips": SNG_CHIPS, "TournamentNbSeatsPerTable": 2, "BlindStart": SNG_BB,
               "PeriodDuration": 3}
    steps = [
        {"comment": "Watching Heads-up Turbo while registered: both players at table 2021.",
         "expect": {"type": 120, "IdTournament": SNG, "Value2": 1}, "when": registered, "repeat": True,
         "actions": [sng_information(True)]},
        {"comment": "Watching Heads-up Turbo before registering: Fen waits for a second player; the balances.",
         "expect": {"type": 120, "IdTournament": SNG, "Value2": 1}, "repeat": True,
         "actions": [sng_information(False), server_msg(*balances(AVAILABLE))]},
        {"comment": "Registering: the entry fee is paid, the tournament is full and starts; its details seat both "
                    "players at table 2021.",
         "expect": {"type": 121, "IdTournament": SNG, "Value2": 1}, "repeat": True,
         "set": assigned({SNG_REGISTERED: "1", WALLET: var(WALLET) - ENTRY_FEE}),
         "actions": [server_msg(*balances(AVAILABLE - ENTRY_FEE)),
                     {"response": "TournamentSummary", "payload": summary}, sng_lobby(3, 2)]},
        {"comment": "The blind structure of Heads-up Turbo.",
         "expect": {"type": 127, "IdTournament": SNG}, "repeat": True,
         "actions": [{"response": "BlindInformation", "payload": {"IdTournament": SNG, "Blinds": [
             {"Blind": SNG_SB, "Ante": 0, "PeriodStartMinutes": 0, "Period": 3},
             {"Blind": SNG_BB, "Ante": 0, "PeriodStartMinutes": 3, "Period": 3},
             {"Blind": 2 * SNG_BB, "Ante": 5, "PeriodStartMinutes": 6, "Period": 3}]}}]},
        {"comment": "Unregistering before the start: registered no more, the entry fee back.",
         "expect": {"type": 121, "IdTournament": SNG, "Value2": 0}, "when": registered, "repeat": True,
         "set": assigned({SNG_REGISTERED: "0", WALLET: var(WALLET) + ENTRY_FEE}),
         "actions": [server_msg(*balances(AVAILABLE + ENTRY_FEE)), sng_lobby(2, 1)]},
        {"comment": "The player joins the tournament's table: its snapshot and the level's blinds, then the first "
                    "hand, Fen on the button.",
         "expect": {"type": 104, "IdTable": SNG_TABLE}, "when": dict(registered, **{SNG_STATE: ""}), "repeat": True,
         "keep": {SNG_ME: {"$": [SNG_CHIPS]}, SNG_FEN: {"$": [SNG_CHIPS]}},
         "actions": [server_msg({"MsgType": 0, "IdTable": SNG_TABLE,
                                 "Info": {"Id": SNG_TABLE, "IdTournament": SNG, "HandNumber": written(SNG_NUMBER),
                                          "Players": written([
                                              {"Id": ME, "Name": text(LOGIN), "Money": SNG_CHIPS, "Status": 1},
                                              {"Id": FEN, "Name": "Fen", "Money": SNG_CHIPS, "Status": 1}])}},
                                sng_msg(52, IdTournament=SNG, Value=1, Value2=SNG_SB, Value3=0)),
                     cue("sng deal fen")]},
    ]
    steps += sng_won_steps()
    steps += sng_routes()
    for button in ("fen", "me"):
        for phase in PHASES + (["behind low", "ahead low"] if button == "me" else []):
            steps += sng_steps_for(button, phase)
        for short in ("me", "fen"):
            # Only the player's small blind falls short of Fen's all-in
            # (Fen's own small blind is called, the big blinds cover).
            steps += sng_short_steps(button, short, covered=True)
            if (short == "me") == (button == "fen"):
                steps += sng_short_steps(button, short, covered=False)
    return {
        "description": "The demo's sit-and-go, played in front of demo.json (scripts/run starts it): open Heads-up "
                       "Turbo from the sit-and-go tab and register; the tournament starts at once against Fen, who "
                       "goes all in every hand. Calling wins it (two aces against king-queen; behind after folds, "
                       "a call doubles the player up first), folding deals the next hand, the button changing "
                       "hands; letting the turn time run out folds. A stack short of the big blind is all in with "
                       "it; folding the last chip ends the tournament in second place. At the end the result, the "
                       "final places and stacks and the tournament completed; the next Heads-up Turbo, an id of "
                       "its own, then takes registrations. Every hand is recorded for the hand history. "
                       "Written by tools/demo-scenarios.py.",
        "steps": steps,
    }


def write(name, result):
    # One step a line: the file stays readable and a third of the size.
    out = pathlib.Path(__file__).resolve().parent.parent / "tests" / "scenarios" / name
    lines = ["{", '  "description": ' + json.dumps(result["description"]) + ","]
    if "records" in result:
        lines.append('  "records": ' + json.dumps(result["records"], separators=(",", ":")) + ",")
    lines.append('  "steps": [')
    lines.append(",\n".join("    " + json.dumps(written(step), separators=(",", ":")) for step in result["steps"]))
    lines += ["  ]", "}"]
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    write("cash-table.json", scenario())
    write("sit-and-go.json", sit_and_go())
