#!/usr/bin/env python3
"""Counts, from the XML of a REFI-QDA project package alone, how many codings
each code has in each text source, and prints one line per pair that has
any: CODE-NAME TAB SOURCE-INDEX TAB COUNT (UTF-8), the sources counted from 0
in the order the package lists them.

    refi_cell_counts.py PACKAGE.qdpx
"""
import sys
import xml.etree.ElementTree as ET
import zipfile


def local(tag):
    return tag.rsplit("}", 1)[-1]


def main():
    with zipfile.ZipFile(sys.argv[1]) as package:
        name = next(n for n in package.namelist() if n.lower().endswith(".qde"))
        root = ET.fromstring(package.read(name))
    names = {}
    for element in root.iter():
        if local(element.tag) == "Code":
            names[element.get("guid", "").lower()] = element.get("name", "")
    counts = {}
    sources = [s for s in root.iter() if local(s.tag) == "TextSource"]
    for index, source in enumerate(sources):
        for selection in source:
            if local(selection.tag) != "PlainTextSelection":
                continue
            for coding in selection:
                if local(coding.tag) != "Coding":
                    continue
                for ref in coding:
                    guid = ref.get("targetGUID", "").lower() if local(ref.tag) == "CodeRef" else ""
                    if guid in names:
                        key = (names[guid], index)
                        counts[key] = counts.get(key, 0) + 1
    out = sys.stdout.buffer
    for (code, text), count in sorted(counts.items()):
        out.write(("%s\t%d\t%d\n" % (code, text, count)).encode("utf-8"))


if __name__ == "__main__":
    main()
