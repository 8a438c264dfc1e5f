"""What the drive-support link checks add to the drive-link checks' helpers
(the programs from the command line, the emulator and socat pairs as child
processes, collecting failures): zkprobe ds-call and reading its lines."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drive_link"))

from link_support import (Emulator, SocatPair, emulator, expect, extra_args, finish, fixture,  # noqa: E402,F401
                          scratch_folder, zkprobe)


def ds_call(line, *ops, timeout=60):
    """zkprobe ds-call: its output lines after the port's and the seconds it took."""
    started = time.monotonic()
    result = subprocess.run([zkprobe, "ds-call", line, *ops], capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise RuntimeError(f"ds-call {line} {ops} exited {result.returncode}: {result.stderr}")
    return result.stdout.splitlines()[1:], time.monotonic() - started


def code_of(line):
    """The code of one ds-call line."""
    return int(line.split(" -> ")[1].split()[0])


def shown_of(line):
    """What one ds-call line shows after its code."""
    parts = line.split(" -> ")[1].split(maxsplit=1)
    return parts[1] if len(parts) > 1 else ""
