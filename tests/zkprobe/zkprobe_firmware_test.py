"""firmware-download against dravik-emu's firmware loader, the probe opening
the emulator's pseudo-terminal itself as COM3 so the loader hears the line
speed it sets: the whole download (flash compared by srec_cmp, the order
and timing of the frames in the emulator's log), the reset command of kind
3, the longer wait of kind 2, a failing page write that leaves the drive in
its loader for a next run without the reset, a link lost while writing and
an Abort before the erase."""
import contextlib
import os
import subprocess
import sys
import tempfile

from probe_check import ChildProcess, expect, finish, killed_with_check, probe

emulator = sys.argv[2]
FLASH = ["--flash-range", "0x10000:0x20000"]


class Loader(ChildProcess):
    """dravik-emu --pty with a loader, stopped by its process id."""

    def __init__(self, folder, *options):
        self.link = os.path.join(folder, "com3")
        self.log = os.path.join(folder, "frames.log")
        self.dump = os.path.join(folder, "dump.bin")
        self.process = subprocess.Popen(killed_with_check([emulator, "--pty", self.link, "--loader", "--log", self.log,
                                                           "--flash-dump", self.dump, *FLASH, *options]),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready = self.first_line()
        if not ready.startswith("listening"):
            self.stop()
            raise RuntimeError(f"dravik-emu did not start: {ready!r}")

    def download(self, image, *options):
        answer = subprocess.run([probe, "firmware-download", "serial.ziv:COM3", image, "--port",
                                 f"COM3={self.link}", *options], capture_output=True, text=True, timeout=120)
        return answer.returncode, answer.stdout.splitlines(), answer.stderr

    def events(self):
        """(ms, what) in order: "line RATE", "WR_TABLE 80", "WR_PAGE 32" for
        requests with their first byte or length, "answer R" for answers."""
        found = []
        with open(self.log) as log:
            for text in log:
                parts = text.split()
                if len(parts) >= 3 and parts[1] == "line":
                    found.append((float(parts[0]), f"line {parts[2]}"))
                elif len(parts) >= 4 and parts[1] == ">":
                    fields = dict(p.split("=", 1) for p in parts[4:] if "=" in p)
                    data = [p for p in parts[4:] if "=" not in p]
                    if parts[3] == "WR_PAGE":
                        found.append((float(parts[0]), f"WR_PAGE {fields['len']}"))
                    elif parts[3] == "WR_TABLE" and fields.get("table") == "3":
                        found.append((float(parts[0]), f"WR_TABLE {data[0] if data else ''}"))
                    else:
                        found.append((float(parts[0]), parts[3]))
                elif len(parts) >= 4 and parts[1] == "<":
                    result = [p for p in parts[4:] if p.startswith("result=")]
                    found.append((float(parts[0]), "answer " + result[0][7:] if result else "answer"))
        return found


def image(folder, name, kind, size=1001):
    """srec_cat's S28 file of 32-byte records whose first data byte is the kind."""
    binary = os.path.join(folder, name + ".bin")
    with open(binary, "wb") as f:
        f.write((bytes([kind]) + bytes((i * 7 + 3) % 256 for i in range(size)))[:size])
    out = os.path.join(folder, name)
    subprocess.run(["srec_cat", binary, "-binary", "-offset", "0x10000", "-o", out, "-motorola",
                    "-address-length=3", "-obs=32", "-execution-start-address=0x10000"], check=True)
    return out


def commands(lines):
    return [line for line in lines if line.startswith(("command", "connect"))]


def first(events, what, after=0.0):
    return next((ms for ms, name in events if name == what and ms >= after), None)


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    fw = image(folder, "fw.rec", 1)

    # The whole download.
    loader = children.enter_context(Loader(folder))
    status, lines, errors = loader.download(fw)
    loader.stop()
    expect(status == 0 and lines[-1:] == ["end 5100"], f"download: {status} {lines[-3:]} {errors}")
    compared = subprocess.run(["srec_cmp", fw, loader.dump, "-binary", "-offset", "0x10000", "-crop", "-within", fw],
                              capture_output=True, text=True)
    expect(compared.returncode == 0, f"srec_cmp: {compared.stdout} {compared.stderr}")
    with open(loader.dump, "rb") as f:
        dump = f.read()
    # The last record's 9 bytes went as 16, the rest 0xFF.
    expect(dump[1001:1008] == b"\xff" * 7, f"padding: {dump[1000:1010].hex()}")
    events = loader.events()
    pages = [int(name.split()[1]) for _, name in events if name.startswith("WR_PAGE")]
    expect(len(pages) == 32 and all(n % 16 == 0 for n in pages), f"page writes: {pages}")
    order = [name for _, name in events if name.startswith(("line", "LOGIN", "WR_TABLE"))]
    expect(order == ["line 38400", "LOGIN", "WR_TABLE 80", "line 115200", "LOGIN", "WR_TABLE 04", "WR_TABLE 00"],
           f"order: {order}")
    erase = first(events, "WR_TABLE 04")
    write = first(events, "WR_PAGE 32")
    expect(erase is not None and write is not None and write - erase >= 4000, f"wait after 0x04: {erase} {write}")
    expect("disconnect" in lines, f"disconnect: {lines[-6:]}")

    # Kind 3 resets with 0xC2 and needs level 4.
    three = image(folder, "kind3.rec", 3)
    loader = children.enter_context(Loader(folder))
    status, lines, errors = loader.download(three, "--level", "4")
    loader.stop()
    expect(status == 0 and "command 0xC2" in lines and "command 0x80" not in lines, f"kind 3: {commands(lines)}")

    # Kind 2 waits 6000 ms after the start of programming.
    two = image(folder, "kind2.rec", 2)
    loader = children.enter_context(Loader(folder))
    status, lines, errors = loader.download(two, "--level", "4")
    loader.stop()
    events = loader.events()
    erase = first(events, "WR_TABLE 04")
    write = first(events, "WR_PAGE 32")
    expect(status == 0 and erase is not None and write is not None and write - erase >= 6000,
           f"kind 2: {status} {erase} {write}")

    # A failing page write: the address, the drive incomplete, 0x80 at 115200,
    # and a next run programs the drive left in its loader without the reset.
    loader = children.enter_context(Loader(folder, "--fail-write-at", "0x10020"))
    status, lines, errors = loader.download(fw)
    said = "\n".join(lines)
    expect(status == 1 and "Programming at #00010020 failed." in said
           and "The firmware in the device is incomplete: run the update again." in said
           and commands(lines)[-1:] == ["command 0x80"], f"failed write: {status} {lines[-8:]}")
    loader.stop()

    loader = children.enter_context(Loader(folder, "--fail-write-at", "0x10400"))
    status, lines, errors = loader.download(image(folder, "big.rec", 1, 2048))
    expect(status == 1 and commands(lines)[-1:] == ["command 0x80"], f"big image failing: {lines[-4:]}")
    status, lines, errors = loader.download(fw)
    loader.stop()
    expect(status == 0 and commands(lines) == ["connect 38400", "connect 38400", "connect 115200", "command 0x04",
                                               "command 0x00"], f"left in the loader: {commands(lines)}")

    # A link lost while writing: the connect error, the drive incomplete.
    loader = children.enter_context(Loader(folder, "--drop-after", "12"))
    status, lines, errors = loader.download(fw)
    loader.stop()
    said = "\n".join(lines)
    expect(status == 1 and any(line.startswith("error E10") for line in lines)
           and "incomplete" in said and lines[-1:] == ["end 5101"], f"lost link: {status} {lines[-6:]}")

    # Abort during the reset: it takes effect at the loader's connect, which
    # gets 0x80 at 115200.
    loader = children.enter_context(Loader(folder))
    status, lines, errors = loader.download(fw, "--abort-in-state", "3")
    loader.stop()
    expect(status == 1 and commands(lines) == ["connect 38400", "command 0x80", "connect 115200", "command 0x80"]
           and lines[-1:] == ["end 5101"], f"abort: {status} {commands(lines)} {lines[-2:]}")

finish()
