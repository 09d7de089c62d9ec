#!/usr/bin/env python3
"""Writes src/workbook/level2_initials.h from the Unihan readings of Debian's unicode-data."""

import bz2
import pathlib
import unicodedata

READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
TARGET = pathlib.Path(__file__).resolve().parent.parent / "src/workbook/level2_initials.h"

# The level-2 codes that stand for a part of a character, and not for a word.
RADICALS = (
    "丨丿丶匚刂冂亻勹亠冫冖讠卩阝廴凵艹廾扌囗彡"
    "犭夂饣忄丬氵宀辶彐屮纟巛攴攵灬礻钅疒衤虍"
)

HEAD = """\
// Made by scripts/make_level2_initials.py from the Unihan readings. Do not edit.

#pragma once

#include <string_view>

namespace tav {

// The pinyin initial of each level-2 character of GB2312, "[" for a radical. A line holds the trail
// bytes A1 to FE of one lead byte, from D8 to F7.
// clang-format off
inline constexpr std::string_view kLevel2Initials =
"""

TAIL = """;
// clang-format on

}  // namespace tav
"""


def read_initials():
    """The upper-case initial of every character's customary reading, without its tone mark."""
    initials = {}
    with bz2.open(READINGS, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("U+") and "\tkMandarin\t" in line:
                code, _, readings = line.split("\t")
                initials[chr(int(code[2:], 16))] = unicodedata.normalize("NFD", readings)[0].upper()
    return initials


def main():
    initials = read_initials() | dict.fromkeys(RADICALS, "[")
    rows = []
    for lead in range(0xD8, 0xF8):
        characters = (bytes([lead, trail]).decode("gb2312") for trail in range(0xA1, 0xFF))
        rows.append('    "' + "".join(initials[c] for c in characters) + '"')
    TARGET.write_text(HEAD + "\n".join(rows) + TAIL, encoding="utf-8")


if __name__ == "__main__":
    main()
