#!/usr/bin/env python3
"""Compiles the string table, resources/strings/*.txt, whose lines read: NUMBER Name "text".

strings.py header FILE OUTPUT    the names of one file, as constants of the namespace eTexte
strings.py table FOLDER OUTPUT   the texts of all the files, by rising number
strings.py check FOLDER          fails when a number or a name is given twice
"""
import collections
import pathlib
import re
import sys

Entry = collections.namedtuple("Entry", "number name literal place")
LINE = re.compile(r'(\d+)\s+([A-Za-z]\w*)\s+("(?:[^"\\]|\\[rnt"\\]|\\u[0-9A-Fa-f]{4}|\\0\d\d)*")\s*(#.*)?')


def table_lines(path, pattern, expected):
    """The matches of the lines of a table file, with their places; blank lines and comments are skipped."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        match = pattern.fullmatch(line.strip())
        if not match:
            sys.exit(f"{path}:{number}: error: expected {expected}")
        yield match, f"{path.name}:{number}"


def entries(path):
    for match, place in table_lines(path, LINE, 'NUMBER Name "text"'):
        yield Entry(int(match[1]), match[2], match[3].replace("??", "?\\?"), place)


def all_entries(folder):
    return sorted(entry for path in folder.glob("*.txt") for entry in entries(path))


def write(output, lines):
    """An unchanged file keeps its date, so that rewording a text recompiles nothing but the table."""
    text = "\n".join(["// Generated from resources/strings.", *lines, ""])
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text, encoding="utf-8")


def header(path, output):
    constants = [f"constexpr IdTexte {entry.name}{{{entry.number}}};" for entry in entries(path)]
    write(output, ["#pragma once", '#include "lib/id_texte.h"', "namespace eTexte {", *constants, "}"])


def table(folder, output):
    rows = [f"{{IdTexte{{{entry.number}}}, u{entry.literal}}}," for entry in all_entries(folder)]
    write(output, ['#include "lib/id_texte.h"', "static constexpr stEntreeTexte tabTextes[] = {", *rows, "};",
                   "std::span<const stEntreeTexte> tabTableTextes() { return tabTextes; }"])


def check(folder):
    places = collections.defaultdict(list)
    for entry in all_entries(folder):
        places[entry.number].append(entry.place)
        places[entry.name].append(entry.place)
    twice = [f"{key} is given twice: {', '.join(found)}" for key, found in places.items() if len(found) > 1]
    sys.exit("\n".join(twice) or None)


if __name__ == "__main__":
    {"header": header, "table": table, "check": check}[sys.argv[1]](*map(pathlib.Path, sys.argv[2:]))
