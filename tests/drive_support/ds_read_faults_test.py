"""A Solvane drive read through the fault relay on its serial line, as the
program reads it: zkprobe solvane-connect connects a document and runs the
program's read runner, so it shows what the user's window and log show. A
bad answer to the parameter list fails the read with its message, never a
ready drive without parameters; bad answers to single values each cost a
retry, and the saved file holds every value; a parameter whose every answer
is bad is passed over and named as missing."""
import os
import re
import subprocess
import sys

from ds_link_support import Emulator, expect, finish, fixture, scratch_folder, zkprobe
from link_support import Relay

PORT = "serial.drivesupport:COM3"
UNSCRAMBLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "zkprobe", "unscramble.py")
SOLVANE_KEY = "0x6D"
LIST_SERVICE = "8"
READ_SERVICE = "6"
# The words of parameters 1 to 5 of the standard drive.
WORDS = {1: 3000, 2: 1500, 3: 50, 4: 50, 5: 0}
LACKS = "The drive did not answer these parameters; the document lacks them: "


def read_through(folder, *faults, save=None):
    """solvane-connect through a relay with the faults: its exit status, its
    lines, the fates of the answers the faults struck and the emulator's
    frame log."""
    log = os.path.join(folder, "frames.log")
    link = os.path.join(folder, "drive")
    with Emulator("--pty", link, "--baud", "0", "--log", log, "--fixture", fixture("standard.fixture")), \
            Relay(folder, "--family", "solvane", "--pty", os.path.join(folder, "com3"), "--to-serial", link,
                  *faults) as relay:
        saving = ("--save", save) if save else ()
        result = subprocess.run([zkprobe, "solvane-connect", PORT, "--port", f"COM3={folder}/com3", *saving],
                                capture_output=True, text=True, timeout=150)
    with open(log, encoding="utf-8") as frames:
        return result.returncode, result.stdout.splitlines(), relay.fates(), frames.read().splitlines()


def errors(lines):
    return [line for line in lines if not line.startswith(("state ", "connect-info ", "parameters ", "variant "))]


def saved_words(folder, path):
    """Parameter number to raw word, of the parameters the saved file holds."""
    archive = f"{path}.zip"
    subprocess.run([sys.executable, UNSCRAMBLE, SOLVANE_KEY, path, archive], check=True)
    text = subprocess.run(["unzip", "-p", archive, "file.xml"], capture_output=True, check=True).stdout.decode("utf-16")
    return {int(number, 16): int(raw) for number, raw in re.findall(
        r'<parameter id="#0002([0-9a-f]{4})">.*?<property key="rawvalue" type="long" value="(-?[0-9]+)"/>', text, re.S)}


with scratch_folder() as folder:
    # Where parameter 2 comes among the value reads of a read without faults.
    code, lines, _, frames = read_through(folder)
    reads = [line for line in frames if " > 1 READ " in line]
    second = next((k + 1 for k, line in enumerate(reads) if line.endswith("READ a=2 b=0 c=0")), None)
    expect(code == 0 and second is not None, f"a read without faults reads parameter 2: {code} {lines}")

    code, lines, fates, _ = read_through(folder, "--only", LIST_SERVICE, "--corrupt", "1")
    expect(fates == ["1 corrupt"], f"the list answer was bad: {fates}")
    expect(code != 0 and "Reading parameter list failed!" in lines and "state 10" not in lines,
           f"a bad list: the read fails and says so: {code} {lines}")

    if second is not None:
        saved = os.path.join(folder, "saved.svpar")
        faults = [word for k in (second - 1, second, second + 2) for word in ("--corrupt", str(k))]
        code, lines, fates, _ = read_through(folder, "--only", READ_SERVICE, *faults, save=saved)
        expect(len(fates) == 3, f"three value answers were bad: {fates}")
        expect(code == 0 and not errors(lines), f"bad single answers: ready, no message: {code} {lines}")
        expect(os.path.exists(saved) and saved_words(folder, saved) == WORDS,
               f"bad single answers: the saved file holds every value: {code} {lines}")

        code, lines, fates, _ = read_through(folder, "--only", READ_SERVICE, "--corrupt", f"{second}:4")
        expect(len(fates) == 4, f"parameter 2 answered badly four times: {fates}")
        expect(code == 0 and "state 10" in lines and LACKS + "#00020002" in lines,
               f"parameter 2 never answered right: ready, named as missing: {code} {lines}")

finish()
