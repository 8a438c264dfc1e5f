"""zkprobe's parameter lists checked against Python's own XML reading,
xmllint and iconv: a generated list reads and writes back text-stable, the
written file is well-formed XML, and the dump agrees with Python's view."""
import os
import random
import subprocess
import tempfile
import xml.etree.ElementTree as ET

from probe_check import expect, finish, run

rng = random.Random(13)
TEXTS = ['plain', 'quote " and \'apostrophe\'', 'less < greater > amp &', 'tab\there',
         'Frequenz \u00fcber \u20ac', 'beyond \U0001F600 plane \U00010348', '', '  blanks  ']
INTEGER_RANGES = {
    'bool': (0, 1), 'int8': (-128, 127), 'uint8': (0, 255), 'int16': (-32768, 32767),
    'uint16': (0, 65535), 'long': (-2**31, 2**31 - 1), 'ulong': (0, 2**32 - 1),
    'int64': (-2**63, 2**63 - 1), 'uint64': (0, 2**64 - 1),
}


def random_value(kind):
    if kind == 'string':
        return rng.choice(TEXTS)
    if kind == 'double':
        return repr(rng.choice([rng.uniform(-1e6, 1e6), rng.uniform(-1, 1) * 10 ** rng.randint(-300, 300),
                                0.1, 1.5, -0.0, 1 / 3]))
    if kind == 'float':
        return rng.choice(['0.5', '-1.25', '1024', '3.75'])
    if kind == 'null':
        return ''
    low, high = INTEGER_RANGES[kind]
    return str(rng.choice([low, high, rng.randint(low, high)]))


def normalised(kind, text):
    """The value text the program writes for what the file holds."""
    if kind in ('double', 'float'):
        return '%.16g' % float(text)
    return text


def generate(path):
    root = ET.Element('Device', type='parameters')
    plist = ET.SubElement(root, 'parameterlist')
    kinds = ['string', 'double', 'float', 'null'] + list(INTEGER_RANGES)
    for n in range(600):
        ident = 0x20000 + n if n % 3 else 0x70000 + n
        # Short and upper-case ids read like the canonical form.
        id_text = ['#%08x', '#%x', '#%08X'][n % 3] % ident
        parameter = ET.SubElement(plist, 'parameter', id=id_text)
        properties = ET.SubElement(parameter, 'property-map')
        for k in range(n % 7):
            kind = kinds[(n + k) % len(kinds)]
            key = ['value', 'unit', 'limit_lo', 'phys slop', 'label \u00e4', 'x<&>"', 'k%d' % k][k]
            ET.SubElement(properties, 'property', key=key, type=kind, value=random_value(kind))
    # The program's reader takes a quote as a character reference only.
    text = ET.tostring(root, encoding='unicode').replace('&quot;', '&#34;')
    with open(path, 'wb') as f:
        f.write(text.encode('utf-8'))


def python_dump(path):
    """The dump lines plist-dump should print for the file, from Python's reading."""
    lines = []
    for parameter in ET.parse(path).getroot().find('parameterlist'):
        ident = int(parameter.get('id')[1:], 16)
        for prop in parameter.find('property-map'):
            kind = prop.get('type')
            lines.append('#%08x %s %s %s state=1' % (ident, prop.get('key'), kind,
                                                      normalised(kind, prop.get('value'))))
    return '\n'.join(lines) + '\n'


def to_utf8(folder, path):
    converted = subprocess.run(['iconv', '-f', 'UTF-16', '-t', 'UTF-8', path], capture_output=True)
    expect(converted.returncode == 0, f'iconv reads {path}: {converted.stderr!r}')
    out = os.path.join(folder, os.path.basename(path) + '.utf8.xml')
    with open(out, 'wb') as f:
        f.write(converted.stdout)
    return out


with tempfile.TemporaryDirectory() as folder:
    source = os.path.join(folder, 'list.xml')
    generate(source)
    first = os.path.join(folder, 'first.xml')
    second = os.path.join(folder, 'second.xml')
    result = run('plist-roundtrip', source, first)
    expect(result.returncode == 0, f'plist-roundtrip exits 0: {result.stdout!r} {result.stderr!r}')
    result = run('plist-roundtrip', first, second)
    expect(result.returncode == 0, 'the second plist-roundtrip exits 0')
    expect(subprocess.run(['cmp', first, second]).returncode == 0, 'a second round trip writes the same bytes')

    with open(first, 'rb') as f:
        expect(f.read(2) == b'\xff\xfe', 'written as UTF-16LE with a byte-order mark')
    first_utf8 = to_utf8(folder, first)
    lint = subprocess.run(['xmllint', '--noout', first_utf8], capture_output=True)
    expect(lint.returncode == 0, f'xmllint accepts the written list: {lint.stderr!r}')
    written_root = ET.parse(first_utf8).getroot()
    expect(written_root.tag == 'Device', f'the root keeps its name: {written_root.tag}')
    expect(len(written_root.find('parameterlist')) == 600, 'every parameter is written')
    expect(all(p.find('property-map') is not None for p in written_root.iter('parameter')),
           'every parameter has its property map')

    expected = python_dump(source)
    for path in (source, first):
        result = run('plist-dump', path)
        expect(result.returncode == 0, f'plist-dump {path} exits 0')
        expect(result.stdout.decode('utf-8') == expected, f'plist-dump of {path} agrees with Python')
    expect(python_dump(first_utf8) == expected, "Python reads the written list as it read the source")

    # Another XML tool opens the file with a declaration: the same list.
    declared = os.path.join(folder, 'declared.xml')
    with open(source, 'rb') as f, open(declared, 'wb') as out:
        out.write(b'<?xml version="1.0" encoding="UTF-8"?>\n' + f.read())
    result = run('plist-dump', declared)
    expect(result.returncode == 0, f'plist-dump of a declared list exits 0: {result.stdout[:40]!r}')
    expect(result.stdout.decode('utf-8') == expected, 'plist-dump reads the list behind a declaration')
    declared_out = os.path.join(folder, 'declared.out.xml')
    result = run('plist-roundtrip', declared, declared_out)
    expect(result.returncode == 0, f'plist-roundtrip of a declared list exits 0: {result.stdout!r}')
    expect(subprocess.run(['cmp', first, declared_out]).returncode == 0,
           'a declared list writes back as the same list without one')

    # What is no regular file is named as such, never "not found".
    fifo = os.path.join(folder, 'fifo.xml')
    os.mkfifo(fifo)
    for path in (fifo, folder):
        result = run('plist-dump', path)
        error = result.stderr.decode('utf-8')
        expect(result.returncode == 1 and 'not a regular file' in error and 'not found' not in error,
               f'plist-dump {path}: {error!r}')

    # Failures are named; nothing is written.
    failures = {
        '<Device><parameterlist><parameter id="#1"/><parameter id="#zz"/></parameterlist></Device>':
            'bad-id element=1 id=#zz',
        '<Device><parameterlist><parameter id="#123456789"/></parameterlist></Device>':
            'bad-id element=0 id=#123456789',
        '<Device><parameterlist><parameter id="20101"/></parameterlist></Device>':
            'bad-id element=0 id=20101',
        '<Device><parameters/></Device>': 'no-parameterlist',
    }
    for document, message in failures.items():
        bad = os.path.join(folder, 'bad.xml')
        with open(bad, 'w', encoding='utf-8') as f:
            f.write(document)
        out = os.path.join(folder, 'bad.out.xml')
        for args in (('plist-roundtrip', bad, out), ('plist-dump', bad)):
            result = run(*args)
            expect(result.returncode == 1, f'{args[0]} {document}: exits 1')
            expect(result.stdout.decode('utf-8') == message + '\n', f'{args[0]} {document}: {result.stdout!r}')
        expect(not os.path.exists(out), f'{document}: no output written')

    for args in (('plist-roundtrip', source), ('plist-dump',), ('plist-dump', source, source)):
        expect(run(*args).returncode == 2, f'{args}: a usage error')

finish()
