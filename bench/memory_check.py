#!/usr/bin/env python3
"""Peak memory of zkprobe reading files, against each file's size: a real
parameter list in UTF-8 and in UTF-16 (the shipped templates as the program
writes them), and documents holding that list as a 4 MB and a 40 MB entry,
read as the program opens a document: its text alone, the form the parse
takes, and read and parsed into its tree (each goal 1.5x the entry).
A list's figure is the peak resident size `/usr/bin/time -v` reports, less
that of the same command on a tiny file (the program's own start), over the
file's size. A document's figure is the resident memory the read itself
took at its peak, as the probe measures it around the read ("--peak"), less
the same for a document with nothing in it (the code and tables every read
touches), over the entry's size: the probe's start and end touch some
megabytes of their own, which a large read's freed memory hides and a small
one's does not. The scaling row is the 40 MB document's figure over the
4 MB one's.

Run with a benchmark flag (--benchmark_min_time=...), as the test command
runs every benchmark once to keep it working, it takes files a tenth the
size and prints the rows without their goals: figures under a sanitizer say
nothing about memory."""
import os
import re
import subprocess
import sys
import tempfile

PROBE = "$<TARGET_FILE:zkprobe>"
RESOURCES = "@ZK_SOURCE_RESOURCES@"
MAGIC, KEY = "*HD*", "0xE7"
MB = 1 << 20


def peak_kib(args, stdin=None):
    """The command's peak resident size in KiB; exits on a failed command."""
    result = subprocess.run(["/usr/bin/time", "-v", PROBE] + args, stdin=stdin, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, timeout=600)
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
    if result.returncode != 0 or found is None:
        sys.exit(f"zkprobe {' '.join(args)} failed ({result.returncode}): {result.stderr[-2000:]}")
    return int(found.group(1))


def probe(args, stdin=None):
    result = subprocess.run([PROBE] + args, stdin=stdin, capture_output=True, timeout=600)
    if result.returncode != 0:
        sys.exit(f"zkprobe {' '.join(args)} failed ({result.returncode}): {result.stderr[-2000:]!r}")


def read_peak(args):
    """The resident bytes the probe's read took at its peak (its --peak line)."""
    result = subprocess.run([PROBE] + args + ["--peak"], capture_output=True, text=True, timeout=600)
    found = re.search(r"^peak_bytes=(\d+)$", result.stdout, re.MULTILINE)
    if result.returncode != 0 or found is None:
        sys.exit(f"zkprobe {' '.join(args)} --peak failed ({result.returncode}): {result.stderr[-2000:]}")
    return int(found.group(1))


def document_row(name, peak, base, size, goal, short):
    ratio = (peak - base) / size
    verdict = "" if short else f"  goal <= {goal}x: {'met' if ratio <= goal else 'MISSED'}"
    print(f"{name:<34} entry {size / 1e6:6.1f} MB  read peak {peak / MB:7.1f} MiB  "
          f"(empty document {base / MB:.1f} MiB)  peak_x_entry {ratio:5.2f}{verdict}")


def row(name, peak, base, size, goal, short):
    ratio = (peak - base) * 1024 / size
    verdict = "" if short else f"  goal <= {goal}x: {'met' if ratio <= goal else 'MISSED'}"
    print(f"{name:<34} file {size / 1e6:7.1f} MB  peak {peak / 1024:7.1f} MiB  "
          f"(start {base / 1024:.1f} MiB)  peak_x_file {ratio:5.2f}{verdict}")


def document(folder, name, entry_bytes):
    """A document file holding the real list of at least entry_bytes as the
    program saves one; answers its path and its entry's size."""
    listing = os.path.join(folder, name + ".xml")
    probe(["dravik-template-list", listing, "utf16", str(entry_bytes), RESOURCES])
    with open(listing, "rb") as f:
        text = f.read().decode("utf-16")
    os.remove(listing)
    path = os.path.join(folder, name + ".inv")
    with tempfile.TemporaryFile() as source:
        source.write(text.encode())
        source.seek(0)
        probe(["container-write", path, MAGIC, KEY], stdin=source)
    return path, 2 + len(text.encode("utf-16-le"))


def main():
    short = any(arg.startswith("--benchmark_") for arg in sys.argv[1:])
    scale = 10 if short else 1
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.access("/dev/shm", os.W_OK) else None) as folder:
        tiny = os.path.join(folder, "tiny.xml")
        with open(tiny, "w") as f:
            f.write("<a/>")
        base = peak_kib(["xml-check", tiny])
        for encoding in ("utf8", "utf16"):
            path = os.path.join(folder, f"list.{encoding}.xml")
            probe(["dravik-template-list", path, encoding, str(4 * MB // scale), RESOURCES])
            row(f"parameter list {encoding}, xml-check", peak_kib(["xml-check", path]), base,
                os.path.getsize(path), 4.0, short)

        empty = os.path.join(folder, "empty.inv")
        with tempfile.TemporaryFile() as source:
            source.write(b'<?xml version="1.0" encoding="UTF-8" ?>\n<DevParameterVector/>\n')
            source.seek(0)
            probe(["container-write", empty, MAGIC, KEY], stdin=source)
        empty_text = read_peak(["document-text", empty, MAGIC, KEY])
        empty_read = read_peak(["document-read", empty, MAGIC, KEY, "DevParameterVector"])
        growth = []
        for megabytes in (4, 40):
            path, entry = document(folder, f"document{megabytes}", megabytes * MB // scale)
            text = read_peak(["document-text", path, MAGIC, KEY])
            document_row(f"document {megabytes / scale:g} MB, document-text", text, empty_text, entry, 1.5, short)
            peak = read_peak(["document-read", path, MAGIC, KEY, "DevParameterVector"])
            document_row(f"document {megabytes / scale:g} MB, document-read", peak, empty_read, entry, 1.5, short)
            growth.append((peak - empty_read, entry))
            os.remove(path)
        memory = growth[1][0] / growth[0][0]
        size = growth[1][1] / growth[0][1]
        verdict = "" if short else f"  goal <= 11x: {'met' if memory <= 11 else 'MISSED'}"
        print(f"document 10x over 1x: entry {size:5.2f}x  peak {memory:5.2f}x{verdict}")


if __name__ == "__main__":
    main()
