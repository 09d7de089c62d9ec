#!/usr/bin/env python3
"""Puts one small fault at a time into src/ and tells which faults the tests let through.

First it records, on a build with --coverage, which tests execute each line of src/, and keeps that
map for as long as src/, tests/ and the build files stay as they are. Each worker copies the tree
once, with its own build folder that it builds in full. Then, for each fault, it changes one place
in a copy of src/, rebuilds what the tests of that line run, runs those tests, the fastest first,
until the first failure, and puts the place back. A fault is caught when the build fails, a test
fails or a test times out; otherwise it survived. A fault on a line that no test executes survives
without a run, once it is seen to compile. Every outcome is appended to the results file, so that a
run can be resumed or repeated on the survivors only.
"""

import argparse
import collections
import concurrent.futures
import dataclasses
import hashlib
import itertools
import json
import os
import pathlib
import queue
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

# The folders sampled when none is named: the component's layers, the adapters and the host.
DEFAULT_FOLDERS = ("src/common", "src/session", "src/dataservice", "src/exchange", "src/workbook",
                   "src/wizard", "src/adapters", "src/host")

LINES_PER_FAULT = 45  # Of code, when no count is given: some 400 faults over the whole tree.

# Lines whose change no test should be asked to see, or that cannot change and still compile.
SKIPPED_LINE = re.compile(r"^\s*(#|namespace\b|using\b|template\b|static_assert\b|extern\b)"
                          r"|\bTrace(To)?\(|\bassert\(|\bif constexpr\b")

KEYWORDS_BEFORE_PAREN = {"if", "while", "for", "switch", "return", "sizeof", "catch", "alignof",
                         "decltype", "noexcept", "static_assert", "co_return", "throw"}
STATEMENT_KEYWORDS = {"return", "throw", "delete", "else", "case", "default", "goto", "co_return",
                      "co_await", "break"}

SQL_TEXT = re.compile(r"\b(select|where|from|join|update|insert|delete|and|or|set|order by|"
                      r"group by|values)\b", re.IGNORECASE)
SQL_JOINER = re.compile(r"\s(and|or)\s", re.IGNORECASE)
SQL_TERM_END = re.compile(r"\s(and|or|where|order|group|from|having)\s", re.IGNORECASE)
SQL_COLUMN = re.compile(r",\s*[\w.\[\]@#]+(\s+as\s+\w+)?(?=\s*(,|\s|$))", re.IGNORECASE)


@dataclasses.dataclass(frozen=True)
class Fault:
    """One change of one line: `before` at `column` (from 0) becomes `after`."""

    file: str
    line: int
    column: int
    operator: str
    before: str
    after: str
    source: str  # The whole line as it was, to find the place again after an edit above it.

    @property
    def id(self):
        key = "\0".join((self.file, self.source.strip(), self.operator, self.before, self.after))
        return hashlib.sha1(key.encode()).hexdigest()[:12]

    def change(self, limit=100):
        def shown(text):
            text = " ".join(text.split())
            return text if len(text) <= limit else text[:limit - 3] + "..."

        return f"{self.operator}: `{shown(self.before)}` -> `{shown(self.after)}`"

    def layer(self):
        """The folder under src/, or under src/adapters/ for an adapter."""
        parts = pathlib.PurePosixPath(self.file).parts
        return parts[2] if parts[1] == "adapters" else parts[1]


def layer_order(layer):
    """The layers from the bottom up, then the adapters, then the host."""
    layers = [pathlib.PurePosixPath(folder).name for folder in DEFAULT_FOLDERS]
    return (layers.index(layer) if layer in layers else layers.index("adapters"), layer)


# ---------------------------------------------------------------------------------------------
# Reading C++: each line with its comments and the insides of its literals blanked out.


@dataclasses.dataclass
class CodeLine:
    number: int
    text: str
    code: str  # The text with comments and literal contents turned into blanks.
    literals: list  # (start, end) of the contents of each one-line string literal.


def read_code(text):
    masked = list(text)
    literals = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            blank(masked, i, end)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            blank(masked, i, end)
            i = end
        elif text.startswith('R"', i) and not is_word(text, i - 1):
            delimiter = text[i + 2:text.index("(", i)]
            end = text.index(")" + delimiter + '"', i) + len(delimiter) + 2
            blank(masked, i + 2, end - 1)
            i = end
        elif text[i] in "\"'" and not (text[i] == "'" and is_digit_separator(text, i)):
            quote, start = text[i], i + 1
            i = start
            while i < n and text[i] != quote and text[i] != "\n":
                i += 2 if text[i] == "\\" else 1
            if quote == '"':
                literals.append((start, i))
            blank(masked, start, i)
            i += 1
        else:
            i += 1
    return split_lines(text, "".join(masked), literals)


def blank(chars, start, end):
    for k in range(start, end):
        if chars[k] != "\n":
            chars[k] = " "


def is_word(text, i):
    return i >= 0 and (text[i].isalnum() or text[i] == "_")


def is_digit_separator(text, i):
    return i > 0 and text[i - 1].isalnum() and i + 1 < len(text) and text[i + 1].isalnum()


def split_lines(text, masked, literals):
    lines, offset = [], 0
    spans = collections.deque(sorted(literals))
    for number, (line, code) in enumerate(zip(text.split("\n"), masked.split("\n")), start=1):
        end = offset + len(line)
        mine = []
        while spans and spans[0][0] <= end:
            start, stop = spans.popleft()
            if stop <= end:
                mine.append((start - offset, stop - offset))
        lines.append(CodeLine(number, line, code, mine))
        offset = end + 1
    return lines


def closing(code, open_index, pairs="()"):
    """The index of the bracket that closes the one at open_index on the same line, or None."""
    depth = 0
    for k in range(open_index, len(code)):
        if code[k] == pairs[0]:
            depth += 1
        elif code[k] == pairs[1]:
            depth -= 1
            if depth == 0:
                return k
    return None


def top_level_splits(code, start, end, separators):
    """The spans of the parts between start and end split at separators outside any bracket."""
    parts, depth, begin, k = [], 0, start, start
    while k < end:
        if code[k] in "([{":
            depth += 1
        elif code[k] in ")]}":
            depth -= 1
        elif depth == 0:
            found = next((s for s in separators if code.startswith(s, k)), None)
            if found:
                parts.append((begin, k))
                begin = k + len(found)
                k = begin
                continue
        k += 1
    parts.append((begin, end))
    return parts


# ---------------------------------------------------------------------------------------------
# The operators. Each gives (operator, column, before, after) for one line.


def conditions(line, _):
    for match in re.finditer(r"\b(if|while)\s*\(", line.code):
        open_index = match.end() - 1
        close = closing(line.code, open_index)
        if close is None:
            continue
        cond = line.text[open_index + 1:close]
        plain = re.fullmatch(r"!([\w.:>()\[\]-]*)", cond)
        yield "negate", open_index + 1, cond, plain.group(1) if plain else f"!({cond})"
        if match.group(1) == "if":
            yield "drop-condition", open_index + 1, cond, "true"
        operands = top_level_splits(line.code, open_index + 1, close, ("&&", "||"))
        for k, (start, end) in enumerate(operands if len(operands) > 1 else ()):
            begin = operands[k - 1][1] if k > 0 else start
            stop = end if k > 0 else operands[1][0]
            kept = (line.text[open_index + 1:begin] + line.text[stop:close]).strip()
            yield "drop-condition", open_index + 1, cond, kept


def relations(line, _):
    swaps = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
    for match in re.finditer(r"(?<= )(<=|>=|==|!=|<|>)(?= )", line.code):
        yield "bound", match.start(), match.group(1), swaps[match.group(1)]


def constants(line, _):
    for match in re.finditer(r"(?<![\w.'])(0x[0-9A-Fa-f']+|\d[\d']*)(?![\w.'])", line.code):
        digits = match.group(1).replace("'", "")
        value = int(digits, 16 if digits.startswith("0x") else 10)
        for moved in (value + 1, value - 1) if value > 0 else (value + 1,):
            text = hex(moved) if digits.startswith("0x") else str(moved)
            yield "constant", match.start(), match.group(1), text
    for match in re.finditer(r"\b(true|false)\b", line.code):
        yield "constant", match.start(), match.group(1), "false" if match.group(1) == "true" else "true"


def indexes(line, _):
    for match in re.finditer(r"(?<=[\w)\]])\[", line.code):
        close = closing(line.code, match.start(), "[]")
        inside = line.text[match.start() + 1:close] if close else ""
        # A constant index or a text key is for the constant and text operators to change.
        if inside.strip() and not re.fullmatch(r"\[.*|\d+|\".*", inside):
            yield "index", match.start() + 1, inside, f"{inside} + 1"


def swaps(line, _):
    for match in re.finditer(r"(\w+)\s*\(", line.code):
        if match.group(1) in KEYWORDS_BEFORE_PAREN or declares(line.code[:match.start()]):
            continue
        yield from swapped_neighbours(line, match.end() - 1, "()", "swap-arguments")
    for match in re.finditer(r"\{", line.code):
        yield from swapped_neighbours(line, match.start(), "{}", "swap-items")


def declares(before):
    """Whether the text before a name and its parenthesis makes it a declaration, not a call."""
    words = re.fullmatch(r"\s*((?:[\w:<>,*&]+\s+)+)[*&]*", before)
    return bool(words) and words.group(1).split()[0] not in STATEMENT_KEYWORDS


def swapped_neighbours(line, open_index, pairs, operator):
    close = closing(line.code, open_index, pairs)
    if close is None:
        return
    parts = top_level_splits(line.code, open_index + 1, close, (",",))
    if len(parts) < 2 or any(re.search(r"\w<|^\s*\.|^[\w:<>&*\s]+\s[&*]*\w+\s*$", line.code[a:b])
                             for a, b in parts):
        return  # Too few, template arguments, designated members, or a function's parameters.
    for (a, b), (c, d) in zip(parts, parts[1:]):
        first, second = line.text[a:b].strip(), line.text[c:d].strip()
        if first and second and first != second:
            start = a + len(line.text[a:b]) - len(line.text[a:b].lstrip())
            end = d - (len(line.text[c:d]) - len(line.text[c:d].rstrip()))
            middle = line.text[start + len(first):end - len(second)]
            yield operator, start, line.text[start:end], second + middle + first


def texts(line, rng):
    for start, end in line.literals:
        body = line.text[start:end]
        places = [k for k in range(len(body)) if body[k] != "\\" and (k == 0 or body[k - 1] != "\\")]
        if not body.strip() or not places:
            continue
        k = rng.choice(places)
        yield "text", start, body, body[:k] + other_character(body[k]) + body[k + 1:]
        if SQL_TEXT.search(body):
            yield from sql_changes(start, body)


def other_character(c):
    if c.isascii() and c.isalpha():
        return "a" if c == "z" else "A" if c == "Z" else chr(ord(c) + 1)
    if c.isdigit():
        return "0" if c == "9" else chr(ord(c) + 1)
    if not c.isascii():
        return chr(ord(c) + 1)
    return "_" if c != "_" else "-"


def sql_changes(start, body):
    for match in SQL_JOINER.finditer(body):
        end = SQL_TERM_END.search(body, match.end())
        stop = end.start() if end else len(body)
        depth = 0
        for k in range(match.end(), stop):
            depth += {"(": 1, ")": -1}.get(body[k], 0)
            if depth < 0:
                stop = k
                break
        yield "sql-term", start, body, body[:match.start()] + body[stop:]
    depth = [0]
    for k, c in enumerate(body):
        depth.append(depth[-1] + {"(": 1, ")": -1}.get(c, 0))
    for match in SQL_COLUMN.finditer(body):
        if depth[match.start()] == 0:
            yield "sql-column", start, body, body[:match.start()] + body[match.end():]


def statements(line, lines):
    code = line.code.strip()
    if not code.endswith(";") or code.count("(") != code.count(")"):
        return
    indent = len(line.code) - len(line.code.lstrip())
    whole = line.text[indent:indent + len(code)]
    guarded = re.match(r"(?:\}\s*else\s+)?if\s*\(", code)
    if guarded:
        close = closing(code, guarded.end() - 1)
        if close is None or close == len(code) - 1:
            return
        start = indent + close + 1 + (len(code[close + 1:]) - len(code[close + 1:].lstrip()))
        tail = line.text[start:indent + len(code)]
        yield ("drop-return" if tail.startswith("return") else "drop-statement"), start, tail, "{}"
        return
    if not starts_statement(lines, line.number):
        return
    first = re.match(r"[A-Za-z_]\w*", code)
    if first and first.group(0) == "return":
        if not ends_function(lines, line.number):
            yield "drop-return", indent, whole, "{}"
    elif not (first and first.group(0) in STATEMENT_KEYWORDS) and not is_declaration(code):
        yield "drop-statement", indent, whole, "{}"


def starts_statement(lines, number):
    for previous in reversed(lines[:number - 1]):
        code = previous.code.strip()
        if code:
            return code.endswith((";", "{", "}", ":")) or code.startswith(("if", "else", "for",
                                                                           "while", "} else"))
    return False


def ends_function(lines, number):
    for following in lines[number:]:
        if following.code.strip():
            return following.code.rstrip() == "}"
    return True


def is_declaration(code):
    head = re.match(r"([\w:]+(<[^;=]*>)?[&*]*\s+)+[&*]*\w+\s*(=|\{|\(|;|\[)", code)
    return bool(head) or code.startswith(("auto ", "const ", "static ", "constexpr ", "}", "{"))


OPERATORS = (conditions, relations, constants, indexes, swaps, texts, statements)


def faults_of(path, seed):
    """Every fault of one file that this script can make."""
    relative = path.relative_to(ROOT).as_posix()
    lines = read_code(path.read_text(encoding="utf-8"))
    rng = random.Random(f"{seed}:{relative}")
    found = {}
    for line in lines:
        if not line.code.strip() or SKIPPED_LINE.search(line.text):
            continue
        for operator in OPERATORS:
            for name, column, before, after in operator(line, lines if operator is statements else rng):
                if before != after:
                    fault = Fault(relative, line.number, column, name, before, after, line.text)
                    found.setdefault(fault.id, fault)
    return list(found.values())


def code_lines(path):
    return sum(1 for line in read_code(path.read_text(encoding="utf-8")) if line.code.strip())


# ---------------------------------------------------------------------------------------------
# Sampling: each file in proportion to its lines of code, at least one fault, operators in turn.


def source_files(names):
    files = []
    for name in names or DEFAULT_FOLDERS:
        path = (pathlib.Path.cwd() / name).resolve()
        if not path.is_relative_to(ROOT / "src"):
            sys.exit(f"{name} is not inside {ROOT / 'src'}")
        files += [path] if path.is_file() else sorted(path.rglob("*.cpp"))
    return sorted(set(files))


def sample(files, count, seed):
    weights = {path: code_lines(path) for path in files}
    total = sum(weights.values())
    count = count or max(1, round(total / LINES_PER_FAULT))
    shares = {path: count * weight / total for path, weight in weights.items()}
    quota = {path: max(1, int(share)) for path, share in shares.items()}
    spare = count - sum(quota.values())
    for path in sorted(files, key=lambda p: quota[p] - shares[p])[:max(spare, 0)]:
        quota[path] += 1
    chosen = []
    for path in files:
        faults = faults_of(path, seed)
        chosen += pick(faults, quota[path], random.Random(f"{seed}:{faults[0].file}" if faults else 0))
    return chosen


def pick(faults, count, rng):
    by_operator = collections.defaultdict(list)
    for fault in faults:
        by_operator[fault.operator].append(fault)
    for group in by_operator.values():
        rng.shuffle(group)
    turns = sorted(by_operator)
    rng.shuffle(turns)
    chosen = []
    while len(chosen) < count and turns:
        for operator in list(turns):
            if len(chosen) == count:
                break
            chosen.append(by_operator[operator].pop())
            if not by_operator[operator]:
                turns.remove(operator)
    return sorted(chosen, key=lambda f: (f.line, f.column))


# ---------------------------------------------------------------------------------------------
# The results file: one JSON object per outcome; a later line about a fault overrides an earlier.


def read_results(path):
    latest = {}
    if path.exists():
        for text in path.read_text(encoding="utf-8").splitlines():
            if text.strip():
                record = json.loads(text)
                latest[record["id"]] = record
    return latest


def fault_of(record):
    return Fault(**{field.name: record[field.name] for field in dataclasses.fields(Fault)})


# ---------------------------------------------------------------------------------------------
# The tests, and which of them execute each line: recorded once on a build with --coverage.


@dataclasses.dataclass(frozen=True)
class Test:
    """One test as ctest would start it."""

    name: str
    command: tuple
    directory: str
    environment: tuple  # Its own "NAME=value" items.

    @property
    def program(self):
        return pathlib.PurePath(self.command[0]).name

    def start(self, env):
        return subprocess.Popen(self.command, cwd=self.directory, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True,
                                env=env | dict(item.split("=", 1) for item in self.environment))


def listed_tests(build):
    shown = run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True, errors=False)
    tests = []
    for test in json.loads(shown.stdout)["tests"]:
        properties = {item["name"]: item["value"] for item in test.get("properties", [])}
        tests.append(Test(test["name"], tuple(test["command"]),
                          properties.get("WORKING_DIRECTORY", str(build)),
                          tuple(properties.get("ENVIRONMENT", ()))))
    return tests


class Coverage:
    """The tests of the suite, the fastest first, and which of them execute each line of src/."""

    def __init__(self, data):
        self.seconds = dict(data["tests"])
        self.names = [name for name, _ in data["tests"]]
        self.lines = data["lines"]  # File -> line -> the tests' places in `names`.
        self.functions = data["functions"]  # File -> [first line, last line, places].

    def tests_of(self, file, line):
        """The tests that may execute the line, the fastest first, or None when the build cannot
        tell; and whether the counts of any test reach the line itself."""
        if file not in self.lines:
            return None, False
        places = self.lines[file].get(str(line))
        if places:
            return [self.names[place] for place in places], True
        # A line with no counts of its own may still run whenever the innermost function around
        # it does: an item of a constant table, a case label, or a call inside a long initialiser,
        # whose block gcov gives to another line and leaves this one only its exception paths.
        around = [span for span in self.functions[file] if span[0] <= line <= span[1]]
        if not around:
            return (None if places is None else []), False
        return [self.names[place] for place in min(around, key=lambda s: s[1] - s[0])[2]], False


def tree_key(folder):
    """A hash of what the coverage depends on in a copy of the tree: the sources, the tests and the
    build files."""
    digest = hashlib.sha1()
    for name in tree_files("src", "tests", "cmake", "CMakeLists.txt"):
        if (folder / name).is_file():
            digest.update(name.encode() + b"\0" + hashlib.sha1((folder / name).read_bytes()).digest())
    return digest.hexdigest()[:12]


def recorded_coverage(work, parallel):
    """The coverage of the tree as it is: kept in `work`, or recorded now with `parallel` cores in
    a copy of the tree of its own."""
    copy = work / "coverage"
    copy_tree(copy)
    kept = work / f"coverage-{tree_key(copy)}.json"
    if kept.exists():
        return Coverage(json.loads(kept.read_text(encoding="utf-8")))
    build = copy / "build"
    print(f"recording which tests execute each line, in {build}", flush=True)
    if not (build / "build.ninja").exists():
        run(["cmake", "-S", copy, "-B", build, "-G", "Ninja", "--log-level=WARNING",
             "-DCMAKE_BUILD_TYPE=Coverage", "-DCMAKE_CXX_FLAGS_COVERAGE=-O0 -DNDEBUG --coverage",
             "-DCMAKE_EXE_LINKER_FLAGS_COVERAGE=--coverage",
             "-DCMAKE_SHARED_LINKER_FLAGS_COVERAGE=--coverage", "-DCMAKE_LINK_DEPENDS_NO_SHARED=ON"],
            check=True)
    run(["cmake", "--build", build, "--parallel", str(parallel)], check=True)
    tests = listed_tests(build)
    data = work / "coverage-data"
    shutil.rmtree(data, ignore_errors=True)
    folders = [data / str(k) for k in range(len(tests))]
    with concurrent.futures.ThreadPoolExecutor(parallel) as pool:
        seconds = list(pool.map(traced, tests, itertools.repeat(build), folders))
    order = sorted(range(len(tests)), key=lambda k: seconds[k])
    lines, functions = {}, {}  # File -> line or span -> a bit for each test that executes it.
    with concurrent.futures.ProcessPoolExecutor(parallel) as pool:  # Reading counts is parsing.
        found_by_test = pool.map(executed, itertools.repeat(build), [folders[k] for k in order])
        for place, found in enumerate(found_by_test):
            for file, (file_lines, file_functions) in found.items():
                for table, ran in ((lines.setdefault(file, {}), file_lines),
                                   (functions.setdefault(file, {}), file_functions)):
                    for key, count in ran.items():
                        table[key] = table.get(key, 0) | (count > 0) << place
    shutil.rmtree(data)

    def places(bits):
        return [place for place in range(bits.bit_length()) if bits >> place & 1]

    recorded = {
        "tests": [(tests[k].name, round(seconds[k], 2)) for k in order],
        "lines": {file: {str(line): places(bits) for line, bits in sorted(table.items())}
                  for file, table in sorted(lines.items())},
        "functions": {file: [[first, last, places(bits)] for (first, last), bits in sorted(table.items())]
                      for file, table in sorted(functions.items())},
    }
    for old in work.glob("coverage-*.json"):
        old.unlink()
    kept.write_text(json.dumps(recorded), encoding="utf-8")
    return Coverage(recorded)


def traced(test, build, folder):
    """Runs one test of the coverage build, with its counts (and those of the tavhost processes
    that it starts) written under `folder`; gives its time in seconds."""
    env = dict(os.environ, GCOV_PREFIX=str(folder), GCOV_PREFIX_STRIP=str(len(build.parts) - 1))
    started = time.monotonic()
    process = test.start(env)
    try:
        code = process.wait(timeout=900)
    except subprocess.TimeoutExpired:
        stop(process)
        code = "a timeout"
    if code != 0:
        raise RuntimeError(f"the unchanged tree fails {test.name} in {build}: {code}")
    return time.monotonic() - started


def executed(build, folder):
    """What the counts under `folder` tell of each source in src/ of the build's tree: {file: (lines,
    functions)}, each mapping a line, or the span of a function, to the times that it ran."""
    counts = [path for path in folder.rglob("*.gcda") if path.relative_to(folder).parts[0] == "src"]
    for path in counts:
        path.with_suffix(".gcno").symlink_to(build / path.relative_to(folder).with_suffix(".gcno"))
    found = {}
    shown = run(["gcov", "--json-format", "--stdout", *counts], cwd=folder, check=True,
                errors=False) if counts else None
    for text in shown.stdout.splitlines() if shown else ():
        for source in json.loads(text)["files"]:
            path = pathlib.Path(source["file"])
            if path.suffix != ".cpp" or not path.is_relative_to(build.parent / "src"):
                continue  # A header, or a file that the build generates.
            lines, functions = found.setdefault(path.relative_to(build.parent).as_posix(), ({}, {}))
            for line in source["lines"]:
                lines[line["line_number"]] = lines.get(line["line_number"], 0) + line["count"]
            for function in source["functions"]:
                span = (function["start_line"], function["end_line"])
                functions[span] = functions.get(span, 0) + function["execution_count"]
    shutil.rmtree(folder, ignore_errors=True)
    return found


# ---------------------------------------------------------------------------------------------
# A worker: a copy of the tree with a build of its own.


class Worker:
    def __init__(self, folder, threads, timeout):
        self.folder = folder
        self.build = folder / "build"
        self.threads = threads
        self.timeout = timeout
        self.env = dict(os.environ, TMPDIR=str(folder / "tmp"))
        self.tests = {}

    def prepare(self):
        """Brings the copy up to date with the tree, builds it and times the passing suite."""
        copy_tree(self.folder)
        (self.folder / "tmp").mkdir(exist_ok=True)
        # With the container checks of the sanitized build, so that a read or write past the end
        # fails as it would there, not only where it happens to land outside the storage. Run on
        # every start, so that a build made with other settings takes these.
        run(["cmake", "-S", self.folder, "-B", self.build, "-G", "Ninja", "--log-level=WARNING",
             "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS", "-DCMAKE_LINK_DEPENDS_NO_SHARED=ON"],
            check=True)
        if not self.compile(timeout=None):
            raise RuntimeError(f"the unchanged tree does not build in {self.folder}")
        started = time.monotonic()
        failed = self.suite([], timeout=None)
        if failed:
            raise RuntimeError(f"the unchanged tree fails {failed} in {self.folder}")
        self.timeout = self.timeout or 4 * (time.monotonic() - started) + 30
        self.tests = {test.name: test for test in listed_tests(self.build)}

    def attempt(self, fault, coverage):
        """The outcome of one fault: build, test, timeout or survived; what caught it; the tests that
        may execute its line (None when the coverage cannot tell, and the whole suite ran); and
        whether the counts of any test reach the line itself."""
        path = self.folder / fault.file
        original = path.read_text(encoding="utf-8")
        place = locate(fault, original)
        if place is None:
            return "stale", "the place is no longer in the file", None, False
        tests, counted = coverage.tests_of(fault.file, place + 1)
        try:
            path.write_text(apply(fault, original, place), encoding="utf-8")
            if tests == []:
                return ("survived" if self.compiles_alone(fault.file) else "build"), "", tests, False
            programs = None if tests is None else {self.tests[name].program for name in tests}
            if not self.compile(timeout=self.timeout, programs=programs):
                return "build", "", tests, counted
            if tests is None:
                failed = self.suite(own_tests(fault.file), timeout=self.timeout)
            else:
                failed = self.run_tests(tests, coverage.seconds, timeout=self.timeout)
            if failed == "timeout":
                return "timeout", "", tests, counted
            return ("test" if failed else "survived"), failed, tests, counted
        finally:
            path.write_text(original, encoding="utf-8")
            shutil.rmtree(self.folder / "tmp", ignore_errors=True)
            (self.folder / "tmp").mkdir()

    def compile(self, timeout, programs=None):
        """Builds everything, or only the test programs named and the host that they start."""
        targets = ["--target", "tavhost", *sorted(programs)] if programs is not None else []
        result = run(["cmake", "--build", self.build, "--parallel", str(self.threads), *targets],
                     timeout=timeout, env=self.env)
        return result is not None and result.returncode == 0

    def compiles_alone(self, file):
        """Whether the source compiles, checked without building anything."""
        commands = json.loads((self.build / "compile_commands.json").read_text(encoding="utf-8"))
        entry = next(e for e in commands if pathlib.Path(e["file"]) == self.folder / file)
        words = shlex.split(entry["command"])
        out = words.index("-o")
        result = run([*words[:out], *words[out + 2:], "-fsyntax-only"], cwd=entry["directory"],
                     timeout=self.timeout, env=self.env)
        return result is not None and result.returncode == 0

    def run_tests(self, names, seconds, timeout):
        """The first of the tests to fail, "timeout", or "" when all passed. They start in the
        order given, `threads` at a time; each may take ten times what it took with coverage."""
        deadline = time.monotonic() + timeout
        waiting = collections.deque(names)
        running = {}  # Process -> (test name, when it runs out of time).
        try:
            while waiting or running:
                while waiting and len(running) < self.threads:
                    name = waiting.popleft()
                    running[self.tests[name].start(self.env)] = (
                        name, min(deadline, time.monotonic() + 10 * seconds[name] + 60))
                time.sleep(0.02)
                for process, (name, end) in list(running.items()):
                    if process.poll() is None:
                        if time.monotonic() > end:
                            return "timeout"
                    elif process.returncode != 0:
                        return name
                    else:
                        del running[process]
            return ""
        finally:
            for process in running:
                stop(process)

    def suite(self, labels, timeout):
        """The first failing test, "timeout", or "" when every test passed."""
        deadline = None if timeout is None else time.monotonic() + timeout
        selection = f"^({'|'.join(labels)})$"
        for part in (["-L", selection], ["-LE", selection]) if labels else ([],):
            left = None if deadline is None else max(deadline - time.monotonic(), 1)
            result = run(["ctest", "--test-dir", self.build, "--parallel", str(self.threads),
                          "--stop-on-failure", "--no-tests=ignore", *part], timeout=left, env=self.env)
            if result is None:
                return "timeout"
            if result.returncode != 0:
                failed = re.search(r"^\s*\d+ - (\S+) \(", result.stdout.split("tests FAILED:")[-1],
                                   re.MULTILINE)
                return failed.group(1) if failed else "ctest failed"
        return ""


def tree_files(*paths):
    """The files of the tree under `paths` that git knows or would, relative to it."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                             "--", *paths], cwd=ROOT, capture_output=True, check=True).stdout
    return sorted(filter(None, listed.decode().split("\0")))


def copy_tree(folder):
    """Copies the files of the tree, leaving unchanged ones untouched."""
    for name in tree_files():
        source, target = ROOT / name, folder / name
        if not source.is_file():
            continue
        if not target.exists() or target.read_bytes() != source.read_bytes():
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, target)
            os.utime(target)  # Newer than whatever was built from the copy's old version.


def locate(fault, text):
    """The index of the line that the fault changes, found again after an edit above it; or None."""
    lines = text.split("\n")
    for k in [fault.line - 1] + [k for k, line in enumerate(lines) if line == fault.source]:
        line = lines[k] if 0 <= k < len(lines) else ""
        if line == fault.source and line[fault.column:].startswith(fault.before):
            return k
    return None


def apply(fault, text, place):
    lines = text.split("\n")
    line = lines[place]
    lines[place] = line[:fault.column] + fault.after + line[fault.column + len(fault.before):]
    return "\n".join(lines)


def own_tests(source):
    """The labels of the test programs beside the source's folder in tests/, run first."""
    folder = pathlib.PurePosixPath(source).parent
    while folder.parts[1:]:
        lists = ROOT / "tests" / pathlib.PurePosixPath(*folder.parts[1:]) / "CMakeLists.txt"
        if lists.exists():
            return re.findall(r"^tav_test\((\w+)", lists.read_text(), re.MULTILINE)
        folder = folder.parent
    return []


def run(command, timeout=None, check=False, env=None, cwd=None, errors=True):
    """The finished process, or None when it ran out of time and was stopped with its children.
    Its standard error goes with its output, or nowhere when `errors` is false."""
    process = subprocess.Popen([str(part) for part in command], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT if errors else subprocess.DEVNULL, text=True,
                               errors="replace", env=env, cwd=cwd, start_new_session=True)
    try:
        stdout, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        stop(process)
        return None
    result = subprocess.CompletedProcess(command, process.returncode, stdout)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, command))} failed:\n{stdout}")
    return result


def stop(process):
    """Stops a process started in a session of its own, with whatever it started, and reaps it."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass  # It and all that it started have ended.
    process.communicate()


# ---------------------------------------------------------------------------------------------
# The run and its report.


def run_faults(faults, args):
    pending = collections.defaultdict(list)
    for fault in faults:
        pending[fault.file].append(fault)
    work = queue.Queue()
    for file in sorted(pending, key=lambda f: -len(pending[f])):  # The long ones first.
        work.put(pending[file])
    lock = threading.Lock()
    done = [0]

    def record(fault, outcome, caught_by, tests, counted, seconds):
        with lock, args.results.open("a", encoding="utf-8") as out:
            entry = dataclasses.asdict(fault) | {"id": fault.id, "outcome": outcome,
                                                 "caught_by": caught_by, "seconds": round(seconds),
                                                 "covered_by": None if tests is None else len(tests),
                                                 "line_counted": counted}
            if outcome == "survived" and tests:
                entry["covering_tests"] = tests[:3]  # The fastest.
            out.write(json.dumps(entry, ensure_ascii=False) + "\n")
            done[0] += 1
            print(f"[{done[0]}/{len(faults)}] {outcome:8} {seconds:4.0f} s  "
                  f"{fault.file}:{fault.line}  {fault.change(60)}", flush=True)

    def serve(number, coverage):
        worker = Worker(args.work / f"w{number}", args.threads, args.timeout)
        worker.prepare()
        coverage = coverage.result()
        print(f"worker {number} ready, timeout {worker.timeout:.0f} s a fault", flush=True)
        while True:
            try:
                group = work.get_nowait()
            except queue.Empty:
                return
            for fault in group:
                started = time.monotonic()
                outcome, caught_by, tests, counted = worker.attempt(fault, coverage)
                record(fault, outcome, caught_by, tests, counted, time.monotonic() - started)

    args.results.parent.mkdir(parents=True, exist_ok=True)
    args.work.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(1) as recording:
        coverage = recording.submit(recorded_coverage, args.work, args.jobs * args.threads)
        threads = [threading.Thread(target=serve, args=(k, coverage), daemon=True)
                   for k in range(args.jobs)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        coverage.result()  # Raises what went wrong in recording it.


def report(results, out=sys.stdout):
    """The outcomes by layer, then each survivor with the tests that execute its line."""
    layers = collections.defaultdict(list)
    for record in results.values():
        layers[fault_of(record).layer()].append(record)
    columns = ("tried", "caught", "build", "test", "timeout", "survived", "uncovered", "uncounted")

    def line(name, records):
        outcomes = collections.Counter(r["outcome"] for r in records)
        caught = outcomes["build"] + outcomes["test"] + outcomes["timeout"]
        survivors = [r for r in records if r["outcome"] == "survived"]
        reaches = collections.Counter(reach(r) for r in survivors)
        counts = (len(records), caught, outcomes["build"], outcomes["test"], outcomes["timeout"],
                  len(survivors), reaches["uncovered"], reaches["uncounted"])
        print(f"{name:14}" + "".join(f"{count:>10}" for count in counts), file=out)

    print(f"{'layer':14}" + "".join(f"{column:>10}" for column in columns), file=out)
    for layer in sorted(layers, key=layer_order):
        line(layer, layers[layer])
    line("all", list(results.values()))
    for layer in sorted(layers, key=layer_order):
        survivors = [r for r in layers[layer] if r["outcome"] == "survived"]
        if survivors:
            print(f"\n{layer}", file=out)
        for record in sorted(survivors, key=lambda r: (r["file"], r["line"], r["column"])):
            fault = fault_of(record)
            print(f"  {fault.file}:{fault.line}  {fault.change()}{covering(record)}", file=out)


def reach(record):
    """Which tests ran for a fault: None the whole suite, "uncovered" none since no test executes
    its line, "uncounted" those of its function since no count reaches the line itself, and
    "counted" those that execute the line."""
    covered_by = record.get("covered_by")
    if covered_by is None:
        return None
    if covered_by == 0:
        return "uncovered"
    return "counted" if record.get("line_counted", True) else "uncounted"


def covering(record):
    tests = ", ".join(record.get("covering_tests", ()))
    return {"uncovered": "  [no test executes the line]",
            "uncounted": f"  [{record.get('covered_by')} tests run its function: {tests}...]",
            "counted": f"  [{record.get('covered_by')} tests execute the line: {tests}...]",
            None: ""}[reach(record)]


def main():
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # A report piped into head ends quietly.
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("paths", nargs="*", help="files or folders under src/ (default: all layers)")
    parser.add_argument("--count", type=int,
                        help=f"faults to sample (default: one per {LINES_PER_FAULT} lines of code)")
    parser.add_argument("--seed", default="1", help="of the sample (default 1)")
    parser.add_argument("--jobs", type=int, default=1, help="workers, each with a copy of the tree")
    parser.add_argument("--threads", type=int, default=2, help="that each worker builds and tests with")
    parser.add_argument("--timeout", type=float, help="seconds per fault (default: 4 suites + 30 s)")
    parser.add_argument("--results", type=pathlib.Path, default=ROOT / "build-mutants/results.jsonl")
    parser.add_argument("--work", type=pathlib.Path, default=ROOT / "build-mutants",
                        help="where the coverage and the workers' copies live")
    action = parser.add_mutually_exclusive_group()
    action.add_argument("--list", action="store_true", help="print the sampled faults and stop")
    action.add_argument("--survivors", action="store_true",
                        help="try again the faults that survived in the results file")
    action.add_argument("--report", action="store_true", help="print the results file and stop")
    args = parser.parse_args()
    args.results, args.work = args.results.resolve(), args.work.resolve()

    results = read_results(args.results)
    if args.report:
        return report(results)
    if args.survivors:
        faults = [fault_of(r) for r in results.values() if r["outcome"] == "survived"]
    else:
        faults = sample(source_files(args.paths), args.count, args.seed)
    if args.list:
        for fault in faults:
            print(f"{fault.id}  {fault.file}:{fault.line}:{fault.column + 1}  {fault.change()}")
        return None
    if not args.survivors:
        faults = [fault for fault in faults if fault.id not in results]
    run_faults(faults, args)
    report(read_results(args.results))
    return None


if __name__ == "__main__":
    main()
