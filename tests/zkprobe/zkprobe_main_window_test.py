"""The main window's menus and tool bar as zkprobe shows them in the states
that change them (document kind and state, access level, vendor, port, a
busy window, tools and manuals), and the developer tool list against
Python's csv module writing the same lines with each separator."""
import csv
import io
import os
import sys
import tempfile

from probe_check import batch, expect, finish, run

menu_cases = [
    ([], {"&Device": "6001 !8057 - 6007 8059 !8060 6008 8062", "&Extra": "8066 8064", "&Help": "5014"}),
    (["--doc", "device", "--ready", "--connected"],
     {"&Device": "6001 8057 - 6003 6004 6005 - 8058 - 6007 8059 !8060 6008 8062",
      "&Selection": "6012 6013 6014 - 6015 6016", "&Administration": None}),
    (["--doc", "device", "--ready", "--connected", "--level", "3", "--vendor", "KELVASH"],
     {"&Selection": "6012 6013 6014 - 6015 6016", "&Administration": "8054 8055 - 8049 8050"}),
    (["--doc", "device", "--ready", "--vendor", "Kelvash"], {"&Selection": "6012 6013 6014 - 6016"}),
    (["--doc", "motor", "--ready"], {"&Device": "6001 !8057 - 6006 - 6007 8059 !8060 6008 8062"}),
    (["--doc", "file", "--ready"], {"&Device": "6001 !8057 6004 - 6007 8059 !8060 6008 8062"}),
    (["--doc", "scope", "--ready", "--level", "3"],
     {"&Selection": None, "&Administration": None, "&Window": "!8075 !8076 !8077"}),
    (["--doc", "device", "--ready", "--connected", "--port", "tcp", "--features", "000000000080"],
     {"&Device": "6001 8057 - 6003 6004 6005 - 8058 - 6007 !8059 8060 6008 8062"}),
    (["--busy"], {"&Device": "!6001 !8057 - !6007 !8059 !8060 6008 !8062"}),
    (["--level", "5", "--tools", "2", "--manuals", "3"], {"&Extra": "8066 8064 - 8184", "&Help": "8078 5014"}),
    (["--level", "4", "--tools", "2"], {"&Extra": "8066 8064"}),
]
answers = batch([["main-menus", *args] for args, _ in menu_cases])
for (args, expected), (status, out) in zip(menu_cases, answers):
    menus = dict(line.split(": ", 1) if ": " in line else (line[:-1], "") for line in out.split("\n"))
    expect(status == 0, f"main-menus {args}: status {status}")
    for title, items in expected.items():
        expect(menus.get(title) == items, f"main-menus {args}: {title} is {menus.get(title)!r}, not {items!r}")

bar_cases = [
    (["--doc", "device", "--ready", "--connected"],
     "open save - connect write read - para actval error control oscilloscope - refresh:0.2 - autowrite"),
    (["--doc", "device", "--ready", "--connected", "--level", "3"],
     "open save - connect disconnect write read - para actval error control oscilloscope - refresh:0.2 - autowrite"),
    (["--doc", "device", "--ready", "--connected", "--level", "4", "--vendor", "kelvash"],
     "open save - connect disconnect write read - para actval error control oscilloscope - refresh:0.02 - autowrite"),
    (["--doc", "solvane", "--ready", "--connected"],
     "open save - connect write read - para actval error control oscilloscope - refresh:1.0 - autowrite"),
    (["--doc", "file", "--ready"], "open save - connect write - para actval error"),
    (["--doc", "download", "--ready"], "open save - connect download - para"),
    (["--doc", "scope", "--ready"], ""),
    (["--doc", "device", "--ready", "--busy"],
     "open save - !connect !write !read - para actval error control oscilloscope - refresh:0.2 - autowrite"),
]
answers = batch([["main-toolbar", *args] for args, _ in bar_cases])
for (args, expected), (status, out) in zip(bar_cases, answers):
    expect(status == 0 and out == expected, f"main-toolbar {args}: {out!r}, not {expected!r}")

# The task groups offered: a line per group, its id, label and pane command.
every = "parameters,actualvalues,errorhistory,controlvalues,iot,devicescope,internalscope,cockpitlayout"
flags = "0000220000" + "01"
task_cases = [
    (["--doc", "device"],
     "7050 Cockpit cockpit|7051 Parameter emptypanel|7056 Actual Values actualvaluespanel|"
     "7057 Error errorpanel|7058 Control controlpanel|7059 Oscilloscope scopepanel"),
    (["--doc", "device", "--level", "4", "--features", flags, "--has", every],
     "7050 Cockpit cockpit|7051 Parameter emptypanel|7056 Actual Values actualvaluespanel|"
     "7057 Error errorpanel|7058 Control controlpanel|7054 Device Utilization deviceutilization|"
     "7055 Multipump multipump|7052 Developer developer|7053 Simulation simulation|"
     "7059 Oscilloscope scopepanel|7060 Internal Oscilloscope internalscopepanel"),
    (["--doc", "file", "--level", "5", "--features", flags, "--has", every],
     "7051 Parameter emptypanel|7056 Actual Values actualvaluespanel|7057 Error errorpanel|"
     "7054 Device Utilization deviceutilization|7055 Multipump multipump|7052 Developer developer|"
     "7059 Oscilloscope scopepanel|7060 Internal Oscilloscope internalscopepanel"),
    (["--doc", "device", "--vendor", "Kelvash", "--has", "controlvalues,cockpitlayout"], "7050 Cockpit cockpit"),
    (["--doc", "device", "--vendor", "Kelvash", "--level", "3", "--has", "controlvalues"],
     "7058 Control controlpanel"),
    (["--doc", "file", "--port", "--has", "controlvalues"], "7058 Control controlpanel"),
    (["--doc", "scope", "--level", "4"], "7052 Developer developer"),
    (["--doc", "solvane", "--has", "parameters"], "7051 Parameter emptypanel"),
]
answers = batch([["task-groups", *args] for args, _ in task_cases])
for (args, expected), (status, out) in zip(task_cases, answers):
    expect(status == 0 and out.replace("\n", "|") == expected, f"task-groups {args}: {out!r}")
bad = run("task-groups", "--has", "wings")
expect(bad.returncode != 0, "an unknown capability is refused")

# Tool lists written by Python's csv module: each row is accepted exactly when
# the reader's rule holds for the fields Python wrote.
rows = [["Trace", "nowait", "tools/trace.sh"], ["Flash, fast", "wait", "/opt/flash tool"],
        ["Bad type", "Wait", "x"], ["", "wait", "x"], ["No command", "nowait", ""],
        ['Say "hi"', "wait", "bin/hi"]]
with tempfile.TemporaryDirectory() as folder:
    for separator in [";", ",", "\t"]:
        text = io.StringIO()
        writer = csv.writer(text, delimiter=separator, lineterminator="\r\n")
        writer.writerow(["Name", "Type", "Command"])
        writer.writerows(rows)
        path = os.path.join(folder, "tools.csv")
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(text.getvalue())
        result = run("tools-csv", path)
        got = result.stdout.decode("utf-8").splitlines()
        expected = []
        for number, (name, type_, command) in enumerate(rows, start=2):
            if name and type_ in ("wait", "nowait") and command:
                expected.append(f"tool {name} {type_} {command}")
            else:
                expected.append(f"E1011 line={number} name={name} type={type_} command={command}")
        expect(got == expected, f"tools-csv with {separator!r}: {got!r}")

    missing = run("tools-csv", os.path.join(folder, "absent.csv"))
    expect(missing.returncode == 0 and missing.stdout == b"", "a missing tool list says nothing")
    folder_result = run("tools-csv", folder)
    expect(folder_result.returncode == 1 and
           folder_result.stdout.decode("utf-8").strip() == f"E1003 Can not open '{folder}'!",
           f"an unreadable tool list: {folder_result.stdout!r}")

# Every text of the main window's menus and of the tool table has its English
# and German row; a leading "&" is written with a backslash before it.
with open(os.path.join(sys.argv[2], "text.csv"), "rb") as f:
    table = list(csv.reader(io.StringIO(f.read().decode("utf-16")), delimiter="\t", quoting=csv.QUOTE_NONE))
rows = {tuple(row[:3]): [field.removeprefix("\\") for field in row[3:]] for row in table if len(row) >= 5}
listed = [line.split("\t") for line in run("texts").stdout.decode("utf-8").split("\n") if line]
own = [fields for fields in listed if fields[1] in ("MainFrame", "ToolData", "TaskBar")]
expect(len(own) >= 49, f"the main window's texts are registered: {len(own)}")
for kind, domain, key, english in own:
    row = rows.get((kind, domain, key))
    expect(row is not None and row[0] == english and row[1] != "",
           f"text.csv has {kind}|{domain}|{key} as {english!r} with a German row: {row!r}")

finish()
