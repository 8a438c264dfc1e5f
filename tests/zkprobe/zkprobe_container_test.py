"""Containers against python3's zipfile and unzip, both ways, and every result
code from a fixture, the failed saves included."""
import io
import os
import struct
import subprocess
import tempfile
import zipfile

from probe_check import drop_privileges, expect, finish, probe, reachable_probe, small_disk

TAGS = b"zkXDPV1*HD*"
KEY = 0xE7
XML = '<Device type="Dravik">\n <parameterlist>\n  <parameter id="#00020001"/>\n </parameterlist>\n' \
      ' <text>\u00e4 \U0001F600 &amp;</text>\n</Device>\n'


def scramble(data):
    return bytes(b ^ KEY for b in data)


def container(archive, tags=TAGS):
    return tags + scramble(archive)


def archive_of(name, data, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        z.writestr(name, data)
    return buffer.getvalue()


def read(path):
    return subprocess.run([probe, "container-read", path, "*HD*", "0xE7"], capture_output=True, timeout=30)


with tempfile.TemporaryDirectory() as folder:
    os.chmod(folder, 0o755)
    path = os.path.join(folder, "doc.inv")

    # Ours to python and unzip.
    result = subprocess.run([probe, "container-write", path, "*HD*", "0xE7"], input=XML.encode(),
                            capture_output=True, timeout=30)
    expect(result.returncode == 0, f"container-write exits {result.returncode}: {result.stderr!r}")
    with open(path, "rb") as f:
        data = f.read()
    expect(data.startswith(TAGS), "the file begins with the container tag and the kind magic")
    archive = scramble(data[len(TAGS):])
    with zipfile.ZipFile(io.BytesIO(archive)) as z:
        names = z.namelist()
        expect(names == ["file.xml"], f"one entry file.xml, found {names}")
        expect(z.comment == b"file.xml", f"archive comment {z.comment!r}")
        payload = z.read("file.xml")
        expect(payload.startswith(b"\xff\xfe"), "entry begins with FF FE")
        expect(payload[2:].decode("utf-16-le") == XML, "entry holds the text as UTF-16LE")
    plain = os.path.join(folder, "plain.zip")
    with open(plain, "wb") as f:
        f.write(archive)
    tested = subprocess.run(["unzip", "-t", plain], capture_output=True, text=True)
    expect(tested.returncode == 0, f"unzip -t: {tested.stdout}")

    # Opened as a document: the root's two elements.
    result = subprocess.run([probe, "document-read", path, "*HD*", "0xE7", "Device"], capture_output=True, timeout=30)
    expect(result.returncode == 0 and result.stdout == b"2\n",
           f"document-read: exit {result.returncode} {result.stdout!r} {result.stderr!r}")

    # Python to ours.
    for what, arch in (("deflated", archive_of("file.xml", b"\xff\xfe" + XML.encode("utf-16-le"))),
                       ("stored", archive_of("file.xml", b"\xff\xfe" + XML.encode("utf-16-le"), zipfile.ZIP_STORED)),
                       ("another name, no mark", archive_of("other.xml", XML.encode("utf-16-le")))):
        with open(path, "wb") as f:
            f.write(container(arch))
        result = read(path)
        expect(result.returncode == 0 and result.stdout.decode() == XML,
               f"python's {what} container reads back: exit {result.returncode} {result.stderr!r}")

    # Every result code from a fixture.
    good = archive_of("file.xml", b"\xff\xfe" + os.urandom(3000).hex().encode("utf-16-le"))
    flipped = bytearray(good)
    flipped[len(good) // 2] ^= 0x10
    lying = bytearray(archive_of("file.xml", b"\xff\xfe" + XML.encode("utf-16-le"), zipfile.ZIP_STORED))
    central = lying.find(b"PK\x01\x02")
    local = lying.find(b"PK\x03\x04")
    struct.pack_into("<I", lying, central + 24, 0x7FFFFFF0)
    struct.pack_into("<I", lying, local + 22, 0x7FFFFFF0)
    fixtures = [
        ("a directory", None, 6, "E10211"),
        ("a missing file", "missing", 5, "E10200"),
        ("a short file", TAGS[:9], 7, "E10207"),
        ("another container tag", b"zkXDPV2*HD*" + scramble(good), 8, "E10208"),
        ("another kind magic", b"zkXDPV1*HL*" + scramble(good), 9, "E10210"),
        ("an empty archive", TAGS, 10, "E10501"),
        ("a truncated archive", container(good[: len(good) // 2]), 10, "E10501"),
        ("a flipped byte", container(bytes(flipped)), 11, "E10502"),
        ("a declared size the file cannot hold", container(bytes(lying)), 11, "E10502"),
    ]
    for what, content, code, number in fixtures:
        target = folder if content is None else os.path.join(folder, "fixture.inv")
        if isinstance(content, bytes):
            with open(target, "wb") as f:
                f.write(content)
        elif content == "missing":
            target = os.path.join(folder, "missing.inv")
        result = read(target)
        stderr = result.stderr.decode()
        expect(result.returncode == 1 and stderr.startswith(f"{code} {number} "),
               f"{what}: exit {result.returncode}, stderr {stderr!r}, expected {code} {number}")
        expect(result.stdout == b"", f"{what}: nothing on standard output")

    # Failed saves keep the old file.
    with open(path, "wb") as f:
        f.write(b"old document")
    for what, setup, code, number in (("a full disk", small_disk, 2, "E10205"),
                                      ("an unwritable folder", drop_privileges, 1, "E10202")):
        os.chmod(folder, 0o555 if setup is drop_privileges else 0o755)
        runner = reachable_probe() if setup is drop_privileges else probe
        result = subprocess.run([runner, "container-write", path, "*HD*", "0xE7"],
                                input=(XML + os.urandom(20000).hex()).encode(), capture_output=True, timeout=30, preexec_fn=setup)
        os.chmod(folder, 0o755)
        stderr = result.stderr.decode()
        expect(result.returncode == 1 and stderr.startswith(f"{code} {number} "),
               f"{what}: exit {result.returncode}, stderr {stderr!r}")
        expect("\nSystem error #" in stderr, f"{what}: the system line follows, stderr {stderr!r}")
        with open(path, "rb") as f:
            expect(f.read() == b"old document", f"{what}: the old file is byte-identical")
        expect(sorted(os.listdir(folder)) == sorted(["doc.inv", "fixture.inv", "plain.zip"]),
               f"{what}: no temporary file left: {os.listdir(folder)}")

finish()
