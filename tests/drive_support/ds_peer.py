#!/usr/bin/env python3
"""A second implementation of the Solvane drive-support link, written from
docs/drive-support-link.md alone, to check the project's own against it.

  ds_peer.py examples DOC           checks the document's example frames
  ds_peer.py drive LINK FIXTURE...  plays the fixtures' drives on a
                                    pseudo-terminal linked at LINK until SIGTERM
Exit status 0 when everything held, 1 otherwise, 2 on bad arguments."""
import math
import os
import re
import select
import signal
import struct
import sys
import time
import tty

START = 0xB7
MAX_PAYLOAD = 2048
AREA = 44
PAGE_PAIRS = 64
REQUEST_HEADER, ANSWER_HEADER = 6, 7

DRIVE_ID, SERIAL, INFO, STATUS, VARIABLES, READ, WRITE, LIST, RESTORE, RUN, STOP, RESET, SPEED = range(1, 14)
# The request payload of each service, as struct formats; "B" is the type.
REQUEST_FORMATS = {DRIVE_ID: "", SERIAL: "<B", INFO: "<B", STATUS: "<B", VARIABLES: "<B", READ: "<iii",
                   WRITE: "<iii", LIST: "<BH", RESTORE: "<i", RUN: "<B", STOP: "<B", RESET: "<B", SPEED: "<Bi"}
TYPED = {SERIAL, INFO, STATUS, VARIABLES, LIST, RUN, STOP, RESET, SPEED}

OK, UNKNOWN, BAD_CRC, MISMATCH, TRIPPED, RUNNING, READ_ONLY, OUT_OF_RANGE = 0, 8, 7, 15, 80, 82, 84, 92
STOPPED_STATE, RUNNING_STATE, TRIPPED_STATE = 0, 1, 2
RAMP_PER_SECOND = 5000

# Where each drive type keeps what its motor reads, and the actual values it
# drives: (a, b, c) to (what, encoding).
MOTOR_PARAMETERS = {
    2: {"max": (1, 0, 0), "min": (2, 0, 0), "up": (3, 0, 0), "down": (4, 0, 0), "voltage": (7, 0, 0),
        "current": (8, 0, 0), "frequency": (9, 0, 0), "speed": (10, 0, 0), "boost": (11, 0, 0), "mains": (0, 29, 0)},
    1: {"max": (1, 1, 0), "min": (1, 2, 0), "up": (1, 3, 0), "down": (1, 4, 0), "voltage": (1, 7, 0),
        "current": (1, 8, 0), "frequency": (1, 9, 0), "speed": (1, 10, 0), "boost": (1, 11, 0), "mains": (0, 29, 0)},
}
MOTOR_VALUES = {
    2: {(0, 3, 0): ("output speed", "units"), (0, 25, 0): ("rpm", ""), (0, 1, 0): ("current %", "4096"),
        (0, 2, 0): ("torque", "4096"), (0, 8, 0): ("power", ""), (0, 4, 0): ("dc bus", ""),
        (0, 28, 0): ("voltage", ""), (0, 5, 0): ("heat sink", ""), (0, 32, 0): ("motor temperature", "")},
    1: {(0, 4, 0): ("reference", "units"), (0, 6, 0): ("output speed", "units"), (0, 7, 0): ("motor speed", "units"),
        (0, 63, 0): ("motor speed", "units"), (0, 59, 0): ("slip speed", "units"), (0, 8, 0): ("current", "4096"),
        (0, 9, 0): ("torque", "4096"), (0, 10, 0): ("power", ""), (0, 11, 0): ("dc bus", ""),
        (0, 12, 0): ("voltage", ""), (0, 28, 0): ("voltage", ""), (0, 14, 0): ("heat sink", ""),
        (0, 36, 0): ("motor temperature", ""), (0, 61, 0): ("flux current", ""), (0, 62, 0): ("torque current", "")},
}


def crc16_arc(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def request_frame(address, service, sequence, payload=b""):
    body = bytes([address, service, sequence]) + struct.pack("<H", len(payload)) + payload
    return bytes([START]) + body + struct.pack("<H", crc16_arc(body))


def answer_frame(address, service, sequence, code, payload=b""):
    body = bytes([address, service, sequence, code]) + struct.pack("<H", len(payload)) + payload
    return bytes([START]) + body + struct.pack("<H", crc16_arc(body))


def scan(buffer, header):
    """(frame or None, bytes used); (None, 0) when more bytes are needed."""
    at = 0
    while at < len(buffer) and buffer[at] != START:
        at += 1
    if at:
        return None, at
    if len(buffer) < header:
        return None, 0
    length = struct.unpack("<H", buffer[header - 2:header])[0]
    if length > MAX_PAYLOAD:
        return None, 1
    size = header + length + 2
    if len(buffer) < size:
        return None, 0
    return buffer[:size], size


def checksum_ok(frame):
    return crc16_arc(frame[1:-2]) == struct.unpack("<H", frame[-2:])[0]


def drive_type(drive_id):
    if drive_id & 0xF0FF == 2:
        return 2
    if drive_id & 0xF000 == 0x1000:
        return 1
    return 0


# Fixtures.

class FixtureError(Exception):
    pass


def number(text):
    return int(text, 0)


def new_drive():
    return {"id": 0, "serial": b"", "params": {}, "status": [0] * 9, "variables": [0] * 11, "info": [0] * 11,
            "access": [], "waves": {}}


def words(text, count, name):
    values = [number(w) for w in text.split()]
    if len(values) > count:
        raise FixtureError(f"{name} takes at most {count} words")
    return values + [0] * (count - len(values))


def load_fixture(path, drives, depth=0):
    if depth > 16:
        raise FixtureError("include too deep")
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        address = 1
        if line.startswith("@"):
            prefix, _, line = line.partition(" ")
            address = number(prefix[1:])
            line = line.strip()
        drive = drives.setdefault(address, new_drive())
        keyword, _, rest = line.partition(" ")
        rest = rest.strip()
        if keyword == "include":
            load_fixture(os.path.join(os.path.dirname(path), rest), drives, depth + 1)
        elif keyword == "drive-id":
            drive["id"] = number(rest)
        elif keyword == "serial":
            drive["serial"] = re.sub(r"\\(.)", r"\1", rest[1:-1]).encode("utf-8")
        elif keyword in ("param", "wave"):
            head, _, tail = rest.partition("=")
            key = tuple(number(w) for w in head.split())
            if keyword == "param":
                items = tail.split()
                read_only = items[-1:] == ["ro"]
                drive["params"][key] = {"w": words(" ".join(items[:-1] if read_only else items), 6, "param"),
                                        "ro": read_only}
                drive["waves"].pop(key, None)
            else:
                shape, period, amplitude = tail.split()
                drive["waves"][key] = (shape, number(period), number(amplitude))
        elif keyword in ("status", "variables", "info"):
            count = 9 if keyword == "status" else 11
            drive[keyword] = words(rest.partition("=")[2], count, keyword)
        elif keyword == "access":
            drive["access"] = [number(w) for w in rest.partition("=")[2].split()]
        else:
            raise FixtureError(f"{path}: unknown statement {keyword}")
    return drives


def pack32(values):
    return struct.pack(f"<{len(values)}i", *values).ljust(AREA, b"\0")


def pack16(values):
    return struct.pack(f"<{len(values)}H", *values).ljust(AREA, b"\0")


# The document's examples.

def check_examples(document):
    text = open(document, encoding="utf-8").read()
    section = text.split("## Example frames (hex)", 1)[1].split("\n## ", 1)[0]
    frames = [bytes.fromhex(line) for line in re.findall(r"^    (B7(?: [0-9A-F]{2})+)$", section, re.M)]
    problems = []
    if crc16_arc(b"123456789") != 0xBB3D:
        problems.append("the checksum of 123456789 is not 0xBB3D")
    if len(frames) < 16 or len(frames) % 2:
        problems.append(f"{len(frames)} example frames, not pairs of request and answer")
    for request, answer in zip(frames[0::2], frames[1::2]):
        found, used = scan(request, REQUEST_HEADER)
        if found != request or not checksum_ok(request):
            problems.append(f"{request.hex(' ')}: not one whole request with its checksum")
            continue
        if len(request) - 8 != struct.calcsize(REQUEST_FORMATS.get(request[2], "x" * 9999)):
            problems.append(f"{request.hex(' ')}: a payload the size of no request of its service")
        found, used = scan(answer, ANSWER_HEADER)
        if found != answer or not checksum_ok(answer):
            problems.append(f"{answer.hex(' ')}: not one whole answer with its checksum")
        elif answer[1:4] != request[1:4]:
            problems.append(f"{answer.hex(' ')}: does not echo its request's address, service and sequence")
        elif answer[4] != 0 and len(answer) != 9:
            problems.append(f"{answer.hex(' ')}: a failing answer with a payload")
        elif answer[4] == 0 and request[2] in (INFO, STATUS, VARIABLES, READ) and len(answer) != 9 + AREA:
            problems.append(f"{answer.hex(' ')}: an area that is not {AREA} bytes")
    return problems


# As a drive.

class Motor:
    """The motor of one drive, as the document's section on it says."""

    def __init__(self, drive_type, speed):
        self.type = drive_type
        self.speed = float(speed)
        self.reference = speed
        self.on = speed != 0
        self.speeding_up = False
        self.rise_heat_sink = self.rise_motor = 0.0
        self.stepped = 0

    def word(self, data, name):
        parameter = data["params"].get(MOTOR_PARAMETERS.get(self.type, {}).get(name))
        return None if parameter is None else parameter["w"][0]

    def shown(self, data, key):
        parameter = data["params"].get(key)
        if parameter is None:
            return None
        return parameter["w"][0] / 10.0 ** min(max(parameter["w"][3], 0), 9)

    def shown_parameter(self, data, name):
        key = MOTOR_PARAMETERS.get(self.type, {}).get(name)
        return None if key is None else self.shown(data, key)

    def target(self, data, state, reference):
        if state != RUNNING_STATE:
            return 0.0
        target = float(reference)
        if self.type not in MOTOR_PARAMETERS:
            return target
        highest = self.word(data, "max")
        highest = math.inf if highest is None else float(max(0, highest))
        target = min(max(target, -highest), highest)
        lowest = self.word(data, "min")
        if lowest is not None:
            lowest = min(float(max(0, lowest)), highest)
            if abs(target) < lowest:
                target = -lowest if reference < 0 else lowest
        return target

    def rates(self, data):
        highest, up, down = self.word(data, "max"), self.shown_parameter(data, "up"), self.shown_parameter(data, "down")
        if self.type not in MOTOR_PARAMETERS or highest is None or highest <= 0 or up is None or down is None:
            return RAMP_PER_SECOND, RAMP_PER_SECOND
        return tuple(highest / t if t > 0 else math.inf for t in (up, down))

    def step(self, data, state, reference, now):
        seconds = (now - self.stepped) / 1000 if now > self.stepped else 0.0
        self.stepped = max(self.stepped, now)
        self.reference = reference
        if state == TRIPPED_STATE:
            self.speed, self.on, self.speeding_up = 0.0, False, False
        else:
            target = self.target(data, state, reference)
            up, down = self.rates(data)

            def distance(rate, time):
                return rate if math.isinf(rate) else rate * time

            if (self.speed > 0 > target) or (self.speed < 0 < target):
                brake = distance(down, seconds)
                if brake < abs(self.speed):
                    self.speed += -brake if self.speed > 0 else brake
                else:
                    seconds -= 0 if math.isinf(down) else abs(self.speed) / down
                    self.speed = 0.0
            if not ((self.speed > 0 > target) or (self.speed < 0 < target)):
                move = distance(up if abs(target) > abs(self.speed) else down, seconds)
                if abs(target - self.speed) <= move:
                    self.speed = target
                else:
                    self.speed += move if target > self.speed else -move
            reversing = (self.speed > 0 > target) or (self.speed < 0 < target)
            self.speeding_up = not reversing and abs(target) > abs(self.speed)
            self.on = state == RUNNING_STATE or self.speed != 0
        point = self.point(data)
        if point is not None and seconds > 0:
            load = point["current"] / point["rated current"]
            self.rise_heat_sink += (25 * load * load - self.rise_heat_sink) * (1 - math.exp(-seconds / 120))
            self.rise_motor += (65 * load * load - self.rise_motor) * (1 - math.exp(-seconds / 600))

    def point(self, data):
        """The motor's values now, or None without motor data."""
        if self.type not in MOTOR_PARAMETERS:
            return None
        u_n, i_n, f_n = (self.shown_parameter(data, name) for name in ("voltage", "current", "frequency"))
        if u_n is None or i_n is None or f_n is None or u_n <= 0 or i_n <= 0 or f_n <= 0:
            return None
        n_n = self.shown_parameter(data, "speed") or 0
        if n_n <= 0:
            n_n = 0.97 * 30 * f_n
        pairs = int(min(max(math.floor(60 * f_n / n_n + 0.5), 1), 1000))
        rated_slip = min(max(1 - n_n * pairs / (60 * f_n), 0.0), 0.5)
        boost = min(max((self.shown_parameter(data, "boost") or 0) / 100, 0.0), 1.0)
        mains = self.shown_parameter(data, "mains")
        mains = 400 if mains is None else mains
        units = 60 if self.type != 1 else 15 if f_n > 200 else 30 if f_n > 100 else 60
        frequency = self.speed / units
        share = abs(frequency) / f_n
        torque = voltage = magnetising = 0.0
        if self.on:
            torque = min(1.0, share * share) + (0.1 if self.speeding_up else 0)
            voltage = u_n * min(1.0, boost + (1 - boost) * share)
            magnetising = 0.5 * i_n
        slip = rated_slip * torque
        active = i_n * math.sqrt(0.75) * torque
        current = math.sqrt(active * active + magnetising * magnetising)
        power = math.sqrt(3.0) * voltage * active
        dc_bus = math.sqrt(2.0) * mains - 10 * power / (math.sqrt(3.0) * u_n * i_n * math.sqrt(0.75))
        return {"reference": self.reference, "output speed": self.speed, "motor speed": self.speed * (1 - slip),
                "slip speed": self.speed * slip, "rpm": 60 * frequency * (1 - slip) / pairs,
                "current %": 100 * current / i_n, "current": current, "torque": 100 * torque, "power": power / 1000,
                "dc bus": dc_bus, "voltage": voltage, "flux current": magnetising, "torque current": active,
                "rated current": i_n}

    def actual_value(self, data, key):
        driven = MOTOR_VALUES.get(self.type, {}).get(key)
        point = self.point(data) if key in data["params"] else None
        if driven is None or point is None:
            return None
        name, encoding = driven
        if name == "heat sink":
            value = self.shown(data, key) + self.rise_heat_sink
        elif name == "motor temperature":
            value = self.shown(data, key) + self.rise_motor
        else:
            value = point[name]
        decimals = 10.0 ** min(max(data["params"][key]["w"][3], 0), 9)
        if encoding == "units":
            return math.floor(value + 0.5)
        if encoding == "4096":
            return math.floor(value * decimals * 4.096 + 0.5)
        return math.floor(value * decimals + 0.5)

    def voltage_word(self, data):
        point = self.point(data)
        return None if point is None else math.floor(point["voltage"] * 10 + 0.5)


class Drives:
    def __init__(self, fixtures):
        self.fixtures = fixtures
        self.started = time.monotonic()
        self.drives = {}
        for address, data in fixtures.items():
            state = min(max(data["status"][0], 0), 2)
            self.drives[address] = {"data": _copy(data), "state": state, "fault": data["status"][1],
                                    "reference": data["status"][8],
                                    "motor": Motor(drive_type(data["id"]), data["status"][8])}

    def now_ms(self):
        return int((time.monotonic() - self.started) * 1000)

    def wave_value(self, base, wave):
        shape, period, amplitude = wave
        phase = (self.now_ms() % period) / period
        offset = {"sine": math.sin(2 * math.pi * phase), "ramp": phase, "square": 1 if phase < 0.5 else -1}[shape]
        return int(base + round(offset * amplitude))

    def answer(self, address, service, payload):
        """(code, payload), or None when no drive has the address."""
        drive = self.drives.get(address)
        if drive is None:
            return None
        form = REQUEST_FORMATS.get(service)
        if form is None or struct.calcsize(form) != len(payload):
            return UNKNOWN, b""
        fields = struct.unpack(form, payload)
        data = drive["data"]
        if service in TYPED and fields[0] != drive_type(data["id"]):
            return MISMATCH, b""
        motor = drive["motor"]
        motor.step(data, drive["state"], drive["reference"], self.now_ms())
        if service == DRIVE_ID:
            return OK, struct.pack("<i", data["id"])
        if service == SERIAL:
            return OK, data["serial"]
        if service == INFO:
            return OK, pack16(data["info"])
        if service == STATUS:
            status = list(data["status"])
            status[0] = drive["state"]
            status[1] = drive["fault"] if drive["state"] == TRIPPED_STATE else 0
            status[8] = math.floor(motor.speed + 0.5)
            return OK, pack32(status)
        if service == VARIABLES:
            variables = list(data["variables"])
            voltage = motor.voltage_word(data)
            variables[0] = variables[0] if voltage is None else voltage
            return OK, pack32(variables)
        if service == READ:
            parameter = data["params"].get(fields)
            if parameter is None:
                return UNKNOWN, b""
            values = list(parameter["w"])
            driven = motor.actual_value(data, fields)
            values[0] = values[0] if driven is None else driven
            if fields in data["waves"]:
                values[0] = self.wave_value(values[0], data["waves"][fields])
            return OK, pack32(values)
        if service == WRITE:
            a, b, raw = fields
            keys = sorted(k for k in data["params"] if k[:2] == (a, b))
            if not keys:
                return UNKNOWN, b""
            parameter = data["params"][keys[0]]
            if parameter["ro"]:
                return READ_ONLY, b""
            if parameter["w"][2] < 0 and 0x8000 <= raw <= 0xFFFF:
                raw -= 0x10000
            if not parameter["w"][2] <= raw <= parameter["w"][1]:
                return OUT_OF_RANGE, b""
            parameter["w"][0] = raw
            data["waves"].pop(keys[0], None)
            return OK, b""
        if service == LIST:
            access, page = data["access"], fields[1]
            first = page * PAGE_PAIRS
            if first > 0 and first >= len(access):
                return UNKNOWN, b""
            body = struct.pack("<H", len(access))
            for position in range(first, min(first + PAGE_PAIRS, len(access))):
                body += struct.pack("<ii", position, access[position])
            return OK, body
        if service == RESTORE:
            if drive["state"] == RUNNING_STATE:
                return RUNNING, b""
            original = _copy(self.fixtures[address])
            data["params"], data["waves"] = original["params"], original["waves"]
            return OK, b""
        if service == RUN:
            if drive["state"] == TRIPPED_STATE:
                return TRIPPED, b""
            drive["state"] = RUNNING_STATE
            return OK, b""
        if service == STOP:
            if drive["state"] == RUNNING_STATE:
                drive["state"] = STOPPED_STATE
            return OK, b""
        if service == RESET:
            if drive["state"] == TRIPPED_STATE:
                drive["state"], drive["fault"] = STOPPED_STATE, 0
            return OK, b""
        # SPEED
        if drive["state"] == TRIPPED_STATE:
            return TRIPPED, b""
        if not -32768 <= fields[1] <= 32767:
            return OUT_OF_RANGE, b""
        drive["reference"] = fields[1]
        return OK, b""


def _copy(data):
    return {key: ({k: ({"w": list(v["w"]), "ro": v["ro"]} if isinstance(v, dict) else v) for k, v in value.items()}
                  if isinstance(value, dict) else list(value) if isinstance(value, list) else value)
            for key, value in data.items()}


def run_drive(link, fixture_paths):
    fixtures = {}
    for path in fixture_paths:
        load_fixture(path, fixtures)
    drives = Drives(fixtures)
    master, slave = os.openpty()
    tty.setraw(slave)
    if os.path.lexists(link):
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
                try:
                    buffer += os.read(master, 4096)
                except OSError:
                    # Nobody holds the far end open: wait for the next opener.
                    time.sleep(0.01)
            while buffer:
                frame, used = scan(buffer, REQUEST_HEADER)
                if frame is None and used == 0:
                    break
                buffer = buffer[used:]
                if frame is None:
                    continue
                address, service, sequence = frame[1], frame[2], frame[3]
                if address not in drives.drives:
                    continue
                if not checksum_ok(frame):
                    os.write(master, answer_frame(address, service, sequence, BAD_CRC))
                    continue
                code, payload = drives.answer(address, service, frame[6:-2])
                os.write(master, answer_frame(address, service, sequence, code, payload if code == OK else b""))
    finally:
        os.unlink(link)
    return []


def main(args):
    if len(args) == 2 and args[0] == "examples":
        problems = check_examples(args[1])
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
