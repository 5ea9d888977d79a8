#!/usr/bin/env python3
"""Rebuilds the fuzzers' seed corpus (fuzz/corpus/<target>/) from the frames
the tests record: JSON string literals of tests/**/*.cpp and the scenarios of
tests/scenarios/. Each seed is named by the SHA-1 of its content, so running
it again only adds what is new. Usage: tools/fuzz-corpus.py [repo root]"""
import hashlib
import json
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
out = root / "fuzz" / "corpus"

LITERAL = re.compile(r'R"([^(\s]{0,16})\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"', re.S)
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(text):
    result, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            e = text[i + 1]
            if e == "u" and i + 5 < len(text):
                result.append(chr(int(text[i + 2:i + 6], 16)))
                i += 6
                continue
            result.append(SIMPLE_ESCAPES.get(e, e))
            i += 2
            continue
        result.append(c)
        i += 1
    return "".join(result)


def literals(source):
    """String literals, adjacent ones joined as the compiler joins them."""
    joined, last_end = None, None
    for m in LITERAL.finditer(source):
        text = m.group(2) if m.group(2) is not None else unescape(m.group(3))
        if joined is not None and source[last_end:m.start()].strip() == "":
            joined += text
        else:
            if joined is not None:
                yield joined
            joined = text
        last_end = m.end()
    if joined is not None:
        yield joined


def json_values(root):
    for path in sorted((root / "tests").rglob("*.cpp")):
        for text in literals(path.read_text(encoding="utf-8", errors="replace")):
            stripped = text.strip()
            if not stripped.startswith(("{", "[")):
                continue
            try:
                yield json.loads(stripped)
            except ValueError:
                continue
    for path in sorted((root / "tests" / "scenarios").glob("*.json")):
        try:
            yield from scenario_frames(json.loads(path.read_text(encoding="utf-8")))
        except ValueError:
            continue


def scenario_frames(scenario):
    actions = list(scenario.get("onConnect", []))
    for step in scenario.get("steps", []):
        actions += step.get("actions", [])
    for action in actions:
        if "send" in action:
            yield action["send"]
        elif "serverMsg" in action:
            yield {"Response": "ServerMsg", "ServerMsg": action["serverMsg"]}
        elif "response" in action:
            frame = {"Response": action["response"]}
            if "payload" in action:
                frame[action["response"]] = action["payload"]
            yield frame


def compact(value):
    text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    try:
        text.encode("utf-8")
    except UnicodeEncodeError:
        # A lone surrogate (a test's "\\ud800") has no UTF-8: it stays escaped.
        text = json.dumps(value, separators=(",", ":"))
    return text


def write(target, text):
    write_bytes(target, text.encode("utf-8"))


def write_bytes(target, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def messages(value):
    if isinstance(value, dict):
        if "MsgType" in value:
            yield value
        for inner in value.values():
            yield from messages(inner)
    elif isinstance(value, list):
        for inner in value:
            yield from messages(inner)


def main():
    frames = []
    for value in json_values(root):
        write("json_reader", compact(value))
        for message in messages(value):
            write("server_msg", compact(message))
        if isinstance(value, dict) and isinstance(value.get("Response"), str):
            frames.append(value)
            write("reply_routing", compact(value))
            write("server_msg", compact(value))
        elif isinstance(value, dict) and "MsgType" in value:
            batch = {"Response": "ServerMsg", "ServerMsg": [value]}
            frames.append(batch)
            write("reply_routing", compact(batch))
    # A few sessions of several frames, one per line, in recorded order.
    for start in range(0, len(frames), 8):
        write("reply_routing", "\n".join(compact(f) for f in frames[start:start + 8]))
    # The same frames at the open tables of the frame_with_tables target
    # (ids 7001 to 7003, the user 42, mid-hand), and events of those tables.
    for frame in frames:
        write("frame_with_tables", compact(frame))
    table_events = [
        {"MsgType": 21, "IdTable": 7001, "IdPlayer": 42, "Value": 100, "Value2": 200, "Value3": 9900, "Values": [9900, 0, 0, 450, 100, 15]},
        {"MsgType": 16, "IdTable": 7001, "IdPlayer": 42, "Value": 100, "Value2": 9800},
        {"MsgType": 27, "IdTable": 7002, "Pots": [{"Amount": 600}]},
        {"MsgType": 4, "IdTable": 7002, "Value": 3, "AllCards": [{"Number": 2, "Suit": 0}, {"Number": 9, "Suit": 3}, {"Number": 14, "Suit": 1}]},
        {"MsgType": 24, "IdTable": 7003, "IdPlayer": 70032, "Cards": [{"Number": 5, "Suit": 2}, {"Number": 5, "Suit": 0}]},
        {"MsgType": 30, "IdTable": 7003, "Pot": {"Amount": 600, "Winners": [{"IdPlayer": 42, "HandResult": 4, "Cards": []}], "Loosers": []}},
        {"MsgType": 32, "IdTable": 7003, "IdPlayer": 42, "Value": 600, "Value2": 10300, "Cards": []},
        {"MsgType": 81, "IdTable": 7001},
        {"MsgType": 0, "IdTable": 7002, "Info": {"Id": 7002, "HandNumber": 9, "Players": [{"Id": 42, "Name": "me", "Money": 5000, "Status": 1}, None]}},
        {"MsgType": 43, "IdTable": 7001, "IdPlayer": 70011},
        {"MsgType": 46, "IdTable": 7001, "Value": 1, "PlayerData": {"Id": 99, "Name": "new", "Money": 100, "Status": 1}},
    ]
    for event in table_events:
        write("frame_with_tables", compact({"Response": "ServerMsg", "ServerMsg": [event]}))
    write("frame_with_tables", "\n".join(compact({"Response": "ServerMsg", "ServerMsg": [e]}) for e in table_events))
    write("frame_with_tables", compact({"Response": "ServerMsg", "ServerMsg": table_events}))
    # The request blocks: the filter choices the lobby sends and banking
    # details as a player types them.
    for seed in [
        {"filters": {}, "banking": {}},
        {"filters": {"Speeds": ["1"], "Stakes": [2], "Limits": [4], "Variants": [1]}, "banking": {"iban": "AB12", "code": "123"}},
        {"filters": {"Privacy": "Private", "Currency": "EUR"}, "banking": {"name": "O'Neil \"Jr\"", "note": "line\nbreak\ttab\\"}},
        {"filters": {"Extra": {"k": ["v", 1, True]}, "Empty": {}, "List": []}, "banking": {"amount": "+12", "zip": "-0", "big": "99999999999999999999"}},
    ]:
        write("request_blocks", compact(seed))
    # The web service's replies: two bytes of status (a high byte below 0x80
    # picks one of the statuses the client tells apart by the low byte, 0xff
    # a failed transfer), one byte of address (login, receipt, other), the body.
    bodies = [b"", b"not json", b"5", b"[1, 2]", b'{"a": 1}', b'{"error": "nope"}', b'[{"a": 1}]',
              b'{"Success": 0}', b'{"Success": 1.5}', b'{"ErrorDetail": "card declined"}', b'{"detail": "x"}']
    for status in range(8):
        for path in range(3):
            for body in bodies:
                write_bytes("web_service_reply", bytes([0, status, path]) + body)
    for body in bodies[:4]:
        write_bytes("web_service_reply", bytes([0xff, 0, 1]) + body)
    # The "Banners" text of the site settings.
    for banners in [
        [],
        [{"Position": "Top", "Action": "SnG", "Url": "https://a", "Img": "https://a.png"}],
        [{"Position": p, "Img": "%s.png" % p} for p in ("Left", "Right", "Bottom", "Top", "Lobby", "Tournament", "none")],
        [{"Position": "Left"}, {"Position": "Left"}, {"Position": "Right", "Action": "Url", "Url": "https://b"}],
        [{"Position": 3}, "Left", None, {"Action": "Cashier"}],
        {"Position": "Left"},
    ]:
        write("banners_text", compact(banners))
    write("banners_text", "")
    write("banners_text", "[")
    padded_parse_seeds(frames)
    frame_backlog_seeds()


def padded_parse_seeds(frames):
    """fuzz_padded_parse: a byte choosing what lies in the padding behind the
    text (the target's eight fillers), then the text: the recorded frames,
    and texts whose end the padding could be mistaken for."""
    texts = [compact(f) for f in frames[:40]]
    texts += ['', '{', '"', '{"a":"', '{"a":1', '[1,2', '{"a":"\\', '{"a":tru', '123', '-0.5e', '"\\u00e9"',
              '{"Text":"\\ud800"}', '{"Value":18446744073709551616}', '[' * 40 + ']' * 40, '{"a": [1, {"b": null}]} ',
              '{"a":"\u200bQu\u00adill"}']
    for i, text in enumerate(texts):
        write_bytes("padded_parse", bytes([i % 8]) + text.encode("utf-8"))


def frame_backlog_seeds():
    """fuzz_frame_backlog: byte pairs, each an operation (its first byte modulo
    8) and its argument. 0-2 push a numbered frame, the size class in the
    first byte's bits 3-6 (tiny, a block less a little, half a block, larger
    than a block, any), a pad of three-byte characters with bit 7; 3 a lobby
    list; 4 a frame that is no object; 5 a slow frame's handling; 6 the end
    of a turn; 7 a new connection."""
    push = lambda size_class, amount, euro=False: (size_class * 8 | (0x80 if euro else 0), amount)
    stall, turn, reconnect = (5, 0), (6, 0), (7, 0)
    sequences = [
        # Every size class, then the turns that hand them on.
        [push(c, a) for c in range(5) for a in (0, 127, 255)] + [turn] * 4,
        # Frames waiting across block boundaries while the turn is spent.
        [push(0, 1), stall] + [push(1, a) for a in (0, 64, 127)] + [push(2, 200), push(3, 2), stall, turn, turn],
        # A frame larger than the kept block after small ones, in euros.
        [push(0, 10, True), push(3, 255, True), push(0, 3), stall, turn, push(2, 0, True), turn],
        # A held lobby list behind lists, then each frame that is no object.
        sum(([(3, 0), (3, 0), (4, k), turn] for k in range(7)), []),
        # A list held while the turn is spent, the connection replaced.
        [(3, 0), stall, (3, 0), (3, 0), reconnect, push(0, 5), (3, 0), turn],
        # A new connection with large frames still waiting, then more.
        [push(3, 100), push(3, 100), stall, reconnect, push(1, 0), stall, push(1, 1), turn, turn],
    ]
    for ops in sequences:
        write_bytes("frame_backlog", bytes(b for op in ops for b in op))


def source(name):
    """An engine source file found by name, wherever its layer keeps it."""
    return next((root / "engine").rglob(name)).read_text(encoding="utf-8")


def protocol():
    """Every reply kind and pushed-message type the engine knows."""
    kinds = re.findall(r'\{ServerResponseType::\w+, u"(\w+)"\}', source("ServerResponseType.cpp"))
    types = sorted({int(n) for n in re.findall(r"^\s*\w+ = (-?\d+),", source("ServerMessage.h"), re.M)})
    return kinds, types


def dictionary():
    """The libFuzzer dictionary of the frame targets (fuzz/protocol.dict)."""
    kinds, types = protocol()
    keys = ["Response", "MsgType", "IdTable", "IdPlayer", "IdTournament", "Value", "Value2", "Value3", "Values",
            "Text", "Text2", "Cards", "AllCards", "Info", "Players", "HandNumber", "ErrorCode", "Pots", "Pot",
            "Winners", "Number", "Suit", "Settings", "Banners", "Position", "Action", "Url", "Img", "Success",
            "ErrorDetail", "error"]
    lines = ["# Every reply kind and pushed-message type of the protocol and the keys",
             "# frames carry. Made by tools/fuzz-corpus.py; do not edit."]
    lines += ['key_%s="\\"%s\\":"' % (k, k) for k in keys]
    lines += ['reply_%s="\\"%s\\""' % (k, k) for k in kinds]
    lines += ['msg_%s="\\"MsgType\\":%d"' % (str(t).replace("-", "m"), t) for t in types]
    (root / "fuzz" / "protocol.dict").write_text("\n".join(lines) + "\n", encoding="utf-8")


def protocol_seeds():
    """A seed for every reply kind and every pushed-message type."""
    kinds, types = protocol()
    for kind in kinds:
        for payload in ({}, [{}], {"Id": 1, "IdTable": 7001}):
            write("reply_routing", compact({"Response": kind, kind: payload}))
    for t in types:
        batch = compact({"Response": "ServerMsg", "ServerMsg": [
            {"MsgType": t, "IdTable": 7001, "IdPlayer": 42, "Value": 1, "Value2": 2, "Values": [1, 2, 3]}]})
        for target in ("reply_routing", "server_msg", "frame_with_tables"):
            write(target, batch)


if __name__ == "__main__":
    main()
    dictionary()
    protocol_seeds()
