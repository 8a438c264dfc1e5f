#!/usr/bin/env python3
"""A second implementation of the drive link, written from docs/drive-link.md
alone, to check the project's own against it.

  drive_link_peer.py examples DOC            checks the document's example frames
  drive_link_peer.py client PORT FIXTURE...  asks a drive on 127.0.0.1:PORT for
                                             everything the fixtures hold and
                                             compares its answers byte for byte
  drive_link_peer.py drive LINK FIXTURE...   plays the fixtures' drives on a
                                             pseudo-terminal linked at LINK
Exit status 0 when everything matched, 1 otherwise, 2 on bad arguments."""
import os
import re
import select
import signal
import socket
import struct
import sys
import tty

REQUEST_START, ANSWER_START = 0xA5, 0x5A
ONLINE, LOGIN, RD_TABLE, WR_TABLE, WR_RD_TABLE, RD_PAGE, WR_PAGE = range(1, 8)


def crc16_arc(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def request_frame(bus, service, sequence, table=0, address=0, mode=0, wanted=0, payload=b""):
    body = bytes([bus, service, sequence]) + struct.pack("<HIBBB", table, address, mode, wanted, len(payload)) + payload
    return bytes([REQUEST_START]) + body + struct.pack("<H", crc16_arc(body))


def answer_frame(bus, service, sequence, result, payload=b""):
    body = bytes([bus, service, sequence, result, len(payload)]) + payload
    return bytes([ANSWER_START]) + body + struct.pack("<H", crc16_arc(body))


def split_frame(data, start):
    """(frame, rest) for one whole frame at the front of data, or None."""
    header = 13 if start == REQUEST_START else 6
    if len(data) < header:
        return None
    size = header + data[header - 1] + 2
    return (data[:size], data[size:]) if len(data) >= size else None


def checksum_ok(frame):
    return crc16_arc(frame[1:-2]) == struct.unpack("<H", frame[-2:])[0]


# Fixtures.

def parse_items(text):
    out = bytearray()
    for item in re.findall(r'"(?:[^"\\]|\\.)*"(?::\d+)?|\S+', text):
        if item.startswith('"'):
            body, _, size = item[1:].rpartition('"')
            raw = re.sub(r"\\(.)", r"\1", body).encode("cp1252")
            if size:
                n = int(size[1:])
                raw = raw[:n].ljust(n, b"\0")
            out += raw
        elif ":" in item:
            kind, value = item.split(":", 1)
            if kind == "zeros":
                out += bytes(int(value, 0))
            elif kind == "f32":
                out += struct.pack("<f", float(value))
            else:
                out += struct.pack({"u16": "<H", "u32": "<I", "i32": "<i"}[kind], int(value, 0))
        else:
            out += bytes.fromhex(item)
    return bytes(out)


def new_drive():
    return {"login": None, "tables": {}, "records": {9: {}, 90: {}}, "memory": {"data": {}, "scope": {}, "flash": {}}}


SPACES = {0: "data", 1: "data", 64: "scope", 128: "flash"}


def load_fixture(path, drives):
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        address = 0
        if line.startswith("@2 "):
            address, line = 2, line[3:].strip()
        drive = drives.setdefault(address, new_drive())
        keyword, _, rest = line.partition(" ")
        if keyword == "include":
            load_fixture(os.path.join(os.path.dirname(path), rest.strip()), drives)
        elif keyword == "login":
            rest = rest.strip()
            drive["login"] = parse_items(rest) if rest.startswith('"') else rest.encode("cp1252")
        else:
            head, _, items = rest.partition("=")
            words, data = head.split(), parse_items(items)
            if keyword == "table":
                read = int(words[1][1:]) if len(words) > 1 else 1
                drive["tables"].setdefault(int(words[0], 0), {})[read] = data
            elif keyword == "record":
                drive["records"][int(words[0])][int(words[1], 0)] = data.ljust(60, b"\0")
            elif keyword == "page":
                memory = drive["memory"][SPACES[int(words[0], 0)]]
                for i, byte in enumerate(data):
                    memory[int(words[1], 0) + i] = byte
    return drives


def load_fixtures(paths):
    drives = {}
    for path in paths:
        load_fixture(path, drives)
    return drives


EMPTY_RECORD = b"\xff\xff" + bytes(58)


# The document's examples.

def check_examples(document):
    text = open(document, encoding="utf-8").read()
    section = text.split("## Example frames", 1)[1].split("\n## ", 1)[0]
    frames = [bytes.fromhex(line) for line in re.findall(r"^    ([0-9A-F ]+)$", section, re.M)]
    problems = []
    last_request = None
    for frame in frames:
        start = frame[0]
        if start not in (REQUEST_START, ANSWER_START):
            problems.append(f"{frame.hex()}: no start byte")
            continue
        whole = split_frame(frame, start)
        if not whole or whole[1]:
            problems.append(f"{frame.hex()}: its length byte does not match its size")
        elif not checksum_ok(frame):
            problems.append(f"{frame.hex()}: bad checksum")
        elif start == REQUEST_START:
            last_request = frame
        elif last_request is None or frame[1:4] != last_request[1:4]:
            problems.append(f"{frame.hex()}: does not echo its request's bus address, service and sequence")
    if len(frames) < 10:
        problems.append(f"only {len(frames)} example frames found")
    return problems


# As a client.

class Client:
    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.buffer = b""
        self.sequence = 0

    def exchange(self, frame):
        self.socket.sendall(frame)
        while True:
            found = split_frame(self.buffer, ANSWER_START) if self.buffer[:1] == bytes([ANSWER_START]) else None
            if found:
                self.buffer = found[1]
                return found[0]
            if self.buffer and self.buffer[0] != ANSWER_START:
                self.buffer = self.buffer[1:]
                continue
            data = self.socket.recv(4096)
            if not data:
                raise RuntimeError("the drive closed the link")
            self.buffer += data

    def check(self, problems, what, bus, service, expected_result, expected_payload=b"", **fields):
        self.sequence = (self.sequence + 1) % 256
        got = self.exchange(request_frame(bus, service, self.sequence, **fields))
        want = answer_frame(bus, service, self.sequence, expected_result, expected_payload)
        if got != want:
            problems.append(f"{what}: got {got.hex()}, want {want.hex()}")


def run_client(port, fixture_paths):
    drives = load_fixtures(fixture_paths)
    client = Client(port)
    problems = []
    for bus, drive in sorted(drives.items()):
        client.check(problems, f"online at {bus}", bus, ONLINE, 0)
        if drive["login"] is not None:
            client.check(problems, "a wrong login", bus, LOGIN, 35, payload=drive["login"] + b"x")
            client.check(problems, "the login", bus, LOGIN, 0, payload=drive["login"])
        for table, reads in sorted(drive["tables"].items()):
            if table in (1, 3) or len(reads) != 1 or 1 not in reads:
                continue
            client.check(problems, f"table {table} at {bus}", bus, RD_TABLE, 0, reads[1], table=table)
        for number, records in drive["records"].items():
            for index, record in sorted(records.items()):
                client.check(problems, f"record {index} of {number}", bus, WR_RD_TABLE, 0, record, table=number,
                             mode=1, payload=bytes([index & 0xFF, index >> 8, 5]))
            client.check(problems, f"an empty record of {number}", bus, WR_RD_TABLE, 0, EMPTY_RECORD, table=number,
                         mode=1, payload=bytes([0xFF, 0x03, 5]))
        for selector, space in ((1, "data"), (128, "flash")):
            memory = drive["memory"][space]
            for address in sorted(a for a in memory if a - 1 not in memory):
                length = 1
                while address + length in memory and length < 250:
                    length += 1
                # One unwritten byte after the run reads 0xFF.
                wanted = min(length + 1, 250)
                payload = bytes(memory.get(address + i, 0xFF) for i in range(wanted))
                client.check(problems, f"memory at {address:#x}", bus, RD_PAGE, 0, payload, table=selector,
                             address=address, wanted=wanted)
        unknown = next(t for t in range(1000, 2000) if t not in drive["tables"])
        client.check(problems, f"unknown table {unknown}", bus, RD_TABLE, 31, table=unknown)
        client.check(problems, "an unknown selector", bus, RD_PAGE, 38, table=2, wanted=4)
    # A request whose checksum is wrong answers 41 with its header.
    client.sequence = (client.sequence + 1) % 256
    bad = bytearray(request_frame(0, RD_TABLE, client.sequence, table=2))
    bad[-1] ^= 0xFF
    got = client.exchange(bytes(bad))
    if got != answer_frame(0, RD_TABLE, client.sequence, 41):
        problems.append(f"a corrupt request: got {got.hex()}")
    return problems


# As a drive.

class Drive:
    def __init__(self, drives):
        self.drives = drives
        self.reads = {}
        self.scope = b""

    def contents(self, drive, table):
        reads = drive["tables"].get(table)
        if not reads:
            return None
        count = max(self.reads.get((id(drive), table), 1), 1)
        keys = [k for k in sorted(reads) if k <= count]
        return reads[keys[-1] if keys else min(reads)]

    def read(self, drive, table):
        if table == 1:
            block = b""
            for channel in self.scope:
                block += (self.contents(drive, channel) or b"")[:4].ljust(4, b"\0")
            return 0, block
        if table == 3 and table not in drive["tables"]:
            return 0, b""
        if self.contents(drive, table) is None:
            return 31, b""
        key = (id(drive), table)
        self.reads[key] = self.reads.get(key, 0) + 1
        return 0, self.contents(drive, table)

    def answer(self, bus, service, table, address, mode, wanted, payload):
        drive = self.drives.get(0 if bus == 1 else bus)
        if drive is None:
            return None
        if service == ONLINE:
            return 0, b""
        if service == LOGIN:
            return (35, b"") if drive["login"] is not None and payload != drive["login"] else (0, b"")
        if service == RD_TABLE:
            return self.read(drive, table)
        if service == WR_TABLE:
            if table == 3:
                return 0, b""
            if table not in drive["tables"]:
                return 31, b""
            drive["tables"][table] = {1: payload}
            self.reads[(id(drive), table)] = 0
            return 0, b""
        if service == WR_RD_TABLE:
            if table in (9, 90):
                records = drive["records"][table]
                if len(payload) < (2 if mode == 1 else 60):
                    return 32, b""
                index = (payload[0] | payload[1] << 8) & 0x3FF
                if mode != 1:
                    records[index] = payload[:60]
                return 0, records.get(index, EMPTY_RECORD)
            if table == 1 and mode != 1:
                self.scope = payload.split(b"\0", 1)[0]
                return 0, b""
            if mode == 1:
                return self.read(drive, table)
            return (0, b"") if table == 3 or table in drive["tables"] else (31, b"")
        if service in (RD_PAGE, WR_PAGE):
            space = SPACES.get(table)
            if space is None:
                return 38, b""
            memory = drive["memory"][space]
            if service == RD_PAGE:
                if not 1 <= wanted <= 250:
                    return 32, b""
                return 0, bytes(memory.get(address + i, 0xFF) for i in range(wanted))
            if space == "scope":
                return 49, b""
            for i, byte in enumerate(payload):
                memory[address + i] = byte
            return 0, b""
        return 32, b""


def run_drive(link, fixture_paths):
    drive = Drive(load_fixtures(fixture_paths))
    master, slave = os.openpty()
    tty.setraw(slave)
    if os.path.islink(link):
        os.unlink(link)
    os.symlink(os.ttyname(slave), link)
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(True))
    print(f"listening pty {os.ttyname(slave)} {link}", flush=True)
    buffer = b""
    try:
        while not stop:
            ready, _, _ = select.select([master], [], [], 0.05)
            if ready:
                buffer += os.read(master, 4096)
            while buffer:
                if buffer[0] != REQUEST_START:
                    buffer = buffer[1:]
                    continue
                found = split_frame(buffer, REQUEST_START)
                if not found:
                    break
                frame, buffer = found
                bus, service, sequence = frame[1], frame[2], frame[3]
                if not checksum_ok(frame):
                    os.write(master, answer_frame(bus, service, sequence, 41))
                    continue
                table, address, mode, wanted, length = struct.unpack("<HIBBB", frame[4:13])
                result = drive.answer(bus, service, table, address, mode, wanted, frame[13:13 + length])
                if result is not None:
                    os.write(master, answer_frame(bus, service, sequence, result[0], result[1] if result[0] == 0 else b""))
    finally:
        os.unlink(link)
    return []


def main(args):
    if len(args) >= 2 and args[0] == "examples":
        problems = check_examples(args[1])
    elif len(args) >= 3 and args[0] == "client":
        problems = run_client(int(args[1]), args[2:])
    elif len(args) >= 3 and args[0] == "drive":
        problems = run_drive(args[1], args[2:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for problem in problems:
        print("FAILED:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
