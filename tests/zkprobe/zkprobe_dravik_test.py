"""zkprobe ziv-* and port-parse: the Dravik checksum against a reference
written here from the algorithm, and the drive's number texts against
Python's own arithmetic."""
import io
import os
import random
import tempfile
import zipfile

from probe_check import batch, failures, finish, run


def reference_crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


cases = []


def expect(args, expected_out, expected_code=0):
    cases.append((args, expected_out, expected_code))


rng = random.Random(14)
for size in [0, 1, 2, 29, 30, 31, 63, 250] + [rng.randrange(1, 300) for _ in range(40)]:
    data = bytes(rng.randrange(256) for _ in range(size))
    expect(["ziv-crc16", data.hex()], format(reference_crc16(data), "04x"))
expect(["ziv-crc16", b"123456789".hex()], "bb3d")
expect(["ziv-crc16", "01" + "00" * 29], "5001")
expect(["ziv-crc16", "0"], None, 2)


def bcd(byte):
    high, low = byte >> 4, byte & 15
    return None if high > 9 or low > 9 else 10 * high + low


for _ in range(200):
    word = rng.randrange(0x10000)
    high, low = word >> 8, word & 0xFF
    major = bcd(high & 0xF if 0x9A <= high <= 0xFE else high)
    minor = bcd(low)
    expected_version = "-1" if major is None or minor is None else hex(major << 16 | minor)
    expect(["ziv-version", hex(word)], expected_version)
expect(["ziv-version", "0x10000"], None, 2)

for text, expected_text in [("0123", "01.23"), ("b207", "b2.07"), ("ff00", "XX.00"), ("9a99", "9X.99")]:
    expect(["ziv-version-text", text], expected_text)

for seconds in [0, 59, 3599, 3661, 360000, 4294967295] + [rng.randrange(2 ** 32) for _ in range(30)]:
    expect(["ziv-hms", str(seconds)], f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}")
expect(["ziv-hms", "4294967296"], None, 2)

for _ in range(50):
    parts = [rng.randrange(256) for _ in range(4)]
    expect(["ziv-ipv4", ".".join(map(str, parts))], str(int.from_bytes(bytes(parts), "big")))
for text in ["256.1.1.1", "1.2.3", "1..2.3", "1.2.3.x", "", "1.2.3.-4"]:
    expect(["ziv-ipv4", text], "nan")
expect(["ziv-ipv4", "1.2.3.4.5"], str(0x01020304))

ident = bytearray(32)
ident[0:4] = bytes([0x12, 0x00, 0x03, 0x80])
ident[6:11] = bytes([0x07, 0x20, 0x26, 0x01, 0x59])
ident[11:16] = b"AB\tCD"
ident[16:24] = b"1234\x00xyz"
ident[28] = 3
expect(["ziv-ident", ident.hex()], "ABCD1234\nSNABCD1234/3OS20260159-07/HW12/SW03.80\nMPM\n1")
ident[28] = 255
expect(["ziv-ident", ident.hex()], "ABCD1234\nSNABCD1234/3OS20260159-07/HW12/SW03.80\nM\n2")
expect(["ziv-ident", "00"], None, 2)

expect(["port-parse", "serial.ziv:COM3[2]|115200#bluetooth"],
       "type=2 tcp=0 name=COM3 description=2 parameter=115200 bluetooth=1 extra= comport=3 address=2 "
       "baud=115200 string=serial.ziv:COM3[2]|115200#bluetooth")
expect(["port-parse", "tcp.ziv:d?[fe80::1]|x"],
       "type=2 tcp=1 name=d description= parameter= bluetooth=0 extra=[fe80::1]|x comport=0 address=1 "
       "baud=38400 string=tcp.ziv:d?[fe80::1]|x")
expect(["port-parse", "C:\\data\\drive.inv"],
       "type=0 tcp=0 name=C:\\data\\drive.inv description= parameter= bluetooth=0 extra= comport=0 address=1 "
       "baud=38400 string=C:\\data\\drive.inv")

# Containers written here, as the container check writes them: the tag, the
# kind magic, then the ZIP archive of the UTF-16LE text scrambled with the key.
def container(magic, key, name):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("file.xml", f'<Device type="{name}"/>'.encode("utf-16-le"))
    return b"zkXDPV1" + magic + bytes(b ^ key for b in buffer.getvalue())


folder = tempfile.TemporaryDirectory()
kinds = [(b"*HD*", 0xE7, "Dravik"), (b"*HM*", 0xC3, "DravikMotorParameter"),
         (b"*U2*", 0xB5, "DravikParameterUpdate"), (b"*HS*", 0x5B, "DravikScope")]
for magic, key, name in kinds:
    path = os.path.join(folder.name, name + ".file")
    with open(path, "wb") as f:
        f.write(container(magic, key, name))
    expect(["file-kind", path], f"{name} {magic.decode()} 0x{key:02X}")
    # The kind's own magic and key read the file.
    result = run("container-read", path, magic.decode(), f"0x{key:02X}")
    if result.returncode != 0 or f'<Device type="{name}"/>' not in result.stdout.decode("utf-8"):
        failures.append(f"container-read {name}: {result.returncode} {result.stdout!r} {result.stderr!r}")
other = os.path.join(folder.name, "other.file")
with open(other, "wb") as f:
    f.write(container(b"*HL*", 0x11, "Solvane"))
expect(["file-kind", other], "unknown-kind", 1)
plain = os.path.join(folder.name, "plain.xml")
with open(plain, "w") as f:
    f.write('<Device type="Dravik"/>\n' * 4)
cases.append((["file-kind", plain], None, 1))
expect(["file-kind", os.path.join(folder.name, "missing")], None, 1)

answers = batch([args for args, _, _ in cases])
for (args, expected_out, expected_code), (code, out) in zip(cases, answers):
    out = out.strip()
    if code != expected_code or (expected_out is not None and out != expected_out):
        failures.append(f"{' '.join(args)}: got {code} {out!r}, expected {expected_code} {expected_out!r}")
    if args[0] == "file-kind" and expected_out is None and not out.startswith("E10"):
        failures.append(f"{' '.join(args)}: the container's error text expected, got {out!r}")
folder.cleanup()

finish()
