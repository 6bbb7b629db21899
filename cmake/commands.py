#!/usr/bin/env python3
"""Compiles the command table, resources/commands/*.txt, whose lines read: NUMBER Name, and a comment after "#".

The table is the one place where a command's number is written, beside the document framework's standard commands,
which src/platform/docview/command.h writes once. The code names a command by a constant of the generated header, and
a menu line by its name in place of the number:

    commands.py header FILE OUTPUT           the commands of one file, as constants of the namespace eCommandeFILE
    commands.py menus TABLE MENUS OUTPUT     the menus with each name replaced by its number
    commands.py check TABLE MENUS            fails when a number or a name is given twice, when a menu names a
                                             command that neither knows or writes a number, or when a source
                                             of src/ writes a command's number as a constant of its own
"""
import collections
import pathlib
import re
import sys

from strings import table_lines

Entry = collections.namedtuple("Entry", "number name comment place")
LINE = re.compile(r"(\d+)\s+([A-Za-z]\w*)\s*(?:#\s*(.*))?")
# The first word of a menu line: a number, a name, a quoted title or "-".
MENU_ITEM = re.compile(r"^(\s*)([A-Za-z]\w*)(?=\s)")
SOURCES = pathlib.Path(__file__).resolve().parent.parent / "src"
STANDARD = SOURCES / "platform" / "docview" / "command.h"
STANDARD_LINE = re.compile(r"inline constexpr CommandId (\w+) = (\d+);")
# A constant of a source that holds a number: where a command number would be copied.
CONSTANT = re.compile(r"constexpr\s+(?:docview::)?(?:CommandId|int|unsigned)\s+(\w+)\s*=\s*(\d+)\s*;")


def entries(path):
    for match, place in table_lines(path, LINE, "NUMBER Name"):
        yield Entry(int(match[1]), match[2], match[3], place)


def standard():
    """The framework's own commands, which the menus name as the table's."""
    text = STANDARD.read_text(encoding="utf-8")
    return {match[1]: Entry(int(match[2]), match[1], None, f"{STANDARD.name}:{text.count(chr(10), 0, match.start()) + 1}")
            for match in STANDARD_LINE.finditer(text)}


def table(folder):
    return {entry.name: entry for path in sorted(folder.glob("*.txt")) for entry in entries(path)}


def known(folder):
    return {**standard(), **table(folder)}


def write(output, text):
    """An unchanged file keeps its date, so that nothing is rebuilt for it."""
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text, encoding="utf-8")


def header(path, output):
    namespace = "eCommande" + path.stem.capitalize()
    lines = path.read_text(encoding="utf-8").splitlines()
    first = next(index for index, line in enumerate(lines) if LINE.fullmatch(line.strip()))
    heading = [f"//{line.lstrip()[1:]}" for line in lines[:first] if line.lstrip().startswith("#")]
    constants = [f"inline constexpr int {entry.name} = {entry.number};" + (f"  // {entry.comment}" if entry.comment
                                                                          else "") for entry in entries(path)]
    write(output, "\n".join(["// Generated from resources/commands.", "#pragma once", *heading, f"namespace {namespace}", "{",
                             *constants, "}", ""]))


def translated(menu, commands):
    lines = []
    for number, line in enumerate(menu.read_text(encoding="utf-8").splitlines(), 1):
        match = MENU_ITEM.match(line)
        if match and match[2] != "default" and not line.lstrip().startswith("#"):
            if match[2] not in commands:
                sys.exit(f"{menu}:{number}: error: no command is named {match[2]} in resources/commands")
            line = match[1] + str(commands[match[2]].number) + line[match.end():]
        lines.append(line)
    return "\n".join(lines) + "\n"


def menus(folder, source, output):
    commands = known(folder)
    for menu in sorted(source.glob("*.menu")):
        write(output / menu.name, translated(menu, commands))


def copies(named):
    """Constants of src/ that write a command's number again."""
    for path in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        if path == STANDARD:
            continue
        text = path.read_text(encoding="utf-8")
        for match in CONSTANT.finditer(text):
            if int(match[2]) in named:
                line = text.count("\n", 0, match.start()) + 1
                yield (f"src/{path.relative_to(SOURCES)}:{line}: {match[1]} copies the number of command "
                       f"{named[int(match[2])]}: use the generated constant")


def check(folder, source):
    places = collections.defaultdict(list)
    entries_found = [*standard().values(), *(entry for path in sorted(folder.glob("*.txt")) for entry in entries(path))]
    for entry in entries_found:
        places[entry.number].append(entry.place)
        places[entry.name].append(entry.place)
    faults = [f"{key} is given twice: {', '.join(found)}" for key, found in places.items() if len(found) > 1]
    named = {entry.number: entry.name for entry in known(folder).values()}
    for menu in sorted(source.glob("*.menu")):
        translated(menu, known(folder))
        for number, line in enumerate(menu.read_text(encoding="utf-8").splitlines(), 1):
            found = re.match(r"\s*(\d+)\s", line)
            if found:
                name = named.get(int(found[1]))
                faults.append(f"{menu.name}:{number}: " + (f"write {name} rather than its number" if name else
                              f"{found[1]} has no name: give it one in resources/commands"))
    faults += copies(named)
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    {"header": header, "menus": menus, "check": check}[sys.argv[1]](*map(pathlib.Path, sys.argv[2:]))
