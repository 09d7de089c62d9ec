"""Times whole tavhost processes on a sheet of materials, and prints the figures as Markdown.

The first table sets export, check and import beside openpyxl merely writing or reading the same
cells. The second shows how time and memory grow with five times the materials. A missed limit is
only reported; a run that did not do its work ends the benchmark with status 1.
"""

import argparse
import contextlib
import os
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path
from typing import NamedTuple
from zipfile import ZIP_DEFLATED, ZipFile

import openpyxl

CLASS = "物料"
GROWTH = 5
MAX_GROWTH_FACTOR = 6
MAX_MEMORY_MIB = 1024


class Cost(NamedTuple):
    seconds: float
    peak_mib: float = 0


def expect(what, found, wanted):
    if found != wanted:
        sys.exit(f"The run did not do its work. {what}: {found!r} instead of {wanted!r}")


def execute(account_set, sql):
    with contextlib.closing(sqlite3.connect(account_set)) as connection, connection:
        # SQLite insists on knowing the tables' collation. No statement here compares texts.
        connection.create_collation("tsql", lambda a, b: (a > b) - (a < b))
        return connection.execute(sql).fetchall()


def totals(account_set):
    """Figures that two account sets share when they hold the same materials."""
    return execute(
        account_set,
        """SELECT count(*), sum(length(FName)), round(sum(FSalePrice), 2), sum(FSource),
                  (SELECT count(*) FROM t_Item WHERE FItemClassID = 4),
                  (SELECT count(*) FROM t_BarCode)
           FROM t_ICItem""",
    )[0]


class Books:
    """The account sets and workbooks of one size. Each measuring method checks its outcome."""

    def __init__(self, tavhost, folder, materials):
        self.tavhost = tavhost
        self.materials = materials
        self.folder = folder / str(materials)
        self.folder.mkdir()
        self.sample = self.folder / "sample.db"
        self.full = self.folder / "full.db"
        self.workbook = self.folder / "materials.xlsx"
        self.faulty_workbook = self.folder / "faulty.xlsx"

        self._run(self.sample, "init", "--sample")
        self._run(self.full, "init", "--sample", "--materials", str(materials))
        # The sheet also holds the sample's own materials, and the groups.
        [(self.rows,)] = execute(
            self.full, "SELECT count(*) FROM t_Item WHERE FItemClassID = 4 AND FDeleted = 0"
        )
        self._export(self.full, self.workbook)

    def export(self):
        return self._export(self.full, self.folder / "exported.xlsx")

    def check(self):
        cost, log = self._press("check", self.sample, self.workbook)
        expect("passed", "未校验出明显错误" in log, True)
        return cost

    def check_faulty(self):
        if not self.faulty_workbook.exists():
            apart(copy_without_names, self.workbook, self.faulty_workbook)
        cost, log = self._press("check", self.sample, self.faulty_workbook, status=1)
        expect("rows with a fault", len(set(re.findall(r"第(\d+)行", log))), self.rows)
        return cost

    def import_new(self):
        return self._import(self._copy(self.sample))[0]

    def import_overwriting(self):
        outdated = self._copy(self.full)
        execute(outdated, "UPDATE t_ICItem SET FSalePrice = FSalePrice + 1 WHERE FDeleted = 0")
        return self._import(outdated)[0]

    def import_with_full_log(self):
        cost, log = self._import(self._copy(self.sample), "--full-log")
        expect("rows logged", log.count("正在引入第"), self.rows)
        return cost

    def openpyxl_write(self):
        return self._yardstick(write_cells, self.workbook, self.folder / "openpyxl.xlsx")

    def openpyxl_read(self):
        return self._yardstick(read_cells, self.workbook)

    def _export(self, account_set, workbook):
        workbook.unlink(missing_ok=True)
        cost, log = self._press("export", account_set, workbook)
        expect("rows exported", re.findall(r"成功引出行数：(\d+)", log), [str(self.rows)])
        expect("workbook written", workbook.exists(), True)
        return cost

    def _import(self, account_set, *options):
        cost, log = self._press("import", account_set, self.workbook, *options)
        expect("totals after the import", totals(account_set), totals(self.full))
        return cost, log

    def _copy(self, account_set):
        return shutil.copyfile(account_set, self.folder / "copy.db")

    def _press(self, command, account_set, workbook, *options, status=0):
        return self._run(account_set, command, workbook, "--class", CLASS, *options, status=status)

    def _run(self, account_set, *arguments, status=0):
        """Runs tavhost, and returns its cost and all that it printed."""
        command = [self.tavhost, "--account-set", account_set, *arguments]
        with tempfile.TemporaryFile("w+", encoding="utf-8") as output:
            start = time.perf_counter()
            process = subprocess.Popen(command, stdout=output, stderr=output)
            _, wait_status, usage = os.wait4(process.pid, 0)
            cost = Cost(time.perf_counter() - start, usage.ru_maxrss / 1024)
            process.returncode = os.waitstatus_to_exitcode(wait_status)
            output.seek(0)
            log = output.read()
        expect(f"{log[-500:]}\nstatus of {arguments[0]}", process.returncode, status)
        return cost, log

    def _yardstick(self, function, *arguments):
        seconds, rows = apart(function, *arguments)
        expect("rows that openpyxl found below the header", rows - 1, self.rows)
        return Cost(seconds)


def apart(function, *arguments):
    """Calls in another process: tavhost's peak memory is counted from that of this one."""
    with ProcessPoolExecutor(1) as worker:
        return worker.submit(function, *arguments).result()


def copy_without_names(source, target):
    """Leaves out the data sheet's column B below the header, which no record may lack."""
    with ZipFile(source) as old, ZipFile(target, "w", ZIP_DEFLATED, compresslevel=1) as new:
        sheets = [part for part in old.infolist() if part.filename.startswith("xl/worksheets/")]
        data_sheet = max(sheets, key=lambda part: part.file_size)
        for part in old.infolist():
            content = old.read(part)
            if part is data_sheet:
                content = re.sub(rb'<c r="B(?!1")\d+".*?</c>', b"", content)
            new.writestr(part.filename, content)


def rows_of(workbook):
    with contextlib.closing(openpyxl.load_workbook(workbook, read_only=True)) as book:
        yield from book[CLASS].values


def read_cells(workbook):
    start = time.perf_counter()
    count = sum(1 for _ in rows_of(workbook))
    return time.perf_counter() - start, count


def write_cells(source, target):
    rows = list(rows_of(source))
    start = time.perf_counter()
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet(CLASS)
    for row in rows:
        sheet.append(row)
    book.save(target)
    return time.perf_counter() - start, len(rows)


RUNS = {
    "export": Books.export,
    "check": Books.check,
    "import": Books.import_new,
    "import, overwriting": Books.import_overwriting,
    "import, full log": Books.import_with_full_log,
    "check, every row faulty": Books.check_faulty,
}
YARDSTICKS = {"writing": Books.openpyxl_write, "reading": Books.openpyxl_read}
# A run, its yardstick, and the highest ratio of the two.
LIMITS = [("export", "writing", 0.5), ("check", "reading", 0.33), ("import", "reading", 1.0)]


def measure(books, runs, repeats):
    """Each run's median time and highest peak. They take turns, so that a busy spell hits all."""
    costs = {name: [] for name in runs}
    for _ in range(repeats):
        for name, run in runs.items():
            cost = run(books)
            costs[name].append(cost)
            print(f"{books.materials:,} materials, {name}: {cost.seconds:.2f} s", file=sys.stderr)
    return {
        name: Cost(statistics.median(c.seconds for c in taken), max(c.peak_mib for c in taken))
        for name, taken in costs.items()
    }


def print_table(title, header, rows):
    print(f"\n{title}\n")
    for row in header, ["---"] * len(header), *rows:
        print("|", " | ".join(row), "|", flush=True)


def verdict(figure, limit):
    return f"{limit:,}: {'met' if figure <= limit else '**missed**'}"


def comparison_row(costs, name, yardstick, limit):
    ours, theirs = costs[name].seconds, costs[yardstick].seconds
    ratio = ours / theirs
    times = [f"{ours:.2f} s", f"{theirs:.2f} s {yardstick}"]
    return [name, *times, f"{ratio:.2f}", verdict(ratio, limit)]


def growth_row(name, small, large):
    factor = large.seconds / small.seconds
    times = [f"{small.seconds:.2f} s", f"{large.seconds:.2f} s"]
    memory = [f"{large.peak_mib:.0f} MiB", verdict(large.peak_mib, MAX_MEMORY_MIB)]
    return [name, *times, f"{factor:.2f}", verdict(factor, MAX_GROWTH_FACTOR), *memory]


def benchmark(options, folder):
    few, many = options.materials, options.materials * GROWTH
    runs = RUNS if options.growth else {name: RUNS[name] for name, _, _ in LIMITS}
    small = measure(Books(options.tavhost, folder, few), runs | YARDSTICKS, options.repeats)
    print_table(
        f"{few:,} materials, median of {options.repeats}:",
        ["Run", "tavhost", f"openpyxl {openpyxl.__version__}", "Ratio", "Limit"],
        [comparison_row(small, *limit) for limit in LIMITS],
    )
    if not options.growth:
        return
    large = measure(Books(options.tavhost, folder, many), RUNS, repeats=1)
    print_table(
        f"Growth to {many:,} materials, run once:",
        ["Run", f"{few:,}", f"{many:,}", "Factor", "Limit", "Peak memory", "Limit"],
        [growth_row(name, small[name], large[name]) for name in RUNS],
    )


def positive(text):
    if int(text) < 1:
        raise ValueError(text)
    return int(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    add = parser.add_argument
    add("tavhost", type=Path, help="the program to time; run.sh supplies it")
    add("--materials", type=positive, default=20_000, metavar="N", help="default: %(default)s")
    add("--repeats", type=positive, default=3, metavar="N", help="default: %(default)s")
    add("--no-growth", dest="growth", action="store_false", help="leave out the second table")
    options = parser.parse_args()
    os.environ.pop("TAVHOST_ODBC", None)  # The figures are those of the embedded database.
    with tempfile.TemporaryDirectory(prefix="tav-bench-") as folder:
        benchmark(options, Path(folder))


if __name__ == "__main__":
    main()
