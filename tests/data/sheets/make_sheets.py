#!/usr/bin/python3
"""Writes the workbooks the spreadsheet reader tests read.

Run from any folder with the system Python (python3-openpyxl and python3-xlwt):
    /usr/bin/python3 tests/data/sheets/make_sheets.py
The same sheets are written as .xlsx (openpyxl) and as .xls (xlwt); a few packages that no
writer produces on its own are put together by hand.
"""
import datetime
import os
import zipfile

import openpyxl
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

# Each sheet: {(row, column): value}, 0-based. A string starting with "=" is a formula.
SHEETS = {
    # Words and counts: becomes "apple:12" and "pear:7".
    "pairs": {(0, 0): "apple", (0, 1): 12, (1, 0): "pear", (1, 1): 7},
    # One column: the texts become lines, the number and the blank row do not.
    "words": {(0, 0): "alpha", (1, 0): "beta", (2, 0): 42, (4, 0): "gamma"},
    # Starts in column B: no lines at all.
    "column_b": {(1, 1): "apple", (1, 2): 12, (2, 1): "pear", (2, 2): 7},
    # Every kind of second cell, below a blank first row; column C widens the range. (No
    # booleans: FreeXL reads them as the numbers 0 and 1; the handmade inline.xlsx has them.)
    "mixed": {
        (1, 0): "apple", (1, 1): 12, (1, 2): "extra",
        (2, 0): "pear", (2, 1): 2.5,
        (3, 0): "plum",
        (4, 1): 5,
        (5, 0): 3, (5, 1): 4,
        (6, 0): "fig", (6, 1): "8",
        (7, 0): "lime", (7, 1): 10.0,
        (8, 0): "kiwi", (8, 1): "=3+4",
        (9, 0): "date", (9, 1): datetime.date(2024, 1, 5),
        (10, 0): "big", (10, 1): 3000000000,
        (11, 0): "minus", (11, 1): -3,
    },
}


def write_xlsx(name, cells):
    wb = openpyxl.Workbook()
    ws = wb.active
    for (r, c), v in cells.items():
        ws.cell(row=r + 1, column=c + 1, value=v)
    wb.save(os.path.join(HERE, name + ".xlsx"))


def write_xls(name, cells):
    wb = xlwt.Workbook()
    ws = wb.add_sheet("Sheet1")
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for (r, c), v in cells.items():
        if isinstance(v, str) and v.startswith("="):
            ws.write(r, c, xlwt.Formula(v[1:]))
        elif isinstance(v, datetime.date):
            ws.write(r, c, v, date_style)
        else:
            ws.write(r, c, v)
    wb.save(os.path.join(HERE, name + ".xls"))


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""

NS = ('xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def workbook(sheets, extra=""):
    """sheets: [(name, rId)] in workbook order."""
    items = "".join(f'<sheet name="{n}" sheetId="{i + 1}" r:id="{rid}"/>' for i, (n, rid) in enumerate(sheets))
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<workbook {NS}>{extra}<sheets>{items}</sheets></workbook>'


def rels(entries):
    """entries: [(rId, type, target)]."""
    items = "".join(f'<Relationship Id="{i}" Type="{REL}{t}" Target="{tg}"/>' for i, t, tg in entries)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{items}</Relationships>')


def worksheet(body, dimension=None):
    dim = f'<dimension ref="{dimension}"/>' if dimension else ""
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<worksheet {NS}>{dim}<sheetData>{body}</sheetData></worksheet>'


def write_package(name, parts):
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            info = zipfile.ZipInfo(part, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


def one_sheet(body, dimension=None, shared=None, styles=None):
    entries = [("rId1", "worksheet", "worksheets/sheet1.xml")]
    parts = {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": ROOT_RELS,
        "xl/workbook.xml": workbook([("Sheet1", "rId1")]),
        "xl/worksheets/sheet1.xml": worksheet(body, dimension),
    }
    if shared is not None:
        entries.append(("rId2", "sharedStrings", "sharedStrings.xml"))
        parts["xl/sharedStrings.xml"] = shared
    if styles is not None:
        entries.append(("rId3", "styles", "styles.xml"))
        parts["xl/styles.xml"] = styles
    parts["xl/_rels/workbook.xml.rels"] = rels(entries)
    return parts


def write_handmade():
    # No shared strings part: inline strings (one in rich-text runs), a formula's text result,
    # cells and rows without references, a boolean and an error value, and date styles
    # (built-in 14 is a date; a custom format with "d" and "y" only inside quotes is not).
    styles = (f'<?xml version="1.0" encoding="UTF-8"?>\n<styleSheet {NS}>'
              '<numFmts count="1"><numFmt numFmtId="164" formatCode="0&quot; days by&quot;"/></numFmts>'
              '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs>'
              '</styleSheet>')
    write_package("inline.xlsx", one_sheet(
        '<row r="1"><c r="A1" t="inlineStr"><is><t>apple</t></is></c><c r="B1"><v>12</v></c></row>'
        '<row r="2"><c r="A2" t="inlineStr"><is><r><t>pe</t></r><r><rPr><b/></rPr><t>ar</t></r></is></c>'
        '<c r="B2" t="str"><f>3+4</f><v>7</v></c></row>'
        '<row><c t="inlineStr"><is><t>plum</t></is></c><c s="2"><v>9</v></c></row>'
        '<row r="5"><c r="A5" t="inlineStr"><is><t>date</t></is></c><c r="B5" s="1"><v>45296</v></c></row>'
        '<row r="6"><c r="A6" t="inlineStr"><is><t>flag</t></is></c><c r="B6" t="b"><v>1</v></c></row>'
        '<row r="7"><c r="A7" t="inlineStr"><is><t>oops</t></is></c><c r="B7" t="e"><v>#DIV/0!</v></c></row>',
        styles=styles))

    # The <dimension> claims one cell; the cells reach B3. Shared strings use rich text,
    # phonetic runs (not part of the text) and an escaped character (_x0069_ is "i").
    shared = (f'<?xml version="1.0" encoding="UTF-8"?>\n<sst {NS} count="3" uniqueCount="3">'
              '<si><r><t>ap</t></r><r><t xml:space="preserve">ple</t></r></si>'
              '<si><t>pear</t><rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>'
              '<si><t>qu_x0069_nce</t></si></sst>')
    write_package("lying_dimension.xlsx", one_sheet(
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12</v></c></row>'
        '<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2"><v>7</v></c></row>'
        '<row r="3"><c r="A3" t="s"><v>2</v></c><c r="B3"><v>5</v></c></row>',
        dimension="A1:A1", shared=shared))

    # The first sheet is a chart sheet, the first worksheet's part is not sheet1.xml, and
    # sheet1.xml holds another sheet's cells.
    decoy = worksheet('<row r="1"><c r="A1" t="inlineStr"><is><t>wrong</t></is></c><c r="B1"><v>1</v></c></row>'
                      '<row r="2"><c r="A2" t="inlineStr"><is><t>sheet</t></is></c><c r="B2"><v>2</v></c></row>')
    first = worksheet('<row r="1"><c r="A1" t="inlineStr"><is><t>right</t></is></c></row>'
                      '<row r="2"><c r="A2" t="inlineStr"><is><t>sheet</t></is></c></row>')
    write_package("first_sheet_part.xlsx", {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": ROOT_RELS,
        "xl/workbook.xml": workbook([("Chart", "rId3"), ("Words", "rId2"), ("Other", "rId1")]),
        "xl/_rels/workbook.xml.rels": rels([("rId1", "worksheet", "worksheets/sheet1.xml"),
                                            ("rId2", "worksheet", "/xl/worksheets/../data/words.xml"),
                                            ("rId3", "chartsheet", "chartsheets/sheet1.xml")]),
        "xl/worksheets/sheet1.xml": decoy,
        "xl/data/words.xml": first,
        "xl/chartsheets/sheet1.xml": f'<?xml version="1.0"?>\n<chartsheet {NS}/>',
    })

    # Damaged packages: a column beyond XFD, a shared string index beyond the table, and a zip
    # that holds no workbook.
    write_package("bad_reference.xlsx", one_sheet(
        '<row r="1"><c r="A1" t="inlineStr"><is><t>apple</t></is></c><c r="XFE1"><v>12</v></c></row>'))
    write_package("bad_shared_index.xlsx", one_sheet(
        '<row r="1"><c r="A1" t="s"><v>5</v></c></row>',
        shared=f'<?xml version="1.0"?>\n<sst {NS}><si><t>only</t></si></sst>'))
    write_package("no_workbook.xlsx", {"readme.txt": "not a workbook\n"})


def main():
    for name, cells in SHEETS.items():
        write_xlsx(name, cells)
        write_xls(name, cells)
    write_handmade()


if __name__ == "__main__":
    main()
