#!/usr/bin/env python3
"""Workbooks of a few bytes that describe enormous sheets: make_hostile_workbooks.py FOLDER.

far-ref.xlsx        one cell at ZZZZZZ9 and a few pairs
xfd-rows.xlsx       20,000 pairs, each row with one more cell in XFD, the last column
ods-repeats.ods     a row of 16,777,000 repeated empty cells and one text cell, repeated 2,000 times
empty-strings.xlsx  80 million empty shared strings and a few pairs
empty-rows.xlsx     a sheet of 70 million empty rows <row/>, about 400 MiB unpacked
"""
import os
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
WORKBOOK = (f"<workbook xmlns='{MAIN}' xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships'><sheets><sheet name='words' sheetId='1' r:id='rId1'/></sheets></workbook>")
RELATIONS = ("<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
             "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships/worksheet' Target='worksheets/sheet1.xml'/>"
             "<Relationship Id='rId2' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships/sharedStrings' Target='sharedStrings.xml'/></Relationships>")
PAIRS = "".join(f"<row r='{k}'><c r='A{k}' t='inlineStr'><is><t>w{k}</t></is></c>"
                f"<c r='B{k}' t='inlineStr'><is><t>語{k}</t></is></c></row>" for k in range(1, 5))


def xlsx(path, sheet_chunks, strings_chunks=None):
    """sheet_chunks and strings_chunks: iterables of bytes, streamed into the archive."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", RELATIONS)
        for name, chunks in (("xl/worksheets/sheet1.xml", sheet_chunks), ("xl/sharedStrings.xml", strings_chunks)):
            if chunks is None:
                continue
            with z.open(name, "w", force_zip64=True) as part:
                for chunk in chunks:
                    part.write(chunk)


def sheet(*middle):
    yield f"<worksheet xmlns='{MAIN}'><sheetData>".encode()
    yield from middle
    yield b"</sheetData></worksheet>"


def repeated(piece, count, per_chunk=1 << 16):
    block = piece * per_chunk
    for _ in range(count // per_chunk):
        yield block
    yield piece * (count % per_chunk)


def far_ref(path):
    xlsx(path, sheet(PAIRS.encode(), b"<row r='9'><c r='ZZZZZZ9' t='inlineStr'><is><t>x</t></is></c></row>"))


def xfd_rows(path):
    rows = (f"<row r='{k}'><c r='A{k}' t='inlineStr'><is><t>w{k}</t></is></c>"
            f"<c r='B{k}' t='inlineStr'><is><t>語{k}</t></is></c>"
            f"<c r='XFD{k}' t='inlineStr'><is><t>x</t></is></c></row>".encode() for k in range(1, 20001))
    xlsx(path, sheet(*rows))


def ods_repeats(path):
    table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
    text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
    content = (f"<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
               f"xmlns:table='{table}' xmlns:text='{text}'><office:body><office:spreadsheet>"
               "<table:table table:name='words'><table:table-row table:number-rows-repeated='2000'>"
               "<table:table-cell table:number-columns-repeated='16777000'/>"
               "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
               "</table:table></office:spreadsheet></office:body></office:document-content>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml", content)


def empty_strings(path):
    strings = [f"<sst xmlns='{MAIN}'>".encode(), *repeated(b"<si/>", 80_000_000), b"</sst>"]
    pairs = PAIRS.replace("t='inlineStr'><is><t>w1</t></is>", "t='s'><v>0</v>").encode()
    xlsx(path, sheet(pairs), strings)


def empty_rows(path):
    xlsx(path, sheet(PAIRS.encode(), *repeated(b"<row/>", 70_000_000)))


CASES = {"far-ref.xlsx": far_ref, "xfd-rows.xlsx": xfd_rows, "ods-repeats.ods": ods_repeats,
         "empty-strings.xlsx": empty_strings, "empty-rows.xlsx": empty_rows}

if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in CASES.items():
        make(os.path.join(folder, name))
