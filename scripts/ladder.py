#!/usr/bin/env python3
"""Fails when a source includes what its folder may not know of: see "The ladder" in docs/architecture.md."""
import pathlib
import re
import sys

SOURCES = pathlib.Path(__file__).resolve().parent.parent / "src"
RUNGS = ["platform", "contract", "lib", "framework", "canvas", "model", "commands", "analysis", "dialogs", "editor"]
ALLOWED = {rung: {*RUNGS[:height + 1]} for height, rung in enumerate(RUNGS)}
ALLOWED["host"] = {"platform", "contract", "lib", "host"}
ALLOWED["platform"] |= {"Qt"}
ALLOWED["host"] |= {"Qt", "SQLite"}


def owner(header):
    """The folder or library that a header belongs to; None for those that anyone may include."""
    if re.match(r"Q[A-Zt]", header) or header.startswith("platform/gui/qt/"):
        return "Qt"
    if header == "sqlite3.h":
        return "SQLite"
    folder = header.split("/")[0]
    return folder if folder in ALLOWED or folder == ".." else None


def faults():
    for path in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        name = path.relative_to(SOURCES)
        for header in re.findall(r'^#include [<"](.+)[>"]', path.read_text(encoding="utf-8"), re.MULTILINE):
            if owner(header) not in {None, *ALLOWED[name.parts[0]]}:
                yield f"src/{name}: may not include {header}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
