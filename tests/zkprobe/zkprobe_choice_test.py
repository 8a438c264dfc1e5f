"""zkprobe choice: the shown text, the entries a choice popup offers and the one selected, for
value tables with limits, lists with start keys and bad input."""
import json
import subprocess

from probe_check import failures, finish, probe

US = "\x1f"
cases = [
    ({"value_table": f"0:Off{US}1:On{US}2:Auto", "limit_hi": 1, "value": 2},
     ["text=2: Auto", "entry=0: Off", "entry=1: On", "entry=2:", "selected=2"]),
    ({"choice_list": "Auto,Manual,Off", "choice_start_key": "m", "value": 2},
     ["text=Off", "entry=Auto", "entry=Manual", "entry=Off", "selected=1"]),
    ({"choice_list": "\"a,b\",Ωmega", "choice_start_key": "ω"}, ["text=a,b", "entry=a,b", "entry=Ωmega", "selected=1"]),
    ({"value": "12"}, ["text=", "entry=12", "selected=12"]),
]
for properties, expected in cases:
    result = subprocess.run([probe, "choice", json.dumps(properties)], capture_output=True, text=True, timeout=30)
    lines = result.stdout.split("\n")[:-1]
    if result.returncode != 0 or lines != expected:
        failures.append(f"{properties}: {lines} (exit {result.returncode}), expected {expected}")

for bad in ["[1]", "{\"value\": 1.5}", "{\"value\": 4294967296}", "not json"]:
    result = subprocess.run([probe, "choice", bad], capture_output=True, text=True, timeout=30)
    if result.returncode != 2:
        failures.append(f"{bad!r} exits {result.returncode}, not 2")

finish()
