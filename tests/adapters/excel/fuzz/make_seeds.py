"""make_seeds.py FOLDER FILE...: each workbook as it is, and unpacked as its fuzzer takes it."""

import pathlib
import re
import shutil
import sys
import zipfile

import xlrd.compdoc

XLSX_PARTS = [r"xl/workbook\.xml$", r"styles\.xml", r"theme1\.xml", r"sharedStrings\.xml",
              r"sheet1\.xml$", r"sheet2\.xml$", r"comments?1?\.xml|comments2\.xml", r"\.vml$"]


def unpacked(path):
    if path.suffix == ".xls":
        return xlrd.compdoc.CompDoc(path.read_bytes()).get_named_stream("Workbook")
    archive = zipfile.ZipFile(path)
    parts = [archive.read(next(name for name in archive.namelist() if re.search(pattern, name)))
             if any(re.search(pattern, name) for name in archive.namelist()) else b"<none/>"
             for pattern in XLSX_PARTS]
    ids = iter([b"r1", b"r2"])
    parts[0] = re.sub(rb"rId\d+", lambda _: next(ids), parts[0])
    # Long texts and most of a theme would only slow the fuzzer down.
    return re.sub(rb"(?s)x{99,}|(\xe9\x95\xbf){99,}|<a:fontScheme.*</a:fmtScheme>", b"",
                  b"\0".join(parts))


folder = pathlib.Path(sys.argv[1])
for workbook in map(pathlib.Path, sys.argv[2:]):
    shutil.copy(workbook, folder)
    (folder / (workbook.name + ".unpacked")).write_bytes(unpacked(workbook))
