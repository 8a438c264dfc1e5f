"""unscramble.py KEY IN OUT: the ZIP archive inside a document file. Checks
the container tag "zkXDPV1" and the kind magic that belongs to the key, then
writes the rest XORed with the key."""
import sys

MAGICS = {0xE7: b"*HD*", 0xC3: b"*HM*", 0xB5: b"*U2*", 0x5B: b"*HS*", 0x6D: b"*HL*"}
TAG = b"zkXDPV1"


def unscramble(key, data):
    magic = MAGICS.get(key)
    if magic is None:
        raise ValueError(f"no document kind has the key 0x{key:02X}")
    head = TAG + magic
    if not data.startswith(head):
        raise ValueError(f"the file does not begin with {head!r}: {data[:len(head)]!r}")
    return bytes(b ^ key for b in data[len(head):])


def main():
    if len(sys.argv) != 4:
        print("usage: unscramble.py KEY IN OUT", file=sys.stderr)
        return 2
    key = int(sys.argv[1], 0)
    with open(sys.argv[2], "rb") as f:
        data = f.read()
    try:
        archive = unscramble(key, data)
    except ValueError as error:
        print(f"unscramble.py: {error}", file=sys.stderr)
        return 1
    with open(sys.argv[3], "wb") as f:
        f.write(archive)
    return 0


if __name__ == "__main__":
    sys.exit(main())
