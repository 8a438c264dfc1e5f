"""serial-echo against a socat pseudo-terminal pair: the probe opens COM7
through the port map of a settings file made here, and a python3 echo on
the other end sends back what it gets."""
import fcntl
import os
import subprocess
import tempfile
import select
import threading
import time
import tty

from probe_check import end_process, expect, finish, run


def echo(fd, stop):
    while not stop.is_set():
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            os.write(fd, os.read(fd, 256).upper())


with tempfile.TemporaryDirectory() as folder:
    port_a, port_b = os.path.join(folder, "ttyA"), os.path.join(folder, "ttyB")
    config = os.path.join(folder, "config")
    os.mkdir(config)
    with open(os.path.join(config, "dravikpc.conf"), "w") as settings:
        settings.write(f"[Ports]\nCOM7={port_a}\nCOM8={os.path.join(folder, 'gone')}\n")
    env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=folder)

    socat = subprocess.Popen(["socat", f"pty,raw,echo=0,link={port_a}", f"pty,raw,echo=0,link={port_b}"])
    stop = threading.Event()
    try:
        for _ in range(2000):
            if os.path.exists(port_a) and os.path.exists(port_b):
                break
            time.sleep(0.01)
        peer_fd = os.open(port_b, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(peer_fd)
        peer = threading.Thread(target=echo, args=(peer_fd, stop))
        peer.start()

        answer = run("serial-echo", "COM7", "115200", "hello port", env=env, text=True)
        expect(answer.returncode == 0, f"the echo answers ({answer.stderr.strip()})")
        expect(answer.stdout == "HELLO PORT\n", f"the answer is printed: {answer.stdout!r}")

        with open(port_a, "rb+", buffering=0) as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            busy = run("serial-echo", "COM7", "9600", "x", env=env, text=True)
            expect(busy.returncode == 1 and "in use" in busy.stderr, f"a held port is in use: {busy.stderr!r}")

        stop.set()
        peer.join()
        os.close(peer_fd)
        silent = run("serial-echo", "COM7", "9600", "anyone?", env=env, text=True)
        expect(silent.returncode == 1 and "time-out" in silent.stderr, f"no answer is a time-out: {silent.stderr!r}")
    finally:
        stop.set()
        end_process(socat)

    for args, code, what in [
        (["COM8", "9600", "x"], 1, "a mapped device that is gone"),
        (["COM9000", "9600", "x"], 1, "a port the map does not know"),
        (["COM7", "12345", "x"], 1, "a baud rate the line cannot take"),
        (["LPT1", "9600", "x"], 2, "a name that is no port"),
        (["COM7", "fast", "x"], 2, "a baud rate that is no number"),
        (["COM7", "9600"], 2, "no text"),
    ]:
        result = run("serial-echo", *args, env=env, text=True)
        expect(result.returncode == code, f"{what}: exit {code}, not {result.returncode}")

finish()
