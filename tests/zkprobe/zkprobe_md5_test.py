"""zkprobe md5 against md5sum on the inputs that cross MD5's padding and block
boundaries, and on a megabyte file."""
import os
import random
import subprocess
import tempfile

from probe_check import failures, finish, probe

rng = random.Random(1321)

with tempfile.TemporaryDirectory() as folder:
    sizes = [0, 1, 55, 56, 63, 64, 65, 119, 120, 1 << 20]
    for size in sizes:
        path = os.path.join(folder, f"input-{size}")
        with open(path, "wb") as f:
            f.write(bytes(rng.getrandbits(8) for _ in range(size)))
        expected = subprocess.run(["md5sum", path], capture_output=True, check=True,
                                  text=True).stdout.split()[0]
        result = subprocess.run([probe, "md5", path], capture_output=True, text=True, timeout=30)
        if result.returncode != 0 or result.stdout.strip() != expected:
            failures.append(f"{size} bytes: zkprobe {result.stdout.strip()!r} "
                            f"(exit {result.returncode}), md5sum {expected}")

    missing = subprocess.run([probe, "md5", os.path.join(folder, "missing")], capture_output=True)
    if missing.returncode != 1:
        failures.append(f"a missing file exits {missing.returncode}, not 1")

finish()
