"""A fault relay between the program and a drive emulator, for either drive
link (docs/drive-link.md, docs/drive-support-link.md).

The program reaches the relay where it would reach the drive: a
pseudo-terminal of the relay's own (--pty LINK) or a loopback TCP port
(--tcp 0). The relay passes the program's bytes on at once, to a serial
device (--to-serial PATH: the emulator's --pty link or one end of a socat
pair) or to a loopback TCP port (--to-tcp PORT), one upstream connection per
connection of the program. It reads the drive's answers whole and counts
them, from 1, so each fault strikes a chosen answer, whatever the timing:

  --corrupt N[:COUNT]  answers N .. N+COUNT-1 arrive with a wrong checksum
  --silence N[:COUNT]  they never arrive (COUNT 0: none from N on)
  --late N[:COUNT]     each arrives only after the program's next request
                       went to the drive: too late for its own call
  --cut N              answer N never arrives; the link to the program is
                       cut instead (TCP closed, the terminal hung up and a
                       new one put at LINK), and the next connection passes
  --only SERVICE       counts only the answers of that service code

COUNT defaults to 1. Bytes outside frames pass unchanged. The relay prints
"listening tcp 127.0.0.1:PORT" or "listening pty LINK" once it is ready, and
with --log FILE a line per answer: its number (0 when not counted), the
fate (pass, corrupt, silence, late, cut), then service, sequence number,
result and payload length. It runs until SIGTERM or SIGINT.
"""
import argparse
import os
import selectors
import signal
import socket
import sys
import termios
import time
import tty

DRAVIK, SOLVANE = "dravik", "solvane"


class FrameShape:
    """Where a family's frames start and how long they are."""

    def __init__(self, start, header, length_at, length_size, limit):
        self.start, self.header = start, header
        self.length_at, self.length_size, self.limit = length_at, length_size, limit

    def split(self, data):
        """The leading bytes that start no frame, or a whole frame, or None
        while the frame is incomplete: (bytes, is_frame) and the rest."""
        if not data:
            return None
        if data[0] != self.start:
            end = data.find(bytes([self.start]))
            end = len(data) if end < 0 else end
            return (data[:end], False), data[end:]
        if len(data) < self.header:
            return None
        length = int.from_bytes(data[self.length_at:self.length_at + self.length_size], "little")
        if length > self.limit:
            return (data[:1], False), data[1:]
        total = self.header + length + 2
        if len(data) < total:
            return None
        return (data[:total], True), data[total:]


# Requests and answers of each family: start byte, header length with the
# start byte, where the payload length sits and how wide it is.
SHAPES = {
    DRAVIK: (FrameShape(0xA5, 13, 12, 1, 250), FrameShape(0x5A, 6, 5, 1, 250)),
    SOLVANE: (FrameShape(0xB7, 6, 4, 2, 2048), FrameShape(0xB7, 7, 5, 2, 2048)),
}
# Where an answer keeps its service, sequence number and result.
SERVICE_AT, SEQUENCE_AT, RESULT_AT = 2, 3, 4


class Faults:
    """Which fate each counted answer meets."""

    def __init__(self, options):
        self.fates = {}
        self.open_fates = []
        for fate in ("corrupt", "silence", "late"):
            for spec in getattr(options, fate) or []:
                first, _, count = spec.partition(":")
                first, count = int(first, 0), int(count or "1", 0)
                if count == 0:
                    self.open_fates.append((first, fate))
                for number in range(first, first + count):
                    self.fates[number] = fate
        for number in options.cut or []:
            self.fates[int(number, 0)] = "cut"
        self.only = options.only
        self.counted = 0

    def fate_of(self, frame):
        if self.only is not None and frame[SERVICE_AT] != self.only:
            return 0, "pass"
        self.counted += 1
        fate = self.fates.get(self.counted)
        for first, open_fate in self.open_fates:
            if fate is None and self.counted >= first:
                fate = open_fate
        return self.counted, fate or "pass"


def corrupted(frame):
    return frame[:-1] + bytes([frame[-1] ^ 0xFF])


class Relay:
    def __init__(self, options):
        self.options = options
        self.requests_shape, self.answers_shape = SHAPES[options.family]
        self.faults = Faults(options)
        self.log = open(options.log, "a", buffering=1) if options.log else None
        self.selector = selectors.DefaultSelector()
        self.program = None   # fd or socket towards the program
        self.drive = None     # fd or socket towards the drive
        self.from_program = b""
        self.from_drive = b""
        self.held = []        # late answers waiting for the next request
        self.listener = None
        self.pty_keeper = None

    # -- the program's side --

    def open_program_side(self):
        if self.options.tcp is not None:
            self.listener = socket.create_server(("127.0.0.1", self.options.tcp))
            self.selector.register(self.listener, selectors.EVENT_READ, "accept")
            return f"listening tcp 127.0.0.1:{self.listener.getsockname()[1]}"
        self.open_pty()
        return f"listening pty {self.options.pty}"

    def open_pty(self):
        master, slave = os.openpty()
        tty.setraw(slave, termios.TCSANOW)
        link = self.options.pty
        if os.path.lexists(link):
            os.unlink(link)
        os.symlink(os.ttyname(slave), link)
        # Held open, so the program closing its end raises no hang-up here.
        self.pty_keeper = slave
        os.set_blocking(master, False)
        self.program = master
        self.selector.register(master, selectors.EVENT_READ, "program")
        self.open_drive_side()

    def accept(self):
        connection, _ = self.listener.accept()
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        connection.setblocking(False)
        # A program that connects again has given up its last connection.
        self.drop_program()
        self.program = connection
        self.selector.register(connection, selectors.EVENT_READ, "program")
        self.open_drive_side()

    def cut(self):
        """The program loses the link; a new one waits for it."""
        self.drop_program()
        if self.options.tcp is None:
            os.close(self.pty_keeper)
            self.open_pty()

    def drop_program(self):
        if self.program is None:
            return
        self.close(self.program)
        self.program = None
        self.from_program = b""
        self.held = []
        if self.options.to_tcp is not None:
            self.drop_drive()

    # -- the drive's side --

    def open_drive_side(self):
        if self.drive is not None:
            return
        if self.options.to_tcp is not None:
            self.drive = socket.create_connection(("127.0.0.1", self.options.to_tcp))
            self.drive.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            self.drive.setblocking(False)
        else:
            self.drive = os.open(self.options.to_serial, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
            tty.setraw(self.drive, termios.TCSANOW)
        self.selector.register(self.drive, selectors.EVENT_READ, "drive")

    def drop_drive(self):
        if self.drive is None:
            return
        self.close(self.drive)
        self.drive = None
        self.from_drive = b""

    # -- bytes --

    def close(self, end):
        self.selector.unregister(end)
        if isinstance(end, socket.socket):
            end.close()
        else:
            os.close(end)

    @staticmethod
    def read(end):
        """The bytes that came; None when none are there yet, empty at the end."""
        try:
            return end.recv(4096) if isinstance(end, socket.socket) else os.read(end, 4096)
        except BlockingIOError:
            return None
        except OSError:
            return b""

    @staticmethod
    def write(end, data):
        if end is None:
            return
        # Writes are small and the peers read on: a full buffer is waited out.
        while data:
            try:
                sent = end.send(data) if isinstance(end, socket.socket) else os.write(end, data)
            except BlockingIOError:
                time.sleep(0.01)
                continue
            except OSError:
                return
            data = data[sent:]

    def on_program(self):
        data = self.read(self.program)
        if data is None:
            return
        if not data:
            self.drop_program()
            return
        self.write(self.drive, data)
        self.from_program += data
        while True:
            piece = self.requests_shape.split(self.from_program)
            if piece is None:
                break
            (_, is_frame), self.from_program = piece
            if is_frame and self.held:
                # The program gave up on the held answers and asked anew.
                for frame in self.held:
                    self.write(self.program, frame)
                self.held = []

    def on_drive(self):
        data = self.read(self.drive)
        if data is None:
            return
        if not data:
            self.drop_drive()
            self.drop_program()
            return
        self.from_drive += data
        while self.drive is not None:
            piece = self.answers_shape.split(self.from_drive)
            if piece is None:
                break
            (chunk, is_frame), self.from_drive = piece
            if not is_frame:
                self.write(self.program, chunk)
                continue
            number, fate = self.faults.fate_of(chunk)
            self.note(number, fate, chunk)
            if fate == "pass":
                self.write(self.program, chunk)
            elif fate == "corrupt":
                self.write(self.program, corrupted(chunk))
            elif fate == "late":
                self.held.append(chunk)
            elif fate == "cut":
                self.cut()
                return

    def note(self, number, fate, frame):
        if not self.log:
            return
        length = len(frame) - self.answers_shape.header - 2
        result = frame[RESULT_AT]
        self.log.write(f"{number} {fate} service={frame[SERVICE_AT]} seq={frame[SEQUENCE_AT]} "
                       f"result={result} len={length}\n")

    def run(self):
        print(self.open_program_side(), flush=True)
        stop = []
        signal.signal(signal.SIGTERM, lambda *_: stop.append(True))
        signal.signal(signal.SIGINT, lambda *_: stop.append(True))
        while not stop:
            for key, _ in self.selector.select(timeout=0.5):
                if key.data == "accept":
                    self.accept()
                elif key.data == "program" and key.fileobj == self.program:
                    self.on_program()
                elif key.data == "drive" and key.fileobj == self.drive:
                    self.on_drive()
        if self.options.pty and os.path.lexists(self.options.pty):
            os.unlink(self.options.pty)


def parse(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--family", choices=(DRAVIK, SOLVANE), required=True)
    side = parser.add_mutually_exclusive_group(required=True)
    side.add_argument("--pty")
    side.add_argument("--tcp", type=int)
    drive = parser.add_mutually_exclusive_group(required=True)
    drive.add_argument("--to-serial")
    drive.add_argument("--to-tcp", type=int)
    for fate in ("corrupt", "silence", "late", "cut"):
        parser.add_argument(f"--{fate}", action="append")
    parser.add_argument("--only", type=lambda text: int(text, 0))
    parser.add_argument("--log")
    return parser.parse_args(arguments)


if __name__ == "__main__":
    Relay(parse(sys.argv[1:])).run()
