"""The command-line contract of zkprobe: help, exit statuses, usage errors."""

from probe_check import expect, finish, run


result = run("help")
expect(result.returncode == 0, "help exits 0")
expect(b"usage: zkprobe" in result.stdout, "help prints the usage line")

result = run()
expect(result.returncode == 2, "no command is a usage error (2)")

result = run("no-such-command")
expect(result.returncode == 2, "an unknown command is a usage error (2)")
expect(b"unknown command" in result.stderr, "an unknown command is named on stderr")

finish()
