#!/usr/bin/env python3
"""Writes the game's fonts cut down to the characters it can show, for the web page's download.

The characters: printable ASCII, every character of the string table and of the source's
own text literals, their upper and lower cases (the game upper-cases some titles), and the
spaces and signs that number formats use.

usage: subset_fonts.py OUT_FOLDER STRINGS_CSV SOURCE_FOLDER FONT...
"""
import pathlib
import re
import sys

from fontTools import subset

NUMBER_SIGNS = "\u00a0\u202f\u2009\u2212\u2013\u2014\u2026\u00b7\u00d7\u2022"


def characters(strings_csv, source_folder):
    chars = {chr(c) for c in range(0x20, 0x7f)} | set(NUMBER_SIGNS)
    chars |= set(pathlib.Path(strings_csv).read_text(encoding="utf-8"))
    for path in pathlib.Path(source_folder).rglob("*"):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = path.read_text(encoding="utf-8")
        chars |= {c for c in text if ord(c) > 0x7f}
        chars |= {chr(int(h, 16)) for h in re.findall(r"\\u([0-9a-fA-F]{4})", text)}
    for c in list(chars):
        chars |= set(c.upper()) | set(c.lower())
    chars.add("\u0130")  # Turkish capital dotted I
    return sorted(c for c in chars if c.isprintable() or c in NUMBER_SIGNS)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, strings_csv, source_folder, fonts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    text = "".join(characters(strings_csv, source_folder))
    pathlib.Path(out).mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["kern", "liga", "locl", "mark", "mkmk"]
    options.hinting = True
    options.name_IDs = ["*"]  # the licence and the names stay with the font
    for font_path in fonts:
        font = subset.load_font(font_path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(pathlib.Path(out) / pathlib.Path(font_path).name), options)


if __name__ == "__main__":
    main()
