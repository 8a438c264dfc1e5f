"""The text catalogue as zkprobe lists, formats and resolves it."""

from probe_check import expect, finish, run


def unescape(field):
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\":
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}[field[i + 1]])
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


result = run("texts")
expect(result.returncode == 0, "texts exits 0")
lines = result.stdout.decode("utf-8").split("\n")
expect(lines[-1] == "", "texts ends with a line end")
rows = [tuple(unescape(f) for f in line.split("\t")) for line in lines[:-1]]
expect(all(len(row) == 4 for row in rows), "every line has four TAB-separated fields")
keys = [row[:3] for row in rows]
expect(keys == sorted(keys), "lines are sorted by type, domain and key")
expect(len(set(keys)) == len(keys), "no type, domain and key twice")
by_key = {row[:3]: row[3] for row in rows}
samples = {
    ("Button", "Application", "Yes to All"): "&Yes to All",
    ("Menu", "Application", "file.open"): "&Open\tCTRL+O",
    ("Error", "ReadLanguageFile", "ErrorFile"): "Errors in file '$1':\n",
    ("Error", "Application", "E1011"):
        "E1011 Error in line $1 in developer\\tools.csv:\nname = '$2'\ntype = '$3'\ncommand = '$4'",
    ("Text", "Brand", "Device2"): "",
    ("Setup", "CustomMessages", "tasks_group_driver"): "Driver",
}
for key, text in samples.items():
    expect(by_key.get(key) == text, "texts lists %s as %r, not %r" % ("|".join(key), text, by_key.get(key)))
raw = {line.split("\t")[2]: line for line in lines if line.startswith("Error\tApplication\t")}
expect("developer\\\\tools.csv:\\nname" in raw.get("E1011", ""), "a backslash and a line feed are written as escapes")

cases = [
    (["text-format", "Error", "Application", "E109", "COM3", "-7"], "E109 Unknown error -7 at serial port 'COM3'!\n"),
    (["text-format", "Error", "Application", "E102", "a$2b"], "E102 Cannot open serial port 'a$2b'!\n"),
    (["text-format", "Error", "Application", "E109", "$2", "x"], "E109 Unknown error x at serial port '$2'!\n"),
    (["text-format", "Menu", "Application", "help.about"], "&About $1\n"),
    (["text-format", "Text", "Application", "Parameter", "1.20", "\u00fcber"], "Parameter 1.20 \u00fcber:\n"),
    (["text-resolve", "resource:Text|AccessLevel|Oem"], "OEM\n"),
    (["text-resolve", "resource:Button|Application|&Ok"], "Button|Application|&Ok\n"),
    (["text-resolve", "Resource:Text|AccessLevel|Oem"], "Resource:Text|AccessLevel|Oem\n"),
    (["text-resolve", "plain label"], "plain label\n"),
]
for args, expected in cases:
    result = run(*args)
    expect(result.returncode == 0, "%s exits 0" % args)
    expect(result.stdout.decode("utf-8") == expected, "%s prints %r, not %r" % (args, expected, result.stdout))

for args, status in [(["text-format", "Error", "Application"], 2),
                     (["text-format", "Text", "Application", "E109", "1"], 1),
                     (["text-format", "Error", "Application", "E109", "1", "2", "3", "4", "5"], 2),
                     (["text-resolve"], 2),
                     (["texts", "extra"], 2)]:
    expect(run(*args).returncode == status, "%s exits %d" % (args, status))

finish()
