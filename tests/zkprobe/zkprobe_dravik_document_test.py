"""zkprobe feature-block, ethercat-export and formulas: the derived feature
bits against this script's own reading of the derivation table, the EtherCAT
export checked by xmllint and an XML parser, and the formula list with its
request ids and cycle report."""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from probe_check import batch, expect, finish, run

resources = sys.argv[2]


def derived_bits(kind, fw):
    m = kind in ("MC/PC", "M", "???")
    mp = kind == "MP"
    p = kind in ("MP", "MPM", "MPP")
    rules = [
        ([2], (m and fw >= 0x30005) or p),
        ([3], (m and fw >= 0x30043) or p),
        ([4], m and fw >= 0x30043),
        ([5, 44, 45], (m and fw >= 0x30046) or p),
        ([6], (m and fw >= 0x30056 and fw % 2 == 0) or p),
        ([7], (m and fw >= 0x30056) or p),
        ([8], (m and fw >= 0x30058) or p),
        ([9, 10], (m and fw >= 0x3005A) or p),
        ([11, 26, 32, 34], p and fw >= 0x1000A),
        ([12, 23, 35, 36, 43, 48], p and fw >= 0x10014),
        ([13, 14, 15, 22, 25, 27], p and fw >= 0x1001E),
        ([16], mp and fw >= 0x1000A),
        ([17], (mp and fw >= 0x1001E) or (p and fw >= 0x10028)),
        ([18, 19, 20, 21, 31, 46], p),
        ([24], mp),
        ([28, 29], True),
        ([30], mp and fw >= 0x1001E),
        ([33], p and fw <= 0x10014),
        ([37], p and fw == 0x1001F),
        ([38, 39, 42], p and fw >= 0x10028),
        ([41], p and fw >= 0x10032),
        ([47], mp and fw >= 0x10017),
    ]
    return sorted(bit for bits, on in rules if on for bit in bits)


kinds = ["MC/PC", "M", "???", "MP", "MPM", "MPP", "MC1", "X", ""]
edges = [0x30004, 0x30005, 0x30042, 0x30043, 0x30046, 0x30055, 0x30056, 0x30057, 0x30058, 0x30059, 0x3005A,
         0x10009, 0x1000A, 0x10013, 0x10014, 0x10016, 0x10017, 0x1001D, 0x1001E, 0x1001F, 0x10020, 0x10027,
         0x10028, 0x10031, 0x10032, 0x20000]
cases = [(kind, fw) for kind in kinds if kind for fw in edges]
answers = batch([["feature-block", kind, f"0x{fw:X}"] for kind, fw in cases])
for (kind, fw), (status, text) in zip(cases, answers):
    expect(status == 0, f"feature-block {kind} {fw:#x} exits {status}")
    expect(text == " ".join(map(str, derived_bits(kind, fw))),
           f"feature-block {kind} {fw:#x}: {text!r}, expected {derived_bits(kind, fw)}")
result = run("feature-block", "MC1", "0x10020")
expect(result.stdout.decode() == "28 29\n", f"MC1 0x10020: {result.stdout!r}")
expect(run("feature-block", "M", "ten").returncode == 2, "a bad firmware version is a usage error")


def value_table(entries):
    return "\x1f".join(f"{key}:{text}" for key, text in entries)


def write_list(path, parameters):
    root = ET.Element("Device")
    plist = ET.SubElement(root, "parameterlist")
    for pid, props in parameters:
        parameter = ET.SubElement(plist, "parameter", id=f"#{pid:08X}")
        pmap = ET.SubElement(parameter, "property-map")
        for key, (kind, value) in props.items():
            ET.SubElement(pmap, "property", key=key, type=kind, value=str(value))
    # No declaration, as the other document checks write their lists.
    with open(path, "wb") as f:
        f.write(ET.tostring(root, encoding="utf-8", xml_declaration=False))


def selection(value, names, types):
    return {"value": ("long", value), "value_table": ("string", value_table(names)),
            "ethercat_data_types": ("string", value_table(types))}


with tempfile.TemporaryDirectory() as folder:
    names = [(1, "Speed"), (2, "Current & load"), (3, "Größe")]
    types = [(1, "REAL"), (2, "DINT"), (3, "UINT")]
    chosen = {0x20070: 2, 0x20071: 0, 0x20073: 3, 0x20077: 1, 0x20086: 1, 0x20089: 2}
    parameters = [(pid, selection(value, names, types)) for pid, value in chosen.items()]
    plist = os.path.join(folder, "list.xml")
    write_list(plist, parameters)
    target = os.path.join(folder, "drive.xml")
    result = run("ethercat-export", plist, target, "--resources", resources)
    expect(result.returncode == 0, f"export exits {result.returncode}: {result.stdout!r} {result.stderr!r}")
    data = open(target, "rb").read()
    expect(b"\r\n" in data and data.count(b"\n") == data.count(b"\r\n"), "every line ends in CR LF")
    if shutil.which("xmllint"):
        lint = subprocess.run(["xmllint", "--noout", target], capture_output=True)
        expect(lint.returncode == 0, f"xmllint: {lint.stderr!r}")
    tree = ET.fromstring(data)
    name_of = dict(names)
    type_of = dict(types)

    def entries(pdo):
        found = tree.find(f".//{pdo}")
        return [(e.findtext("Index"), int(e.findtext("SubIndex")), e.findtext("Name"), e.findtext("DataType"),
                 e.findtext("BitLen")) for e in found.findall("Entry")]

    expected_inputs = [("#x3000", pid - 0x20070 + 3, name_of[v], type_of[v], "32")
                       for pid, v in sorted(chosen.items()) if 0x20070 <= pid <= 0x20077 and v]
    expected_outputs = [("#x2000", pid - 0x20086 + 3, name_of[v], type_of[v], "32")
                        for pid, v in sorted(chosen.items()) if 0x20086 <= pid <= 0x20089 and v]
    expect(entries("TxPdo") == expected_inputs, f"input entries {entries('TxPdo')}")
    expect(entries("RxPdo") == expected_outputs, f"output entries {entries('RxPdo')}")

    # A value without a data type: the text names it, the target stays as it was.
    parameters.append((0x20087, selection(3, names, [(1, "REAL")])))
    write_list(plist, parameters)
    result = run("ethercat-export", plist, target, "--resources", resources)
    expect(result.returncode == 1, f"unknown type exits {result.returncode}")
    expect(result.stdout.decode().startswith("E1403 Unknown EtherCAT data type, ID='135', value='3'."),
           f"E1403 text: {result.stdout!r}")
    expect(open(target, "rb").read() == data, "the old target is byte-identical")

    empty = os.path.join(folder, "empty")
    os.mkdir(empty)
    result = run("ethercat-export", plist, target, "--resources", empty)
    expect(result.returncode == 1 and result.stdout.decode().startswith("E1402 EtherCAT template file"),
           f"missing template: {result.stdout!r}")

    # Formulas: own ids, drive values as request ids (group 7 values are
    # drive values too), a chain and a cycle.
    def formula(text):
        return {"value": ("double", 1), "formula": ("string", text)}

    write_list(plist, [
        (0x60090, {"value": ("double", 2)}),
        (0x60091, {"value": ("double", 3)}),
        (0x20005, {"value": ("double", 4)}),
        (0x700A0, formula("pushvar #60090 | pushvar #00020005 | * | pushvar #60091 | + | popvar ##")),
        (0x700A1, formula("pushvar #700A0 | popvar ##")),
        (0x700A2, formula("push 1 | popvar ##")),
        (0x700B0, formula("pushvar #700B1 | popvar ##")),
        (0x700B1, formula("pushvar #700B0 | popvar ##")),
    ])
    result = run("formulas", plist)
    lines = result.stdout.decode().splitlines()
    expect(result.returncode == 0, f"formulas exits {result.returncode}")
    expect(lines == [
        f"0x000700A0 reads 0x00060090|0x00020005|0x00060091 request_ids={0x60090}|{0x60091}",
        f"0x000700A1 reads 0x000700A0 request_ids={0x700A0}",
        f"0x000700B0 reads 0x000700B1 request_ids={0x700B1}",
        f"0x000700B1 reads 0x000700B0 request_ids={0x700B0}",
        "cycle 0x000700B1",
    ], f"formulas: {lines}")

finish()
