"""selfcom-run against dravik-emu over TCP: the self-commissioning wizard's
model on a drive that runs through, pauses, faults, refuses the start,
is cancelled while running, asks for a second pass, rates no signal
quality, or faults with or without usable results."""
import os
import sys
import tempfile

from probe_check import expect, finish, run
from ziv_emulator import services, start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]


def selfcom(fixture, *words, options=()):
    """The probe's lines and the emulator's requests of one run."""
    with start_tcp(emulator, folder, os.path.join(fixtures, fixture), *options) as (emu, link):
        answer = run("selfcom-run", *link, *words, timeout=120, text=True)
        return answer.returncode, answer.stdout.splitlines(), answer.stderr, emu.requests()


def commands(frames, word):
    """The command words written to table 83 as hex payloads equal to word."""
    return [f for f in services(frames, "WR_RD_TABLE", 83) if f[3].get("data") == word]


def starts(frames):
    return services(frames, "WR_RD_TABLE", 121)


with tempfile.TemporaryDirectory() as folder:
    code, lines, errors, frames = selfcom("selfcom-ok.fixture", "--next", "--level", "4")
    expect(code == 0 and lines[-1:] == ["end finish"], f"ok finishes: {code} {lines} {errors}")
    pages = [line for line in lines if line.startswith("page ")]
    expect(pages == ["page Intro", "page Config", "page Release", "page Standstill", "page Start",
                     "page ProcessActivate", "page ProcessActive", "page ProcessReset", "page Done"],
           f"the pages in order: {lines}")
    expect("queue start" in lines and "page ProcessActive" in lines and "page Done" in lines,
           f"started, running, done: {lines}")
    expect('rating 3 "Reduced sensorless signal quality.\\nTry PMSM Isotropy Mode if unsatisfactory."' in lines,
           f"the rating: {lines}")
    expect('figures " 3     |    " " 95.12%    |    " " 3.10%"' in lines, f"the figures at level 4: {lines}")
    identified = [line for line in lines if line.startswith("identified ")]
    expect(identified == ["identified 0x20005", "identified 0x20002", "identified 0x2014A"],
           f"the identified parameters sorted, the foreign number left out: {lines}")
    expect(len(starts(frames)) == 1, f"one start: {starts(frames)}")

    code, lines, errors, frames = selfcom("selfcom-ok.fixture", "--next", "--level", "3")
    expect(code == 0 and not any(line.startswith("figures ") for line in lines),
           f"no figures below level 4: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-pmsm.fixture", "--next", "--level", "4")
    expect(code == 0 and lines[-1:] == ["end finish"] and "notice PMSM" in lines and
           not any(line.startswith(("rating ", "figures ")) for line in lines) and
           [line for line in lines if line.startswith("identified ")] ==
           ["identified 0x20005", "identified 0x20002", "identified 0x2014A"],
           f"rating -1: the self-start notice, no rating, the parameters still listed: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-pause.fixture", "--next")
    expect(code == 0 and lines[-1:] == ["end finish"] and "page Paused" in lines,
           f"the pause is confirmed and the run finishes: {code} {lines} {errors}")
    expect(len(commands(frames, "0d000000")) == 1 and lines.count("queue continue") == 1,
           f"exactly one continue: {commands(frames, '0d000000')} {lines}")

    code, lines, errors, frames = selfcom("selfcom-fault.fixture", "--next")
    expect(code == 0 and "page Error" in lines and lines[-1:] == ["end cancel"] and "page Done" not in lines,
           f"a fault gives Error: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-ok.fixture", "--next", options=("--answer", "121=49"))
    expect(code == 0 and "page Error" in lines and
           'error-text "ERROR:\\nThe Inverter Self Commissioning cannot be activated."' in lines,
           f"a refused start: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-release-missing.fixture", "--until", "Release", "--next")
    expect(code == 0 and 'status " Please assert the release input! " ffd700' in lines and "next off" in lines,
           f"the release missing: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-ok.fixture", "--next", "--cancel-on", "ProcessActive")
    expect(code == 0 and "queue stop" in lines and len(commands(frames, "0c000000")) == 1 and
           "stop-failed" not in lines and lines[-1:] == ["end cancel"],
           f"Cancel stops the running process: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-ok.fixture", "--next", "--cancel-on", "ProcessActive",
                                          options=("--answer", "83=3"))
    expect(code == 0 and "stop-failed" in lines and lines[-1:] == ["end cancel"],
           f"a refused stop is told: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-rating366.fixture", "--next")
    expect(code == 0 and lines[-1:] == ["end finish"] and lines.count("second-pass") == 1,
           f"366 asks for a second pass: {code} {lines} {errors}")
    expect(len(starts(frames)) == 2 and lines.count("page Config") == 2, f"two passes: {starts(frames)} {lines}")

    code, lines, errors, frames = selfcom("selfcom-fault-done.fixture", "--next")
    error_at = lines.index("page Error") if "page Error" in lines else len(lines)
    expect(code == 0 and "page Done" in lines[error_at:] and lines[-1:] == ["end finish"],
           f"a finished process reaches Done through Error: {code} {lines} {errors}")

    code, lines, errors, frames = selfcom("selfcom-fault-results.fixture", "--next")
    error_at = lines.index("page Error") if "page Error" in lines else len(lines)
    expect(code == 0 and "page Done" not in lines and
           [line for line in lines[error_at:] if line.startswith("identified ")] ==
           ["identified 0x20005", "identified 0x20002", "identified 0x2014A"] and lines[-1:] == ["end cancel"],
           f"usable results listed on the Error page: {code} {lines} {errors}")

finish()
