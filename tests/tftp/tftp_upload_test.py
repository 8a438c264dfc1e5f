"""Uploads with zkprobe tftp-put to the system's TFTP server through a relay
that loses, repeats, delays, rewrites and forges datagrams: one table of
cases, each keeping the invariants of tftp_peer.Upload besides its own
expectation. Usage: tftp_upload_test.py ZKPROBE"""
import concurrent.futures
import sys
import tempfile

import tftp_peer
import udp_relay
from udp_relay import TO_CLIENT, TO_SERVER, Decision, ack, error, option_ack

WRQ, DATA, ACK, ERROR, OACK = 2, 3, 4, 5, 6


def when(direction, op, number=None, first=1, **decision):
    """Applies the decision to the first `first` datagrams of that kind."""
    def schedule(seen):
        if seen.direction == direction and seen.opcode == op and (number is None or seen.block == number) \
                and seen.repeat < first:
            return Decision(**decision)
        return None
    return schedule


def silent_after(number):
    def schedule(seen):
        if seen.direction == TO_CLIENT and seen.opcode == ACK and seen.block > number:
            return Decision(drop=True)
        return None
    return schedule


def rewrite_oack(options):
    return when(TO_CLIENT, OACK, rewrite=option_ack(options))


def succeeded(u):
    return [] if u.returncode == 0 and u.output.startswith("ok ") else [f"expected success, got '{u.output}'"]


def failed(reason):
    def check(u):
        if u.returncode != 1 or not u.output.startswith("failed bytes=") or not u.output.endswith("reason=" + reason):
            return [f"expected failure with reason {reason}, got '{u.output}'"]
        return []
    return check


def both(*checks):
    return lambda u: [problem for check in checks for problem in check(u)]


def count(op, direction=TO_SERVER, at_least=None, exactly=None, number=None):
    def check(u):
        n = len([e for e in u.sent(direction, op) if number is None or udp_relay.block(e.data) == number])
        if exactly is not None and n != exactly:
            return [f"{n} datagrams of opcode {op} {direction}, expected {exactly}"]
        if at_least is not None and n < at_least:
            return [f"{n} datagrams of opcode {op} {direction}, expected at least {at_least}"]
        return []
    return check


def sent_error(code, message, direction=TO_SERVER):
    def check(u):
        wanted = error(code, message)
        return [] if any(e.data == wanted for e in u.sent(direction, ERROR)) else [f"no ERROR {code} {message} {direction}"]
    return check


def nothing_after(op, number):
    """The client sent nothing after it got the datagram."""
    def check(u):
        times = [e.at for e in u.sent(TO_CLIENT, op) if udp_relay.block(e.data) == number]
        later = [e for e in u.sent(TO_SERVER) if times and e.at > times[0]]
        return [f"sent after it: {later[0]!r}"] if later else []
    return check


def ends_with_empty_block(u):
    data = u.sent(TO_SERVER, DATA)
    return [] if data and len(data[-1].data) == 4 else ["the last block is not empty"]


def identical(u):
    return [] if u.stored == u.data else ["the server's file differs"]


def first_answer_is_ack_zero(u):
    answers = u.sent(TO_CLIENT)
    first_data = u.sent(TO_SERVER, DATA)
    if not answers or answers[0].data != ack(0) or not first_data or udp_relay.block(first_data[0].data) != 1:
        return ["block 1 does not follow ACK 0"]
    return []


SMALL = 4000  # eight blocks
CASES = [
    # (name, size, options, schedule, expectation)
    *[(f"WRQ dropped {n} times", SMALL, [], when(TO_SERVER, WRQ, first=n, drop=True),
       both(succeeded, count(WRQ, at_least=n + 1))) for n in range(1, 6)],
    ("WRQ dropped 6 times", SMALL, [], when(TO_SERVER, WRQ, first=6, drop=True),
     both(failed("timeout"), count(WRQ, exactly=6))),
    ("DATA 3 dropped", SMALL, [], when(TO_SERVER, DATA, 3, drop=True), both(succeeded, count(DATA, at_least=2, number=3))),
    ("DATA 1 dropped after the OACK", SMALL, [], when(TO_SERVER, DATA, 1, drop=True), succeeded),
    ("ACK 3 dropped", SMALL, [], when(TO_CLIENT, ACK, 3, drop=True), succeeded),
    ("ACK 3 delayed 1.5 time-outs", SMALL, [], when(TO_CLIENT, ACK, 3, delay=1.5), succeeded),
    ("ACK 3 delayed 1.5 time-outs of 2 s", SMALL, ["--timeout", "2"], when(TO_CLIENT, ACK, 3, delay=3.0), succeeded),
    ("ACKs duplicated", SMALL, [], when(TO_CLIENT, ACK, first=1, copies=3), succeeded),
    ("ERROR from a foreign port", SMALL, [], when(TO_CLIENT, ACK, 2, inject_foreign=[error(0, "go away")]),
     both(succeeded, sent_error(5, "Unknown transfer ID", udp_relay.TO_FOREIGN))),
    ("ACK from a foreign port", SMALL, [], when(TO_CLIENT, ACK, 2, inject_foreign=[ack(3), ack(8)]),
     both(succeeded, sent_error(5, "Unknown transfer ID", udp_relay.TO_FOREIGN))),
    ("server ERROR mid-transfer", SMALL, [], when(TO_CLIENT, ACK, 3, rewrite=error(3, "Disk full or allocation exceeded")),
     both(failed("error 3 Disk full or allocation exceeded"), count(DATA, exactly=0, number=4),
          nothing_after(ACK, 3))),
    ("OACK blksize 0", SMALL, ["--blksize", "1024"], rewrite_oack([("blksize", "0"), ("tsize", str(SMALL))]),
     both(failed("option"), sent_error(8, "Option negotiation failed"), count(DATA, exactly=0))),
    ("OACK blksize 70000", SMALL, ["--blksize", "1024"], rewrite_oack([("blksize", "70000")]),
     both(failed("option"), sent_error(8, "Option negotiation failed"), count(DATA, exactly=0))),
    ("OACK timeout 0", SMALL, ["--timeout", "2"], rewrite_oack([("timeout", "0"), ("tsize", str(SMALL))]),
     both(failed("option"), sent_error(8, "Option negotiation failed"), count(DATA, exactly=0))),
    ("server silent after block 3", SMALL, [], silent_after(3),
     both(failed("timeout"), count(DATA, exactly=6, number=4))),
    ("opcode 9", SMALL, [], when(TO_CLIENT, ACK, 2, inject=[b"\0\x09\0\0"]),
     both(failed("protocol"), sent_error(4, "Opcode not recognized"))),
    ("abort after 3 blocks", SMALL, ["--abort-after", "3"], None,
     both(failed("abort"), sent_error(0, "Aborted by user"), count(DATA, exactly=0, number=4))),
    ("abort after 3 blocks from the event loop", SMALL, ["--abort-after", "3", "--event-loop"], None,
     both(failed("abort"), sent_error(0, "Aborted by user"))),
    ("event loop", 100000, ["--event-loop"], None, both(succeeded, identical)),
    ("blksize 1024 with stale ACKs", 100000, ["--blksize", "1024"], when(TO_CLIENT, ACK, first=1, copies=2),
     both(succeeded, identical)),
    *[(f"size {size}", size, [], None,
       both(succeeded, identical, *([ends_with_empty_block] if size % 512 == 0 else [])))
      for size in (0, 1, 511, 512, 513, 1024, 32768, 32769, 1153434)],
]

# Cases against a server that answers tsize with ACK 0.
PLAIN_CASES = [
    ("tsize refused", SMALL, [], None, both(succeeded, identical, first_answer_is_ack_zero)),
    ("tsize refused, DATA 1 dropped", SMALL, [], when(TO_SERVER, DATA, 1, drop=True), both(succeeded, identical)),
]


def run(probe, server, folder, index, case):
    name, size, options, schedule, expectation = case
    upload = tftp_peer.Upload(probe, server, folder, f"case{index}.bin", tftp_peer.content(size, index),
                              schedule, options)
    problems = upload.invariant_problems() + expectation(upload)
    return name, problems, upload.report()


def main():
    probe = sys.argv[1]
    failures = []
    for extra, cases in (((), CASES), (("-r", "tsize"), PLAIN_CASES)):
        server = tftp_peer.Server(*extra)
        try:
            with tempfile.TemporaryDirectory() as folder, \
                    concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
                base = 0 if not extra else len(CASES)
                futures = [pool.submit(run, probe, server, folder, base + i, case) for i, case in enumerate(cases)]
                for future in futures:
                    name, problems, report = future.result()
                    if problems:
                        failures.append(f"{name}: {'; '.join(problems)}\n{report}")
                    else:
                        print("passed:", name)
        finally:
            server.stop()
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
