"""Formulas evaluated by zkprobe against the same mathematics in python3's
math module; a math error in python (ValueError, OverflowError,
ZeroDivisionError) is NaN in a formula."""
import math
import subprocess

from probe_check import batch, failures, finish, probe

NAN = float("nan")


def guarded(function, *args):
    try:
        return function(*args)
    except (ValueError, OverflowError, ZeroDivisionError):
        return NAN


def divide(a, b):
    # Divisors within the smallest normal float of zero give NaN.
    return NAN if abs(b) <= 1.1754943508222875e-38 else a / b


def same(text, expected):
    try:
        actual = float(text)
    except ValueError:
        return False
    if math.isnan(expected):
        return math.isnan(actual)
    return math.isclose(actual, expected, rel_tol=1e-15, abs_tol=1e-300)


x = 0.3
values = [
    ("push 2|push 3|+", [], 2 + 3),
    ("push 2|push 3|-", [], 2 - 3),
    ("push 2|push 3|*", [], 2 * 3),
    ("push 2|push 3|/", [], divide(2, 3)),
    ("push 1|push 0|/", [], divide(1, 0)),
    ("push 1|push 1e-39|/", [], divide(1, 1e-39)),
    ("push 1|push 2e-38|/", [], divide(1, 2e-38)),
    ("push 2|push 0.5|pow", [], guarded(math.pow, 2, 0.5)),
    ("push 0|push -1|pow", [], guarded(math.pow, 0, -1)),
    ("push -8|push 0.3333333333333333|pow", [], guarded(math.pow, -8, 1 / 3)),
    ("push 10|push 400|pow", [], guarded(math.pow, 10, 400)),
    ("push 10|push -400|pow", [], guarded(math.pow, 10, -400)),
    (f"push {x}|sin", [], math.sin(x)),
    (f"push {x}|cos", [], math.cos(x)),
    (f"push {x}|tan", [], math.tan(x)),
    (f"push {x}|exp", [], math.exp(x)),
    ("push 1000|exp", [], guarded(math.exp, 1000)),
    ("push -1000|exp", [], guarded(math.exp, -1000)),
    (f"push {x}|ln", [], math.log(x)),
    ("push 0|ln", [], guarded(math.log, 0)),
    (f"push {x}|log", [], math.log10(x)),
    ("push -1|log", [], guarded(math.log10, -1)),
    (f"push {x}|sqrt", [], math.sqrt(x)),
    ("push -1|sqrt", [], guarded(math.sqrt, -1)),
    (f"push {x}|sqr", [], x * x),
    (f"push {x}|inv", [], divide(1, x)),
    ("push -2.5|abs", [], abs(-2.5)),
    ("pi", [], math.pi),
    ("e", [], math.e),
    ("pi|push 2|/|sin|e|ln|+", [], math.sin(math.pi / 2) + math.log(math.e)),
    ("push inf|sin", [], guarded(math.sin, math.inf)),
    ("push 2|push 5|swap|-", [], 5 - 2),
    ("push 1|push 9|clearstack|push 2", [], 2),
    ("push 1|push 2|pop", [], 1),
    ("push 3|popreg 5|pushreg 5|pushreg 5|*", [], 9),
    ("pushreg", [], 0),
    ("push", [], 0),
    ("errorvalue 7", [], 7),
    ("; a comment|PUSH 1|Sqr", [], 1),
    ("push 0.7|sin|push 0.7|cos|/|push 0.7|tan|-", [], math.sin(0.7) / math.cos(0.7) - math.tan(0.7)),
    ("pushvar 1|sqr|pushvar 2|sqr|+|sqrt", ["1=3", "2=4"], math.sqrt(3 * 3 + 4 * 4)),
    ("pushvar 0x20005|pushvar 0x20005:limit_hi|/", ["0x20005=1.5", "0x20005:limit_hi=0.25"], 1.5 / 1.5),
    ("pushvar 0x20006:limit_hi|pushvar 0x20007|/", ["0x20006:limit_hi=1.5", "0x20007=0.25"], 1.5 / 0.25),
    ("push 3|popvar 010|pushvar 8|pushvar 8|*", ["8=1"], 9),
]
# Every formula runs in one zkprobe process.
answers = batch([["rpn", formula, *assignments] for formula, assignments, _ in values])
for (formula, assignments, expected), (status, output) in zip(values, answers):
    output = output.strip()
    if status != 0 or not same(output, expected):
        failures.append(f"{formula!r} {assignments}: got {output!r} (exit {status}), python gives {expected!r}")

errors = [
    ("pop", [], "eval-error"),
    ("errorvalue -1|pop", [], "eval-error"),
    ("push 2|call 3", [], "eval-error"),
    ("push 2|ret", [], "eval-error"),
    ("pushreg 32", [], "eval-error"),
    ("push 0.5|spline 0", [], "eval-error"),
    ("popvar 5", ["5=1"], "eval-error"),
    ("push 1|popvar 6", ["5=1"], "eval-error"),
    ("push 1 push 2", [], "parse-error line=1 col=8"),
    ("push 1|foo", [], "parse-error line=2 col=1"),
    ("push 1| foo", [], "parse-error line=2 col=2"),
    ("push 5 ; comment", [], "parse-error line=1 col=8"),
    ("push 1,5", [], "parse-error line=1 col=7"),
    ("pushvar speed", [], "parse-error line=1 col=9"),
    ("pushvar " + "7" * 256, [], "parse-error line=1 col=9"),
]
answers = batch([["rpn", formula, *assignments] for formula, assignments, _ in errors])
for (formula, assignments, expected), (status, output) in zip(errors, answers):
    output = output.strip()
    if status != 1 or output != expected:
        failures.append(f"{formula!r}: got {output!r} (exit {status}), expected {expected!r}")

result = subprocess.run([probe, "spline", "0;0|1;2|2;4", "7"], capture_output=True, timeout=30)
if not same(result.stdout.decode().strip(), 14.0):
    failures.append(f"spline continues a straight line: {result.stdout!r}")
result = subprocess.run([probe, "spline", "1;2|x", "1"], capture_output=True, timeout=30)
if result.returncode != 1 or result.stdout.decode().strip() != "refused":
    failures.append(f"spline refuses bad points: {result.stdout!r}")

finish()
