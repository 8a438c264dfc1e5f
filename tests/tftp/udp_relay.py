"""A UDP relay between a TFTP client and a TFTP server on the loopback.

The client sends its request to the relay's listening port. The relay
forwards it to the server from one upstream socket per client endpoint, and
gives every transfer id (port) the server answers from a socket of its own on
the client's side, so the client sees one peer port per server transfer id,
as it would without the relay. Each datagram passes a schedule that may drop,
duplicate, delay or rewrite it, or inject further datagrams towards the
client from the transfer id's socket or from a foreign port. Every datagram
is logged with its time, direction and fate.
"""
import heapq
import random
import selectors
import socket
import struct
import threading
import time

LOOPBACK = "127.0.0.1"

# Directions in the log.
TO_SERVER = "c>s"    # from the client, as the client sent it
TO_CLIENT = "s>c"    # from the server, as the server sent it
INJECTED = "inj"     # made up by the schedule, towards the client
TO_FOREIGN = "c>f"   # the client's answer to an injected datagram from a foreign port

# Arrival times come from the kernel's receive stamp, not from when this
# thread got round to reading: a busy relay must not make a client's resend
# look early. Linux's socket option, which Python's module does not name.
SO_TIMESTAMPNS = 35
TIMESTAMP_SPACE = socket.CMSG_SPACE(struct.calcsize("qq"))


def arrival_time(ancillary):
    """The receive stamp in seconds of the wall clock, or now without one."""
    for level, kind, data in ancillary:
        if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS and len(data) >= struct.calcsize("qq"):
            seconds, nanoseconds = struct.unpack("qq", data[:struct.calcsize("qq")])
            return seconds + nanoseconds / 1e9
    return time.time()


def opcode(data):
    return struct.unpack("!H", data[:2])[0] if len(data) >= 2 else None


def block(data):
    return struct.unpack("!H", data[2:4])[0] if len(data) >= 4 else None


def ack(number):
    return struct.pack("!HH", 4, number)


def error(code, message):
    return struct.pack("!HH", 5, code) + message.encode() + b"\0"


def option_ack(options):
    return b"\0\6" + b"".join(name.encode() + b"\0" + value.encode() + b"\0" for name, value in options)


def options_of(data):
    """The name and value pairs of an OACK, or of a request after its mode."""
    words = data[2:].split(b"\0")[:-1]
    if opcode(data) in (1, 2):
        words = words[2:]
    return [(words[i].decode(), words[i + 1].decode()) for i in range(0, len(words) - 1, 2)]


def describe(data):
    op = opcode(data)
    if op == 3:
        return f"DATA {block(data)} +{len(data) - 4}"
    if op == 4:
        return f"ACK {block(data)}"
    if op == 5:
        return f"ERROR {block(data)} {data[4:-1].decode(errors='replace')}"
    if op == 6:
        return "OACK " + " ".join(f"{n}={v}" for n, v in options_of(data))
    if op == 2:
        return "WRQ " + data[2:].split(b"\0")[0].decode(errors="replace")
    return f"opcode {op} ({len(data)} bytes)"


class Entry:
    """One logged datagram."""

    def __init__(self, at, direction, data, fate):
        self.at = at
        self.direction = direction
        self.data = data
        self.fate = fate  # "pass", "drop", "dup", "delay", "rewrite", "inject"

    def __repr__(self):
        return f"{self.at:8.3f} {self.direction} {describe(self.data):40} {self.fate}"


class Decision:
    """What the schedule does with one datagram."""

    def __init__(self, drop=False, copies=1, delay=0.0, rewrite=None, inject=(), inject_foreign=()):
        self.drop = drop
        self.copies = copies
        self.delay = delay
        self.rewrite = rewrite
        # Injections go towards the client after a datagram from the server:
        # from that transfer id's socket, or from a foreign port.
        self.inject = list(inject)
        self.inject_foreign = list(inject_foreign)


PASS = Decision()


class Seen:
    """What the schedule knows about a datagram: its direction, its bytes and
    how many datagrams of its kind (opcode and block) came that way before."""

    def __init__(self, direction, data, repeat):
        self.direction = direction
        self.data = data
        self.opcode = opcode(data)
        self.block = block(data) if self.opcode in (3, 4) else None
        self.repeat = repeat


def seeded_schedule(seed, loss, duplication):
    """Drops and duplicates datagrams at random, in both directions."""
    generator = random.Random(seed)

    def schedule(seen):
        roll = generator.random()
        if roll < loss:
            return Decision(drop=True)
        if roll < loss + duplication:
            return Decision(copies=2)
        return PASS
    return schedule


class Relay:
    def __init__(self, server_port, schedule=lambda seen: PASS):
        self.server = (LOOPBACK, server_port)
        self.schedule = schedule
        self.log = []
        self.started = time.time()
        self.selector = selectors.DefaultSelector()
        self.listen = self._socket("listen")
        self.port = self.listen.getsockname()[1]
        self.foreign = self._socket("foreign")
        self.upstream = {}      # client endpoint -> socket towards the server
        self.downstream = {}    # server transfer id -> socket towards the client
        self.client_of = {}     # server transfer id -> client endpoint
        self.repeats = {}
        self.timers = []        # (when, order, socket, data, address)
        self.order = 0
        self.lock = threading.Lock()
        self.stopping = False
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _socket(self, role, data=None):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.bind((LOOPBACK, 0))
        s.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
        s.setblocking(False)
        self.selector.register(s, selectors.EVENT_READ, (role, data))
        return s

    def stop(self):
        self.stopping = True
        self.thread.join(timeout=10)
        for key in list(self.selector.get_map().values()):
            key.fileobj.close()
        self.selector.close()

    def entries(self, direction=None):
        with self.lock:
            return [e for e in self.log if direction is None or e.direction == direction]

    def _note(self, direction, data, fate, at=None):
        with self.lock:
            self.log.append(Entry((at or time.time()) - self.started, direction, data, fate))

    def _later(self, delay, sock, data, address):
        self.order += 1
        heapq.heappush(self.timers, (time.monotonic() + delay, self.order, sock, data, address))

    def _run(self):
        while not self.stopping:
            timeout = 0.05
            if self.timers:
                timeout = max(0.0, min(timeout, self.timers[0][0] - time.monotonic()))
            for key, _ in self.selector.select(timeout):
                role, extra = key.data
                try:
                    data, ancillary, _, sender = key.fileobj.recvmsg(70000, TIMESTAMP_SPACE)
                except BlockingIOError:
                    continue
                self._arrived(role, extra, key.fileobj, data, sender, arrival_time(ancillary))
            while self.timers and self.timers[0][0] <= time.monotonic():
                _, _, sock, data, address = heapq.heappop(self.timers)
                sock.sendto(data, address)

    def _arrived(self, role, extra, sock, data, sender, at):
        if role == "foreign":
            self._note(TO_FOREIGN, data, "pass", at)
            return
        if role in ("listen", "down"):
            client = sender
            if client not in self.upstream:
                self.upstream[client] = self._socket("up", client)
            target = (self.upstream[client], self.server if role == "listen" else (LOOPBACK, extra))
            self._apply(TO_SERVER, data, target, None, at)
            return
        # From the server: its port is the transfer id.
        client = extra
        tid = sender[1]
        if tid not in self.downstream:
            self.downstream[tid] = self._socket("down", tid)
        down = self.downstream[tid]
        self._apply(TO_CLIENT, data, (down, client), (down, client), at)

    def _apply(self, direction, data, target, client_side, at):
        kind = (direction, opcode(data), block(data) if opcode(data) in (3, 4) else None)
        repeat = self.repeats.get(kind, 0)
        self.repeats[kind] = repeat + 1
        decision = self.schedule(Seen(direction, data, repeat)) or PASS
        sock, address = target
        if decision.drop:
            self._note(direction, data, "drop", at)
        else:
            out = decision.rewrite if decision.rewrite is not None else data
            fate = "rewrite" if decision.rewrite is not None else (
                "delay" if decision.delay else ("dup" if decision.copies > 1 else "pass"))
            self._note(direction, data, fate, at)
            for _ in range(decision.copies):
                if decision.delay:
                    self._later(decision.delay, sock, out, address)
                else:
                    sock.sendto(out, address)
        if client_side is None:
            return
        down, client = client_side
        for packet in decision.inject:
            self._note(INJECTED, packet, "inject")
            down.sendto(packet, client)
        for packet in decision.inject_foreign:
            self._note(INJECTED, packet, "inject foreign")
            self.foreign.sendto(packet, client)
