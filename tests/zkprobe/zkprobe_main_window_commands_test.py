"""The main window's command texts as zkprobe dispatches them, and the
languages offered for download against the table headers that Python's
codecs and csv module read from the same files."""
import codecs
import csv
import os
import sys
import tempfile

from probe_check import batch, expect, finish

command_cases = [
    ("parameterpanel(33)", "pane Parameter group=33 task=parameterpanel(33)"),
    ("parameterpanel()", "task-only parameterpanel()"),
    ("parameterpanel(1,2)", "task-only parameterpanel(1,2)"),
    ("cockpit()", "pane Cockpit task=cockpit()"),
    ("cockpit(x.xml)", "task-only cockpit(x.xml)"),
    ("errorwindow()", "window errState 3"),
    ("parameter(7)", "dialog parameter 7"),
    ("schematic(x.xml)", "dialog schematic x.xml"),
    ("Cockpit()", "none"),
    ("unknown(1)", "none"),
]
answers = batch([["panel-command", text] for text, _ in command_cases])
for (text, expected), (status, out) in zip(command_cases, answers):
    expect(status == 0 and out == expected, f"panel-command {text}: {out!r}, not {expected!r}")


def expected_choices(folder):
    """Every "name|code" header column after the third of the device text
    tables in name order; the first English one left out."""
    entries = []
    for name in sorted(os.listdir(folder)):
        if name != "devicetexts.csv" and not name.endswith(".devicetexts.csv"):
            continue
        with open(os.path.join(folder, name), "rb") as table:
            data = table.read()
        text = data[2:].decode("utf-16-le") if data.startswith(codecs.BOM_UTF16_LE) else data.decode("utf-8-sig")
        header = text.splitlines()[0]
        separator = csv.Sniffer().sniff(header, delimiters=";,\t").delimiter
        for field in next(csv.reader([header], delimiter=separator))[3:]:
            if "|" in field:
                entries.append(field.split("|")[:2])
    choices, english_gone = [], False
    for language, code in entries:
        if not english_gone and code.split("_")[0].lower() == "en":
            english_gone = True
            continue
        choices.append(f"{code} {language}")
    return "\n".join(choices)


resources = sys.argv[2]
with tempfile.TemporaryDirectory() as scratch:
    tables = {
        "en and de": "Id;Group;Key;English (United States)|en_US;Deutsch (Deutschland)|de_DE\r\n",
        "en only": "Id;Group;Key;English (United States)|en_US\r\n",
        "two English": "Id,Group,Key,English (United States)|en_US,\"Français, France|fr_FR\",English (UK)|en_GB\r\n",
    }
    folders = [resources]
    for number, (name, header) in enumerate(tables.items()):
        folder = os.path.join(scratch, str(number))
        os.mkdir(folder)
        with open(os.path.join(folder, "devicetexts.csv"), "wb") as table:
            table.write(codecs.BOM_UTF16_LE + header.encode("utf-16-le"))
        folders.append(folder)
    answers = batch([["language-choices", folder] for folder in folders])
    for folder, (status, out) in zip(folders, answers):
        expected = expected_choices(folder)
        expect(status == 0 and out == expected, f"language-choices {folder}: {out!r}, not {expected!r}")
    expect(answers[2][1] == "", "an English-only table offers nothing")
    expect(answers[3][1] == "fr_FR Français, France\nen_GB English (UK)", f"two English columns: {answers[3][1]!r}")

finish()
