"""zkprobe input-check: typed texts graded by form, then by size, against an
independent reading of the same rules in Python, for random texts and the
edge cases that matter."""
import random
import re
import sys

from probe_check import batch, expect, finish, run

TEXTS = {0: "valid.", 1: "Invalid number!", 2: "Value too small!", 3: "Value too large!", 4: "Text too long!"}
INT32 = (-2**31, 2**31 - 1)
UINT32 = (0, 2**32 - 1)


def graded(value, low, high, tolerable=None, lowest=INT32[0], highest=INT32[1]):
    if value is None or not lowest <= value <= highest:
        return 1
    if tolerable is not None and value == tolerable:
        return 0
    return 2 if value < low else 3 if value > high else 0


def c_integer(text, signed):
    """strtol's base rules on a text of the checker's form, or None."""
    if re.fullmatch(r"0[xX][0-9a-fA-F]+", text):
        return int(text[2:], 16)
    if not re.fullmatch(r"[+-]?[0-9]+" if signed else r"[0-9]+", text):
        return None
    digits = text.lstrip("+-")
    sign = -1 if text.startswith("-") else 1
    if len(digits) > 1 and digits[0] == "0":
        return sign * int(digits, 8) if re.fullmatch(r"[0-7]+", digits) else None
    return sign * int(digits)


def typed_double(text):
    if not re.fullmatch(r"[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?", text):
        return None
    value = float(text.replace(",", "."))
    if value in (float("inf"), float("-inf")):
        return None
    # Below the normal range, a zero from nonzero digits included, is a range error.
    mantissa = re.split("[eE]", text)[0]
    return None if abs(value) < sys.float_info.min and re.search("[1-9]", mantissa) else value


def hex_field(text):
    match = re.fullmatch(r"(?:0[xX])?([0-9a-fA-F]+)", text) if len(text) > 2 and text[:2] in ("0x", "0X") \
        else re.fullmatch(r"([0-9a-fA-F]+)[hH]?", text)
    if not match:
        return None
    bits = int(match.group(1), 16)
    if bits < 2**32:
        return bits - 2**32 if bits >= 2**31 else bits
    if 2**64 - 2**31 <= bits < 2**64:
        return bits - 2**64
    return None


def expected(kind, text, low, high):
    if kind == "double":
        value = typed_double(text)
        if value is None:
            return 1
        tolerance = lambda r: abs(r) * 2.220446049250313e-16 + 2.2250738585072014e-308
        return 2 if value < low - tolerance(low) else 0 if value <= high + tolerance(high) else 3
    if kind == "decimal":
        return graded(int(text) if re.fullmatch(r"[+-]?[0-9]+", text) else None, low, high)
    if kind == "udecimal":
        return graded(int(text) if re.fullmatch(r"[0-9]+", text) else None, low, high, None, *UINT32)
    if kind == "int":
        return graded(c_integer(text, True), low, high)
    if kind == "uint":
        return graded(c_integer(text, False), low, high, None, *UINT32)
    if kind == "hex":
        return graded(int(text, 16) if re.fullmatch(r"[0-9a-fA-F]+", text) else None, low, high, None, *UINT32)
    if kind == "int-hex":
        return graded(hex_field(text), low, high)
    raise ValueError(kind)


def check(kind, options, texts, oracle):
    (status, out), = batch([["input-check", kind, *options, "--", *texts]])
    expect(status == 0, f"input-check {kind} {options} exits {status}")
    lines = out.split("\n")
    expect(len(lines) == len(texts), f"input-check {kind}: {len(lines)} lines for {len(texts)} texts")
    for text, line in zip(texts, lines):
        want = oracle(text)
        expect(line == f"{text} -> {want} {TEXTS[want]}", f"input-check {kind} {options}: {line!r}, expected {want}")


rng = random.Random(58)
alphabet = "0123456789+-.,eExXaAfFhH"
randoms = ["".join(rng.choice(alphabet) for _ in range(rng.randint(1, 10))) for _ in range(300)]
edges = ["5", "-5", "+0.5", "1.", ".5", ",5", "1,25", "1e5", "2.5E-3", "1.234,5", "1e999", "1e-400", "1e-310", "0e-999", "010", "08", "0x",
         "0x1A", "1A", "1Ah", "001Ah", "FFFFFFFF", "FFFFFFFFFFFFFFFFh", "2147483648", "4294967296", "-0x1", "+7"]
for kind, low, high in [("double", -1.5, 10.0), ("decimal", -5, 5), ("udecimal", 3, 300), ("int", 0, 255),
                        ("uint", 1, 4000000000), ("hex", 16, 0xFFFF), ("int-hex", -16, 255)]:
    options = ["--min", str(low), "--max", str(high)]
    check(kind, options, edges + randoms, lambda text: expected(kind, text, low, high))

# The tolerable value passes outside the limits; the epsilons widen them.
check("double", ["--min", "0", "--max", "10", "--tolerable", "-1"], ["-1", "-1,0", "-2", "10.0000001"],
      lambda text: {"-1": 0, "-1,0": 0, "-2": 2, "10.0000001": 3}[text])
check("double", ["--min", "1", "--max", "10", "--eps-rel", "0.01", "--eps-abs", "0"], ["10.05", "10.2", "0.995"],
      lambda text: {"10.05": 0, "10.2": 3, "0.995": 0}[text])
check("int", ["--min", "0", "--max", "255", "--tolerable", "-1"], ["-1", "-2", "0xff"],
      lambda text: {"-1": 0, "-2": 2, "0xff": 0}[text])
check("string", ["--maxlen", "3"], ["abc", "abcd", "äöü", "a\U0001F600", "ab\U0001F600"],
      lambda text: 0 if len(text.encode("utf-16-le")) // 2 <= 3 else 4)
check("time", ["--flags", "2"], ["23:59", "10:30:00", "10:30 am", "7:5", "24:00"],
      lambda text: {"23:59": 0, "10:30:00": 1, "10:30 am": 1, "7:5": 0, "24:00": 1}[text])
check("time", [], ["10:30:15.250", "10:30pm", "12 am", "13:00 pm"],
      lambda text: {"10:30:15.250": 0, "10:30pm": 0, "12 am": 1, "13:00 pm": 1}[text])

result = run("input-check", "double", "--min", "0", "--max", "10", "10.0000001", text=True)
expect(result.stdout == "10.0000001 -> 3 Value too large!\n", f"the example line: {result.stdout!r}")

for bad in (["input-check"], ["input-check", "float", "1"], ["input-check", "double"],
            ["input-check", "double", "--maxlen", "3", "1"], ["input-check", "hex", "--tolerable", "1", "1"],
            ["input-check", "int", "--min", "1.5", "1"], ["input-check", "double", "--min"]):
    expect(run(*bad).returncode == 2, f"{bad} is a usage error")

finish()
