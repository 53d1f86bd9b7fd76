#!/usr/bin/env python3
"""Counts the codings of every code of a REFI-QDA project package on its own,
from the package XML, and writes what the quote and frequency table of that
project must show as expectation lines for xlsx_check.py.

    refi_code_totals.py PACKAGE.qdpx > EXPECTATIONS

Codes are listed depth first as the code book nests them, one sheet row each
from row 2; a code's total sits in the column after the texts and one empty
column. Codings of text sources count, by the code they refer to.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile


def local(tag):
    return tag.rsplit("}", 1)[-1]


def column_letters(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def main():
    with zipfile.ZipFile(sys.argv[1]) as package:
        name = next(n for n in package.namelist() if n.lower().endswith(".qde"))
        root = ET.fromstring(package.read(name))
    codes = []

    def walk(element):
        for child in element:
            if local(child.tag) == "Code":
                codes.append((child.get("guid").lower(), child.get("name")))
                walk(child)

    for element in root.iter():
        if local(element.tag) == "Codes":
            walk(element)
            break
    counts = {guid: 0 for guid, _ in codes}
    texts = 0
    for source in root.iter():
        if local(source.tag) != "TextSource":
            continue
        texts += 1
        for selection in source:
            if local(selection.tag) != "PlainTextSelection":
                continue
            for coding in selection:
                if local(coding.tag) != "Coding":
                    continue
                for ref in coding:
                    if local(ref.tag) == "CodeRef":
                        guid = ref.get("targetGUID", "").lower()
                        if guid in counts:
                            counts[guid] += 1
    totals = column_letters(texts + 3)
    for row, (guid, code_name) in enumerate(codes, start=2):
        print("value\t1\tB%d\t%s" % (row, code_name))
        print("value\t1\t%s%d\t%s" % (totals, row, counts[guid] if counts[guid] else "-"))
    print("value\t1\t%s%d\t%s" % (totals, len(codes) + 3, sum(counts.values()) or "-"))


if __name__ == "__main__":
    main()
