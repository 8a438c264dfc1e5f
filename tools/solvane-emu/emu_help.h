/*
 * Holds the long help text as one string constant, kept apart from the short usage text that sits
 * beside the option parser. The text repeats defaults and ranges that the code enforces elsewhere,
 * so a change to an option's parsing has to be carried over here by hand.
 */
#pragma once

// What `solvane-emu --help` prints: every option with its default and what
// it does, as docs/drive-support-link.md describes them at length.

namespace solvane_emu {

// The compiler joins the adjacent literals into one string, so each printed line needs its own \n
// and a missing one runs two lines together. Descriptions start after 26 columns; an option too
// long for that, such as --wave, stands on a line of its own with its description below. Being
// inline, the constant can be included by several sources without clashing definitions. The limits
// worded here, such as a trip's fault counting from 1, match the ranges given to ParsePair in
// emu_options.cpp.
inline constexpr const char* kEmuHelp =
    "solvane-emu plays the Solvane drives of its fixtures, several on one line, on a pseudo-terminal\n"
    "or a serial line, speaking the protocol of docs/drive-support-link.md. It prints one line when\n"
    "ready and serves until SIGTERM or SIGINT.\n"
    "\n"
    "The line, one of:\n"
    "  --pty LINK              make a pseudo-terminal and a symbolic link LINK to it\n"
    "  --serial DEVICE         serve an existing terminal, such as one end of a socat pair\n"
    "\n"
    "The drives:\n"
    "  --fixture F             the drives' data from fixture file F; may be repeated, a later one\n"
    "                          overriding an earlier one (default: solvane-emu-fixtures/\n"
    "                          standard.fixture beside the program)\n"
    "  --baud N                answers keep the line's timing at N baud, 0 for no timing (default\n"
    "                          19200)\n"
    "  --log F                 a line per frame into file F (default: no log)\n"
    "  --wave A.B.C=sine:AMPL:PERIOD_MS\n"
    "                          parameter (A, B, C) of every drive that has it moves as a sine of\n"
    "                          that amplitude and period around the fixture's value (default: the\n"
    "                          fixture's waves); may be repeated\n"
    "\n"
    "Faults (default: none):\n"
    "  --silent-after N[:MS]   after N answers the line answers nothing more, or for MS ms\n"
    "  --silent-address A[:MS] the drive at address A answers nothing, or for MS ms from the start\n"
    "  --bad-crc-at N          the N-th answer carries a wrong checksum\n"
    "  --slow MS[:N]           every answer, or the first N, starts MS ms later\n"
    "  --refuse A:B            writes of parameter (A, B) answer 5 (refused) and change nothing\n"
    "  --trip A:FAULT          the drive at address A starts tripped with that fault (from 1)\n"
    "  --answer SVC=CODE       requests of the service (its code or log name) answer CODE with no\n"
    "                          payload\n"
    "  --new-serial-after-reopen\n"
    "                          each opening of the line anew adds one to the last digit of every\n"
    "                          drive's serial number\n"
    "\n"
    "  --help                  print this and exit\n";

} // namespace solvane_emu
