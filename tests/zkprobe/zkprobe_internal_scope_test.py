"""internal-scope-read against dravik-emu over TCP: the recorder is
configured, started and polled through its states, the recording comes back
page by page (the sets of channels that are off dropped), and every sample
matches the emulator's formulas, oldest first with rising times. A page the
drive fails ends the transfer by the watchdog with E214's code, and Get Data
works again afterwards."""
import contextlib
import csv
import math
import os
import queue
import struct
import subprocess
import sys
import tempfile
import threading
import time

from probe_check import end_process, expect, finish, probe, run
from ziv_emulator import Emulator, serial_line, services, start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]

SAMPLES = 2000
STEP = 0.0001
WAVE_PERIOD = 250


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def sample_time(step, prescaler, age):
    return f32(step * prescaler * age)


def signal_wave(signal, age):
    return f32((signal + 1) * math.sin(2 * math.pi * age / WAVE_PERIOD) + signal)


def read(link, folder, channels, *words):
    out = os.path.join(folder, "samples.csv")
    answer = run("internal-scope-read", *link, "--channels", ",".join(map(str, channels)), "--export", out,
                 *words, text=True)
    rows = []
    if os.path.exists(out):
        with open(out) as samples:
            rows = [[float(v) for v in row] for row in csv.reader(samples)]
        os.remove(out)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr, rows


def check_samples(rows, channels, prescaler, what):
    used = [c for c in channels if c != 33]
    expect(len(rows) == SAMPLES, f"{what}: 2000 samples, got {len(rows)}")
    bad = []
    first = sample_time(STEP, prescaler, 0)
    for age, row in enumerate(rows):
        # The stamp keeps whole 100-ns ticks of the single-precision difference.
        seconds = math.floor(f32(sample_time(STEP, prescaler, age) - first) * 1e7) / 1e7
        if abs(row[0] - seconds) > 2e-7 or len(row) != 1 + len(used):
            bad.append((age, row))
            continue
        for column, signal in enumerate(used, start=1):
            if abs(row[column] - signal_wave(signal, age)) > 1e-6 * max(1.0, abs(row[column])):
                bad.append((age, row))
    expect(not bad, f"{what}: samples follow the formulas oldest first: {bad[:3]}")
    expect(all(b[0] > a[0] for a, b in zip(rows, rows[1:])), f"{what}: times rise")


def logged_page_requests(log):
    with open(log) as frames:
        return sum(1 for line in frames if " > " in line and " RD_PAGE " in line and " table=64 " in line)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() >= end:
            return False
        time.sleep(0.02)
    return True


def read_across_restart(folder, fixture):
    """The drive is stopped after some pages of the transfer and started
    again on the same line once the probe reported the watchdog's error.
    Answers the probe's exit status, lines and samples, the events in order,
    and the restarted drive's requests."""
    out = os.path.join(folder, "restart.csv")
    events = []
    with serial_line(folder) as (com3, line), contextlib.ExitStack() as children:
        # A paced line, so the transfer is still under way when the drive goes.
        first = children.enter_context(
            Emulator(emulator, folder, ["--serial", line], "--baud", "38400", "--fixture", fixture))
        reader = subprocess.Popen([probe, "internal-scope-read", "serial.ziv:COM3", "--settings", com3,
                                   "--channels", "9,8,33,33", "--record-again", "--export", out],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        children.callback(end_process, reader)
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(text.rstrip("\n")) for text in reader.stdout] + [lines.put(None)],
                         daemon=True).start()
        printed = []
        second = None
        try:
            if wait_for(lambda: logged_page_requests(first.log) >= 20, 120):
                events.append("stopped mid-transfer")
            first.stop()
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline:
                try:
                    text = lines.get(timeout=max(0.01, deadline - time.monotonic()))
                except queue.Empty:
                    break
                if text is None:
                    break
                printed.append(text)
                if text.startswith("error "):
                    events.append("watchdog")
                    break
            second = children.enter_context(
                Emulator(emulator, folder, ["--serial", line], "--baud", "0", "--fixture", fixture))
            code = reader.wait(timeout=120)
        except subprocess.TimeoutExpired:
            reader.kill()
            code = reader.wait()
        while (text := lines.get(timeout=10)) is not None:
            printed.append(text)
        errors = reader.stderr.read()
        frames = second.requests() if second else []
    rows = []
    if os.path.exists(out):
        with open(out) as samples:
            rows = [[float(v) for v in row] for row in csv.reader(samples)]
    return code, printed, errors, rows, events, frames


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    fixture = os.path.join(fixtures, "internal-scope.fixture")

    channels = [9, 8, 33, 33]
    emu, link = children.enter_context(start_tcp(emulator, folder, fixture))
    code, lines, errors, rows = read(link, folder, channels)
    frames = emu.requests()
    expect(code == 0 and lines == ["state 1", "state 2", "state 3", "state 5", "pages 375 dropped 2",
                                   "samples 2000 duration 0.1999"], f"a recording of two channels: {code} {lines} {errors}")
    check_samples(rows, channels, 1, "two channels")
    pages = [f for f in services(frames, "RD_PAGE") if f[3].get("table") == "64"]
    expect(len(pages) == 377, f"one request per page, dropped ones included: {len(pages)}")
    configs = [f for f in services(frames, "WR_RD_TABLE", 197) if f[3].get("mode") == "0"]
    expect([c[3].get("data", "")[:8] for c in configs] == ["00000000", "01000000"],
           f"configure, then start: {configs}")

    channels = [0, 32, 33, 12]
    emu, link = children.enter_context(start_tcp(emulator, folder, fixture))
    code, lines, errors, rows = read(link, folder, channels, "--prescaler", "4", "--trigger", "3",
                                     "--threshold", "0.5")
    emu.stop()
    expect(code == 0 and "pages 500 dropped 1" in lines and "samples 2000 duration 0.7996" in lines,
           f"three channels at prescaler 4: {code} {lines} {errors}")
    check_samples(rows, channels, 4, "prescaler 4")

    channels = [9, 8, 33, 33]
    emu, link = children.enter_context(start_tcp(emulator, folder, fixture, "--fail-page", "1:10"))
    code, lines, errors, rows = read(link, folder, channels)
    emu.stop()
    expect(code == 0 and lines[4:] == ["error 8", "retry", "pages 375 dropped 2", "samples 2000 duration 0.1999"],
           f"a lost page ends the transfer by the watchdog, the next one succeeds: {code} {lines} {errors}")
    check_samples(rows, channels, 1, "after the watchdog")

    code, lines, errors, rows, events, frames = read_across_restart(folder, fixture)
    expect(events == ["stopped mid-transfer", "watchdog"] and "error 8" in lines,
           f"the transfer ends by the watchdog once the drive is off: {events} {lines} {errors}")
    after = lines[lines.index("retry") + 1:] if "retry" in lines else []
    expect(code == 0 and after[-2:] == ["pages 375 dropped 2", "samples 2000 duration 0.1999"]
           and [s for s in after if s in ("state 1", "state 5")] == ["state 1", "state 5"],
           f"a new recording once the drive is on again: {code} {lines} {errors}")
    reads = [f for f in services(frames, "WR_RD_TABLE", 197) if f[3].get("mode") != "0"]
    configs = [f for f in services(frames, "WR_RD_TABLE", 197) if f[3].get("mode") == "0"]
    pages = [f for f in services(frames, "RD_PAGE") if f[3].get("table") == "64"]
    expect(reads and [c[3].get("data", "")[:8] for c in configs] == ["00000000", "01000000"] and len(pages) == 377,
           f"the restarted drive is polled, configured, started and read: {len(reads)} {configs} {len(pages)}")
    check_samples(rows, [9, 8, 33, 33], 1, "after the restart")

finish()
