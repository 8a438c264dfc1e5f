"""A probe's failed save names the path and says why: a folder or a FIFO as
the target is refused, without the FIFO being opened (which would block)."""
import os
import stat
import sys
import tempfile

from probe_check import expect, finish, run

resources = sys.argv[2]

with tempfile.TemporaryDirectory() as folder:
    target_folder = os.path.join(folder, "list.xml")
    os.mkdir(target_folder)
    fifo = os.path.join(folder, "fifo.xml")
    os.mkfifo(fifo)
    for target, cause in ((target_folder, f"'{target_folder}' is a folder, not a file."),
                          (fifo, f"'{fifo}' is no regular file (a FIFO, device or socket) and is not replaced.")):
        result = run("dravik-template-list", target, "utf8", "1000", resources, text=True, timeout=60)
        expect(result.returncode == 1, f"{target}: the save fails (1), not {result.returncode}")
        expect(f"zkprobe: cannot write '{target}'" in result.stderr, f"{target}: the path is named: {result.stderr!r}")
        expect(f"zkprobe: {cause}" in result.stderr, f"{target}: the cause is given: {result.stderr!r}")
    expect(os.path.isdir(target_folder) and stat.S_ISFIFO(os.stat(fifo).st_mode), "both targets stay as they were")
    expect(sorted(os.listdir(folder)) == ["fifo.xml", "list.xml"], f"no file left behind: {os.listdir(folder)}")

finish()
