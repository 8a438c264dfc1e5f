"""zkprobe dravik-record-apply, dravik-record-build and dravik-decode: the
drive's 60-byte records packed here with struct as an independent encoder,
applied, compared field by field and built back byte for byte."""
import struct

from probe_check import batch, expect, finish

RECORD = struct.Struct("<HBB16s16s8sffff")
PANEL = struct.Struct("<HBB16s16s8sIIII")
RECORD_KEYS = ["unit", "group", "index", "group_index", "ucsel", "pwl_rd", "pwl_wr", "status", "def_name",
               "usr_name", "value", "limit_lo", "limit_hi", "value_2"]
PANEL_KEYS = RECORD_KEYS[:10] + ["mmi_limit_lo", "mmi_limit_hi", "mmi_value_def", "mmi_value"]


def record(word0=7, levels=0, group_index=0, def_name=b"", usr_name=b"", unit=b"", lo=0.0, hi=0.0, value2=0.0,
           value=0.0):
    return RECORD.pack(word0, levels, group_index, def_name, usr_name, unit, lo, hi, value2, value)


def with_dwords(data, **dwords):
    data = bytearray(data)
    for offset, word in dwords.items():
        struct.pack_into("<I", data, int(offset[1:]), word)
    return bytes(data)


# Rows whose record does not come back: the drive's fields there are overruled.
NOT_BUILT_BACK = {"address limits forced", "no data set copies the value"}

# (name, bytes, apply options, panel, expected properties, presets)
rows = [
    ("levels and group", record(0x8407, 0x5A, 12, b"Sollwert", b"Setpoint", b"Hz", -1.5, 50.0, 2.25, 12.5), [],
     False, {"group": "1", "index": "7", "ucsel": "1", "pwl_rd": "2", "pwl_wr": "3", "status": "1",
             "group_index": "12", "filter_group": "33", "dravik_id": "33.012", "value": "12.5",
             "limit_lo": "-1.5", "value_2": "2.25", "label": "Setpoint"}, []),
    ("address", with_dwords(record(0x10, 0, 1, b"IP", b"Address", b"ipv4", 0.0, 4294967295.0), o56=0xC0A80001,
                            o52=0xFFFFFFFF),
     [], False, {"value": "3232235521", "value_2": "4294967295", "limit_lo": "0", "limit_hi": "4294967295"}, []),
    ("address limits forced", with_dwords(record(0x10, 0, 1, b"", b"", b"ipv4", 5.0, 6.0), o56=1),
     [], False, {"value": "1", "limit_lo": "0", "limit_hi": "4294967295"}, []),
    ("no data set", record(0x11, 0, 0, b"", b"", b"%", 0.0, 0.0, 3.5, 3.5), [], False,
     {"value_2": "3.5"}, ["no_data_set=bool:1"]),
    ("no data set copies the value", record(0x11, 0, 0, b"", b"", b"%", 0.0, 0.0, 9.0, 3.5), [], False,
     {"value_2": "3.5"}, ["no_data_set=bool:1"]),
    ("full def_name", record(0x12, 0, 0, b"ABCDEFGHIJKLMNOP", b"x" * 16, b"12345678"), [], False,
     {"def_name": "ABCDEFGHIJKLMNOP", "unit": "12345678"}, []),
    ("names with umlaut and euro", record(0x13, 0, 0, "Größe €".encode("cp1252"), "Maß".encode("cp1252")), [],
     False, {"def_name": "Größe €", "usr_name": "Maß"}, []),
    ("drive language in German", record(0x101, 0, 0, b"DE", b"English"), ["--lang", "de_DE"], False,
     {"label": "DE"}, []),
    ("drive language in English", record(0x101, 0, 0, b"DE", b"English"), ["--lang", "en_US"], False,
     {"label": "English"}, []),
    ("other drive language", record(0x101, 0, 0, b"fr", b"English"), ["--lang", "de_DE"], False,
     {"label": "English"}, []),
    ("panel record", PANEL.pack(0x0405, 0x12, 9, b"Anzeige", b"Display", b"rpm", 1, 0xFFFFFFFF, 3, 4), [], True,
     {"mmi_limit_hi": "4294967295", "mmi_value": "4", "group": "1", "index": "5"}, []),
    ("empty panel record", PANEL.pack(0xFFFF, 0, 0, b"", b"", b"", 0, 0, 0, 0), [], True,
     {"group": "31", "ucsel": "1", "index": "1023"}, []),
]

applies = []
for name, data, options, panel, _, presets in rows:
    assert len(data) == 60, name
    applies.append(["dravik-record-apply"] + (["--mmi"] if panel else []) + presets + [data.hex()] + options)
applied = batch(applies)

builds = []
build_rows = []
for (name, data, _, panel, expected, presets), (code, out) in zip(rows, applied):
    expect(code == 0, f"{name}: exit {code}")
    properties = {}
    for line in out.split("\n"):
        key, kind, value = (line.split(" ", 2) + ["", ""])[:3]
        properties[key] = (kind, value)
    for key, value in expected.items():
        expect(properties.get(key, ("", None))[1] == value,
               f"{name}: {key} is {properties.get(key)!r}, expected {value!r}")
    if name in NOT_BUILT_BACK:
        continue
    keys = PANEL_KEYS if panel else RECORD_KEYS
    missing = [key for key in keys if key not in properties]
    expect(not missing, f"{name}: missing {missing}")
    args = (["--mmi"] if panel else []) + presets + [f"{key}={properties[key][0]}:{properties[key][1]}"
                                                      for key in keys if key in properties]
    builds.append(["dravik-record-build"] + args)
    build_rows.append((name, data))

for (name, data), (code, out) in zip(build_rows, batch(builds)):
    expect(code == 0 and out == data.hex(), f"{name}: built {out}, expected {data.hex()}")

# Building alone: texts are cut to their field, an absent id builds nothing.
expect(batch([["dravik-record-build", "index=ulong:3", "def_name=string:ABCDEFGHIJKLMNOPQ"]])[0][1] ==
       record(3, 0, 0, b"ABCDEFGHIJKLMNOP").hex(), "a 17-character def_name is cut to 16 bytes")

# Decoding: every property a decoder set, by id.
decodes = batch([
    ["dravik-decode", "0x30001", struct.pack("<Iffff", 0x10, 4.5, 1.5, 0, 2.5).hex(), "--board", "0"],
    ["dravik-decode", "0x30001", "00" * 19],
    ["dravik-decode", "0xB0002", "00" * 64],
    ["dravik-decode", "0x1E000A", "00" * 36],
    ["dravik-decode", "0x210001", struct.pack("<16H16f", *([7] + [0xFFFF] * 15), *[0.5] * 16).hex()],
])
expect("#00030005 value bool 1" in decodes[0][1].split("\n"), f"inputs: {decodes[0][1]!r}")
expect("#00030023 value double 4.5" in decodes[0][1].split("\n"), f"inputs: {decodes[0][1]!r}")
expect(decodes[1] == (1, "refused"), f"short inputs: {decodes[1]!r}")
expect("#000b0002 torque double 0" in decodes[2][1].split("\n"), f"error entry: {decodes[2][1]!r}")
expect("#001e000b value ulong 0" in decodes[3][1].split("\n"), f"utilisation: {decodes[3][1]!r}")
compare = decodes[4][1].split("\n")
expect("#00020007 compare_value double 0.5" in compare, f"compare: {compare!r}")
expect(not any(line.startswith("#00000000") for line in compare), "compare values created id 0")

finish()
