"""ziv-connect and ziv-session against dravik-emu: over a socat pseudo-terminal
pair mapped as COM3 in a settings file made here, and over TCP with the
service port from such a file. The emulator's frame log shows what the
connection sent: logins, repeats, the pauses of the feature reads, bus
addresses and the reconnect after a dropped link."""
import contextlib
import os
import sys
import tempfile

from probe_check import expect, finish, run
from ziv_emulator import Emulator, serial_line, services, settings_file

emulator = sys.argv[2]
fixtures = sys.argv[3]


def fixture(name):
    return os.path.join(fixtures, name)


def start_emulator(folder, transport, *options):
    return Emulator(emulator, folder, transport, *options)


def probe(*args):
    answer = run(*args, text=True)
    return answer.stdout.splitlines(), answer.stderr


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    # Serial: COM3 is one end of a socat pair, the emulator serves the other.
    with serial_line(folder) as (com3, port_b):
        emu = children.enter_context(start_emulator(folder, ["--serial", port_b], "--fixture",
                                                    fixture("m-3.90.fixture"), "--login-required", "once"))
        lines, errors = probe("ziv-session", "serial.ziv:COM3", "--settings", com3, "read-table", "88")
        frames = emu.requests()
        expect(lines == ["connect -> 0", "read-table 88 -> 0 len=4 03000100 changed=0"],
               f"serial session through the port map: {lines} {errors}")
        expect(len(services(frames, "LOGIN")) == 2, f"a lapsed login is renewed once: {services(frames, 'LOGIN')}")
        expect(len(services(frames, "RD_TABLE", 2)) == 2, "the refused identification read is repeated")

        # A serial drive that drops stays silent: no answer (7), then the
        # reconnect's Online wakes it.
        emu = children.enter_context(start_emulator(folder, ["--serial", port_b], "--fixture",
                                                    fixture("m-3.90.fixture"), "--drop-after", "8"))
        lines, errors = probe("ziv-session", "serial.ziv:COM3", "--settings", com3,
                              "read-table", "88", "read-table", "88", "read-table", "88")
        emu.stop()
        expect(lines == ["connect -> 0", "read-table 88 -> 0 len=4 03000100 changed=0",
                         "read-table 88 -> 7 len=0 changed=1", "read-table 88 -> 0 len=4 03000100 changed=1"],
               f"a silent serial drive: {lines} {errors}")

    # TCP, the service port from the settings file.
    def tcp_settings(emu):
        return settings_file(folder, f"[DriveLink]\nTcpServicePort={emu.tcp_port()}\n")

    emu = children.enter_context(start_emulator(folder, ["--tcp", "0"], "--fixture", fixture("m-3.90.fixture")))
    lines, errors = probe("ziv-connect", "tcp.ziv:drive?127.0.0.1", "--settings", tcp_settings(emu))
    emu.stop()
    expect(lines[:3] == ["result=0", "ident=SNDRV0100012345/3OS20260115-07/HW01/SW03.90",
                         "kind=M firmware=0x3005A board=3"], f"identification over TCP: {lines} {errors}")
    expect("name=Pumpe Halle 3" in lines, f"device name of record 31: {lines}")
    expect(any(line.startswith("features=ff0700300030") for line in lines), f"the drive's feature block: {lines}")

    emu = children.enter_context(start_emulator(folder, ["--tcp", "0"], "--fixture", fixture("m-3.90.fixture"),
                                                "--login-required", "always"))
    lines, errors = probe("ziv-connect", "tcp.ziv:drive?127.0.0.1", "--settings", tcp_settings(emu))
    frames = emu.requests()
    expect(lines == ["result=40"], f"a login that never helps answers 40: {lines} {errors}")
    expect(len(services(frames, "LOGIN")) == 2 and len(services(frames, "RD_TABLE", 2)) == 2,
           f"after exactly one repeat: {[(f[2], f[3].get('table')) for f in frames]}")

    emu = children.enter_context(
        start_emulator(folder, ["--tcp", "0"], "--fixture", fixture("features-incomplete.fixture")))
    lines, errors = probe("ziv-connect", "tcp.ziv:drive?127.0.0.1", "--settings", tcp_settings(emu))
    reads = [f[0] for f in services(emu.requests(), "RD_TABLE", 230)]
    expect(lines[:1] == ["result=0"], f"an incomplete feature block still connects: {lines} {errors}")
    expect(len(reads) == 6, f"six reads of table 230: {reads}")
    expect(all(later - earlier >= 749.9 for earlier, later in zip(reads, reads[1:])),
           f"each at least 750 ms after the one before: {reads}")

    emu = children.enter_context(start_emulator(folder, ["--tcp", "0"], "--fixture", fixture("mp-1.40.fixture")))
    lines, errors = probe("ziv-session", "tcp.ziv:drive?127.0.0.1", "--settings", tcp_settings(emu),
                          "read-table", "88", "bus-index", "1", "read-table", "88", "read-table", "88",
                          "bus-index", "0", "read-table", "88")
    frames = emu.requests()
    expect(len(lines) == 7 and all(" -> 0 " in line for line in lines if line.startswith("read-table")),
           f"the MP session: {lines} {errors}")
    expect([f[1] for f in services(frames, "RD_TABLE", 88)] == [1, 2, 2, 1],
           f"table 88 at the address of the index: {[f[1] for f in services(frames, 'RD_TABLE', 88)]}")
    expect(len([f for f in services(frames, "ONLINE") if f[1] == 2]) == 1,
           f"Online to address 2 only when the index changes: {[f[1] for f in services(frames, 'ONLINE')]}")

    # The connect answers 7 requests (Online, Login, tables 2, 89, 230, 179
    # and record 31); the link drops after the first read of table 88.
    emu = children.enter_context(start_emulator(folder, ["--tcp", "0"], "--fixture", fixture("m-3.90.fixture"),
                                                "--drop-after", "8", "--new-identity-after-reconnect"))
    lines, errors = probe("ziv-session", "tcp.ziv:drive?127.0.0.1", "--settings", tcp_settings(emu),
                          "ident", "read-table", "88", "read-table", "88", "read-table", "88", "ident")
    frames = emu.requests()
    expect(len(lines) == 6, f"the dropping session: {lines} {errors}")
    if len(lines) == 6:
        expect(lines[2] == "read-table 88 -> 0 len=4 03000100 changed=0", f"before the drop: {lines[2]}")
        expect(lines[3] == "read-table 88 -> 3 len=0 changed=1", f"a closed TCP peer: {lines[3]}")
        expect(lines[4] == "read-table 88 -> 0 len=4 03000100 changed=1", f"the reconnect: {lines[4]}")
        expect(lines[1] != lines[5] and lines[5].startswith("ident SNDRV01"),
               f"another identification after the reconnect: {lines[1]} {lines[5]}")
    names = [(f[2], f[3].get("table")) for f in frames]
    reconnect = names[names.index(("RD_TABLE", "88")) + 1:]
    expect(reconnect[:5] == [("ONLINE", "0"), ("LOGIN", "0"), ("RD_TABLE", "2"), ("RD_TABLE", "89"),
                             ("RD_TABLE", "230")] and reconnect[-1] == ("RD_TABLE", "88"),
           f"the reconnect logs in and identifies again: {reconnect}")

finish()
