#!/usr/bin/env python3
"""Finds every control and event name that the code gives a window in that window's .ui file.

The windows are driven by name: a misspelt control fails only when somebody clicks. This reads the classes of
src/ that open a window, the names they pass to the dialog framework, and the names that each window's .ui file
declares (its widgets, columns, groups, menu entries, buttons and events, and those of the windows it includes).

A class knows its windows from its constructor (`: CTQDialogRequete(u"ReqSelectTrisEx", ...)`); a base class that
only passes a window on is checked against the windows of the classes derived from it. A name that the code
tests first with bChampExiste, or one that belongs to the engine itself, is not a fault.

A name is found where it is written: as the first argument of a function of the framework or of a window's own
wrapper (`AssocieAction(u"OnUp", ...)`), in a constant or a member that such an argument names (`m_stNoms.sTable`),
and in a table of structures that hold names (`{eModeLimite::Top, u"SAI_NBENREGFIRST"}`), which is checked against
the windows of the classes of its file.

    scripts/window_names.py            checks, prints one line, exits 1 on a name not found
    scripts/window_names.py --list     also prints what each class was checked against
"""

import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent
WINDOWS = ROOT / "resources" / "windows"
SOURCES = [ROOT / "src" / folder for folder in ("dialogs", "editor", "framework/dialog", "framework/document")]
HEADERS = [ROOT / "src" / "framework" / "dialog", ROOT / "src" / "dialogs" / "base"]

# The first parameter of a framework function that names a control or an event.
NAME_PARAMETERS = r"s(?:Champ|Liste|Colonne|Table|Bouton|Arbre|Evenement|Noeud)"
# Names that the engine gives every window.
# Names that the engine gives every window: itself, its default event and its heading.
ENGINE_NAMES = {"mafenetre", "moimeme", "ret", "radtitre"}
# The bases of every window, which name only what the engine gives every window of their kind.
GENERIC_BASES = {"CTQDialog", "CTQDialogPilot", "CTQDialogRequete", "CTQAssist", "CTQDialogDrz", "CFDialogStd"}
# Properties whose strings are texts for a person, not names.
TEXT_PROPERTIES = {"text", "windowTitle", "toolTip", "subheading", "heading", "title", "dragText", "accessibleName",
                   "picture", "look", "whatsThis", "placeholderText", "statusTip"}
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def names_of_window(path):
    """Every identifier that a .ui file declares, and the windows it includes."""
    root = ElementTree.parse(path).getroot()
    names, includes = set(), set()
    for element in root.iter():
        if element.get("name") and element.tag != "property":
            names.add(element.get("name"))
        if element.tag != "property" or element.get("name") in TEXT_PROPERTIES:
            continue
        for string in element.iter("string"):
            text = string.text or ""
            if element.get("name") == "include":
                includes.add(text.strip())
            for field in text.split("|"):
                names.update(IDENTIFIER.findall(field))
    return {name.lower() for name in names}, includes


def load_windows():
    raw = {path.stem: names_of_window(path) for path in WINDOWS.glob("*.ui")}

    def closure(window, seen):
        names, includes = raw[window]
        result = set(names)
        for included in includes - seen:
            if included in raw:
                result |= closure(included, seen | {included})
        return result

    return {window: closure(window, {window}) for window in raw}


def name_functions():
    """The functions whose first argument is a control or an event name: the framework's, and a window's own."""
    pattern = re.compile(r"\b(\w+)\(\s*(?:const\s+)?TextView\s+" + NAME_PARAMETERS + r"\b")
    functions = set()
    for folder in [*HEADERS, *SOURCES]:
        for header in folder.rglob("*.h"):
            functions.update(pattern.findall(header.read_text(encoding="utf-8")))
    return functions


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


class Source:
    """One .cpp file: its constants, its classes' windows and the names each of its functions passes on."""

    DEFINITION = re.compile(r"^(?:[\w:<>,*&~][\w:<>,*&~ ]*\s)?(\w+)::(~?\w+)\s*\(", re.M)
    CONSTANT = re.compile(r"\bconstexpr\s+TextView\s+(\w+)\s*=\s*u\"([^\"]*)\"")
    # A member that keeps a name: its default value, or its place in a constructor's list.
    MEMBER = re.compile(r"\b(?:TextView|CTString|Text)\s+(\w+)\s*=\s*u\"(\w+)\"|\b(m_\w+)\s*[({]\s*u\"(\w+)\"\s*[)}]")
    STRUCT = re.compile(r"\bstruct\s+(\w+)\s*\{(.*?)\n\s*\};", re.S)
    TABLE = re.compile(r"\bconstexpr\s+(?:std::array<\s*(\w+)\s*,[^>]*>|(\w+))\s+\w+(?:\[\w*\])?\s*=\s*\{(.*?)\};", re.S)
    WINDOW_IN_CONSTRUCTOR = re.compile(r"\)\s*:\s*(\w+)\s*\(\s*u\"(\w+)\"")

    def __init__(self, path, windows, functions):
        self.path = path
        self.text = strip_comments(path.read_text(encoding="utf-8"))
        header = path.with_suffix(".h")
        header_text = strip_comments(header.read_text(encoding="utf-8")) if header.exists() else ""
        self.constants = {}
        for text in (header_text, self.text):
            self.constants.update(self.CONSTANT.findall(text))
            for found in self.MEMBER.finditer(text):
                self.constants[found[1] or found[3]] = found[2] or found[4]
        self.table_names = self._table_names(header_text)
        self.bodies = self._bodies()
        self.windows_of_class = {}
        self.bases_of_class = {}
        for (owner, method), body in self.bodies:
            if owner != method:
                continue
            found = self.WINDOW_IN_CONSTRUCTOR.search(body)
            if found and found.group(2) in windows:
                self.windows_of_class.setdefault(owner, set()).add(found.group(2))
            found = re.search(r"\)\s*:\s*(\w+)\s*\(", body)
            if found:
                self.bases_of_class.setdefault(owner, set()).add(found.group(1))
        # A constructor written in the header.
        header = path.with_suffix(".h")
        if header.exists():
            inline = r"\b(\w+)\s*\([^;{}]*\)\s*:\s*(\w+)\s*\(\s*u\"(\w+)\""
            for owner, base, window in re.findall(inline, strip_comments(header.read_text(encoding="utf-8"))):
                if window in windows:
                    self.windows_of_class.setdefault(owner, set()).add(window)
                self.bases_of_class.setdefault(owner, set()).add(base)
        call = re.compile(r"\b(" + "|".join(sorted(functions)) + r")\s*\(\s*(u\"(\w*)\"|(?:[\w\[\]]+(?:\.|->))*(\w+)\s*[,)])")
        self.uses = []
        for (owner, _), body in self.bodies:
            for found in call.finditer(body):
                name = found.group(3) if found.group(3) is not None else self.constants.get(found.group(4))
                if name:
                    line = self.text.count("\n", 0, self.text.find(body)) + body.count("\n", 0, found.start()) + 1
                    self.uses.append((owner, name, line, body))

    def _table_names(self, header_text):
        """The names in the tables of structures that hold a TextView, with their lines."""
        holders = {name for name, fields in self.STRUCT.findall(header_text + self.text) if "TextView" in fields}
        names = []
        for found in self.TABLE.finditer(self.text):
            if (found[1] or found[2]) in holders:
                for literal in re.finditer(r"u\"(\w+)\"", found[3]):
                    names.append((literal[1], self.text.count("\n", 0, found.start(3) + literal.start()) + 1))
        return names

    def _bodies(self):
        starts = [(found.start(), found.group(1), found.group(2)) for found in self.DEFINITION.finditer(self.text)]
        bodies = []
        for index, (start, owner, method) in enumerate(starts):
            end = starts[index + 1][0] if index + 1 < len(starts) else len(self.text)
            bodies.append(((owner, method), self.text[start:end]))
        return bodies


def main():
    windows = load_windows()
    functions = name_functions()
    sources = [Source(path, windows, functions) for folder in SOURCES for path in sorted(folder.rglob("*.cpp"))]

    # A class without a window of its own is checked against those of the classes derived from it.
    windows_of_class, bases_of_class = {}, {}
    for source in sources:
        for owner, found in source.windows_of_class.items():
            windows_of_class.setdefault(owner, set()).update(found)
        for owner, found in source.bases_of_class.items():
            bases_of_class.setdefault(owner, set()).update(found)
    changed = True
    while changed:
        changed = False
        for derived, bases in bases_of_class.items():
            for base in bases:
                inherited = windows_of_class.get(derived, set()) - windows_of_class.get(base, set())
                if inherited and base not in GENERIC_BASES:
                    windows_of_class.setdefault(base, set()).update(inherited)
                    changed = True

    # A class that only derives from another opens the same windows.
    for derived, bases in bases_of_class.items():
        inherited = set().union(*(windows_of_class.get(base, set()) for base in bases))
        if not windows_of_class.get(derived) and inherited:
            windows_of_class[derived] = inherited

    # A class that works on the windows of others (the logic of a window, a table inside it) is checked against
    # the windows of the classes whose files name it.
    texts = {path: strip_comments(path.read_text(encoding="utf-8"))
             for folder in SOURCES for path in folder.rglob("*") if path.suffix in (".h", ".cpp")}
    owners_of_file = {}
    for source in sources:
        for (owner, _), _ in source.bodies:
            owners_of_file.setdefault(source.path.with_suffix(""), set()).add(owner)
    changed = True
    while changed:
        changed = False
        for source in sources:
            for owner in {use[0] for use in source.uses if not windows_of_class.get(use[0])} - GENERIC_BASES:
                mention = re.compile(r"\b" + owner + r"\b")
                users = {user for path, text in texts.items()
                         if path.with_suffix("") != source.path.with_suffix("") and mention.search(text)
                         for user in owners_of_file.get(path.with_suffix(""), ())}
                found = set().union(*(windows_of_class.get(user, set()) for user in users))
                if found:
                    windows_of_class[owner] = found
                    changed = True

    # A table of names is checked against the windows of the classes of its file.
    for source in sources:
        owners = {owner for (owner, _), _ in source.bodies} - GENERIC_BASES
        windows_of_file = set().union(*(windows_of_class.get(owner, set()) for owner in owners))
        key = f"<{source.path.name}>"
        if windows_of_file:
            windows_of_class[key] = windows_of_file
        source.uses += [(key, name, line, "") for name, line in source.table_names]

    faults, unattributed, checked = [], [], 0
    for source in sources:
        for owner, name, line, body in source.uses:
            # A function may also open a window of its own, named in its body.
            opened = {window for window in re.findall(r"u\"(\w+)\"", body) if window in windows}
            allowed = windows_of_class.get(owner, set()) | opened
            parts = [part.lower() for part in name.split(".")]
            if parts[-1] in ENGINE_NAMES or name in windows or owner in GENERIC_BASES:
                continue
            if not allowed:
                unattributed.append(f"{source.path.relative_to(ROOT)}:{line}: {owner} \"{name}\"")
                continue
            if re.search(r"bChampExiste\s*\(\s*u\"" + re.escape(name) + r"\"", body):
                continue
            checked += 1
            # A control of an included window, a column of a table or an entry of a menu is named "A.B".
            if not any(all(part in windows[window] or part == window.lower() for part in parts) for window in allowed):
                relative = source.path.relative_to(ROOT)
                faults.append(f"{relative}:{line}: {owner} names \"{name}\", which {', '.join(sorted(allowed))} "
                              "does not declare")
    if "--list" in sys.argv:
        for owner in sorted(windows_of_class):
            print(f"{owner}: {', '.join(sorted(windows_of_class[owner]))}")
        print("\n".join(f"not checked, no window found: {use}" for use in unattributed))
    for fault in faults:
        print(fault)
    print(f"window names: {checked - len(faults)} passed, {len(faults)} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
