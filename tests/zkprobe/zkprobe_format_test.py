"""zkprobe's display texts of numbers and times, and its usage errors."""

from probe_check import failures, finish, run


cases = [
    (("format", "auto", "1234567"), "1 234 567"),
    (("format", "auto", "-1234.5"), "-1 234.5"),
    (("format", "auto", "1.5e10"), "15 E+009"),
    (("format", "auto", "nan"), ""),
    (("format", "auto", "-inf"), "-inf"),
    (("format", "auto", "1e-300"), "1 E-300"),
    (("format", "auto", "1.234567e-10"), "0.000 000 000 123 456 7"),
    (("format", "fixed", "3.14159", "2", "V"), "3.14 V"),
    (("format", "fixed", "1500", "0", "1/min"), "1500 [1/min]"),
    (("format", "fixed", "-0.0004", "2", ""), "0.00"),
    (("format", "time", "123450000"), "12.35 s"),
    (("format", "time", "-650000000"), "-1:05"),
    (("format", "time", "37256000000"), "1:02:06"),
]
for args, expected in cases:
    result = run(*args)
    if result.returncode != 0 or result.stdout.decode("utf-8") != expected + "\n":
        failures.append(f"{' '.join(args)}: {result.returncode} {result.stdout!r}, expected {expected!r}")

for args in [("format", "auto"), ("format", "auto", "1,5"), ("format", "fixed", "1", "x", "V"),
             ("format", "time", "1.5")]:
    if run(*args).returncode != 2:
        failures.append(f"{' '.join(args)}: not a usage error")

finish()
