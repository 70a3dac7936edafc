#!/usr/bin/env python3
"""Moves a bold face into another family: family names (IDs 1 and 16) become the
given family, subfamily names (IDs 2 and 17) become "Bold", and the style bits say bold,
so that font matchers treat it as the bold member of that family."""
import sys

from fontTools.ttLib import TTFont


def rename(src, dst, family):
    font = TTFont(src)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (2, 17):
            names.setName("Bold", record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 4:
            names.setName(family + " Bold", record.nameID, record.platformID, record.platEncID, record.langID)
    os2 = font["OS/2"]
    os2.usWeightClass = 700
    os2.fsSelection = (os2.fsSelection | 0x20) & ~0x40  # BOLD on, REGULAR off
    font["head"].macStyle |= 0x1
    font.save(dst)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: rename_family.py IN.ttf OUT.ttf FAMILY")
    rename(*sys.argv[1:])
