"""What the upload tests share: the system's TFTP server in a scratch folder,
zkprobe tftp-put through a relay, and the invariants every upload keeps.

Run as root: the server drops to the user tftp, which must own its folder.
The server's address lookup asks for an IPv4 address outside 127/8, so on a
machine with the loopback alone the script runs itself again in a network
namespace of its own whose loopback also carries a documentation address
(198.51.100.1); all traffic still stays on the loopback.

Importing it turns SIGTERM into SystemExit, so a check ended on its time-out
still stops the server and what else it started.
"""
import hashlib
import os
import pwd
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import udp_relay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from process_ending import ChildProcess, end_process, exit_on_sigterm, killed_with_check  # noqa: E402,F401

exit_on_sigterm()
SKIPPED = 77
# The fates of a datagram that reached its receiver as it was sent.
DELIVERED = ("pass", "dup", "delay")
NAMESPACE_MARK = "TFTP_TEST_OWN_NETWORK"


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIPPED)


class Server:
    """in.tftpd on a free loopback port, serving a fresh folder that only
    root and the user tftp can enter."""

    def __init__(self, *extra):
        if os.geteuid() != 0:
            skip("the TFTP server needs root to become the user tftp")
        if shutil.which("in.tftpd") is None:
            skip("in.tftpd is missing (scripts/setup installs tftpd-hpa)")
        account = pwd.getpwnam("tftp")
        self.root = tempfile.mkdtemp(prefix="tftp-root.")
        os.chown(self.root, account.pw_uid, account.pw_gid)
        os.chmod(self.root, 0o700)
        self.port = free_udp_port()
        self.process = subprocess.Popen(
            ["in.tftpd", "-L", "-4", "-a", f"127.0.0.1:{self.port}", "-s", "-c", "-u", "tftp", *extra, self.root],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(0.3)
        if self.process.poll() is not None:
            message = self.process.stderr.read().decode(errors="replace")
            shutil.rmtree(self.root, ignore_errors=True)
            if os.environ.get(NAMESPACE_MARK) is None and shutil.which("unshare") and shutil.which("ip"):
                again_in_own_network()
            raise RuntimeError("in.tftpd did not start: " + message)

    def file(self, name):
        path = os.path.join(self.root, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def stop(self):
        end_process(self.process)
        shutil.rmtree(self.root, ignore_errors=True)


def again_in_own_network():
    os.environ[NAMESPACE_MARK] = "1"
    os.execvp("unshare", ["unshare", "--net", "sh", "-c",
                          'ip link set lo up && ip addr add 198.51.100.1/32 dev lo && exec "$0" "$@"',
                          sys.executable, *sys.argv])


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def content(size, seed):
    """Bytes that differ from block to block, so a lost or repeated block shows."""
    out = bytearray()
    counter = 0
    while len(out) < size:
        out += hashlib.sha256(f"{seed}:{counter}".encode()).digest()
        counter += 1
    return bytes(out[:size])


class Upload:
    """One zkprobe tftp-put through a relay, and what came of it."""

    def __init__(self, probe, server, folder, name, data, schedule=None, options=(), limit=120):
        self.name = name
        self.data = data
        self.options = list(options)
        self.timeout = 1
        if "--timeout" in self.options:
            self.timeout = int(self.options[self.options.index("--timeout") + 1])
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        relay = udp_relay.Relay(server.port, schedule or (lambda seen: udp_relay.PASS))
        try:
            result = subprocess.run([probe, "tftp-put", "127.0.0.1", str(relay.port), path, *self.options],
                                    capture_output=True, timeout=limit)
            self.ended = True
            self.returncode = result.returncode
            self.output = result.stdout.decode(errors="replace").strip()
            self.errors = result.stderr.decode(errors="replace").strip()
        except subprocess.TimeoutExpired:
            self.ended = False
            self.returncode = None
            self.output = ""
            self.errors = ""
        # Let the server take what is still on its way.
        time.sleep(0.2)
        relay.stop()
        self.log = relay.log
        self.stored = server.file(name)

    def sent(self, direction=udp_relay.TO_SERVER, op=None):
        return [e for e in self.log if e.direction == direction and (op is None or udp_relay.opcode(e.data) == op)]

    def report(self):
        lines = [f"upload {self.name} {' '.join(self.options)}: exit {self.returncode} '{self.output}' {self.errors}"]
        shown = self.log if len(self.log) <= 80 else self.log[:40] + [None] + self.log[-40:]
        lines += [f"  {e!r}" if e is not None else f"  ... {len(self.log) - 80} more" for e in shown]
        return "\n".join(lines)

    def invariant_problems(self):
        """The rules every upload keeps, whatever the relay did."""
        problems = []
        if not self.ended:
            return ["the upload did not end by itself"]
        complete = self.stored is not None and hashlib.sha256(self.stored).digest() == hashlib.sha256(self.data).digest()
        final = len(self.data) // self.block_size() + 1
        final_ack = any(udp_relay.opcode(e.data) == 4 and udp_relay.block(e.data) == final % 65536
                        and e.fate in DELIVERED for e in self.sent(udp_relay.TO_CLIENT))
        success = self.returncode == 0
        if success != (complete and final_ack):
            problems.append(f"success {success} but file complete {complete} and final ACK {final_ack}")

        sendings = {}
        last_sent = {}
        accepted = set()
        for e in self.log:
            op = udp_relay.opcode(e.data)
            if e.direction == udp_relay.TO_CLIENT and e.fate in DELIVERED:
                if op == 4:
                    accepted.add(udp_relay.block(e.data))
                if op == 6:
                    accepted.add(0)
            if e.direction != udp_relay.TO_SERVER:
                continue
            sendings[e.data] = sendings.get(e.data, 0) + 1
            if sendings[e.data] > 6:
                problems.append(f"sent more than six times: {udp_relay.describe(e.data)}")
            if op == 3 and udp_relay.block(e.data) - 1 not in accepted:
                problems.append(f"{udp_relay.describe(e.data)} before the ACK of the block before it")
            if op in (2, 3) and e.data in last_sent and e.at - last_sent[e.data] < 0.95 * self.timeout:
                problems.append(f"{udp_relay.describe(e.data)} resent after {e.at - last_sent[e.data]:.3f} s")
            last_sent[e.data] = e.at
        return sorted(set(problems))

    def block_size(self):
        for e in self.sent(udp_relay.TO_CLIENT, 6):
            for name, value in udp_relay.options_of(e.data):
                if name.lower() == "blksize" and e.fate in DELIVERED and value.isdigit() and int(value) > 0:
                    return int(value)
        return 512
