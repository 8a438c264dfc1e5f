"""Document files written by the headless document against independent
tools: unzip and xmllint on every encoded kind, a second save equal to the
first, the plain XML through xmllint, the CSV export through Python's csv,
the end-of-line file, and failed saves that keep the old file."""
import csv
import io
import math
import os
import struct
import subprocess
import sys
import tempfile

from probe_check import drop_privileges, expect, finish, probe, reachable_probe, run, small_disk

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from parameter_list_file import write_list  # noqa: E402
from unscramble import unscramble  # noqa: E402

KEYS = {"parameter": 0xE7, "motor": 0xC3, "download": 0xB5, "scope": 0x5B, "internal-scope": 0x5B}
KIND_NAMES = {"parameter": "Dravik", "motor": "DravikMotorParameter", "download": "DravikParameterUpdate",
              "scope": "DravikScope", "internal-scope": "DravikScope"}
CSV_HEADER = ("Number;Name;Read Level;Write Level;Acceptance;local Name;English Name;Unit;Min Value;Max Value;"
              "Value 1;Value 2")
UNSCRAMBLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unscramble.py")


def sample_items(records):
    """Each record's time stamp and values as "%llx;" words."""
    words = []
    for stamp, values in records:
        words.append(stamp)
        words.extend(struct.unpack("<Q", struct.pack("<d", value))[0] for value in values)
    return "".join(f"{word:x};" for word in words)


def scope_element(tag, records, extra=""):
    """A recording of two channels as the oscilloscope files keep it."""
    channels = "".join(f'<ChannelInfo name="ch{n}" unit="V" perdiv="2 V" precision="{n}" color="#00{n}0FF" '
                       f'scaling="2" offset="-1"/>' for n in range(2))
    return (f'<{tag} Comment="bench; run" SampleInterval="0.001" Duration="2" TimePerDiv="0.25"{extra}>'
            f"<ChannelInfoList>{channels}</ChannelInfoList><RawData>"
            f'<RawDataInfo MaxNoOfSamples="{max(64, len(records))}" NoOfSamples="{len(records)}" NoOfChannels="2" InvalidID="33">'
            '<ChannelIDList><ChannelID ID="5"/><ChannelID ID="6"/></ChannelIDList></RawDataInfo>'
            f'<Samples SampleItems="{sample_items(records)}"/></RawData></{tag}>')


RECORDS = [(20000000 * i, (i * 0.25, -1e-3 * i)) for i in range(40)]
SCOPES = (scope_element("ScopeRoot", RECORDS) +
          scope_element("InternalScopeRoot", RECORDS[:7], ' PreScaler="2" Trigger="-1" Threshold="0.5"'))


def device(count):
    """A device's parameters: motor groups, hidden groups, MMI entries,
    device information and texts that a CSV must quote."""
    parameters = []
    for index in range(1, count + 1):
        props = {"value": ("double", index * 0.5), "value_2": ("double", index * 0.5),
                 "filter_group": ("long", (9, 33, 2, 5, 31)[index % 5]), "group_index": ("long", index % 17),
                 "pwl_rd": ("int8", index % 4), "pwl_wr": ("int16", 2 + index % 3),
                 "label": ("string", f"Parameter {index}" if index % 7 else f"Set; point \"{index}\" \u00e4"),
                 "unit": ("string", "\u00b0C"), "limit_lo": ("double", -1.5), "limit_hi": ("double", 1e6)}
        if index % 3 == 0:
            props["dravik_id"] = ("string", f"P{index:04d}")
        parameters.append((0x20000 + index, props))
    for index in range(1, 20):
        parameters.append((0xE0000 + index, {"value": ("long", index), "group": ("long", index % 3),
                                             "pwl_wr": ("long", 2)}))
    parameters.append((0x28001, {"pwl_rd": ("long", 2), "label": ("string", "no number")}))
    for pid, text in ((0x5000C, "Type M"), (0x50006, "123456"), (0xC0001, "01.23"), (0xC0002, "4.5")):
        parameters.append((pid, {"value": ("string", text)}))
    return parameters


def save(source, target, kind, *options, **popen):
    runner = popen.pop("runner", None)
    if runner is None and not popen:
        return run("doc-file-save", source, target, kind, *options, timeout=60)
    return subprocess.run([runner or probe, "doc-file-save", source, target, kind, *options], capture_output=True,
                          timeout=60, **popen)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def extracted(folder, path, kind):
    """file.xml of an encoded file, through unscramble.py and unzip."""
    archive = os.path.join(folder, f"{os.path.basename(path)}.zip")
    result = subprocess.run([sys.executable, UNSCRAMBLE, hex(KEYS[kind]), path, archive], capture_output=True)
    expect(result.returncode == 0, f"unscramble.py {kind}: {result.stderr!r}")
    tested = subprocess.run(["unzip", "-t", archive], capture_output=True, text=True)
    expect(tested.returncode == 0, f"unzip -t {kind}: {tested.stdout}")
    payload = subprocess.run(["unzip", "-p", archive, "file.xml"], capture_output=True).stdout
    pipeline = subprocess.run(f"unzip -p '{archive}' file.xml | iconv -f UTF-16 -t UTF-8 | xmllint --noout -",
                              shell=True, capture_output=True, text=True)
    expect(pipeline.returncode == 0, f"{kind}: the entry is well-formed XML: {pipeline.stderr}")
    return payload


with tempfile.TemporaryDirectory() as folder:
    os.chmod(folder, 0o755)
    source = os.path.join(folder, "device.xml")
    write_list(source, device(60), SCOPES)

    # Every encoded kind: unzip and xmllint accept it, and a second
    # open-and-save of the saved file gives the same file.xml.
    for kind in KEYS:
        first = os.path.join(folder, f"first.{kind}")
        second = os.path.join(folder, f"second.{kind}")
        third = os.path.join(folder, f"third.{kind}")
        for a, b in ((source, first), (first, second), (second, third)):
            result = save(a, b, kind)
            expect(result.returncode == 0, f"save {kind} from {os.path.basename(a)}: {result.stderr!r}")
        text = extracted(folder, second, kind).decode("utf-16")
        expect(f'type="{KIND_NAMES[kind]}"' in text, f"{kind}: the root names its kind")
        with open(os.path.join(folder, "a.xml"), "wb") as f:
            f.write(extracted(folder, second, kind))
        with open(os.path.join(folder, "b.xml"), "wb") as f:
            f.write(extracted(folder, third, kind))
        compared = subprocess.run(["cmp", os.path.join(folder, "a.xml"), os.path.join(folder, "b.xml")])
        expect(compared.returncode == 0, f"{kind}: open, save, open, save gives equal file.xml texts")
        result = run("doc-file-read", second)
        lines = result.stdout.decode().splitlines()
        expect(result.returncode == 0 and len(lines) == 1 and lines[0].startswith(f"kind={KIND_NAMES[kind]} state=10 "),
               f"doc-file-read {kind}: {lines} {result.stderr!r}")
        scopes = {"parameter": "scope=1 internal=1", "scope": "objects=0 scope=1 internal=1",
                  "internal-scope": "objects=0 scope=0 internal=1"}.get(kind, "scope=0 internal=0")
        expect(lines[0].endswith(scopes), f"doc-file-read {kind} finds the recordings: {lines}")
    parameter_text = extracted(folder, os.path.join(folder, "second.parameter"), "parameter").decode("utf-16")
    expect('key="pwl_rd" type="long"' in parameter_text and 'type="int8"' not in parameter_text,
           "the parameter file keeps small integers as long")

    # The recordings keep every sample word as Python wrote it, and "%g"
    # numbers and colours as written.
    scope_text = extracted(folder, os.path.join(folder, "second.scope"), "scope").decode("utf-16")
    for tag, records in (("ScopeRoot", RECORDS), ("InternalScopeRoot", RECORDS[:7])):
        start = scope_text.index(f"<{tag} ")
        element = scope_text[start:scope_text.index(f"</{tag}>", start)]
        expect(f'SampleItems="{sample_items(records)}"' in element, f"{tag}: the sample words are kept")
        expect(' SampleInterval="0.001" Duration="2" DurationTolerance="' in element and 'color="#0010FF"' in element,
               f"{tag}: settings and colours: {element[:400]}")
    expect('PreScaler="2" Trigger="-1" Threshold="0.5"' in scope_text, "the internal settings")
    expect("parameterlist" not in scope_text, "a scope file holds no parameters")
    internal_text = extracted(folder, os.path.join(folder, "second.internal-scope"), "internal-scope").decode("utf-16")
    expect("<InternalScopeRoot " in internal_text and "<ScopeRoot " not in internal_text,
           "the internal scope file holds the internal recording only")
    broken = os.path.join(folder, "broken.xml")
    write_list(broken, device(2), SCOPES.replace("0;", "0", 1))
    result = save(broken, os.path.join(folder, "broken.scope"), "scope")
    expect(result.returncode == 1 and b"oscilloscope" in result.stderr, f"a broken recording: {result.stderr!r}")

    # The plain XML, both forms, through xmllint.
    for kind in ("vector-xml", "vector-xml-all"):
        target = os.path.join(folder, f"{kind}.xml")
        result = save(source, target, kind)
        expect(result.returncode == 0, f"{kind}: {result.stderr!r}")
        linted = subprocess.run(["xmllint", "--noout", target], capture_output=True, text=True)
        expect(linted.returncode == 0, f"xmllint {kind}: {linted.stderr}")
        data = read_bytes(target)
        expect(data.startswith(b'<?xml version="1.0" encoding="UTF-8" ?>\r\n<DevParameterVector>'),
               f"{kind}: the declaration line first: {data[:60]!r}")
        expect(("#00050006" in data.decode()) == (kind == "vector-xml-all"), f"{kind}: groups as asked")

    # The CSV export: exact header, UTF-8 without a mark, CR LF, twelve
    # columns also where a label holds ";", and the same bytes twice.
    exports = [os.path.join(folder, name) for name in ("one.csv", "two.csv")]
    for target in exports:
        result = save(source, target, "csv", "--level", "3")
        expect(result.returncode == 0, f"csv: {result.stderr!r}")
    expect(subprocess.run(["cmp", *exports]).returncode == 0, "two CSV exports are equal")
    data = read_bytes(exports[0])
    expect(not data.startswith(b"\xef\xbb\xbf"), "no byte-order mark")
    expect(data.count(b"\n") == data.count(b"\r\n") and data.endswith(b"\r\n"), "every line ends with CR LF")
    lines = data.decode("utf-8").split("\r\n")
    expect(lines[0] == CSV_HEADER, f"the header: {lines[0]!r}")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline=""), delimiter=";"))
    expect(all(len(row) == 12 for row in rows), f"twelve columns in every row: {[len(r) for r in rows]}")
    quoted = [row for row in rows if row[1].startswith("Set; point")]
    expect(quoted and quoted[0][1] == 'Set; point "7" \u00e4', f"a label with ';' reads back whole: {quoted[:1]}")
    expect(any(row[:2] == ["-32767", "no number"] for row in rows), "a parameter without number shows its index")
    numbers = [row[0] for row in rows[1:]]
    expect("P0003" in numbers and "1" in numbers, f"numbers from dravik_id or the index: {numbers[:5]}")
    empty = os.path.join(folder, "empty.xml")
    write_list(empty, [(0x20001, {"value": ("long", 1)})])
    target = os.path.join(folder, "empty.csv")
    expect(save(empty, target, "csv").returncode == 0, "csv without parameters")
    expect(read_bytes(target) == (CSV_HEADER + "\r\nNO_DATA;;;;;;;\r\n").encode(), "NO_DATA after the header")

    # The end-of-line file: one block after two writes.
    target = os.path.join(folder, "eol.txt")
    for _ in range(2):
        expect(save(source, target, "eol").returncode == 0, "eol")
    text = read_bytes(target).decode("utf-8")
    expect(text.startswith("DATETIME\t") and text.count("DATETIME") == 1, f"one DATETIME line: {text!r}")
    expect(text.split("\r\n")[1:] == ["VERSION\tType M", "SERIAL\t123456", "SOFTWARE\t01.23", "PCSVERSION\t4.5", ""],
           f"the lines of the objects present: {text!r}")

    # Unattended, differing data sets stop the motor file but not the download.
    differing = os.path.join(folder, "differing.xml")
    write_list(differing, [(0x20001, {"value": ("double", 1), "value_2": ("double", 2),
                                      "filter_group": ("long", 9), "pwl_wr": ("long", 2)})])
    target = os.path.join(folder, "differing.motor")
    result = save(differing, target, "motor")
    expect(result.returncode == 1 and not os.path.exists(target) and target in result.stderr.decode(),
           f"motor file with differing data sets: {result.returncode} {result.stderr!r}")
    expect(save(differing, os.path.join(folder, "differing.download"), "download").returncode == 0,
           "the download is written")

    # Failed saves keep the old file byte-identical and leave no temporary file.
    out = os.path.join(folder, "out")
    os.mkdir(out)
    big = os.path.join(folder, "big.xml")
    # Samples of full precision, so the scope files outgrow the size limit too.
    write_list(big, device(600), scope_element("ScopeRoot", [(i, (math.sin(i), math.cos(i))) for i in range(600)]) +
               scope_element("InternalScopeRoot", [(i, (math.sqrt(i), math.log(i + 1))) for i in range(600)]))
    os.chmod(big, 0o644)
    old = os.urandom(3000)
    encoded_error = ("E10205", "E10202", "E10205")
    plain = {"vector-xml": ("E10213 Unable to remove file", "E10202 Unable to create file",
                            "E10202 Unable to create file"),
             "csv": ("E10202 Unable to create file",) * 3,
             # Too small for the file-size limit.
             "eol": ("E10202 Unable to create file",) * 2 + (None,)}
    expected = {**{kind: encoded_error for kind in KEYS}, **plain}
    for kind, messages in expected.items():
        target = os.path.join(out, f"target.{kind}")
        for (what, setup), message in zip((("a read-only target", None), ("an unwritable folder", drop_privileges),
                                           ("a full disk", small_disk)), messages):
            if message is None:
                continue
            with open(target, "wb") as f:
                f.write(old)
            os.chmod(target, 0o444 if setup is None else 0o644)
            os.chmod(out, 0o555 if setup is drop_privileges else 0o755)
            runner = reachable_probe() if setup is drop_privileges else probe
            result = save(big, target, kind, runner=runner, preexec_fn=setup)
            os.chmod(out, 0o755)
            stderr = result.stderr.decode()
            expect(result.returncode == 1 and stderr.startswith(message),
                   f"{kind}, {what}: exit {result.returncode}, stderr {stderr!r}")
            expect(read_bytes(target) == old, f"{kind}, {what}: the old file is byte-identical")
            expect(os.listdir(out) == [os.path.basename(target)], f"{kind}, {what}: left {os.listdir(out)}")
        os.chmod(target, 0o644)
        os.remove(target)

    # Bytes that are no UTF-8 inside a number: the read names the parameter
    # in the log and goes on without its value, from a plain list and from a
    # document file.
    spoilt = (b'<Device type="Dravik"><parameterlist>'
              b'<parameter id="#00020001"><property-map><property key="value" type="double" value="1\xff5"/>'
              b'</property-map></parameter>'
              b'<parameter id="#00020002"><property-map><property key="value" type="double" value="2.5"/>'
              b'</property-map></parameter></parameterlist></Device>')
    plain_list = os.path.join(folder, "spoilt.xml")
    with open(plain_list, "wb") as f:
        f.write(spoilt)
    document_file = os.path.join(folder, "spoilt.inv")
    written = run("container-write", document_file, "*HD*", "0xE7", input=spoilt)
    expect(written.returncode == 0, f"the spoilt document file: {written.stderr!r}")
    for path in (plain_list, document_file):
        result = run("doc-file-read", path, text=True)
        expect(result.returncode == 0 and result.stdout.startswith("kind=") and
               result.stderr == f"Values in '{path}' could not be read; these parameters are left without them: "
                                f"#00020001\n", f"{os.path.basename(path)}: {result}")

finish()
