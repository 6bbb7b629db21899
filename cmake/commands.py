#!/usr/bin/env python3
"""Compiles the command table, resources/commands/*.txt, whose lines read: NUMBER Name, and a comment after "#".

The table is the one place where a command's number is written. The code names a command by a constant of the
generated header, and a menu line by its name in place of the number:

    commands.py header FILE OUTPUT           the commands of one file, as constants of the namespace eCommandeFILE
    commands.py menus TABLE MENUS OUTPUT     the menus with each name replaced by its number
    commands.py check TABLE MENUS            fails when a number or a name is given twice, when a menu names a
                                             command that the table lacks, or writes the number of one it has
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


def entries(path):
    for match, place in table_lines(path, LINE, "NUMBER Name"):
        yield Entry(int(match[1]), match[2], match[3], place)


def table(folder):
    return {entry.name: entry for path in sorted(folder.glob("*.txt")) for entry in entries(path)}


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
    commands = table(folder)
    for menu in sorted(source.glob("*.menu")):
        write(output / menu.name, translated(menu, commands))


def check(folder, source):
    places = collections.defaultdict(list)
    for path in sorted(folder.glob("*.txt")):
        for entry in entries(path):
            places[entry.number].append(entry.place)
            places[entry.name].append(entry.place)
    faults = [f"{key} is given twice: {', '.join(found)}" for key, found in places.items() if len(found) > 1]
    named = {entry.number: entry.name for entry in table(folder).values()}
    for menu in sorted(source.glob("*.menu")):
        translated(menu, table(folder))
        for number, line in enumerate(menu.read_text(encoding="utf-8").splitlines(), 1):
            found = re.match(r"\s*(\d+)\s", line)
            if found and int(found[1]) in named:
                faults.append(f"{menu.name}:{number}: write {named[int(found[1])]} rather than its number")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    {"header": header, "menus": menus, "check": check}[sys.argv[1]](*map(pathlib.Path, sys.argv[2:]))
