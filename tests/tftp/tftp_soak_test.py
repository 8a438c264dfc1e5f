"""A seeded soak: 40 uploads of 16 KiB through a relay that loses 5 % and
repeats 2 % of the datagrams in both directions. Every upload keeps the
invariants of tftp_peer.Upload, and every one succeeds unless the final ACK
was lost: the server ends its transfer with that ACK and answers no repeat
of the last block, so the client cannot learn that the file arrived.
Usage: tftp_soak_test.py ZKPROBE"""
import concurrent.futures
import sys
import tempfile

import tftp_peer
import udp_relay

UPLOADS = 40
SIZE = 16 * 1024
SEED = 20261212


def run(probe, server, folder, index):
    options = ["--event-loop"] if index % 4 == 0 else []
    upload = tftp_peer.Upload(probe, server, folder, f"soak{index}.bin", tftp_peer.content(SIZE, index),
                              udp_relay.seeded_schedule(SEED + index, loss=0.05, duplication=0.02), options)
    problems = upload.invariant_problems()
    final = udp_relay.ack(SIZE // 512 + 1)
    final_lost = any(e.data == final and e.fate == "drop" for e in upload.sent(udp_relay.TO_CLIENT))
    if upload.returncode != 0 and not final_lost:
        problems.append(f"upload failed: '{upload.output}'")
    return index, problems, upload.report()


def main():
    probe = sys.argv[1]
    server = tftp_peer.Server()
    failures = []
    try:
        with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            for index, problems, report in pool.map(lambda i: run(probe, server, folder, i), range(UPLOADS)):
                if problems:
                    failures.append(f"upload {index}: {'; '.join(problems)}\n{report}")
    finally:
        server.stop()
    for failure in failures:
        print("FAILED:", failure)
    print(f"{UPLOADS - len(failures)} of {UPLOADS} uploads kept every rule")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
