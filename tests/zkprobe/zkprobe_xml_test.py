"""zkprobe's XML reading and writing checked against xmllint and iconv."""
import os
import subprocess
import tempfile

from probe_check import expect, finish, run


def xpath(path, expression):
    result = subprocess.run(["xmllint", "--xpath", expression, path], capture_output=True, timeout=30)
    expect(result.returncode == 0, f"xmllint reads {expression} from {path}: {result.stderr!r}")
    text = result.stdout.decode("utf-8")
    return text[:-1] if text.endswith("\n") else text


with tempfile.TemporaryDirectory() as folder:
    def write(name, data):
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    # One document in every encoding a plain file may come in.
    document = '<Layout name="Pumpe \u00fc\u20ac"><control type="led"/></Layout>'
    encodings = {
        "utf16-bom": b"\xff\xfe" + document.encode("utf-16-le"),
        "utf16-plain": document.encode("utf-16-le"),
        "utf8-bom": b"\xef\xbb\xbf" + document.encode("utf-8"),
        "utf8-plain": document.encode("utf-8"),
        "cp1252": document.encode("cp1252"),
    }
    for name, data in encodings.items():
        path = write(name + ".xml", data)
        result = run("xml-check", path, "layout")
        expect(result.returncode == 0, f"{name}: xml-check exits 0")
        expect(result.stdout == b"code=0 line=0 col=0 root=Layout\n", f"{name}: {result.stdout!r}")
        out = os.path.join(folder, name + ".out.xml")
        expect(run("xml-roundtrip", path, out).returncode == 0, f"{name}: xml-roundtrip exits 0")
        utf8 = subprocess.run(["iconv", "-f", "UTF-16", "-t", "UTF-8", out], capture_output=True).stdout
        converted = write(name + ".utf8.xml", utf8)
        expect(xpath(converted, "string(/Layout/@name)") == "Pumpe \u00fc\u20ac", f"{name}: name survives")

    # Errors keep their code, line and column.
    errors = {
        b"<a>\n  <b>\n</a": "code=5 line=3 col=4 root=",
        b"<a>\n <b x=\"1<\"/></a>": "code=9 line=2 col=10 root=",
        b"<a>\n</b>": "code=7 line=2 col=5 root=",
        b"<a>&nbsp;</a>": "code=14 line=1 col=4 root=",
        b"plain text, no markup": "code=11 line=0 col=0 root=",
        b"<a><b></a>": "code=1 line=1 col=11 root=a",
        b"": "code=2 line=0 col=0 root=",
        b"<a/>": "code=13 line=0 col=0 root=",
    }
    for data, expected in errors.items():
        result = run("xml-check", write("error.xml", data), "root" if data == b"<a/>" else "")
        expect(result.returncode == 1, f"{data!r}: xml-check exits 1")
        expect(result.stdout.decode() == expected + "\n", f"{data!r}: {result.stdout!r}")
    # A text without an element is no document: nothing is written for it.
    for data in (b"plain text", b"\xff\xfe", b"<!-- a comment -->"):
        out = os.path.join(folder, "nothing.out.xml")
        result = run("xml-roundtrip", write("nothing.xml", data), out)
        expect(result.returncode == 1 and not os.path.exists(out), f"{data!r}: xml-roundtrip writes nothing")
    result = run("xml-check", os.path.join(folder, "missing.xml"))
    expect(result.stdout == b"code=12 line=0 col=0 root=\n", f"missing file: {result.stdout!r}")

    # Every special character in text and attributes survives a round trip
    # and reads the same in an independent parser.
    special = 'a&b<c>d\te\nf"g\'h=i/>j \u00e9\u20ac\U0001F600 k'
    escaped_attribute = (special.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                         .replace("\t", "&#9;").replace("\n", "&#10;").replace('"', "&#34;"))
    escaped_text = escaped_attribute.replace("&#34;", '"')
    source = f'<r v="{escaped_attribute}"><t>{escaped_text}</t><u x="1"/>tail &amp; more</r>'
    path = write("special.xml", source.encode("utf-8"))
    out = os.path.join(folder, "special.out.xml")
    expect(run("xml-roundtrip", path, out).returncode == 0, "special: xml-roundtrip exits 0")
    with open(out, "rb") as f:
        written = f.read()
    expect(written.startswith(b"\xff\xfe"), "special: written with a byte-order mark")
    expect(b"<\x00?\x00x\x00m\x00l\x00" not in written, "special: written without a declaration")
    converted = write("special.utf8.xml", subprocess.run(
        ["iconv", "-f", "UTF-16", "-t", "UTF-8", out], capture_output=True).stdout)
    lint = subprocess.run(["xmllint", "--noout", converted], capture_output=True)
    expect(lint.returncode == 0, f"special: xmllint accepts the output: {lint.stderr!r}")
    expect(xpath(converted, "string(/r/@v)") == special, "special: attribute value survives")
    expect(xpath(converted, "string(/r/t)") == special, "special: text survives")
    expect(xpath(converted, "string(/r/text()[last()])").strip() == "tail & more", "special: tail text survives")

    again = os.path.join(folder, "special.again.xml")
    run("xml-roundtrip", out, again)
    with open(again, "rb") as f:
        expect(f.read() == written, "special: a second round trip changes nothing")

    # The entities other XML tools write for quotes read back; ours stay numeric.
    path = write("quotes.xml", b'<r v="say &quot;hi&quot; it&apos;s">&quot;x&apos;</r>')
    out = os.path.join(folder, "quotes.out.xml")
    expect(run("xml-roundtrip", path, out).returncode == 0, "quotes: xml-roundtrip exits 0")
    with open(out, "rb") as f:
        written = f.read().decode("utf-16")
    expect('v="say &#34;hi&#34; it\'s"' in written and "&quot;" not in written, f"quotes: {written!r}")
    expect(">\"x'</r>" in written, f"quotes: text {written!r}")

finish()
