#!/usr/bin/python3
"""Writes the text-source fixtures that the loader tests read.

Run from any folder with the system Python:
    /usr/bin/python3 tests/data/sources/make_sources.py
letter.rtf is written by a word processor from letter.fodt, with LibreOffice Writer
(libreoffice-writer-nogui), and kept as it came out:
    soffice --headless --convert-to rtf --outdir tests/data/sources tests/data/sources/letter.fodt
"""
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))

NS = ('xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
PARTS = {
    "[Content_Types].xml":
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>',
    "_rels/.rels":
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{REL}officeDocument" Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml":
        f'<?xml version="1.0" encoding="UTF-8"?>\n<workbook {NS}><sheets>'
        '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels":
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{REL}worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
}
ROWS = ('<row r="1"><c r="A1" t="inlineStr"><is><t>apple</t></is></c><c r="B1"><v>12</v></c></row>'
        '<row r="2"><c r="A2" t="inlineStr"><is><t>pear</t></is></c><c r="B2"><v>7</v></c></row>')


def sheet(padding=""):
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<worksheet {NS}><sheetData>{ROWS}{padding}</sheetData></worksheet>'


def write_package(name, sheet_xml):
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for part, text in list(PARTS.items()) + [("xl/worksheets/sheet1.xml", sheet_xml)]:
            info = zipfile.ZipInfo(part, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)
    return path


def declare_size(path, part, size):
    """Rewrites the uncompressed size of `part` in its local header and in the central directory."""
    data = bytearray(open(path, "rb").read())
    name = part.encode()
    pos = data.find(b"PK\x03\x04")
    while pos >= 0:
        name_len = struct.unpack_from("<H", data, pos + 26)[0]
        if data[pos + 30:pos + 30 + name_len] == name:
            struct.pack_into("<I", data, pos + 22, size)
        pos = data.find(b"PK\x03\x04", pos + 4)
    pos = data.find(b"PK\x01\x02")
    while pos >= 0:
        name_len = struct.unpack_from("<H", data, pos + 28)[0]
        if data[pos + 46:pos + 46 + name_len] == name:
            struct.pack_into("<I", data, pos + 24, size)
        pos = data.find(b"PK\x01\x02", pos + 4)
    open(path, "wb").write(bytes(data))


def main():
    # A worksheet that inflates to 4 MB of blanks from a few kilobytes.
    write_package("bomb.xlsx", sheet(" " * (4 << 20)))
    # A worksheet that says it inflates to almost 4 GB.
    declare_size(write_package("declared_huge.xlsx", sheet()), "xl/worksheets/sheet1.xml", 0xFFFFFFF0)


if __name__ == "__main__":
    main()
