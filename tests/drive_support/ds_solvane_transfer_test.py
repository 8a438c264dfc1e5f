"""zkprobe solvane-transfer against solvane-emu on a socat pair mapped as
COM3, as a batch run: the parameter list arrives with the library's progress
and a failure cancels it; the reset restores the drive's defaults; changed
parameters of a standard list reach a standard drive, while the same list
meets an E drive with E414 and nothing written; an E list at access level 2
leaves out what the drive's configuration rules out, and says so."""
import os
import re
import subprocess

from ds_link_support import Emulator, SocatPair, expect, finish, fixture, scratch_folder, zkprobe

PORT = "serial.drivesupport:COM3"
LIST_WORDS = 640


def probe(pair, *args, timeout=120):
    result = subprocess.run([zkprobe, "solvane-transfer", PORT, "--port", f"COM3={pair.a}", *args],
                            capture_output=True, text=True, timeout=timeout)
    return result.returncode, result.stdout.splitlines(), result.stderr


def frames(log, pattern):
    with open(log, encoding="utf-8") as lines:
        return [line for line in lines if re.search(pattern, line)]


def long_list_fixture(folder):
    """The standard drive with an access list of ten pages."""
    text = ""
    for name in ("default-standard.fixture", "common-drive.fixture"):
        with open(fixture(name), encoding="utf-8") as f:
            text += "".join(line for line in f if not line.startswith("access"))
    path = os.path.join(folder, "long-list.fixture")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "access = " + " ".join(str(i % 2) for i in range(LIST_WORDS)) + "\n")
    return path


def write_list(path, values):
    body = "".join(f'<parameter id="#{pid:08X}"><property-map><property key="value" type="double" value="{value}"/>'
                   f'</property-map></parameter>'
                   for pid, value in values)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<Device type="list"><parameterlist>{body}</parameterlist></Device>')


with scratch_folder() as folder:
    # The list read: pages answered slowly, so the library's progress shows
    # between the pulse and the end.
    log = os.path.join(folder, "list.log")
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--log", log,
                                             "--fixture", long_list_fixture(folder), "--slow", "60"):
        code, lines, errors = probe(pair, "list")
    progress = [int(line.split()[1]) for line in lines if line.startswith("progress ")]
    expect(code == 0 and "result 5100" in lines and f"words {LIST_WORDS}" in lines,
           f"the list arrives: {code} {lines} {errors}")
    expect("status Reading parameter list" in lines and "pulse" in lines, f"the list read's status: {lines}")
    expect(any(0 < p < 100 for p in progress), f"the library's progress shows on the way: {progress}")
    expect(progress == sorted(progress), f"the progress only rises: {progress}")

    # A drive that refuses the list read: one report, cancelled.
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--fixture",
                                             fixture("standard.fixture"), "--answer", "8=7"):
        code, lines, errors = probe(pair, "list")
    expect(code == 1 and "result 5101" in lines and
           sum(line.startswith("Reading parameter list failed!") for line in lines) == 1,
           f"a refused list read is logged once and cancelled: {code} {lines} {errors}")

    # Three changed parameters of a standard list reach a standard drive;
    # then the reset gives the drive its defaults back.
    changed = os.path.join(folder, "changed.xml")
    write_list(changed, [(0x20001, 45), (0x20002, 1200), (0x20003, 75)])
    log = os.path.join(folder, "write.log")
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--log", log,
                                             "--fixture", fixture("standard.fixture")):
        code, lines, errors = probe(pair, "write", changed, "--level", "3")
        writes = frames(log, r"> 1 WRITE ")
        reset_code, reset_lines, reset_errors = probe(pair, "reset")
        read_code, read_lines, _ = probe(pair, "read", "0x20001")
    expect(code == 0 and "result 5100" in lines and "written 0x00020001 0x00020002 0x00020003" in lines,
           f"the list is written: {code} {lines} {errors}")
    expect([re.search(r"a=(\d+) b=0 raw=(\d+)", w).groups() if re.search(r"a=(\d+) b=0 raw=(\d+)", w) else w
            for w in writes] == [("1", "45"), ("2", "1200"), ("3", "75")], f"the drive got the raw words: {writes}")
    expect(reset_code == 0 and "status Reset parameter set" in reset_lines and "result 5100" in reset_lines,
           f"the reset ends done: {reset_code} {reset_lines} {reset_errors}")
    restores = frames(log, r"RESTORE")
    expect(len(restores) >= 1, f"the restore reached the drive: {restores}")
    reads = frames(log, r"< 1 READ a=1 b=0 c=0 code=0")
    expect(read_code == 0 and reads and "w=0xBB8" in reads[-1],
           f"parameter 1 reads its default 3000 again: {read_lines} {reads[-1:]}")

    # The same standard list meets an E drive: E414 with its id, nothing written.
    log = os.path.join(folder, "e.log")
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--log", log,
                                             "--fixture", fixture("e-variant.fixture")):
        code, lines, errors = probe(pair, "write", changed, "--level", "3")
    expect(code == 1 and "result 5101" in lines and any(line.startswith("E414 Invalid device! [") for line in lines),
           f"a standard list on an E drive is refused: {code} {lines} {errors}")
    expect(not frames(log, r"> 1 WRITE "), "nothing was written to the E drive")

    # An E list on an E drive whose configuration words differ: at access
    # level 2 the parameters of menus 2 and 6 stay out of the write and the
    # log counts them; at level 3 all four go. Either way the configuration
    # is read before the first write.
    e_list = os.path.join(folder, "e-changed.xml")
    write_list(e_list, [(0x20001, 510), (0x2006D, 60), (0x200C9, 70), (0x2025D, 100)])
    all_four = [("0", "1", "510"), ("1", "9", "60"), ("2", "1", "70"), ("6", "5", "100")]
    for level, written in (("2", all_four[:2]), ("3", all_four)):
        log = os.path.join(folder, f"e-level-{level}.log")
        with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--log", log,
                                                 "--fixture", fixture("e-variant.fixture")):
            code, lines, errors = probe(pair, "write", e_list, "--level", level, "--e")
        writes = [re.search(r"a=(\d+) b=(\d+) raw=(\d+)", w) for w in frames(log, r"> 1 WRITE ")]
        expect([w.groups() if w else w for w in writes] == written,
               f"level {level}: the drive got what the rules keep: {writes}")
        written_ids = "written " + " ".join(f"0x{pid:08X}" for pid in
                                            [0x20001, 0x2006D, 0x200C9, 0x2025D][:len(written)])
        expect(code == 0 and "result 5100" in lines and written_ids in lines,
               f"level {level}: the write ends done: {code} {lines} {errors}")
        left_out = [line for line in lines if "were left out of the write" in line]
        expect(left_out == (["log 2 parameters were left out of the write: the drive takes them only at a higher "
                             "access level."] if level == "2" else []),
               f"level {level}: the log counts what was left out: {left_out}")
        with open(log, encoding="utf-8") as f:
            order = [line for line in f if re.search(r"> 1 (WRITE|READ a=(1 b=14|2 b=40|6 b=30) )", line)]
        expect(len(order) == 3 + len(written) and all("READ" in line for line in order[:3]),
               f"level {level}: the configuration is read first: {order}")

finish()
