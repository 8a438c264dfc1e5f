"""The emulated drive's error state on demand: --fault-at-ms and the fixture
line put the drive in its error state with its error's bit in the error word
that holds it (1 to 31 the first, 32 to 62 the second) and a new history
entry; the acknowledgement brings it back to ready, deleting the
history empties it, and --log shows the fault and its acknowledgement."""
import os
import struct

from drive_link_peer import LOGIN, ONLINE, RD_TABLE, WR_RD_TABLE, WR_TABLE, Client
from link_support import Emulator, expect, finish, fixture, scratch_folder

M = fixture("m-3.90.fixture")
READY_STATE = struct.pack("<I", 65539)  # table 88 of the shipped drives
FAULT_STATE = struct.pack("<I", 5)


def history_entry(code, seconds):
    return struct.pack("<III", code, seconds, 1) + bytes(48) + struct.pack("<I", 1)


def connect(emu):
    client = Client(int(emu.ready.split(":")[-1]))
    problems = []
    client.check(problems, "online", 0, ONLINE, 0)
    client.check(problems, "login", 0, LOGIN, 0, payload=b"KOLBIN")
    return client, problems


def log_events(path):
    rests = [line.rstrip("\n").split(" ", 1)[1] for line in open(path)]
    return [rest for rest in rests if rest.startswith("fault ")]


with scratch_folder() as folder:
    log = os.path.join(folder, "emu.log")
    with Emulator("--tcp", "0", "--fixture", M, "--fault-at-ms", "0:0x2A", "--log", log) as emu:
        client, problems = connect(emu)
        steps = [
            ("the drive state in the error state", RD_TABLE, 0, FAULT_STATE, {"table": 88}),
            ("error 42 is bit 10 of the second error word", RD_TABLE, 0, struct.pack("<I", 1 << 10), {"table": 119}),
            ("the first error word has no error", RD_TABLE, 0, bytes(4), {"table": 117}),
            ("the newest history entry", WR_RD_TABLE, 0, history_entry(42, 1),
             {"table": 116, "mode": 1, "payload": b"\x00"}),
            ("the acknowledgement", WR_TABLE, 0, b"", {"table": 133, "payload": b"\x01"}),
            ("ready again", RD_TABLE, 0, READY_STATE, {"table": 88}),
            ("the error word cleared", RD_TABLE, 0, bytes(4), {"table": 119}),
            ("the history keeps the entry", WR_RD_TABLE, 0, history_entry(42, 1),
             {"table": 116, "mode": 1, "payload": b"\x00"}),
            ("deleting the history", WR_TABLE, 0, b"", {"table": 196, "payload": b"\x01"}),
            ("the history as the fixture left it", WR_RD_TABLE, 0, bytes(64),
             {"table": 116, "mode": 1, "payload": b"\x00"}),
        ]
        for what, service, result, payload, fields in steps:
            client.check(problems, what, 0, service, result, payload, **fields)
        client.socket.close()
    for problem in problems:
        expect(False, f"--fault-at-ms: {problem}")
    expect(log_events(log) == ["fault 42 @0", "fault acknowledged @0"],
           f"the log shows the fault, then its acknowledgement: {log_events(log)}")

    # The fixture line; a fault due later leaves the drive as it is until then.
    lines = os.path.join(folder, "faults.fixture")
    with open(lines, "w") as out:
        out.write("fault-at-ms 0:7\n@2 table 88 = u32:65539\n@2 fault-at-ms 600000:9\n")
    with Emulator("--tcp", "0", "--fixture", M, "--fixture", lines) as emu:
        client, problems = connect(emu)
        client.check(problems, "the fixture's fault 7, bit 6 of the first error word", 0, RD_TABLE, 0,
                     struct.pack("<I", 1 << 6), table=117)
        client.check(problems, "a fault not yet due", 2, RD_TABLE, 0, READY_STATE, table=88)
        client.socket.close()
    for problem in problems:
        expect(False, f"fault-at-ms line: {problem}")

finish()
