"""DriveSupportWrapper.so as a file: it exports exactly its 22 entries and
DsSetDevicePath, the build puts it and eight real copies beside the program,
and the test build lacks ReadDriveVariables alone. Arguments: the program's
folder, the folder of the test build."""
import os
import subprocess
import sys

folder, without_folder = sys.argv[1], sys.argv[2]
failures = []
ENTRIES = {"InitializeDriveSupport", "UpdateComms", "EnableCommunication", "DisableCommunication",
           "ReadDLLVersionNumber", "ReadDriveID", "ReadDriveSerialNumber", "ReadDriveInfo", "ReadDriveStatus",
           "UpgradeDriveFirmware", "GetProgress", "ReadParameterListFromDrive", "WriteParameterListToDrive",
           "ReadUserParameterFromDrive", "ReadSingleParameterFromDrive", "WriteSingleParameterToDrive",
           "RestoreDefaultParamSet", "RunDrive", "StopDrive", "ResetDrive", "SetDriveSpeedRef", "ReadDriveVariables",
           "DsSetDevicePath"}


def exported(path):
    listing = subprocess.run(["nm", "-D", "--defined-only", path], capture_output=True, text=True, check=True)
    return sorted(line.split()[-1] for line in listing.stdout.splitlines() if line.strip())


library = os.path.join(folder, "DriveSupportWrapper.so")
names = exported(library)
if names != sorted(ENTRIES):
    failures.append(f"DriveSupportWrapper.so exports {names}")
copies = [os.path.join(folder, f"DriveSupportWrapper.{n}.so") for n in range(1, 9)]
for copy in copies:
    if not os.path.isfile(copy) or os.path.islink(copy):
        failures.append(f"{copy} is no real file")
if len({os.stat(path).st_ino for path in [library, *copies] if os.path.exists(path)}) != 9:
    failures.append("the copies are not nine files")
lacking = exported(os.path.join(without_folder, "DriveSupportWrapper.so"))
if lacking != sorted(ENTRIES - {"ReadDriveVariables"}):
    failures.append(f"the test build exports {lacking}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
