"""zkprobe command-string against Python's own splitting and the C library's
strtol, on the listed texts and on generated ones."""
import ctypes
import random

from probe_check import failures, finish, run

libc = ctypes.CDLL(None)
libc.strtol.restype = ctypes.c_long
libc.strtol.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int]


def expected(text):
    open_at = text.rfind("(")
    name = text[:open_at] if open_at >= 0 else ""
    arguments = []
    first = text.find("(")
    if first >= 0 and ")" in text[first + 1:]:
        inner = text[first + 1:][:text[first + 1:].rfind(")")]
        if inner:
            arguments = inner.split(",")
            while len(arguments) > 1 and arguments[-1] == "":
                arguments.pop()
    number = -1
    if len(arguments) == 1:
        raw = arguments[0].encode()
        end = ctypes.c_char_p()
        buffer = ctypes.create_string_buffer(raw)
        value = libc.strtol(buffer, ctypes.byref(end), 0)
        consumed = ctypes.cast(end, ctypes.c_void_p).value - ctypes.addressof(buffer)
        if consumed > 0 and -2**31 <= value < 2**31:
            number = value
    return [f"name={name}"] + [f"argument={a}" for a in arguments] + [f"long={number}"]


texts = ["Refresh()", "Open(5)", "Open(0x1F)", "Open(010)", "Open( 7 )", "Open(12ab)",
         "Open(0xFFFFFFFF)", "Open(-0x10)", "Open()", "Show(,,)", "Run(a(b),c)", "Refresh"]
rng = random.Random(29)
for _ in range(40):
    texts.append("".join(rng.choice("(),, 0x1F-+9a") for _ in range(rng.randint(0, 12))))

for text in texts:
    result = run("command-string", text, text=True)
    lines = result.stdout.split("\n")[:-1]
    if result.returncode != 0 or lines != expected(text):
        failures.append(f"{text!r}: zkprobe {lines} (exit {result.returncode}), expected {expected(text)}")

finish()
