"""Each result code of the drive library, provoked by a real fault: zkprobe
ziv-call through Dez_OV.so against dravik-emu on pseudo-terminals, socat
pairs and TCP, with faults of the emulator, a killed peer, a held lock and a
relay that corrupts a request. Every call returns within the time-out."""
import fcntl
import os
import socket
import subprocess
import threading
import time

from link_support import (Emulator, SocatPair, emulator, expect, finish, fixture, free_tcp_port, result_of,
                          scratch_folder, ziv_call, zkprobe)

M = fixture("m-3.90.fixture")
TIMEOUT_MARGIN = 15  # only tells a time-out from a hang: a busy CI machine may start the probe slowly


def codes(lines):
    return [result_of(line) for line in lines]


def check(what, lines, expected):
    expect(codes(lines) == expected, f"{what}: {expected}, not {lines}")


def run_while(action, log, link, *ops):
    """Runs ziv-call in a thread and does action once the emulator's log
    shows a few answered requests."""
    out = {}
    thread = threading.Thread(target=lambda: out.update(result=ziv_call(link, *ops)))
    thread.start()
    end = time.monotonic() + 30
    while time.monotonic() < end and sum(1 for line in open(log) if " < " in line) < 5:
        time.sleep(0.02)
    action()
    thread.join(30)
    return out["result"]


with scratch_folder() as folder:
    tty = os.path.join(folder, "tty")

    # 2: a device that is missing, or held by another program's lock.
    lines, _ = ziv_call(f"com:3={folder}/missing", "online")
    check("a missing device", lines, [2, 3])
    with Emulator("--pty", tty, "--fixture", M, "--baud", "0"):
        with open(tty, "rb+", buffering=0) as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            lines, _ = ziv_call(f"com:3={tty}", "online")
            check("a device held by another program", lines, [2, 3])
        lines, _ = ziv_call(f"com:3={tty}", "online", "login", "KOLBIN", "rd-table", "2")
        check("the same device once let go", lines, [0, 0, 0, 0])
    # 2: nobody listening; 14: a number no device has.
    lines, _ = ziv_call(f"tcp:127.0.0.1:{free_tcp_port()}", "online")
    check("a refused connection", lines, [2, 3])
    lines, _ = ziv_call("com:250", "online")
    check("a port number without a device", lines, [14, 3])

    # 3: the emulator killed on its pseudo-terminal, or the TCP peer gone.
    log = os.path.join(folder, "frames.log")
    with Emulator("--pty", tty, "--fixture", M, "--baud", "0", "--log", log) as emu:
        lines, _ = run_while(emu.kill, log, f"com:3={tty}", "online", "repeat", "1000000", "rd-table", "2")
        check("the pseudo-terminal's emulator killed", lines, [0, 0, 3])
    with Emulator("--tcp", "0", "--fixture", M, "--log", log) as emu:
        lines, _ = run_while(emu.kill, log, emu.tcp_link(), "online", "repeat", "1000000", "rd-table", "2")
        check("the TCP peer killed", lines, [0, 0, 3])

    # 7: a stall, a slow drive, an emulator killed behind socat.
    with Emulator("--tcp", "0", "--fixture", M, "--stall-after", "2") as emu:
        lines, seconds = ziv_call(emu.tcp_link(), "online", "login", "KOLBIN", "rd-table", "2")
        check("a stalled drive", lines, [0, 0, 0, 7])
        expect(seconds < 1 + TIMEOUT_MARGIN, f"a stall ends within the time-out, not {seconds:.2f} s")
    with Emulator("--tcp", "0", "--fixture", M, "--slow", "1500") as emu:
        lines, seconds = ziv_call(emu.tcp_link(), "online")
        check("a slow drive", lines, [0, 7])
        expect(seconds < 1 + TIMEOUT_MARGIN, f"a slow answer ends within the time-out, not {seconds:.2f} s")
    with SocatPair(folder) as pair:
        with Emulator("--serial", pair.b, "--fixture", M, "--baud", "0", "--log", log) as emu:
            lines, _ = run_while(emu.kill, log, f"com:3={pair.a}", "online", "repeat", "1000000", "rd-table", "2")
            check("the emulator killed behind socat", lines, [0, 0, 7])
        # The same line at 9600 baud: each call within its second.
        with Emulator("--serial", pair.b, "--fixture", M, "--baud", "9600"):
            lines, seconds = ziv_call(f"com:3={pair.a}@9600", "online", "rd-table", "230", "rd-table", "2")
            check("a line at 9600 baud", lines, [0, 0, 0, 0])

    # 7 too: a peer that floods the link with bytes that make no frame holds
    # no call; the call ends with no answer while the flood still goes on.
    for what, link_args, link in [("TCP", ["--tcp", "0"], None),
                                  ("a pseudo-terminal", ["--pty", tty, "--baud", "0"], f"com:3={tty}")]:
        with Emulator(*link_args, "--fixture", M, "--flood-after", "2:5000", "--log", log) as emu:
            lines, _ = ziv_call(link or emu.tcp_link(), "online", "rd-table", "2", "rd-table", "2")
            flood = [line.split(maxsplit=1)[1].strip() for line in open(log) if " flood " in line]
            check(f"a flood on {what}", lines, [0, 0, 0, 7])
            expect(flood[:1] == ["flood start"] and "flood over" not in flood,
                   f"the call on {what} ended while the flood went on: {flood}")

    # 10, 12, 35, 40: a corrupt answer, answers too long or short, logins.
    with Emulator("--tcp", "0", "--fixture", M, "--bad-crc-at", "2") as emu:
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2", "rd-table", "2")
        check("a corrupt answer", lines, [0, 0, 10, 0])
    long_table = os.path.join(folder, "long.fixture")
    with open(long_table, "w") as f:
        f.write("table 77 = zeros:251\ntable 78 = zeros:250\n")
    with Emulator("--tcp", "0", "--fixture", M, long_table) as emu:
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2", "16", "rd-table", "2", "32", "rd-table", "77",
                            "rd-table", "78")
        check("answers longer than wanted or than a buffer", lines, [0, 0, 12, 0, 12, 0])
        lines, _ = ziv_call(emu.tcp_link(), "online", "login", "WRONG", "login", "KOLBIN")
        check("a wrong login", lines, [0, 0, 35, 0])
    with Emulator("--tcp", "0", "--fixture", M, "--login-required", "always") as emu:
        lines, _ = ziv_call(emu.tcp_link(), "online", "login", "KOLBIN", "rd-table", "2")
        check("a drive that always wants a login", lines, [0, 0, 0, 40])
    with Emulator("--tcp", "0", "--fixture", M, "--login-required", "once") as emu:
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2", "login", "KOLBIN", "rd-table", "2",
                            "login", "KOLBIN", "rd-table", "2")
        check("a login that lapses once", lines, [0, 0, 40, 0, 40, 0, 0])

    # 41: a relay between library and emulator corrupts the second request.
    with Emulator("--tcp", "0", "--fixture", M) as emu:
        emu_port = int(emu.ready.split(":")[-1])
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)

        def relay():
            library, _ = listener.accept()
            drive = socket.create_connection(("127.0.0.1", emu_port))

            def pump(source, target, corrupt_at):
                chunks = 0
                while True:
                    data = source.recv(4096)
                    if not data:
                        target.close()
                        return
                    chunks += 1
                    if chunks == corrupt_at:
                        data = data[:-1] + bytes([data[-1] ^ 0x5A])
                    target.sendall(data)

            threading.Thread(target=pump, args=(drive, library, 0), daemon=True).start()
            pump(library, drive, 2)

        threading.Thread(target=relay, daemon=True).start()
        lines, _ = ziv_call(f"tcp:127.0.0.1:{listener.getsockname()[1]}", "online", "rd-table", "2", "rd-table", "2")
        check("a request corrupted on the way", lines, [0, 0, 41, 0])
        listener.close()

    # Drops: TCP closes (3, then a new connection works); serial falls
    # silent until Online (7, then Online brings it back).
    with Emulator("--tcp", "0", "--fixture", M, "--drop-after", "2") as emu:
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2", "rd-table", "2")
        check("a dropped TCP link", lines, [0, 0, 0, 3])
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2")
        check("the next TCP connection", lines, [0, 0, 0])
    with Emulator("--pty", tty, "--fixture", M, "--baud", "0", "--drop-after", "2") as emu:
        lines, _ = ziv_call(f"com:3={tty}", "online", "rd-table", "2", "rd-table", "2", "online", "rd-table", "2")
        check("a dropped serial line", lines, [0, 0, 0, 7, 0, 0])

    # A drop that keeps the link down a while: TCP closes each new
    # connection, a serial line leaves Online unanswered, until the time is up.
    # The TCP window is long, so that the next call starts inside it however
    # busy the machine is; the drop came before the first call returned.
    tcp_down_ms = 20000
    with Emulator("--tcp", "0", "--fixture", M, "--drop-after", f"2:{tcp_down_ms}") as emu:
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2", "rd-table", "2")
        window_end = time.monotonic() + tcp_down_ms / 1000
        check("a dropped TCP link", lines, [0, 0, 0, 3])
        lines, _ = ziv_call(emu.tcp_link(), "online")
        check("a TCP connection while the link is down", lines, [0, 3])
        time.sleep(max(0.0, window_end - time.monotonic()))
        lines, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2")
        check("a TCP connection once the time is up", lines, [0, 0, 0])
    down_ms = 4000
    with Emulator("--pty", tty, "--fixture", M, "--baud", "0", "--drop-after", f"2:{down_ms}") as emu:
        # Each unanswered Online takes the library's second.
        lines, _ = ziv_call(f"com:3={tty}", "online", "rd-table", "2", "rd-table", "2",
                            *["online"] * (down_ms // 1000 + 4))
        got = codes(lines)
        back = next((i for i in range(5, len(got)) if got[i] == 0), len(got))
        expect(got[:5] == [0, 0, 0, 7, 7] and back < len(got) and set(got[back:]) == {0},
               f"a serial line kept down answers Online once the time is up: {lines}")

    # A new identity after each reconnect; shortened tables.
    with Emulator("--tcp", "0", "--fixture", M, "--new-identity-after-reconnect", "--short", "230:10",
                  "--short", "89", "--answer", "179=33") as emu:
        first, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2", "rd-table", "230", "rd-table", "89",
                            "rd-table", "179")
        second, _ = ziv_call(emu.tcp_link(), "online", "rd-table", "2")
        serial = [line.split()[-1][46:48] for line in (first[2], second[2])]
        expect(serial == ["35", "36"], f"the serial number's last byte goes up on a reconnect: {serial}")
        lengths = [line.split()[4] for line in first[3:5]]
        expect(lengths == ["len=10", "len=39"], f"shortened tables: {first[3:5]}")
        expect(result_of(first[5]) == 33, f"a table answering a set code: {first[5]}")

    # The emulator skips garbage and drops a frame that never ends.
    with Emulator("--tcp", "0", "--fixture", M) as emu:
        online = bytes.fromhex("A5 00 01 01 00 00 00 00 00 00 00 00 00 55 39")
        with socket.create_connection(("127.0.0.1", int(emu.ready.split(":")[-1])), timeout=5) as raw:
            raw.sendall(online[:9])
            time.sleep(0.3)
            raw.sendall(b"\x00\x13" + online)
            answer = raw.recv(64)
        expect(answer == bytes.fromhex("5A 00 01 01 00 00 50 3C"), f"an answer after a broken frame: {answer.hex()}")

    # Bad probe calls are usage errors, found before anything is opened.
    for args in (["serial:3", "online"], ["com:3=/x", "fly"], ["com:3=/x", "rd-page", "1", "2"],
                 ["tcp:127.0.0.1:99999", "online"], ["com:3=/x", "repeat", "0", "online"], ["com:3=/x"]):
        result = subprocess.run([zkprobe, "ziv-call", *args], capture_output=True, text=True, timeout=10)
        expect(result.returncode == 2 and result.stdout == "", f"ziv-call {args} is a usage error: {result}")

    # Bad fixtures and options stop the emulator with exit code 2.
    bad = os.path.join(folder, "bad.fixture")
    with open(bad, "w") as f:
        f.write("# fine\ntable 2 = 00\ntable 3 = u16:70000\n")
    for args, message in [(["--tcp", "0", "--fixture", bad], f"{bad}:3: bad u16 '70000'"),
                          (["--tcp", "0", "--fixture", os.path.join(folder, "none.fixture")], "cannot read"),
                          (["--tcp", "0", "--pty", tty], "one of --pty, --serial and --tcp"),
                          (["--tcp", "0", "--login-required", "sometimes"], "once or always"),
                          (["--tcp", "0", "--drop-after", "2:soon"], "N or N:MS"),
                          (["--tcp", "0", "--flood-after", "0"], "N or N:MS, N from 1"),
                          (["--fixture", M], "is needed")]:
        result = subprocess.run([emulator, *args], capture_output=True, text=True, timeout=10)
        expect(result.returncode == 2 and message in result.stderr,
               f"dravik-emu {args}: exit 2 with {message!r}, not {result.returncode} {result.stderr!r}")

    # The stop signal ends the emulator with 0 and removes its link.
    emu = Emulator("--pty", tty, "--fixture", M)
    expect(emu.stop() == 0, "dravik-emu exits 0 on SIGTERM")
    expect(not os.path.lexists(tty), "dravik-emu removes its link")

finish()
