"""zkprobe sim-run: the built-in drive on a stepped clock against a model of
its cycle, its ramp and its motor computed here from the motor data."""
import math

from probe_check import expect, finish, run

MOTOR = "50,1450,400,10,4000,0.8,1"


def sim(*args):
    result = run("sim-run", *args)
    lines = result.stdout.decode().splitlines()
    rows = []
    for line in lines:
        fields = dict(part.split("=", 1) for part in line.split())
        rows.append({key: float(value) for key, value in fields.items()})
    return result.returncode, rows


def at(rows, t):
    return next(row for row in rows if abs(row["t"] - t) < 1e-9)


def motor_model(f_n, n_n, u_n, i_n, p_n, cos_phi):
    """Pole pairs, active and magnetising current and rated torque of an
    induction motor, as the simulator derives them."""
    pole_pairs = 1
    if f_n < n_n * 12 / 60:
        while f_n > (pole_pairs + 1) * n_n / 60:
            pole_pairs += 1
    apparent = f_n / (n_n * pole_pairs / 60) * p_n * 1.1
    active = 0.5 * apparent / (math.sqrt(3) * u_n) + 0.5 * cos_phi * i_n
    magnetising = math.sqrt(max(0.0, i_n * i_n - active * active))
    return pole_pairs, active, magnetising, p_n / (n_n * 2 * math.pi / 60)


# The demonstration cycle: 2 s start, 1 s standstill, 1 s at target 0, then
# forward to f_N at 50 Hz per 3 s.
status, rows = sim("20", "--motor", MOTOR)
expect(status == 0, f"sim-run exits {status}")
expect([row["t"] for row in rows] == [i / 2 for i in range(41)], "one line per 500 ms from 0 to 20 s")
for row in rows:
    t = row["t"]
    state = 0 if t < 2 else 2 if t < 3 else 3
    if t < 19:
        expect(row["state"] == state, f"state {row['state']} at {t}, not {state}")
    forward = min(50.0, max(0.0, (t - 4) * 50 / 3)) if t < 8 else None
    if forward is not None:
        expect(abs(row["f"] - forward) < 0.01, f"f={row['f']} at {t}, not {forward}")
expect(at(rows, 19.0)["state"] == 2, "standstill again after the stop")
expect(abs(at(rows, 14.5)["f"] + 50) < 0.01, "reversed to -f_N")

# At f_N, steady: rated voltage, the load curve's rated torque with its noise
# and the current of the motor model.
_, active, magnetising, torque_n = motor_model(50, 1450, 400, 10, 4000, 0.8)
steady = at(rows, 7.5)
expect(abs(steady["U"] - 400) < 0.01, f"U={steady['U']} at f_N")
expect(torque_n * 1.005 - 0.002 <= steady["T"] <= torque_n * 1.015 + 0.002, f"T={steady['T']}, rated {torque_n}")
ratio = steady["T"] / torque_n
lowest = math.hypot(magnetising, active * 1.005) + 0.05
highest = math.hypot(magnetising, active * 1.015) + 0.15
expect(lowest - 0.002 <= steady["I"] <= highest + 0.002, f"I={steady['I']} not in [{lowest}, {highest}]")

# Remote with run: running as in the cycle, the frequency follows the
# setpoint and the motor is fed: the voltage of the frequency, at least the
# magnetising current.
status, rows = sim("3", "--remote", "--run", "--setpoint", "50", "--motor", MOTOR)
expect(status == 0, "remote run exits 0")
for row in rows[1:]:
    f = min(25.0, row["t"] * 50 / 3)
    expect(row["state"] == 3, f"remote state {row['state']} at {row['t']}")
    expect(abs(row["f"] - f) < 0.01, f"remote f={row['f']} at {row['t']}")
    expect(abs(row["U"] - ((400 - 4) * f / 50 + 4)) < 0.01, f"remote U={row['U']} at {row['t']}")
    expect(row["I"] >= magnetising and row["T"] > 0, f"remote I, T at {row['t']}: {row}")

# No motor data: every value a finite number through the whole cycle.
status, rows = sim("20")
expect(status == 0 and len(rows) == 41, "sim-run without motor data")
expect(all(math.isfinite(value) for row in rows for value in row.values()), "values finite without motor data")
status, rows = sim("20", "--motor", "0,0,0,0,0,0,1")
expect(status == 0 and all(math.isfinite(v) for row in rows for v in row.values()), "values finite with zeros")

for bad in (["x"], ["-1"], ["1", "--motor", "1,2,3"], ["1", "--setpoint"], ["1", "--fast"]):
    expect(run("sim-run", *bad).returncode == 2, f"usage error for {bad}")

finish()
