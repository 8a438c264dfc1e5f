"""The default Dravik drive read over TCP through the fault relay, as the
program reads it: zkprobe dravik-connect connects a document and runs the
program's read runner, so it shows what the user's window and log show. One
bad or late answer in the read costs a retry and nothing else; a parameter
whose every answer is bad is passed over and named as missing; a late
answer to the connect's identification is reported as no answer, not as an
address that cannot be reached."""
import os
import subprocess

from link_support import Emulator, Relay, expect, finish, scratch_folder, zkprobe

# Parameter records are read with WR_RD_Table; this one is well inside the
# read of the default drive's 600 parameters.
RECORD_SERVICE = "5"
INSIDE_THE_READ = 200
IDENTIFICATION_SERVICE = "3"
PARAMETERS = 600
LACKS = "The drive did not answer these parameters; the document lacks them: "


def read_through(folder, *faults):
    """dravik-connect through a relay with the faults: its exit status, its
    lines and the fates of the answers the faults struck."""
    with Emulator("--tcp", "0") as emu, Relay(folder, "--family", "dravik", "--tcp", "0", "--to-tcp",
                                              emu.ready.rsplit(":", 1)[1], *faults) as relay:
        settings = os.path.join(folder, "settings.conf")
        with open(settings, "w") as out:
            out.write(f"[DriveLink]\nTcpServicePort={relay.tcp_port()}\n")
        result = subprocess.run([zkprobe, "dravik-connect", "tcp.ziv:drive?127.0.0.1", "--settings", settings],
                                capture_output=True, text=True, timeout=240)
    return result.returncode, result.stdout.splitlines(), relay.fates()


def errors(lines):
    return [line for line in lines if not line.startswith(("state ", "connect-info ", "parameters ", "mmi "))]


with scratch_folder() as folder:
    for fault in ("corrupt", "late"):
        code, lines, fates = read_through(folder, "--only", RECORD_SERVICE, f"--{fault}", str(INSIDE_THE_READ))
        expect(fates == [f"{INSIDE_THE_READ} {fault}"], f"{fault}: the answer met the fault: {fates}")
        expect(code == 0 and f"parameters {PARAMETERS}" in lines and not errors(lines),
               f"one {fault} answer: every parameter, no message: {code} {lines}")

    # The first answer and its three repeats.
    code, lines, fates = read_through(folder, "--only", RECORD_SERVICE, "--corrupt", f"{INSIDE_THE_READ}:4")
    expect(len(fates) == 4, f"four answers corrupt: {fates}")
    missing = [line[len(LACKS):] for line in lines if line.startswith(LACKS)]
    expect(code == 0 and "state 10" in lines and len(missing) == 1 and missing[0].startswith("#0002")
           and "," not in missing[0], f"a parameter never answered right: ready, named as missing: {code} {lines}")
    expect(f"parameters {PARAMETERS - 1}" in lines, f"only that one is missing: {lines}")

    code, lines, fates = read_through(folder, "--only", IDENTIFICATION_SERVICE, "--late", "1")
    expect(fates == ["1 late"], f"the identification came late: {fates}")
    expect(code != 0 and "E103 No answer received at IP address '127.0.0.1'!" in lines
           and not any(line.startswith("E104") for line in lines),
           f"a late identification: no answer, not an address out of reach: {code} {lines}")

finish()
