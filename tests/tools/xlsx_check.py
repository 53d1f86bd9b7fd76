#!/usr/bin/env python3
"""Checks a workbook against an expectation table, reading what LibreOffice
made of it (a flat ODF spreadsheet, .fods) and, for the frozen panes that a
headless conversion does not keep, the xlsx package itself.

    xlsx_check.py BOOK.xlsx BOOK.fods EXPECTATIONS

One expectation per line, fields separated by tabs; sheets count from 1,
cells are named as in a spreadsheet (A1):

    sheet     N  NAME            the sheet's name
    value     N  REF  TEXT       a text cell's text (\\n for a line break), or
                                 a number cell's value
    type      N  REF  TYPE       string, float, percentage or empty
    merge     N  REF:REF         a merged range
    freeze    N  REF             the first cell below and right of the panes
    rowheight N  ROW  POINTS [TOLERANCE]   within 0.3 points, or the tolerance
    colwidth  N  COL  INCHES     within 0.02 inches
    fill      N  REF  #RRGGBB    the cell's background
    rotation  N  REF  DEGREES
    comment   N  REF  TEXT       the cell's comment starts with TEXT
    units     N  REF  COUNT      the text's length in UTF-16 code units

Prints each mismatch and ends with status 1 when there was one.
"""
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def column_index(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n - 1


def parse_ref(ref):
    m = re.fullmatch(r"([A-Z]+)(\d+)", ref)
    return int(m.group(2)) - 1, column_index(m.group(1))


def length_in(value, unit_points):
    m = re.fullmatch(r"([0-9.]+)(in|cm|mm|pt)", value)
    number, unit = float(m.group(1)), m.group(2)
    points = number * {"in": 72.0, "cm": 72 / 2.54, "mm": 72 / 25.4, "pt": 1.0}[unit]
    return points / unit_points


def paragraph_text(element):
    parts = []
    for child in element.iter():
        if child.tag == q("text", "s"):
            parts.append(" " * int(child.get(q("text", "c"), "1")))
        elif child.tag == q("text", "line-break"):
            parts.append("\n")
        if child is not element and child.tail and child.tag != q("text", "p"):
            parts.append(child.tail)
        elif child.text and child.tag in (q("text", "p"), q("text", "span")):
            parts.append(child.text)
    return "".join(parts)


def cell_text(cell):
    paragraphs = [p for p in cell.findall(q("text", "p"))]
    return "\n".join(paragraph_text(p) for p in paragraphs)


class Sheet:
    def __init__(self, table, styles):
        self.name = table.get(q("table", "name"))
        self.cells = {}
        self.row_heights = {}
        self.column_widths = {}
        column = 0
        for col in table.iter(q("table", "table-column")):
            repeat = int(col.get(q("table", "number-columns-repeated"), "1"))
            width = styles.get(col.get(q("table", "style-name")), {}).get("column-width")
            for c in range(column, min(column + repeat, column + 300)):
                self.column_widths[c] = width
            column += repeat
        row = 0
        for row_element in table.iter(q("table", "table-row")):
            repeat = int(row_element.get(q("table", "number-rows-repeated"), "1"))
            height = styles.get(row_element.get(q("table", "style-name")), {}).get("row-height")
            for r in range(row, min(row + repeat, row + 300)):
                self.row_heights[r] = height
            column = 0
            for cell in row_element:
                if cell.tag not in (q("table", "table-cell"), q("table", "covered-table-cell")):
                    continue
                repeat_c = int(cell.get(q("table", "number-columns-repeated"), "1"))
                if cell.tag == q("table", "table-cell") and repeat_c <= 300:
                    for c in range(column, column + repeat_c):
                        self.cells[(row, c)] = cell
                column += repeat_c
            row += repeat


def read_styles(root):
    styles = {}
    for style in root.iter(q("style", "style")):
        props = {}
        for child in style:
            for key, value in child.attrib.items():
                props[key.split("}")[1]] = value
        styles[style.get(q("style", "name"))] = props
    return styles


def frozen_cells(xlsx_path):
    result = {}
    with zipfile.ZipFile(xlsx_path) as package:
        names = sorted(n for n in package.namelist() if re.fullmatch(r"xl/worksheets/sheet\d+\.xml", n))
        for name in names:
            index = int(re.search(r"(\d+)", name.split("/")[-1]).group(1))
            xml = package.read(name).decode("utf-8")
            m = re.search(r'<pane [^>]*topLeftCell="([A-Z]+\d+)"[^>]*state="frozen"', xml)
            result[index] = m.group(1) if m else None
    return result


def main():
    xlsx_path, fods_path, expectations_path = sys.argv[1:4]
    root = ET.parse(fods_path).getroot()
    styles = read_styles(root)
    sheets = [Sheet(t, styles) for t in root.iter(q("table", "table"))]
    frozen = frozen_cells(xlsx_path)
    failures = 0
    checks = 0
    for line in open(expectations_path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        kind, n = fields[0], int(fields[1])
        sheet = sheets[n - 1]
        checks += 1
        actual = None
        expected = fields[3].replace("\\n", "\n") if len(fields) > 3 else None
        ok = False
        if kind == "sheet":
            actual, expected = sheet.name, fields[2]
            ok = actual == expected
        elif kind == "freeze":
            actual, expected = frozen.get(n), fields[2]
            ok = actual == expected
        elif kind == "rowheight":
            height = sheet.row_heights.get(int(fields[2]) - 1)
            actual = length_in(height, 1.0) if height else None
            tolerance = float(fields[4]) if len(fields) > 4 else 0.3
            ok = actual is not None and abs(actual - float(fields[3])) <= tolerance
        elif kind == "colwidth":
            width = sheet.column_widths.get(column_index(fields[2]))
            actual = length_in(width, 72.0) if width else None
            ok = actual is not None and abs(actual - float(fields[3])) <= 0.02
        elif kind == "merge":
            first, last = fields[2].split(":")
            r1, c1 = parse_ref(first)
            r2, c2 = parse_ref(last)
            cell = sheet.cells.get((r1, c1))
            actual = None if cell is None else (
                cell.get(q("table", "number-rows-spanned")), cell.get(q("table", "number-columns-spanned")))
            ok = actual == (str(r2 - r1 + 1), str(c2 - c1 + 1))
        else:
            cell = sheet.cells.get(parse_ref(fields[2]))
            value_type = cell.get(q("office", "value-type")) if cell is not None else None
            style = styles.get(cell.get(q("table", "style-name")), {}) if cell is not None else {}
            if kind == "value":
                if value_type in ("float", "percentage"):
                    actual = float(cell.get(q("office", "value")))
                    ok = abs(actual - float(expected)) < 1e-9
                else:
                    actual = cell_text(cell) if cell is not None else None
                    ok = actual == expected
            elif kind == "type":
                actual = value_type or "empty"
                ok = actual == expected
            elif kind == "fill":
                actual = style.get("background-color")
                ok = actual == expected
            elif kind == "rotation":
                actual = style.get("rotation-angle")
                ok = actual == expected
            elif kind == "comment":
                note = cell.find(q("office", "annotation")) if cell is not None else None
                actual = cell_text(note) if note is not None else None
                ok = actual is not None and actual.startswith(expected)
            elif kind == "units":
                text = cell_text(cell) if cell is not None else ""
                actual = len(text.encode("utf-16-le")) // 2
                ok = actual == int(expected)
        if not ok:
            failures += 1
            print("MISMATCH %s: found %r" % (line.replace("\t", " "), actual))
    print("%d checks, %d mismatches" % (checks, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
