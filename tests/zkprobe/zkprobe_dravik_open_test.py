"""Opening a drive's document: what each kind of path becomes, the overlays
of each kind in their order, and a saved file that opens and saves again to
the same parameter list (the extracted file.xml texts compared with cmp)."""
import os
import shutil
import subprocess
import sys
import tempfile

from probe_check import expect, finish, run

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from parameter_list_file import write_list  # noqa: E402
from unscramble import unscramble  # noqa: E402

DRAVIK_KEY = 0xE7
BASE = "resources/customParameter.xml"
ONLINE = "resources/customParameter.online.xml"
SIMULATOR = "resources/customParameter.simulator.xml"
FILE = "resources/customParameter.file.xml"

PARAMETERS = [
    (0x20001, {"value": ("double", 1.5), "pwl_wr": ("long", 2), "usr_name": ("string", "Ramp up")}),
    (0x20005, {"value": ("double", 4), "usr_name": ("string", "from the file")}),
    (0x70058, {"value": ("ulong", 9)}),
]


def extract(path, folder):
    """file.xml of a Dravik parameter file, written into the folder."""
    with open(path, "rb") as f:
        archive = unscramble(DRAVIK_KEY, f.read())
    zipped = os.path.join(folder, "archive.zip")
    with open(zipped, "wb") as f:
        f.write(archive)
    target = os.path.join(folder, "file.xml")
    with open(target, "wb") as f:
        f.write(subprocess.run(["unzip", "-p", zipped, "file.xml"], capture_output=True, check=True).stdout)
    return target


def write_overlay(program, name):
    path = os.path.join(program, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_list(path, [(0x20005, {"label": ("string", name), "usr_name": ("string", name)})])
    # An overlay is a CustomParameterVector, not a device list.
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace('<Device type="list">', "<CustomParameterVector>").replace("</Device>",
                                                                                  "</CustomParameterVector>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def lines(result):
    return result.stdout.decode().splitlines()


with tempfile.TemporaryDirectory() as folder:
    env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"))
    plain = os.path.join(folder, "list.xml")
    write_list(plain, PARAMETERS)
    drive = os.path.join(folder, "drive.HD")
    result = run("dravik-file-save", plain, drive, "parameter", env=env)
    expect(result.returncode == 0, f"the parameter file: {result.stderr!r}")
    other = os.path.join(folder, "other")
    os.makedirs(other)
    simulator = os.path.join(other, "@simulator@.INV")
    shutil.copy(drive, simulator)

    program = os.path.join(folder, "program")
    empty = os.path.join(folder, "empty")
    os.makedirs(empty)
    for name in (BASE, ONLINE, SIMULATOR, FILE):
        write_overlay(program, name)

    cases = [
        ([drive, "--program", program], 0, ["kind file", "state 10", f"overlay {BASE}", f"overlay {FILE}"]),
        ([drive, "--program", empty], 0, ["kind file", "state 10"]),
        ([simulator, "--program", program], 0,
         ["kind simulator", "state 10", f"overlay {BASE}", f"overlay {SIMULATOR}", "simulator-users 1"]),
        (["serial.ziv:COM3", "--program", program], 0, ["kind port", "state 5"]),
        # The scheme is case-sensitive: a file name, and no such file.
        (["Serial.ziv:COM1"], 1, ["kind nothing", "state 4"]),
    ]
    for args, status, expected in cases:
        result = run("dravik-open", *args, env=env)
        expect(result.returncode == status and lines(result) == expected,
               f"dravik-open {args[0]}: {result.returncode} {lines(result)!r} {result.stderr!r}")
        expect(bool(result.stderr.strip()) == (status != 0), f"dravik-open {args[0]} errors: {result.stderr!r}")

    # Saved, opened and saved again: the same parameter list.
    first = os.path.join(folder, "first.HD")
    second = os.path.join(folder, "second.HD")
    for source, target in ((drive, first), (first, second)):
        result = run("dravik-open", source, "--program", program, "--save", target, env=env)
        expect(result.returncode == 0 and os.path.exists(target), f"save {target}: {result.stderr!r}")
    if os.path.exists(second):
        texts = []
        for index, path in enumerate((first, second)):
            place = os.path.join(folder, f"x{index}")
            os.makedirs(place)
            texts.append(extract(path, place))
        expect(subprocess.run(["cmp", *texts]).returncode == 0, "a saved file saves again to the same list")
        with open(texts[0], "rb") as f:
            xml = f.read().decode("utf-16-le", errors="replace")
        expect(FILE in xml and "Ramp up" in xml, "the saved list holds the overlay and the file's parameters")

    result = run("dravik-open", drive, "--save", os.path.join(folder, "missing", "x.HD"), env=env)
    expect(result.returncode == 1 and result.stderr.strip(), f"a save into a missing folder: {result.stderr!r}")
    result = run("dravik-open", env=env)
    expect(result.returncode == 2, f"no path: {result.returncode}")

finish()
