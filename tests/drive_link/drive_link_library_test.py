"""Dez_OV.so as a file: it exports exactly its sixteen entries, the build puts
it and eight real copies beside the probe, each binding gets a copy of its
own until none is left, and at 38400 baud the emulator answers no request
before the wire time of the request and the answer has passed."""
import os
import re
import shutil
import subprocess

from link_support import Emulator, expect, extra_args, finish, fixture, scratch_folder, ziv_call, zkprobe

library_folder = extra_args[0]
library = os.path.join(library_folder, "Dez_OV.so")
ENTRIES = {"SetCOMPort", "SetCOMPortEx", "SetTCPPort", "SetTCPPortEx", "SetContrDataFormat", "SetBusAdr", "Online",
           "Offline", "Login", "RD_Table", "WR_Table", "RD_Page", "WR_Page", "WR_RD_Table", "ZivSetDevicePath",
           "ZivSetTcpServicePort"}

exported = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True, text=True, check=True)
names = [line.split()[-1] for line in exported.stdout.splitlines() if line.strip()]
expect(sorted(names) == sorted(ENTRIES), f"Dez_OV.so exports exactly the sixteen entries, not {names}")

copies = [os.path.join(library_folder, f"Dez_OV.{n}.so") for n in range(1, 9)]
for copy in copies:
    expect(os.path.isfile(copy) and not os.path.islink(copy), f"{copy} is a real file")
expect(len({os.stat(path).st_ino for path in [library, *copies]}) == 9, "the copies are nine files, not links")


def copies_of(path, count):
    result = subprocess.run([zkprobe, "ziv-copies", path, str(count)], capture_output=True, text=True, check=True)
    return result.stdout.splitlines()


lines = copies_of(library, 10)
expect(lines == [library, *copies, "none", "free=0"], f"ten bindings on nine files: {lines}")

with scratch_folder() as folder:
    alone = os.path.join(folder, "Dez_OV.so")
    shutil.copy(library, alone)
    os.symlink(alone, os.path.join(folder, "Dez_OV.1.so"))
    lines = copies_of(alone, 2)
    expect(lines == [alone, "none", "free=0"], f"one file and a link serve one binding: {lines}")
    expect(copies_of(os.path.join(folder, "missing", "Dez_OV.so"), 1) == ["none", "free=0"], "no file, no copy")

    # Wire time at 38400 baud, from the emulator's log.
    tty, log = os.path.join(folder, "tty"), os.path.join(folder, "frames.log")
    with Emulator("--pty", tty, "--fixture", fixture("m-3.90.fixture"), "--baud", "38400", "--log", log):
        lines, _ = ziv_call(f"com:3={tty}@38400", "online", "login", "KOLBIN", "rd-table", "2", "rd-table", "230",
                            "wr-rd-table", "9", "1", "010005", "rd-page", "1", "0x1000180", "8", "wr-page", "0",
                            "0x10", "0102")
        expect(all(line.split(" -> ")[1].startswith("0") for line in lines), f"every call succeeds: {lines}")
    frames = [re.match(r"([\d.]+) ([<>]) \d+ \S+ .*len=(\d+)", line).groups() for line in open(log)]
    expect(len(frames) == 14, f"seven requests and answers logged: {len(frames)}")
    byte_ms = 10 / 38400 * 1000
    for request, answer in zip(frames[0::2], frames[1::2]):
        expect(request[1] == ">" and answer[1] == "<", f"a request, then its answer: {request} {answer}")
        wire = (15 + int(request[2]) + 8 + int(answer[2])) * byte_ms
        took = float(answer[0]) - float(request[0])
        # The log rounds to a tenth of a millisecond.
        expect(took >= wire - 0.1, f"an answer ended {took:.1f} ms after its request began, before {wire:.1f} ms")

finish()
