"""Prints a workbook as openpyxl or xlrd reads it. workbook_dump.h describes the lines."""

import io
import re
import struct
import sys
import zipfile


def emit(*fields):
    escapes = {"\\": "\\\\", "\t": "\\t", "\n": "\\n", "\r": "\\r"}

    def escaped(field):
        text = f"{field:.15g}" if isinstance(field, float) else str(field)
        return re.sub(r"[\\\x00-\x1f]", lambda m: escapes.get(m[0], f"\\x{ord(m[0]):02X}"), text)

    sys.stdout.buffer.write("\t".join(map(escaped, fields)).encode() + b"\n")


def cell_name(row, column):
    """Both count from 0."""
    return f"{column_name(column)}{row + 1}"


def column_name(column):
    return (column_name(column // 26 - 1) if column >= 26 else "") + chr(ord("A") + column % 26)


def emit_sheet(name, hidden, active):
    emit("sheet", name, "hidden" if hidden else "active" if active else "visible")


def dump_xlsx(data):
    import openpyxl
    from openpyxl.utils.escape import unescape

    book = openpyxl.load_workbook(io.BytesIO(data))
    archive = zipfile.ZipFile(io.BytesIO(data))
    kinds = {"s": "text", "n": "number", "b": "bool", "d": "date", "e": "error", "f": "formula"}
    for number, sheet in enumerate(book.worksheets, 1):
        emit_sheet(unescape(sheet.title), sheet.sheet_state != "visible", sheet is book.active)
        for column in sheet.column_dimensions.values():
            for index in range(column.min - 1, column.max):
                emit("column", column_name(index), round(column.width), column.number_format)
        boxes = xlsx_comment_boxes(archive, number)
        for _, cell in sorted(sheet._cells.items()):
            name = cell.coordinate
            if cell.value is not None:
                value = unescape(cell.value) if cell.data_type == "s" else cell.value
                emit("cell", name, kinds[cell.data_type], value)
            if cell.fill.patternType == "solid":
                emit("fill", name, str(cell.fill.fgColor.rgb)[-6:])
            sides = [getattr(cell.border, side) for side in ("left", "right", "top", "bottom")]
            thin = all(side and side.style == "thin" and (side.color is None or side.color.auto)
                       for side in sides)
            emit("style", name, cell.font.sz, "thin" if thin else "none", cell.number_format)
            if cell.comment:
                emit("comment", name, unescape(cell.comment.text))
                emit("box", name, *boxes.get(name, ()))


def xlsx_comment_boxes(archive, sheet_number):
    """openpyxl reads neither the size of a comment nor whether it is shown."""
    relationships = f"xl/worksheets/_rels/sheet{sheet_number}.xml.rels"
    if relationships not in archive.namelist():
        return {}
    drawing = re.search(r'drawings/[^"]*\.vml', archive.read(relationships).decode())
    shapes = re.findall(
        r"width:([\d.]+)pt;height:([\d.]+)pt.*?visibility:(\w+).*?Row>(\d+)<.*?Column>(\d+)<",
        archive.read("xl/" + drawing[0]).decode() if drawing else "", re.DOTALL)
    return {cell_name(int(row), int(column)): (shown, round(float(width)), round(float(height)))
            for width, height, shown, row, column in shapes}


def dump_xls(data):
    import xlrd

    book = xlrd.open_workbook(file_contents=data, formatting_info=True, on_demand=True,
                              logfile=sys.stderr)
    for sheet in map(book.sheet_by_index, range(book.nsheets)):
        emit_sheet(sheet.name, sheet.visibility != 0, sheet.sheet_visible)
        for index, column in sorted(sheet.colinfo_map.items()):
            code = book.format_map[book.xf_list[column.xf_index].format_key].format_str
            emit("column", column_name(index), round(column.width / 256), code)
        for row in range(sheet.nrows):
            for column, cell in enumerate(sheet.row(row)):
                if cell.ctype != xlrd.XL_CELL_EMPTY:
                    dump_xls_cell(xlrd, book, cell_name(row, column), cell)
        sizes = xls_comment_sizes(book, sheet)
        for ((row, column), note), size in zip(sheet.cell_note_map.items(), sizes):
            emit("comment", cell_name(row, column), note.text)
            emit("box", cell_name(row, column), "visible" if note.show else "hidden", *size)


def dump_xls_cell(xlrd, book, name, cell):
    kinds = {
        xlrd.XL_CELL_TEXT: ("text", str),
        xlrd.XL_CELL_NUMBER: ("number", float),
        xlrd.XL_CELL_BOOLEAN: ("bool", bool),
        xlrd.XL_CELL_DATE: ("date", lambda serial: xlrd.xldate_as_datetime(serial, book.datemode)),
        xlrd.XL_CELL_ERROR: ("error", xlrd.error_text_from_code.get),
    }
    if cell.ctype in kinds:
        kind, convert = kinds[cell.ctype]
        emit("cell", name, kind, convert(cell.value))
    style = book.xf_list[cell.xf_index]
    if style.background.fill_pattern == 1:
        emit("fill", name, "%02X%02X%02X" % book.colour_map[style.background.pattern_colour_index])
    sides = ("left", "right", "top", "bottom")
    automatic = 64
    thin = all(getattr(style.border, side + "_line_style") == 1 and
               getattr(style.border, side + "_colour_index") == automatic for side in sides)
    emit("style", name, book.font_list[style.font_index].height / 20, "thin" if thin else "none",
         book.format_map[style.format_key].format_str)


def xls_comment_sizes(book, sheet):
    """xlrd skips the drawing layer, whose anchors place a box's corners within cells."""

    def left(column, part):
        widths = [sheet.colinfo_map[i].width * 7 / 256 if i in sheet.colinfo_map else 64
                  for i in range(column + 1)]
        return 0.75 * (sum(widths[:-1]) + widths[-1] * part / 1024)

    records = bytes(book.mem[book._sh_abs_posn[sheet.number]:])
    for anchor in re.finditer(rb"\x00\x00\x10\xf0\x12\x00\x00\x00..(.{16})", records, re.DOTALL):
        x1, dx1, y1, dy1, x2, dx2, y2, dy2 = struct.unpack("<8H", anchor[1])
        yield round(left(x2, dx2) - left(x1, dx1)), round(15 * (y2 - y1 + (dy2 - dy1) / 256))


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as file:
        content = file.read()
    is_xlsx = content.startswith(b"PK")
    emit("format", "xlsx" if is_xlsx else "xls")
    (dump_xlsx if is_xlsx else dump_xls)(content)
