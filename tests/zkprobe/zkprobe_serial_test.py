"""Serial-port probing and library copies against independent tools: socat
pseudo-terminals, a lock held with Python's flock, files copied with cp."""
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

from probe_check import end_process, expect, finish, probe
from probe_check import run as run_bytes

copy_probe_library = sys.argv[2]


def run(*args):
    return run_bytes(*args, text=True)


def lines(*args):
    result = run(*args)
    expect(result.returncode == 0, f"{' '.join(args)} exits 0 ({result.stderr.strip()})")
    return result.stdout.splitlines()


with tempfile.TemporaryDirectory() as folder:
    port_a, port_b = os.path.join(folder, "ttyA"), os.path.join(folder, "ttyB")
    socat = subprocess.Popen(["socat", f"pty,raw,echo=0,link={port_a}", f"pty,raw,echo=0,link={port_b}"])
    try:
        for _ in range(500):
            if os.path.exists(port_a) and os.path.exists(port_b):
                break
            time.sleep(0.01)
        missing = os.path.join(folder, "ttyUSB7")

        expect(lines("serial-probe", port_a) == ["present"], "a free pseudo-terminal is present")
        expect(lines("serial-probe", missing) == ["absent"], "a missing device is absent")
        expect(not os.path.exists(missing), "probing creates nothing")

        with open(port_a, "rb+", buffering=0) as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            expect(lines("serial-probe", port_a) == ["absent"], "a device another program locked is in use")
            # The machine's own serial devices may join the list; only ours count.
            listed = lines("serial-ports", "10", f"COM3={port_a}", f"COM4={port_b}", f"COM12={port_b}")
            expect([line for line in listed if folder in line] == [f"COM4\t{port_b}"],
                   "the list leaves out held ports and numbers from the count on")
        expect(lines("serial-probe", port_a) == ["present"], "present again once the lock is gone")
    finally:
        end_process(socat)

    for name in ["X.so", "X.1.so", "X.2.so", "X.4.so"]:
        subprocess.run(["cp", copy_probe_library, os.path.join(folder, name)], check=True)
    os.symlink(os.path.join(folder, "X.so"), os.path.join(folder, "Y.so"))
    expect(lines("library-copies", os.path.join(folder, "X.so"))
           == [os.path.join(folder, n) for n in ["X.so", "X.1.so", "X.2.so"]],
           "copies are found in number order up to the first gap")
    expect(lines("library-copies", os.path.join(folder, "X.3.so")) == [], "a missing library gives no copies")

result = run("serial-ports", "many")
expect(result.returncode == 2, "a count that is no number is a usage error")

finish()
