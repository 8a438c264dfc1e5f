"""The program's start-up rules as zkprobe shows them: command lines, file
arguments and the all-files filter, checked against the rules written out
here and against fnmatch and the language table."""
import csv
import fnmatch
import io
import itertools
import os
import re
import sys

from probe_check import batch, expect, finish, run

resources = sys.argv[2]


def lines(*fields):
    return "\n".join(fields)


def cmdline(end, batch_="0", quiet="0", warnings="0", language="", interface="", reset="0", mmi="", export="",
            import_="", update="", eol="", parameters=(), empty="1", port=None):
    return lines("end=" + end,
                 f"batch={batch_} quiet={quiet} warnings={warnings} language={language} "
                 f"interface={port if port is not None else 'serial.ziv:' + interface}",
                 f"reset={reset} mmi={mmi} export={export} import={import_} update={update} eol={eol}",
                 *parameters, "empty=" + empty)


cases = [
    (["-i", "COM3"], cmdline("run", interface="COM3")),
    ([], cmdline("run")),
    (["-d", "a.inv", "b.rec"], cmdline("run", parameters=["download=a.inv", "download=b.rec"], empty="0")),
    (["a.inv", "b.rec"], cmdline("run", parameters=["file=a.inv", "file=b.rec"])),
    (["-r"], cmdline("run", reset="1", empty="0")),
    (["-b"], cmdline("run", batch_="1")),
    (["-b", "-q", "-w", "-i", "COM7", "--mmi_language=de_DE", "-x", "out.inv", "--import", "in.csv",
      "-u", "1.2;fw.s19", "-e", "eol.txt"],
     cmdline("run", batch_="1", quiet="1", warnings="1", interface="COM7", mmi="de_DE", export="out.inv",
             import_="in.csv", update="1.2;fw.s19", eol="eol.txt", empty="0")),
    (["-l", "de_DE", "-b", "x.inv"], cmdline("language", batch_="1", language="de_DE", parameters=["file=x.inv"])),
    (["-?"], cmdline("help")),
    (["-h"], cmdline("help")),
    (["--version"], cmdline("version")),
    (["-i", "tcp.ziv:emu?127.0.0.1"], cmdline("run", port="tcp.ziv:emu?127.0.0.1")),
    (["--help", "-l", "de_DE"], cmdline("help", language="de_DE")),
    (["--bogus"], cmdline("error")),
    (["-i"], cmdline("error")),
    (["a.inv", "-e"], cmdline("error")),
]
for args, expected in cases:
    result = run("app-cmdline", *args)
    out = result.stdout.decode("utf-8")
    err = result.stderr.decode("utf-8")
    expect(result.returncode == 0, f"app-cmdline {args} exits 0")
    expect(out == expected + "\n", f"app-cmdline {args} prints {expected!r}, not {out!r}")
    end = expected.split("\n")[0]
    if end in ("end=help", "end=error"):
        expect("Usage:" in err and "Start batch" in err and "Open file" in err,
               f"app-cmdline {args} gives the usage with its help texts: {err!r}")
    else:
        expect(err == "", f"app-cmdline {args} has nothing to print: {err!r}")
expect("bogus" in run("app-cmdline", "--bogus").stderr.decode("utf-8"), "the complaint names the option")

# File arguments against a regular expression of the rule.
port_rule = re.compile(r"[cC][oO][mM][+-]?[0-9]*")
pieces = ["", "c", "C", "co", "com", "COM", "cOm", "+", "-", "3", "12", "x", " ", ".inv", "/", "\u0663", "port"]
texts = sorted({"".join(p) for p in itertools.product(pieces, repeat=3)})
answers = batch([["file-argument", text] for text in texts])
for text, (status, output) in zip(texts, answers):
    if text == "":
        expected = "skip"
    elif port_rule.fullmatch(text):
        expected = "port serial.ziv:" + text
    else:
        expected = "file " + text
    expect(status == 0 and output == expected, f"file-argument {text!r} gives {expected!r}, not {output!r}")

# The all-files filter: every document kind that opens at the level, no other.
brands = {
    "default": ([], ["inv", "invmot", "invscope"], []),
    "Halvet": (["--brand", "Vendor=Halvet"], ["inv", "invmot", "invscope", "DRAVIKScope"], []),
    "Files2 without Files3": (["--brand", "Files2=slv files", "--brand", "FileExtension2=slv"],
                              ["inv", "invmot", "invscope", "slv"], []),
}
for name, (options, extensions, _) in brands.items():
    for level in (2, 3, 5):
        result = run("files-filter", str(level), *options)
        out = result.stdout.decode("utf-8").split("\n")
        expect(result.returncode == 0 and len(out) == 3 and out[0].startswith("all=") and out[1].startswith("scope="),
               f"files-filter {level} {name} prints two lines: {out!r}")
        patterns = out[0][len("all="):].split(";")
        wanted = extensions + (["invdownload"] if level > 2 else [])
        expect(sorted(patterns) == sorted("*." + e for e in wanted), f"files-filter {level} {name}: {patterns!r}")
        for extension in wanted:
            expect(any(fnmatch.fnmatchcase("d." + extension, p) for p in patterns),
                   f"{name} at level {level} offers d.{extension}")
        expect(not any(fnmatch.fnmatchcase("d.invdownload", p) for p in patterns) or level > 2,
               f"{name} at level {level} hides download files")
        scope = "invscope;*.DRAVIKScope" if name == "Halvet" else "invscope"
        expect(out[1] == "scope=" + scope, f"files-filter {level} {name}: {out[1]!r}")
for args in (["files-filter"], ["files-filter", "x"], ["files-filter", "2", "--brand", "Nope=1"],
             ["files-filter", "2", "--brand"], ["file-argument"]):
    expect(run(*args).returncode == 2, f"{args} is a usage error")

# Every option help text, and the batch run's "Switch to batch mode", has its
# English and German row in the table.
with open(os.path.join(resources, "text.csv"), "rb") as f:
    table = list(csv.reader(io.StringIO(f.read().decode("utf-16")), delimiter="\t"))
rows = {tuple(row[:3]): row[3:] for row in table if len(row) >= 5}
listed = [line.split("\t") for line in run("texts").stdout.decode("utf-8").split("\n") if line]
command_line = [fields for fields in listed if fields[1] == "CommandLine"]
expect(len(command_line) == 18, f"18 CommandLine texts, not {len(command_line)}")
for kind, domain, key, english in command_line:
    row = rows.get((kind, domain, key))
    expect(row is not None and row[0] == english and row[1] != "",
           f"text.csv has {kind}|{domain}|{key} as {english!r} with a German row: {row!r}")

finish()
