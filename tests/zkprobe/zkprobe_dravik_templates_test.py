"""zkprobe dravik-templates, dravik-error-text and dravik-state-text on the
shipped description tables and on copies that lack a required item."""
import os
import sys
import tempfile

from probe_check import expect, finish, run

resources, developer = sys.argv[2], sys.argv[3]


def probe(*args):
    result = run(*args)
    return result.returncode, result.stdout.decode("utf-8").splitlines()


for language in ("en_US", "de_DE"):
    for level in ("2", "4"):
        code, lines = probe("dravik-templates", "--lang", language, "--level", level, "--resources", resources,
                            "--developer", developer)
        expect(code == 0 and len(lines) == 1, f"shipped tables {language} {level}: {code} {lines}")
        expect(lines and lines[0].startswith("objects=") and " errors=64 states=12 groups=" in lines[0],
               f"counts: {lines}")

with tempfile.TemporaryDirectory() as folder:
    for name in os.listdir(resources):
        if name.endswith(".csv"):
            with open(os.path.join(resources, name), "rb") as source:
                lines = [line for line in source if not line.startswith(b"input;1;")]
            with open(os.path.join(folder, name), "wb") as target:
                target.writelines(lines)
    code, lines = probe("dravik-templates", "--resources", folder, "--developer", developer)
    texts = os.path.join(folder, "dravik.devicetexts.csv")
    expect(code == 1 and lines[1:] == [f"E8002 Errors in file '{texts}'.",
                                       "E8003 Item missing : E8005 Key ='input' ID = 1"],
           f"missing item: {code} {lines}")

for number, level, text in [("37", "2", "Access denied"), ("37", "3", "Power fault 6"), ("0", "5", "E8001 Unknown error 0"),
                            ("62", "4", "Power fault 31")]:
    code, lines = probe("dravik-error-text", number, "--level", level, "--lang", "en_US", "--resources", resources,
                        "--developer", developer)
    expect(code == 0 and lines == [text], f"error {number} at {level}: {code} {lines}")
code, lines = probe("dravik-state-text", "12", "--lang", "de_DE", "--resources", resources, "--developer", developer)
expect(lines == ["E8001 Unknown error 12"], f"state 12: {lines}")
code, lines = probe("dravik-state-text", "2", "--lang", "de_DE", "--resources", resources, "--developer", developer)
expect(lines == ["Stillstand"], f"state 2: {lines}")
code, _ = probe("dravik-error-text", "--level", "2")
expect(code == 2, f"usage: {code}")
finish()
