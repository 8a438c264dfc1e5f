"""zkprobe solvane-connect and solvane-file-* against solvane-emu on a socat
pair mapped as COM3: a Solvane document goes from port to ready with the
drive's variant and parameters, refuses a drive of unknown id, leaves a port
on which another drive answers, writes edited parameters and the PC's
setpoint, and saves files that reopen and save again unchanged."""
import os
import re
import shutil
import subprocess
import sys

from ds_link_support import Emulator, SocatPair, expect, finish, fixture, scratch_folder, zkprobe

PORT = "serial.drivesupport:COM3"
UNSCRAMBLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "zkprobe", "unscramble.py")
SOLVANE_KEY = "0x6D"


def probe(*args, timeout=150):
    return subprocess.run([zkprobe, *args], capture_output=True, text=True, timeout=timeout)


def connect(folder, name, *probe_args, emu_args=(), log=None):
    """solvane-connect against the fixture; the probe's result and the emulator's frame log."""
    log = log or f"{folder}/frames-{name}.log"
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--log", log,
                                             "--fixture", fixture(name), *emu_args):
        result = probe("solvane-connect", PORT, "--port", f"COM3={pair.a}", *probe_args)
    with open(log, encoding="utf-8") as frames:
        return result, frames.read().splitlines()


def states(lines):
    return [line for line in lines if line.startswith("state ")]


def file_xml(folder, path):
    """The file.xml text inside a Solvane document file."""
    archive = f"{path}.zip"
    subprocess.run([sys.executable, UNSCRAMBLE, SOLVANE_KEY, path, archive], check=True)
    return subprocess.run(["unzip", "-p", archive, "file.xml"], capture_output=True, check=True).stdout


with scratch_folder() as folder:
    # Both variants reach ready with the parameters the drive has.
    for name, variant in (("standard.fixture", "std"), ("e-variant.fixture", "e")):
        result, _ = connect(folder, name)
        lines = result.stdout.splitlines()
        expect(result.returncode == 0, f"{name}: ready: {result}")
        expect(states(lines) == ["state 4", "state 5", "state 7", "state 10"], f"{name}: the states: {lines}")
        expect(f"variant {variant}" in lines, f"{name}: variant {variant}: {lines}")
        counts = [int(line.split()[1]) for line in lines if line.startswith("parameters ")]
        expect(len(counts) == 1 and counts[0] > 0, f"{name}: the parameters read: {lines}")

    # A drive of unknown id is refused with its id, and the link stops.
    result, _ = connect(folder, "unknown.fixture")
    lines = result.stdout.splitlines()
    expect(result.returncode == 1, f"unknown drive: fails: {result}")
    expect("E414 Invalid device! [8194]" in lines, f"unknown drive: E414: {result}")
    expect(states(lines)[-1:] == ["state 1"], f"unknown drive: state 1: {result}")

    # The line falls silent; when it comes back another drive answers: the
    # document lets the port go to a document of its own.
    result, _ = connect(folder, "standard.fixture", "--hold", "12", "--poll", "0x10002",
                        emu_args=("--silent-after", "100:3000", "--new-serial-after-reopen"))
    lines = result.stdout.splitlines()
    expect("connect-info 3" in lines, f"another drive: the link lost: {lines}")
    connects = [line for line in lines if line.startswith("deviceconnect(")]
    expect(connects[:1] == [f"deviceconnect({PORT})"], f"another drive: a new document asked for: {lines}")
    expect(lines.index("connect-info 3") < lines.index(connects[0]) if connects and "connect-info 3" in lines
           else False, f"another drive: lost, then the new drive: {lines}")

    # An edited parameter reaches the drive; a refused one is reported.
    # P-2 holds Hz at 60 drive units each: 30 Hz is the word 1800.
    write = ("--write", "0x20002", "value", "double", "30")
    result, frames = connect(folder, "standard.fixture", *write)
    lines = result.stdout.splitlines()
    expect(result.returncode == 0 and "write 0x00020002 0" in lines, f"write: answered: {result}")
    expect(any(line.endswith("> 1 WRITE a=2 b=0 raw=1800") for line in frames),
           f"write: the drive got the word: {[line for line in frames if ' WRITE ' in line]}")
    # A negative speed travels as its 16-bit word, which the drive takes:
    # P-20 at -5 Hz is -300 units, the word 65236.
    result, frames = connect(folder, "default-standard.fixture", "--write", "0x20014", "value", "double", "-5")
    lines = result.stdout.splitlines()
    expect(result.returncode == 0 and "write 0x00020014 0" in lines, f"negative write: answered: {result}")
    expect(any(line.endswith("> 1 WRITE a=20 b=0 raw=65236") for line in frames) and
           any("< 1 WRITE a=20 b=0 raw=65236 code=0" in line for line in frames),
           f"negative write: the drive took the word: {[line for line in frames if ' WRITE ' in line]}")
    result, frames = connect(folder, "standard.fixture", *write, emu_args=("--refuse", "2:0"))
    lines = result.stdout.splitlines()
    expect(any(re.fullmatch(r"write 0x00020002 [1-9][0-9]* E295 .*", line) for line in lines),
           f"refused write: E295: {lines} {[line for line in frames if ' WRITE ' in line]}")
    # Without AutoWrite nothing goes to the drive.
    result, frames = connect(folder, "standard.fixture", "--autowrite", "off", *write)
    expect(result.returncode == 0, f"AutoWrite off: ready: {result}")
    expect(not any(" WRITE " in line for line in frames), "AutoWrite off: a write reached the drive")

    # The PC's setpoint in Hz is sent in drive units (60 to the Hz), rounded
    # to a whole number with halves upward; a run is sent before the setpoint.
    for setpoint, speed in (("0.025", "2"), ("-0.025", "-1")):
        result, frames = connect(folder, "standard.fixture", "--override", "0xD005D", "--setpoint", setpoint)
        speeds = [line for line in frames if "> 1 SPEED " in line]
        expect(result.returncode == 0 and any(line.endswith(f"speed={speed}") for line in speeds),
               f"setpoint {setpoint}: {speed} sent: {speeds} {result}")
    result, frames = connect(folder, "standard.fixture", "--run", "--override", "0xD005D", "--setpoint", "0.025")
    sent = [line for line in frames if "> 1 RUN " in line or "> 1 SPEED " in line]
    runs = [k for k, line in enumerate(sent) if " RUN " in line]
    targets = [k for k, line in enumerate(sent) if line.endswith("speed=2")]
    expect(result.returncode == 0 and runs and targets and runs[0] < targets[0],
           f"run, then the setpoint: {sent} {result}")

    # A ready document saved, opened and saved twice: the files hold the
    # same list, with the drive's values; only the E extension as the brand
    # spells it opens as E.
    first, second, third = (f"{folder}/{n}.svpar" for n in ("first", "second", "third"))
    result, _ = connect(folder, "standard.fixture", "--save", first)
    expect(result.returncode == 0 and os.path.exists(first), f"saved: {result}")
    for source, target in ((first, second), (second, third)):
        saved = probe("solvane-file-save", source, target)
        expect(saved.returncode == 0, f"saved again: {saved}")
    expect(os.path.exists(third), "saved twice")
    if os.path.exists(third):
        expect(file_xml(folder, second) == file_xml(folder, third), "the reopened file saves the same list")
        text = file_xml(folder, third).decode("utf-16")
        words = {int(number, 16): int(raw) for number, raw in re.findall(
            r'<parameter id="#0002([0-9a-f]{4})">.*?<property key="rawvalue" type="long" value="(-?[0-9]+)"/>', text,
            re.S)}
        expect(words == {1: 3000, 2: 1500, 3: 50, 4: 50, 5: 0}, f"the drive's words: {words}")
        read = probe("solvane-file-read", third, "--e-extension", "sveset")
        expect(read.returncode == 0 and read.stdout.startswith("variant=std state=10 "), f"reopened: {read}")
        for name, variant in (("e.sveset", "e"), ("upper.SVESET", "std"), ("mixed.SvEsEt", "std")):
            copy = f"{folder}/{name}"
            shutil.copyfile(third, copy)
            read = probe("solvane-file-read", copy, "--e-extension", "sveset")
            expect(read.returncode == 0 and read.stdout.startswith(f"variant={variant} "), f"{name}: {read}")

finish()
