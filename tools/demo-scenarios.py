#!/usr/bin/env python3
"""Writes the demo's dealing tables: tests/scenarios/cash-table.json, the cash
table Amber, and tests/scenarios/sit-and-go.json, the heads-up sit-and-go.

The scripted server answers requests; it has no dealer of its own. So every
way the player can act through a hand is written out here: at each of the
player's turns (one per street) a fold, a call or check, or a raise or bet
leads to its own next step, with the pots and stacks that decision makes.
The hand's last step deals the next hand, so the table deals on for as long
as the player plays. Three hands take turns (the player wins two of them at
a showdown). Opponents act alike in every hand: the seats other than Cyrano
fold before the flop, and Cyrano, always the big blind, checks or calls the
player's raise before the flop, bets the flop and the turn, checks the river
and calls any raise or bet of the player's.

The server keeps the amounts the player chose: the buy-in is the stack the
player is seated with (and topped up to between hands), a raise or bet is
answered with the amount raised to, and every stack and pot after it is
written as a sum of those amounts, worked out when the server answers. A
player who lets the turn time run out is folded by the server's clock.

The sit-and-go: registering seats the player against Fen, who goes all in
every hand; a call wins the tournament at the showdown, a fold loses the
blind and deals the next hand.

    tools/demo-scenarios.py   (rewrites both scenarios in place)
"""
import json
import pathlib

TABLE = 101  # Amber, a cash table of the demo lobby
ME = 1001
SB, BB = 10, 20
BALANCE = 250000  # the login's 2,500.00, as demo.json gives it
DELAY = 700  # between one player's action and the next
TURN_SECONDS = 15  # each turn's time; the server folds a player who lets it run out
NAMES = {2001: "Ada", 2003: "Bo", 2005: "Cyrano", 2007: "Di", 2009: "Eve", ME: "demo"}
SEATS = {2001: 0, 2003: 2, 2005: 4, 2007: 6, 2009: 8}
CYRANO = 2005
STATE = "amber"


class Amount:
    """A number of chips that may hang on amounts the player chose: a constant
    and a factor for each of the server's variables. Written into a frame as
    the server's sum, {"$": [terms]}, or as a plain number."""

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


def at_least(amount, floor):
    """The larger of the two; an amount the player chose is always the larger
    where this is asked (a raise is at least twice the big blind)."""
    if isinstance(amount, Amount) and amount.terms:
        return amount
    return max(Amount.of(amount).const, floor)


def written(value):
    """A message's values with its amounts as the server writes them."""
    if isinstance(value, Amount):
        return value.json()
    if isinstance(value, dict):
        return {k: written(v) for k, v in value.items()}
    if isinstance(value, list):
        return [written(v) for v in value]
    return value


# What the player bought in with, as the server keeps it.
BUY_IN = Amount(0, {"buyIn": 1})
# Cyrano's stack covers the largest buy-in, so he can call any raise.
BASE = {2001: 4250, 2003: 3600, 2005: 45075, 2007: 2150, 2009: 3000, ME: BUY_IN}


def card(text):
    rank = "23456789TJQKA".index(text[0]) + 2
    return {"Number": rank, "Suit": "hdcs".index(text[1])}


def cards(text):
    return [card(c) for c in text.split()]


# Each hand: its number, dealer, small blind, the player's and Cyrano's cards,
# the board, who wins a showdown and the hand types (a category number each).
HANDS = [
    {"name": "A", "number": 4712, "dealer": 2001, "sb": 2003, "mine": "As Ks", "his": "Qh Jd",
     "board": "Ad 7c 2h 9s 4c", "winner": ME, "won": 2, "lost": 1},
    {"name": "B", "number": 4713, "dealer": 2007, "sb": 2009, "mine": "9h 9c", "his": "Kd Kc",
     "board": "Kh 5s 3d 8c 2s", "winner": CYRANO, "won": 4, "lost": 2},
    {"name": "C", "number": 4714, "dealer": 2009, "sb": 2001, "mine": "Qc Jc", "his": "Ah 8d",
     "board": "Tc 9d 4c Ks 2h", "winner": ME, "won": 5, "lost": 1},
]

# Cyrano's action before the player's turn on each street after the flop:
# a bet of that much, or 0 for a check.
CYRANO_BETS = {"flop": 40, "turn": 80, "river": 0}
STREETS = ["preflop", "flop", "turn", "river"]
BOARD_STATUS = {"flop": 3, "turn": 4, "river": 5}


def msg(kind, table=TABLE, **fields):
    m = {"MsgType": kind, "IdTable": table}
    m.update(written(fields))
    return m


def fold_request(table=TABLE):
    return "{type : 13, IdTable : '%d', Value2 : '-1'}" % table


def idle(table=TABLE):
    """The server's clock on the player's turn: the turn time passes with no
    decision, and the server folds the player."""
    return {"idleMs": TURN_SECONDS * 1000, "asIf": fold_request(table)}


class Hand:
    """One path through a hand: stacks, bets and pot as the actions go."""

    def __init__(self, plan):
        self.plan = plan
        self.stacks = dict(BASE)
        self.bets = {p: 0 for p in BASE}
        self.pot = 0

    def copy(self):
        other = Hand(self.plan)
        other.stacks = dict(self.stacks)
        other.bets = dict(self.bets)
        other.pot = self.pot
        return other

    def bid(self, kind, player, total):
        """A bid that brings the player's bet this street to total."""
        added = total - self.bets[player]
        self.stacks[player] -= added
        self.bets[player] = total
        self.pot += added
        value = total if kind not in (10, 14) else 0
        return msg(kind, IdPlayer=player, Value=value, Value2=self.stacks[player])

    def turn(self, player, owed, minimum_raise):
        stack = self.stacks[player]
        bet = self.bets[player]
        highest = bet + owed
        return msg(21, IdPlayer=player, Value=owed, Value2=minimum_raise, Value3=stack + bet,
                   Values=[stack, bet, 0, pot_raise(self.pot, highest, bet), highest, TURN_SECONDS])

    def collect(self):
        self.bets = {p: 0 for p in BASE}
        return msg(27, Pots=[{"Amount": self.pot}])


def pot_raise(pot, highest, bet):
    """What the pot the turn sends is, as the server computes it: the most a
    pot-limit raise goes to, the bet to call and then the whole pot with that
    call in it (0.20 to call into 0.30 raises to at most 0.70). The pot
    holds every chip bet so far, the round's bets included."""
    return highest + pot + (highest - bet)


def server_msg(*messages, delay=0):
    action = {"serverMsg": list(messages)}
    if delay:
        action["delayMs"] = delay
    return action


def opponent(hand, player, kind, total, owed):
    """An opponent's turn, then a moment later the action."""
    return [server_msg(hand.turn(player, owed, at_least(2 * owed, BB)), delay=DELAY // 2),
            server_msg(hand.bid(kind, player, total), delay=DELAY)]


def deal(plan):
    """The start of a hand, up to the player's first turn."""
    hand = Hand(plan)
    folders = [p for p in SEATS if p not in (plan["sb"], CYRANO)]
    actions = [server_msg(msg(20, IdPlayer=plan["dealer"]), msg(3, Value=plan["number"], Values=[0, 9])),
               server_msg(hand.bid(12, plan["sb"], SB), hand.bid(13, CYRANO, BB), delay=DELAY)]
    dealt = [msg(22, IdPlayer=ME, AllCards=cards(plan["mine"]))]
    dealt += [msg(22, IdPlayer=p, Cards=[{}, {}]) for p in SEATS]
    actions.append(server_msg(*dealt, delay=DELAY))
    for p in folders:
        actions += opponent(hand, p, 10, 0, BB)
    actions += [server_msg(hand.turn(ME, BB, 2 * BB), delay=DELAY // 2), idle()]
    return hand, actions


def top_ups(hand):
    """Seats back to their starting stacks before the next hand."""
    return [msg(42, IdPlayer=p, Value=BASE[p]) for p in BASE if hand.stacks[p] != BASE[p]]


def end(hand, next_plan):
    """The hand's end, then the next hand's deal; the next state."""
    actions = [server_msg(msg(81), delay=2500)]
    topped = top_ups(hand)
    if topped:
        actions.append(server_msg(*topped, delay=DELAY))
    _, dealing = deal(next_plan)
    dealing[0]["delayMs"] = 1500
    return actions + dealing


def fold_win(hand):
    """The player folded: Cyrano takes the pot."""
    actions = [server_msg(hand.collect(), delay=DELAY)]
    won = hand.pot
    hand.stacks[CYRANO] += won
    actions.append(server_msg(
        msg(30, Pot={"Amount": won, "Winners": [{"IdPlayer": CYRANO, "HandResult": 0, "Cards": [], "MoneyWin": won}], "Loosers": []}),
        msg(31, IdPlayer=CYRANO, Value=won, Value2=hand.stacks[CYRANO]), delay=DELAY))
    hand.pot = 0
    return actions


def showdown(hand):
    plan = hand.plan
    board = cards(plan["board"])
    winner = plan["winner"]
    loser = CYRANO if winner == ME else ME
    won = hand.pot
    hand.stacks[winner] += won
    pot = {"Amount": won,
           "Winners": [{"IdPlayer": winner, "HandResult": plan["won"], "Cards": board, "MoneyWin": won}],
           "Loosers": [{"IdPlayer": loser, "HandResult": plan["lost"],
                        "Cards": cards(plan["his"] if loser == CYRANO else plan["mine"])}]}
    actions = [server_msg(hand.collect(), msg(4, Value=6, AllCards=board),
                          msg(24, IdPlayer=CYRANO, Cards=cards(plan["his"])), delay=DELAY),
               server_msg(msg(30, Pot=pot), msg(32, IdPlayer=winner, Value=won, Value2=hand.stacks[winner],
                                                 Cards=board), delay=DELAY)]
    line = "nice hand" if winner == ME else "sorry, had it"
    actions.append(server_msg(msg(1001, IdPlayer=CYRANO, Text=line, PlayerData={"Id": CYRANO, "Name": "Cyrano"}),
                              delay=DELAY))
    hand.pot = 0
    return actions


def street_start(hand, street):
    """The board of a street, then Cyrano's bet or check and the player's turn.
    Returns the actions and what the player owes."""
    board = cards(hand.plan["board"])[:{"flop": 3, "turn": 4, "river": 5}[street]]
    actions = [server_msg(hand.collect(), msg(4, Value=BOARD_STATUS[street], AllCards=board), delay=DELAY)]
    bet = CYRANO_BETS[street]
    actions += opponent(hand, CYRANO, 15 if bet else 14, bet, 0)
    minimum = 2 * bet if bet else BB
    actions += [server_msg(hand.turn(ME, bet, minimum), delay=DELAY // 2), idle()]
    return actions, bet


def raised_name(street):
    return street + "Raise"


def steps_for(index):
    """Every step of one hand, from the player's first turn on."""
    plan = HANDS[index]
    next_plan = HANDS[(index + 1) % len(HANDS)]
    steps = []

    def decision(hand, street_index, path, owed):
        street = STREETS[street_index]
        state = plan["name"] + "".join("/" + p for p in path)
        # The amount the player raised to, kept by the server: the player has
        # put nothing in before a decision (never a blind), so what the bid
        # adds is the bet's total.
        assert hand.bets[ME] == 0
        raised = Amount(0, {raised_name(street): 1})
        # Fold.
        folded = hand.copy()
        fold_actions = [server_msg(folded.bid(10, ME, folded.bets[ME]))]
        if street == "preflop":
            fold_actions += opponent(folded, plan["sb"], 10, SB, BB - SB)
        fold_actions += fold_win(folded)
        steps.append({"comment": f"Hand {plan['name']}, {street}: the player folds; Cyrano takes the pot.",
                      "when": {STATE: state}, "expect": {"type": 13, "IdTable": TABLE, "Value2": -1},
                      "repeat": True, "set": {STATE: next_plan["name"]},
                      "actions": fold_actions + end(folded, next_plan)})
        for choice in ("c", "r"):
            after = hand.copy()
            if choice == "c":
                kind = 16 if owed else 14
                actions = [server_msg(after.bid(kind, ME, owed))]
                if street == "preflop":
                    actions += opponent(after, plan["sb"], 10, SB, BB - SB)
                    actions += opponent(after, CYRANO, 14, BB, 0)
            else:
                kind = 17 if owed else 15
                actions = [server_msg(after.bid(kind, ME, raised))]
                if street == "preflop":
                    actions += opponent(after, plan["sb"], 10, SB, raised - SB)
                actions += opponent(after, CYRANO, 16, raised, raised - after.bets[CYRANO])
            what = {"c": "calls" if owed else "checks", "r": "raises" if owed else "bets"}[choice]
            step = {"comment": f"Hand {plan['name']}, {street}: the player {what}"
                               + (" (Cyrano calls the amount raised to)" if choice == "r" else "") + ".",
                    "when": {STATE: state}, "expect": {"type": 13, "IdTable": TABLE}, "repeat": True}
            if choice == "c":
                step["expect"]["Value2"] = owed
            else:
                step["keep"] = {raised_name(street): "Value2"}
            if street_index + 1 < len(STREETS):
                more, next_owed = street_start(after, STREETS[street_index + 1])
                step["set"] = {STATE: state + "/" + choice}
                step["actions"] = actions + more
                steps.append(step)
                decision(after, street_index + 1, path + [choice], next_owed)
            else:
                step["set"] = {STATE: next_plan["name"]}
                step["actions"] = actions + showdown(after) + end(after, next_plan)
                steps.append(step)

    first, _ = deal(plan)
    decision(first, 0, [], BB)
    return steps


def scenario():
    snapshot_players = []
    for seat in range(9):
        owner = next((p for p, s in SEATS.items() if s == seat), None)
        if owner is None:
            snapshot_players.append({"Id": 0})
        else:
            snapshot_players.append({"Id": owner, "Name": NAMES[owner], "Money": BASE[owner], "Status": 1})
    balance = {"MsgType": 1003, "IdPlayer": ME, "Value": BALANCE, "Value2": 1, "Values": [1]}
    after_buy_in = dict(balance, Value=written(BALANCE - BUY_IN))
    steps = [
        {"comment": "Joining Amber: its snapshot (five players, four free seats) and the player's balance; a new "
                    "visit starts with no hand dealt.",
         "expect": {"type": 104, "IdTable": TABLE}, "repeat": True, "set": {STATE: ""},
         "actions": [server_msg({"MsgType": 0, "IdTable": TABLE,
                                 "Info": {"Id": TABLE, "HandNumber": 4711, "Players": snapshot_players}}, balance)]},
    ]
    for seat in range(9):
        if seat in SEATS.values():
            continue
        steps.append({"comment": f"Taking the free seat {seat}: the player sits there and is asked to buy in.",
                      "expect": {"type": 10, "IdTable": TABLE, "Value2": seat}, "repeat": True,
                      "actions": [server_msg(msg(46, Value=seat, Value2=60,
                                                 PlayerData={"Id": ME, "Name": NAMES[ME], "Money": 0,
                                                             "Status": 6}))]})
    _, first_deal = deal(HANDS[0])
    first_deal[0]["delayMs"] = 1500
    steps.append({"comment": "The buy-in: the player is seated with the amount chosen; the balance, a "
                             "greeting, then the first hand is dealt.",
                  "when": {STATE: ""}, "expect": {"type": 12, "IdTable": TABLE}, "repeat": True,
                  "set": {STATE: HANDS[0]["name"]}, "keep": {"buyIn": "Value2"},
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=BUY_IN), after_buy_in,
                                         msg(44, IdPlayer=ME, Value=1)),
                              server_msg(msg(1001, IdPlayer=2001, Text="welcome, good luck!",
                                             PlayerData={"Id": 2001, "Name": "Ada"}), delay=DELAY)] + first_deal})
    steps.append({"comment": "Chips added while seated: the stack the player is topped up to between hands "
                             "grows by them, and the stack shows it at once.",
                  "expect": {"type": 12, "IdTable": TABLE}, "repeat": True,
                  "keep": {"buyIn": {"$": ["buyIn", "request.Value2"]}},
                  "actions": [server_msg(msg(42, IdPlayer=ME, Value=BUY_IN), after_buy_in)]})
    steps.append({"comment": "Leaving Amber: no more hands are dealt.",
                  "expect": {"type": 105, "IdTable": TABLE}, "repeat": True, "set": {STATE: ""}})
    steps.append({"comment": "The player's table chat: Eve answers.",
                  "expect": {"type": 20, "IdTable": TABLE}, "repeat": True,
                  "actions": [server_msg(msg(1001, IdPlayer=2009, Text="hi!", PlayerData={"Id": 2009, "Name": "Eve"}),
                                         delay=DELAY)]})
    for index in range(len(HANDS)):
        steps += steps_for(index)
    return {
        "description": "The demo's dealing cash table, played in front of demo.json (scripts/run starts both): join "
                       "Amber, click a free seat and buy in, and hands are dealt one after another against Ada, Bo, "
                       "Cyrano, Di and Eve for as long as the player stays. Every decision of the player's (fold, "
                       "call or check, raise or bet) gets its answer, street by street, with the amounts the player "
                       "chose; three hands take turns; a player who lets the turn time run out is folded. "
                       "Written by tools/demo-scenarios.py.",
        "steps": steps,
    }


# The sit-and-go: Heads-up Turbo of the demo lobby.
SNG = 202
SNG_TABLE = 2021
FEN = 2101
SNG_CHIPS = 1000
SNG_FOLDS = 8  # hands written out for a player who keeps folding; the last repeats


def sng_msg(kind, **fields):
    return msg(kind, table=SNG_TABLE, **fields)


def sng_information(seated):
    players = [{"IdPlayer": FEN, "IdTable": SNG_TABLE if seated else 0, "Name": "Fen", "NbChips": SNG_CHIPS}]
    if seated:
        players.insert(0, {"IdPlayer": ME, "IdTable": SNG_TABLE, "Name": NAMES[ME], "NbChips": SNG_CHIPS})
    return {"response": "TournamentInformation",
            "payload": {"IdTournament": SNG, "NbPlayerRegistered": len(players), "Players": players,
                        "Prizes": [{"Position": 1, "Percentage": 100, "Amount": 2000}]}}


def sng_hand(folds):
    """Hand number folds: Fen, the small blind, goes all in; the player's turn
    as the big blind. Returns the actions and the stacks."""
    mine = SNG_CHIPS - folds * BB
    his = SNG_CHIPS + folds * BB
    actions = [server_msg(sng_msg(20, IdPlayer=FEN), sng_msg(3, Value=9001 + folds, Values=[0, 2]), delay=1500),
               server_msg(sng_msg(12, IdPlayer=FEN, Value=SB, Value2=his - SB),
                          sng_msg(13, IdPlayer=ME, Value=BB, Value2=mine - BB), delay=DELAY),
               server_msg(sng_msg(22, IdPlayer=ME, AllCards=cards("Ah Ad")),
                          sng_msg(22, IdPlayer=FEN, Cards=[{}, {}]), delay=DELAY),
               server_msg(sng_msg(21, IdPlayer=FEN, Value=BB, Value2=2 * BB, Value3=his,
                                  Values=[his - SB, SB, 0, pot_raise(SB + BB, BB, SB), BB, 15]), delay=DELAY // 2),
               server_msg(sng_msg(18, IdPlayer=FEN, Value=his, Value2=0), delay=DELAY)]
    # Fen's all in covers the player's whole stack (behind and the big blind
    # in front): a call goes all in, so the server sends -1 and offers all in
    # (to the whole stack) or fold, nothing to raise.
    assert his >= mine
    actions += [server_msg(sng_msg(21, IdPlayer=ME, Value=-1, Value2=0, Value3=mine,
                                   Values=[mine - BB, BB, 0, pot_raise(his + BB, his, BB), his, TURN_SECONDS]),
                           delay=DELAY // 2),
                idle(SNG_TABLE)]
    return actions, mine, his


def sit_and_go():
    steps = [
        {"comment": "Watching Heads-up Turbo before registering: Fen waits for a second player; the player's balance.",
         "expect": {"type": 120, "IdTournament": SNG, "Value2": 1}, "when": {"sng": ""}, "repeat": True,
         "actions": [sng_information(False),
                     server_msg({"MsgType": 1003, "IdPlayer": ME, "Value": BALANCE, "Value2": 1, "Values": [1]})]},
        {"comment": "Registering: the tournament is full and starts; its details seat both players at table 2021.",
         "expect": {"type": 121, "IdTournament": SNG, "Value2": 1}, "repeat": True, "set": {"sng": "registered"},
         "actions": [{"response": "TournamentSummary",
                      "payload": {"Id": SNG, "Name": "Heads-up Turbo", "Type": 2, "Variant2": 1, "Limit": 2,
                                  "Currency": 1, "MaxPlayers": 2, "MinPlayers": 2, "NbPlayerRegistered": 2,
                                  "EntryFee": 1000, "TournamentStartupChips": SNG_CHIPS,
                                  "TournamentNbSeatsPerTable": 2, "BlindStart": 20, "PeriodDuration": 3}}]},
        {"comment": "The started tournament's details: both players at table 2021.",
         "expect": {"type": 120, "IdTournament": SNG, "Value2": 1}, "repeat": True,
         "actions": [sng_information(True)]},
        {"comment": "The blind structure of Heads-up Turbo.",
         "expect": {"type": 127, "IdTournament": SNG}, "repeat": True,
         "actions": [{"response": "BlindInformation", "payload": {"IdTournament": SNG, "Blinds": [
             {"Blind": 10, "Ante": 0, "PeriodStartMinutes": 0, "Period": 3},
             {"Blind": 20, "Ante": 0, "PeriodStartMinutes": 3, "Period": 3},
             {"Blind": 40, "Ante": 5, "PeriodStartMinutes": 6, "Period": 3}]}}]},
        {"comment": "Unregistering before the start: registered no more.",
         "expect": {"type": 121, "IdTournament": SNG, "Value2": 0}, "repeat": True, "set": {"sng": ""}},
        {"comment": "The player joins the tournament's table: its snapshot, then the first hand.",
         "expect": {"type": 104, "IdTable": SNG_TABLE}, "when": {"sng": "registered"}, "repeat": True,
         "set": {"sng": "0"},
         "actions": [server_msg({"MsgType": 0, "IdTable": SNG_TABLE,
                                 "Info": {"Id": SNG_TABLE, "IdTournament": SNG, "HandNumber": 9000, "Players": [
                                     {"Id": ME, "Name": NAMES[ME], "Money": SNG_CHIPS, "Status": 1},
                                     {"Id": FEN, "Name": "Fen", "Money": SNG_CHIPS, "Status": 1}]}})]
                    + sng_hand(0)[0]},
    ]
    for folds in range(SNG_FOLDS):
        _, mine, his = sng_hand(folds)
        board = cards("Kc 8d 3s 7h 2c")
        call = min(his, mine)
        pot = his + mine
        win = [server_msg(sng_msg(16, IdPlayer=ME, Value=call, Value2=0)),
               server_msg(sng_msg(27, Pots=[{"Amount": pot}]), sng_msg(24, IdPlayer=FEN, Cards=cards("Ks Qs")),
                          delay=DELAY),
               server_msg(sng_msg(4, Value=3, AllCards=board[:3]), delay=DELAY * 2),
               server_msg(sng_msg(4, Value=4, AllCards=board[:4]), delay=DELAY * 2),
               server_msg(sng_msg(4, Value=5, AllCards=board), delay=DELAY * 2),
               server_msg(sng_msg(4, Value=6, AllCards=board),
                          sng_msg(30, Pot={"Amount": pot,
                                           "Winners": [{"IdPlayer": ME, "HandResult": 2, "Cards": board,
                                                        "MoneyWin": pot}],
                                           "Loosers": [{"IdPlayer": FEN, "HandResult": 2,
                                                        "Cards": cards("Ks Qs")}]}),
                          sng_msg(32, IdPlayer=ME, Value=pot, Value2=pot, Cards=board), delay=DELAY),
               server_msg(sng_msg(81), delay=2500),
               server_msg({"MsgType": 51, "IdPlayer": ME, "IdTournament": SNG, "Value": 1, "Value2": 2000,
                           "PlayerData": {"Id": ME, "Name": NAMES[ME]}},
                          {"MsgType": 2, "IdTournament": SNG}, delay=DELAY)]
        fold_next = min(folds + 1, SNG_FOLDS - 1)
        steps.append({"comment": f"Hand {folds + 1} of the sit-and-go: the player folds to Fen's all-in; the next "
                                "hand is dealt.",
                     "when": {"sng": str(folds)}, "expect": {"type": 13, "IdTable": SNG_TABLE, "Value2": -1},
                     "repeat": True, "set": {"sng": str(fold_next)},
                     "actions": [server_msg(sng_msg(10, IdPlayer=ME, Value=0, Value2=mine - BB)),
                                 server_msg(sng_msg(27, Pots=[{"Amount": SB + BB}]),
                                            sng_msg(30, Pot={"Amount": SB + BB, "Winners": [
                                                {"IdPlayer": FEN, "HandResult": 0, "Cards": [], "MoneyWin": SB + BB}],
                                                             "Loosers": []}),
                                            sng_msg(31, IdPlayer=FEN, Value=SB + BB, Value2=his + BB), delay=DELAY),
                                 server_msg(sng_msg(81), delay=2500)] + sng_hand(fold_next)[0]})
        steps.append({"comment": f"Hand {folds + 1} of the sit-and-go: the player calls Fen's all-in, wins with "
                                 "two aces and wins the tournament.",
                      "when": {"sng": str(folds)}, "expect": {"type": 13, "IdTable": SNG_TABLE}, "repeat": True,
                      "set": {"sng": "over"}, "actions": win})
    return {
        "description": "The demo's sit-and-go, played in front of demo.json (scripts/run starts it): open Heads-up "
                       "Turbo from the sit-and-go tab and register; the tournament starts at once against Fen, who "
                       "goes all in every hand. Calling wins it (two aces against king-queen), folding deals the "
                       "next hand; letting the turn time run out folds. Written by tools/demo-scenarios.py.",
        "steps": steps,
    }


def write(name, result):
    # One step a line: the file stays readable and a third of the size.
    out = pathlib.Path(__file__).resolve().parent.parent / "tests" / "scenarios" / name
    lines = ["{", '  "description": ' + json.dumps(result["description"]) + ",", '  "steps": [']
    lines.append(",\n".join("    " + json.dumps(step, separators=(",", ":")) for step in result["steps"]))
    lines += ["  ]", "}"]
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    write("cash-table.json", scenario())
    write("sit-and-go.json", sit_and_go())
