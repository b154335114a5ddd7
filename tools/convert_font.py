#!/usr/bin/env python3
"""Converts the Terminus 8 x 14 console font into the program's code-page-437
font table (src/platform/font_data.cpp).

Run once by hand, not at build time:

    python3 tools/convert_font.py \
        /usr/share/consolefonts/Uni2-Terminus14.psf.gz src/platform/font_data.cpp

The font file comes with Debian's console-setup-linux package. Each of the 256
codes is looked up in the font's Unicode table. The font folds some characters
onto others (double box lines onto single ones, the filled triangles onto
arrows) and lacks a few; those glyphs are drawn here, so that every character
has a glyph of its own and the screen can be read back as text by matching
glyphs.
"""

import gzip
import struct
import sys

ROWS = 14
WIDTH = 8
CENTRE_COLUMN = 3  # where the font's single vertical box line runs
CENTRE_ROW = 6     # where the font's single horizontal box line runs

# The graphic symbols that code page 437 shows for the control codes 1..31;
# code 0 is shown as a space.
CONTROL_SYMBOLS = [
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8,
    0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA,
    0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191,
    0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
HOUSE = 0x2302  # code 127


def cp437_to_unicode():
    """The Unicode code point of each of the 256 codes; 128..255 as the cp437
    codec has them (170 is the not sign, 169 the reversed one)."""
    upper = bytes(range(128, 256)).decode("cp437")
    table = [0x20] + CONTROL_SYMBOLS + list(range(32, 127)) + [HOUSE]
    table += [ord(ch) for ch in upper]
    assert len(table) == 256
    return table


def read_psf(path):
    """Returns (glyphs, unicode -> glyph index) of a PSF 1 or PSF 2 font."""
    with (gzip.open(path) if path.endswith(".gz") else open(path, "rb")) as source:
        data = source.read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        if not mode & 0x06:
            sys.exit("font has no Unicode table")
        offset, length, width = 4, height, 8
        raw = data[offset + count * height:]
        entries = split_psf1_table(struct.unpack("<%dH" % (len(raw) // 2), raw[:len(raw) // 2 * 2]))
    elif data[:4] == b"\x72\xb5\x4a\x86":
        (_, offset, flags, count, length, height, width) = struct.unpack("<7I", data[4:32])
        if not flags & 0x01:
            sys.exit("font has no Unicode table")
        entries = split_psf2_table(data[offset + count * length:])
    else:
        sys.exit("not a PSF font: " + path)
    if (width, height) != (WIDTH, ROWS) or length != ROWS:
        sys.exit("expected an 8 x 14 font, found %d x %d" % (width, height))
    glyphs = [tuple(data[offset + i * length:offset + (i + 1) * length]) for i in range(count)]
    lookup = {}
    for index, code_points in enumerate(entries[:count]):
        for cp in code_points:
            lookup.setdefault(cp, index)
    return glyphs, lookup


def split_psf1_table(table):
    """Single code points of each glyph; sequences (after 0xFFFE) are skipped."""
    entries, current, in_sequence = [], [], False
    for value in table:
        if value == 0xFFFF:
            entries.append(current)
            current, in_sequence = [], False
        elif value == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            current.append(value)
    return entries


def split_psf2_table(raw):
    """Single code points of each glyph of a UTF-8 PSF 2 table."""
    entries = []
    for entry in raw.split(b"\xff")[:-1]:
        singles = entry.split(b"\xfe")[0]
        entries.append([ord(ch) for ch in singles.decode("utf-8")])
    return entries


def picture(*lines):
    """A glyph from rows of '#' and '.', placed from the top; missing rows blank."""
    rows = [int(line.replace("#", "1").replace(".", "0"), 2) for line in lines]
    return tuple(rows + [0] * (ROWS - len(rows)))


def inverted(glyph):
    return tuple(row ^ 0xFF for row in glyph)


def alternating(even, odd):
    return tuple(even if row % 2 == 0 else odd for row in range(ROWS))


def box_glyph(up, down, left, right):
    """A box-drawing glyph from the weight (0 none, 1 single, 2 double) of its
    four arms. A single arm is a one-pixel line through the centre; a double arm
    is the outline of a three-pixel band, so that double lines join without gaps
    and cross single lines cleanly."""
    half_vertical = 1 if 2 in (up, down) else 0
    half_horizontal = 1 if 2 in (left, right) else 0
    cx, cy = CENTRE_COLUMN, CENTRE_ROW
    shape = set()

    def spread(weight):
        return range(-1, 2) if weight == 2 else range(1)

    def vertical_arm(weight, rows):
        if weight:
            shape.update((cx + d, y) for y in rows for d in spread(weight))

    def horizontal_arm(weight, columns):
        if weight:
            shape.update((x, cy + d) for x in columns for d in spread(weight))

    # Each arm reaches past the centre far enough to cover the arms across it.
    vertical_arm(up, range(0, cy + half_horizontal + 1))
    vertical_arm(down, range(cy - half_horizontal, ROWS))
    horizontal_arm(left, range(0, cx + half_vertical + 1))
    horizontal_arm(right, range(cx - half_vertical, WIDTH))

    def filled(x, y):
        # Outside the cell counts as filled: an arm runs on into the next cell.
        return not (0 <= x < WIDTH and 0 <= y < ROWS) or (x, y) in shape

    pixels = {(x, y) for (x, y) in shape
              if not all(filled(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))}
    # A single line crossing a double band runs straight through it.
    if up == down == 1:
        pixels.update((cx, y) for y in range(ROWS))
    if left == right == 1:
        pixels.update((x, cy) for x in range(WIDTH))
    rows = [0] * ROWS
    for (x, y) in pixels:
        rows[y] |= 0x80 >> x
    return tuple(rows)


# Arm weights (up, down, left, right) of the box-drawing codes 179..218.
BOX_ARMS = {
    179: (1, 1, 0, 0), 180: (1, 1, 1, 0), 181: (1, 1, 2, 0), 182: (2, 2, 1, 0),
    183: (0, 2, 1, 0), 184: (0, 1, 2, 0), 185: (2, 2, 2, 0), 186: (2, 2, 0, 0),
    187: (0, 2, 2, 0), 188: (2, 0, 2, 0), 189: (2, 0, 1, 0), 190: (1, 0, 2, 0),
    191: (0, 1, 1, 0), 192: (1, 0, 0, 1), 193: (1, 0, 1, 1), 194: (0, 1, 1, 1),
    195: (1, 1, 0, 1), 196: (0, 0, 1, 1), 197: (1, 1, 1, 1), 198: (1, 1, 0, 2),
    199: (2, 2, 0, 1), 200: (2, 0, 0, 2), 201: (0, 2, 0, 2), 202: (2, 0, 2, 2),
    203: (0, 2, 2, 2), 204: (2, 2, 0, 2), 205: (0, 0, 2, 2), 206: (2, 2, 2, 2),
    207: (1, 0, 2, 2), 208: (2, 0, 1, 1), 209: (0, 1, 2, 2), 210: (0, 2, 1, 1),
    211: (2, 0, 0, 1), 212: (1, 0, 0, 2), 213: (0, 1, 0, 2), 214: (0, 2, 0, 1),
    215: (2, 2, 1, 1), 216: (1, 1, 2, 2), 217: (1, 0, 1, 0), 218: (0, 1, 0, 1),
}

HALF = ROWS // 2

# Glyphs drawn here: the block elements (shades at 1/4, 1/2 and 3/4 density),
# symbols the font lacks, and the filled triangles, which the font shows as
# arrows (the same glyphs as codes 24 and 25).
DRAWN = {
    176: alternating(0x88, 0x22),
    177: alternating(0xAA, 0x55),
    178: alternating(0x77, 0xDD),
    219: tuple([0xFF] * ROWS),
    220: tuple([0x00] * HALF + [0xFF] * (ROWS - HALF)),
    221: tuple([0xF0] * ROWS),
    222: tuple([0x0F] * ROWS),
    223: tuple([0xFF] * HALF + [0x00] * (ROWS - HALF)),
    3: picture("........", "........", "........", "........",
               ".##.##..",
               "#######.",
               "#######.",
               "#######.",
               ".#####..",
               "..###...",
               "...#...."),
    5: picture("........", "........", "........",
               "..###...",
               "..###...",
               "##.#.##.",
               "#######.",
               "#######.",
               "##.#.##.",
               "...#....",
               ".#####.."),
    6: picture("........", "........", "........",
               "...#....",
               "..###...",
               ".#####..",
               "#######.",
               "#######.",
               "##.#.##.",
               "...#....",
               ".#####.."),
    9: picture("........", "........", "........", "........",
               "..####..",
               ".#....#.",
               ".#....#.",
               ".#....#.",
               ".#....#.",
               "..####.."),
    11: picture("........", "........", "........",
                "...####.",
                ".....##.",
                "....#.#.",
                ".###..#.",
                "#...#...",
                "#...#...",
                "#...#...",
                ".###...."),
    12: picture("........", "........",
                "..###...",
                ".#...#..",
                ".#...#..",
                ".#...#..",
                "..###...",
                "...#....",
                ".#####..",
                "...#....",
                "...#...."),
    13: picture("........", "........",
                "...#....",
                "...##...",
                "...#.#..",
                "...#..#.",
                "...#....",
                "...#....",
                ".###....",
                "####....",
                ".##....."),
    14: picture("........", "........",
                "..#####.",
                "..#####.",
                "..#...#.",
                "..#...#.",
                "..#...#.",
                "..#...#.",
                ".##..##.",
                "###.###.",
                "##..##.."),
    16: picture("........", "........", "........",
                "#.......",
                "###.....",
                "#####...",
                "#######.",
                "#####...",
                "###.....",
                "#......."),
    17: picture("........", "........", "........",
                "......#.",
                "....###.",
                "..#####.",
                "#######.",
                "..#####.",
                "....###.",
                "......#."),
    22: picture("........", "........", "........", "........",
                "........", "........", "........", "........",
                "#######.",
                "#######.",
                "#######."),
    30: picture("........", "........", "........", "........",
                "...#....",
                "..###...",
                "..###...",
                ".#####..",
                ".#####..",
                "#######."),
    31: picture("........", "........", "........", "........",
                "#######.",
                ".#####..",
                ".#####..",
                "..###...",
                "..###...",
                "...#...."),
}
DRAWN.update({code: box_glyph(*arms) for code, arms in BOX_ARMS.items() if 2 in arms})

# The inverse bullet and inverse circle: the glyph of another code, inverted.
INVERSE_OF = {8: 7, 10: 9}

BLANK_CODES = (0, 32, 255)


def build_table(glyphs, lookup, unicode_of):
    font = [None] * 256
    for code in range(256):
        if code in DRAWN:
            font[code] = DRAWN[code]
        elif code in INVERSE_OF:
            continue  # filled in below, from a glyph that may be drawn itself
        elif unicode_of[code] in lookup:
            font[code] = glyphs[lookup[unicode_of[code]]]
        else:
            sys.exit("the font has no glyph for code %d (U+%04X)" % (code, unicode_of[code]))
    for code, original in INVERSE_OF.items():
        font[code] = inverted(font[original])
    return font


def check_table(font, lookup, glyphs, unicode_of):
    # The drawn double lines must meet the font's own single lines.
    for code, arms in BOX_ARMS.items():
        if 2 not in arms and box_glyph(*arms) != glyphs[lookup[unicode_of[code]]]:
            sys.exit("box-drawing layout does not match the font at code %d" % code)
    owner = {}
    for code, glyph in enumerate(font):
        if code in BLANK_CODES:
            if any(glyph):
                sys.exit("code %d should be blank" % code)
            continue
        if glyph in owner:
            sys.exit("codes %d and %d have the same glyph" % (owner[glyph], code))
        owner[glyph] = code


def comment_for(code, cp):
    # The character stands in quotes so that no comment ends in a backslash.
    shown = "   " if cp in (0x20, 0xA0) else "'%s'" % chr(cp)
    origin = " (drawn)" if code in DRAWN or code in INVERSE_OF else ""
    return "// %3d %s U+%04X%s" % (code, shown, cp, origin)


def write_source(path, font, unicode_of, source_name):
    lines = [
        "// The 8 x 14 code-page-437 font and the Unicode character of each code.",
        "// Generated by tools/convert_font.py from the Terminus Font (%s);" % source_name,
        "// do not edit by hand. The font is a Modified Version of the Terminus Font,",
        "// Copyright (c) 2010 Dimitar Toshkov Zhekov, licensed under the SIL Open Font",
        "// License 1.1 (see third_party/terminus/OFL.txt). Glyphs marked \"drawn\" are",
        "// drawn by the converter. Regenerate with (the font comes with Debian's",
        "// console-setup-linux package):",
        "//   python3 tools/convert_font.py /usr/share/consolefonts/%s" % source_name
        + " src/platform/font_data.cpp",
        "#include \"platform/font.h\"",
        "",
        "namespace platform {",
        "",
        "const std::array<std::array<uint8_t, 14>, 256> kFont{{",
    ]
    for code, glyph in enumerate(font):
        rows = ", ".join("0x%02X" % row for row in glyph)
        lines.append("    {{%s}},  %s" % (rows, comment_for(code, unicode_of[code])))
    lines += ["}};", "", "const std::array<char32_t, 256> kCp437ToUnicode{{"]
    for first in range(0, 256, 8):
        values = ", ".join("0x%04X" % cp for cp in unicode_of[first:first + 8])
        lines.append("    %s,  // %d..%d" % (values, first, first + 7))
    lines += ["}};", "", "}  // namespace platform", ""]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: convert_font.py FONT.psf[.gz] OUTPUT.cpp")
    source, output = sys.argv[1], sys.argv[2]
    glyphs, lookup = read_psf(source)
    unicode_of = cp437_to_unicode()
    font = build_table(glyphs, lookup, unicode_of)
    check_table(font, lookup, glyphs, unicode_of)
    write_source(output, font, unicode_of, source.rsplit("/", 1)[-1])


if __name__ == "__main__":
    main()
