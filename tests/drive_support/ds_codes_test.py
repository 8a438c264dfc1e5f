"""Each code of the drive-support library, provoked by a real fault: zkprobe
ds-call through DriveSupportWrapper.so against solvane-emu on
pseudo-terminals and socat pairs, with the emulator's faults, a killed
emulator and a held lock. Every call returns within its time-out."""
import fcntl
import os
import subprocess
import threading
import time

from ds_link_support import (Emulator, SocatPair, code_of, ds_call, emulator, expect, finish, fixture, scratch_folder,
                             shown_of, zkprobe)

STANDARD = fixture("standard.fixture")
TIMEOUT_MARGIN = 15  # only tells a time-out from a hang: a busy CI machine may start the probe slowly


def codes(lines):
    return [code_of(line) for line in lines]


def check(what, lines, expected):
    expect(codes(lines) == expected, f"{what}: {expected}, not {lines}")


def status_words(line):
    area = bytes.fromhex(shown_of(line))
    return [int.from_bytes(area[i:i + 4], "little", signed=True) for i in range(0, 36, 4)]


def value_words(line):
    area = bytes.fromhex(shown_of(line))
    return [int.from_bytes(area[i:i + 4], "little", signed=True) for i in range(0, 24, 4)]


with scratch_folder() as folder:
    tty = os.path.join(folder, "tty")
    line = f"COM3={tty}"
    log = os.path.join(folder, "frames.log")

    # 9: no device; 10: a device another program holds; both let go work.
    lines, _ = ds_call(f"COM3={folder}/missing", "init", "enable", "drive-id", "1")
    check("a missing device", lines, [9, 9, 9])
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0"):
        with open(tty, "rb+", buffering=0) as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            lines, _ = ds_call(line, "init", "enable")
            check("a device held by another program", lines, [10, 10])
        lines, _ = ds_call(line, "init", "drive-id", "1", "serial", "1", "2")
        check("the same device once let go", lines, [0, 0, 0])
        expect(shown_of(lines[1]) == "0x0002" and shown_of(lines[2]) == '"SV2-004711"', f"the drive: {lines}")

    # 9 too: the emulator killed while calls run (the line hangs up).
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--log", log) as emu:
        out = {}
        thread = threading.Thread(target=lambda: out.update(result=ds_call(line, "init", "repeat", "1000000",
                                                                           "status", "1", "2")))
        thread.start()
        end = time.monotonic() + 30
        while time.monotonic() < end and sum(1 for entry in open(log) if " < " in entry) < 5:
            time.sleep(0.02)
        emu.kill()
        thread.join(30)
        check("the emulator killed on its pseudo-terminal", out["result"][0], [0, 9])

    # 5: a drive fallen silent, an address no drive has, a slow drive; each
    # call ends within its time-out.
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--silent-after", "2"):
        lines, seconds = ds_call(line, "init", "drive-id", "1", "serial", "1", "2", "status", "1", "2", "drive-id", "7")
        check("a drive fallen silent", lines, [0, 0, 0, 5, 5])
        expect(seconds < 2 + TIMEOUT_MARGIN, f"unanswered calls end within their time-out, not {seconds:.2f} s")
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--slow", "1500:1"):
        lines, _ = ds_call(line, "init", "status", "1", "2")
        check("an answer too late", lines, [0, 5])

    # 7: an answer with a broken checksum; the next call is fine.
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--bad-crc-at", "2"):
        lines, _ = ds_call(line, "init", "drive-id", "1", "drive-id", "1", "drive-id", "1")
        check("a corrupt answer", lines, [0, 0, 7, 0])

    # 5 from a write only when the drive refused it; 96 when a write got no
    # answer; the refused value stays.
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--refuse", "30:0"):
        lines, _ = ds_call(line, "init", "write", "1", "30", "0", "5", "read", "1", "30", "0", "0", "write", "1", "1",
                           "0", "42")
        check("a refused write", lines, [0, 5, 0, 0])
        expect(value_words(lines[2])[0] == 0x3A7F, f"a refused write keeps the value: {lines[2]}")
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--silent-after", "1"):
        lines, _ = ds_call(line, "init", "drive-id", "1", "write", "1", "30", "0", "5", "write", "1", "30", "0", "5")
        check("unanswered writes", lines, [0, 0, 96, 96])
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--silent-address", "1"):
        lines, _ = ds_call(line, "init", "write", "1", "30", "0", "5")
        check("a write to a silent drive", lines, [0, 96])

    # 80, 82: a tripped drive refuses run and speed until reset; a running
    # drive refuses restore.
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--trip", "1:7"):
        lines, _ = ds_call(line, "init", "run", "1", "2", "speed", "1", "2", "100", "status", "1", "2", "reset", "1",
                           "2", "status", "1", "2", "run", "1", "2", "restore", "1", "stop", "1", "2", "restore", "1")
        check("a tripped drive", lines, [0, 80, 80, 0, 0, 0, 0, 82, 0, 0])
        expect(status_words(lines[3])[:2] == [2, 7], f"tripped with fault 7: {lines[3]}")
        expect(status_words(lines[5])[:2] == [0, 0], f"reset clears the trip: {lines[5]}")

    # 92 out of range, 84 read-only, 15 mismatch, 8 unknown or bad argument,
    # 111 a service the drive does not offer; restore brings values back.
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--answer", "VARIABLES=111"):
        cases = [(["write", "1", "30", "0", "70000"], 92), (["write", "1", "3", "0", "0"], 92),
                 (["speed", "1", "2", "40000"], 92), (["speed", "1", "2", "-32769"], 92),
                 (["write", "1", "90", "0", "0"], 84), (["info", "1", "1"], 15), (["list", "1", "0"], 15),
                 (["read", "1", "99", "0", "0"], 8), (["write", "1", "99", "0", "1"], 8), (["drive-id", "64"], 8),
                 (["drive-id", "0"], 8), (["status", "1", "3"], 8), (["variables", "1", "2"], 111),
                 (["write", "1", "1", "0", "42"], 0), (["read", "1", "1", "0", "0"], 0), (["restore", "1"], 0),
                 (["read", "1", "1", "0", "0"], 0), (["speed", "1", "2", "-32768"], 0)]
        lines, _ = ds_call(line, "init", *[word for op, _ in cases for word in op])
        check("codes of the drive and of the arguments", lines, [0] + [code for _, code in cases])
        expect([value_words(lines[i])[0] for i in (15, 17)] == [42, 3000], f"a write, then restore: {lines[15:18]}")

    # Lists in pages, texts, drives sharing the line.
    long_list = os.path.join(folder, "long.fixture")
    with open(long_list, "w") as f:
        f.write(f'include {STANDARD}\naccess = {" ".join(str(i % 3) for i in range(130))}\n'
                '@5 drive-id 0x1002\n@5 serial ""\n')
    with Emulator("--pty", tty, "--fixture", fixture("two-drives.fixture"), "--fixture", long_list, "--baud", "0"):
        lines, _ = ds_call(line, "init", "list", "1", "2", "list", "2", "1", "serial", "2", "1", "serial", "5", "1",
                           "drive-id", "2", "status", "2", "1")
        check("drives sharing the line", lines, [0, 0, 0, 0, 0, 0, 0])
        pairs = shown_of(lines[1]).split()
        expect(pairs[0] == "pairs=130" and pairs[1:] == [f"{i}:{i % 3}" for i in range(130)],
               f"a list of three pages: {lines[1][:80]}")
        expect(shown_of(lines[2]) == "pairs=2 0:0 1:1", f"the second drive's list: {lines[2]}")
        expect(shown_of(lines[3]) == '"SVE-000002"' and shown_of(lines[4]) == "",
               f"a serial number, and none: {lines[3:5]}")
        expect(shown_of(lines[5]) == "0x1002", f"the second drive's id: {lines[5]}")

    # A line opened anew starts at sequence 1: the emulator gives every
    # drive a new serial number then.
    with Emulator("--pty", tty, "--fixture", STANDARD, "--baud", "0", "--new-serial-after-reopen"):
        lines, _ = ds_call(line, "init", "serial", "1", "2", "disable", "enable", "serial", "1", "2")
        check("a line closed and opened again", lines, [0, 0, 0, 0, 0])
        expect([shown_of(lines[i]) for i in (1, 4)] == ['"SV2-004711"', '"SV2-004712"'],
               f"the serial number after the reopen: {lines}")

    # A real line: a socat pair at 19200 baud, the emulator pacing its bytes.
    with SocatPair(folder) as pair:
        with Emulator("--serial", pair.b, "--fixture", STANDARD, "--baud", "19200"):
            lines, _ = ds_call(f"COM3={pair.a}", "init", "drive-id", "1", "status", "1", "2", "list", "1", "2",
                               "read", "1", "30", "0", "0")
            check("a line at 19200 baud", lines, [0, 0, 0, 0, 0])
        with Emulator("--serial", pair.b, "--fixture", STANDARD, "--baud", "9600"):
            lines, _ = ds_call(f"COM3={pair.a}@9600", "init", "drive-id", "1", "read", "1", "30", "0", "0")
            check("a line at 9600 baud", lines, [0, 0, 0])

    # A baud rate that is no number is refused when the path is given.
    result = subprocess.run([zkprobe, "ds-call", f"COM3={tty}@fast", "init"], capture_output=True, text=True, timeout=30)
    expect(result.stdout.splitlines()[:1] == ["COM3 -> 8"], f"a baud rate that is no number: {result.stdout}")

    # Bad probe calls are usage errors, found before anything is opened.
    for args in (["COM3=/x", "fly"], ["COM3=/x", "read", "1", "2"], ["COM3=", "init"], ["COM3=/x", "write", "1", "a",
                 "0", "1"], ["COM3=/x", "repeat", "0", "init"], ["COM3=/x"], ["COM3=/x", "speed", "1", "2", "9999999999"]):
        result = subprocess.run([zkprobe, "ds-call", *args], capture_output=True, text=True, timeout=10)
        expect(result.returncode == 2 and result.stdout == "", f"ds-call {args} is a usage error: {result}")

    # Bad fixtures and options stop the emulator with exit code 2.
    bad = os.path.join(folder, "bad.fixture")
    with open(bad, "w") as f:
        f.write("# fine\ndrive-id 2\nstatus = 1 2 3 4 5 6 7 8 9 10\n")
    for args, message in [(["--pty", tty, "--fixture", bad], f"{bad}:3:"),
                          (["--pty", tty, "--fixture", os.path.join(folder, "none.fixture")], "cannot read"),
                          (["--pty", tty, "--trip", "x"], "--trip"),
                          (["--fixture", STANDARD], "")]:
        result = subprocess.run([emulator, *args], capture_output=True, text=True, timeout=10)
        expect(result.returncode == 2 and message in result.stderr,
               f"solvane-emu {args}: exit 2 with {message!r}, not {result.returncode} {result.stderr!r}")

    # The stop signal ends the emulator with 0 and removes its link.
    emu = Emulator("--pty", tty, "--fixture", STANDARD)
    expect(emu.stop() == 0, "solvane-emu exits 0 on SIGTERM")
    expect(not os.path.lexists(tty), "solvane-emu removes its link")

finish()
