"""zkprobe solvane-session against solvane-emu with two drives on a socat
pair mapped as COM3: both connections of the port answer, the in-use lists
follow connect and close, identification can be left out, and ops for a
second connection need one."""
import re
import subprocess

from ds_link_support import Emulator, SocatPair, expect, finish, fixture, scratch_folder, zkprobe


def session(*args):
    return subprocess.run([zkprobe, "solvane-session", *args], capture_output=True, text=True, timeout=60)


with scratch_folder() as folder, SocatPair(folder) as pair, \
        Emulator("--serial", pair.b, "--baud", "0", "--fixture", fixture("two-drives.fixture")):
    port = ["--port", f"COM3={pair.a}"]
    result = session("serial.drivesupport:COM3[1]", *port, "--also", "serial.drivesupport:COM3[2]",
                     "connect", "@2", "connect", "in-use", "status", "@2", "status", "close", "in-use",
                     "@2", "drive-id", "@2", "close", "in-use")
    lines = result.stdout.splitlines()
    expect(result.returncode == 0 and len(lines) == 10, f"ten lines: {result}")
    if len(lines) == 10:
        expect(lines[0] == "connect -> 0 id=0x0002 type=2 serial=SV2-004711", lines[0])
        expect(lines[1] == "@2 connect -> 0 id=0x1002 type=1 serial=SVE-000002", lines[1])
        expect(lines[2] == "in-use ports=COM3 COM3=1,2", lines[2])
        expect(re.fullmatch(r"status -> 0 changed=0 [0-9a-f]{88}", lines[3]), lines[3])
        expect(re.fullmatch(r"@2 status -> 0 changed=0 [0-9a-f]{88}", lines[4]), lines[4])
        expect(lines[5] == "close -> 0", lines[5])
        expect(lines[6] == "in-use ports=COM3 COM3=2", lines[6])
        expect(lines[7] == "@2 drive-id -> 0 changed=0 id=0x1002 type=1", lines[7])
        expect(lines[8] == "@2 close -> 0", lines[8])
        expect(lines[9] == "in-use ports=", lines[9])

    quiet = session("serial.drivesupport:COM3[1]", *port, "--no-identify", "connect", "read", "30", "0", "0")
    lines = quiet.stdout.splitlines()
    expect(lines[:1] == ["connect -> 0 id=0xFFFFFFFF type=0 serial="], f"no identification: {quiet}")
    expect(len(lines) == 2 and re.fullmatch(r"read 30 0 0 -> 0 changed=0 7f3a0000ffff0000[0-9a-f]{72}", lines[1]),
           f"a parameter read: {quiet}")

for args in (["serial.drivesupport:COM3", "@2", "status"], ["serial.drivesupport:COM3", "read", "1"],
             ["serial.drivesupport:COM3", "dance"], ["serial.drivesupport:COM3", "--also"]):
    result = session(*args)
    expect(result.returncode == 2 and result.stdout == "", f"{args} is a usage error: {result}")

finish()
