"""The python3 peer, written from docs/drive-link.md alone, against the
project's side: it checks the document's example frames, asks dravik-emu for
everything the shipped fixtures hold, and plays a drive that zkprobe ziv-call
must see exactly as it sees dravik-emu."""
import os
import subprocess
import sys

from link_support import Emulator, expect, extra_args, finish, fixture, scratch_folder, ziv_call

document = extra_args[0]
peer = os.path.join(os.path.dirname(os.path.abspath(__file__)), "drive_link_peer.py")


def run_peer(*args):
    return subprocess.run([sys.executable, peer, *args], capture_output=True, text=True, timeout=60)


examples = run_peer("examples", document)
expect(examples.returncode == 0, f"the document's examples hold: {examples.stdout}{examples.stderr}")

for name in ["m-3.90.fixture", "mp-1.40.fixture", "features-incomplete.fixture"]:
    with Emulator("--tcp", "0", "--fixture", fixture(name)) as emu:
        port = emu.ready.split(":")[-1]
        client = run_peer("client", port, fixture(name))
        expect(client.returncode == 0, f"dravik-emu answers {name} as the document says: {client.stdout}{client.stderr}")

OPS = ["online", "login", "WRONG", "login", "KOLBIN", "rd-table", "2", "rd-table", "230", "rd-table", "230",
       "rd-table", "2", "16", "rd-table", "1234", "wr-rd-table", "9", "1", "010005", "wr-rd-table", "90", "1", "1f0005",
       "wr-rd-table", "90", "1", "200005", "rd-page", "1", "0x1000180", "8", "wr-page", "0", "0x20", "a1b2",
       "rd-page", "0", "0x1f", "4", "wr-page", "64", "0", "00", "rd-page", "7", "0", "1", "wr-rd-table", "1", "0",
       "5855000000000000", "wr-rd-table", "1", "1", "", "bus-adr", "1", "2", "online", "rd-table", "2",
       "bus-adr", "1", "9", "online"]

with scratch_folder() as folder:
    for name in ["features-incomplete.fixture", "mp-1.40.fixture"]:
        outputs = []
        peer_link, emu_link = os.path.join(folder, "peer"), os.path.join(folder, "emu")
        drive = subprocess.Popen([sys.executable, peer, "drive", peer_link, fixture(name)], stdout=subprocess.PIPE,
                                 text=True)
        try:
            expect(drive.stdout.readline().startswith("listening pty"), "the peer plays a drive")
            outputs.append(ziv_call(f"com:3={peer_link}", *OPS)[0])
        finally:
            drive.terminate()
            drive.wait()
        with Emulator("--pty", emu_link, "--fixture", fixture(name), "--baud", "0"):
            outputs.append(ziv_call(f"com:3={emu_link}", *OPS)[0])
        expect(outputs[0] == outputs[1],
               f"ziv-call sees the peer as it sees dravik-emu with {name}:\n" +
               "\n".join(f"{a}\n{b}" for a, b in zip(*outputs) if a != b))
        expect(len(outputs[0]) == 24, f"every operation printed: {outputs[0]}")

finish()
