"""The Dravik document files through the family's own document: what a read
reports, every kind written and read back, a second save equal to the
first, a batch run, and the failures."""
import os
import re
import subprocess
import sys
import tempfile

from probe_check import expect, finish, run

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from parameter_list_file import write_list  # noqa: E402
from unscramble import unscramble  # noqa: E402

KEYS = {"motor": 0xC3, "download": 0xB5, "parameter": 0xE7}


def payload(path, kind):
    """file.xml of an encoded file."""
    archive = path + ".zip"
    with open(path, "rb") as f:
        data = unscramble(KEYS[kind], f.read())
    with open(archive, "wb") as f:
        f.write(data)
    return subprocess.run(["unzip", "-p", archive, "file.xml"], capture_output=True).stdout


MOTOR = [(0x20000 + i, {"value": ("double", i * 0.5), "value_2": ("double", i * 0.5),
                        "filter_group": ("long", 9), "pwl_wr": ("long", 2)}) for i in range(1, 6)]

with tempfile.TemporaryDirectory() as folder:
    source = os.path.join(folder, "motor.xml")
    write_list(source, MOTOR)
    motor = os.path.join(folder, "motor.mot")
    result = run("dravik-file-save", source, motor, "motor")
    expect(result.returncode == 0, f"a motor file from a list: {result.stderr!r}")

    result = run("dravik-file-read", motor)
    line = result.stdout.decode().strip()
    expect(result.returncode == 0 and re.fullmatch(r"kind=DravikMotorParameter state=10 objects=\d+ scope=0 internal=0",
                                                   line), f"dravik-file-read: {line!r} {result.stderr!r}")

    # Every kind from the motor file; the encoded ones read back in their kind,
    # and a second save of the saved file gives the same file.xml.
    for kind in ("parameter", "motor", "download", "scope", "internal-scope", "vector-xml", "vector-xml-all",
                 "csv", "eol"):
        target = os.path.join(folder, f"first.{kind}")
        result = run("dravik-file-save", motor, target, kind, "--level", "3")
        expect(result.returncode == 0 and os.path.exists(target), f"dravik-file-save {kind}: {result.stderr!r}")
    for kind, name in (("motor", "DravikMotorParameter"), ("download", "DravikParameterUpdate"),
                       ("parameter", "Dravik")):
        first = os.path.join(folder, f"first.{kind}")
        second = os.path.join(folder, f"second.{kind}")
        third = os.path.join(folder, f"third.{kind}")
        for a, b in ((first, second), (second, third)):
            result = run("dravik-file-save", a, b, kind)
            expect(result.returncode == 0, f"resave {kind}: {result.stderr!r}")
        result = run("dravik-file-read", second)
        expect(result.stdout.decode().startswith(f"kind={name} state=10 "), f"read {kind}: {result.stdout!r}")
        expect(payload(second, kind) == payload(third, kind), f"{kind}: two saves are equal")
    result = run("dravik-file-read", os.path.join(folder, "first.scope"))
    expect(result.stdout.decode().strip() == "kind=DravikScope state=10 objects=0 scope=0 internal=0",
           f"a scope file without recordings opens empty: {result.stdout!r}")

    # A batch run writes the download without asking.
    target = os.path.join(folder, "batch.dwn")
    result = run("dravik-file-save", motor, target, "download", "--batch", "--level", "5")
    expect(result.returncode == 0 and os.path.exists(target), f"batch download: {result.stderr!r}")

    # Failures: exit 1 with the message.
    garbage = os.path.join(folder, "garbage.mot")
    with open(garbage, "wb") as f:
        f.write(b"zkXDPV1 but nothing more")
    result = run("dravik-file-read", garbage)
    expect(result.returncode == 1 and result.stderr.strip(), f"an unreadable file: {result.stderr!r}")
    result = run("dravik-file-save", motor, os.path.join(folder, "x"), "nonsense")
    expect(result.returncode != 0 and b"unknown kind" in result.stderr, f"an unknown kind: {result.stderr!r}")
    result = run("dravik-file-save", motor, os.path.join(folder, "x"), "motor", "--level")
    expect(result.returncode != 0 and b"--batch" in result.stderr, f"a missing level: {result.stderr!r}")

finish()
