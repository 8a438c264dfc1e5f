"""zkprobe value: the number texts of files against Python's own formatting
and arithmetic, and the conversions' rounding and statuses."""
import math
import random
import struct
from fractions import Fraction

from probe_check import batch, failures, finish

# Every case runs in one zkprobe process, checked at the end.
expected = []


def expect(args, expected_out, expected_code=0):
    expected.append((args, expected_out, expected_code))


def check_all():
    answers = batch([["value", *args] for args, _, _ in expected])
    for (args, expected_out, expected_code), (code, out) in zip(expected, answers):
        out = out.strip()
        if code != expected_code or (expected_out is not None and out != expected_out):
            failures.append(f"{' '.join(args)}: got {code} '{out}', expected {expected_code} '{expected_out}'")


def py_g16(x):
    return "%.16g" % x


def round_half_up(x):
    # Exact, on the rational value of the double.
    return math.floor(Fraction(x) + Fraction(1, 2))


rng = random.Random(20261212)
doubles = [struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0] for _ in range(150)]
doubles += [rng.uniform(-1e6, 1e6) for _ in range(100)]
doubles += [0.1, 0.49999999999999994, -0.5, 2.5, -2.5, 4503599627370497.0, 1e-310, 5e-324, 1e20]
for x in doubles:
    if math.isnan(x) or math.isinf(x):
        continue
    text = repr(x)
    expect(["print-double", text], py_g16(x))
    expected_long = round_half_up(x)
    if -2**31 <= expected_long < 2**31:
        expect(["convert", "double", text, "long"], f"{expected_long} 0")
    elif -2**63 <= expected_long < 2**63:
        expect(["convert", "double", text, "long"], f"{expected_long} 5")
    else:
        expect(["convert", "double", text, "int64"], "0 5")

cases = [
    (["convert", "double", "-2.7", "long"], "-3 0"),
    (["convert", "double", "-0.7", "int8"], "-1 0"),
    (["convert", "double", "2.5", "uint8"], "3 0"),
    (["convert", "double", "-0.5", "uint8"], "0 5"),
    (["convert", "double", "nan", "long"], "0 5"),
    (["convert", "double", "-inf", "int64"], "0 5"),
    (["convert", "double", "9223372036854775808", "int64"], "0 5"),
    (["convert", "double", "9223372036854775808", "uint64"], "9223372036854775808 0"),
    (["convert", "double", "18446744073709551616", "uint64"], "0 5"),
    (["convert", "uint64", "18446744073709551615", "int64"], "-1 5"),
    (["convert", "int64", "-1", "uint64"], "18446744073709551615 5"),
    (["convert", "int64", "128", "int8"], "128 5"),
    (["convert", "string", " 12", "long"], "12 0"),
    (["convert", "string", "12 ", "long"], "0 1"),
    (["convert", "string", "0x10", "ulong"], "16 0"),
    (["convert", "string", "#ff", "uint8"], "255 0"),
    (["convert", "string", "", "long"], "0 2"),
    (["convert", "string", "1.#INF", "double"], "inf 0"),
    (["convert", "float", "0.1", "double"], "0.1 0"),
    (["convert", "bool", "1", "string"], "1 0"),
    (["convert", "long", "5", "null"], "0"),
    (["compare", "double", "1.0", "int64", "1"], "0"),
    (["compare", "double", "1.0000000000000002", "double", "1"], "0"),
    (["compare", "int64", "-1", "uint64", "0"], "-1"),
    (["compare", "uint64", "0", "int64", "-1"], "1"),
    (["compare", "string", "1", "int64", "1"], "2147483647"),
    (["compare", "double", "nan", "double", "nan"], "2147483647"),
    (["compare", "double", "inf", "double", "inf"], "0"),
    (["compare", "string", "ab", "string", "a"], "1"),
    (["compare", "float", "0.1", "double", "0.1"], "1"),
    (["parse-double", "1e999"], "value=0 used=5 error=1 complete=1"),
    (["parse-double", "-1.#IND"], "value=nan used=7 error=0 complete=1"),
    (["parse-double", "nan(ind)"], "value=nan used=8 error=0 complete=1"),
    (["parse-double", "1,5"], "value=1 used=1 error=0 complete=0"),
    (["parse-int64", "  -42x"], "value=-42 used=5 error=0 complete=0"),
    (["parse-int64", "99999999999999999999"], "value=0 used=20 error=1 complete=1"),
    (["parse-int64", ""], "value=0 used=0 error=0 complete=1"),
    (["parse-uint64", "#ff"], "value=255 used=2 error=0 complete=1"),
    (["parse-uint64", "-1"], "value=18446744073709551615 used=2 error=0 complete=1"),
    # The file form of the extremes reads back as the number it was written
    # for and writes the same text again.
    (["print-double", "1.7976931348623157e308"], "1.797693134862316e+308"),
    (["print-double", "1.797693134862316e+308"], "1.797693134862316e+308"),
    (["parse-double", "-1.797693134862316e+308"], "value=-1.797693134862316e+308 used=23 error=0 complete=1"),
    (["parse-double", "1.797693134862317e+308"], "value=0 used=22 error=1 complete=1"),
    (["print-double", "2.2250738585072014e-308"], "2.225073858507201e-308"),
    (["print-double", "2.225073858507201e-308"], "2.225073858507201e-308"),
    (["print-double", "5e-324"], "4.940656458412465e-324"),
    (["print-double", "4.940656458412465e-324"], "4.940656458412465e-324"),
    (["print-double", "0.1"], "0.1"),
    # A strict text without digits is no number.
    (["convert", "string", "0x", "uint64"], "0 1"),
    (["convert", "string", "#", "ulong"], "0 1"),
    (["convert", "string", "   ", "long"], "0 1"),
]
for args, out in cases:
    expect(args, out)

expect(["convert", "long", "abc", "double"], None, 1)
expect(["convert", "whatever", "1", "long"], None, 2)
expect(["convert", "long", "1"], None, 2)
expect(["print-double", "x"], None, 1)

check_all()
print(f"{len(failures)} failures")
finish()
