"""zkprobe ds-copies: each wrapper of the program's pool binds a copy of its
own, the library file first, until none is left; the wrapper beyond gets
none and the pool reports no free copy."""
import os
import subprocess

from ds_link_support import expect, extra_args, finish, zkprobe

folder = extra_args[0]
files = [os.path.join(folder, "DriveSupportWrapper.so")] + [
    os.path.join(folder, f"DriveSupportWrapper.{n}.so") for n in range(1, 9)]

for count, expected in [(1, files[:1] + ["free=8"]), (10, files + ["none", "free=0"])]:
    result = subprocess.run([zkprobe, "ds-copies", str(count)], capture_output=True, text=True, timeout=60)
    expect(result.returncode == 0 and result.stdout.splitlines() == expected,
           f"ds-copies {count}: {expected}, not {result.stdout.splitlines()} {result.stderr}")
for args in (["x"], [], ["1", "2"], ["-1"]):
    result = subprocess.run([zkprobe, "ds-copies", *args], capture_output=True, text=True, timeout=10)
    expect(result.returncode == 2 and result.stdout == "", f"ds-copies {args} is a usage error: {result}")

finish()
