/*
 * These tables hold the status bar's connection lamp as XPM text: a header, four colour entries,
 * then 15 rows of pixels. All four pictures use the same pixel rows and differ only in the colours
 * given to L, the left lamp, and R, the right one. StatusBar::Lamp picks a table through
 * kConnectionLamps by state number and turns it into a bitmap the first time that state is shown.
 */
#pragma once

// The connection lamp of the status bar, one picture per state: two lamps
// side by side on a transparent ground.

static const char* const kConnectionLamp0[] = {
    "32 15 4 1",
    "  c None",
    "# c #000000",
    "L c #C0C0C0",
    "R c #C0C0C0",
    "                                ",
    "                                ",
    "       #####        #####       ",
    "      #LLLLL#      #RRRRR#      ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "      #LLLLL#      #RRRRR#      ",
    "       #####        #####       ",
    "                                ",
    "                                "
};

// The header reads 32 pixels wide, 15 high, 4 colours, 1 character per pixel; a row of another
// length or a missing row would break decoding. Here only the right lamp is lit, in red.
static const char* const kConnectionLamp1[] = {
    "32 15 4 1",
    "  c None",
    "# c #000000",
    "L c #C0C0C0",
    "R c #FF0000",
    "                                ",
    "                                ",
    "       #####        #####       ",
    "      #LLLLL#      #RRRRR#      ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "      #LLLLL#      #RRRRR#      ",
    "       #####        #####       ",
    "                                ",
    "                                "
};

// The left lamp is dark green and the right one grey. L and R need their own entries even where
// two colours agree, as in kConnectionLamp0, because the shared rows use both letters.
static const char* const kConnectionLamp2[] = {
    "32 15 4 1",
    "  c None",
    "# c #000000",
    "L c #00A000",
    "R c #C0C0C0",
    "                                ",
    "                                ",
    "       #####        #####       ",
    "      #LLLLL#      #RRRRR#      ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "      #LLLLL#      #RRRRR#      ",
    "       #####        #####       ",
    "                                ",
    "                                "
};

// Same as kConnectionLamp2 but for the brighter green of L, so swapping the two changes the left
// lamp alone.
static const char* const kConnectionLamp3[] = {
    "32 15 4 1",
    "  c None",
    "# c #000000",
    "L c #00FF00",
    "R c #C0C0C0",
    "                                ",
    "                                ",
    "       #####        #####       ",
    "      #LLLLL#      #RRRRR#      ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "    #LLLLLLLLL#  #RRRRRRRRR#    ",
    "     #LLLLLLL#    #RRRRRRR#     ",
    "      #LLLLL#      #RRRRR#      ",
    "       #####        #####       ",
    "                                ",
    "                                "
};

// The position is the state number, 0 to 3. StatusBar::Lamp uses the same number for its cache of
// four bitmaps, so a new state needs an entry here and a larger cache.
inline const char* const* const kConnectionLamps[] = {kConnectionLamp0, kConnectionLamp1, kConnectionLamp2, kConnectionLamp3};
