"""Every file command on paths made to hurt: a folder, a FIFO without a
writer, an endless device, a file the user may not read, a zip bomb. Each
gives a clean error and exit 1, nothing blocks, and a refused save leaves what
it would have replaced as it was."""
import io
import os
import stat
import subprocess
import tempfile
import zipfile

from probe_check import drop_privileges, expect, finish, probe, reachable_probe

KEY = 0xE7
TAGS = b"zkXDPV1*HD*"


def scramble(data):
    return bytes(b ^ KEY for b in data)


def zip_bomb(size, lie=None):
    """A container whose entry is `size` zeros: about a thousandth of that on
    disk. With `lie`, the archive claims the entry is that long instead."""
    buffer = io.BytesIO()
    chunk = bytes(1 << 20)
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        with z.open("file.xml", "w") as entry:
            for _ in range(size >> 20):
                entry.write(chunk)
    archive = bytearray(buffer.getvalue())
    if lie is not None:
        for signature, offset in ((b"PK\x01\x02", 24), (b"PK\x03\x04", 22)):
            at = archive.find(signature)
            archive[at + offset:at + offset + 4] = lie.to_bytes(4, "little")
    return TAGS + scramble(bytes(archive))


def readers(path):
    return {
        "xml-check": ["xml-check", path],
        "xml-roundtrip": ["xml-roundtrip", path, os.path.join(folder, "out.xml")],
        "csv-read": ["csv-read", path],
        "container-read": ["container-read", path, "*HD*", hex(KEY)],
        "md5": ["md5", path],
    }


def run(args, runner=None, input=b"", **options):
    return subprocess.run([runner or probe, *args], capture_output=True, timeout=60, input=input, **options)


def clean_error(what, result):
    """Exit 1 with a message: on standard error, or xml-check's code line."""
    expect(result.returncode == 1, f"{what}: exit {result.returncode}, stderr {result.stderr[-300:]!r}")
    said = result.stderr.strip() != b"" or result.stdout.startswith(b"code=")
    expect(said and b"Sanitizer" not in result.stderr, f"{what}: {result.stdout[:100]!r} {result.stderr[-300:]!r}")


def peak_memory_mb(args):
    """The probe's result on args and its peak memory in MB. An address-space
    limit proves the bound where the build allows one (0 is returned then);
    the sanitizer build reserves its shadow memory at start, so there the peak
    resident size is measured instead."""
    limited = subprocess.run(["prlimit", "--as=536870912", probe, *args], capture_output=True, timeout=60)
    if b"AddressSanitizer" not in limited.stderr:
        return limited, 0
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        pid = os.posix_spawn(probe, [probe, *args], os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, out.fileno(), 1), (os.POSIX_SPAWN_DUP2, err.fileno(), 2)])
        _, status, usage = os.wait4(pid, 0)
        out.seek(0)
        err.seek(0)
        result = subprocess.CompletedProcess(args, os.waitstatus_to_exitcode(status), out.read(), err.read())
    return result, usage.ru_maxrss // 1024


with tempfile.TemporaryDirectory() as folder:
    os.chmod(folder, 0o755)
    fifo = os.path.join(folder, "fifo")
    os.mkfifo(fifo)
    locked = os.path.join(folder, "locked.xml")
    with open(locked, "w") as f:
        f.write("<a/>")
    os.chmod(locked, 0)
    bomb = os.path.join(folder, "bomb.inv")
    with open(bomb, "wb") as f:
        f.write(zip_bomb(1 << 30))
    liar = os.path.join(folder, "liar.inv")
    with open(liar, "wb") as f:
        f.write(zip_bomb(256 << 20, lie=1000))

    # Readers: each command on each hostile path.
    for what, path in (("a folder", folder), ("a FIFO without a writer", fifo), ("/dev/zero", "/dev/zero")):
        for command, args in readers(path).items():
            clean_error(f"{command} on {what}", run(args))
    for command, args in readers(locked).items():
        result = run(args, reachable_probe(), preexec_fn=drop_privileges)
        clean_error(f"{command} on an unreadable file", result)
        expect(b"ermission denied" in result.stderr, f"{command}: says permission denied: {result.stderr!r}")
    for what, path, code in (("a zip bomb", bomb, b"7 E10207 "), ("a zip bomb with a lying size", liar, b"11 E10502 ")):
        result, peak = peak_memory_mb(readers(path)["container-read"])
        clean_error(f"container-read on {what}", result)
        expect(result.stderr.startswith(code), f"{what}: {result.stderr!r}")
        expect(peak < 256, f"{what}: peak memory {peak} MB")
        clean_error(f"xml-check on {what}", run(readers(path)["xml-check"]))

    # Writers: a target that is no regular file, also behind a link, and a
    # read-only one are refused and stay as they were.
    device = os.path.join(folder, "device")
    try:
        os.mknod(device, 0o644 | stat.S_IFCHR, os.makedev(1, 3))
    except PermissionError:
        device = None
    link = os.path.join(folder, "link")
    os.symlink(fifo, link)
    readonly = os.path.join(folder, "readonly.csv")
    with open(readonly, "w") as f:
        f.write("kept")
    os.chmod(readonly, 0o444)
    source = os.path.join(folder, "source.xml")
    with open(source, "w") as f:
        f.write("<a>x</a>")
    targets = [("a FIFO", fifo), ("a link to a FIFO", link), ("a read-only file", readonly)]
    if device:
        targets.append(("a device node", device))
    before = sorted(os.listdir(folder))
    for what, target in targets:
        for command, args, text in (("csv-write", ["csv-write", target, ","], b'["a"]\n'),
                                    ("container-write", ["container-write", target, "*HD*", hex(KEY)], b"<a/>"),
                                    ("xml-roundtrip", ["xml-roundtrip", source, target], b"")):
            result = run(args, input=text)
            clean_error(f"{command} to {what}", result)
        expect(sorted(os.listdir(folder)) == before, f"{what}: nothing added: {sorted(os.listdir(folder))}")
    expect(stat.S_ISFIFO(os.stat(fifo).st_mode) and os.path.islink(link), "the FIFO and its link stay")
    with open(readonly) as f:
        expect(f.read() == "kept", "the read-only file keeps its contents")

    # Any legal name saves.
    long_name = os.path.join(folder, "n" * 250 + ".inv")
    for _ in range(2):
        result = run(["container-write", long_name, "*HD*", hex(KEY)], input=b"<a/>")
        expect(result.returncode == 0, f"a 250-character name: {result.stderr!r}")

finish()
