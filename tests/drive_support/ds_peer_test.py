"""The python3 peer, written from docs/drive-support-link.md alone, against
the project's side: it checks the document's example frames and plays the
shipped fixtures' drives, which zkprobe ds-call must see exactly as it sees
solvane-emu."""
import os
import subprocess
import sys

from ds_link_support import Emulator, ds_call, expect, extra_args, finish, fixture, scratch_folder

document = extra_args[0]
peer = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ds_peer.py")

examples = subprocess.run([sys.executable, peer, "examples", document], capture_output=True, text=True, timeout=60)
expect(examples.returncode == 0, f"the document's examples hold: {examples.stdout}{examples.stderr}")

# Everything the line offers, in an order that visits each state; nothing
# read depends on time (no wave, no speed while running: the minimum speed
# is set to 0 before the drive runs with the reference 0).
OPS = ["init", "drive-id", "1", "drive-id", "2", "drive-id", "9", "serial", "1", "2", "serial", "1", "1",
       "serial", "2", "1", "info", "1", "2", "info", "1", "1", "status", "1", "2", "variables", "1", "2",
       "variables", "2", "1", "list", "1", "2", "list", "2", "1", "read", "1", "30", "0", "0", "read", "1", "90", "0",
       "0", "read", "1", "77", "0", "0", "write", "1", "1", "0", "4000", "read", "1", "1", "0", "0",
       "write", "1", "1", "0", "6000", "write", "1", "1", "0", "-1", "write", "1", "90", "0", "0",
       "write", "1", "77", "0", "0", "write", "1", "2", "0", "0", "speed", "1", "2", "32768", "speed", "1", "2", "0", "run", "1", "2",
       "status", "1", "2", "restore", "1", "stop", "1", "2", "stop", "1", "2", "restore", "1", "read", "1", "1", "0",
       "0", "reset", "1", "2", "run", "1", "0", "status", "1", "3", "read", "0", "1", "0", "0", "disable", "enable",
       "drive-id", "1"]

with scratch_folder() as folder:
    for names in (["standard.fixture"], ["e-variant.fixture"], ["two-drives.fixture"], ["unknown.fixture"]):
        paths = [fixture(name) for name in names]
        outputs = []
        peer_link, emu_link = os.path.join(folder, "peer"), os.path.join(folder, "emu")
        drive = subprocess.Popen([sys.executable, peer, "drive", peer_link, *paths], stdout=subprocess.PIPE, text=True)
        try:
            expect(drive.stdout.readline().startswith("listening pty"), "the peer plays a drive")
            outputs.append(ds_call(f"COM3={peer_link}", *OPS)[0])
        finally:
            drive.terminate()
            drive.wait()
        with Emulator("--pty", emu_link, "--fixture", *paths, "--baud", "0"):
            outputs.append(ds_call(f"COM3={emu_link}", *OPS)[0])
        expect(outputs[0] == outputs[1],
               f"ds-call sees the peer as it sees solvane-emu with {names}:\n" +
               "\n".join(f"{a}\n{b}" for a, b in zip(*outputs) if a != b))
        expect(len(outputs[0]) == 40, f"every operation printed: {len(outputs[0])}")

finish()
