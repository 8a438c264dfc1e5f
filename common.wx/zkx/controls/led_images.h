/*
 * Four XPM pictures of one round lamp, told apart by their colours alone. Each is 16 by 16 pixels
 * with 4 colours and 1 character per pixel: a space is transparent, # the rim, b the body and h a
 * highlight of 2 by 2 pixels at the upper left. The lamp fills the middle 12 by 12 pixels. A
 * change of shape has to be made in all four tables, or the lamp would seem to jump when its
 * colour changes.
 */
#pragma once

// The lamps of the LED control, 16 x 16 on a transparent ground.

static const char* const kLedOff[] = {
    "16 16 4 1",
    "  c None",
    "# c #404040",
    "b c #808080",
    "h c #D0D0D0",
    "                ",
    "                ",
    "     ######     ",
    "    #bbbbbb#    ",
    "   #bbbbbbbb#   ",
    "  #bbhhbbbbbb#  ",
    "  #bbhhbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "   #bbbbbbbb#   ",
    "    #bbbbbb#    ",
    "     ######     ",
    "                ",
    "                "
};

// Rim, body and highlight are a dark, a full and a pale red.
static const char* const kLedRed[] = {
    "16 16 4 1",
    "  c None",
    "# c #600000",
    "b c #E00000",
    "h c #FFA0A0",
    "                ",
    "                ",
    "     ######     ",
    "    #bbbbbb#    ",
    "   #bbbbbbbb#   ",
    "  #bbhhbbbbbb#  ",
    "  #bbhhbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "   #bbbbbbbb#   ",
    "    #bbbbbb#    ",
    "     ######     ",
    "                ",
    "                "
};

// The same three shades in green, over pixel rows equal to those of kLedOff.
static const char* const kLedGreen[] = {
    "16 16 4 1",
    "  c None",
    "# c #005000",
    "b c #00C000",
    "h c #A0FFA0",
    "                ",
    "                ",
    "     ######     ",
    "    #bbbbbb#    ",
    "   #bbbbbbbb#   ",
    "  #bbhhbbbbbb#  ",
    "  #bbhhbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "   #bbbbbbbb#   ",
    "    #bbbbbb#    ",
    "     ######     ",
    "                ",
    "                "
};

// Yellow mixes equal red and green in rim and body; the highlight adds some blue to turn paler.
static const char* const kLedYellow[] = {
    "16 16 4 1",
    "  c None",
    "# c #606000",
    "b c #E0E000",
    "h c #FFFFB0",
    "                ",
    "                ",
    "     ######     ",
    "    #bbbbbb#    ",
    "   #bbbbbbbb#   ",
    "  #bbhhbbbbbb#  ",
    "  #bbhhbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "  #bbbbbbbbbb#  ",
    "   #bbbbbbbb#   ",
    "    #bbbbbb#    ",
    "     ######     ",
    "                ",
    "                "
};

