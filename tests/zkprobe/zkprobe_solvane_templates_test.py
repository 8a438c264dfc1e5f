"""zkprobe solvane-templates on the shipped description tables of both
variants and on broken copies, and zkprobe solvane-id against the drive's
numbers worked out here from the index alone."""
import os
import shutil
import sys
import tempfile

from probe_check import expect, finish, run

resources = sys.argv[2]


def probe(*args):
    result = run(*args)
    return result.returncode, result.stdout.decode("utf-8").splitlines()


for variant, groups in (("std", 3), ("e", 10)):
    for language in ("en_US", "de_DE"):
        code, lines = probe("solvane-templates", "--variant", variant, "--lang", language, "--resources", resources)
        expect(code == 0 and len(lines) == 1, f"shipped tables {variant} {language}: {code} {lines}")
        expect(lines and lines[0].startswith("objects=") and lines[0].endswith(f" states=9 errors=81 groups={groups}"),
               f"counts {variant}: {lines}")

code, lines = probe("solvane-templates", "--resources", resources, "--lang", "en_US", "--list")
listed = {line.split()[0]: line for line in lines[1:]}
expect(listed.get("#00020406", "").startswith("#00020406 P-30[1] 1 301 3 3 - "), f"P-30[1]: {listed.get('#00020406')}")
expect(listed.get("#00020005", "").startswith("#00020005 P-05 0 50 - - - "), f"P-05: {listed.get('#00020005')}")
expect(listed.get("#000607e5", "").startswith("#000607e5 P00-21[2] - 712 - - 4 "), f"P00-21[2]: {listed.get('#000607e5')}")
expect(all(line.count(" ") >= 7 for line in lines[1:]), "every line has its fields")

code, lines = probe("solvane-templates", "--variant", "e", "--resources", resources, "--list")
listed = {line.split()[0]: line for line in lines[1:]}
expect(listed.get("#00020260", "").startswith("#00020260 P6-08 6 6080 4 4 - "), f"P6-08: {listed.get('#00020260')}")
expect(listed.get("#000201fc", "").startswith("#000201fc P5-08 5 5080 2 2 - "), f"P5-08: {listed.get('#000201fc')}")
expect(listed.get("#00060032", "").startswith("#00060032 P0-50 - 1000 4 - "), f"P0-50: {listed.get('#00060032')}")

with tempfile.TemporaryDirectory() as folder:
    # No tables: reported, and the three control values remain.
    code, lines = probe("solvane-templates", "--resources", folder, "--lang", "en_US")
    expect(code == 1 and lines[:1] == ["objects=3 states=9 errors=81 groups=0"] and len(lines) == 2
           and lines[1].startswith("E10100 "), f"no tables: {code} {lines}")
    # A table with a row of an unknown type: the row is reported with its file.
    table = os.path.join(folder, "solvane.devicetexts2.csv")
    shutil.copy(os.path.join(resources, "solvane.devicetexts2.csv"), table)
    with open(table, "ab") as f:
        f.write("colour;1;;Red;Rot\r\n".encode("utf-8"))
    code, lines = probe("solvane-templates", "--resources", folder, "--lang", "en_US")
    expect(code == 1 and any(table in line for line in lines[1:]) and any("colour" in line for line in lines[1:]),
           f"unknown row: {code} {lines}")


def numbers(native_id):
    """request id, standard and E numbers and panel number of an id."""
    group, index = native_id >> 16, native_id & 0xFFFF
    s = index - 0x10000 if index & 0x8000 else index
    rem = lambda a, b: abs(a) % b * (1 if a >= 0 else -1)
    quo = lambda a, b: int(a / b)
    n, k = rem(s, 100), quo(s, 1000)
    standard = e = (0, 0, 0)
    number = "-"
    request = native_id
    if group == 2:
        standard, e = (n, 0, 0), (quo(s, 100) - 10 * k, n, 0)
        request = 0x20000 | (rem(s, 1000) & 0xFFFF)
        number = "P-%02d" % n
    elif group == 6:
        standard = e = (0, n, k)
        request = native_id if n in (13, 15, 16, 17, 18, 47) else 0x60000 | (rem(s, 1000) & 0xFFFF)
        number = "P00-%02d" % n
    elif group in (3, 8):
        request = 0x70058
    elif group == 5:
        request = 0x50000
    elif group == 7:
        request = 0x170000 if native_id == 0x70102 else 0x70058
    if number != "-" and k > 0:
        number += "[%d]" % k
    fmt = lambda t: ",".join(map(str, t))
    return "0x%08X request=0x%08X std=%s e=%s number=%s" % (native_id, request, fmt(standard), fmt(e), number)


ids = [0x20406, 0x2013A, 0x60FAD, 0x603F5, 0x607E5, 0x30101, 0x80100, 0x50020, 0x70102, 0x70058, 0x10002, 0x170003,
       0x40001, 0x6FFFF, 0x68000, 0x20F9F, 0xD005D]
code, lines = probe("solvane-id", *["0x%X" % i for i in ids])
expect(code == 0 and lines == [numbers(i) for i in ids], f"ids: {lines} against {[numbers(i) for i in ids]}")
expect(lines[:1] == ["0x00020406 request=0x0002001E std=30,0,0 e=0,30,0 number=P-30[1]"], f"first id: {lines[:1]}")
code, _ = probe("solvane-id")
expect(code == 2, f"usage without ids: {code}")
code, _ = probe("solvane-id", "-5")
expect(code == 2, f"usage with a bad id: {code}")
code, _ = probe("solvane-templates", "--variant", "x")
expect(code == 2, f"usage with a bad variant: {code}")
finish()
