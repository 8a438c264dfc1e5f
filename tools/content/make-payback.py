#!/usr/bin/env python3
"""Writes the payback add-on's choices and parameter overlays into custom1/
(or the folder given): three loads, two machines, two or three powers per
load, each choice naming its load's simulator document, a machine overlay
for its machine and power and a load overlay for its load.

    make-payback.py [FOLDER]
"""
import os
import sys

# Load key (text reference and folder), powers in kW, and the load's ramps
# (up, down in s) and frequency window (min, max in Hz).
LOADS = [
    ("pump", ["5.5", "7.5", "11"], (5.0, 8.0), (15.0, 50.0)),
    ("fan", ["3", "4"], (20.0, 30.0), (10.0, 50.0)),
    ("compressor", ["7.5", "15"], (3.0, 3.0), (25.0, 60.0)),
]
# Machine name, folder key, motor type (value text of 0x20170), efficiency
# guess for the rated current and the rated speed.
MACHINES = [
    ("Asynchronous", "asynchronous", 1, 0.86, 1460),
    ("Reluctance", "reluctance", 2, 0.91, 1500),
]
VOLTAGE = 400.0


def prop(key, kind, value):
    return f'<property key="{key}" type="{kind}" value="{value}"/>'


def parameter(index, *properties):
    return (f'    <parameter id="#{0x20000 | index:08X}"><property-map>' + "".join(properties) +
            "</property-map></parameter>\n")


def overlay(parameters):
    return "<CustomParameterVector>\n  <parameterlist>\n" + "".join(parameters) + \
        "  </parameterlist>\n</CustomParameterVector>\n"


def power_name(power):
    return power.replace(".", "_") + "kW"


def write(folder, name, text):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "custom1")
    choices = []
    for load, powers, ramps, window in LOADS:
        write(folder, f"loads/{load}.xml", overlay([
            parameter(0, prop("value", "double", window[0]), prop("value_2", "double", window[0])),
            parameter(1, prop("value", "double", window[1]), prop("value_2", "double", window[1])),
            parameter(2, prop("value", "double", ramps[0]), prop("value_2", "double", ramps[0])),
            parameter(3, prop("value", "double", ramps[1]), prop("value_2", "double", ramps[1])),
        ]))
        for machine, key, motor_type, efficiency, speed in MACHINES:
            for power in powers:
                watts = float(power) * 1000
                current = round(watts / (VOLTAGE * 1.732 * 0.85 * efficiency), 2)
                machine_file = f"machines/{key}_{power_name(power)}.xml"
                write(folder, machine_file, overlay([
                    parameter(327, prop("value", "double", watts), prop("value_2", "double", watts)),
                    parameter(326, prop("value", "double", current), prop("value_2", "double", current)),
                    parameter(329, prop("value", "double", speed), prop("value_2", "double", speed)),
                    parameter(368, prop("value", "long", motor_type), prop("value_2", "long", motor_type)),
                ]))
                choices.append(f'    <choice load="resource:Text|AOpenDlg|{load}" type="{machine}" '
                               f'power="{power}" file="{load}/@SIMULATOR@.inv" '
                               f'machineparameter="{machine_file}" loadparameter="loads/{load}.xml"/>\n')
    write(folder, "choices.xml", "<Amortisation>\n  <Choices>\n" + "".join(choices) + "  </Choices>\n</Amortisation>\n")
    # Every payback document starts from the same setpoint.
    write(folder, "customparameter.xml", overlay([
        parameter(6, prop("value", "double", 80.0), prop("value_2", "double", 80.0)),
    ]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
