"""Plain parameter lists as the probe's document commands read them."""


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def write_list(path, parameters, scopes=""):
    """parameters: (id, {key: (kind, value)}) pairs; scopes: elements after the list."""
    lines = ['<Device type="list"><parameterlist>']
    for pid, props in parameters:
        lines.append(f'<parameter id="#{pid:08X}"><property-map>')
        for key, (kind, value) in props.items():
            lines.append(f'<property key="{key}" type="{kind}" value="{escape(str(value))}"/>')
        lines.append("</property-map></parameter>")
    lines.append("</parameterlist>" + scopes + "</Device>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(lines))
