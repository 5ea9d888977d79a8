#!/usr/bin/env python3
"""Writes the demo's dealing tables: tests/scenarios/cash-table.json, the cash
table Amber, and tests/scenarios/sit-and-go.json, the heads-up sit-and-go.

The scripted server answers requests; it has no dealer of its own. So every
way the player can act through a hand is written out here, as a room would
play it: the button moves one seat a hand with the blinds after it, hand
numbers count on, the player sits under the name of the login, and stacks
carry from hand to hand (chips are added only when the player asks).

Amber seats Ada, Bo, Cyrano, Di and Eve; the player takes one of the four
free seats between them. A hand is written once for each place of the button
around the player (six hands take turns, the player on the button first when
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

Cedar, Dune, Esker, Fern, Grove and Heath wait for players: joined, each shows
its seats; a free seat taken and bought in seats the player there, and
leaving the seat or the table (or logging out) stands him up with the chips.
Each keeps its own variables, so the player may sit at all of them at once
with Amber, as a regular plays several tables.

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

TABLE = 101  # Amber, a cash table of the demo lobby
ME = 1001
SB, BB = 10, 20
BALANCE = 250000  # the login's 2,500.00, as demo.json gives it
CURRENCY = 1  # the demo chips
DELAY = 700  # between one player's action and the next
TURN_SECONDS = 15  # each turn's time; the server folds a player who lets it run out
NAMES = {2001: "Ada", 2003: "Bo", 2005: "Cyrano", 2007: "Di", 2009: "Eve"}
SEATS = {2001: 0, 2003: 2, 2005: 4, 2007: 6, 2009: 8}
# The opponents' stacks when the demo starts, each deep enough to call the
# largest buy-in.
BASE = {2001: 42500, 2003: 36000, 2005: 45075, 2007: 51500, 2009: 30000}
FIRST_HAND = 4712  # the number of the first hand dealt; the snapshot shows the one before
FREE_SEATS = [seat for seat in range(9) if seat not in SEATS.values()]

# The server's variables the demo shares between its files: the login's name
# (kept by demo.json's login step), the available balance's change since the
# login ("wallet"), and whether the player sits at Amber ("amber.seated", 1
# or 0, which demo.json's lobby lists count).
LOGIN = "login"
WALLET = "wallet"
SEATED = "amber.seated"
# The hand's state ("" while no hand waits for the player) and the rest of
# Amber's variables.
STATE = "amber"
SEAT = "amber.seat"  # the player's seat, "" when not seated
BUTTON = "amber.button"  # the seat of the last hand's button
HANDS = "amber.hands"  # hands dealt so far
WAITING = "amber.waiting"  # "1" while the seat waits for chips to play on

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


def best_hand(text_):
    """The best hand of the cards (two to seven): its rank (category first),
    and its cards as the server names a player's hand with them."""
    held = text_.split()
    if len(held) < 5:
        values = [value_of(c) for c in held]
        ordered = sorted(held, key=lambda c: (values.count(value_of(c)), value_of(c)), reverse=True)
        return ((2 if len(set(values)) < len(values) else 1), []), " ".join(ordered)
    rank, ordered = max(five_card_rank(list(five)) for five in itertools.combinations(held, 5))
    return rank, " ".join(ordered)


def held_at(mine, board, street):
    """The player's cards and the board as far as the street has dealt it."""
    return " ".join((mine + " " + board).split()[:2 + BOARD_CARDS[street]])


def preflop(table):
    """The betting round before the flop begins, as the cards are dealt."""
    return msg(4, table=table, Value=2)


def hand_type(table, held):
    """The player's hand as it stands (the server tells the player alone)."""
    (category, _), shown = best_hand(held)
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


def msg(kind, table=TABLE, **fields):
    m = {"MsgType": kind, "MsgTypeLog": TYPE_NAMES[kind], "IdTable": table}
    m.update(written(fields))
    return m


def balances(available, on_tables):
    """The player's balances: available, and at the tables (on_tables at
    Amber, and what he has at the tables that wait for players)."""
    return [{"MsgType": 1003, "MsgTypeLog": "PlayerBalance", "IdPlayer": ME, "Value": written(available),
             "Value2": CURRENCY, "Values": [1]},
            {"MsgType": 1003, "MsgTypeLog": "PlayerBalance", "IdPlayer": ME,
             "Value": written(Amount.of(on_tables) + AT_WAITING_TABLES),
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


def fold_request(table=TABLE):
    return "{type : 13, IdTable : '%d', Value2 : '-1'}" % table


def idle(table=TABLE):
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


# ---- Amber's hands

# Each hand: the player's and the opponent's cards, the board, who wins a
# showdown and the hand types (a category number each).
PLANS = [
    {"mine": "As Ks", "his": "Qh Jd", "board": "Ad 7c 2h 9s 4c"},
    {"mine": "9h 9c", "his": "Kd Kc", "board": "Kh 5s 3d 8c 2s"},
    {"mine": "Qc Jc", "his": "Ah 8d", "board": "Tc 9d 4c Ks 2h"},
]
# The opponent's action before the player's on each street after the flop,
# when he is first to act: a bet of that much, or 0 for a check.
BETS = {"flop": 40, "turn": 80, "river": 0}
STREETS = ["preflop", "flop", "turn", "river"]
BOARD_STATUS = {"flop": 3, "turn": 4, "river": 5}
BOARD_CARDS = {"flop": 3, "turn": 4, "river": 5}
PLACES = 6  # the player and the five opponents
# A real server deals a short stack all in; this one has no side pots, so no
# stack may run short in a hand. The largest raise the player is offered
# keeps back what the rest of the hand may ask of him: the opponent's bets
# of the later streets, each met with a raise at least as large as the
# smallest one (to 80 over the flop's 40, to 160 over the turn's 80, a bet of
# a big blind on the river).
KEPT = {"preflop": 80 + 160 + BB, "flop": 160 + BB, "turn": BB, "river": 0}
# So the player is dealt in with at least this much (the smallest raise before
# the flop, to two big blinds, and what it keeps back); with less the seat
# waits for chips.
SHORT = 2 * BB + KEPT["preflop"]
# An opponent tops up his stack with REBUY below OPPONENT_SHORT, more than a
# pot-limit hand can take from him (a raise to the pot on every street
# against his bets: under 41.00).
OPPONENT_SHORT = 5000
REBUY = 20000


def stack_var(place):
    return f"amber.stack.P{place}"


def bet_var(street):
    return f"amber.bet.{street}"


def player_id(place):
    return ME if place == 0 else var(f"amber.id.P{place}")


def player_name(place):
    return text(LOGIN) if place == 0 else text(f"amber.name.P{place}")


HAND_NUMBER = FIRST_HAND - 1 + var(HANDS)  # once the hand is dealt
DEALT_NUMBER = FIRST_HAND + var(HANDS)  # while it is being dealt


class Config:
    """One of the six hands: the button at place b clockwise from the player."""

    def __init__(self, b):
        self.b = b
        self.sb = (b + 1) % PLACES
        self.bb = (b + 2) % PLACES
        self.rival = self.bb if self.bb != 0 else self.sb
        self.plan = PLANS[b % len(PLANS)]
        self.name = f"b{b}"
        self.next = Config.name_of((b + 1) % PLACES)
        self.preflop_order = [(b + 3 + i) % PLACES for i in range(PLACES)]
        self.postflop_order = [(b + 1 + i) % PLACES for i in range(PLACES)]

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
        self.start = {p: var(stack_var(p)) for p in range(PLACES)}
        self.stacks = dict(self.start)
        self.bets = {p: Amount() for p in range(PLACES)}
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
        return msg(21, IdPlayer=player_id(player), Value=to_call, Value2=minimum_raise, Value3=stack + bet - kept,
                   Values=[stack, bet, 0, pot_raise(self.pot, to_call, bet), to_call, TURN_SECONDS])

    def collect(self):
        self.bets = {p: Amount() for p in range(PLACES)}
        return msg(27, Pots=[{"Amount": self.pot}])

    def net(self):
        """Each stack's change over the hand."""
        return {p: self.stacks[p] - self.start[p] for p in range(PLACES)}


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


def acts(hand, player, kind, total, to_call, number=HAND_NUMBER):
    """An opponent's turn, then a moment later the action."""
    minimum = at_least(Amount.of(to_call) * 2, BB)
    return [server_msg(hand.turn(player, to_call, minimum), delay=DELAY // 2),
            server_msg(hand.bid(kind, player, total), delay=DELAY, record=number)]


def my_turn(hand, street, to_call, minimum_raise):
    return [server_msg(hand.turn(0, to_call, minimum_raise, KEPT[street]), delay=DELAY // 2), idle()]


def seated_players(hand):
    """The replay's seats: who sat where with what, as the hand began."""
    config = hand.config
    return [{"MsgType": INFO_PLAYER, "MsgTypeLog": "InfoPlayer", "IdTable": TABLE,
             "PlayerData": written({"Id": player_id(p), "Name": player_name(p), "Money": hand.start[p],
                                    "Rank": var(f"amber.seat.P{p}"), "Status": 1})}
            for p in range(PLACES)]


def deal_step(config):
    """The start of a hand, up to the player's first turn."""
    hand = Hand(config)
    plan = config.plan
    number = DEALT_NUMBER
    events = [{"MsgType": INFO_CURRENCY, "MsgTypeLog": "InfoCurrency", "IdTable": TABLE, "Value": CURRENCY}]
    events += seated_players(hand)
    actions = [cue(f"rebuy P{p}") for p in range(1, PLACES)]
    actions += [{"record": "events", "at": written(number), "values": events},
                server_msg(msg(20, IdPlayer=player_id(config.b)), msg(3, Value=number, Values=[0, 9]),
                           record=number),
               server_msg(hand.bid(12, config.sb, SB), hand.bid(13, config.bb, BB), delay=DELAY, record=number)]
    mine = msg(22, IdPlayer=ME, AllCards=cards(plan["mine"]))
    mine["MsgTypeLog"] = MY_CARDS
    dealt = [preflop(TABLE), mine] + [msg(22, IdPlayer=player_id(p), Cards=[{}, {}]) for p in range(1, PLACES)]
    dealt.append(hand_type(TABLE, plan["mine"]))
    actions.append(server_msg(*dealt, delay=DELAY, record=number))
    for p in config.preflop_order:
        if p == 0:
            break
        if p == config.rival:
            # The small blind completes against the player's big blind.
            actions += acts(hand, p, 16, BB, BB, number)
        else:
            actions += acts(hand, p, 10, hand.bets[p], BB, number)
    actions += my_turn(hand, "preflop", BB, 2 * BB)
    return hand, cue_step(f"deal {config.name}",
                          f"Hand {config.name}: the button at place {config.b} clockwise from the player, the blinds "
                          f"after it; the cards; the players before the player act.",
                          actions, set_={HANDS: var(HANDS) + 1, BUTTON: var(f"amber.seat.P{config.b}"),
                                         STATE: config.state("preflop")})


def fold_cue(config, street, hand):
    """The player folded: the others act out the round, the opponent takes the pot."""
    plan = config.plan
    after = hand.copy()
    actions = [server_msg(after.bid(10, 0, after.bets[0]), record=HAND_NUMBER)]
    if street == "preflop":
        for p in config.preflop_order[config.preflop_order.index(0) + 1:]:
            if p != config.rival and p not in after.folded and len(set(range(PLACES)) - after.folded) > 1:
                actions += acts(after, p, 10, after.bets[p], BB)
    actions.append(server_msg(after.collect(), delay=DELAY, record=HAND_NUMBER))
    won = after.pot
    rival = config.rival
    after.stacks[rival] = after.stacks[rival] + won
    actions.append(server_msg(
        msg(30, Pot={"Amount": won, "Winners": [{"IdPlayer": player_id(rival), "HandResult": 0, "Cards": [],
                                                  "MoneyWin": won}], "Loosers": []}),
        msg(31, IdPlayer=player_id(rival), Value=won, Value2=after.stacks[rival]), delay=DELAY, record=HAND_NUMBER))
    actions.append(server_msg(msg(81), delay=2500, record=HAND_NUMBER))
    actions += recorded_hand(HAND_NUMBER, plan["mine"])
    return cue_step(f"fold {config.state(street)}",
                    f"Hand {config.name}, {street}: the player folds; the others act out the round and the "
                    f"opponent takes the pot; the stacks are kept.",
                    actions, set_={stack_var(p): var(stack_var(p)) + change for p, change in after.net().items()})


def showdown_cue(config, hand):
    plan = config.plan
    after = hand.copy()
    board = cards(plan["board"])
    rival = config.rival
    mine = best_hand(plan["mine"] + " " + plan["board"])
    his = best_hand(plan["his"] + " " + plan["board"])
    (winner, best), (loser, worst) = ((0, mine), (rival, his)) if mine[0] > his[0] else ((rival, his), (0, mine))
    actions = [server_msg(after.collect(), msg(4, Value=6, AllCards=board),
                          msg(24, IdPlayer=player_id(rival), Cards=cards(plan["his"])), delay=DELAY,
                          record=HAND_NUMBER)]
    won = after.pot
    after.stacks[winner] = after.stacks[winner] + won
    pot = {"Amount": won,
           "Winners": [{"IdPlayer": player_id(winner), "HandResult": best[0][0], "Cards": cards(best[1]),
                        "MoneyWin": won}],
           "Loosers": [{"IdPlayer": player_id(loser), "HandResult": worst[0][0], "Cards": cards(worst[1])}]}
    actions.append(server_msg(msg(30, Pot=pot), msg(32, IdPlayer=player_id(winner), Value=won,
                                                     Value2=after.stacks[winner], Cards=cards(best[1])),
                              delay=DELAY, record=HAND_NUMBER))
    line = "nice hand" if winner == 0 else "sorry, had it"
    actions.append(server_msg(msg(1001, IdPlayer=player_id(rival), Text=line,
                                  PlayerData={"Id": player_id(rival), "Name": player_name(rival)}), delay=DELAY))
    actions.append(server_msg(msg(81), delay=2500, record=HAND_NUMBER))
    actions += recorded_hand(HAND_NUMBER, plan["mine"])
    return cue_step(f"showdown {config.name}",
                    f"Hand {config.name}: the showdown; the stacks are kept.", actions,
                    set_={stack_var(p): var(stack_var(p)) + change for p, change in after.net().items()})


def street_cue(config, street, hand):
    """The board of a street, then the player's turn (after the opponent's
    bet or check when he acts first). Returns the step and the hand at the
    player's turn with what the player must call."""
    after = hand.copy()
    board = cards(config.plan["board"])[:BOARD_CARDS[street]]
    actions = [server_msg(after.collect(), msg(4, Value=BOARD_STATUS[street], AllCards=board),
                          hand_type(TABLE, held_at(config.plan["mine"], config.plan["board"], street)), delay=DELAY,
                          record=HAND_NUMBER)]
    to_call = 0
    if config.first(street) == config.rival:
        to_call = BETS[street]
        actions += acts(after, config.rival, 15 if to_call else 14, to_call, 0)
    actions += my_turn(after, street, to_call, 2 * to_call if to_call else BB)
    step = cue_step(f"{street} {config.name}", f"Hand {config.name}: the {street} and the player's turn.", actions,
                    set_={STATE: config.state(street)})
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
            actions.append(server_msg(after.bid(14 if checks else 16, 0, to_call), record=HAND_NUMBER))
        else:
            actions.append(server_msg(after.bid(17 if to_call else 15, 0, chosen), record=HAND_NUMBER))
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
    waits = cue_step(f"deal {config.name}",
                     f"Hand {config.name} finds the player's stack too short to play: no hand is dealt, and the "
                     f"seat asks for chips.",
                     [server_msg(msg(46, Value=var(SEAT), Value2=60,
                                     PlayerData={"Id": ME, "Name": text(LOGIN), "Money": var(stack_var(0)),
                                                 "Status": 6}))],
                     set_={STATE: "", WAITING: "1"}, when={stack_var(0): {"below": SHORT}})
    steps = [waits, deal]
    next_deal = cue(f"deal {config.next}", delay=1500)
    hand, to_call = first, BB
    for index, street in enumerate(STREETS):
        state = config.state(street)
        last = street == "river"
        steps.append(fold_cue(config, street, hand))
        when = {STATE: state}
        steps.append({"comment": f"Hand {config.name}, {street}: the player folds; the next hand is dealt.",
                      "when": when, "expect": {"type": 13, "IdTable": TABLE, "Value2": -1}, "repeat": True,
                      "actions": [cue(f"fold {state}"), next_deal]})
        for kind, expect in ((11, {"Value2": 7}), (105, {})):
            steps.append({"comment": f"Hand {config.name}, {street}: the player leaves the "
                                     f"{'seat' if kind == 11 else 'table'}: the hand is folded and the player "
                                     f"stands up with the chips.",
                          "when": when, "expect": {"type": kind, "IdTable": TABLE, **expect}, "repeat": True,
                          "set": {STATE: ""},
                          "actions": [cue(f"fold {state}"), cue("unseat"), cue("amber details")]})
        paths = decision(config, street, hand, to_call)
        owed = to_call
        after = paths["c"][1]
        if not last:
            street_step, hand, to_call = street_cue(config, STREETS[index + 1], after)
            following = [cue(f"{STREETS[index + 1]} {config.name}")]
            steps.append(street_step)
        else:
            steps.append(showdown_cue(config, after))
            following = [cue(f"showdown {config.name}"), next_deal]
        what = {"c": "calls or checks", "r": "raises or bets"}
        for choice in ("c", "r"):
            expect = {"type": 13, "IdTable": TABLE}
            if choice == "c":
                expect["Value2"] = owed
            steps.append({"comment": f"Hand {config.name}, {street}: the player {what[choice]}"
                                     + (" (the opponent calls the amount chosen)" if choice == "r" else "") + ".",
                          "when": when, "expect": expect, "repeat": True, "keep": {bet_var(street): "Value2"},
                          "actions": paths[choice][0] + following})
    return steps


def order_from(seat):
    """The seats clockwise from the player's: the player first."""
    taken = sorted(list(SEATS.values()) + [seat])
    start = taken.index(seat)
    return [taken[(start + i) % len(taken)] for i in range(PLACES)]


def owner(seat):
    return next((p for p, s in SEATS.items() if s == seat), None)


def opponent_stack(player):
    return BASE[player] + var(f"amber.won.{player}")


def snapshot_players(seated_at=None, dealer=None):
    """Amber's seats: the opponents with their stacks, and the player when
    seated (then the stacks are the seated hand's)."""
    players = []
    places = {s: p for p, s in enumerate(order_from(seated_at))} if seated_at is not None else {}
    for seat in range(9):
        player = owner(seat)
        if seat == seated_at:
            players.append({"Id": ME, "Name": text(LOGIN), "Money": var(stack_var(0)), "Status": 1})
        elif player is None:
            players.append({"Id": 0})
        else:
            money = var(stack_var(places[seat])) if seated_at is not None else opponent_stack(player)
            entry = {"Id": player, "Name": NAMES[player], "Money": money, "Status": 1}
            if seat == dealer:
                entry["IsDealer"] = True
            players.append(entry)
    return written(players)


def lobby_ring(players):
    return {"response": "LiveLobbyRing",
            "payload": {"IdTable": TABLE, "NbPlayers": players, "AveragePot": 120, "WaitingList": 0}}


def seating_steps():
    steps = []
    for seat in range(9):
        dealer = seat if owner(seat) is not None else None
        steps.append(cue_step("amber snapshot", f"Amber's snapshot with the last button at seat {seat} (the "
                                                "players, their stacks, the dealer) and the player's balances.",
                              [server_msg({"MsgType": 0, "IdTable": TABLE,
                                           "Info": {"Id": TABLE, "HandNumber": written(HAND_NUMBER),
                                                    "Players": snapshot_players(dealer=dealer)}},
                                          *balances(AVAILABLE, 0))],
                              when={SEAT: "", BUTTON: str(seat)}))
    steps.append(cue_step("amber snapshot", "Amber's snapshot before any hand of the demo: Ada has the button.",
                          [server_msg({"MsgType": 0, "IdTable": TABLE,
                                       "Info": {"Id": TABLE, "HandNumber": written(HAND_NUMBER),
                                                "Players": snapshot_players(dealer=SEATS[2001])}},
                                      *balances(AVAILABLE, 0))],
                          when={SEAT: ""}))
    for seat in FREE_SEATS:
        steps.append(cue_step("amber snapshot", f"Amber's snapshot while the player sits at {seat} (joined again "
                                                "after a lost connection): the player is in it.",
                              [server_msg({"MsgType": 0, "IdTable": TABLE,
                                           "Info": {"Id": TABLE, "HandNumber": written(HAND_NUMBER),
                                                    "Players": snapshot_players(seated_at=seat)}},
                                          *balances(AVAILABLE, var(stack_var(0))))],
                              when={SEAT: str(seat)}))
    for kind, what in ((104, "Joining Amber"), (103, "Amber's details, asked for as its window opens")):
        steps.append({"comment": f"{what}: its snapshot.", "expect": {"type": kind, "IdTable": TABLE},
                      "repeat": True, "actions": [cue("amber snapshot")]})
    preview = {"IdTable": TABLE, "WaitingListName": []}
    for seat in FREE_SEATS:
        steps.append(cue_step("amber details", f"Amber's live details while the player sits at {seat}.",
                              [{"response": "LiveLobbyRingSelected",
                                "payload": dict(preview, Players=snapshot_players(seated_at=seat))}],
                              when={SEAT: str(seat)}))
    steps.append(cue_step("amber details", "Amber's live details: who sits where, with the stacks they have now.",
                          [{"response": "LiveLobbyRingSelected", "payload": dict(preview, Players=snapshot_players())}]))
    steps.append({"comment": "Amber's live details for the lobby's preview (sent again as they change: the player "
                             "sitting down with the buy-in, standing up).",
                  "expect": {"type": 126, "IdTable": TABLE, "Value": 1}, "repeat": True,
                  "actions": [cue("amber details")]})
    for seat in FREE_SEATS:
        order = order_from(seat)
        variables = {SEAT: str(seat), SEATED: "1", stack_var(0): "0"}
        for place, at in enumerate(order):
            variables[f"amber.seat.P{place}"] = str(at)
            if place:
                player = owner(at)
                variables[f"amber.id.P{place}"] = str(player)
                variables[f"amber.name.P{place}"] = NAMES[player]
                variables[stack_var(place)] = opponent_stack(player)
        steps.append({"comment": f"Taking the free seat {seat}: the player sits there under the login's name and "
                                 "is asked to buy in; the others are named by their places clockwise from it; the "
                                 "lobby counts the player.",
                      "expect": {"type": 10, "IdTable": TABLE, "Value2": seat}, "when": {SEAT: ""}, "repeat": True,
                      "set": assigned(variables),
                      "actions": [server_msg(msg(46, Value=seat, Value2=60,
                                                 PlayerData={"Id": ME, "Name": text(LOGIN), "Money": 0,
                                                             "Status": 6})),
                                  lobby_ring(6)]})
        copied = {f"amber.won.{owner(at)}": var(stack_var(place)) - BASE[owner(at)]
                  for place, at in enumerate(order) if place}
        steps.append(cue_step("unseat", f"Standing up from seat {seat}: the chips go back to the balance, the "
                                        "stacks of the others are kept, the lobby counts one player less.",
                              [server_msg(msg(43, IdPlayer=ME),
                                          *balances(AVAILABLE + var(stack_var(0)), 0)),
                               lobby_ring(5)],
                              set_=dict(copied, **{SEAT: "", SEATED: "0", stack_var(0): "0", WAITING: "",
                                                  WALLET: var(WALLET) + var(stack_var(0))}),
                              when={SEAT: str(seat)}))
        for button in [""] + [str(s) for s in range(9)]:
            last = int(button) if button else SEATS[2001]
            # The button moves to the next seat taken after the last one.
            taken = sorted(order)
            following = next((s for s in taken if s > last), taken[0])
            steps.append(cue_step("first deal", f"The first hand after sitting at {seat} with the last button at "
                                                f"{button or 'Ada'}: the button moves on one seat.",
                                  [cue(f"deal {Config.name_of(order.index(following))}")],
                                  when={SEAT: str(seat), BUTTON: button}))
    steps.append({"comment": "Chips added while the seat waits for them: the stack grows by them, the balance "
                             "falls, and the next hand is dealt (or the seat asks again while still too short).",
                  "when": {STATE: "", WAITING: "1"}, "expect": {"type": 12, "IdTable": TABLE}, "repeat": True,
                  "keep": {stack_var(0): {"$": [stack_var(0), "request.Value2"]}},
                  "set": assigned({WALLET: var(WALLET) - var("request.Value2"), WAITING: ""}),
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=var(stack_var(0))),
                                         *balances(AVAILABLE - var("request.Value2"), var(stack_var(0))),
                                         msg(44, IdPlayer=ME, Value=1)),
                              cue("amber details"), cue("first deal", delay=1500)]})
    after_buy_in = balances(AVAILABLE - var("request.Value2"), var("request.Value2"))
    steps.append({"comment": "The buy-in: the player is seated with the amount chosen; the balances, a greeting, "
                             "then the first hand is dealt.",
                  "when": {STATE: ""}, "expect": {"type": 12, "IdTable": TABLE}, "repeat": True,
                  "keep": {stack_var(0): "Value2"},
                  "set": assigned({WALLET: var(WALLET) - var("request.Value2")}),
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=var(stack_var(0))), *after_buy_in,
                                         msg(44, IdPlayer=ME, Value=1)),
                              cue("amber details"),
                              server_msg(msg(1001, IdPlayer=2001, Text="welcome, good luck!",
                                             PlayerData={"Id": 2001, "Name": "Ada"}), delay=DELAY),
                              cue("first deal", delay=1500)]})
    steps.append({"comment": "Chips added while seated: the stack grows by them at once, the balance falls.",
                  "expect": {"type": 12, "IdTable": TABLE}, "repeat": True,
                  "keep": {stack_var(0): {"$": [stack_var(0), "request.Value2"]}},
                  "set": assigned({WALLET: var(WALLET) - var("request.Value2")}),
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=var(stack_var(0))),
                                         *balances(AVAILABLE - var("request.Value2"), var(stack_var(0))))]})
    for kind, expect in ((11, {"Value2": 7}), (105, {})):
        steps.append({"comment": f"Leaving the {'seat' if kind == 11 else 'table'} with no hand under way: the "
                                 "player stands up (nothing happens when not seated).",
                      "expect": {"type": kind, "IdTable": TABLE, **expect}, "when": {STATE: ""}, "repeat": True,
                      "actions": [cue("unseat"), cue("amber details")]})
    steps.append({"comment": "The player's table chat: the line shows, and Eve answers.",
                  "expect": {"type": 20, "IdTable": TABLE}, "repeat": True,
                  "actions": [server_msg(msg(1001, IdPlayer=ME, Text=text("request.Str1"),
                                             PlayerData={"Id": ME, "Name": text(LOGIN)})),
                              server_msg(msg(1001, IdPlayer=2009, Text="hi!", PlayerData={"Id": 2009, "Name": "Eve"}),
                                         delay=DELAY)]})
    return steps


def earlier_hand():
    """The hand before the demo's first: the five opponents, Ada on the
    button; it folds round to Cyrano, the big blind."""
    number = FIRST_HAND - 1
    players = [{"MsgType": INFO_PLAYER, "MsgTypeLog": "InfoPlayer", "IdTable": TABLE,
                "PlayerData": {"Id": p, "Name": NAMES[p], "Money": BASE[p], "Rank": SEATS[p], "Status": 1}}
               for p in SEATS]

    def m(kind, **fields):
        return msg(kind, **fields)

    events = [{"MsgType": INFO_CURRENCY, "MsgTypeLog": "InfoCurrency", "IdTable": TABLE, "Value": CURRENCY}] + players
    events += [m(20, IdPlayer=2001), m(3, Value=number, Values=[0, 9]),
               m(12, IdPlayer=2003, Value=SB, Value2=BASE[2003] - SB),
               m(13, IdPlayer=2005, Value=BB, Value2=BASE[2005] - BB)]
    events += [preflop(TABLE)] + [m(22, IdPlayer=p, Cards=[{}, {}]) for p in SEATS]
    for p in (2007, 2009, 2001, 2003):
        events.append(m(10, IdPlayer=p, Value=0, Value2=BASE[p] - (SB if p == 2003 else 0)))
    events += [m(27, Pots=[{"Amount": SB + BB}]),
               m(30, Pot={"Amount": SB + BB, "Winners": [{"IdPlayer": 2005, "HandResult": 0, "Cards": [],
                                                          "MoneyWin": SB + BB}], "Loosers": []}),
               m(31, IdPlayer=2005, Value=SB + BB, Value2=BASE[2005] + SB), m(81)]
    return {f"replays.{number}": [{"HandNumber": number, "Error": 0, "Events": events}]}


def rebuy_steps():
    """An opponent whose stack has run short tops it up before a hand, as a
    player does between hands."""
    return [cue_step(f"rebuy P{p}", f"The opponent at place {p} adds chips before the hand: his stack ran short.",
                     [server_msg(msg(42, IdPlayer=player_id(p), Value=var(stack_var(p)) + REBUY))],
                     set_={stack_var(p): var(stack_var(p)) + REBUY}, when={stack_var(p): {"below": OPPONENT_SHORT}})
            for p in range(1, PLACES)]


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


# The cash tables that wait for players: they seat the player with the chips
# bought in, as Amber does, but deal no hand. Each keeps its own variables
# ("<key>.seat", "<key>.seated", "<key>.stack", the key its name in lower
# case), so the player may sit at all of them at once.
class WaitingTable:
    def __init__(self, id_, name, max_players, seated, dealer, hand, average_pot):
        self.id = id_
        self.name = name
        self.key = name.lower()
        self.max_players = max_players
        self.seated = seated  # seat: (player id, name, stack)
        self.dealer = dealer
        self.hand = hand  # the number of the last hand dealt there
        self.average_pot = average_pot  # as the lobby list gives it

    @property
    def seat_var(self):
        return f"{self.key}.seat"

    @property
    def stack_var(self):
        return f"{self.key}.stack"

    @property
    def seated_var(self):
        """1 while the player sits there, 0 or "" when not: the lobby list counts it."""
        return f"{self.key}.seated"

    @property
    def free_seats(self):
        return [seat for seat in range(self.max_players) if seat not in self.seated]

    def players(self, mine=None):
        out = []
        for seat in range(self.max_players):
            if seat == mine:
                out.append({"Id": ME, "Name": text(LOGIN), "Money": var(self.stack_var), "Status": 1})
            elif seat in self.seated:
                id_, name, stack = self.seated[seat]
                entry = {"Id": id_, "Name": name, "Money": stack, "Status": 1}
                if seat == self.dealer:
                    entry["IsDealer"] = True
                out.append(entry)
            else:
                out.append({"Id": 0})
        return written(out)


WAITING_TABLES = [
    WaitingTable(103, "Cedar", 9, {1: (2201, "Lena", 152000), 4: (2202, "Milo", 96400), 7: (2203, "Nora", 241500)},
                 dealer=4, hand=6630, average_pot=310),
    WaitingTable(104, "Dune", 2, {0: (2204, "Otto", 1000000)}, dealer=None, hand=0, average_pot=0),
    WaitingTable(131, "Esker", 6, {0: (2205, "Pia", 250000), 2: (2206, "Quinn", 187500), 3: (2207, "Rafa", 302000),
                                 5: (2208, "Sol", 96000)}, dealer=2, hand=3318, average_pot=380),
    WaitingTable(132, "Fern", 9, {0: (2209, "Tess", 48000), 2: (2210, "Uma", 31250), 3: (2211, "Vik", 75500),
                                  5: (2212, "Wren", 52000), 8: (2213, "Xavi", 20000)}, dealer=5, hand=15402, average_pot=90),
    WaitingTable(133, "Grove", 6, {1: (2214, "Yara", 4000000), 3: (2215, "Zeno", 2650000),
                                   4: (2216, "Abe", 3125000)}, dealer=1, hand=842, average_pot=5200),
    WaitingTable(134, "Heath", 9, {0: (2217, "Bea", 520000), 1: (2218, "Cal", 384000), 3: (2219, "Dora", 610500),
                                   4: (2220, "Ezra", 275000), 6: (2221, "Faye", 433000), 7: (2222, "Gil", 198000)},
                 dealer=6, hand=27055, average_pot=760),
]
# What the player has at the waiting tables, in the balance at the tables
# with what he has at Amber.
AT_WAITING_TABLES = sum((var(t.stack_var) for t in WAITING_TABLES), Amount())


def waiting_table_steps(t):
    snapshot, details, unseat = f"{t.key} snapshot", f"{t.key} details", f"{t.key} unseat"
    lobby = lambda count: {"response": "LiveLobbyRing",
                           "payload": {"IdTable": t.id, "NbPlayers": count, "AveragePot": t.average_pot,
                                       "WaitingList": 0}}
    def info(mine=None):
        return server_msg({"MsgType": 0, "IdTable": t.id,
                           "Info": {"Id": t.id, "HandNumber": t.hand, "Players": t.players(mine)}})
    def preview(mine=None):
        return {"response": "LiveLobbyRingSelected",
                "payload": {"IdTable": t.id, "WaitingListName": [], "Players": t.players(mine)}}
    count = len(t.seated)
    steps = []
    for seat in t.free_seats:
        steps.append(cue_step(snapshot, f"{t.name}'s snapshot while the player sits at {seat}.", [info(seat)],
                              when={t.seat_var: str(seat)}))
        steps.append(cue_step(details, f"{t.name}'s live details while the player sits at {seat}.", [preview(seat)],
                              when={t.seat_var: str(seat)}))
    steps.append(cue_step(snapshot, f"{t.name}'s snapshot: the players waiting for the next hand.", [info()]))
    steps.append(cue_step(details, f"{t.name}'s live details: who sits where.", [preview()]))
    for kind, what in ((104, f"Joining {t.name}"), (103, f"{t.name}'s details, asked for as its window opens")):
        steps.append({"comment": f"{what}: its snapshot.", "expect": {"type": kind, "IdTable": t.id},
                      "repeat": True, "actions": [cue(snapshot)]})
    steps.append({"comment": f"{t.name}'s live details for the lobby's preview.",
                  "expect": {"type": 126, "IdTable": t.id, "Value": 1}, "repeat": True, "actions": [cue(details)]})
    for seat in t.free_seats:
        steps.append({"comment": f"Taking {t.name}'s free seat {seat}: the player sits there and is asked to buy "
                                 "in; the lobby counts the player.",
                      "expect": {"type": 10, "IdTable": t.id, "Value2": seat}, "when": {t.seat_var: ""},
                      "repeat": True, "set": {t.seat_var: str(seat), t.seated_var: "1", t.stack_var: "0"},
                      "actions": [server_msg(msg(46, table=t.id, Value=seat, Value2=60,
                                                 PlayerData={"Id": ME, "Name": text(LOGIN), "Money": 0,
                                                             "Status": 6})),
                                  lobby(count + 1)]})
        steps.append({"comment": f"Chips bought at {t.name}'s seat {seat}: the stack grows by them, the balance "
                                 "falls; the seat waits for the next hand with the others.",
                      "expect": {"type": 12, "IdTable": t.id}, "when": {t.seat_var: str(seat)}, "repeat": True,
                      "keep": {t.stack_var: {"$": [t.stack_var, "request.Value2"]}},
                      "set": assigned({WALLET: var(WALLET) - var("request.Value2")}),
                      "actions": [server_msg(msg(42, table=t.id, IdPlayer=ME, Value=var(t.stack_var)),
                                             *balances(AVAILABLE - var("request.Value2"), var(stack_var(0))),
                                             msg(44, table=t.id, IdPlayer=ME, Value=1)),
                                  cue(details)]})
        steps.append(cue_step(unseat, f"Standing up from {t.name}'s seat {seat}: the chips go back to the balance, "
                                      "the lobby counts one player less.",
                              [server_msg(msg(43, table=t.id, IdPlayer=ME),
                                          *balances(AVAILABLE + var(t.stack_var), var(stack_var(0)) -
                                                    var(t.stack_var))),
                               lobby(count)],
                              set_={t.seat_var: "", t.seated_var: "0", t.stack_var: "0", WALLET: var(WALLET) + var(t.stack_var)},
                              when={t.seat_var: str(seat)}))
    for kind, expect in ((11, {"Value2": 7}), (105, {})):
        what = "seat" if kind == 11 else "table"
        steps.append({"comment": f"Leaving {t.name}'s {what}: the player stands up.",
                      "expect": {"type": kind, "IdTable": t.id, **expect}, "when": {t.seated_var: "1"},
                      "repeat": True, "actions": [cue(unseat), cue(details)]})
        # A logout leaves every table, seated or not.
        steps.append({"comment": f"Leaving {t.name}'s {what} while not seated there: nothing to answer.",
                      "expect": {"type": kind, "IdTable": t.id, **expect}, "repeat": True, "actions": []})
    steps.append({"comment": f"The player's chat at {t.name}: the line shows.",
                  "expect": {"type": 20, "IdTable": t.id}, "repeat": True,
                  "actions": [server_msg(msg(1001, table=t.id, IdPlayer=ME, Text=text("request.Str1"),
                                             PlayerData={"Id": ME, "Name": text(LOGIN)}))]})
    return steps


def scenario():
    steps = seating_steps() + rebuy_steps() + waiting_list_steps()
    for table in WAITING_TABLES:
        steps += waiting_table_steps(table)
    for b in range(PLACES):
        steps += hand_steps(Config(b))
    return {
        "description": "The demo's dealing cash table, played in front of demo.json (scripts/run starts all "
                       "three): join Amber, click a free seat and buy in, and hands are dealt one after another "
                       "against Ada, Bo, Cyrano, Di and Eve for as long as the player stays, the button moving "
                       "one seat a hand. Every decision of the player's (fold, call or check, raise or bet) gets "
                       "its answer, street by street, with the amounts the player chose; the stacks carry from "
                       "hand to hand; every hand is recorded for the hand history and its replay. A player who "
                       "lets the turn time run out is folded; leaving the seat or the table stands the player up "
                       "with the chips. A seat too short to play is asked for chips before a hand; an opponent "
                       "running short tops up. Joining or leaving the full table Birch's waiting list is "
                       "answered with the list as it then stands. The six cash tables that wait for players "
                       "(Cedar, Dune, Esker, Fern, Grove and Heath) show their seats when joined and seat the "
                       "player with the chips bought in, each on its own, so he may sit at all of them at once; "
                       "the balance at the tables counts every one. Written by tools/demo-scenarios.py.",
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
LOW = 2 * BB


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
    return lambda hand: [hand.bid(12, button, SB), hand.bid(13, other(button), BB)]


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
        actions += [server_msg(sng_turn(hand, "me", BB, least, most), delay=DELAY // 2), idle(SNG_TABLE)]
        stage = "open"
    return hand, cue_step(f"sng deal {button} {phase}",
                          f"A sit-and-go hand, {'Fen' if button == 'fen' else 'the player'} on the button, the "
                          f"player {phase}.", actions,
                          set_={SNG_HANDS: var(SNG_HANDS) + 1, SNG_STATE: sng_state(button, phase, stage)})


def fen_all_in(hand, phase, number=SNG_NUMBER):
    """Fen moves all in; the player's turn to call it or fold."""
    actions = [server_msg(sng_turn(hand, "fen", hand.bets["me"], 2 * BB, hand.stacks["fen"] + hand.bets["fen"]),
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
    blind = {button: SB, other(button): BB}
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
        steps += sng_fold_steps(button, name, "call", hand, SB)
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
            routes += [({SNG_ME: {"below": SB}}, "short"), ({SNG_ME: {"below": BB}}, "short call"),
                       ({SNG_FEN: {"below": BB}}, "fenshort")]
        else:
            routes += [({SNG_ME: {"below": BB}}, "short"), ({SNG_FEN: {"below": SB}}, "fenshort"),
                       ({SNG_FEN: {"below": BB}}, "fenshort call"), ({SNG_ME: {"below": LOW}}, "behind low"),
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
                      *balances(AVAILABLE + PRIZE, var(stack_var(0))), delay=DELAY)] + sng_final_places("me")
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
        return steps + sng_fold_steps(button, phase, "call", hand, BB) + sng_call_steps(button, phase)
    # The player on the button acts first: a fold gives up the small blind;
    # a call or raise meets Fen's all-in, to call or fold.
    steps += sng_fold_steps(button, phase, "open", hand, SB)
    for kind in (16, 17):
        after = SngHand()
        after.bets = {"me": Amount(SB), "fen": Amount(BB)}
        after.stacks = {"me": var(SNG_ME) - SB, "fen": var(SNG_FEN) - BB}
        opened = [server_msg(after.bid(kind, "me", var(SNG_BET)), record=SNG_NUMBER)]
        expect = {"type": 13, "IdTable": SNG_TABLE}
        if kind == 16:
            expect["Value2"] = BB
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
               "TournamentStartupChips": SNG_CHIPS, "TournamentNbSeatsPerTable": 2, "BlindStart": BB,
               "PeriodDuration": 3}
    steps = [
        {"comment": "Watching Heads-up Turbo while registered: both players at table 2021.",
         "expect": {"type": 120, "IdTournament": SNG, "Value2": 1}, "when": registered, "repeat": True,
         "actions": [sng_information(True)]},
        {"comment": "Watching Heads-up Turbo before registering: Fen waits for a second player; the balances.",
         "expect": {"type": 120, "IdTournament": SNG, "Value2": 1}, "repeat": True,
         "actions": [sng_information(False), server_msg(*balances(AVAILABLE, var(stack_var(0))))]},
        {"comment": "Registering: the entry fee is paid, the tournament is full and starts; its details seat both "
                    "players at table 2021.",
         "expect": {"type": 121, "IdTournament": SNG, "Value2": 1}, "repeat": True,
         "set": assigned({SNG_REGISTERED: "1", WALLET: var(WALLET) - ENTRY_FEE}),
         "actions": [server_msg(*balances(AVAILABLE - ENTRY_FEE, var(stack_var(0)))),
                     {"response": "TournamentSummary", "payload": summary}, sng_lobby(3, 2)]},
        {"comment": "The blind structure of Heads-up Turbo.",
         "expect": {"type": 127, "IdTournament": SNG}, "repeat": True,
         "actions": [{"response": "BlindInformation", "payload": {"IdTournament": SNG, "Blinds": [
             {"Blind": SB, "Ante": 0, "PeriodStartMinutes": 0, "Period": 3},
             {"Blind": BB, "Ante": 0, "PeriodStartMinutes": 3, "Period": 3},
             {"Blind": 2 * BB, "Ante": 5, "PeriodStartMinutes": 6, "Period": 3}]}}]},
        {"comment": "Unregistering before the start: registered no more, the entry fee back.",
         "expect": {"type": 121, "IdTournament": SNG, "Value2": 0}, "when": registered, "repeat": True,
         "set": assigned({SNG_REGISTERED: "0", WALLET: var(WALLET) + ENTRY_FEE}),
         "actions": [server_msg(*balances(AVAILABLE + ENTRY_FEE, var(stack_var(0)))), sng_lobby(2, 1)]},
        {"comment": "The player joins the tournament's table: its snapshot and the level's blinds, then the first "
                    "hand, Fen on the button.",
         "expect": {"type": 104, "IdTable": SNG_TABLE}, "when": dict(registered, **{SNG_STATE: ""}), "repeat": True,
         "keep": {SNG_ME: {"$": [SNG_CHIPS]}, SNG_FEN: {"$": [SNG_CHIPS]}},
         "actions": [server_msg({"MsgType": 0, "IdTable": SNG_TABLE,
                                 "Info": {"Id": SNG_TABLE, "IdTournament": SNG, "HandNumber": written(SNG_NUMBER),
                                          "Players": written([
                                              {"Id": ME, "Name": text(LOGIN), "Money": SNG_CHIPS, "Status": 1},
                                              {"Id": FEN, "Name": "Fen", "Money": SNG_CHIPS, "Status": 1}])}},
                                sng_msg(52, IdTournament=SNG, Value=1, Value2=SB, Value3=0)),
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
