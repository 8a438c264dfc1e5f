"""PROFINET and Bluetooth name checks of zkprobe against an oracle written
from the naming rules, over random names mostly of the allowed characters."""
import random
import re

from probe_check import batch, expect, finish

ALLOWED = "abcdefghijklmnopqrstuvwxyz0123456789.-"
OTHERS = "AZ_ .\u00e4\u0161\u2014"


def labels_fault(name):
    parts = name.split(".", 3)
    followed = [True] * (len(parts) - 1) + [False]
    parts += [""] * (4 - len(parts))
    followed += [False] * (4 - len(followed))
    if "." in parts[3]:
        return "invalidName"
    if any(len(part) > 63 for part in parts):
        return "subTooLong"
    if (parts[2] == "" and followed[2]) or (parts[1] == "" and followed[1]):
        return "invalidSubstring"
    if any(part.startswith("-") or part.endswith("-") for part in parts):
        return "invalidSubstring"
    if all(part == "" for part in parts):
        return "invalidName"
    return None


def profinet_oracle(name, extended):
    if name == "":
        return "valid" if extended else "invalid invalidName"
    if len(name) > 127:
        return "invalid tooLong"
    for position, char in enumerate(name, 1):
        if char not in ALLOWED:
            return f"invalid invalidChar {position}"
    if name[0] in "-.":
        return "invalid invalidFirstChar"
    if name[-1] in "-.":
        return "invalid invalidLastChar"
    if re.fullmatch(r"port-[0-9]{3}(-[0-9]{5})?", name):
        return "invalid invalidName"
    if re.fullmatch(r"[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}", name):
        return "invalid invalidName"
    fault = labels_fault(name)
    return "valid" if fault is None else f"invalid {fault}"


def bluetooth_oracle(name):
    ok = len(name) <= 10 and all(c.isascii() and (c.isalnum() or c in "-_ ") for c in name)
    return "valid" if ok else "invalid"


def random_name(rng):
    shape = rng.randrange(6)
    if shape == 0:
        return "port-" + "".join(rng.choice("0123456789-") for _ in range(rng.choice([3, 4, 9, 10])))
    if shape == 1:
        return ".".join(str(rng.randrange(0, 1200)) for _ in range(rng.choice([3, 4, 4, 5])))
    if shape == 2:
        # Letters at both ends, so the label rules decide.
        return "a" + ".".join("".join(rng.choice("ab-") for _ in range(rng.choice([0, 1, 2, 62, 63, 64])))
                        for _ in range(rng.randrange(1, 6))) + "b"
    alphabet = ALLOWED + (OTHERS if shape == 3 else "")
    return "".join(rng.choice(alphabet) for _ in range(rng.choice([1, 2, 5, 12, 127, 128])))


def main():
    rng = random.Random(87)
    names = ["", "a", "-", ".", "..."] + [random_name(rng) for _ in range(400)]
    cases = [["profinet-name", name] for name in names]
    cases += [["profinet-name", "--extended", name] for name in names]
    for (status, got), case in zip(batch(cases), cases):
        extended = case[1] == "--extended"
        want = profinet_oracle(case[-1], extended)
        expect(status == 0 and got == want, f"{case!r}: {got!r}, expected {want!r}")

    bluetooth = ["Pump 1", "pump_01-a", "Pumpe-\u00e4", "x" * 11, "nicht verwendet", ""]
    bluetooth += ["".join(rng.choice("aZ09-_ .\u00e4\u0130") for _ in range(rng.randrange(0, 13))) for _ in range(150)]
    cases = [["bluetooth-name", name] for name in bluetooth]
    for (status, got), case in zip(batch(cases), cases):
        want = bluetooth_oracle(case[1])
        expect(status == 0 and got == want, f"{case!r}: {got!r}, expected {want!r}")
    finish()


main()
