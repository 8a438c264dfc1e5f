"""zkprobe's document commands checked against Python: the parameter id list
of a generated document equals Python's own stable sort of the same keys and
filters, result codes map to their texts, and an edit changes exactly the
properties the rules name while a failing overlay changes none."""
import os
import random
import tempfile

from probe_check import expect, finish, run

rng = random.Random(22)


def write_list(path, parameters, root="Device"):
    lines = [f"<{root}><parameterlist>"]
    for pid, props in parameters:
        lines.append(f'<parameter id="#{pid:08X}"><property-map>')
        for key, (kind, value) in props.items():
            lines.append(f'<property key="{key}" type="{kind}" value="{value}"/>')
        lines.append("</property-map></parameter>")
    lines.append(f"</parameterlist></{root}>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(lines))


def out_lines(result):
    return result.stdout.decode("utf-8").splitlines()


with tempfile.TemporaryDirectory() as folder:
    # Parameters with random filter groups, group indexes and read levels; some hidden.
    parameters = []
    for index in range(1, 400):
        pid = 0x20000 + index
        if 0x20100 <= pid <= 0x201C1:
            continue
        props = {"filter_group": ("long", rng.randint(0, 6)), "group_index": ("long", rng.randint(0, 20)),
                 "index": ("long", rng.randint(0, 50)), "pwl_rd": ("long", rng.randint(0, 5))}
        if rng.random() < 0.1:
            props["group"] = ("long", 31)
        parameters.append((pid, props))
    for index in range(1, 30):
        parameters.append((0x110000 + index, {"filter_group": ("long", rng.randint(0, 6)),
                                              "group_index": ("long", rng.randint(0, 20))}))
    rng.shuffle(parameters)
    plist = os.path.join(folder, "list.xml")
    write_list(plist, parameters)

    for level in (2, 5):
        for filter_group in (-1, 3):
            for sort in (0, 1):
                for show_all in (False, True):
                    args = ["param-ids", plist, str(filter_group), str(sort), "--level", str(level)]
                    if show_all:
                        args.append("--show-all")
                    result = run(*args)
                    expected = []
                    for pid, props in parameters:
                        group = pid >> 16
                        if group != 2 and (group != 17 or filter_group == -1):
                            continue
                        if props.get("pwl_rd", ("long", 0))[1] > level:
                            continue
                        fg = props["filter_group"][1]
                        if filter_group != -1 and fg != filter_group:
                            continue
                        if not show_all and props.get("group", ("long", 0))[1] == 31:
                            continue
                        key = fg * 1000 + props["group_index"][1] if sort == 0 else props.get("index", ("long", 0))[1]
                        expected.append((key, pid))
                    want = ["0x%08X" % pid for _, pid in sorted(expected, key=lambda entry: entry[0])]
                    expect(result.returncode == 0 and out_lines(result) == want,
                           f"param-ids {filter_group} {sort} level {level} show-all {show_all}")

    result = run("param-error", "40", "0", "4203", "112")
    expect(out_lines(result) == ["40 30 E240  login required!", "0 0 E299  unknown error 0!",
                                 "4203 100 E299  unknown error 100!", "112 7 E229  Unknown communication error!"],
           f"param-error: {out_lines(result)}")
    expect("E99998" in result.stderr.decode("utf-8"), "an unknown code is logged")

    for text, want in (("01.23", "0x00010017 files/01.23.defaultmpm"), ("x1.23", "0x00010017 files/01.23.defaultmpm"),
                       ("1.234", "0xFFFFFFFF"), ("01.2", "0x00000000")):
        result = run("firmware-version", text, "mpm")
        expect(out_lines(result) == [want], f"firmware-version {text}: {out_lines(result)}")

    # An edit: the second data set follows, limits refuse.
    edit = os.path.join(folder, "edit.xml")
    write_list(edit, [(0x20005, {"value": ("double", "1"), "value_2": ("double", "1"),
                                 "limit_lo": ("double", "0"), "limit_hi": ("double", "10")})])
    result = run("doc-set", edit, "0x20005", "value", "double", "5")
    expect(out_lines(result) == ["error=0", "0x00020005 value 5 2", "0x00020005 value_2 5 2"],
           f"doc-set within limits: {out_lines(result)}")
    result = run("doc-set", edit, "0x20005", "value", "double", "11")
    expect(out_lines(result) == ["error=1"], f"doc-set above the limit: {out_lines(result)}")

    # A failing overlay changes nothing: the edit then looks as without it.
    bad = os.path.join(folder, "bad.xml")
    write_list(bad, [(0x20005, {"limit_hi": ("double", "100")}), (0x20006, {})], root="CustomParameterVector")
    with open(bad, encoding="utf-8") as f:
        text = f.read().replace("#00020006", "nonsense")
    with open(bad, "w", encoding="utf-8") as f:
        f.write(text)
    result = run("doc-set", edit, "0x20005", "value", "double", "50", "--overlay", bad)
    expect(out_lines(result) == ["error=1"], f"doc-set after a failing overlay: {out_lines(result)}")
    good = os.path.join(folder, "good.xml")
    write_list(good, [(0x20005, {"limit_hi": ("double", "100")})], root="CustomParameterVector")
    result = run("doc-set", edit, "0x20005", "value", "double", "50", "--overlay", good)
    expect(out_lines(result)[:1] == ["error=0"], f"doc-set after an overlay: {out_lines(result)}")

finish()
