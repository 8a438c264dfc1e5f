"""The emulator's default drive, started without a fixture, behaves as
docs/drive-link.md says its motor does. A client takes manual control as
the program does (PC setpoint to table 108, PC on/off to table 186): the
drive stops within its ramp-down time, starts and reaches its setpoint
within its ramp-up time, and its values agree as a motor's do. A fault cuts
the output within 0.5 s and holds it until acknowledged; a current limit
written below the motor's current trips it. Times are the emulator's own,
from its frame log, so a slow machine only slows the check."""
import os
import struct
import time

from drive_link_peer import LOGIN, ONLINE, RD_TABLE, WR_RD_TABLE, WR_TABLE, Client, request_frame
from link_support import Emulator, expect, finish, scratch_folder

FREQUENCY, CURRENT, DC_LINK, INPUT_POWER, SHAFT_POWER, EFFICIENCY, SLIP, SPEED = 73, 75, 77, 97, 100, 129, 184, 228
STATE, ERROR_WORD_1, ERROR_WORD_2 = 88, 117, 119
PC_SETPOINT, PC_ON_OFF, ACKNOWLEDGE, HISTORY = 108, 186, 133, 116
MANUAL_STOPPED, MANUAL_STARTED = 1118, 1119
CURRENT_LIMIT_RECORD = 42
# The default drive: ramps of 5 s over its maximum frequency of 50 Hz, two
# pole pairs. What a ramp reaches it reaches within its time and 10 % more.
MAX_FREQUENCY, RAMP_LIMIT_MS, POLE_PAIRS = 50.0, 5500, 2
FAULT_MS = 4000
WAIT_S = 60


class Drive:
    """The drive as the client reads and writes it."""

    def __init__(self, emu, log):
        self.client = Client(int(emu.ready.split(":")[-1]))
        self.log = log
        self.problems = []
        self.call(ONLINE)
        self.call(LOGIN, payload=b"KOLBIN")

    def call(self, service, **fields):
        self.client.sequence = (self.client.sequence + 1) % 256
        answer = self.client.exchange(request_frame(0, service, self.client.sequence, **fields))
        if answer[4] != 0:
            self.problems.append(f"service {service} {fields}: result {answer[4]}")
        return answer[6:6 + answer[5]]

    def value(self, table):
        return struct.unpack("<f", self.call(RD_TABLE, table=table)[:4])[0]

    def word(self, table):
        return struct.unpack("<I", self.call(RD_TABLE, table=table)[:4])[0]

    def state(self):
        return self.call(RD_TABLE, table=STATE)[0]

    def write(self, table, data):
        self.call(WR_TABLE, table=table, payload=data)

    def manual(self, word, setpoint=None):
        if setpoint is not None:
            self.write(PC_SETPOINT, struct.pack("<f", setpoint))
        self.write(PC_ON_OFF, struct.pack("<I", word))
        return logged_times(self.log, "table=186 ")[-1]

    def read_until(self, table, holds):
        """Reads the table until its value holds, as a person watches it."""
        deadline = time.monotonic() + WAIT_S
        while time.monotonic() < deadline:
            if holds(self.value(table)):
                return True
            time.sleep(0.05)
        return False

    def write_parameter(self, index, value):
        record = bytearray(self.call(WR_RD_TABLE, table=9, mode=1, payload=bytes([index & 0xFF, index >> 8, 5])))
        record[56:60] = struct.pack("<f", value)
        self.call(WR_RD_TABLE, table=9, mode=0, payload=bytes(record) + b"\x05")


def log_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split(" ", 1) for line in f]


def logged_times(path, part):
    return [float(ms) for ms, rest in log_lines(path) if rest.startswith("> 0 WR_TABLE ") and part in rest]


def logged_reads(path, table, from_ms):
    """(ms of the request, float answered) of the table's reads from a time on."""
    reads, asked = [], None
    for ms, rest in log_lines(path):
        if rest.startswith("> 0 RD_TABLE ") and f" table={table} " in rest:
            asked = float(ms)
        elif rest.startswith(">"):
            asked = None
        elif rest.startswith("< 0 RD_TABLE result=0 ") and asked is not None:
            if asked >= from_ms:
                reads.append((asked, struct.unpack("<f", bytes.fromhex(rest.split()[-1])[:4])[0]))
            asked = None
    return reads


def wait_past(drive, ms):
    """Reads frequency and current on until the emulator's clock has passed
    the time for both: on a busy machine the time may fall between them."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        drive.value(FREQUENCY)
        drive.value(CURRENT)
        if logged_reads(drive.log, FREQUENCY, ms) and logged_reads(drive.log, CURRENT, ms):
            return
        time.sleep(0.05)
    expect(False, f"the emulator's clock reached {ms} ms")


def expect_plausible(drive, what):
    f, slip, speed = drive.value(FREQUENCY), drive.value(SLIP), drive.value(SPEED)
    expect(abs(speed - 60 * f / POLE_PAIRS * (1 - slip / f)) <= 0.01 * speed,
           f"{what}: speed {speed} from {f} Hz and slip {slip} Hz")
    shaft, inputs, efficiency = drive.value(SHAFT_POWER), drive.value(INPUT_POWER), drive.value(EFFICIENCY)
    expect(abs(inputs * efficiency / 100 - shaft) <= 0.02 * shaft,
           f"{what}: input {inputs} W at {efficiency} % against shaft {shaft} W")
    expect(540 <= drive.value(DC_LINK) <= 580, f"{what}: DC link {drive.value(DC_LINK)} V")


def reached(drive, stamp, wanted, what):
    wait_past(drive, stamp + RAMP_LIMIT_MS)
    reads = logged_reads(drive.log, FREQUENCY, stamp + RAMP_LIMIT_MS)
    expect(reads and all(v == wanted for _, v in reads), f"{what} within the ramp time: {reads}")
    ramp = [v for _, v in logged_reads(drive.log, FREQUENCY, stamp)]
    expect(ramp == sorted(ramp, reverse=wanted < ramp[0]) if ramp else False, f"{what}: a ramp {ramp}")


with scratch_folder() as folder:
    log = os.path.join(folder, "emu.log")
    with Emulator("--tcp", "0", "--log", log) as emu:
        drive = Drive(emu, log)
        expect(drive.value(FREQUENCY) == 40 and drive.state() == 3, "on its own inputs at 40 Hz")
        expect_plausible(drive, "at 40 Hz")

        stamp = drive.manual(MANUAL_STOPPED, 100.0)
        reached(drive, stamp, 0.0, "the PC's stop")
        expect(drive.state() == 3 and drive.value(CURRENT) == 0, "ready, no current")
        stamp = drive.manual(MANUAL_STARTED)
        reached(drive, stamp, MAX_FREQUENCY, "the PC's start to 100 %")
        expect_plausible(drive, "at 50 Hz")
        stamp = drive.manual(MANUAL_STOPPED)
        reached(drive, stamp, 0.0, "a stop from 50 Hz")

        drive.manual(MANUAL_STARTED, 50.0)
        expect(drive.read_until(FREQUENCY, lambda v: v == 25), "at half the maximum frequency")
        drive.write_parameter(CURRENT_LIMIT_RECORD, 40.0)
        expect(drive.state() == 5 and drive.value(CURRENT) == 0, "a current limit below the current trips it")
        expect(drive.word(ERROR_WORD_1) == 1, "overcurrent, error 1")
        drive.write(ACKNOWLEDGE, b"\x01")
        expect(drive.state() == 3 and drive.word(ERROR_WORD_1) == 0, "acknowledged, ready")
        drive.client.socket.close()
        for problem in drive.problems:
            expect(False, problem)

    with Emulator("--tcp", "0", "--log", log, "--fault-at-ms", f"{FAULT_MS}:3") as emu:
        drive = Drive(emu, log)
        wait_past(drive, FAULT_MS + 3000)
        for table, what in ((FREQUENCY, "0 Hz"), (CURRENT, "0 A")):
            reads = logged_reads(log, table, FAULT_MS + 500)
            expect(reads and all(v == 0 for _, v in reads), f"{what} within 0.5 s of the fault: {reads}")
        expect(drive.state() == 5 and drive.word(ERROR_WORD_1) == 1 << 2 and drive.word(ERROR_WORD_2) == 0,
               "held in its fault, error 3 (undervoltage) in the first error word")
        entry = drive.call(WR_RD_TABLE, table=HISTORY, mode=1, payload=b"\x00")
        code = struct.unpack_from("<I", entry)[0]
        # The recorded values after code, time stamp and drive active: the
        # output frequency third, the current sixth.
        frequency, current = struct.unpack_from("<f", entry, 20)[0], struct.unpack_from("<f", entry, 32)[0]
        expect(code == 3 and frequency == 40 and abs(current - 11.9) < 0.1,
               f"the history keeps what it did: {code} {frequency} Hz {current} A")
        drive.write(ACKNOWLEDGE, b"\x01")
        expect(drive.state() == 3 and drive.value(FREQUENCY) == 0 and drive.word(ERROR_WORD_1) == 0,
               "acknowledged: ready at 0 Hz until a new start")
        stamp = drive.manual(MANUAL_STOPPED, 100.0)
        stamp = drive.manual(MANUAL_STARTED)
        reached(drive, stamp, MAX_FREQUENCY, "the PC's start after the fault")
        drive.client.socket.close()
        for problem in drive.problems:
            expect(False, problem)

finish()
